/*
 * Opening reads xl/workbook.xml for each sheet's name and relationship id, and
 * xl/_rels/workbook.xml.rels for where each id points, then keeps the worksheet, shared strings
 * and styles part names in a State shared with every sheet reader. The shared strings and styles
 * are parsed only on the first rows() call. SharedStrings packs every string into one text with an
 * end offset each, and the styles yield one date flag per cell format, looked up by a cell's s
 * index. openSheet then streams the chosen sheet through that State.
 */
#include "tabular/workbook.h"

#include "tabular/windows1256.h"
#include "tabular/workbook_state.h"
#include "tabular/xml_part.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace shearconn::tabular {

// An entry runs from the previous entry's end to its own, with the too-long bit masked off: ends
// 2, 2, 5 give entry 2 the bytes 2 to 5 and entry 1 an empty text.
std::string_view SharedStrings::at(std::size_t index) const {
    const std::uint64_t begin = index == 0 ? 0 : m_ends[index - 1] & ~tooLongBit;
    const std::uint64_t end = m_ends[index] & ~tooLongBit;
    return std::string_view(m_text).substr(begin, end - begin);
}

void SharedStrings::add(std::string_view text) {
    m_text += text;
    m_ends.push_back(m_text.size());
}

void SharedStrings::addTooLong() {
    // A too-long entry adds no text, so at() gives it an empty view and only the bit marks it.
    m_ends.push_back(m_text.size() | tooLongBit);
}

bool isDateFormat(int builtInId) {
    // The built-in number format ids counted as dates and times; custom ids are judged by their
    // code instead.
    return (builtInId >= 14 && builtInId <= 22) || (builtInId >= 45 && builtInId <= 47);
}

// Scans for a date or time letter outside quoted text, escapes and bracketed sections:
// "yyyy-mm-dd" and "[h]:mm" are dates, while "0.00", "General" and "\"days\"0" are not.
bool isDateFormatCode(std::string_view code) {
    const auto dateLetter = [](char c) {
        return std::string_view("dDmMyYhHsS").find(c) != std::string_view::npos;
    };
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            const std::size_t close = code.find('"', i + 1);
            // An unclosed quote hides the rest of the code.
            i = close == std::string_view::npos ? code.size() : close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i; // an escaped character, a space as wide as one, a fill character
        } else if (c == '[') {
            const std::size_t close = code.find(']', i + 1);
            const std::string_view inside =
                code.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
            // [h], [mm], [ss]: elapsed time; [Red], [>=10], [$-409]: colours, conditions, locales
            if (!inside.empty() && std::ranges::all_of(inside, [](char k) {
                    return std::string_view("hHmMsS").find(k) != std::string_view::npos;
                })) {
                return true;
            }
            // An unclosed bracket likewise ends the scan.
            i = close == std::string_view::npos ? code.size() : close;
        } else if (dateLetter(c)) {
            return true;
        }
    }
    return false;
}

// Replaces each _xHHHH_ (four hex digits between _x and _) with its character: "a_x000D_b" gives
// a, a carriage return, b; any _x not in that shape stays as it is.
std::string withoutEscapes(std::string_view text) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find("_x"); at != std::string_view::npos;
         at = text.find("_x", at + 1)) {
        unsigned value = 0;
        // Needs seven characters from at, and from_chars must take exactly the four between.
        if (at + 7 > text.size() || text[at + 6] != '_' ||
            std::from_chars(text.data() + at + 2, text.data() + at + 6, value, 16).ptr !=
                text.data() + at + 6) {
            continue;
        }
        out += text.substr(from, at - from);
        appendUtf8(static_cast<char32_t>(value), out);
        from = at + 7;
        // With the loop's + 1, the search resumes after the closing underscore.
        at += 6;
    }
    out += text.substr(from);
    return out;
}

