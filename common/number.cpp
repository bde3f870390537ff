#include "common/number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace shearconn {

double roundHalfEven(double value, int places) {
    double scale = 1.0;
    for (int i = 0; i < places; ++i) {
        scale *= 10.0;
    }
    const double scaled = value * scale;
    double whole = std::floor(scaled);
    const double fraction = scaled - whole; // exact for every double below 2^52
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        whole += 1.0;
    }
    return whole / scale;
}

namespace {

// Shortest general form of `value` with at most `digits` significant digits: trailing zeros
// and a bare decimal point dropped, exponent written E+07 / E-05 as the general format does.
std::string generalText(double value, int digits, const NumberLocale& locale) {
    if (!std::isfinite(value)) {
        return {};
    }
    if (value == 0.0) {
        return "0"; // minus zero included
    }
    // Whole numbers with no more digits than shown are written as integers: the common case
    // (forces in kg, weld sizes, lengths), and exactly what the general format gives for them.
    const double limit = digits >= 15 ? 1e15 : 1e7;
    if (std::fabs(value) < limit && value == std::trunc(value)) {
        return std::to_string(static_cast<std::int64_t>(value));
    }
    // Binary fractions with few digits (x.5, x.25, x.0625 ...) below 1000 are exact in at most
    // seven significant digits: written directly, which is what the general format gives.
    if (std::fabs(value) < 1000) {
        const double sixteenths = value * 16;
        if (sixteenths == std::trunc(sixteenths)) {
            const auto n = static_cast<std::int64_t>(std::fabs(sixteenths));
            std::string out = value < 0 ? "-" : "";
            out += std::to_string(n / 16);
            std::string fraction = std::to_string(n % 16 * 625); // the sixteenths in 4 digits
            fraction.insert(0, 4 - fraction.size(), '0');
            while (fraction.ends_with('0')) {
                fraction.pop_back();
            }
            out += locale.decimalSeparator;
            out += fraction;
            return out;
        }
    }
    char buffer[64];
    if (digits >= 15 && std::fabs(value) >= 1e-4 && std::fabs(value) < 1e15) {
        // The shortest text that reads back as this double is what rounding its exact value to
        // 15 significant digits gives, whenever it has no more than 15 digits: 15-digit steps
        // are wider than the double's own spacing.
        const auto [end, ec] =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        if (ec == std::errc{}) {
            std::string_view shortest(buffer, static_cast<std::size_t>(end - buffer));
            int significant = 0;
            bool leading = true;
            for (const char c : shortest) {
                if (c >= '0' && c <= '9') {
                    leading = leading && c == '0';
                    significant += leading ? 0 : 1;
                }
            }
            if (significant <= 15) {
                std::string out(shortest);
                if (locale.decimalSeparator != ".") {
                    if (const auto point = out.find('.'); point != std::string::npos) {
                        out.replace(point, 1, locale.decimalSeparator);
                    }
                }
                return out;
            }
        }
    }
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    if (ec != std::errc{}) {
        return {};
    }
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    std::string_view mantissa = text;
    std::string_view exponent;
    if (const auto e = text.find('e'); e != std::string_view::npos) {
        mantissa = text.substr(0, e);
        exponent = text.substr(e + 1);
    }
    if (mantissa.find('.') != std::string_view::npos) {
        while (mantissa.ends_with('0')) {
            mantissa.remove_suffix(1);
        }
        if (mantissa.ends_with('.')) {
            mantissa.remove_suffix(1);
        }
    }
    std::string out(mantissa);
    if (locale.decimalSeparator != ".") {
        if (const auto point = out.find('.'); point != std::string::npos) {
            out.replace(point, 1, locale.decimalSeparator);
        }
    }
    if (!exponent.empty()) {
        out += 'E';
        out += exponent;
    }
    return out;
}

} // namespace

std::string numberText(float value, const NumberLocale& locale) {
    return generalText(static_cast<double>(value), 7, locale);
}

std::string numberText(double value, const NumberLocale& locale) {
    return generalText(value, 15, locale);
}

std::string integerText(std::int64_t value) {
    return std::to_string(value);
}

std::string_view numberErrorText(NumberError error) {
    switch (error) {
    case NumberError::None:
        return "a number";
    case NumberError::Empty:
        return "empty";
    case NumberError::NotANumber:
        return "not a number";
    case NumberError::TrailingCharacters:
        return "characters after the number";
    case NumberError::NotFinite:
        return "not a finite number";
    case NumberError::OutOfRange:
        return "number too large";
    }
    return "not a number";
}

namespace {

// One decoded character of the input text.
struct Char {
    char32_t code;
    std::size_t size; // bytes in the UTF-8 text
};

Char decode(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    const std::size_t left = text.size() - pos;
    const auto continuation = [&](std::size_t i) { return i < left && (byte(i) & 0xC0) == 0x80; };
    if (lead < 0x80) {
        return {lead, 1};
    }
    if ((lead & 0xE0) == 0xC0 && continuation(1)) {
        return {static_cast<char32_t>(((lead & 0x1F) << 6) | (byte(1) & 0x3F)), 2};
    }
    if ((lead & 0xF0) == 0xE0 && continuation(1) && continuation(2)) {
        return {static_cast<char32_t>(((lead & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) |
                                      (byte(2) & 0x3F)),
                3};
    }
    if ((lead & 0xF8) == 0xF0 && continuation(1) && continuation(2) && continuation(3)) {
        return {static_cast<char32_t>(((lead & 0x07) << 18) | ((byte(1) & 0x3F) << 12) |
                                      ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F)),
                4};
    }
    return {0xFFFD, 1}; // a stray byte: never part of a number
}

// Blanks a typed number may carry around it: spaces, tabs and no-break spaces.
bool isBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == 0xA0;
}

