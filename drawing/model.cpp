/*
 * Builds the DetailModel that the layout reads from the neutral connection record, and holds the
 * text helpers that the model, views and title block share. whyNotDrawn is the gate: it checks
 * presence, sizes and bolt counts against fixed bounds. buildDetail expects a geometry that passed
 * that check; it computes one placement, hands it to both views and then fills the title rows.
 * Every string field taken from the geometry or the title passes through asciiText, and lengths
 * pass through lengthText.
 */
#include "drawing/model.h"

#include "drawing/views.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace shearconn::drawing {

namespace {

// Bounds of a connection worth drawing: larger values come only from inputs far outside any
// real design, and would make a file of millions of entities.
constexpr double longest = 20000; // mm, any length of the connection or the beam
constexpr int mostBolts = 1000;

// Accepts a value only if it is finite, greater than zero and at most `longest`. NaN, infinities,
// zero and negative values all fail.
bool sensible(double value) {
    return std::isfinite(value) && value > 0 && value <= longest;
}

// An absent value passes. A present one may be zero, but must be finite and at most `longest`.
bool sensible(const std::optional<double>& value) {
    return !value || (std::isfinite(*value) && *value >= 0 && *value <= longest);
}

// The Jalali date is appended in parentheses only when toJalali gives one.
std::string dateText(const GregorianDate& date) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
    std::string words = buffer;
    if (const std::optional<JalaliDate> jalali = toJalali(date)) {
        words += " (" + jalaliNumericText(*jalali) + ")";
    }
    return words;
}

std::vector<TitleRow> titleRows(const DetailGeometry& g, const DetailTitle& title) {
    std::vector<TitleRow> rows;
    // A mark is any text a schedule holds: the title block shows its first 40 characters.
    constexpr std::size_t longestMark = 40;
    // Cutting to 160 bytes first keeps at least 40 characters, because asciiText turns each UTF-8
    // sequence of up to four bytes into one character. A 45-character mark is then shortened to 37
    // characters plus "...", which is 40.
    std::string mark = asciiText(title.mark.substr(0, 4 * longestMark));
    if (mark.size() > longestMark) {
        mark = mark.substr(0, longestMark - 3) + "...";
    }
    rows.push_back({"MARK", mark.empty() ? "-" : mark});
    rows.push_back({"BEAM", asciiText(g.beam.name)});
    rows.push_back({"PIECE", pieceDesignation(g)});
    const std::string electrode = asciiText(g.electrode);
    const std::string site = g.fieldWeld ? ", site" : ", shop";
    if (g.piece == PieceKind::WeldedAngles) {
        std::string welds;
        if (g.beamWebWeld) {
            welds = "A " + lengthText(*g.beamWebWeld);
        }
        if (g.mainWebWeld) {
            welds += ", B " + lengthText(*g.mainWebWeld);
        }
        rows.push_back(
            {"WELDS", welds.empty() ? "not sized" : welds + " fillets, " + electrode + site});
    } else {
        // The bolt count is columns times boltsPerColumn. For example, 2 columns of 4 give 8.
        rows.push_back({"BOLTS", std::to_string(g.columns * g.boltsPerColumn) + " " +
                                     asciiText(g.bolt) + " " + asciiText(g.boltGrade) + ", holes " +
                                     lengthText(g.holeDiameter)});
        // Full penetration takes precedence over a fillet size, and with neither the row reads
        // "not sized".
        const std::string weld = g.fullPenetration ? std::string("CJP")
                                 : g.supportWeld   ? lengthText(*g.supportWeld) + " fillet"
                                                   : std::string("not sized");
        rows.push_back({"WELD", weld + ", " + electrode + site});
    }
    rows.push_back({"SCALE", ""}); // the layout writes the scale it chose
    rows.push_back({"DATE", dateText(title.date)});
    rows.push_back(
        {"PROGRAM",
         (title.program.empty() ? std::string(programName()) : asciiText(title.program)) + " " +
             (title.version.empty() ? std::string(programVersion()) : asciiText(title.version))});
    // The STATUS row is added only when the design was refused.
    if (!g.refusal.empty()) {
        rows.push_back({"STATUS", "NOT ACCEPTED: " + asciiText(g.refusal)});
    }
    return rows;
}

} // namespace

// The match trims surrounding whitespace and ignores case, so " AWS\n" gives Aws. Any other word
// gives nothing.
std::optional<WeldSymbols> weldSymbolsNamed(std::string_view word) {
    while (!word.empty() && std::isspace(static_cast<unsigned char>(word.front()))) {
        word.remove_prefix(1);
    }
    while (!word.empty() && std::isspace(static_cast<unsigned char>(word.back()))) {
        word.remove_suffix(1);
    }
    std::string lower;
    for (const char c : word) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lower == "iso") {
        return WeldSymbols::Iso;
    }
    if (lower == "aws") {
        return WeldSymbols::Aws;
    }
    return std::nullopt;
}

