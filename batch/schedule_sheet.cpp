#include "batch/schedule_sheet.h"

#include <xlsxwriter.h>

#include <cstdlib>

namespace shearconn::workbook {

std::unique_ptr<ScheduleSheet> ScheduleSheet::open(const std::filesystem::path& path,
                                                   const std::vector<std::string>& titles,
                                                   std::string& whyNot) {
    std::unique_ptr<ScheduleSheet> sheet(new ScheduleSheet);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    if (const char* tmpdir = std::getenv("TMPDIR"); tmpdir != nullptr && *tmpdir != '\0') {
        sheet->m_tmpdir = tmpdir;
        options.tmpdir = sheet->m_tmpdir.data();
    }
    sheet->m_workbook = workbook_new_opt(path.c_str(), &options);
    if (sheet->m_workbook != nullptr) {
        sheet->m_sheet = workbook_add_worksheet(sheet->m_workbook, "schedule");
    }
    if (sheet->m_sheet == nullptr) {
        whyNot = "the workbook cannot be started (no memory or no temporary file)";
        return nullptr;
    }
    lxw_format* bold = workbook_add_format(sheet->m_workbook);
    format_set_bold(bold);
    worksheet_freeze_panes(sheet->m_sheet, 1, 0);
    for (std::size_t c = 0; c < titles.size(); ++c) {
        worksheet_write_string(sheet->m_sheet, 0, static_cast<lxw_col_t>(c), titles[c].c_str(),
                               bold);
        worksheet_set_column(sheet->m_sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             std::max<double>(10, titles[c].size() + 2), nullptr);
    }
    return sheet;
}

ScheduleSheet::~ScheduleSheet() {
    if (m_workbook != nullptr) {
        lxw_workbook_free(m_workbook);
    }
}

void ScheduleSheet::addRow(std::span<const Cell> cells) {
    const auto row = static_cast<lxw_row_t>(++m_rows);
    for (std::size_t c = 0; c < cells.size() && m_error.empty(); ++c) {
        const auto col = static_cast<lxw_col_t>(c);
        lxw_error error = LXW_NO_ERROR;
        if (cells[c].kind == Cell::Kind::Text && !cells[c].text.empty()) {
            error = worksheet_write_string(m_sheet, row, col, cells[c].text.c_str(), nullptr);
        } else if (cells[c].kind != Cell::Kind::Text && cells[c].kind != Cell::Kind::Empty) {
            error = worksheet_write_number(m_sheet, row, col, cells[c].number, nullptr);
        }
        if (error != LXW_NO_ERROR) {
            m_error = "row " + std::to_string(m_rows) + ": " + lxw_strerror(error);
        }
    }
}

std::string ScheduleSheet::finish() {
    if (!m_error.empty()) {
        return m_error;
    }
    const lxw_error error = workbook_close(m_workbook);
    m_workbook = nullptr;
    return error == LXW_NO_ERROR ? std::string() : lxw_strerror(error);
}

} // namespace shearconn::workbook
