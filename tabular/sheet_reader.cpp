// The rows of one worksheet, streamed: the rows the XML parser completes in a block of the part
// wait in a queue to be handed out, and the parser pauses when that queue holds more than a
// bounded number of rows or bytes (a small block can name many long shared strings). Pausing at
// every row would cost expat a second pass over each row's bytes.

#include "tabular/workbook_state.h"
#include "tabular/xml_part.h"

#include <charconv>
#include <cstring>
#include <deque>

namespace shearconn::tabular {

namespace {

// A cell's reference "AB12": 0-based column and 1-based row; false when it is not one.
bool parseReference(std::string_view text, std::size_t& column, std::size_t& row) {
    // Letters count in base 26 with A as 1, so "AB12" gives 1*26+2 = 28, which is column 27, then
    // row 12; lower case counts alike.
    std::size_t i = 0;
    std::size_t letters = 0;
    // At most four letters are taken; a fifth is left for from_chars, which then fails on it.
    for (; i < text.size() && i < 4; ++i) {
        const char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            letters = letters * 26 + static_cast<std::size_t>(c - 'A' + 1);
        } else if (c >= 'a' && c <= 'z') {
            letters = letters * 26 + static_cast<std::size_t>(c - 'a' + 1);
        } else {
            break;
        }
    }
    if (letters == 0) {
        return false;
    }
    column = letters - 1;
    // Everything after the letters must be decimal digits up to the end, and the row not 0: "A0"
    // and "A12x" are refused.
    const auto read = std::from_chars(text.data() + i, text.data() + text.size(), row);
    return read.ec == std::errc() && read.ptr == text.data() + text.size() && row > 0;
}

// The whole C string must be one decimal number: an empty string, a sign or trailing text leaves
// ok false.
std::size_t parseIndex(const char* text, bool& ok) {
    std::size_t value = 0;
    const char* end = text + std::strlen(text);
    const auto read = std::from_chars(text, end, value);
    ok = read.ec == std::errc() && read.ptr == end;
    return value;
}

// XmlPart calls start, end and text while parsing a block of the part; endRow queues each finished
// row in m_ready, and next keeps asking for blocks until a row waits or the part ends or fails.
class SheetReader final : public TableReader, private XmlPart::Handler {
public:
    SheetReader(std::shared_ptr<Workbook::State> state, std::unique_ptr<ZipPart> part)
        : m_state(std::move(state)), m_part(std::move(part)), m_xml(*m_part, *this) {}

    bool next(Record& record) override {
        while (m_ready.empty()) {
            // Rows already queued are handed out before an end or a failure is reported, since
            // this is reached only when the queue is empty.
            if (m_ended || !m_failure.empty()) {
                return false;
            }
            const XmlPart::Status status = m_xml.parse();
            if (status == XmlPart::Status::Failed) {
                m_failure = m_xml.error();
                return false;
            }
            m_ended = status == XmlPart::Status::Ended;
        }
        // The caller's earlier record comes back to be filled again: its texts keep their
        // buffers from row to row.
        std::swap(record, m_ready.front());
        // After the swap the queue's front holds the record the caller gave back, which becomes a
        // spare for endRow to refill.
        m_spares.push_back(std::move(m_ready.front()));
        m_ready.pop_front();
        m_readyBytes -= m_readySizes.front();
        m_readySizes.pop_front();
        return true;
    }

    double progress() const override {
        // The fraction of the part's bytes taken so far; an empty part counts as fully read.
        return m_part->size() == 0
                   ? 1.0
                   : static_cast<double>(m_part->position()) / static_cast<double>(m_part->size());
    }

private:
    void start(std::string_view name, const char** attributes) override {
        if (name == "c") {
            startCell(attributes);
        } else if (name == "v") {
            // A value counts only inside a cell that startCell opened within a row.
            m_inValue = m_inCell;
        } else if (name == "t") {
            // Inline text is taken only outside phonetic runs (rPh), whose depth m_phonetic
            // counts.
            m_inValue = m_inInline && m_phonetic == 0;
        } else if (name == "is") {
            m_inInline = m_inCell;
        } else if (name == "rPh") {
            ++m_phonetic;
        } else if (name == "row") {
            startRow(attributes);
        }
    }

    void end(std::string_view name) override {
        if (name == "v" || name == "t") {
            m_inValue = false;
        } else if (name == "c") {
            endCell();
        } else if (name == "is") {
            m_inInline = false;
        } else if (name == "rPh") {
            --m_phonetic;
        } else if (name == "row") {
            endRow();
        }
    }

    void text(std::string_view text) override {
        // Once a cell is over cellBytes, its later text is dropped and endCell reports the cell.
        if (!m_inValue || m_cellTooLong) {
            return;
        }
        if (m_value.size() + text.size() > WorkbookLimits::cellBytes) {
            m_cellTooLong = true;
            return;
        }
        m_value += text;
    }

