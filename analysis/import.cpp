/*
 * Reads an analysis model export through readModelTables into ImportSink. begin checks each
 * table's columns and units, and row takes the table's rows: forces rows go into EndForces and
 * LoadCases, while sections and releases rows go into maps keyed the way their table names beams.
 * importEndForces then parses the service and factored demands against the cases read. For each
 * beam object it looks up the releases and section with the key that table used, writes a row for
 * each released end with its reactions, and lists the other ends as moment ends. A read or parse
 * error stops the import, and a missing sections or releases table only adds a warning.
 */
#include "analysis/import.h"

#include "analysis/end_forces.h"
#include "analysis/model_tables.h"
#include "analysis/sections.h"
#include "common/number.h"
#include "tabular/open_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <tuple>
#include <unordered_map>

namespace shearconn::analysis {

namespace {

// A beam absent from a releases table that exists gets both false, so both of its ends are listed
// as moment ends.
struct Releases {
    bool i = false;
    bool j = false;
};

// "Yes" or "No" as the releases table writes them.
std::optional<bool> released(std::string_view text) {
    // The words are compared in the form simplifiedName gives; an empty cell reads as not
    // released, and any other word gives nullopt, which row reports with the cell's place.
    const std::string key = simplifiedName(text);
    if (key == "yes" || key == "y" || key == "true" || key == "1" || key == "released") {
        return true;
    }
    if (key == "no" || key == "n" || key == "false" || key == "0" || key.empty()) {
        return false;
    }
    return std::nullopt;
}

// Only ASCII letters are folded; it is used to spot modal rows by their case and step type.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

class ImportSink final : public TableSink {
public:
    std::string begin(TableKind kind, const std::string& name, const tabular::Record& header,
                      const tabular::Record& units) override {
        m_kind = kind;
        m_name = name;
        // mapColumns finds each role's column from the header. Every table needs a unique name or
        // a label, then its own columns, and all the missing ones are named in one message.
        m_columns = mapColumns(kind, header.fields);
        const auto has = [&](Role role) { return m_columns[role].has_value(); };
        std::string missing;
        const auto need = [&](bool present, std::string_view what) {
            if (!present) {
                missing += (missing.empty() ? "" : ", ") + std::string(what);
            }
        };
        need(has(Role::UniqueName) || has(Role::Label), "Unique Name (or Frame, Beam, Label)");
        if (kind == TableKind::Forces) {
            need(has(Role::Case), "Output Case");
            need(has(Role::Station), "Station");
            need(has(Role::Shear), "V2");
        } else if (kind == TableKind::Sections) {
            need(has(Role::Section), "Section Property (or AnalSect)");
        } else {
            need(has(Role::ReleaseI) && has(Role::ReleaseJ), "M3I and M3J");
        }
        if (!missing.empty()) {
            return "table \"" + name + "\" has no column " + missing;
        }
        // Rows are keyed by unique name when that column exists, else by story and label. The
        // sections and releases tables record which keying they used, so importEndForces can build
        // the same key from a beam object.
        m_byUniqueName = has(Role::UniqueName);
        if (kind == TableKind::Forces) {
            haveForces = true;
            // The unit written under the column in the units row gives a factor through metresPer
            // or tonPer; each value read is multiplied by it, so stations end in metres and shears
            // in ton.
            const auto unit = [&](Role role, auto per, std::string_view takes) -> std::string {
                const std::size_t index = *m_columns[role];
                const std::string written =
                    index < units.fields.size() ? units.fields[index] : std::string();
                const std::optional<double> factor = per(written);
                if (!factor) {
                    return "table \"" + name + "\", column \"" +
                           m_columns.header[static_cast<std::size_t>(role)] + "\": " +
                           (written.empty() ? "no unit in the units row"
                                            : "unknown unit \"" + written + "\"") +
                           "; " + std::string(takes);
                }
                (role == Role::Station ? m_metres : m_tons) = *factor;
                return {};
            };
            // The station unit is checked first; when it fails, the shear unit is not looked at
            // and only the station's message is returned.
            if (std::string stop = unit(Role::Station, metresPer,
                                        "lengths are read in mm, cm, "
                                        "m, in or ft");
                !stop.empty()) {
                return stop;
            }
            return unit(Role::Shear, tonPer, "forces are read in N, kN, kgf, tonf, kip or lb");
        }
        (kind == TableKind::Sections ? haveSections : haveReleases) = true;
        (kind == TableKind::Sections ? sectionsByUniqueName : releasesByUniqueName) =
            m_byUniqueName;
        return {};
    }

