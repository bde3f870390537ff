/*
 * Finds the model's tables in an export file and hands each table of a known kind to a TableSink.
 * readModelTables looks at the first bytes to choose a reader: readWorkbook reads one table per
 * sheet (title in row 1, header in row 2, units in row 3), and readText reads the tables one after
 * another, each starting at a "TABLE:" line. Both readers call sink.begin for a table before any
 * of its rows, then call sink.row for each data record. The first non-empty string a sink returns
 * stops the whole read and becomes the error. unitsRow decides whether the record after a header
 * is a units row or the first data row. Every title found is added to read.names, whether or not
 * its kind is known.
 */
#include "analysis/model_tables.h"

#include "common/text.h"
#include "tabular/open_table.h"
#include "tabular/read_ahead.h"

#include <fstream>
#include <memory>

namespace shearconn::analysis {

namespace {

// A known table title in simplifiedName form, with the kind it is read as. tableKind must match
// the whole simplified title, not just part of it.
struct KindName {
    std::string_view simplified;
    TableKind kind;
};
// Each kind is known by two titles. Punctuation and case are already stripped here, so "Element
// Forces - Frames" is matched as "elementforcesframes".
constexpr std::array<KindName, 6> kindNames{{
    {"elementforcesbeams", TableKind::Forces},
    {"elementforcesframes", TableKind::Forces},
    {"frameassignmentssectionproperties", TableKind::Sections},
    {"framesectionassignments", TableKind::Sections},
    {"frameassignmentsreleasesandpartialfixity", TableKind::Releases},
    {"framereleases1general", TableKind::Releases},
}};

struct RoleName {
    std::string_view simplified;
    Role role;
};
// Several spellings can map to one role. mapColumns keeps the leftmost header cell that matches
// any of them, so a header holding both "Frame" and "Unique Name" takes the first of the two for
// UniqueName.
constexpr std::array<RoleName, 19> roleNames{{
    {"uniquename", Role::UniqueName},
    {"frame", Role::UniqueName},
    {"story", Role::Story},
    {"beam", Role::Label},
    {"label", Role::Label},
    {"outputcase", Role::Case},
    {"loadcasecombo", Role::Case},
    {"casetype", Role::CaseType},
    {"steptype", Role::StepType},
    {"station", Role::Station},
    {"v2", Role::Shear},
    {"sectionproperty", Role::Section},
    {"analsect", Role::Section},
    {"m3i", Role::ReleaseI},
    {"m3j", Role::ReleaseJ},
    // Older exports and hand-made tables.
    {"object", Role::UniqueName},
    {"loadcase", Role::Case},
    {"combo", Role::Case},
    {"section", Role::Section},
}};

// Blanks and quotes around a table's title, which a text export may quote.
constexpr std::string_view titleBlanks = " \t\"";

// The table's name from a title cell or line ("TABLE:  Element Forces - Beams"), or nothing.
std::optional<std::string> tableTitle(const tabular::Record& record) {
    // A record with no fields cannot hold a title.
    if (record.fields.empty()) {
        return std::nullopt;
    }
    // simplifiedName drops the colon, so the first six characters simplify to "table" and the
    // colon is checked on its own at index 5. For "TABLE:  Element Forces - Beams", the first six
    // characters are "TABLE:", which simplifies to "table", and cell[5] is ':'. A cell starting
    // "Tables" fails because it simplifies to "tables".
    const std::string_view cell = trimmed(record.fields[0], titleBlanks);
    if (cell.size() < 6 || simplifiedName(cell.substr(0, 6)) != "table" || cell[5] != ':') {
        return std::nullopt;
    }
    // The rest after "TABLE:" is trimmed, so the example gives "Element Forces - Beams".
    return std::string(trimmed(cell.substr(6), titleBlanks));
}

// Whether the record after a header is the units row: it gives no value in any column of names
// (an export without a units row starts its data there, and a data row must not be lost).
bool unitsRow(TableKind kind, const tabular::Record& header, const tabular::Record& record) {
    // Only the columns whose values are text are checked. Station and V2 are left out because a
    // units row puts units such as "m" or "kN" in those columns.
    const Columns columns = mapColumns(kind, header.fields);
    for (const Role role : {Role::UniqueName, Role::Story, Role::Label, Role::Case, Role::CaseType,
                            Role::Section, Role::ReleaseI, Role::ReleaseJ}) {
        const std::optional<std::size_t>& index = columns[role];
        // A record too short to reach a column counts as blank in that column.
        if (index && *index < record.fields.size() &&
            record.fields[*index].find_first_not_of(" \t") != std::string::npos) {
            return false;
        }
    }
    // If the header has none of these columns, no cell is ever checked, and any record after the
    // header is taken as units.
    return true;
}

// Workbook records are located by sheet row and text records by line, for example: table "Element
// Forces - Beams", row 57.
std::string where(const std::string& name, const tabular::Record& record) {
    return "table \"" + name + "\", " +
           (record.sheetRow ? "row " + std::to_string(record.line)
                            : "line " + std::to_string(record.line));
}

// Returns the empty string when every sheet was read, or else the first error from opening the
// workbook, reading a sheet, a record, or the sink.
std::string readWorkbook(const std::filesystem::path& path, TableSink& sink, TablesRead& read) {
    std::string error;
    const std::unique_ptr<tabular::Workbook> workbook = tabular::Workbook::open(path, error);
    if (!workbook) {
        return error;
    }
    for (std::size_t sheet = 0; sheet < workbook->sheets().size(); ++sheet) {
        // Parsed on a thread of its own while the table's rows are taken in.
        const std::unique_ptr<tabular::TableReader> rows =
            tabular::readAhead(workbook->rows(sheet, error));
        if (!rows) {
            return error;
        }
        tabular::Record title;
        // A sheet with no records is skipped, unless the reader stopped because of a failure.
        if (!rows->next(title)) {
            if (!rows->failure().empty()) {
                return rows->failure();
            }
            continue;
        }
        // Only a title in row 1 counts. A sheet with row 1 empty or without a "TABLE:" cell is
        // skipped, and its name is not recorded.
        const std::optional<std::string> name = title.line == 1 ? tableTitle(title) : std::nullopt;
        if (!name) {
            continue;
        }
        // The name is recorded even when the table is of no known kind, so messages can list what
        // the file holds.
        read.names.push_back(*name);
        const std::optional<TableKind> kind = tableKind(*name);
        if (!kind) {
            continue;
        }
        // Header on row 2, units on row 3; a row the sheet leaves out is blank.
        tabular::Record header;
        tabular::Record units;
        tabular::Record record;
        // Records carry their sheet row numbers and blank rows are not returned. So the header is
        // taken only from row 2, and units only from row 3 when unitsRow accepts it. Otherwise
        // that record stays pending and is read as data.
        bool pending = rows->next(record);
        if (pending && record.line == 2) {
            header = std::move(record);
            pending = rows->next(record);
        }
        if (pending && record.line == 3 && unitsRow(*kind, header, record)) {
            units = std::move(record);
            pending = rows->next(record);
        }
        // The header and units are given rows 2 and 3 even when they were missing and left empty,
        // so a sink's messages name the rows the layout expects.
        header.sheetRow = units.sheetRow = true;
        header.line = 2;
        units.line = 3;
        if (std::string stop = sink.begin(*kind, *name, header, units); !stop.empty()) {
            return stop;
        }
        // The pending record left over from the header and units checks is the first data row;
        // each later one comes from next().
        for (; pending; pending = rows->next(record)) {
            // A record the reader could not parse stops the import, and the message names the
            // table and row.
            if (!record.error.empty()) {
                return where(*name, record) + ": " + record.error;
            }
            if (std::string stop = sink.row(record); !stop.empty()) {
                return stop;
            }
        }
        // next() returns false both at the end and on a read error, so failure() tells the two
        // apart.
        if (!rows->failure().empty()) {
            return rows->failure();
        }
    }
    return {};
}

// Returns the empty string on success, or the first error from opening the file, reading a record,
// or the sink.
std::string readText(const std::filesystem::path& path, TableSink& sink, TablesRead& read) {
    tabular::OpenedTable opened = tabular::openTextFile(path);
    if (!opened.reader) {
        return opened.error;
    }
    // The encoding note (for example, a fallback from UTF-8) is passed on to the caller.
    read.note = opened.note;
    tabular::TableReader& records = *opened.reader;
    // Outside means not in a table of known kind. Header means a title was seen and its header is
    // expected. Units means a header was seen and the next record is either units or the first
    // data row. Rows means the sink has begun the table and gets each record.
    enum class State { Outside, Header, Units, Rows };
    State state = State::Outside;
    std::optional<TableKind> kind;
    std::string name;
    tabular::Record header;
    tabular::Record units;
    tabular::Record record;
    // Moves to Rows and starts the table with the current name, kind, header and units. Each path
    // leaves Units through this lambda, so a known table with a header is begun once.
    const auto begin = [&] {
        state = State::Rows;
        return sink.begin(*kind, name, header, units);
    };
    while (records.next(record)) {
        // A title ends the previous table. If that table had a header but no record after it, it
        // is still begun, so the sink sees it as a table with no rows.
        if (const std::optional<std::string> title = tableTitle(record)) {
            if (state == State::Units) {
                if (std::string stop = begin(); !stop.empty()) {
                    return stop;
                }
            }
            name = *title;
            read.names.push_back(name);
            kind = tableKind(name);
            // Tables of unknown kind go to Outside, and their records are skipped until the next
            // title.
            state = kind ? State::Header : State::Outside;
            continue;
        }
        if (state == State::Outside) {
            continue;
        }
        // Parse errors matter only inside a known table; records outside one are skipped before
        // this check.
        if (!record.error.empty()) {
            return where(name, record) + ": " + record.error;
        }
        if (state == State::Header) {
            header = record;
            // Units are cleared so that a table with no units row does not keep the previous
            // table's units.
            units = {};
            state = State::Units;
        } else if (state == State::Units && unitsRow(*kind, header, record)) {
            units = record;
            if (std::string stop = begin(); !stop.empty()) {
                return stop;
            }
        } else if (state == State::Units) {
            if (std::string stop = begin(); !stop.empty()) {
                return stop;
            }
            if (std::string stop = sink.row(record); !stop.empty()) {
                return stop;
            }
        } else if (std::string stop = sink.row(record); !stop.empty()) {
            return stop;
        }
    }
    // next() returns false both at the end of the file and on a read error; failure() tells the
    // two apart.
    if (!records.failure().empty()) {
        return records.failure();
    }
    // A file that ends just after a table's header still gives that table to the sink.
    if (state == State::Units) {
        return begin();
    }
    return {};
}

} // namespace

// Only ASCII letters and digits are kept. Any non-ASCII byte is dropped, so a name written only in
// other scripts simplifies to the empty string.
std::string simplifiedName(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            out += c;
        }
    }
    return out;
}