    std::string cellName() const { return columnLetters(m_column) + std::to_string(m_row.line); }

    void rowError(const std::string& message) {
        if (m_row.error.empty()) {
            m_row.error = message;
        }
    }

    void startRow(const char** attributes) {
        // A row without r follows the last one: after row 5 it is row 6.
        std::size_t number = m_lastRow + 1;
        if (const char* r = attribute(attributes, "r")) {
            bool ok = false;
            number = parseIndex(r, ok);
            if (!ok || number == 0) {
                m_xml.fail(partName() + " has a row numbered \"" + r + "\"");
                return;
            }
        }
        // Numbers must rise strictly, so a repeated row fails the whole part, not only the row.
        if (number <= m_lastRow) {
            m_xml.fail(partName() + " has row " + std::to_string(number) + " after row " +
                       std::to_string(m_lastRow) + ": its rows are out of order");
            return;
        }
        if (number > WorkbookLimits::rows) {
            m_xml.fail(partName() + " has row " + std::to_string(number) + ", past the " +
                       std::to_string(WorkbookLimits::rows) + " rows a sheet has");
            return;
        }
        m_lastRow = number;
        // Fields are emptied rather than dropped so their strings keep their buffers; endRow trims
        // the ones past this row's width.
        for (std::size_t i = 0; i < m_row.fields.size(); ++i) {
            m_row.fields[i].clear();
        }
        m_width = 0;
        m_row.line = number;
        m_row.sheetRow = true;
        m_row.error.clear();
        m_row.dateFields.clear();
        m_rowBytes = 0;
        // The largest size_t, so that a first cell without r gets m_column + 1 = 0, column A.
        m_column = static_cast<std::size_t>(-1);
        m_inRow = true;
    }

    void startCell(const char** attributes) {
        // A cell outside any row is ignored, and so are its value and text, since m_inCell stays
        // false.
        if (!m_inRow) {
            return;
        }
        m_inCell = true;
        m_value.clear();
        m_cellTooLong = false;
        m_type = 'n';
        m_date = false;
        std::size_t column = m_column + 1;
        for (const char** a = attributes; a[0] != nullptr; a += 2) {
            const std::string_view key = localName(a[0]);
            if (key == "r") {
                std::size_t row = 0;
                // A reference naming another row than the open one fails the whole part.
                if (!parseReference(a[1], column, row) || row != m_row.line) {
                    m_xml.fail(partName() + " has a cell \"" + a[1] + "\" in row " +
                               std::to_string(m_row.line));
                    return;
                }
            } else if (key == "t") {
                const std::string_view type = a[1];
                // The type is kept as one letter: s shared string, i inline string, b boolean, f
                // formula string (str), e error, d date; anything else is read as a number.
                m_type = type == "s"           ? 's'
                         : type == "inlineStr" ? 'i'
                         : type == "b"         ? 'b'
                         : type == "str"       ? 'f'
                         : type == "e"         ? 'e'
                         : type == "d"         ? 'd'
                                               : 'n';
            } else if (key == "s") {
                bool ok = false;
                const std::size_t style = parseIndex(a[1], ok);
                // A style index that is out of range or unreadable just means not a date.
                m_date = ok && style < m_state->dateStyles.size() && m_state->dateStyles[style];
            }
        }
        // A column at or before the previous one is a repeat; m_column is set first so the message
        // names this cell, and parsing goes on.
        if (m_column != static_cast<std::size_t>(-1) && column <= m_column) {
            m_column = column;
            rowError(cellName() + " comes twice in its row");
        }
        m_column = column;
    }