std::string whyNotDrawn(const DetailGeometry& g) {
    if (!g.present) {
        return "the design did not get as far as a connection";
    }
    // The beam depth may be zero, unlike the other lengths. A NaN depth fails both comparisons and
    // is rejected.
    if (!sensible(g.length) || !sensible(g.width) || !sensible(g.thickness) ||
        !(g.beam.depth >= 0 && g.beam.depth <= longest) || !sensible(g.beamWebWeld) ||
        !sensible(g.mainWebWeld) || !sensible(g.supportWeld) || g.pieces < 1 || g.pieces > 2) {
        return "the connection's sizes are outside what can be drawn";
    }
    // The bolt pattern is checked only for bolted pieces. boltsPerColumn may be 0, which draws no
    // bolts.
    if (g.piece != PieceKind::WeldedAngles) {
        if (!sensible(g.boltDiameter) || !sensible(g.holeDiameter) || !sensible(g.edgeDistance) ||
            !sensible(g.pitch) || g.columns < 1 || g.boltsPerColumn < 0) {
            return "the bolt pattern is outside what can be drawn";
        }
        // The product is taken in long long so that two large ints cannot overflow before the
        // comparison.
        if (static_cast<long long>(g.columns) * g.boltsPerColumn > mostBolts) {
            return "more than " + std::to_string(mostBolts) + " bolts";
        }
    }
    return {};
}

DetailModel buildDetail(const DetailGeometry& geometry, const DetailTitle& title) {
    DetailModel model;
    // Computing one placement and passing it to both views keeps the elevation and the plan
    // section in agreement.
    const Placement placement = placementOf(geometry);
    model.elevation = elevationView(geometry, placement);
    model.plan = planView(geometry, placement);
    model.title = titleRows(geometry, title);
    model.symbols = title.symbols;
    return model;
}

std::string pieceDesignation(const DetailGeometry& g) {
    if (g.piece == PieceKind::WebPlate) {
        return "PL " + lengthText(g.length) + "x" + lengthText(g.width) + "x" +
               lengthText(g.thickness);
    }
    // The count is prefixed with no space, and only when there are two pieces.
    const std::string count = g.pieces > 1 ? std::to_string(g.pieces) : "";
    return count + asciiText(g.pieceName) + " L=" + lengthText(g.length);
}

std::string lengthText(double mm) {
    // The value is rounded to tenths, and whole results print without a point: 12.04 gives 120
    // tenths and "12", while 12.06 gives 121 tenths and "12.1".
    const double tenths = std::round(mm * 10);
    char buffer[64];
    if (std::fmod(tenths, 10) == 0) {
        std::snprintf(buffer, sizeof buffer, "%.0f", tenths / 10);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.1f", tenths / 10);
    }
    return buffer;
}

std::string chainText(int spaces, double space) {
    if (spaces == 1) {
        return lengthText(space);
    }
    // For example, 3 spaces of 75 give "3x75=225", while a single space gives just "75".
    return std::to_string(spaces) + "x" + lengthText(space) + "=" + lengthText(spaces * space);
}

std::string asciiText(std::string_view words) {
    std::string out;
    out.reserve(words.size());
    for (std::size_t i = 0; i < words.size();) {
        const auto c = static_cast<unsigned char>(words[i]);
        if (c < 0x80) {
            // A '%' that follows a '%' already kept is dropped, so a run such as "%%%" becomes
            // "%".
            const bool controlCode = c == '%' && !out.empty() && out.back() == '%';
            if (c >= 0x20 && c < 0x7F && !controlCode) {
                out += static_cast<char>(c);
            } else if (c < 0x20 || c == 0x7F) {
                out += '?';
            }
            ++i;
            continue;
        }
        // One UTF-8 sequence: a Persian (U+06F0..) or Arabic-Indic (U+0660..) digit becomes its
        // ASCII digit, anything else one '?'.
        std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // The length is clamped to the bytes left, so a sequence cut off at the end is not read
        // past the input. A lone continuation byte counts as length 1 and gives one '?'.
        length = std::min(length, words.size() - i);
        // Only two-byte sequences can hold these digits. For example, bytes 0xDB 0xB5 decode to
        // (0x1B << 6) | 0x35 = 0x6F5, which gives '5'.
        if (length == 2) {
            const unsigned code =
                (c & 0x1Fu) << 6 | (static_cast<unsigned char>(words[i + 1]) & 0x3Fu);
            if (code >= 0x06F0 && code <= 0x06F9) {
                out += static_cast<char>('0' + (code - 0x06F0));
            } else if (code >= 0x0660 && code <= 0x0669) {
                out += static_cast<char>('0' + (code - 0x0660));
            } else {
                out += '?';
            }
        } else {
            out += '?';
        }
        i += length;
    }
    return out;
}

std::string_view programName() {
    return "Shear Connection Designer";
}

std::string_view programVersion() {
    return SHEARCONN_VERSION;
}

} // namespace shearconn::drawing
