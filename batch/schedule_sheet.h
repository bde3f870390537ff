#pragma once
// A schedule written as a workbook of one sheet, "schedule", for the engineer to complete and
// design (the imported beam end forces, batch/import_command.cpp): the column titles in bold on
// the first row, which stays in view, numbers stored as numbers and texts as texts. Written with
// libxlsxwriter in its constant-memory mode, to a path the caller has from an OutputFile
// (common/output_file.h) and commits only when finish() succeeds.

#include "batch/workbook.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace shearconn::workbook {

class ScheduleSheet {
public:
    // Null, with `whyNot`, when libxlsxwriter cannot start the workbook.
    static std::unique_ptr<ScheduleSheet> open(const std::filesystem::path& path,
                                               const std::vector<std::string>& titles,
                                               std::string& whyNot);
    ~ScheduleSheet();
    ScheduleSheet(const ScheduleSheet&) = delete;
    ScheduleSheet& operator=(const ScheduleSheet&) = delete;

    // Text and number cells (Cell::ofText, Cell::ofNumber); empty cells are left out.
    void addRow(std::span<const Cell> cells);
    // Writes the file: the empty string, or what failed.
    std::string finish();

private:
    ScheduleSheet() = default;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    std::string m_tmpdir;
    std::size_t m_rows = 0;
    std::string m_error;
};

} // namespace shearconn::workbook
