#pragma once
// The schedule an analysis model's beam end forces make (analysis/import.h), row by row, as the
// import command writes it (CSV or a workbook) and the schedule window takes it in: the header,
// each row's cells typed for a workbook, and the same cells as CSV fields. The columns given
// for every row (--column NAME=VALUE, or the window's choices) come after the import's own.

#include "analysis/import.h"
#include "batch/workbook.h"

#include <string>
#include <utility>
#include <vector>

namespace shearconn::batch {

using ExtraColumns = std::vector<std::pair<std::string, std::string>>; // title, value

std::vector<std::string> importedHeader(const analysis::ImportOptions& options,
                                        const ExtraColumns& columns);

std::vector<workbook::Cell> importedCells(const analysis::ImportedRow& row,
                                          const analysis::ImportOptions& options,
                                          const ExtraColumns& columns);

// The cells as the CSV schedule writes them: numbers as analysis::valueText writes them.
std::vector<std::string> importedFields(const std::vector<workbook::Cell>& cells);

} // namespace shearconn::batch
