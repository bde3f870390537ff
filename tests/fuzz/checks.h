#pragma once
// What must hold for any input to the number reader, the batch line handler, the schedule
// reader and the workbook reader, whatever bytes they are given. The libFuzzer targets call these
// on every generated input; core_tests replays the saved corpus (crash reproducers included)
// through them.
//
// Each check returns an empty string when everything held, else what went wrong.

#include "batch/batch.h"
#include "batch/schedule.h"
#include "bolted/designer.h"
#include "common/number.h"
#include "tabular/csv_reader.h"
#include "tabular/open_table.h"
#include "tests/workbook_fixture.h"
#include "welded/designer.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace shearconn::fuzz {

inline bool showsNonFinite(std::string_view text) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        const char a = lower(text[i]), b = lower(text[i + 1]), c = lower(text[i + 2]);
        if ((a == 'n' && b == 'a' && c == 'n') || (a == 'i' && b == 'n' && c == 'f')) {
            return true;
        }
    }
    return false;
}

// Decimal separators of the locales a user may have: the first input byte picks one.
inline constexpr std::array<std::string_view, 6> decimalSeparators = {
    ".", ",", "\u066B" /* Arabic */, "/", "\u00B7" /* middle dot */, ""};

// Input: one byte choosing the decimal separator, then the text of an input box.
inline std::string checkNumberInput(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    NumberLocale locale;
    locale.decimalSeparator = std::string(
        decimalSeparators[static_cast<unsigned char>(bytes[0]) % decimalSeparators.size()]);
    const std::string_view text = bytes.substr(1);
    const ParsedNumber<float> f = textToNumber<float>(text, locale);
    const ParsedNumber<double> d = textToNumber<double>(text, locale);
    if (f.ok() && !std::isfinite(f.value)) {
        return "a float was read that is not finite";
    }
    if (d.ok() && !std::isfinite(d.value)) {
        return "a double was read that is not finite";
    }
    // A text is a number or not whatever the width; only the range differs.
    if (f.ok() && !d.ok()) {
        return "read as a float but not as a double";
    }
    if (!f.ok() && f.error != NumberError::OutOfRange && f.error != d.error) {
        return "the float and the double reading fail for different reasons";
    }
    if (d.error == NumberError::OutOfRange && f.error != NumberError::OutOfRange) {
        return "too large for a double but not for a float";
    }
    if (f.ok() && d.ok() && (f.value < 0) != (d.value < 0) && f.value != 0 && d.value != 0) {
        return "the float and the double reading differ in sign";
    }
    // Whatever was read can be shown.
    if (f.ok()) {
        const std::string shown = numberText(f.value, locale);
        if (shown.empty() || showsNonFinite(shown)) {
            return "a float that was read has no text";
        }
    }
    if (d.ok()) {
        const std::string shown = numberText(d.value, locale);
        if (shown.empty() || showsNonFinite(shown)) {
            return "a double that was read has no text";
        }
    }
    return {};
}

// Input: one byte choosing the designer, then one line of the batch command's input.
inline std::string checkBatchLine(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    const Designer& designer = (bytes[0] & 1) == 0 ? welded::designer() : bolted::designer();
    const batch::LineResult result = batch::designLine(designer, bytes.substr(1), 7);
    if (result.json.find('\n') != std::string::npos) {
        return "the answer is more than one line";
    }
    nlohmann::json answer;
    try {
        answer = nlohmann::json::parse(result.json);
    } catch (const nlohmann::json::exception& error) {
        return std::string("the answer is not JSON: ") + error.what();
    }
    if (!answer.is_object() || !answer.contains("outcome") || !answer["outcome"].is_string()) {
        return "the answer has no outcome";
    }
    const std::string outcome = answer["outcome"];
    if (result.badInput != (outcome == "BadInput")) {
        return "badInput disagrees with the outcome " + outcome;
    }
    if (outcome == "Unknown") {
        return "unnamed outcome";
    }
    if (outcome == "BadInput" && answer.value("line", 0) != 7) {
        return "BadInput without the line number";
    }
    if (answer.contains("controls")) {
        for (const auto& [name, text] : answer["controls"].items()) {
            if (!text.is_string() || showsNonFinite(text.get<std::string>())) {
                return name + " shows a value that is not a finite number";
            }
        }
    }
    return {};
}

// Input: one byte choosing the designer, then a CSV schedule. Every record is read, then the
// whole schedule is designed.
inline std::string checkSchedule(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    const Designer& designer = (bytes[0] & 1) == 0 ? welded::designer() : bolted::designer();
    const std::string text(bytes.substr(1));
    {
        std::istringstream in(text);
        tabular::CsvReader reader(in);
        std::vector<std::string> fields;
        std::size_t records = 0;
        std::size_t lastLine = 0;
        while (reader.next(fields)) {
            if (++records > text.size() + 1) {
                return "more records than the input has bytes";
            }
            if (reader.line() < lastLine) {
                return "record lines go backwards";
            }
            lastLine = reader.line();
        }
    }
    std::istringstream in(text);
    std::ostringstream out;
    std::ostringstream log;
    const schedule::Summary summary = schedule::run(designer, in, out, log);
    if (summary.designed + summary.failed > summary.rows) {
        return "more rows designed or failed than read";
    }
    return {};
}

// Input: one byte choosing the form, then either a sheet's rows and the shared strings (XML,
// parted by a NUL byte), which are put into a well-formed workbook, or the bytes of a whole
// file. Every record of the first sheet is read; none may pass the bounds.
inline std::string checkWorkbook(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("shearconn-fuzz-" + std::to_string(::getpid()) + ".xlsx");
    const std::string_view rest = bytes.substr(1);
    if ((bytes[0] & 1) == 0) {
        const std::size_t nul = rest.find('\0');
        const std::string sheet(rest.substr(0, nul));
        const std::string strings(nul == std::string_view::npos ? "" : rest.substr(nul + 1));
        const std::string styles = "<numFmts><numFmt numFmtId=\"164\" formatCode=\"d/m\"/>"
                                   "</numFmts><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/>"
                                   "<xf numFmtId=\"14\"/></cellXfs>";
        if (!fixture::writeZip(path, fixture::workbookParts({{"s", sheet}}, strings, styles))) {
            return "the fixture cannot be written";
        }
    } else {
        std::ofstream(path, std::ios::binary) << rest;
    }
    std::string problem;
    tabular::OpenedTable table = tabular::openTable(path);
    if (table.reader) {
        std::size_t lastLine = 0;
        std::size_t records = 0;
        for (tabular::Record record; table.reader->next(record);) {
            if (++records > bytes.size() + 1) {
                problem = "more records than the input has bytes";
                break;
            }
            if (record.fields.size() > 1000) {
                problem = "a record of more than 1,000 fields";
            }
            for (const std::string& field : record.fields) {
                if (field.size() > 1024 * 1024) {
                    problem = "a field of more than 1 MiB";
                }
            }
            for (const std::size_t date : record.dateFields) {
                if (date >= record.fields.size()) {
                    problem = "a date field past the record's fields";
                }
            }
            if (record.sheetRow && record.line <= lastLine) {
                problem = "record rows go backwards";
            }
            lastLine = record.line;
            if (!problem.empty()) {
                break;
            }
        }
    } else if (table.error.empty()) {
        problem = "no table and no reason";
    }
    std::filesystem::remove(path);
    return problem;
}

} // namespace shearconn::fuzz
