#pragma once
// How a text input is encoded: the first bytes tell UTF-16, UTF-32 or a file that is not text
// (detectEncoding), and one pass over the whole input tells UTF-8 from Windows-1256, the code
// page a spreadsheet on a Persian Windows saves its plain CSV in (checkText).
//
// A text that is valid UTF-8 is read as UTF-8. One that is not is read as Windows-1256 (which
// covers the Persian and the Latin letters), unless that would garble it: a file that starts
// with a UTF-8 byte-order mark, or whose non-ASCII text is mostly valid UTF-8, is a UTF-8 file
// with a damaged line, and a control byte that no text holds (anything below 0x20 but tab, line
// feed and carriage return, and 0x7F) means the file is not a Windows-1256 text either. Those
// are refused, naming the line. Standard library only.

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace shearconn::tabular {

// How the first bytes of an input are encoded, as far as the readers care.
enum class TextEncoding {
    Utf8, // or plain ASCII, with or without a byte-order mark; or a single-byte code page
    Utf16LittleEndian,
    Utf16BigEndian,
    Utf32LittleEndian,
    Utf32BigEndian,
    NotText, // NUL bytes that fit no UTF-16 or UTF-32 pattern (a binary file, /dev/zero)
};

// Looks at the first bytes of an input (up to 64 are used): byte-order marks FF FE, FE FF,
// FF FE 00 00 and 00 00 FE FF, or NUL bytes where UTF-16 or UTF-32 puts them for ASCII text.
TextEncoding detectEncoding(std::string_view head);

// "the input is UTF-16: save it as UTF-8", or the empty string for Utf8.
std::string_view encodingProblem(TextEncoding encoding);

// How a text's bytes become characters.
enum class Decoding { Utf8, Windows1256 };

struct TextCheck {
    Decoding decoding = Decoding::Utf8;
    std::string error; // why the text cannot be read, naming the line; empty when it can
};

// Reads `in` to its end and says how to decode it. Line ends are LF, CR LF or a lone CR.
TextCheck checkText(std::istream& in);

// The same, for bytes already in memory.
TextCheck checkText(std::string_view text);

// The sentence said once when a text is read as Windows-1256.
inline constexpr std::string_view windows1256Note = "read as Windows-1256 (not UTF-8)";

} // namespace shearconn::tabular
