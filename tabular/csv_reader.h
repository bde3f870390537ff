#pragma once
// Reading CSV as spreadsheets save it: RFC 4180 quoting (fields in double quotes, doubled
// quotes inside, line breaks inside quoted fields), comma, semicolon or tab as the delimiter
// (the one that occurs most often, outside quotes, on the first line that holds any: a table
// export may open with a title line), UTF-8 with or without a byte-order mark or Windows-1256
// (as checkText in tabular/encoding.h decides; each field is turned into UTF-8), CR LF, LF or a
// lone CR (older spreadsheets) ending a record. Records are read one at a time and each is
// bounded (recordLimit bytes, fieldLimit fields): a longer record is reported as an error of
// that record and skipped without being held, so any input is read in constant memory. An
// input in UTF-16 or UTF-32, or one that is not text, is refused before its first record.

#include "tabular/encoding.h"

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace shearconn::tabular {

class CsvReader {
public:
    static constexpr std::size_t recordLimit = 1024 * 1024;
    static constexpr std::size_t fieldLimit = 1000;

    explicit CsvReader(std::istream& in, Decoding decoding = Decoding::Utf8);

    // Reads the next record into `fields`; false at the end of the input. Blank lines are
    // skipped. A quoted field left open at the end of the input ends the record there and sets
    // error(); a record over the limits comes back without fields and with error() saying so.
    bool next(std::vector<std::string>& fields);

    // Why the input cannot be read at all ("the input is UTF-16: save it as UTF-8"), found
    // before the first record; empty for a text.
    const std::string& encodingError() const { return m_encodingError; }

    char delimiter() const { return m_delimiter; }
    // Line of the input on which the last record read began (1-based).
    std::size_t line() const { return m_recordLine; }
    const std::string& error() const { return m_error; }

private:
    int get();
    int peek();
    void detectDelimiter();
    // Ends a record or a line at LF, CR LF or a lone CR; false for other characters.
    bool lineEnd(int ch);
    void decode(std::string& field) const;

    std::istream& m_in;
    Decoding m_decoding;
    std::string m_pending; // the first lines, read ahead to find the delimiter
    std::size_t m_pendingPos = 0;
    char m_delimiter = ',';
    bool m_started = false;
    std::size_t m_line = 1;
    std::size_t m_recordLine = 0;
    std::string m_error;
    std::string m_encodingError;
};

} // namespace shearconn::tabular