// ASCII, Persian and Arabic-Indic digits; -1 for anything else.
int digitValue(char32_t c) {
    if (c >= '0' && c <= '9') {
        return static_cast<int>(c - '0');
    }
    if (c >= 0x06F0 && c <= 0x06F9) {
        return static_cast<int>(c - 0x06F0);
    }
    if (c >= 0x0660 && c <= 0x0669) {
        return static_cast<int>(c - 0x0660);
    }
    return -1;
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty()) {
        const Char c = decode(text, 0);
        if (!isBlank(c.code)) {
            break;
        }
        text.remove_prefix(c.size);
    }
    // Trailing blanks: ASCII ones are one byte, U+00A0 is the two bytes C2 A0.
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        if (last < 0x80 && isBlank(last)) {
            text.remove_suffix(1);
        } else if (text.ends_with("\xC2\xA0")) {
            text.remove_suffix(2);
        } else {
            break;
        }
    }
    return text;
}

bool spellsNonFinite(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
    }
    std::string lower;
    for (const char c : text) {
        lower += static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
    }
    return lower == "nan" || lower == "inf" || lower == "infinity";
}

} // namespace

template <typename T>
ParsedNumber<T> textToNumber(std::string_view text, const NumberLocale& locale) {
    ParsedNumber<T> result;
    text = trimBlanks(text);
    if (text.empty()) {
        result.error = NumberError::Empty;
        return result;
    }
    if (spellsNonFinite(text)) {
        result.error = NumberError::NotFinite;
        return result;
    }

    // Rewrite the number in ASCII with '.' as the decimal point, checking its form on the way:
    // [sign] digits [separator digits] [e [sign] digits], at least one mantissa digit.
    std::string ascii;
    ascii.reserve(text.size());
    std::size_t pos = 0;
    const auto at = [&] { return decode(text, pos); };
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        ++pos;
    }
    int mantissaDigits = 0;
    int leadingZeros = 0;  // zeros before the first non-zero mantissa digit
    int integerDigits = 0; // mantissa digits before the separator
    bool seenNonZero = false;
    bool inFraction = false;
    while (pos < text.size()) {
        const Char c = at();
        if (const int d = digitValue(c.code); d >= 0) {
            ascii += static_cast<char>('0' + d);
            ++mantissaDigits;
            if (!inFraction) {
                ++integerDigits;
            }
            if (d != 0) {
                seenNonZero = true;
            } else if (!seenNonZero) {
                ++leadingZeros;
            }
            pos += c.size;
            continue;
        }
        if (!inFraction) {
            if (!locale.decimalSeparator.empty() &&
                text.substr(pos).starts_with(locale.decimalSeparator)) {
                inFraction = true;
                ascii += '.';
                pos += locale.decimalSeparator.size();
                continue;
            }
            if (c.code == 0x066B) { // Arabic decimal separator
                inFraction = true;
                ascii += '.';
                pos += c.size;
                continue;
            }
        }
        break;
    }
    if (mantissaDigits == 0) {
        result.error = NumberError::NotANumber;
        return result;
    }
    long long exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t p = pos + 1;
        bool negativeExponent = false;
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
            negativeExponent = text[p] == '-';
            ++p;
        }
        std::string digits;
        while (p < text.size()) {
            const Char c = decode(text, p);
            const int d = digitValue(c.code);
            if (d < 0) {
                break;
            }
            digits += static_cast<char>('0' + d);
            if (exponent < 1'000'000'000) {
                exponent = exponent * 10 + d;
            }
            p += c.size;
        }
        if (!digits.empty()) {
            ascii += 'e';
            if (negativeExponent) {
                ascii += '-';
                exponent = -exponent;
            }
            ascii += digits;
            pos = p;
        }
    }
    if (pos != text.size()) {
        result.error = NumberError::TrailingCharacters;
        return result;
    }

    T value{};
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Decimal exponent of the leading significant digit decides: tiny values underflow to
        // zero, large ones are outside the type's range.
        const long long magnitude = (integerDigits - leadingZeros) + exponent;
        if (magnitude > 0) {
            result.error = NumberError::OutOfRange;
            return result;
        }
        value = T{0};
    } else if (ec != std::errc{} || end != ascii.data() + ascii.size()) {
        result.error = NumberError::NotANumber;
        return result;
    }
    result.value = negative ? -value : value;
    return result;
}

template ParsedNumber<float> textToNumber<float>(std::string_view, const NumberLocale&);
template ParsedNumber<double> textToNumber<double>(std::string_view, const NumberLocale&);

} // namespace shearconn
