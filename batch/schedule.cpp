#include "batch/schedule.h"

#include "batch/csv.h"
#include "batch/printable.h"
#include "batch/results_table.h"
#include "batch/schedule_columns.h"
#include "tabular/open_table.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace shearconn::schedule {

namespace {

void drawProgress(std::ostream& log, std::size_t rows, double fraction) {
    constexpr int width = 30;
    const int filled = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * width);
    log << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
        << std::string(static_cast<std::size_t>(width - filled), ' ') << "] "
        << static_cast<int>(fraction * 100) << "%  " << rows << " rows" << std::flush;
}

} // namespace

Summary run(const Designer& designer, tabular::TableReader& table, std::ostream& out,
            std::ostream& log, const Options& options,
            const std::function<void(const DesignedRow&)>& onRow) {
    Summary summary;
    tabular::Record record;
    const auto stopped = [&] {
        if (table.failure().empty()) {
            return false;
        }
        log << (options.progress ? "\r\033[K" : "") << table.failure() << '\n';
        summary.stopped = true;
        return true;
    };
    if (!table.next(record)) {
        if (!stopped()) {
            log << "the schedule is empty: it needs a header row naming its columns\n";
        }
        summary.headerError = true;
        return summary;
    }
    if (!record.error.empty()) {
        log << "the header row cannot be read: " << record.error << '\n';
        summary.headerError = true;
        return summary;
    }
    const std::optional<ScheduleHeader> header = matchHeader(designer, record.fields, log);
    if (!header) {
        summary.headerError = true;
        return summary;
    }
    // A sheet leaves out the empty cells at the end of a row; a CSV row has every field.
    const std::size_t width = record.fields.size();

    const char delimiter = table.delimiter();
    if (options.byteOrderMark) {
        out << "\xEF\xBB\xBF";
    }
    csv::writeRecord(out, resultHeader(designer), delimiter);

    // The lists searched on every row: the searchable columns the schedule leaves out.
    std::vector<std::string_view> omitted;
    if (options.searchOmitted) {
        for (const std::string_view list : selection::searchableLists(designer)) {
            if (columnFor(*header, list) == nullptr) {
                omitted.push_back(list);
            }
        }
    }

    DesignAnswer answer;
    Worksheet work;
    CodeCheck check;
    std::vector<std::string_view> searched;
    selection::SearchResult search;
    drawing::DetailGeometry detail;
    answer.worksheet = options.recordWork ? &work : nullptr;
    answer.codeCheck = &check;
    answer.detail = options.drawDetails ? &detail : nullptr;
    std::vector<ResultCell> cells;
    std::vector<std::string> fields;
    std::size_t lastDrawn = 0;
    while (table.next(record)) {
        if (options.keepGoing && !options.keepGoing()) {
            summary.cancelled = true;
            break;
        }
        const std::size_t row = options.firstRow - 1 + ++summary.rows;
        if (record.sheetRow && record.fields.size() < width) {
            record.fields.resize(width);
        }
        // Control characters of a mark stay out of the table and the file names.
        const std::string mark = header->markIndex && *header->markIndex < record.fields.size()
                                     ? batch::withoutControls(record.fields[*header->markIndex])
                                     : std::to_string(row);

        // A freshly opened window, with the row's cells typed in.
        MapFormView form = loadedWindow(designer);
        CheckCells checkCells;
        searched.assign(omitted.begin(), omitted.end());
        std::string problem =
            record.error.empty()
                ? readRow(*header, record, delimiter, row, form, checkCells, searched)
                : "row " + std::to_string(row) + ": " + record.error;
        // The check's own values: Vu (ton), Fu (kg/cm2) and the support's tw (mm) of this row.
        CodeCheckSettings settings = options.checkSettings;
        const auto checkValue = [&](const std::optional<std::string>& cell, std::string_view name,
                                    double scale) -> std::optional<double> {
            if (!problem.empty() || !cell) {
                return std::nullopt;
            }
            const ParsedNumber<double> number = textToNumber<double>(*cell);
            if (!number.ok()) {
                const MappedColumn* column = columnFor(*header, name);
                problem = "row " + std::to_string(row) + ", column \"" +
                          batch::printable(column != nullptr ? column->header : name) +
                          "\": " + std::string(numberErrorText(number.error)) + " (\"" +
                          batch::printable(*cell) + "\")";
                return std::nullopt;
            }
            return number.value * scale;
        };
        if (const auto vu = checkValue(checkCells.factoredReaction, "Vu", 1000)) {
            settings.factoredReaction = *vu;
        }
        if (const auto fu = checkValue(checkCells.tensileStrength, "Fu", 1)) {
            settings.tensileStrength = *fu;
        }
        if (const auto ts = checkValue(checkCells.supportThickness, "supportTw", 1)) {
            settings.supportThickness = *ts;
        }
        answer.codeCheckSettings = &settings;
        // The lists left to the program: the chosen entries are designed as any row; a row that
        // cannot be designed whatever the choice says why as it would without the search.
        const bool searching = problem.empty() && !searched.empty();
        bool nothingPasses = false;
        if (searching) {
            search = selection::chooseLightest(designer, form, searched, settings);
            nothingPasses = !search.found && !search.stoppedEarly;
            if (!nothingPasses) {
                for (const selection::Choice& choice : search.selections) {
                    form.select(choice.list, choice.index);
                }
            }
        }
        if (problem.empty() && !nothingPasses) {
            designer.run(form, NumberLocale{}, answer);
            if (designer.outcomeOf(answer).kind == OutcomeKind::InvalidNumber) {
                const MappedColumn* column = columnFor(*header, answer.invalidBox);
                if (column != nullptr) {
                    const std::string cell =
                        column->index < record.fields.size() ? record.fields[column->index] : "";
                    problem = "row " + std::to_string(row) + ", column \"" +
                              batch::printable(column->header) +
                              "\": " + std::string(numberErrorText(answer.numberError)) + " (\"" +
                              batch::printable(cell) + "\")";
                } else {
                    problem = "row " + std::to_string(row) + ": " + std::string(answer.invalidBox) +
                              " is not a number";
                }
            }
        }

        cells.clear();
        DesignedRow designed{row, mark, "error", problem};
        designed.inputs = problem.empty() ? &form : nullptr;
        designed.checkSettings = &settings;
        if (!problem.empty()) {
            ++summary.failed;
            log << (options.progress ? "\r\033[K" : "") << problem << '\n';
            appendErrorCells(row, mark, problem, designer, cells);
        } else if (nothingPasses) {
            designed.outcome = "NothingPasses";
            designed.problem = selection::nothingPassesText(designer, form, search);
            designed.search = &search;
            appendNothingPassesCells(row, mark, designed.problem, designer, search, cells);
        } else {
            form.apply(answer.updates);
            const Outcome& outcome = designer.outcomeOf(answer);
            if (outcome.kind == OutcomeKind::Designed) {
                ++summary.designed;
            }
            designed.search = searching ? &search : nullptr;
            appendResultCells(row, mark, designer, answer, form, check, designed.search, cells);
            designed.outcome = std::string(outcome.name);
            designed.window = &form;
            designed.answer = &answer;
            designed.record = options.recordWork ? &work : nullptr;
            designed.check = &check;
            designed.detail = options.drawDetails ? &detail : nullptr;
        }
        fields.clear();
        for (const ResultCell& cell : cells) {
            fields.push_back(cell.field());
        }
        csv::writeRecord(out, fields, delimiter);
        designed.cells = &cells;
        if (onRow) {
            onRow(designed);
        }

        if (options.progress && (row - lastDrawn >= 500 || row == 1)) {
            lastDrawn = row;
            drawProgress(log, row, table.progress());
        }
    }
    if (options.progress) {
        drawProgress(log, summary.rows, 1.0);
        log << '\n';
    }
    stopped();
    return summary;
}

Summary run(const Designer& designer, std::istream& in, std::ostream& out, std::ostream& log,
            const Options& options, const std::function<void(const DesignedRow&)>& onRow) {
    tabular::OpenedTable table = tabular::openText(in);
    if (!table.reader) {
        log << table.error << '\n';
        Summary summary;
        summary.headerError = true;
        return summary;
    }
    if (!table.note.empty()) {
        log << table.note << '\n';
    }
    return run(designer, *table.reader, out, log, options, onRow);
}

} // namespace shearconn::schedule