    std::string row(const tabular::Record& record) override {
        switch (m_kind) {
        case TableKind::Forces:
            return forcesRow(record);
        case TableKind::Sections: {
            const std::string section(field(record, Role::Section));
            // The first section for a key is kept. A later row with a different section marks the
            // key with "\n", which importEndForces reads as two sections.
            auto [at, added] = sections.try_emplace(key(record), section);
            if (!added && at->second != section) {
                at->second = "\n"; // two different sections: said on the row
            }
            return {};
        }
        case TableKind::Releases: {
            Releases ends;
            // The first of the two cells that reads as neither yes nor no stops the table with its
            // place.
            for (const Role role : {Role::ReleaseI, Role::ReleaseJ}) {
                const std::optional<bool> value = released(field(record, role));
                if (!value) {
                    return place(record, role) + ": \"" + std::string(field(record, role)) +
                           "\" is neither Yes nor No";
                }
                (role == Role::ReleaseI ? ends.i : ends.j) = *value;
            }
            // A later row for the same beam replaces the earlier one.
            releases[key(record)] = ends;
            return {};
        }
        }
        return {};
    }

    EndForces forces;
    LoadCases cases;
    bool haveForces = false;
    bool haveSections = false;
    bool haveReleases = false;
    bool sectionsByUniqueName = false;
    bool releasesByUniqueName = false;
    std::unordered_map<std::string, std::string> sections;
    std::unordered_map<std::string, Releases> releases;

private:
    // A role with no column, or a row too short to reach it, reads as an empty field.
    std::string_view field(const tabular::Record& record, Role role) const {
        const std::optional<std::size_t>& index = m_columns[role];
        return index && *index < record.fields.size() ? std::string_view(record.fields[*index])
                                                      : std::string_view();
    }

    // The separator keeps story "1" with label "10" apart from story "11" with label "0".
    std::string key(const tabular::Record& record) const {
        if (m_byUniqueName) {
            return std::string(field(record, Role::UniqueName));
        }
        return std::string(field(record, Role::Story)) + '\x1F' +
               std::string(field(record, Role::Label));
    }

    std::string place(const tabular::Record& record, Role role) const {
        return "table \"" + m_name + "\", " + record.place(*m_columns[role]);
    }

    // The number in a cell, in the table's unit; why not in `error`.
    double number(const tabular::Record& record, Role role, std::string& error) const {
        const std::string_view text = field(record, role);
        // A cell the reader marks as a date is refused before any parsing.
        if (record.isDate(*m_columns[role])) {
            error = place(record, role) + ": a date or a time, not a number";
            return 0;
        }
        // On failure the parsed value is still returned; callers look at error before using it.
        const ParsedNumber<double> parsed = textToNumber<double>(text);
        if (!parsed.ok()) {
            error = place(record, role) + ": " + m_columns.header[static_cast<std::size_t>(role)] +
                    " \"" + std::string(text) + "\": " + std::string(numberErrorText(parsed.error));
        }
        return parsed.value;
    }

