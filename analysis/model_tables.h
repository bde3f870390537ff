#pragma once
// The tables of an analysis model's export that the import reads, found in the file by their
// full names, never by sheet names (a spreadsheet cuts those to 31 characters):
//
//   - an Excel workbook, one table per sheet: "TABLE:  Element Forces - Beams" in cell A1, the
//     column headers on row 2, the units on row 3 (blank for text columns), data from row 4;
//   - a text or CSV export: each table starts with a "TABLE:" line, followed by its header line
//     and its units line, then its data up to the next "TABLE:" line or the end.
//
// Table names and column headers are compared without regard to case, blanks or punctuation,
// and each column is known by several names, as the two analysis programs write them. Units
// come from each table's own units row. Standard library and the tabular room.

#include "tabular/table.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shearconn::analysis {

enum class TableKind { Forces, Sections, Releases };

// "Element Forces - Beams" or "Element Forces - Frames" is Forces, and so on; other tables
// have none.
std::optional<TableKind> tableKind(std::string_view name);
// The names a kind is found by, for messages: "Element Forces - Beams (or ... - Frames)".
std::string_view tableNames(TableKind kind);

// What a column holds.
enum class Role {
    UniqueName, // "Unique Name", "UniqueName", "Frame"
    Story,
    Label,    // "Beam", "Label"
    Case,     // "Output Case", "OutputCase", "Load Case/Combo"
    CaseType, // "Case Type", "CaseType"
    StepType, // "Step Type", "StepType"
    Station,
    Shear,    // "V2"
    Section,  // "Section Property", "AnalSect"
    ReleaseI, // "M3I": the moment about the strong axis released at the I-end
    ReleaseJ,
};
inline constexpr std::size_t roleCount = 11;

// Where each role's column is in a table's header, if the table has it.
struct Columns {
    std::array<std::optional<std::size_t>, roleCount> index;
    std::array<std::string, roleCount> header; // as written, for messages
    const std::optional<std::size_t>& operator[](Role role) const {
        return index[static_cast<std::size_t>(role)];
    }
};

Columns mapColumns(TableKind kind, const std::vector<std::string>& header);

// Lower-case ASCII letters and digits only: "Load Case/Combo" -> "loadcasecombo".
std::string simplifiedName(std::string_view text);

// A force unit in ton (1 tonf = 9.80665 kN), or nothing for a unit not known: N, kN, kgf, tonf,
// kip, lb.
std::optional<double> tonPer(std::string_view forceUnit);
// A length unit in m: mm, cm, m, in, ft.
std::optional<double> metresPer(std::string_view lengthUnit);

// Receives the tables the import reads, one after another, as the file holds them.
class TableSink {
public:
    virtual ~TableSink() = default;
    // A table begins: its kind and full name, its header and units records. Returns why the
    // import must stop (a column missing, an unknown unit), or the empty string.
    virtual std::string begin(TableKind kind, const std::string& name,
                              const tabular::Record& header, const tabular::Record& units) = 0;
    // One data record of that table. Returns why the import must stop, or the empty string.
    virtual std::string row(const tabular::Record& record) = 0;
};

struct TablesRead {
    std::string error;              // the file could not be read, or a sink stopped it
    std::string note;               // "read as Windows-1256 (not UTF-8)"
    std::vector<std::string> names; // every table's name the file holds, for messages
};

// Reads the file (a workbook or a text export, told by content) and hands every table of a
// known kind to the sink.
TablesRead readModelTables(const std::filesystem::path& path, TableSink& sink);

} // namespace shearconn::analysis