    void endCell() {
        if (!m_inCell) {
            return;
        }
        m_inCell = false;
        m_inInline = false;
        m_inValue = false;
        // Past the last allowed column, a cell with no raw text that is not an inline string is
        // dropped silently; any other marks the row.
        if (m_column >= WorkbookLimits::columns) {
            if (!m_value.empty() || m_type == 'i') {
                rowError("cell " + cellName() + " is past column " +
                         columnLetters(WorkbookLimits::columns - 1) + ", the " +
                         std::to_string(WorkbookLimits::columns) +
                         "th, the last a row may have; the row is not read");
            }
            return;
        }
        if (m_cellTooLong) {
            rowError("cell " + cellName() + " holds more than 1 MiB; the row is not read");
            return;
        }
        // value starts as the raw text; it may instead point into the shared strings or into
        // escaped, which must live until the field is assigned.
        std::string_view value = m_value;
        std::string escaped;
        switch (m_type) {
        case 's': {
            bool ok = false;
            const std::size_t index = parseIndex(m_value.c_str(), ok);
            if (!ok || index >= m_state->strings.size()) {
                rowError("cell " + cellName() + " refers to shared string \"" + m_value +
                         "\", which the workbook does not have");
                return;
            }
            if (m_state->strings.tooLong(index)) {
                rowError("cell " + cellName() + " holds more than 1 MiB; the row is not read");
                return;
            }
            value = m_state->strings.at(index);
            break;
        }
        case 'b':
            // Booleans stored as 1 and 0 read as TRUE and FALSE; any other text is kept as it is.
            value = m_value == "1"   ? std::string_view("TRUE")
                    : m_value == "0" ? std::string_view("FALSE")
                                     : std::string_view(m_value);
            break;
        case 'i':
        case 'f':
            // Inline and formula strings may hold _xHHHH_ escapes; shared strings were decoded
            // when they were loaded.
            if (m_value.find("_x") != std::string::npos) {
                escaped = withoutEscapes(m_value);
                value = escaped;
            }
            break;
        default:
            break;
        }
        // An empty value leaves the field empty and does not widen the row.
        if (value.empty()) {
            return;
        }
        m_rowBytes += value.size();
        if (m_rowBytes > WorkbookLimits::rowBytes) {
            rowError("row " + std::to_string(m_row.line) + " holds more than " +
                     sizeText(WorkbookLimits::rowBytes) + "; it is not read");
            return;
        }
        // fields only grows here; a longer earlier row leaves extra fields, which endRow trims.
        if (m_row.fields.size() <= m_column) {
            m_row.fields.resize(m_column + 1);
        }
        m_row.fields[m_column].assign(value);
        m_width = std::max(m_width, m_column + 1);
        // A d cell, or a number cell whose style shows a date, is listed so that a number column
        // can refuse it.
        if (m_type == 'd' || (m_type == 'n' && m_date)) {
            m_row.dateFields.push_back(m_column);
        }
    }

    void endRow() {
        m_inRow = false;
        // A row with an error is still handed out, with no fields, so its message reaches the
        // caller.
        if (!m_row.error.empty()) {
            m_row.fields.clear();
            m_row.dateFields.clear();
        } else if (m_width == 0) {
            return; // a row of empty cells (formats only) is no record
        } else {
            // Drops the fields left over from a wider earlier row.
            m_row.fields.resize(m_width);
        }
        m_ready.push_back(std::move(m_row));
        m_readySizes.push_back(m_rowBytes);
        m_readyBytes += m_rowBytes;
        // The next row reuses a record the caller gave back, keeping its buffers; a fresh one is
        // made only when none waits.
        if (m_spares.empty()) {
            m_row = Record{};
        } else {
            m_row = std::move(m_spares.back());
            m_spares.pop_back();
        }
        // Pausing makes parse return early so next can hand out rows before more are read: at 4096
        // rows, or once the waiting rows hold the row byte limit.
        if (m_ready.size() >= queueRows || m_readyBytes >= queueBytes) {
            m_xml.pause();
        }
    }

    std::string partName() const { return "sheet part \"" + m_part->name() + "\""; }

    std::shared_ptr<Workbook::State> m_state;
    std::unique_ptr<ZipPart> m_part;
    XmlPart m_xml;
    static constexpr std::size_t queueRows = 4096;
    static constexpr std::size_t queueBytes = WorkbookLimits::rowBytes;
    std::deque<Record> m_ready;
    std::deque<std::size_t> m_readySizes; // the bytes of each waiting row
    std::size_t m_readyBytes = 0;
    std::vector<Record> m_spares; // records handed back, to be filled again
    Record m_row;
    // One past the last column given a non-empty value.
    std::size_t m_width = 0;
    // The number of the last row started, for order checks and for rows without r.
    std::size_t m_lastRow = 0;
    std::size_t m_column = 0;
    std::size_t m_rowBytes = 0;
    std::string m_value;
    char m_type = 'n';
    bool m_date = false;
    bool m_inRow = false;
    bool m_inCell = false;
    bool m_inInline = false;
    bool m_inValue = false;
    bool m_cellTooLong = false;
    int m_phonetic = 0;
    bool m_ended = false;
};

} // namespace

std::unique_ptr<TableReader> openSheet(std::shared_ptr<Workbook::State> state,
                                       const SheetEntry& sheet, std::string& error) {
    // The part is opened under the sheet part size limit; a failure leaves the reason in error and
    // returns null.
    std::unique_ptr<ZipPart> part =
        state->archive->part(sheet.part, WorkbookLimits::sheetPart, error);
    if (!part) {
        return nullptr;
    }
    return std::make_unique<SheetReader>(std::move(state), std::move(part));
}

} // namespace shearconn::tabular