    std::string forcesRow(const tabular::Record& record) {
        const std::string_view caseType = field(record, Role::CaseType);
        const std::string_view stepType = field(record, Role::StepType);
        // Modal rows (eigen or Ritz cases, or Mode steps) are skipped before their case is
        // registered, so they never reach the case list.
        if ((!caseType.empty() && (sameIgnoringCase(caseType, "LinModEigen") ||
                                   sameIgnoringCase(caseType, "LinModRitz"))) ||
            (!stepType.empty() && sameIgnoringCase(stepType, "Mode"))) {
            return {};
        }
        const std::string_view caseName = field(record, Role::Case);
        // The case id is reused while rows keep the same case. noCase forces the first lookup even
        // when the first case name is empty, which matches the empty m_lastCase.
        if (caseName != m_lastCase || m_lastCaseId == noCase) {
            const std::optional<std::size_t> id = cases.id(std::string(caseName), caseType);
            if (!id) {
                return place(record, Role::Case) + ": more than " +
                       std::to_string(LoadCases::limit) + " load cases and combinations";
            }
            m_lastCase = caseName;
            m_lastCaseId = *id;
        }
        std::string error;
        const double station = number(record, Role::Station, error) * m_metres;
        // The shear is parsed only when the station parsed, so the message names the first bad
        // cell.
        const double shear = error.empty() ? number(record, Role::Shear, error) * m_tons : 0;
        if (!error.empty()) {
            return error;
        }
        const std::optional<std::size_t> object = forces.object(key(record));
        if (!object) {
            return place(record, Role::Case) + ": more than " +
                   std::to_string(EndForces::objectLimit) + " beam objects";
        }
        BeamObject& beam = forces.at(*object);
        // The names must be copied before add, because add sets seen; this way they come from the
        // object's first row.
        if (!beam.seen) {
            beam.uniqueName = field(record, Role::UniqueName);
            beam.story = field(record, Role::Story);
            beam.label = field(record, Role::Label);
        }
        // add fails only when a new case would pass entryLimit.
        if (!forces.add(*object, m_lastCaseId, station, shear)) {
            return place(record, Role::Case) + ": more than " +
                   std::to_string(EndForces::entryLimit) +
                   " case values at the beam ends; import fewer beams or cases at a time";
        }
        return {};
    }

    static constexpr std::size_t noCase = static_cast<std::size_t>(-1);
    TableKind m_kind = TableKind::Forces;
    std::string m_name;
    Columns m_columns;
    bool m_byUniqueName = false;
    double m_metres = 1;
    double m_tons = 1;
    std::string m_lastCase;
    std::size_t m_lastCaseId = noCase;
};

// The key must be built exactly as ImportSink::key builds it for the table searched, with that
// table's byUniqueName flag.
std::string keyOf(const BeamObject& beam, bool byUniqueName) {
    return byUniqueName ? beam.uniqueName : beam.story + '\x1F' + beam.label;
}

// Story "Story1", label "B5" and end "I" give "Story1 B5 I"; without a label the unique name is
// used, and an empty part adds no space.
std::string markOf(const BeamObject& beam, std::string_view end) {
    std::string mark;
    for (const std::string* part :
         {&beam.story, beam.label.empty() ? &beam.uniqueName : &beam.label}) {
        if (!part->empty()) {
            mark += *part + " ";
        }
    }
    return mark + std::string(end);
}

void addError(std::string& error, const std::string& more) {
    error += (error.empty() ? "" : "; ") + more;
}

} // namespace

std::string valueText(double value) {
    if (value == 0 || !std::isfinite(value)) {
        return "0";
    }
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int decimals = std::clamp(5 - magnitude, 0, 12);
    std::array<char, 64> buffer;
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, decimals);
    std::string text(buffer.data(), written.ptr);
    // Zeros are trimmed only after a decimal point, so "1200" keeps its zeros.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    // A tiny negative such as -1e-13 is written with 12 decimals as "-0.000000000000" and trimmed
    // to "-0", which is returned as "0".
    return text == "-0" ? "0" : text;
}