std::optional<TableKind> tableKind(std::string_view name) {
    const std::string key = simplifiedName(name);
    for (const KindName& known : kindNames) {
        if (known.simplified == key) {
            return known.kind;
        }
    }
    return std::nullopt;
}

// Message text only, for the titles listed in kindNames.
std::string_view tableNames(TableKind kind) {
    switch (kind) {
    case TableKind::Forces:
        return "\"Element Forces - Beams\" (or \"Element Forces - Frames\")";
    case TableKind::Sections:
        return "\"Frame Assignments - Section Properties\" (or \"Frame Section Assignments\")";
    case TableKind::Releases:
        return "\"Frame Assignments - Releases and Partial Fixity\" (or \"Frame Releases 1 - "
               "General\")";
    }
    // Reached only for a value outside the enum.
    return "";
}

Columns mapColumns(TableKind, const std::vector<std::string>& header) {
    Columns columns;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string key = simplifiedName(header[i]);
        for (const RoleName& known : roleNames) {
            const auto role = static_cast<std::size_t>(known.role);
            // The first header cell to match a role takes it. Later cells with the same role are
            // ignored, so duplicates never overwrite it.
            if (known.simplified == key && !columns.index[role]) {
                columns.index[role] = i;
                columns.header[role] = header[i];
            }
        }
    }
    return columns;
}

