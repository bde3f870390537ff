#pragma once
// Opening a file as a table, whatever it holds, told by its content and not its name: an Excel
// workbook (a zip archive holding xl/workbook.xml) is read sheet by sheet; an old .xls
// workbook or a password-protected one (both OLE2 compound files) is refused with a sentence
// saying how to save it; anything else is read as CSV or text, in UTF-8 or Windows-1256
// (tabular/encoding.h), after one pass that checks its encoding.

#include "tabular/table.h"
#include "tabular/workbook.h"

#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <string>

namespace shearconn::tabular {

enum class FileKind { Text, Workbook, OtherZip, OldOrProtectedWorkbook };

// What the first bytes say the file is (a zip archive is a Workbook here; Workbook::open tells
// it from another zip archive).
FileKind fileKind(std::string_view head);

// The refusal of an old or password-protected workbook.
extern const std::string_view oldWorkbookRefusal;

struct OpenedTable {
    std::unique_ptr<TableReader> reader; // null when the file cannot be read: see error
    std::string error;
    // Said once on standard error when the file is read: "read as Windows-1256 (not UTF-8)".
    std::string note;
};

// The first worksheet of a workbook, or the one named `sheet` (an unknown name is refused
// with the names the workbook has), or the text file's one table. Naming a sheet of a text
// file is refused.
OpenedTable openTable(const std::filesystem::path& path,
                      const std::optional<std::string>& sheet = std::nullopt);

// A CSV or text file's table.
OpenedTable openTextFile(const std::filesystem::path& path);

// A CSV text from a stream that can be read twice (a file, a string): checked, then read.
OpenedTable openText(std::istream& in);

} // namespace shearconn::tabular
