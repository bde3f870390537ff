#include "batch/schedule_document.h"

#include "batch/csv.h"
#include "batch/designers.h"
#include "batch/schedule_columns.h"
#include "batch/schedule_sheet.h"
#include "common/catalogue.h"
#include "common/choices.h"
#include "common/number.h"
#include "common/text.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

namespace shearconn::schedule {

namespace {

// The document's header and a range of its rows as a table.
class DocumentTable final : public tabular::TableReader {
public:
    // Serves rows in the half-open range [first, end) after the header. It holds a reference to
    // the document, so the document must outlive the reader.
    DocumentTable(const ScheduleDocument& document, std::size_t first, std::size_t end)
        : m_document(document), m_first(first), m_next(first), m_end(end) {}

    bool next(tabular::Record& record) override {
        if (!m_headerGiven) {
            m_headerGiven = true;
            record = tabular::Record{};
            record.fields = m_document.header();
            record.line = 1;
            return true;
        }
        if (m_next >= m_end) {
            return false;
        }
        record = m_document.row(m_next++);
        return true;
    }
    char delimiter() const override { return m_document.delimiter(); }
    // The share of the range handed out so far: with first 4, end 8 and m_next 6 it is 0.5. An
    // empty range counts as done, which also avoids dividing by zero.
    double progress() const override {
        return m_end > m_first
                   ? static_cast<double>(m_next - m_first) / static_cast<double>(m_end - m_first)
                   : 1.0;
    }

private:
    const ScheduleDocument& m_document;
    bool m_headerGiven = false;
    std::size_t m_first;
    std::size_t m_next;
    std::size_t m_end;
};

// A value in the window's unit as a cell of a column whose header gives `unit`: the inverse of
// the conversion the schedule reads it with, in the shortest text that reads back the same.
std::string cellForWindowText(const std::string& windowText, const UnitConversion& unit) {
    if (unit.identity()) {
        return windowText;
    }
    // A text that is not a number is returned unchanged, like the identity case. Otherwise the
    // value is multiplied by the divisor and divided by ten to the power: a divisor of 2 and a
    // power of 1 turn 5 into 1.
    const ParsedNumber<double> number = textToNumber<double>(windowText);
    if (!number.ok()) {
        return windowText; // the design will say it is not a number, as the window would
    }
    return numberText(number.value * unit.divisor / std::pow(10.0, unit.powerOfTen));
}

const ScheduleColumn* scheduleColumnFor(const Designer& designer, std::string_view control) {
    // Returns the first Text or List column for the control. Check columns are passed over, and
    // null means the designer has no such column.
    for (const ScheduleColumn& column : designer.scheduleColumns) {
        if ((column.kind == ScheduleColumn::Kind::Text ||
             column.kind == ScheduleColumn::Kind::List) &&
            column.control == control) {
            return &column;
        }
    }
    return nullptr;
}

bool isNumberColumn(const ScheduleColumn& column) {
    // Check columns always count as numbers, Text columns only when they carry a quantity, and
    // List columns never do.
    return column.kind == ScheduleColumn::Kind::Check ||
           (column.kind == ScheduleColumn::Kind::Text &&
            column.quantity != ScheduleColumn::Quantity::None);
}

} // namespace

std::unique_ptr<ScheduleDocument> ScheduleDocument::read(tabular::TableReader& table,
                                                         std::string& error) {
    std::unique_ptr<ScheduleDocument> document(new ScheduleDocument);
    tabular::Record record;
    // A first next() that fails means either an empty table or a read failure. The failure's own
    // text is preferred when there is one.
    if (!table.next(record)) {
        error = table.failure().empty()
                    ? "the schedule is empty: it needs a header row naming its columns"
                    : table.failure();
        return nullptr;
    }
    if (!record.error.empty()) {
        error = "the header row cannot be read: " + record.error;
        return nullptr;
    }
    // The delimiter is taken once, after the header; every later record is kept as a row.
    document->m_header = std::move(record.fields);
    document->m_delimiter = table.delimiter();
    while (table.next(record)) {
        // The limit is checked before the push, so at most mostRows rows are kept, and one more
        // row refuses the whole table.
        if (document->m_rows.size() == mostRows) {
            error = "the schedule has more than " + std::to_string(mostRows) +
                    " rows, more than a worksheet holds";
            return nullptr;
        }
        document->m_rows.push_back(std::move(record));
        record = tabular::Record{};
    }
    // next() returns false both at the end and on a failure; only failure() tells them apart.
    if (!table.failure().empty()) {
        error = table.failure();
        return nullptr;
    }
    return document;
}

std::unique_ptr<tabular::TableReader> ScheduleDocument::reader() const {
    return std::make_unique<DocumentTable>(*this, 0, m_rows.size());
}

std::unique_ptr<tabular::TableReader> ScheduleDocument::rowReader(std::size_t position) const {
    // A position past the end clamps both bounds to the row count. With 3 rows and position 5,
    // first and end are both 3, so the reader gives the header alone.
    const std::size_t first = std::min(position, m_rows.size());
    return std::make_unique<DocumentTable>(*this, first, std::min(first + 1, m_rows.size()));
}

std::string ScheduleDocument::setRow(const Designer& designer, std::size_t position,
                                     const FormView& window, bool searchOmitted) {
    if (position >= m_rows.size()) {
        return "there is no row " + std::to_string(position + 1);
    }
    std::ostringstream log;
    // The header is matched afresh on each call because an earlier setRow may have added columns.
    std::optional<ScheduleHeader> header = matchHeader(designer, m_header, log);
    if (!header) {
        return log.str();
    }
    // The row as the schedule reads it now, to keep the cells the window did not change.
    tabular::Record& record = m_rows[position];
    // A short row is padded so that every mapped index can be written.
    if (record.fields.size() < m_header.size()) {
        record.fields.resize(m_header.size());
    }
    // The row as a window would show it: a fresh window with the row's cells typed over it. If
    // readRow reports anything wrong, the row counts as unreadable, and every value below is then
    // written instead of compared.
    MapFormView current = loadedWindow(designer);
    CheckCells check;
    std::vector<std::string_view> searched;
    const bool readable =
        readRow(*header, record, m_delimiter, position + 1, current, check, searched).empty();
    // A fresh window with nothing typed: what a column the schedule lacks stands for.
    const MapFormView defaults = loadedWindow(designer);

    const auto write = [&](const ScheduleColumn& column, const std::string& cell,
                           const std::string& others) {
        // An existing column is overwritten, and its index is dropped from dateFields so the new
        // text is no longer taken for a date.
        if (const MappedColumn* mapped = columnFor(*header, column.control)) {
            record.fields[mapped->index] = cell;
            record.dateFields.erase(
                std::remove(record.dateFields.begin(), record.dateFields.end(), mapped->index),
                record.dateFields.end());
            return;
        }
        // A new column: this row's value, and for every other row what the absent column
        // stood for.
        m_header.emplace_back(column.title);
        // Each row is padded or cut to the old width so that its new cell lands under the new
        // title. The header is then matched again so that later lookups find the new column.
        for (tabular::Record& other : m_rows) {
            other.fields.resize(m_header.size() - 1);
            other.fields.push_back(&other == &record ? cell : others);
        }
        header = matchHeader(designer, m_header, log);
    };

    for (const ListEntries& list : designer.lists) {
        const ScheduleColumn* column = scheduleColumnFor(designer, list.name);
        const int wanted = window.selectedIndex(list.name);
        // A list is skipped when it has no column, or when a readable row already selects the
        // wanted entry and the list was not searched. A searched ("auto") cell is replaced even
        // when the search would pick the same entry.
        if (column == nullptr || (readable && current.selectedIndex(list.name) == wanted &&
                                  std::ranges::find(searched, list.name) == searched.end())) {
            continue;
        }
        const bool present = columnFor(*header, list.name) != nullptr;
        // Without --auto, a missing column means the default selection; with --auto it means a
        // search, so even the default needs a column.
        if (!present && wanted == defaults.selectedIndex(list.name) && !searchOmitted) {
            continue; // the absent column already stands for it
        }
        const std::string cell =
            wanted < 0 ? std::string() : scheduleEntryText(*column, list, wanted);
        // Under --auto the other rows get "auto" so they keep being searched; otherwise they get a
        // blank cell.
        write(*column, cell, searchOmitted ? std::string("auto") : std::string());
    }
    for (const InputBox& box : designer.inputBoxes) {
        const ScheduleColumn* column = scheduleColumnFor(designer, box.name);
        if (column == nullptr) {
            continue;
        }
        // Plate girder and web plate sizes only where the row's list selects them.
        if (!column->onlyWhenList.empty() &&
            window.selectedIndex(column->onlyWhenList) != column->onlyWhenIndex) {
            continue;
        }
        const std::string wanted = window.text(box.name);
        const MappedColumn* mapped = columnFor(*header, box.name);
        if (readable && mapped != nullptr && current.text(box.name) == wanted) {
            continue;
        }
        if (mapped == nullptr && wanted == defaults.text(box.name)) {
            continue;
        }
        // A new column is titled column.title with no unit, so its cell keeps the window's unit.
        const std::string cell =
            cellForWindowText(wanted, mapped != nullptr ? mapped->unit : UnitConversion{});
        write(*column, cell, std::string(box.defaultText));
    }
    return {};
}

void ScheduleDocument::writeCsv(std::ostream& out) const {
    csv::writeRecord(out, m_header, m_delimiter);
    std::vector<std::string> fields;
    for (const tabular::Record& record : m_rows) {
        fields = record.fields;
        // Short rows are padded to the header's width; longer rows are written whole.
        fields.resize(std::max(fields.size(), m_header.size()));
        csv::writeRecord(out, fields, m_delimiter);
    }
}

std::string ScheduleDocument::writeWorkbook(const std::filesystem::path& path) const {
    std::string whyNot;
    const std::unique_ptr<workbook::ScheduleSheet> sheet =
        workbook::ScheduleSheet::open(path, m_header, whyNot);
    if (!sheet) {
        return whyNot;
    }
    // The columns that hold numbers, by either designer's names.
    std::vector<bool> numeric(m_header.size(), false);
    for (std::size_t i = 0; i < m_header.size(); ++i) {
        std::string key = simplifiedHeader(m_header[i]);
        // A header such as "V (kN)" is matched by its name part alone.
        if (const std::optional<HeaderUnit> split = splitHeader(m_header[i])) {
            key = simplifiedHeader(split->name);
        }
        for (const Designer* designer : batch::designers()) {
            for (const ScheduleColumn& column : designer->scheduleColumns) {
                if (answersTo(column, key) && isNumberColumn(column)) {
                    numeric[i] = true;
                }
            }
        }
    }
    std::vector<workbook::Cell> cells;
    for (const tabular::Record& record : m_rows) {
        cells.clear();
        // Cells follow each row's own field count, so a short row is not padded here.
        for (std::size_t i = 0; i < record.fields.size(); ++i) {
            const std::string& field = record.fields[i];
            std::optional<double> value;
            // A cell is written as a number only in a numeric column, and only when it is
            // non-blank, parses and is finite. Anything else, such as "auto" or a malformed
            // number, stays text.
            if (i < numeric.size() && numeric[i] && !field.empty()) {
                const ParsedNumber<double> number = textToNumber<double>(field);
                if (number.ok() && std::isfinite(number.value)) {
                    value = number.value;
                }
            }
            cells.push_back(value ? workbook::Cell::ofNumber(*value)
                                  : workbook::Cell::ofText(field));
        }
        sheet->addRow(cells);
    }
    return sheet->finish();
}

// Each header cell counts only for a designer that alone knows it, so cells that both or neither
// know count for none. A result is returned only when exactly one designer owns a cell: for
// example, "Beam" known only to one designer picks that one, unless the other also owns a cell.
const Designer* designerOfColumns(const std::vector<std::string>& header) {
    const auto designers = batch::designers();
    std::vector<int> own(designers.size(), 0);
    for (const std::string& cell : header) {
        std::string key = simplifiedHeader(cell);
        if (const std::optional<HeaderUnit> split = splitHeader(cell)) {
            key = simplifiedHeader(split->name);
        }
        std::vector<bool> knows(designers.size(), false);
        for (std::size_t d = 0; d < designers.size(); ++d) {
            knows[d] = std::ranges::any_of(designers[d]->scheduleColumns,
                                           [&](const auto& c) { return answersTo(c, key); });
        }
        for (std::size_t d = 0; d < designers.size(); ++d) {
            if (knows[d] && std::ranges::count(knows, true) == 1) {
                ++own[d];
            }
        }
    }
    const Designer* found = nullptr;
    for (std::size_t d = 0; d < designers.size(); ++d) {
        if (own[d] > 0) {
            if (found != nullptr) {
                return nullptr;
            }
            found = designers[d];
        }
    }
    return found;
}

std::string scheduleEntryText(const ScheduleColumn& column, const ListEntries& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.entries.size()) {
        return {};
    }
    // The plate girder entry is written as "plate girder" whatever the list's text holds.
    if (column.control == "List1" && index == plateGirderIndex) {
        return "plate girder";
    }
    std::string text(trimmed(list.entries[static_cast<std::size_t>(index)]));
    // The beam list writes one beam of a section as "1IPE300".
    if (column.control == "List1" && text.size() > 1 && text.front() == '1') {
        text.erase(0, 1);
    }
    return text;
}

} // namespace shearconn::schedule
