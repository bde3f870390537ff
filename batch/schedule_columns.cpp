#include "batch/schedule_columns.h"

#include "analysis/imported_columns.h"
#include "batch/designers.h"
#include "batch/printable.h"
#include "batch/search_json.h"
#include "common/choices.h"
#include "common/number.h"

#include <algorithm>
#include <ostream>

namespace shearconn::schedule {

using batch::printable;

namespace {

const ScheduleColumn* findColumn(const Designer& designer, const std::string& key) {
    for (const ScheduleColumn& column : designer.scheduleColumns) {
        if (answersTo(column, key)) {
            return &column;
        }
    }
    return nullptr;
}

// Spreadsheets that save with semicolons usually write decimal commas: "6,5" is read as 6.5
// there. With commas as the delimiter a comma can only be a delimiter.
std::string numberCell(const std::string& cell, char delimiter) {
    if (delimiter == ',' || cell.find(',') == std::string::npos ||
        cell.find('.') != std::string::npos ||
        !textToNumber<double>(cell, NumberLocale{","}).ok()) {
        return cell;
    }
    std::string out = cell;
    std::replace(out.begin(), out.end(), ',', '.');
    return out;
}

// The unit conversions' quantity for a column's quantity.
std::optional<Quantity> quantityOf(ScheduleColumn::Quantity quantity) {
    switch (quantity) {
    case ScheduleColumn::Quantity::None:
        return std::nullopt;
    case ScheduleColumn::Quantity::Force:
        return Quantity::Force;
    case ScheduleColumn::Quantity::Stress:
        return Quantity::Stress;
    case ScheduleColumn::Quantity::LengthCm:
        return Quantity::LengthCm;
    case ScheduleColumn::Quantity::LengthMm:
        return Quantity::LengthMm;
    }
    return std::nullopt;
}

} // namespace

std::optional<ScheduleHeader>
matchHeader(const Designer& designer, const std::vector<std::string>& record, std::ostream& log) {
    ScheduleHeader header;
    header.designer = &designer;
    for (std::size_t i = 0; i < record.size(); ++i) {
        std::string key = simplifiedHeader(record[i]);
        if (key.empty() ||
            std::ranges::find(analysis::carriedColumns, key) != analysis::carriedColumns.end()) {
            continue;
        }
        if (key == analysis::errorColumn) {
            header.errorIndex = i;
            continue;
        }
        const ScheduleColumn* column = findColumn(designer, key);
        // "V kN", "Fy-MPa": a unit written after the name, not in brackets.
        if (const std::optional<HeaderUnit> split = splitHeader(record[i]);
            column == nullptr && split) {
            key = simplifiedHeader(split->name);
            column = findColumn(designer, key);
        }
        if (column == nullptr) {
            const auto others = batch::designers();
            if (std::ranges::any_of(others, [&](const Designer* other) {
                    return other != &designer && findColumn(*other, key) != nullptr;
                })) {
                log << "column \"" << printable(record[i]) << "\" is not used by the "
                    << designer.name << " designer; ignored\n";
                continue;
            }
            log << "unknown column \"" << printable(record[i]) << "\". The columns are:";
            for (const ScheduleColumn& c : designer.scheduleColumns) {
                log << ' ' << c.title << (&c == &designer.scheduleColumns.back() ? "" : ",");
            }
            log << " (names are matched without regard to case, blanks or a unit in brackets)\n";
            return std::nullopt;
        }
        const auto twice = std::ranges::find(header.columns, column, &MappedColumn::column);
        if (twice != header.columns.end()) {
            log << "columns \"" << printable(twice->header) << "\" and \"" << printable(record[i])
                << "\" both give " << column->title << '\n';
            return std::nullopt;
        }
        UnitConversion unit;
        if (const std::optional<Quantity> quantity = quantityOf(column->quantity)) {
            unit = columnUnit(*quantity, record[i]);
            if (!unit.ok()) {
                log << printable(unit.error) << '\n';
                return std::nullopt;
            }
        }
        if (column->kind == ScheduleColumn::Kind::Mark) {
            header.markIndex = i;
        }
        header.columns.push_back({column, i, record[i], unit});
    }
    return header;
}

std::string readRow(const ScheduleHeader& header, const tabular::Record& source, char delimiter,
                    std::size_t row, MapFormView& form, CheckCells& check,
                    std::vector<std::string_view>& searched) {
    check = {};
    const std::vector<std::string>& record = source.fields;
    const auto problem = [&](const MappedColumn& m, const std::string& what) {
        return "row " + std::to_string(row) + ", column \"" + printable(m.header) +
               "\": " + printable(what);
    };
    if (header.errorIndex && *header.errorIndex < record.size() &&
        record[*header.errorIndex].find_first_not_of(" \t") != std::string::npos) {
        return "row " + std::to_string(row) + ": " + printable(record[*header.errorIndex]);
    }
    // Lists first: whether the row is a plate girder or a web plate decides which texts are
    // read.
    for (const MappedColumn& m : header.columns) {
        if (m.index >= record.size()) {
            return problem(m, "missing (the row has " + std::to_string(record.size()) + " fields)");
        }
        const std::string& cell = record[m.index];
        if (m.column->kind != ScheduleColumn::Kind::List) {
            continue;
        }
        if (cell.find_first_not_of(" \t") == std::string::npos) {
            form.select(m.column->control, -1);
        } else if (batch::isAutoWord(cell) &&
                   selection::isSearchable(*header.designer, m.column->control)) {
            form.select(m.column->control, -1);
            if (std::ranges::find(searched, m.column->control) == searched.end()) {
                searched.push_back(m.column->control);
            }
        } else if (const std::optional<int> index = m.column->parse(cell)) {
            form.select(m.column->control, *index);
        } else {
            return problem(m, "unknown " + std::string(m.column->title) + " \"" + cell +
                                  "\"; expected " + std::string(m.column->accepted));
        }
    }
    for (const MappedColumn& m : header.columns) {
        const ScheduleColumn& column = *m.column;
        const bool read = column.onlyWhenList.empty() ||
                          form.selectedIndex(column.onlyWhenList) == column.onlyWhenIndex ||
                          std::ranges::find(searched, column.onlyWhenList) != searched.end();
        // A number a sheet shows as a date is a date typed by mistake, or a number the
        // spreadsheet took for one ("3.5" as 3 May): either way not the number meant.
        if (((column.kind == ScheduleColumn::Kind::Text && read) ||
             column.kind == ScheduleColumn::Kind::Check) &&
            source.isDate(m.index)) {
            return problem(m, source.place(m.index) +
                                  " holds a date or a time, not a number; format the cell as a "
                                  "number and type the value again");
        }
        if (column.kind == ScheduleColumn::Kind::Text && read) {
            form.setText(column.control,
                         convertedText(numberCell(record[m.index], delimiter), m.unit));
        }
        if (column.kind == ScheduleColumn::Kind::Check &&
            record[m.index].find_first_not_of(" \t") != std::string::npos) {
            std::string value = convertedText(numberCell(record[m.index], delimiter), m.unit);
            (column.control == "Vu"   ? check.factoredReaction
             : column.control == "Fu" ? check.tensileStrength
                                      : check.supportThickness) = std::move(value);
        }
    }
    return {};
}

const MappedColumn* columnFor(const ScheduleHeader& header, std::string_view control) {
    const auto found = std::ranges::find_if(
        header.columns, [&](const MappedColumn& m) { return m.column->control == control; });
    return found != header.columns.end() ? &*found : nullptr;
}

} // namespace shearconn::schedule
