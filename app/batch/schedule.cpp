/*
 * Designs each row of a CSV schedule of connections and writes a CSV of results. run maps each
 * header cell, after simplified(), onto the chosen designer's Column aliases. It stops at an
 * unknown column or at two cells naming the same column, and notes and ignores columns that only
 * the other designer uses. For each data row it builds a fresh MapFormView with default texts and
 * sketch captions. It selects lists through each column's parse function, then sets only the text
 * boxes the chosen beam or piece needs. It runs designWelded or designBolted and writes the row
 * number, the mark and the result fields, or "error" and the reason. The parse functions accept
 * engineers' spellings through simplifiedValue, including Persian digits and letters.
 */
#include "app/batch/schedule.h"

#include "app/batch/csv.h"
#include "bolted/design.h"
#include "bolted/form.h"
#include "welded/design.h"
#include "welded/form.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <span>

namespace shearconn::schedule {

namespace {

// ---------------------------------------------------------------------------------------------
// Names and values as an engineer writes them.

// ASCII letters in lower case, Persian and Arabic-Indic digits as ASCII, Farsi yeh and Arabic
// kaf as the letters the catalogues use; blanks, underscores, hyphens, dots, zero-width
// non-joiners and anything in brackets dropped. "V (ton)" -> "v", "Bolt_Type" -> "bolttype".
std::string simplified(std::string_view text, bool dropBrackets) {
    // depth counts open brackets when dropBrackets is set; everything inside brackets is dropped.
    std::string out;
    int depth = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            if (dropBrackets && (c == '(' || c == '[')) {
                ++depth;
            } else if (dropBrackets && (c == ')' || c == ']')) {
                // An unmatched closing bracket cannot push depth below zero.
                depth = std::max(0, depth - 1);
            } else if (depth > 0 || c == ' ' || c == '\t' || c == '_' || c == '-' ||
                       (dropBrackets && c == '.')) {
            } else {
                out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            }
            continue;
        }
        // Two- and three-byte UTF-8 sequences that need folding.
        const std::string_view rest = text.substr(i);
        const auto starts = [&](std::string_view s) { return rest.substr(0, s.size()) == s; };
        // Sequence length comes from the lead byte. A stray continuation byte counts as one byte,
        // so the loop always moves forward.
        std::size_t length = (c & 0xE0) == 0xC0   ? 2
                             : (c & 0xF0) == 0xE0 ? 3
                             : (c & 0xF8) == 0xF0 ? 4
                                                  : 1;
        // Clamped so that a sequence cut short at the end of the text cannot read past it.
        length = std::min(length, rest.size());
        // Zero-width non-joiners and no-break spaces are dropped, like blanks.
        if (depth > 0 || starts("\u200C") || starts("\u00A0")) {
        } else if (starts("\u06CC")) {
            out += "\u064A";
        } else if (starts("\u0643")) {
            out += "\u06A9";
        } else if (starts("\u00D7")) {
            out += 'x';
        } else if (length == 2 && c == 0xDB && static_cast<unsigned char>(rest[1]) >= 0xB0 &&
                   static_cast<unsigned char>(rest[1]) <= 0xB9) {
            out += static_cast<char>('0' + static_cast<unsigned char>(rest[1]) - 0xB0); // U+06F0..9
        } else if (length == 2 && c == 0xD9 && static_cast<unsigned char>(rest[1]) >= 0xA0 &&
                   static_cast<unsigned char>(rest[1]) <= 0xA9) {
            out += static_cast<char>('0' + static_cast<unsigned char>(rest[1]) - 0xA0); // U+0660..9
        } else {
            // Other characters are copied unchanged; non-ASCII letters keep their case.
            out += rest.substr(0, length);
        }
        i += length;
    }
    return out;
}

// Values keep brackets and dots, so only headers lose a unit in brackets.
std::string simplifiedValue(std::string_view text) {
    return simplified(text, false);
}

