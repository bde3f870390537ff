#include "batch/lines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <unistd.h>

namespace shearconn::batch {

namespace {

constexpr std::size_t blockSize = 64 * 1024;
constexpr std::size_t unknown = static_cast<std::size_t>(-1);

} // namespace

LineReader::LineReader(std::istream& in, std::size_t limit)
    : m_in(&in), m_limit(limit), m_block(new char[blockSize]), m_nextLf(unknown),
      m_nextCr(unknown) {}

LineReader::LineReader(int descriptor, std::size_t limit)
    : m_descriptor(descriptor), m_limit(limit), m_block(new char[blockSize]), m_nextLf(unknown),
      m_nextCr(unknown) {}

LineReader::~LineReader() = default;

std::size_t LineReader::memoryHeld() const {
    return blockSize + m_partial.capacity();
}

// Reads more input after the bytes in the block. False at the end of the input or on a read
// error (m_failed).
bool LineReader::fill() {
    if (m_endOfInput || m_end == blockSize) {
        return false;
    }
    char* const free = m_block.get() + m_end;
    const std::size_t room = blockSize - m_end;
    if (m_in != nullptr) {
        std::streambuf* const buffer = m_in->rdbuf();
        if (buffer == nullptr) {
            m_endOfInput = true;
            return false;
        }
        // Take what the stream has ready; wait for one byte only when it has nothing, so that
        // a pipe is answered line by line.
        std::streamsize ready = buffer->in_avail();
        std::size_t got = 0;
        if (ready <= 0) {
            const auto c = buffer->sbumpc();
            if (std::char_traits<char>::eq_int_type(c, std::char_traits<char>::eof())) {
                m_endOfInput = true;
                return false;
            }
            free[got++] = std::char_traits<char>::to_char_type(c);
            ready = buffer->in_avail();
        }
        if (ready > 0) {
            const auto wanted = std::min(static_cast<std::size_t>(ready), room - got);
            got += static_cast<std::size_t>(
                buffer->sgetn(free + got, static_cast<std::streamsize>(wanted)));
        }
        if (got == 0) { // a stream that said it had bytes and gave none: take it as the end
            m_endOfInput = true;
            return false;
        }
        m_end += got;
        return true;
    }
    for (;;) {
        const ssize_t got = ::read(m_descriptor, free, room);
        if (got > 0) {
            m_end += static_cast<std::size_t>(got);
            return true;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            m_failed = true;
            m_error = "could not read the input: " + std::generic_category().message(errno);
        }
        m_endOfInput = true;
        return false;
    }
}

// Checks the encoding on the first bytes (at least four unless the input is shorter) and
// steps over a UTF-8 byte-order mark.
bool LineReader::start() {
    m_started = true;
    while (m_end < 4 && fill()) {
    }
    if (m_failed) {
        return false;
    }
    const TextEncoding encoding = detectEncoding(std::string_view(m_block.get(), m_end));
    if (encoding != TextEncoding::Utf8) {
        m_failed = true;
        m_error = encodingProblem(encoding);
        return false;
    }
    if (std::string_view(m_block.get(), m_end).starts_with("\xEF\xBB\xBF")) {
        m_pos = 3;
    }
    return true;
}

// Position of the first LF or CR at or after m_pos, or m_end. Each byte of the block is
// searched at most once for each of the two.
std::size_t LineReader::lineEnd() {
    const char* const block = m_block.get();
    const auto search = [&](std::size_t& cached, char c) {
        if (cached == unknown || cached < m_pos) {
            const void* hit = std::memchr(block + m_pos, c, m_end - m_pos);
            cached = hit != nullptr
                         ? static_cast<std::size_t>(static_cast<const char*>(hit) - block)
                         : m_end;
        }
    };
    search(m_nextLf, '\n');
    search(m_nextCr, '\r');
    return std::min(m_nextLf, m_nextCr);
}

LineReader::Status LineReader::next() {
    m_text = {};
    if (!m_started && !start()) {
        return Status::Failed;
    }
    if (m_failed) {
        return Status::Failed;
    }
    m_partial.clear();
    bool continued = false; // part of the line is in m_partial
    const char* block = m_block.get();
    for (;;) {
        if (m_pos == m_end) {
            m_pos = m_end = 0;
            m_nextLf = m_nextCr = unknown;
            if (!fill()) {
                if (m_failed) {
                    return Status::Failed;
                }
                m_skipping = false;
                if (continued) {
                    ++m_lineNumber;
                    m_text = m_partial;
                    return Status::Line;
                }
                return Status::End;
            }
            continue;
        }
        if (m_afterCr) {
            m_afterCr = false;
            if (block[m_pos] == '\n') {
                ++m_pos;
                continue;
            }
        }
        const std::size_t end = lineEnd();
        if (m_skipping) {
            if (end < m_end) {
                m_skipping = false;
                m_afterCr = block[end] == '\r';
            }
            m_pos = std::min(end + 1, m_end);
            continue;
        }
        const std::size_t length = end - m_pos;
        if (m_partial.size() + length > m_limit) {
            // Reported as soon as the limit is passed; the rest is skipped on the next call.
            ++m_lineNumber;
            m_partial.clear();
            m_skipping = end == m_end;
            m_afterCr = !m_skipping && block[end] == '\r';
            m_pos = std::min(end + 1, m_end);
            return Status::TooLong;
        }
        if (end == m_end) {
            // The line goes on in the next block: keep this part, growing the buffer no
            // further than the limit.
            const std::size_t needed = m_partial.size() + length;
            if (needed > m_partial.capacity()) {
                m_partial.reserve(std::min(std::max(needed, 2 * m_partial.capacity()), m_limit));
            }
            m_partial.append(block + m_pos, length);
            continued = true;
            m_pos = m_end;
            continue;
        }
        ++m_lineNumber;
        m_afterCr = block[end] == '\r';
        if (continued) {
            m_partial.append(block + m_pos, length);
            m_text = m_partial;
        } else {
            m_text = std::string_view(block + m_pos, length);
        }
        m_pos = end + 1;
        return Status::Line;
    }
}

} // namespace shearconn::batch
