#pragma once
// Reading the batch command's JSON lines in bounded memory.
//
// LineReader hands out one line at a time from a std::istream or a file descriptor. LF, CR LF
// and a lone CR each end a line; a last line without an end is a line too; blank lines are
// handed out (empty or blank text) so that line numbers stay those of the file. A UTF-8
// byte-order mark at the start is skipped; an input that starts as UTF-16 or UTF-32, or holds
// NUL bytes at its start, is refused before any line is read (detectEncoding says which).
//
// A line longer than the limit (1 MiB unless told) is never held whole: as soon as it passes
// the limit it is reported once, as TooLong with its line number, and the next call skips the
// rest of it up to its line end without keeping it, then goes on with the following line.
// Memory stays at one read block plus the limit whatever the input: a 200 MB line costs no
// more than a short one, and an endless input without line ends (a device, a broken pipe
// writer) gives one TooLong and then is read and dropped until it ends or the user stops it.
//
// Input is read in blocks of 64 KiB (or as much as a pipe has ready, so that a program feeding
// lines one by one gets each answer at once); a line inside a block is handed out without
// being copied, so reading costs about a memchr per line. std::cin left synchronised with
// stdio hands its bytes over one at a time: read standard input through descriptor 0.

#include "tabular/encoding.h"

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

namespace shearconn::batch {

// The encoding of an input's first bytes (tabular/encoding.h), as the JSON lines know it.
using tabular::detectEncoding;
using tabular::encodingProblem;
using tabular::TextEncoding;

class LineReader {
public:
    static constexpr std::size_t defaultLimit = 1024 * 1024;

    enum class Status {
        Line,    // text() holds the line, without its line end
        TooLong, // the line passed limit(); text() is empty; the rest is skipped on next()
        End,     // no more input
        Failed,  // an input in another encoding or a read error; see error()
    };

    explicit LineReader(std::istream& in, std::size_t limit = defaultLimit);
    // Reads with read(2); the descriptor stays the caller's. Read errors are reported (an
    // istream cannot tell a failed read from the end of its input).
    explicit LineReader(int descriptor, std::size_t limit = defaultLimit);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    Status next();

    // The last line read; valid until the next call to next().
    std::string_view text() const { return m_text; }
    // 1-based number of the last line read or reported as too long.
    std::size_t lineNumber() const { return m_lineNumber; }
    // Why next() returned Failed, in one line.
    const std::string& error() const { return m_error; }
    std::size_t limit() const { return m_limit; }
    // Bytes of buffer the reader holds: at most one block plus the limit.
    std::size_t memoryHeld() const;

private:
    bool fill();
    bool start();
    std::size_t lineEnd();

    std::istream* m_in = nullptr;
    int m_descriptor = -1;
    std::size_t m_limit;
    std::unique_ptr<char[]> m_block;
    std::size_t m_pos = 0;        // next unread byte in the block
    std::size_t m_end = 0;        // end of the bytes read into the block
    std::size_t m_nextLf;         // position of the next LF at or after some earlier m_pos
    std::size_t m_nextCr;         // likewise for CR; both are m_end when there is none
    std::string m_partial;        // a line that runs past the end of the block
    std::string_view m_text;      // the line handed out
    std::size_t m_lineNumber = 0; // lines ended so far, counting the one handed out
    bool m_started = false;
    bool m_endOfInput = false;
    bool m_skipping = false; // inside a line reported as too long
    bool m_afterCr = false;  // the last line ended with CR: an LF right after belongs to it
    bool m_failed = false;
    std::string m_error;
};

} // namespace shearconn::batch