// Gives the number of tonf in one unit. For kN that is 1/9.80665, about 0.102. For kip it is 1000
// × 4.448e-3 kN / 9.80665, about 0.4536. Compound units such as "kN-m" simplify to "knm" and give
// nothing.
std::optional<double> tonPer(std::string_view unit) {
    constexpr double gravity = 9.80665;          // kN per tonf
    constexpr double pound = 4.4482216152605e-3; // kN per lbf
    const std::string key = simplifiedName(unit);
    if (key == "n") {
        return 1 / (1000 * gravity);
    }
    if (key == "kn") {
        return 1 / gravity;
    }
    // "kg" is taken as kilogram-force: 1000 kgf is 1 tonf.
    if (key == "kgf" || key == "kg") {
        return 1e-3;
    }
    if (key == "tonf") {
        return 1.0;
    }
    if (key == "kip" || key == "kips") {
        return 1000 * pound / gravity;
    }
    if (key == "lb" || key == "lbf") {
        return pound / gravity;
    }
    return std::nullopt;
}

// Gives the number of metres in one unit. For example, "in" gives 0.0254, so 12 in is 0.3048 m.
std::optional<double> metresPer(std::string_view unit) {
    const std::string key = simplifiedName(unit);
    if (key == "mm") {
        return 1e-3;
    }
    if (key == "cm") {
        return 1e-2;
    }
    if (key == "m") {
        return 1.0;
    }
    if (key == "in" || key == "inch") {
        return 0.0254;
    }
    if (key == "ft" || key == "feet") {
        return 0.3048;
    }
    return std::nullopt;
}

TablesRead readModelTables(const std::filesystem::path& path, TableSink& sink) {
    TablesRead read;
    // Opened only to sniff the first bytes; each reader opens the path again itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        read.error = "it cannot be opened";
        return read;
    }
    // A file shorter than eight bytes leaves head holding only the bytes it has, so fileKind never
    // sees padding bytes.
    std::string head(8, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    // Only a workbook or a text file reaches the sink. For the other kinds, only error is set.
    switch (tabular::fileKind(head)) {
    case tabular::FileKind::OldOrProtectedWorkbook:
        read.error = std::string(tabular::oldWorkbookRefusal);
        break;
    case tabular::FileKind::OtherZip:
        read.error = "it is an empty zip archive, not an Excel workbook";
        break;
    case tabular::FileKind::Workbook:
        // The readers fill read.names and read.note as they go, so those are kept even when an
        // error is returned.
        read.error = readWorkbook(path, sink, read);
        break;
    case tabular::FileKind::Text:
        read.error = readText(path, sink, read);
        break;
    }
    return read;
}

} // namespace shearconn::analysis
