#pragma once
// Reading an Excel workbook (.xlsx): its sheets by name, and the rows of one sheet as records
// (tabular/table.h). Only the parts that hold cell values are read: xl/workbook.xml (the
// sheets), its relationships (where each sheet's part is), xl/sharedStrings.xml (the texts of
// string cells), xl/styles.xml (only which cell formats show a date or a time) and the sheet.
//
// The sheet's XML is streamed (tabular/xml_part.h) and handed out a row at a time, so that a
// sheet of any length is read in the same memory. The shared strings are held, within their
// bound, since any row may refer to any of them.
//
// Cells: shared strings, inline strings (rich text runs joined, phonetic runs left out),
// numbers (the digits as stored: Excel keeps the shortest digits that give the number back, so
// a typed 2.5 is "2.5"), booleans ("TRUE", "FALSE"), formula results as their cached value,
// error values as their text ("#DIV/0!"). A number whose cell format shows a date or a time
// (built-in formats 14-22 and 45-47, or a custom format with day, month, year, hour or second
// codes) is listed in the record's dateFields.
//
// Bounds, each refused naming the part or the cell: a part's uncompressed size (limits below)
// and its compression ratio (tabular/zip_archive.h); the shared strings' count and total size;
// a cell of more than 1 MiB, a row of more than 16 MiB, a cell past the 1,000th column, a row
// past the 1,048,576th. A cell or row over its bound is an error of that record; the rest stop
// the reading.

#include "tabular/table.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shearconn::tabular {

struct WorkbookLimits {
    static constexpr std::uint64_t mib = 1024 * 1024;
    static constexpr std::uint64_t sheetPart = 4096 * mib;
    static constexpr std::uint64_t sharedStringsPart = 512 * mib;
    static constexpr std::uint64_t otherPart = 16 * mib; // workbook, relationships, styles
    static constexpr std::uint64_t sharedStringBytes = 64 * mib;
    static constexpr std::size_t sharedStrings = 4 * 1024 * 1024;
    static constexpr std::size_t cellBytes = 1024 * 1024;
    static constexpr std::size_t rowBytes = 16 * 1024 * 1024;
    static constexpr std::size_t columns = 1000;
    static constexpr std::size_t rows = 1048576;
};

struct SheetEntry {
    std::string name;
    std::string part; // "xl/worksheets/sheet1.xml"
};

class Workbook {
public:
    struct State;

    // Null, with `error` saying why, when the file is not a workbook that can be read.
    static std::unique_ptr<Workbook> open(const std::filesystem::path& path, std::string& error);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // The worksheets, in the order of their tabs (chart sheets left out).
    const std::vector<SheetEntry>& sheets() const;
    std::optional<std::size_t> sheetNamed(std::string_view name) const;

    // The rows of a sheet; the shared strings and styles are read on first use. Null, with
    // `error`, when they cannot be read. One sheet at a time: the reader must be destroyed
    // before the next is opened; it may outlive the Workbook.
    std::unique_ptr<TableReader> rows(std::size_t sheet, std::string& error);

private:
    explicit Workbook(std::shared_ptr<State> state);
    std::shared_ptr<State> m_state;
};

// Whether a number format shows a date or a time: its built-in id, or its format code.
bool isDateFormat(int builtInId);
bool isDateFormatCode(std::string_view code);

// A text with Excel's escapes of characters XML cannot hold ("_x000D_") decoded.
std::string withoutEscapes(std::string_view text);

} // namespace shearconn::tabular
