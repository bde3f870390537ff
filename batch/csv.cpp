#include "batch/csv.h"

#include "common/number.h"

namespace shearconn::csv {

namespace {

bool plainNumber(std::string_view text) {
    return textToNumber<double>(text).ok() && text.find_first_of(" \t") == std::string_view::npos;
}

} // namespace

std::string field(std::string_view text, char delimiter) {
    std::string value;
    if (!text.empty() &&
        (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' || text[0] == '\t' ||
         text[0] == '\r') &&
        !plainNumber(text)) {
        value.push_back('\'');
    }
    value += text;
    if (value.find_first_of(std::string{delimiter, '"', '\n', '\r'}) == std::string::npos) {
        return value;
    }
    std::string quoted = "\"";
    for (const char c : value) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    return quoted;
}

void writeRecord(std::ostream& out, const std::vector<std::string>& fields, char delimiter) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out << delimiter;
        }
        out << field(fields[i], delimiter);
    }
    out << "\r\n";
}

} // namespace shearconn::csv
