/*
 * Record's lookups for date fields and message places, and the conversion of 0-based columns to
 * spreadsheet letters.
 */
#include "tabular/table.h"

#include <algorithm>

namespace shearconn::tabular {

bool Record::isDate(std::size_t field) const {
    return std::ranges::find(dateFields, field) != dateFields.end();
}

std::string Record::place(std::size_t field) const {
    return sheetRow ? "cell " + columnLetters(field) + std::to_string(line)
                    : "line " + std::to_string(line);
}

std::string columnLetters(std::size_t column) {
    std::string letters;
    // Base 26 without a zero digit: column 26 gives n 27 and the letter A, then n 1 and A again,
    // so "AA".
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return letters;
}

} // namespace shearconn::tabular
