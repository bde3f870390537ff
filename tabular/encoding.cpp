/*
 * Decides how a text input is encoded, in two steps. detectEncoding judges the first bytes alone,
 * by byte-order mark or by where NUL bytes fall, so UTF-16, UTF-32 and binary input can be
 * refused; encodingProblem turns that verdict into a sentence. checkText then feeds the whole
 * input through one TextScanner. The scanner keeps its state between blocks, so a sequence split
 * across two blocks is judged whole. Its finish chooses UTF-8 or Windows-1256, or returns an error
 * that names a line.
 */
#include "tabular/encoding.h"

#include "tabular/windows1256.h"

#include <array>
#include <cstdio>

namespace shearconn::tabular {

TextEncoding detectEncoding(std::string_view head) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(head[i]); };
    // The UTF-32 marks are tested first because FF FE 00 00 also begins with the UTF-16
    // little-endian mark FF FE.
    if (head.size() >= 4 && byte(0) == 0xFF && byte(1) == 0xFE && byte(2) == 0 && byte(3) == 0) {
        return TextEncoding::Utf32LittleEndian;
    }
    if (head.size() >= 4 && byte(0) == 0 && byte(1) == 0 && byte(2) == 0xFE && byte(3) == 0xFF) {
        return TextEncoding::Utf32BigEndian;
    }
    if (head.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE) {
        return TextEncoding::Utf16LittleEndian;
    }
    if (head.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF) {
        return TextEncoding::Utf16BigEndian;
    }
    head = head.substr(0, 64);
    // NULs by position: in ASCII text saved as UTF-32 the two high bytes of every character are
    // zero, and as UTF-16 the high byte of every character.
    std::size_t zeros[4] = {};
    // zeros[k] counts NULs at positions congruent to k modulo 4: the bytes 41 00 00 00 42 00 00 00
    // give zeros {0, 2, 2, 2}.
    for (std::size_t i = 0; i < head.size(); ++i) {
        zeros[i % 4] += byte(i) == 0;
    }
    const std::size_t evenZeros = zeros[0] + zeros[2];
    const std::size_t oddZeros = zeros[1] + zeros[3];
    if (evenZeros + oddZeros == 0) {
        return TextEncoding::Utf8;
    }
    const std::size_t quads = head.size() / 4;
    const std::size_t rest = head.size() % 4;
    // countAt(k) is how many positions congruent to k the head has. For 10 bytes that is 3 at 0
    // and 1, and 2 at 2 and 3, so the all-zero tests below are exact for any length.
    const auto countAt = [&](std::size_t k) { return quads + (k < rest ? 1 : 0); };
    // In the example above, zeros[2] and zeros[3] equal countAt, 2 each, and byte 0 is 41, so
    // those bytes are UTF-32 little-endian.
    if (quads > 0 && zeros[2] == countAt(2) && zeros[3] == countAt(3) && byte(0) != 0) {
        return TextEncoding::Utf32LittleEndian;
    }
    if (quads > 0 && zeros[0] == countAt(0) && zeros[1] == countAt(1) && byte(3) != 0) {
        return TextEncoding::Utf32BigEndian;
    }
    // ASCII saved as UTF-16 has a zero in most characters' high byte; a stray NUL or two in
    // UTF-8 text is a control character like any other, shown escaped where it is reported.
    const std::size_t halves = head.size() / 2;
    // UTF-16 little-endian puts NULs at odd positions only, and at least half the two-byte units
    // must have one: 64 bytes need 16 odd NULs and no even one.
    if (evenZeros == 0 && oddZeros * 2 >= halves) {
        return TextEncoding::Utf16LittleEndian;
    }
    if (oddZeros == 0 && evenZeros * 2 >= halves) {
        return TextEncoding::Utf16BigEndian;
    }
    // When the NULs fit neither pattern, a quarter or more of the bytes marks a file that is not
    // text: 16 NULs in 64 bytes is enough, while 15 are read as UTF-8.
    if ((evenZeros + oddZeros) * 4 >= head.size()) {
        return TextEncoding::NotText;
    }
    return TextEncoding::Utf8;
}

std::string_view encodingProblem(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return "";
    case TextEncoding::Utf16LittleEndian:
    case TextEncoding::Utf16BigEndian:
        return "the input is UTF-16: save it as UTF-8";
    case TextEncoding::Utf32LittleEndian:
    case TextEncoding::Utf32BigEndian:
        return "the input is UTF-32: save it as UTF-8";
    case TextEncoding::NotText:
        return "the input holds NUL bytes: it is not a text file";
    }
    return "";
}

