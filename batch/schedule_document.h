#pragma once
// A connection schedule held whole in memory, for the schedule window: its header and every
// row as they were read (tabular/table.h), handed to the ordinary schedule run as a table
// again (schedule::run over reader()), one row changed from a designer window's inputs, and
// written back as CSV or as a workbook.
//
// Writing a window back into a row keeps every cell the window did not change as it was
// written; a changed value is written as an engineer would type it, in the unit the column's
// header gives. An input the schedule has no column for gets one when the window's value is
// not the default an absent column stands for; the other rows are given what the absent
// column stood for (the window's default, or "auto" where the run chooses the columns a
// schedule leaves out), so that they design as before. Standard library only.

#include "common/designer.h"
#include "tabular/table.h"

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace shearconn::schedule {

class ScheduleDocument {
public:
    // More rows than a worksheet holds are refused.
    static constexpr std::size_t mostRows = 1'048'576;

    // Reads every record of `table`: the header first. Null, with `error` in plain words, when
    // the table is empty, cannot be read to its end, or has more rows than mostRows.
    static std::unique_ptr<ScheduleDocument> read(tabular::TableReader& table, std::string& error);

    const std::vector<std::string>& header() const { return m_header; }
    std::size_t rows() const { return m_rows.size(); }
    // The data row at `position` (0-based; it is the schedule's row position + 1).
    const tabular::Record& row(std::size_t position) const { return m_rows[position]; }
    char delimiter() const { return m_delimiter; }

    // The header and every row, read as the schedule's file reads now.
    std::unique_ptr<tabular::TableReader> reader() const;
    // The header and the one row at `position`.
    std::unique_ptr<tabular::TableReader> rowReader(std::size_t position) const;

    // Writes the inputs of `window`, a designer window of `designer`, into the row at
    // `position`. `searchOmitted`: the run chooses the lists a schedule leaves out (--auto).
    // Returns the empty string, or why the row was left as it was.
    std::string setRow(const Designer& designer, std::size_t position, const FormView& window,
                       bool searchOmitted);

    // The schedule as CSV with its own delimiter (a workbook's as commas).
    void writeCsv(std::ostream& out) const;
    // The schedule as a workbook of one sheet at `path` (a temporary path that the caller
    // renames into place): the empty string, or what failed. Cells that hold numbers in the
    // columns that take numbers are written as numbers.
    std::string writeWorkbook(const std::filesystem::path& path) const;

private:
    ScheduleDocument() = default;

    std::vector<std::string> m_header;
    std::vector<tabular::Record> m_rows;
    char m_delimiter = ',';
};

// The designer whose columns a schedule's header names: the one that knows a column the other
// does not; null when the columns fit both or neither.
const Designer* designerOfColumns(const std::vector<std::string>& header);

// A list's entry as a schedule cell writes it: "IPE300", "plate girder", "L80x80x8", "M20".
std::string scheduleEntryText(const ScheduleColumn& column, const ListEntries& list, int index);

} // namespace shearconn::schedule
