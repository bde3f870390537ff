#pragma once
// Designing a connection schedule: a table with one connection per row, as an engineer keeps it
// in a spreadsheet (a CSV file or a workbook's sheet, tabular/open_table.h), in; a CSV results
// table with one row per connection out.
//
// Input columns are found by friendly names (batch/schedule_columns.h), matched without regard
// to case, blanks, underscores or a unit in brackets ("V (ton)", "Fy", "beam", "angle",
// "electrode", "inspection", ...). Catalogue choices are written as an engineer would (IPE200,
// CPE 300, plate girder, L80x80x8, web plate, M20, 10.9, site / shop / tested or the Persian
// words). A column that is absent holds the window's default; a list column that is absent or
// empty leaves that list without a selection, which the design reports as the window would.
//
// A list column may say "auto" (and with Options::searchOmitted a searchable column left out
// does so on every row): the row's lists are then chosen by the search for the lightest
// connection that passes (selection/search.h), and the row is the design of the chosen entries.
//
// Each row is designed by the designer's description with the same run and write-back as the
// designer window; the results row (batch/results_table.h) carries the outcome in plain words,
// the numbers an engineer checks, and the Persian result texts exactly as the window shows them
// after designing that row.

#include "batch/results_table.h"
#include "common/code_check.h"
#include "common/controls.h"
#include "common/designer.h"
#include "common/detail_geometry.h"
#include "common/worksheet.h"
#include "selection/search.h"
#include "tabular/table.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace shearconn::schedule {

struct Options {
    bool byteOrderMark = false; // write a UTF-8 byte-order mark first (for some spreadsheets)
    bool progress = false;      // draw a progress bar on `log`
    // Keep the calculation's record of each row's working (for calculation sheets).
    bool recordWork = false;
    // Keep the geometry of each row's connection (for detail drawings and sheets).
    bool drawDetails = false;
    // The limit-state check's settings; a row's Vu and Fu cells override the factor and Fu.
    CodeCheckSettings checkSettings;
    // --auto: the lists the search can choose whose columns the schedule leaves out are chosen
    // on every row, as a cell that says "auto" has its own list chosen.
    bool searchOmitted = false;
    // Asked before each row: false stops the run there (Summary::cancelled); the rows done
    // stay done.
    std::function<bool()> keepGoing;
    // The number of the first data row, for messages and the results table (a row designed
    // alone keeps its number in the schedule).
    std::size_t firstRow = 1;
};

struct Summary {
    std::size_t rows = 0;
    std::size_t designed = 0; // rows whose outcome is Designed
    std::size_t failed = 0;   // rows that could not be designed (bad input)
    bool headerError = false; // the header could not be used: nothing was designed
    bool cancelled = false;   // Options::keepGoing stopped the run before the table's end
    bool stopped = false;     // the table could not be read to its end (said on the log)
};

// One row of the schedule, for callers that do more with it (report pages, calculation sheets,
// design files, the workbook, the book).
struct DesignedRow {
    std::size_t row = 0; // 1-based data row number (the header is row 0)
    std::string mark;
    std::string outcome; // the outcome's name, or "error" for a row that could not be designed
    std::string problem; // what is wrong with a row that could not be designed
    // A designed row: the window's controls after the design (input texts, list selections
    // and results), the run's answer, its record (when Options::recordWork), its limit-state
    // check and its connection's geometry (when Options::drawDetails). Null for a row that
    // could not be designed.
    const FormView* window = nullptr;
    const DesignAnswer* answer = nullptr;
    const Worksheet* record = nullptr;
    const CodeCheck* check = nullptr;
    const drawing::DetailGeometry* detail = nullptr;
    // The row of the results table, cell by cell.
    const std::vector<ResultCell>* cells = nullptr;
    // The search of a row that left lists to the program ("auto"): `window` and `answer` are
    // then the design of the chosen entries. When nothing passes (outcome "NothingPasses",
    // `problem` in words) there is no design and no window.
    const selection::SearchResult* search = nullptr;
    // The row's inputs as read into a freshly loaded window (before any design), also when the
    // search found nothing; null for a row that could not be read. And the check's settings
    // with the row's own Vu, Fu and support tw.
    const FormView* inputs = nullptr;
    const CodeCheckSettings* checkSettings = nullptr;
};

// Reads the schedule from `table`, writes the results table to `out` and one message per bad row
// (and for a header that cannot be used) to `log`. `onRow` is called for every row, designed
// (any outcome) or not.
Summary run(const Designer& designer, tabular::TableReader& table, std::ostream& out,
            std::ostream& log, const Options& options = {},
            const std::function<void(const DesignedRow&)>& onRow = {});

// The same for a CSV schedule in a stream that can be read twice (a file, a string): its
// encoding is checked first (tabular/open_table.h).
Summary run(const Designer& designer, std::istream& in, std::ostream& out, std::ostream& log,
            const Options& options = {}, const std::function<void(const DesignedRow&)>& onRow = {});

} // namespace shearconn::schedule