namespace {

// One pass over the bytes: UTF-8 validity (RFC 3629: no overlong forms, no surrogates, nothing
// past U+10FFFF), counted in whole sequences, and the first control byte no text holds.
class TextScanner {
public:
    // Each byte either continues the expected sequence, checked against [m_low, m_high], or starts
    // a new one. The first three bytes are also compared with the byte-order mark.
    void scan(std::string_view bytes) {
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            if (m_offset < 3) {
                m_bom = m_bom && c == "\xEF\xBB\xBF"[m_offset];
                ++m_offset;
            }
            // A byte outside the expected range is classified again after invalid(): C3 41 counts
            // one broken sequence and then 41 as ASCII.
            if (m_need > 0) {
                if (b >= m_low && b <= m_high) {
                    // Only the first continuation byte has a narrowed range; each later one may be
                    // anything from 80 to BF.
                    m_low = 0x80;
                    m_high = 0xBF;
                    if (--m_need == 0) {
                        ++m_valid;
                    }
                    continue;
                }
                invalid(); // the sequence broke off: this byte starts afresh
            }
            // The narrowed second-byte ranges rule out overlong forms after E0 and F0, surrogates
            // after ED, and code points past U+10FFFF after F4. C0, C1, F5 to FF and a lone
            // continuation byte fall to invalid.
            if (b < 0x80) {
                ascii(b);
            } else if (b >= 0xC2 && b <= 0xDF) {
                expect(1, 0x80, 0xBF);
            } else if (b == 0xE0) {
                expect(2, 0xA0, 0xBF);
            } else if (b == 0xED) {
                expect(2, 0x80, 0x9F);
            } else if (b >= 0xE1 && b <= 0xEF) {
                expect(2, 0x80, 0xBF);
            } else if (b == 0xF0) {
                expect(3, 0x90, 0xBF);
            } else if (b >= 0xF1 && b <= 0xF3) {
                expect(3, 0x80, 0xBF);
            } else if (b == 0xF4) {
                expect(3, 0x80, 0x8F);
            } else {
                invalid();
            }
        }
    }

    TextCheck finish() {
        // A sequence still open at the end of the input counts as broken.
        if (m_need > 0) {
            invalid();
        }
        TextCheck check;
        // With no invalid byte the text is UTF-8, and control bytes are not considered.
        if (m_invalid == 0) {
            return check;
        }
        const std::string line = "line " + std::to_string(m_firstInvalidLine);
        // The tests run in order: a complete byte-order mark, then more whole valid sequences than
        // broken ones (5 to 1 is a damaged UTF-8 file), then a control byte. Only an input that
        // passes all three is read as Windows-1256.
        if (m_bom && m_offset >= 3) {
            check.error = line + " is not valid UTF-8, though the file starts with a UTF-8 "
                                 "byte-order mark: the file is damaged there";
        } else if (m_valid > m_invalid) {
            check.error = line + " is not valid UTF-8, though most of the file is: the file is "
                                 "damaged there";
        } else if (m_controlLine > 0) {
            // Eight chars hold "0x", two hex digits and the terminating NUL.
            std::array<char, 8> hex;
            std::snprintf(hex.data(), hex.size(), "0x%02X", m_control);
            check.error = "line " + std::to_string(m_controlLine) + " holds the byte " +
                          hex.data() +
                          ", which has no meaning in a text: the file is neither UTF-8 nor "
                          "Windows-1256";
        } else {
            check.decoding = Decoding::Windows1256;
        }
        return check;
    }

private:
    void expect(int need, unsigned char low, unsigned char high) {
        m_need = need;
        m_low = low;
        m_high = high;
    }
    void invalid() {
        if (m_invalid++ == 0) {
            m_firstInvalidLine = m_line;
        }
        m_need = 0;
        m_low = 0x80;
        m_high = 0xBF;
    }
    void ascii(unsigned char b) {
        if (b >= 0x20 && b != 0x7F) {
            m_afterCr = false;
            return;
        }
        // A CR counts a line at once and marks that an LF right after it belongs to the same line
        // end.
        if (b == '\r') {
            ++m_line;
            m_afterCr = true;
            return;
        }
        if (b == '\n') {
            m_line += m_afterCr ? 0 : 1;
        } else if (!meaningfulInText(b) && m_controlLine == 0) {
            m_controlLine = m_line;
            m_control = b;
        }
        m_afterCr = false;
    }

    std::size_t m_offset = 0;
    bool m_bom = true;
    int m_need = 0;
    unsigned char m_low = 0x80;
    unsigned char m_high = 0xBF;
    std::size_t m_valid = 0;   // multi-byte sequences
    std::size_t m_invalid = 0; // broken sequences and bytes that start none
    std::size_t m_line = 1;
    bool m_afterCr = false;
    std::size_t m_firstInvalidLine = 0;
    std::size_t m_controlLine = 0;
    unsigned char m_control = 0;
};

} // namespace

TextCheck checkText(std::istream& in) {
    TextScanner scanner;
    std::array<char, 64 * 1024> block;
    // The loop also runs for the final short block, where read fails but gcount is non-zero. The
    // stream is left at its end with failbit set, for the caller to clear.
    while (in.read(block.data(), block.size()) || in.gcount() > 0) {
        scanner.scan(std::string_view(block.data(), static_cast<std::size_t>(in.gcount())));
    }
    return scanner.finish();
}

TextCheck checkText(std::string_view text) {
    TextScanner scanner;
    scanner.scan(text);
    return scanner.finish();
}

} // namespace shearconn::tabular
