#include "batch/imported_schedule.h"

#include "analysis/imported_columns.h"

namespace shearconn::batch {

std::vector<std::string> importedHeader(const analysis::ImportOptions& options,
                                        const ExtraColumns& columns) {
    namespace t = analysis::titles;
    std::vector<std::string> header{std::string(t::mark),   std::string(t::story),
                                    std::string(t::label),  std::string(t::uniqueName),
                                    std::string(t::end),    std::string(t::beam),
                                    std::string(t::service)};
    const bool factored = options.factored.has_value();
    if (factored) {
        header.emplace_back(t::factored);
    }
    header.emplace_back(t::serviceCase);
    if (factored) {
        header.emplace_back(t::factoredCase);
    }
    header.emplace_back(t::station);
    for (const auto& [name, value] : columns) {
        header.push_back(name);
    }
    header.emplace_back(t::error);
    return header;
}

std::vector<workbook::Cell> importedCells(const analysis::ImportedRow& row,
                                          const analysis::ImportOptions& options,
                                          const ExtraColumns& columns) {
    using workbook::Cell;
    // Numbers as the CSV writes them, so that both forms of the schedule hold the same values.
    const auto number = [](double value) {
        return Cell::ofNumber(std::stod(analysis::valueText(value)));
    };
    const bool hasService = row.serviceCase.size() > 0;
    std::vector<Cell> cells{Cell::ofText(row.mark),
                            Cell::ofText(row.story),
                            Cell::ofText(row.label),
                            Cell::ofText(row.uniqueName),
                            Cell::ofText(row.end),
                            Cell::ofText(row.beam),
                            hasService ? number(row.service) : Cell::empty()};
    const bool factored = options.factored.has_value();
    if (factored) {
        cells.push_back(row.factored ? number(*row.factored) : Cell::empty());
    }
    cells.push_back(Cell::ofText(row.serviceCase));
    if (factored) {
        cells.push_back(Cell::ofText(row.factoredCase));
    }
    cells.push_back(number(row.station));
    for (const auto& [name, value] : columns) {
        cells.push_back(Cell::ofText(value));
    }
    cells.push_back(Cell::ofText(row.error));
    return cells;
}

std::vector<std::string> importedFields(const std::vector<workbook::Cell>& cells) {
    std::vector<std::string> fields;
    for (const workbook::Cell& cell : cells) {
        fields.push_back(cell.kind == workbook::Cell::Kind::Number
                             ? analysis::valueText(cell.number)
                             : cell.text);
    }
    return fields;
}

} // namespace shearconn::batch
