/*
 * Splits a byte stream into CSV records, one per call to next. The first call runs
 * detectDelimiter, which checks the encoding of the first 64 bytes and then reads ahead into
 * m_pending until it can choose the delimiter. get and peek serve those buffered bytes before the
 * stream, so nothing read ahead is lost. next builds each field through keep and endField, which
 * enforce recordLimit and fieldLimit and decode Windows-1256 fields. m_line follows every line
 * end, so line() names the line where a record began.
 */
#include "tabular/csv_reader.h"

#include "tabular/windows1256.h"

#include <algorithm>
#include <array>

namespace shearconn::tabular {

CsvReader::CsvReader(std::istream& in, Decoding decoding) : m_in(in), m_decoding(decoding) {}

// Bytes come from the read-ahead buffer until it is used up, and only then from the stream; the
// cast to unsigned char keeps a byte at or above 0x80 from being taken for eof.
int CsvReader::get() {
    if (m_pendingPos < m_pending.size()) {
        return static_cast<unsigned char>(m_pending[m_pendingPos++]);
    }
    return m_in.get();
}

int CsvReader::peek() {
    if (m_pendingPos < m_pending.size()) {
        return static_cast<unsigned char>(m_pending[m_pendingPos]);
    }
    return m_in.peek();
}

// CR LF counts as one line end: the LF is consumed here, so it neither counts a second line nor
// starts an empty record.
bool CsvReader::lineEnd(int ch) {
    if (ch == '\r') {
        if (peek() == '\n') {
            get();
        }
        ++m_line;
        return true;
    }
    if (ch == '\n') {
        ++m_line;
        return true;
    }
    return false;
}

void CsvReader::detectDelimiter() {
    constexpr int eof = std::char_traits<char>::eof();
    // The first bytes tell an input in another encoding: refused before anything is read.
    std::string head;
    // At most 64 bytes are taken, the most detectEncoding looks at; a shorter input just ends the
    // loop early.
    while (head.size() < 64) {
        const int ch = m_in.get();
        if (ch == eof) {
            break;
        }
        head += static_cast<char>(ch);
    }
    // On an encoding error m_pending stays empty and the delimiter stays a comma; next then
    // returns false on every call.
    m_encodingError = std::string(encodingProblem(detectEncoding(head)));
    if (!m_encodingError.empty()) {
        return;
    }
    // Skip a UTF-8 byte-order mark, then read up to the end of the first line that holds a
    // delimiter outside quotes (no further than the record limit) and take the delimiter that
    // occurs most often there.
    m_pending =
        m_decoding == Decoding::Utf8 && head.starts_with("\xEF\xBB\xBF") ? head.substr(3) : head;
    // quoted flips at each quote, so a doubled quote inside a quoted field leaves it as it was.
    bool quoted = false;
    std::array<std::size_t, 3> counts{};
    constexpr std::array<char, 3> candidates{',', ';', '\t'};
    const auto found = [&] {
        return std::ranges::any_of(counts, [](std::size_t n) { return n > 0; });
    };
    // The buffer grows from the stream as the scan reaches its end; once it holds more than
    // recordLimit bytes the scan acts as at eof, so an input with no line end or delimiter is not
    // read ahead whole.
    for (std::size_t i = 0;; ++i) {
        if (i == m_pending.size()) {
            const int ch = m_pending.size() <= recordLimit ? m_in.get() : eof;
            if (ch == eof) {
                break;
            }
            m_pending += static_cast<char>(ch);
        }
        const char ch = m_pending[i];
        if (ch == '"') {
            quoted = !quoted;
        } else if (!quoted && (ch == '\n' || ch == '\r')) {
            // A line with no candidate, such as a title line, decides nothing, and the scan goes
            // on to the next line.
            if (found()) {
                break;
            }
        } else if (!quoted) {
            for (std::size_t k = 0; k < candidates.size(); ++k) {
                counts[k] += ch == candidates[k];
            }
        }
    }
    // Only a strictly larger count replaces best, so ties go to the earlier candidate: "a;b;c,d"
    // counts 1 comma and 2 semicolons and gives ';', equal counts give ',', and no candidate at
    // all keeps ','.
    std::size_t best = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        if (counts[i] > counts[best]) {
            best = i;
        }
    }
    m_delimiter = candidates[best];
}