namespace {

// A part read whole through a handler.
std::string readPart(ZipArchive& archive, const std::string& name, std::uint64_t limit,
                     XmlPart::Handler& handler) {
    // Returns the error from opening or parsing the part, and empty when it was read to its end.
    std::string error;
    const std::unique_ptr<ZipPart> part = archive.part(name, limit, error);
    if (!part) {
        return error;
    }
    XmlPart xml(*part, handler);
    // parse is called until it no longer pauses, that is until it ends or fails.
    while (xml.parse() == XmlPart::Status::Paused) {
    }
    return xml.error();
}

struct SheetsHandler : XmlPart::Handler {
    struct Sheet {
        std::string name;
        std::string relationship;
    };
    std::vector<Sheet> sheets;
    void start(std::string_view name, const char** attributes) override {
        if (name == "sheet") {
            const char* sheetName = attribute(attributes, "name");
            const char* id = attribute(attributes, "id");
            // Missing attributes become empty strings.
            sheets.push_back({sheetName != nullptr ? sheetName : "", id != nullptr ? id : ""});
        }
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}
};

struct RelationshipsHandler : XmlPart::Handler {
    struct Target {
        std::string type;
        std::string target;
    };
    std::map<std::string, Target, std::less<>> byId;
    void start(std::string_view name, const char** attributes) override {
        const char* id = attribute(attributes, "Id");
        const char* type = attribute(attributes, "Type");
        const char* target = attribute(attributes, "Target");
        const char* mode = attribute(attributes, "TargetMode");
        // Only internal relationships with all three attributes are kept; a repeated Id keeps the
        // last one.
        if (name == "Relationship" && id != nullptr && type != nullptr && target != nullptr &&
            (mode == nullptr || std::string_view(mode) != "External")) {
            byId[id] = {type, target};
        }
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}
};

// A relationship's target as a part name: relative to xl/, or from the root with a '/'.
std::string partName(std::string_view target) {
    // worksheets/sheet1.xml becomes xl/worksheets/sheet1.xml and /xl/styles.xml becomes
    // xl/styles.xml; "." and empty segments are dropped and ".." removes the previous one, never
    // going above the archive's root.
    std::string path =
        target.starts_with('/') ? std::string(target.substr(1)) : "xl/" + std::string(target);
    std::vector<std::string> segments;
    // The bound is <= so that the segment after the last slash is taken; from then passes the end.
    for (std::size_t from = 0; from <= path.size();) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        const std::string segment = path.substr(from, slash - from);
        if (segment == "..") {
            if (!segments.empty()) {
                segments.pop_back();
            }
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        from = slash + 1;
    }
    std::string joined;
    for (const std::string& segment : segments) {
        joined += (joined.empty() ? "" : "/") + segment;
    }
    return joined;
}

bool typeIs(const std::string& type, std::string_view what) {
    // Matches on the type's last path segment, such as a type ending in /worksheet.
    return type.ends_with("/" + std::string(what));
}

// Each si becomes one entry, joining the text of its t elements outside phonetic runs; the entry
// count and the total bytes are capped by failing the part, while a single over-long entry is kept
// as a flagged placeholder.
class SharedStringsHandler : public XmlPart::Handler {
public:
    SharedStringsHandler(SharedStrings& strings, std::string part)
        : m_strings(strings), m_part(std::move(part)) {}
    // Must be set before parsing, since end() fails the part through it.
    XmlPart* xml = nullptr;

    void start(std::string_view name, const char**) override {
        if (name == "si") {
            m_current.clear();
            m_tooLong = false;
            m_inItem = true;
        } else if (name == "rPh") {
            ++m_phonetic;
        } else if (name == "t") {
            m_inText = m_inItem && m_phonetic == 0;
        }
    }
    void end(std::string_view name) override {
        if (name == "t") {
            m_inText = false;
        } else if (name == "rPh") {
            --m_phonetic;
        } else if (name == "si") {
            m_inItem = false;
            // Checked before adding, so exactly sharedStrings entries are allowed.
            if (m_strings.size() == WorkbookLimits::sharedStrings) {
                xml->fail(m_part + " holds more than " +
                          std::to_string(WorkbookLimits::sharedStrings) +
                          " shared strings, more than a workbook here may have");
                return;
            }
            if (m_tooLong) {
                // The placeholder keeps later indexes in line with the s cells that name them.
                m_strings.addTooLong();
                return;
            }
            const std::string text =
                m_current.find("_x") != std::string::npos ? withoutEscapes(m_current) : m_current;
            // The byte cap applies to the decoded text.
            if (m_strings.bytes() + text.size() > WorkbookLimits::sharedStringBytes) {
                xml->fail(m_part + " holds more than " +
                          sizeText(WorkbookLimits::sharedStringBytes) +
                          " of shared strings, more than a workbook here may have");
                return;
            }
            m_strings.add(text);
        }
    }
    void text(std::string_view text) override {
        if (!m_inText || m_tooLong) {
            return;
        }
        if (m_current.size() + text.size() > WorkbookLimits::cellBytes) {
            m_tooLong = true;
            // The text so far is freed; the rest of the entry's text is ignored.
            m_current.clear();
            return;
        }
        m_current += text;
    }

private:
    SharedStrings& m_strings;
    std::string m_part;
    std::string m_current;
    bool m_inItem = false;
    bool m_inText = false;
    bool m_tooLong = false;
    int m_phonetic = 0;
};

// Only which cell formats show a date: the custom number formats and the cell formats' ids.
struct StylesHandler : XmlPart::Handler {
    std::map<int, bool> customDate;
    std::vector<int> formatIds; // per cell format
    // Only xf elements inside cellXfs count, so their position is the index a cell's s attribute
    // gives.
    bool inCellFormats = false;
    void start(std::string_view name, const char** attributes) override {
        const auto number = [&](const char* key) {
            const char* text = attribute(attributes, key);
            int value = 0;
            if (text != nullptr) {
                // A missing attribute, or one not starting with digits, reads as 0.
                std::from_chars(text, text + std::char_traits<char>::length(text), value);
            }
            return value;
        };
        if (name == "numFmt") {
            const char* code = attribute(attributes, "formatCode");
            customDate[number("numFmtId")] = code != nullptr && isDateFormatCode(code);
        } else if (name == "cellXfs") {
            inCellFormats = true;
        } else if (name == "xf" && inCellFormats) {
            formatIds.push_back(number("numFmtId"));
        }
    }
    void end(std::string_view name) override {
        if (name == "cellXfs") {
            inCellFormats = false;
        }
    }
    void text(std::string_view) override {}
};

std::string loadStringsAndStyles(Workbook::State& state) {
    // A missing part, or one the relationships do not name, leaves no shared strings or date
    // styles.
    if (!state.sharedStringsPart.empty() && state.archive->has(state.sharedStringsPart)) {
        SharedStringsHandler handler(state.strings,
                                     "part \"" + state.sharedStringsPart + "\" of the workbook");
        std::string error;
        const std::unique_ptr<ZipPart> part =
            state.archive->part(state.sharedStringsPart, WorkbookLimits::sharedStringsPart, error);
        if (!part) {
            return error;
        }
        XmlPart xml(*part, handler);
        handler.xml = &xml;
        while (xml.parse() == XmlPart::Status::Paused) {
        }
        if (!xml.error().empty()) {
            return xml.error();
        }
    }
    if (!state.stylesPart.empty() && state.archive->has(state.stylesPart)) {
        StylesHandler styles;
        if (std::string error =
                readPart(*state.archive, state.stylesPart, WorkbookLimits::otherPart, styles);
            !error.empty()) {
            return error;
        }
        // One flag per cell format, in order: a custom code decides when its id has one, else the
        // built-in list; ids 0, 14, 164 with 164 custom and dated give false, true, true.
        for (const int id : styles.formatIds) {
            const auto custom = styles.customDate.find(id);
            state.dateStyles.push_back(custom != styles.customDate.end() ? custom->second
                                                                         : isDateFormat(id));
        }
    }
    // Set only when both parts loaded without error.
    state.loaded = true;
    return {};
}

} // namespace

