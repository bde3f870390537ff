#pragma once
// Windows-1256 (the Arabic-script code page of Windows, which Persian Windows uses for plain
// text) to Unicode, and to UTF-8. Bytes 0x00-0x7F are ASCII; every byte 0x80-0xFF has a
// character in the code page as it has been since 1998 (Persian پ چ ژ گ ک ی among them).
// Standard library only.

#include <array>
#include <string>
#include <string_view>

namespace shearconn::tabular {

// The Unicode character of each byte.
extern const std::array<char32_t, 256> windows1256;

// False for the control bytes a text never holds: below 0x20 except tab, line feed and
// carriage return, and 0x7F.
constexpr bool meaningfulInText(unsigned char byte) {
    return !((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F);
}

// Appends the UTF-8 form of a Unicode character.
void appendUtf8(char32_t character, std::string& out);

// `bytes` read as Windows-1256, in UTF-8.
std::string fromWindows1256(std::string_view bytes);

} // namespace shearconn::tabular
