#pragma once
// The columns of a connection schedule matched to a designer's controls, and one row of the
// schedule read into a designer window.
//
// Header cells are matched to the description's schedule columns by their simplified names
// (common/choices.h); a column that only the other designer uses is ignored with a note, as are
// the columns an imported schedule carries for the engineer (analysis/imported_columns.h); an
// unknown or repeated one stops the schedule before any row. A row is read as a freshly opened
// window with the row's cells typed over the defaults: lists first, since whether the row is a
// plate girder or a web plate decides which size columns are read. A number in a column whose
// header gives a unit is converted to the window's unit before it is typed in.

#include "batch/units.h"
#include "common/designer.h"
#include "tabular/table.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shearconn::schedule {

// A header cell matched to its column.
struct MappedColumn {
    const ScheduleColumn* column;
    std::size_t index;  // position in the record
    std::string header; // as written in the file
    // From the unit the header gives (V (kN), Fy (MPa), hw (m)) to the unit of the window's
    // text box; the identity when it gives none or the window's own.
    UnitConversion unit;
};

struct ScheduleHeader {
    const Designer* designer = nullptr;
    std::vector<MappedColumn> columns;
    std::optional<std::size_t> markIndex;
    // An imported schedule's error column (analysis/imported_columns.h): a row whose cell
    // there is not blank is not designed.
    std::optional<std::size_t> errorIndex;
};

// Matches the header record to the designer's columns and reads the units they give; writes
// why to `log` and returns nothing when the header cannot be used (an unknown or repeated
// column, a unit the column does not take).
std::optional<ScheduleHeader>
matchHeader(const Designer& designer, const std::vector<std::string>& record, std::ostream& log);

// The values of a row that only the limit-state check reads, converted to the window's units
// (Vu in ton, Fu in kg/cm2, support tw in mm); absent where the schedule has no such column or the
// cell is blank.
struct CheckCells {
    std::optional<std::string> factoredReaction; // Vu
    std::optional<std::string> tensileStrength;  // Fu
    std::optional<std::string> supportThickness; // support tw
};

// Types the row's cells into `form` (a freshly loaded window) and the check's cells into
// `check`. A list column whose cell says "auto" (one the search can choose) is added to
// `searched` and left without a selection; `searched` comes holding the lists searched on every
// row (--auto), and a size column read only for an entry of a searched list (the web plate's
// sizes) is read. Returns what is wrong with the row ("row 3, column \"Beam\": unknown beam
// ...", "row 3, column \"V\": cell B4 holds a date"), or an empty text.
std::string readRow(const ScheduleHeader& header, const tabular::Record& record, char delimiter,
                    std::size_t row, MapFormView& form, CheckCells& check,
                    std::vector<std::string_view>& searched);

// The column that gives `control`, if the schedule has one.
const MappedColumn* columnFor(const ScheduleHeader& header, std::string_view control);

} // namespace shearconn::schedule
