#pragma once
// Writing CSV as spreadsheets read it: RFC 4180 quoting (fields in double quotes, doubled
// quotes inside), CR LF record ends, and a leading apostrophe on a text a spreadsheet would
// take for a formula. Reading CSV is tabular/csv_reader.h.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace shearconn::csv {

// Writes one record. Fields that hold the delimiter, a quote or a line break are quoted; a
// field that a spreadsheet would take for a formula (starting with = + - @ or a tab, and not a
// plain number) gets a leading apostrophe so that it is shown as text.
void writeRecord(std::ostream& out, const std::vector<std::string>& fields, char delimiter);

// The field as written by writeRecord.
std::string field(std::string_view text, char delimiter);

} // namespace shearconn::csv