ImportResult importEndForces(const std::filesystem::path& path, const ImportOptions& options) {
    ImportResult result;
    ImportSink sink;
    const TablesRead read = readModelTables(path, sink);
    result.note = read.note;
    // The cases are copied before the error check, so a failed read still returns the cases found.
    result.cases = sink.cases;
    if (!read.error.empty()) {
        result.error = read.error;
        return result;
    }
    // The error lists the names of the tables that were found, in order, so the user can tell
    // which table was misnamed.
    if (!sink.haveForces) {
        result.error = "the file has no table " + std::string(tableNames(TableKind::Forces)) +
                       "; its tables are";
        for (const std::string& name : read.names) {
            result.error += (&name == &read.names.front() ? " \"" : ", \"") + name + "\"";
        }
        if (read.names.empty()) {
            result.error += " none (each table starts with a \"TABLE:\" title)";
        }
        return result;
    }
    // Without a service choice only the cases are returned, for listing.
    if (!options.service) {
        result.listed = true;
        return result;
    }
    std::optional<Demand> service =
        parseDemand("--service", *options.service, sink.cases, result.error);
    if (!service) {
        return result;
    }
    std::optional<Demand> factored;
    if (options.factored) {
        factored = parseDemand("--factored", *options.factored, sink.cases, result.error);
        if (!factored) {
            return result;
        }
    }
    if (!sink.haveReleases) {
        result.warnings.push_back("the file has no table " +
                                  std::string(tableNames(TableKind::Releases)) +
                                  ": every beam end is written, pinned or not; leave out the "
                                  "moment ends yourself");
    }
    if (!sink.haveSections) {
        result.warnings.push_back("the file has no table " +
                                  std::string(tableNames(TableKind::Sections)) +
                                  ": the beam column is left empty");
    }
    for (const BeamObject& beam : sink.forces.objects()) {
        // Without a releases table both ends count as pinned and are written; with the table, a
        // beam it lacks gets both ends as moment ends.
        Releases ends{true, true};
        if (sink.haveReleases) {
            const auto found = sink.releases.find(keyOf(beam, sink.releasesByUniqueName));
            ends = found != sink.releases.end() ? found->second : Releases{};
        }
        std::string section;
        std::string sectionError;
        if (sink.haveSections) {
            const auto found = sink.sections.find(keyOf(beam, sink.sectionsByUniqueName));
            if (found == sink.sections.end()) {
                sectionError = "the beam is not in the sections table";
            } else if (found->second == "\n") {
                sectionError = "the sections table gives the beam two sections";
            } else {
                section = normalisedSection(found->second);
                sectionError = sectionProblem(section);
            }
        }
        // The I-end is handled before the J-end, so the rows of each beam come in that order.
        for (const auto& [end, pinned, at] :
             {std::tuple{"I", ends.i, &beam.i}, std::tuple{"J", ends.j, &beam.j}}) {
            if (!pinned) {
                result.momentEnds.push_back(markOf(beam, end));
                continue;
            }
            ImportedRow row;
            row.mark = markOf(beam, end);
            row.story = beam.story;
            row.label = beam.label;
            row.uniqueName = beam.uniqueName;
            row.end = end;
            row.beam = section;
            row.station = at->station;
            row.error = sectionError;
            // A reaction that cannot be found adds to the row's error and leaves the value at 0;
            // the row is still written.
            const Reaction v = reaction(*at, *service, sink.cases);
            if (v.missing.empty()) {
                row.service = v.value;
                row.serviceCase = v.governs;
            } else {
                addError(row.error, "V: " + v.missing);
            }
            // Vu is computed only when a factored choice was given; otherwise row.factored stays
            // empty.
            if (factored) {
                const Reaction vu = reaction(*at, *factored, sink.cases);
                if (vu.missing.empty()) {
                    row.factored = vu.value;
                    row.factoredCase = vu.governs;
                } else {
                    addError(row.error, "Vu: " + vu.missing);
                }
            }
            result.rows.push_back(std::move(row));
        }
    }
    return result;
}

bool looksLikeModelExport(const std::filesystem::path& path) {
    const tabular::OpenedTable table = tabular::openTable(path);
    tabular::Record record;
    // An empty file, a failed open or an empty first record is not taken as an export.
    if (!table.reader || !table.reader->next(record) || record.fields.empty()) {
        return false;
    }
    return simplifiedName(record.fields.front()).starts_with("table");
}

} // namespace shearconn::analysis