void CsvReader::decode(std::string& field) const {
    // Only a field holding a byte at or above 0x80 is converted, because ASCII bytes are the same
    // in both encodings.
    if (m_decoding == Decoding::Windows1256 &&
        std::ranges::any_of(field, [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        field = fromWindows1256(field);
    }
}

bool CsvReader::next(std::vector<std::string>& fields) {
    constexpr int eof = std::char_traits<char>::eof();
    if (!m_started) {
        m_started = true;
        detectDelimiter();
    }
    // Each call clears the error of the previous record.
    m_error.clear();
    if (!m_encodingError.empty()) {
        fields.clear();
        return false;
    }
    for (;;) {
        fields.clear();
        // This is tested before each record, so a line end at the very end of the input does not
        // yield an empty record.
        if (peek() == eof) {
            return false;
        }
        m_recordLine = m_line;
        std::string current;
        std::size_t bytes = 0;
        // Past a limit the record's text is no longer kept, only read to its end.
        bool overLimit = false;
        // keep counts every byte of the record across all its fields. The byte that passes
        // recordLimit releases what is held, and the rest of the record is read and dropped, so
        // memory stays bounded.
        const auto keep = [&](char ch) {
            if (overLimit) {
                return;
            }
            if (++bytes > recordLimit) {
                overLimit = true;
                m_error = "the row is longer than " + std::to_string(recordLimit / (1024 * 1024)) +
                          " MiB; it is not read";
                current.clear();
                current.shrink_to_fit();
                fields.clear();
                fields.shrink_to_fit();
                return;
            }
            current += ch;
        };
        const auto endField = [&] {
            if (overLimit) {
                return;
            }
            // fields.size() reaches fieldLimit only as one more field ends, so a record of exactly
            // 1000 fields passes and the 1001st marks it over the limit.
            if (fields.size() == fieldLimit) {
                overLimit = true;
                m_error = "the row has more than " + std::to_string(fieldLimit) +
                          " fields; it is not read";
                current.clear();
                fields.clear();
                fields.shrink_to_fit();
                return;
            }
            decode(current);
            fields.push_back(std::move(current));
            current.clear();
        };
        bool endOfRecord = false;
        while (!endOfRecord) {
            int ch = get();
            // Only a quote at the very start of a field opens a quoted field; a quote in the
            // middle of a field is kept as text.
            if (ch == '"' && current.empty()) {
                // Quoted field: up to the closing quote; "" stands for one quote.
                for (;;) {
                    ch = get();
                    if (ch == eof) {
                        if (!overLimit) {
                            m_error = "a quoted field is not closed";
                        }
                        break;
                    }
                    if (ch == '"') {
                        if (peek() == '"') {
                            get();
                            keep('"');
                            continue;
                        }
                        break;
                    }
                    // Inside quotes only LF advances the line count; a CR there is kept as field
                    // text.
                    if (ch == '\n') {
                        ++m_line;
                    }
                    keep(static_cast<char>(ch));
                }
                // An open quote has run to eof, so the record ends here and the next call returns
                // false.
                if (ch == eof) {
                    endField();
                    return true;
                }
                // Text after the closing quote belongs to the same field.
                continue;
            }
            // eof also ends a last record that has no line end.
            if (ch == eof || lineEnd(ch)) {
                endField();
                endOfRecord = true;
            } else if (ch == m_delimiter) {
                endField();
            } else {
                keep(static_cast<char>(ch));
            }
        }
        if (overLimit) {
            return true;
        }
        // An empty line yields one empty field, and a line of only spaces and tabs is treated the
        // same and skipped; a line holding just a delimiter has two fields and is returned.
        const bool blank =
            fields.size() == 1 && fields.front().find_first_not_of(" \t") == std::string::npos;
        if (!blank) {
            return true;
        }
    }
}

} // namespace shearconn::tabular
