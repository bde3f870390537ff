#pragma once
// A table read record by record, whatever file it comes from: a CSV or text file
// (tabular/csv_reader.h) or one sheet of a workbook (tabular/workbook.h). Callers take records
// from a TableReader one at a time; neither kind holds more than the record it hands out.
//
// A record from a sheet has its cells placed by their reference: field 2 is column C, and a
// cell the sheet leaves out is an empty field (a row may end early; rows the sheet leaves out
// are not handed out). A number cell's field is the digits the workbook stored, exactly as a
// typed cell would be read; a number cell shown as a date or a time is listed in dateFields,
// so that a column that wants a number can refuse it, naming the cell. Standard library only.

#include <cstddef>
#include <string>
#include <vector>

namespace shearconn::tabular {

struct Record {
    std::vector<std::string> fields;
    std::size_t line = 0;  // the text line the record starts on, or the sheet's row number
    bool sheetRow = false; // from a workbook's sheet
    // Why the record could not be read whole (over a limit): then it has no fields.
    std::string error;
    std::vector<std::size_t> dateFields; // sheet cells holding a date or a time

    bool isDate(std::size_t field) const;
    // Where a field is, for messages: "cell C7" or "line 7".
    std::string place(std::size_t field) const;
};

// Spreadsheet column letters of a 0-based column: 0 "A", 25 "Z", 26 "AA", 999 "ALL".
std::string columnLetters(std::size_t column);

class TableReader {
public:
    virtual ~TableReader() = default;

    // The next record; false at the end of the table, or when reading stopped (failure()).
    virtual bool next(Record& record) = 0;
    // Why reading stopped before the end (a damaged workbook, a read error); empty at the end.
    const std::string& failure() const { return m_failure; }
    // The delimiter of a CSV file (to write results alike, and to tell a decimal comma from a
    // delimiter); a sheet has none and says ','.
    virtual char delimiter() const { return ','; }
    // How far through the table reading is, from 0 to 1, for a progress bar.
    virtual double progress() const = 0;

protected:
    std::string m_failure;
};

} // namespace shearconn::tabular