// Index into entries whose simplified text equals the simplified value, if any.
template <typename Entries>
std::optional<int> byEntryText(const Entries& entries, std::string_view value) {
    const std::string wanted = simplifiedValue(value);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (simplifiedValue(entries[i]) == wanted) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::optional<int> parseBeam(std::string_view text) {
    std::string v = simplifiedValue(text);
    // Plate girder synonyms, including one non-Latin spelling, give the plate girder index before
    // any catalogue lookup.
    if (v == "pg" || v == "plategirder" || v == "girder" ||
        v == "\u062A\u064A\u0631\u0648\u0631\u0642") {
        return plateGirderIndex;
    }
    // The catalogue entries are compared with "1" put in front of the value. A value already
    // starting "1ipe" or "1cpe" loses that "1", so it is not doubled. For example, "IPE 300"
    // becomes "ipe300", which is looked up as "1ipe300".
    if (v.starts_with("1ipe") || v.starts_with("1cpe")) {
        v.erase(0, 1);
    }
    if (const auto i = byEntryText(secondaryBeamEntries, "1" + v)) {
        return i;
    }
    return std::nullopt;
}

// "L80x80x8", "80x80x8", "L80*80*8", or the leg alone ("L80"), as the catalogue has one
// thickness per leg.
template <typename Angles>
std::optional<int> parseAngle(const Angles& angles, std::string_view text) {
    std::string v = simplifiedValue(text);
    // '*' becomes 'x', and a leading 'l' is added, so "80*80*8" becomes "l80x80x8".
    std::replace(v.begin(), v.end(), '*', 'x');
    if (!v.starts_with('l')) {
        v.insert(0, 1, 'l');
    }
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const std::string entry = simplifiedValue(angles[i].entry);
        // An entry matches on its full text or on its leg alone, the part before the first 'x'.
        // "L80" gives "l80", which matches "l80x80x8", and the first such entry wins.
        if (entry == v || entry.substr(0, entry.find('x')) == v) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::optional<int> parseWeldedAngle(std::string_view text) {
    return parseAngle(welded::angles, text);
}

std::optional<int> parseBoltedPiece(std::string_view text) {
    const std::string v = simplifiedValue(text);
    // Plate synonyms, including two non-Latin spellings, give the web plate entry.
    if (v == "plate" || v == "webplate" || v == "pl" ||
        v == "\u0648\u0631\u0642\u062C\u0627\u0646" || v == "\u0648\u0631\u0642") {
        return bolted::webPlateIndex;
    }
    // In this list, an angle's index is one more than its index in bolted::angles.
    if (const auto i = parseAngle(bolted::angles, text)) {
        return *i + 1;
    }
    return std::nullopt;
}

// A whole count from 1 to `largest`, as its list index.
std::optional<int> parseCount(std::string_view text, int largest) {
    const std::string v = simplifiedValue(text);
    for (int n = 1; n <= largest; ++n) {
        if (v == std::to_string(n)) {
            return n - 1;
        }
    }
    return std::nullopt;
}

std::optional<int> parseAngleCount(std::string_view text) {
    return parseCount(text, static_cast<int>(welded::angleCountEntries.size()));
}

std::optional<int> parseBoltColumns(std::string_view text) {
    return parseCount(text, static_cast<int>(bolted::boltColumnEntries.size()));
}

std::optional<int> parseElectrode(std::string_view text) {
    // A bare strength such as "70" is taken as "e70".
    std::string v = simplifiedValue(text);
    if (!v.starts_with('e')) {
        v.insert(0, 1, 'e');
    }
    return byEntryText(electrodeEntries, v);
}

std::optional<int> parseInspection(std::string_view text) {
    const std::string v = simplifiedValue(text);
    // Exact entry text is tried first. The raw text is passed because byEntryText simplifies both
    // sides itself.
    if (const auto i = byEntryText(weldInspectionEntries, text)) {
        return i;
    }
    const auto has = [&](std::string_view word) { return v.find(word) != std::string::npos; };
    // Keywords are tried in a fixed order: site (0), shop (1), then tested (2). The non-Latin
    // words match anywhere in the value.
    if (v == "site" || v == "onsite" || v == "field" || v == "visualsite" ||
        has("\u0645\u062D\u0644")) {
        return 0;
    }
    if (v == "shop" || v == "factory" || v == "workshop" || v == "visualshop" ||
        has("\u06A9\u0627\u0631\u062E\u0627\u0646\u0647")) {
        return 1;
    }
    if (v == "test" || v == "tested" || v == "testing" || v == "ndt" ||
        has("\u0622\u0632\u0645\u0627\u064A\u0634") ||
        has("\u0627\u0632\u0645\u0627\u064A\u0634")) {
        return 2;
    }
    return std::nullopt;
}

std::optional<int> parseBolt(std::string_view text) {
    // A bare diameter such as "20" is taken as "m20".
    std::string v = simplifiedValue(text);
    if (!v.starts_with('m')) {
        v.insert(0, 1, 'm');
    }
    return byEntryText(bolted::boltEntries, v);
}

std::optional<int> parseBoltType(std::string_view text) {
    // Matches entry text only. Values keep their dots, so "8.8" and "10.9" stay different.
    return byEntryText(bolted::boltTypeEntries, text);
}

// ---------------------------------------------------------------------------------------------
// Columns.

enum class Kind { Mark, Text, List };

// When a text column's value enters the design: always, or only for a plate girder, or only
// for a web plate. A cell of a column that does not enter the row's design is not read (the
// window's default stands in for it), so a schedule may leave plate girder sizes blank on rows
// of rolled sections and plate sizes blank on rows with angles.
enum class Needed { Always, ForPlateGirder, ForWebPlate };

// One schedule column of a designer: the header names it accepts and the control it fills.
struct Column {
    std::string_view title; // as the help text and messages name it
    // Header keys as simplified() leaves them: lower case, with no blanks and no unit. findColumn
    // compares them exactly.
    std::vector<std::string_view> aliases;
    Kind kind;
    std::string_view control; // text box or list box
    // Set only for List columns; run never calls it for Text or Mark columns.
    std::optional<int> (*parse)(std::string_view) = nullptr;
    // What the list accepts, for the message when a cell is not recognised.
    std::string_view accepted = {}; // what a list column accepts, for messages
    Needed needed = Needed::Always;
};

constexpr std::string_view beamValues = "IPE100..IPE600, CPE100..CPE600 or plate girder";
constexpr std::string_view inspectionValues = "site, shop or tested (or the Persian entry)";

const std::vector<Column>& columnsOf(Designer designer) {
    // The columns both designers share. The mark has no control and is only echoed in the output.
    static const std::vector<Column> shared = {
        {"mark", {"mark", "id", "name", "connection", "ref", "reference"}, Kind::Mark, {}},
        {"V", {"v", "reaction", "shear", "shearforce", "load", "r"}, Kind::Text, "Text1"},
        {"Fy", {"fy", "yieldstress", "yield"}, Kind::Text, "Text3"},
        {"beam",
         {"beam", "section", "secondarybeam", "profile", "member"},
         Kind::List,
         "List1",
         &parseBeam,
         beamValues},
        {"bf", {"bf", "flangewidth"}, Kind::Text, "Text10", nullptr, {}, Needed::ForPlateGirder},
        {"tf",
         {"tf", "flangethickness"},
         Kind::Text,
         "Text11",
         nullptr,
         {},
         Needed::ForPlateGirder},
        {"hw",
         {"hw", "webheight", "webdepth"},
         Kind::Text,
         "Text21",
         nullptr,
         {},
         Needed::ForPlateGirder},
        {"tw", {"tw", "webthickness"}, Kind::Text, "Text15", nullptr, {}, Needed::ForPlateGirder},
        {"electrode",
         {"electrode", "electrodes"},
         Kind::List,
         "List4",
         &parseElectrode,
         "E60, E70 or E80"},
    };
    // "angle" names this designer's angle column, while the bolted designer maps "angle" to its
    // piece column.
    static const std::vector<Column> weldedOnly = {
        {"angle",
         {"angle", "anglesection", "connectionangle"},
         Kind::List,
         "List2",
         &parseWeldedAngle,
         "L60x60x6, L80x80x8, L100x100x10, L120x120x12 or L150x150x15"},
        {"number of angles",
         {"n", "angles", "numberofangles", "anglecount", "count", "nangles"},
         Kind::List,
         "List3",
         &parseAngleCount,
         "1 or 2"},
        {"inspection",
         {"inspection", "weldinspection", "weldtest", "test"},
         Kind::List,
         "List6",
         &parseInspection,
         inspectionValues},
    };
    // "angle" and "plate" both name the piece column here.
    static const std::vector<Column> boltedOnly = {
        {"piece",
         {"piece", "angleorplate", "connectionpiece", "angle", "plate"},
         Kind::List,
         "List2",
         &parseBoltedPiece,
         "web plate or L60x60x6 .. L150x150x15"},
        {"plate width",
         {"platewidth", "pw", "widthofplate"},
         Kind::Text,
         "Text17",
         nullptr,
         {},
         Needed::ForWebPlate},
        {"plate thickness",
         {"platethickness", "pt", "tp", "thicknessofplate"},
         Kind::Text,
         "Text18",
         nullptr,
         {},
         Needed::ForWebPlate},
        {"bolt columns",
         {"boltcolumns", "columns", "cols", "numberofboltcolumns"},
         Kind::List,
         "List3",
         &parseBoltColumns,
         "1, 2 or 3"},
        {"inspection",
         {"inspection", "weldinspection", "weldtest", "test"},
         Kind::List,
         "List5",
         &parseInspection,
         inspectionValues},
        {"bolt",
         {"bolt", "boltdiameter", "diameter", "boltsize", "d"},
         Kind::List,
         "List7",
         &parseBolt,
         "M12, M16, M18, M20, M22, M24, M27, M30 or M36"},
        {"bolt type",
         {"bolttype", "grade", "boltgrade", "type"},
         Kind::List,
         "List8",
         &parseBoltType,
         "8.8, 10.9, A325 or A490"},
    };
    // The shared columns come first, then the designer's own. This order is the order of the "The
    // columns are" message.
    static const std::vector<Column> welded = [] {
        std::vector<Column> all = shared;
        all.insert(all.end(), weldedOnly.begin(), weldedOnly.end());
        return all;
    }();
    static const std::vector<Column> bolted = [] {
        std::vector<Column> all = shared;
        all.insert(all.end(), boltedOnly.begin(), boltedOnly.end());
        return all;
    }();
    return designer == Designer::Welded ? welded : bolted;
}

// The first column whose aliases hold the key wins.
const Column* findColumn(const std::vector<Column>& columns, const std::string& key) {
    for (const Column& column : columns) {
        if (std::find(column.aliases.begin(), column.aliases.end(), key) != column.aliases.end()) {
            return &column;
        }
    }
    return nullptr;
}

// A header cell matched to its column.
struct Mapped {
    // The Column it matched, inside columnsOf's static tables, which live as long as the program.
    const Column* column;
    std::size_t index;  // position in the record
    std::string header; // as written in the file
};

// ---------------------------------------------------------------------------------------------
// Designing one row and writing its results.

std::string number(float value) {
    return numberText(value);
}
std::string number(double value) {
    return numberText(value);
}
// Gives an empty cell when the capacity is not positive or not a number, or the quotient is not
// finite. 1200 over 4000 gives "0.300".
std::string ratio(double demand, double capacity) {
    if (!(capacity > 0) || !std::isfinite(demand / capacity)) {
        return {};
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", demand / capacity);
    return buffer;
}

struct WindowKind {
    std::span<const InputBox> inputBoxes;
    std::span<const ListEntries> lists;
    std::span<const LabelCaption> sketchLabels;
    std::span<const LabelCaption> otherLabels;
};

WindowKind windowOf(Designer designer) {
    // Static, so the span returned below does not point at a local array that has been destroyed.
    static constexpr std::array<LabelCaption, 1> boltedShopNote = {bolted::shopNoteLabel};
    if (designer == Designer::Welded) {
        return {welded::inputBoxes, welded::lists, welded::sketchLabels, {}};
    }
    return {bolted::inputBoxes, bolted::lists, bolted::sketchLabels, boltedShopNote};
}

// The plain-English "result" column for each welded outcome.
std::string_view weldedWords(welded::WeldedDesignOutcome outcome) {
    using O = welded::WeldedDesignOutcome;
    switch (outcome) {
    case O::Designed:
        return "designed";
    case O::NoBeamSelected:
        return "no secondary beam given";
    case O::NoAngleSelected:
        return "no angle given";
    case O::NoAngleCountSelected:
        return "number of angles not given";
    case O::NoElectrodeSelected:
        return "no electrode given";
    case O::NoWeldTestSelected:
        return "weld inspection not given";
    case O::AngleWeakInShear:
        return "angle too weak in shear";
    case O::BeamWebWeldTooLarge:
        return "weld to the secondary beam larger than the angle allows";
    case O::MainWebWeldTooLarge:
        return "weld to the main member larger than the angle allows";
    case O::InvalidNumber:
        return "a value is not a number";
    case O::PlateGirderTooShallow:
        return "plate girder too shallow for an angle";
    case O::OutOfRange:
        return "values outside the range of the calculation";
    }
    // Reached only for a value outside the enum.
    return "";
}

// The plain-English "result" column for each bolted outcome.
std::string_view boltedWords(bolted::BoltedDesignOutcome outcome) {
    using O = bolted::BoltedDesignOutcome;
    switch (outcome) {
    case O::Designed:
        return "designed";
    case O::NoBeamSelected:
        return "no secondary beam given";
    case O::NoAngleOrPlateSelected:
        return "no angle or plate given";
    case O::NoBoltColumnsSelected:
        return "number of bolt columns not given";
    case O::NoElectrodeSelected:
        return "no electrode given";
    case O::NoWeldTestSelected:
        return "weld inspection not given";
    case O::NoBoltDiameterSelected:
        return "no bolt diameter given";
    case O::NoBoltTypeSelected:
        return "no bolt type given";
    case O::BoltLineTooLong:
        return "bolt line longer than the piece: choose a larger bolt";
    case O::BoltRowTooWide:
        return "bolt columns wider than the leg or plate";
    case O::WeldTooLarge:
        return "weld larger than the piece allows";
    case O::WeakInShear:
        return "piece too weak in shear on its net section";
    case O::InvalidNumber:
        return "a value is not a number";
    case O::NegativeReaction:
        return "negative reaction";
    case O::OutOfRange:
        return "values outside the range of the calculation";
    }
    return "";
}

// The header's order must match the fields that run writes: row, mark, then RowOutcome::fields in
// the order designWelded or designBolted builds them, including the order of the result boxes.
const std::vector<std::string>& resultHeader(Designer designer) {
    static const std::vector<std::string> welded = {"row",
                                                    "mark",
                                                    "outcome",
                                                    "result",
                                                    "L (cm)",
                                                    "reaction (kg)",
                                                    "shear capacity (kg)",
                                                    "shear utilisation",
                                                    "Da (mm)",
                                                    "Db (mm)",
                                                    "weld min (mm)",
                                                    "weld max (mm)",
                                                    "weld return (mm)",
                                                    "Text13 message",
                                                    "Text4 shear check",
                                                    "Text14 shear capacity",
                                                    "Text5 weld to secondary beam",
                                                    "Text6 weld to main member",
                                                    "Text7 angles",
                                                    "Text12 reaction"};
    static const std::vector<std::string> bolted = {"row",
                                                    "mark",
                                                    "outcome",
                                                    "result",
                                                    "L (cm)",
                                                    "reaction (kg)",
                                                    "bolt columns",
                                                    "bolts per column",
                                                    "bolt line (cm)",
                                                    "bolt row (cm)",
                                                    "weld (mm)",
                                                    "weld min (mm)",
                                                    "weld max (mm)",
                                                    "net shear capacity (kg)",
                                                    "shear utilisation",
                                                    "Text25 message",
                                                    "Text16 bolt spacing",
                                                    "Text20 bolt check",
                                                    "Text13 bolt row",
                                                    "Text6 weld",
                                                    "Text4 shear check",
                                                    "Text26 shear capacity",
                                                    "Text12 reaction",
                                                    "Text7 piece",
                                                    "Text14 bolt columns",
                                                    "Text19 bolts",
                                                    "Text22 plate",
                                                    "Text23 weld note",
                                                    "Text24 weld note"};
    return designer == Designer::Welded ? welded : bolted;
}

// A designed row reduced to its output cells and what is needed to report a box that was not a
// number.
struct RowOutcome {
    std::vector<std::string> fields; // after row, mark
    std::string_view outcome;
    std::string_view invalidBox;
    NumberError numberError = NumberError::None;
};

RowOutcome designWelded(MapFormView& form) {
    using O = welded::WeldedDesignOutcome;
    const welded::WeldedConnectionResult r = welded::runWeldedDesign(form);
    // The write-back is applied to the form, so the result boxes are read back from it. onRow also
    // sees the form as the window would show it after the design.
    form.apply(welded::weldedWriteBack(r));
    RowOutcome out{{}, welded::outcomeName(r.outcome), r.invalidBox, r.numberError};
    // Each value is filled only for outcomes where the design got far enough to compute it. For
    // BeamWebWeldTooLarge, L, reaction, capacity, utilisation, Da and the weld limits are filled,
    // while Db and the return length stay blank.
    const bool sheared = r.outcome == O::AngleWeakInShear || r.outcome == O::BeamWebWeldTooLarge ||
                         r.outcome == O::MainWebWeldTooLarge || r.outcome == O::Designed;
    const bool daSized = sheared && r.outcome != O::AngleWeakInShear;
    const bool dbSized = daSized && r.outcome != O::BeamWebWeldTooLarge;
    // The text is always formatted and then blanked when the value is not valid.
    const auto when = [](bool valid, std::string text) { return valid ? text : std::string(); };
    out.fields = {std::string(welded::outcomeName(r.outcome)),
                  std::string(weldedWords(r.outcome)),
                  when(sheared, number(r.angleLength)),
                  when(sheared, number(r.reactionKg)),
                  when(sheared, number(r.shearCapacity)),
                  when(sheared, ratio(r.reactionKg, r.shearCapacity)),
                  when(daSized, number(r.beamWebWeldSize)),
                  when(dbSized, number(r.mainWebWeldSize)),
                  when(daSized, number(static_cast<double>(r.minWeldSize))),
                  when(daSized, number(r.maxWeldSize)),
                  when(r.outcome == O::Designed, number(r.returnLength))};
    for (const std::string_view box : welded::resultBoxes) {
        out.fields.push_back(form.text(box));
    }
    return out;
}

RowOutcome designBolted(MapFormView& form) {
    using O = bolted::BoltedDesignOutcome;
    const bolted::BoltedConnectionResult r = bolted::runBoltedDesign(form);
    form.apply(bolted::boltedWriteBack(r));
    RowOutcome out{{}, bolted::outcomeName(r.outcome), r.invalidBox, r.numberError};
    // The stages nest: lined, then rowed, then welded, then sheared. For WeldTooLarge, the length,
    // reaction, columns, bolt line, bolt row and weld sizes are filled, while bolts per column,
    // capacity and utilisation stay blank.
    const bool lined = r.outcome == O::BoltLineTooLong || r.outcome == O::BoltRowTooWide ||
                       r.outcome == O::WeldTooLarge || r.outcome == O::WeakInShear ||
                       r.outcome == O::Designed;
    const bool rowed = lined && r.outcome != O::BoltLineTooLong;
    const bool welded = rowed && r.outcome != O::BoltRowTooWide;
    const bool sheared = welded && r.outcome != O::WeldTooLarge;
    const auto when = [](bool valid, std::string text) { return valid ? text : std::string(); };
    out.fields = {std::string(bolted::outcomeName(r.outcome)),
                  std::string(boltedWords(r.outcome)),
                  when(lined, number(r.length)),
                  when(lined, number(r.reaction)),
                  when(lined, numberText(r.columns)),
                  when(sheared, number(r.boltsPerColumn)),
                  when(lined, number(r.requiredLength)),
                  when(rowed, number(r.requiredWidth)),
                  when(welded, number(r.weldSize)),
                  when(welded && r.hasMinWeldSize, numberText(r.minWeldSize)),
                  when(welded, number(r.maxWeldSize)),
                  when(sheared, number(r.shearCapacity)),
                  when(sheared, ratio(r.reaction, r.shearCapacity))};
    // The same boxes, in the same order, as the "Text…" columns of the bolted result header.
    for (const std::string_view box :
         {"Text25", "Text16", "Text20", "Text13", "Text6", "Text4", "Text26", "Text12", "Text7",
          "Text14", "Text19", "Text22", "Text23", "Text24"}) {
        out.fields.push_back(form.text(box));
    }
    return out;
}

// Spreadsheets that save with semicolons usually write decimal commas: "6,5" is read as 6.5
// there. With commas as the delimiter a comma can only be a delimiter.
std::string numberCell(const std::string& cell, char delimiter) {
    // With ';' as the delimiter, "6,5" becomes "6.5". "1,234.5" is left as it is because it holds
    // a dot, and so is a cell that does not read as a number with a decimal comma.
    if (delimiter == ',' || cell.find(',') == std::string::npos ||
        cell.find('.') != std::string::npos ||
        !textToNumber<double>(cell, NumberLocale{","}).ok()) {
        return cell;
    }
    std::string out = cell;
    std::replace(out.begin(), out.end(), ',', '.');
    return out;
}

// The carriage return redraws the bar in place. The bar is clamped to 0..1, but the percentage is
// not: a fraction of 0.5 fills 15 of the 30 places and shows 50%.
void drawProgress(std::ostream& log, std::size_t rows, double fraction) {
    constexpr int width = 30;
    const int filled = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * width);
    log << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
        << std::string(static_cast<std::size_t>(width - filled), ' ') << "] "
        << static_cast<int>(fraction * 100) << "%  " << rows << " rows" << std::flush;
}

} // namespace

Summary run(Designer designer, std::istream& in, std::ostream& out, std::ostream& log,
            const Options& options, const std::function<void(const DesignedRow&)>& onRow) {
    Summary summary;
    csv::Reader reader(in);
    std::vector<std::string> record;
    // A schedule with no header row gives no output at all.
    if (!reader.next(record)) {
        log << "the schedule is empty: it needs a header row naming its columns\n";
        summary.headerError = true;
        return summary;
    }

    // Match the header to the designer's columns.
    const std::vector<Column>& columns = columnsOf(designer);
    // Used only to tell a column of the other designer, which is skipped, from an unknown one,
    // which stops the run.
    const std::vector<Column>& otherColumns =
        columnsOf(designer == Designer::Welded ? Designer::Bolted : Designer::Welded);
    std::vector<Mapped> mapped;
    std::optional<std::size_t> markIndex;
    for (std::size_t i = 0; i < record.size(); ++i) {
        // Brackets are dropped, so "V (ton)" and "V [kg]" both give "v". A blank header cell is
        // skipped, and that position is ignored in every row.
        const std::string key = simplified(record[i], true);
        if (key.empty()) {
            continue;
        }
        const Column* column = findColumn(columns, key);
        if (column == nullptr) {
            if (findColumn(otherColumns, key) != nullptr) {
                log << "column \"" << record[i] << "\" is not used by the "
                    << (designer == Designer::Welded ? "welded" : "bolted")
                    << " designer; ignored\n";
                continue;
            }
            // An unknown column stops the run before any output is written.
            log << "unknown column \"" << record[i] << "\". The columns are:";
            for (const Column& c : columns) {
                log << ' ' << c.title << (&c == &columns.back() ? "" : ",");
            }
            log << " (names are matched without regard to case, blanks or a unit in brackets)\n";
            summary.headerError = true;
            return summary;
        }
        // Two header cells naming one column, such as "V" and "Reaction", would each set the same
        // control, so the run stops.
        const auto twice = std::find_if(mapped.begin(), mapped.end(),
                                        [&](const Mapped& m) { return m.column == column; });
        if (twice != mapped.end()) {
            log << "columns \"" << twice->header << "\" and \"" << record[i] << "\" both give "
                << column->title << '\n';
            summary.headerError = true;
            return summary;
        }
        if (column->kind == Kind::Mark) {
            markIndex = i;
        }
        mapped.push_back({column, i, record[i]});
    }

    // The reader detects the delimiter from the header, and the output is written with the same
    // one.
    const char delimiter = reader.delimiter();
    // The UTF-8 byte order mark is written first when the options ask for it.
    if (options.byteOrderMark) {
        out << "\xEF\xBB\xBF";
    }
    csv::writeRecord(out, resultHeader(designer), delimiter);
    const std::size_t resultColumns = resultHeader(designer).size();
    const WindowKind window = windowOf(designer);

    std::size_t lastDrawn = 0;
    while (reader.next(record)) {
        // Rows are numbered over data records from 1, not over file lines.
        const std::size_t row = ++summary.rows;
        // Without a mark column, or in a record too short to reach it, the row number stands as
        // the mark.
        const std::string mark =
            markIndex && *markIndex < record.size() ? record[*markIndex] : std::to_string(row);
        std::string problem;
        const auto fail = [&](const Mapped& m, const std::string& what) {
            problem = "row " + std::to_string(row) + ", column \"" + m.header + "\": " + what;
        };
        // A reader error for this record becomes the row's problem; the row is still written, as
        // an error row.
        if (!reader.error().empty()) {
            problem = "row " + std::to_string(row) + ": " + reader.error();
        }

        // A freshly opened window: default texts and the sketch's design-time captions.
        MapFormView form(window.lists);
        for (const InputBox& box : window.inputBoxes) {
            form.setText(box.name, std::string(box.defaultText));
        }
        for (const auto& labels : {window.sketchLabels, window.otherLabels}) {
            for (const LabelCaption& label : labels) {
                form.setCaption(label.labelArray, label.element, std::string(label.caption));
            }
        }
        // Lists first: whether the row is a plate girder or a web plate decides which texts are
        // read.
        for (const Mapped& m : mapped) {
            if (!problem.empty()) {
                break;
            }
            // Every mapped column is bounds-checked here, text columns too, so the text loop below
            // can index the record without checking again.
            if (m.index >= record.size()) {
                fail(m, "missing (the row has " + std::to_string(record.size()) + " fields)");
                break;
            }
            const std::string& cell = record[m.index];
            if (m.column->kind != Kind::List) {
                continue;
            }
            // A blank list cell selects nothing (-1), and the design then reports that value as
            // not given.
            if (cell.find_first_not_of(" \t") == std::string::npos) {
                form.select(m.column->control, -1);
            } else if (const std::optional<int> index = m.column->parse(cell)) {
                form.select(m.column->control, *index);
            } else {
                fail(m, "unknown " + std::string(m.column->title) + " \"" + cell + "\"; expected " +
                            std::string(m.column->accepted));
            }
        }
        // Read after the lists are set. A blank beam cell selects -1, which is not a plate girder,
        // so the girder size texts are not read.
        const bool plateGirder = form.selectedIndex("List1") == plateGirderIndex;
        const bool webPlate =
            designer == Designer::Bolted && form.selectedIndex("List2") == bolted::webPlateIndex;
        for (const Mapped& m : mapped) {
            if (!problem.empty()) {
                break;
            }
            // A text cell that is not needed keeps the window's default. A needed cell that is
            // blank replaces the default with empty text.
            const bool read = m.column->needed == Needed::Always ||
                              (m.column->needed == Needed::ForPlateGirder && plateGirder) ||
                              (m.column->needed == Needed::ForWebPlate && webPlate);
            if (m.column->kind == Kind::Text && read) {
                form.setText(m.column->control, numberCell(record[m.index], delimiter));
            }
        }

        RowOutcome result;
        if (problem.empty()) {
            result = designer == Designer::Welded ? designWelded(form) : designBolted(form);
            // The box that was not a number is traced back to its column, so the error names the
            // header and the cell as written.
            if (!result.invalidBox.empty()) {
                const auto m = std::find_if(mapped.begin(), mapped.end(), [&](const Mapped& c) {
                    return c.column->control == result.invalidBox;
                });
                const std::string cell =
                    m != mapped.end() && m->index < record.size() ? record[m->index] : "";
                if (m != mapped.end()) {
                    fail(*m,
                         std::string(numberErrorText(result.numberError)) + " (\"" + cell + "\")");
                } else {
                    // The box is not fed by any column, so its text is the window's default.
                    problem = "row " + std::to_string(row) + ": " + std::string(result.invalidBox) +
                              " is not a number";
                }
            }
        }

        std::vector<std::string> fields = {std::to_string(row), mark};
        if (!problem.empty()) {
            ++summary.failed;
            // While the bar is drawn, "\r\033[K" clears its line before the message, so the two do
            // not mix.
            log << (options.progress ? "\r\033[K" : "") << problem << '\n';
            fields.push_back("error");
            fields.push_back(problem);
            // Error rows are padded with empty cells to the header's width, so every output record
            // has the same number of fields.
            fields.resize(resultColumns);
        } else {
            // Only the "Designed" outcome counts as designed. Rows with other outcomes are neither
            // designed nor failed.
            if (result.outcome == "Designed") {
                ++summary.designed;
            }
            fields.insert(fields.end(), result.fields.begin(), result.fields.end());
            if (onRow) {
                // The pointer is to this loop pass's form, so it is valid only during the call.
                onRow(DesignedRow{row, mark, std::string(result.outcome), &form});
            }
        }
        csv::writeRecord(out, fields, delimiter);

        // Redrawn on the first row and then at most once every 500 rows.
        if (options.progress && (row - lastDrawn >= 500 || row == 1)) {
            lastDrawn = row;
            // tellg gives -1 when the stream cannot report a position, as a pipe cannot. That
            // case, or an unknown total, shows 0%.
            const auto position = in.tellg();
            const double fraction =
                options.totalBytes > 0 && position >= 0
                    ? static_cast<double>(position) / static_cast<double>(options.totalBytes)
                    : 0.0;
            drawProgress(log, row, fraction);
        }
    }
    if (options.progress) {
        // The bar ends at 100% however far the last position estimate got.
        drawProgress(log, summary.rows, 1.0);
        log << '\n';
    }
    return summary;
}

} // namespace shearconn::schedule