Workbook::Workbook(std::shared_ptr<State> state) : m_state(std::move(state)) {}
Workbook::~Workbook() = default;

std::unique_ptr<Workbook> Workbook::open(const std::filesystem::path& path, std::string& error) {
    auto state = std::make_shared<State>();
    state->archive = ZipArchive::open(path, error);
    if (!state->archive) {
        return nullptr;
    }
    if (!state->archive->has("xl/workbook.xml")) {
        error = "it is a zip archive but not an Excel workbook (it has no xl/workbook.xml)";
        return nullptr;
    }
    SheetsHandler sheets;
    RelationshipsHandler relationships;
    // The relationships are read only when workbook.xml parsed; either failure leaves its reason
    // in error.
    error = readPart(*state->archive, "xl/workbook.xml", WorkbookLimits::otherPart, sheets);
    if (error.empty()) {
        error = readPart(*state->archive, "xl/_rels/workbook.xml.rels", WorkbookLimits::otherPart,
                         relationships);
    }
    if (!error.empty()) {
        return nullptr;
    }
    // With several such relationships, the one whose Id sorts last wins, since the map iterates in
    // Id order.
    for (const auto& [id, target] : relationships.byId) {
        if (typeIs(target.type, "sharedStrings")) {
            state->sharedStringsPart = partName(target.target);
        } else if (typeIs(target.type, "styles")) {
            state->stylesPart = partName(target.target);
        }
    }
    // Sheets keep workbook.xml's order; those whose relationship is missing or is not a worksheet
    // are left out, so sheet indexes count only worksheets.
    for (const SheetsHandler::Sheet& sheet : sheets.sheets) {
        const auto target = relationships.byId.find(sheet.relationship);
        if (target != relationships.byId.end() && typeIs(target->second.type, "worksheet")) {
            state->sheets.push_back({sheet.name, partName(target->second.target)});
        }
    }
    if (state->sheets.empty()) {
        error = "the workbook has no worksheet";
        return nullptr;
    }
    return std::unique_ptr<Workbook>(new Workbook(std::move(state)));
}

const std::vector<SheetEntry>& Workbook::sheets() const {
    return m_state->sheets;
}

std::optional<std::size_t> Workbook::sheetNamed(std::string_view name) const {
    // The first sheet whose name matches exactly, case included.
    for (std::size_t i = 0; i < m_state->sheets.size(); ++i) {
        if (m_state->sheets[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

std::unique_ptr<TableReader> Workbook::rows(std::size_t sheet, std::string& error) {
    // Strings and styles are loaded by the first call and shared by every sheet opened after it.
    if (!m_state->loaded) {
        error = loadStringsAndStyles(*m_state);
        if (!error.empty()) {
            return nullptr;
        }
    }
    // at() throws std::out_of_range for an index past the sheets; the State goes to the reader, so
    // the reader keeps it alive.
    return openSheet(m_state, m_state->sheets.at(sheet), error);
}

} // namespace shearconn::tabular
