#include "batch/batch.h"

#include "batch/check_json.h"
#include "batch/lines.h"
#include "batch/search_json.h"
#include "common/worksheet.h"
#include "selection/search.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <utility>

namespace shearconn::batch {

namespace {

using Json = nlohmann::json;

// The window's input controls for one line: the input boxes' texts (the defaults unless the
// line gives them) and the list selections, held in fixed slots in the window's order.
class LineForm final : public FormView {
public:
    explicit LineForm(const Designer& window) : m_window(window) {
        if (window.inputBoxes.size() > m_texts.size() || window.lists.size() > m_selected.size()) {
            throw std::logic_error("a designer with more controls than a batch line holds");
        }
        for (std::size_t i = 0; i < window.inputBoxes.size(); ++i) {
            m_texts[i] = window.inputBoxes[i].defaultText;
        }
        m_selected.fill(-1);
    }

    std::optional<std::size_t> boxSlot(std::string_view name) const {
        for (std::size_t i = 0; i < m_window.inputBoxes.size(); ++i) {
            if (m_window.inputBoxes[i].name == name) {
                return i;
            }
        }
        return std::nullopt;
    }
    std::optional<std::size_t> listSlot(std::string_view name) const {
        for (std::size_t i = 0; i < m_window.lists.size(); ++i) {
            if (m_window.lists[i].name == name) {
                return i;
            }
        }
        return std::nullopt;
    }
    void setText(std::size_t slot, std::string_view text) { m_texts[slot] = text; }
    void select(std::size_t slot, int index) { m_selected[slot] = index; }

    std::string text(std::string_view box) const override {
        const auto slot = boxSlot(box);
        return slot ? std::string(m_texts[*slot]) : std::string();
    }
    int selectedIndex(std::string_view list) const override {
        const auto slot = listSlot(list);
        return slot ? m_selected[*slot] : -1;
    }
    std::string selectedText(std::string_view list) const override {
        const auto slot = listSlot(list);
        if (!slot || m_selected[*slot] < 0) {
            return {};
        }
        return std::string(
            m_window.lists[*slot].entries[static_cast<std::size_t>(m_selected[*slot])]);
    }
    std::string caption(std::string_view, int) const override { return {}; }

private:
    const Designer& m_window;
    std::array<std::string_view, 8> m_texts{};
    std::array<int, 8> m_selected{};
};

// One member of the line's JSON object, as the parser saw it.
struct Member {
    enum class Kind { String, Integer, Unsigned, Other };
    std::string name;
    Kind kind = Kind::Other;
    std::string text;
    std::int64_t integer = 0;
    std::uint64_t unsignedInteger = 0;
};

// Event handler for the JSON parser: keeps the members of the top-level object, and notes
// values of other kinds (numbers with fractions, booleans, null, arrays, objects) without
// keeping their contents.
class LineEvents final : public nlohmann::json_sax<Json> {
public:
    std::vector<Member> members;
    bool topIsObject = false;
    std::string error;

    bool null() override { return value(Member::Kind::Other); }
    bool boolean(bool) override { return value(Member::Kind::Other); }
    bool number_integer(number_integer_t v) override {
        if (value(Member::Kind::Integer)) {
            members.back().integer = v;
        }
        return true;
    }
    bool number_unsigned(number_unsigned_t v) override {
        if (value(Member::Kind::Unsigned)) {
            members.back().unsignedInteger = v;
        }
        return true;
    }
    bool number_float(number_float_t, const string_t&) override {
        return value(Member::Kind::Other);
    }
    bool string(string_t& v) override {
        if (value(Member::Kind::String)) {
            members.back().text = std::move(v);
        }
        return true;
    }
    bool binary(binary_t&) override { return value(Member::Kind::Other); }
    bool start_object(std::size_t) override {
        if (m_depth == 0) {
            topIsObject = true;
        } else {
            value(Member::Kind::Other);
        }
        ++m_depth;
        return true;
    }
    bool end_object() override {
        --m_depth;
        return true;
    }
    bool start_array(std::size_t) override {
        value(Member::Kind::Other);
        ++m_depth;
        return true;
    }
    bool end_array() override {
        --m_depth;
        return true;
    }
    bool key(string_t& name) override {
        if (m_depth == 1) {
            members.emplace_back();
            members.back().name = std::move(name);
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }

private:
    // A value at the top level of the object belongs to the last key; returns whether it does.
    bool value(Member::Kind kind) {
        if (m_depth != 1 || members.empty()) {
            return false;
        }
        members.back().kind = kind;
        return true;
    }
    int m_depth = 0;
};

std::string dump(const Json& json) {
    // Texts from the input can hold any bytes; invalid UTF-8 is replaced rather than thrown on.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

LineResult badInput(std::size_t lineNumber, std::string message) {
    return {"{\"outcome\":\"BadInput\",\"line\":" + std::to_string(lineNumber) +
                ",\"message\":" + dump(Json(std::move(message))) + "}",
            true,
            {}};
}

// Short, printable form of a control name taken from the input, for messages.
std::string shownName(std::string_view name) {
    constexpr std::size_t limit = 40;
    std::string out = "\"";
    out += name.substr(0, limit);
    if (name.size() > limit) {
        out += "...";
    }
    out += '"';
    return out;
}

// The selected index of a list box: an integer from -1 (nothing selected) to `last`.
std::optional<int> listIndex(const Member& member, long long last) {
    if (member.kind == Member::Kind::Unsigned) {
        return member.unsignedInteger <= static_cast<std::uint64_t>(last)
                   ? std::optional<int>(static_cast<int>(member.unsignedInteger))
                   : std::nullopt;
    }
    if (member.kind == Member::Kind::Integer) {
        return member.integer >= -1 && member.integer <= last
                   ? std::optional<int>(static_cast<int>(member.integer))
                   : std::nullopt;
    }
    return std::nullopt;
}

std::string knownControls(const Designer& window) {
    std::string out;
    for (const InputBox& box : window.inputBoxes) {
        out += out.empty() ? "" : ", ";
        out += box.name;
    }
    for (const ListEntries& list : window.lists) {
        out += ", ";
        out += list.name;
    }
    return out;
}

// True when one of the eight bytes in `v` is a control character, a quote or a backslash.
// Bytes of multi-byte UTF-8 sequences (0x80 and up) never match.
constexpr bool needsEscape(std::uint64_t v) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    const auto zeroByte = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
    return (((v - ones * 0x20) & ~v & highs) | zeroByte(v ^ (ones * '"')) |
            zeroByte(v ^ (ones * '\\'))) != 0;
}

// Appends `text` as a JSON string. The design's texts are valid UTF-8 (literals, numbers and
// catalogue entries), so only quotes, backslashes and control characters need escaping; runs
// of eight bytes that need none are copied as they are.
void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (i + 8 <= text.size()) {
            std::uint64_t block;
            std::memcpy(&block, text.data() + i, sizeof block);
            if (!needsEscape(block)) {
                i += 8;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        out.append(text, start, i - start);
        start = i + 1;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else {
            constexpr char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
        ++i;
    }
    out.append(text, start, text.size() - start);
    out += '"';
}

} // namespace

LineResult designLine(const Designer& window, std::string_view line, std::size_t lineNumber,
                      const LineOptions& options) {

    LineEvents reader;
    if (!Json::sax_parse(line, &reader)) {
        // The parser's message ends with the text it last read, which can be the whole line.
        constexpr std::size_t longest = 200;
        std::string message = reader.error.substr(0, longest);
        if (reader.error.size() > longest) {
            message += "...";
        }
        return badInput(lineNumber, "not valid JSON: " + message);
    }
    if (!reader.topIsObject) {
        return badInput(lineNumber, "a line must hold one JSON object of controls");
    }

    LineForm form(window);
    const std::string textMessage = " is a text box: give its text as a JSON string";
    // A control named twice would be designed with whichever came last: refused instead.
    std::array<bool, 8> boxGiven{};
    std::array<bool, 8> listGiven{};
    std::vector<std::string_view> resultsGiven;
    const auto twice = [&](const Member& member) {
        return badInput(lineNumber, "control " + shownName(member.name) +
                                        " is named twice; give each control once");
    };
    bool designerGiven = false;
    bool versionGiven = false;
    // Lists given as "auto": the search chooses them.
    std::vector<std::string_view> searched;
    for (const Member& member : reader.members) {
        // A design file's own members: its designer must be this one, its version one we read.
        if (member.name == "designer") {
            if (std::exchange(designerGiven, true)) {
                return twice(member);
            }
            if (member.kind != Member::Kind::String || member.text != window.name) {
                return badInput(lineNumber, "the line is a design of another designer " +
                                                shownName(member.text) + "; this is the " +
                                                std::string(window.name) + " designer");
            }
            continue;
        }
        if (member.name == "version") {
            if (std::exchange(versionGiven, true)) {
                return twice(member);
            }
            if (!(member.kind == Member::Kind::Unsigned && member.unsignedInteger == 1) &&
                !(member.kind == Member::Kind::Integer && member.integer == 1)) {
                return badInput(lineNumber, "the line is a design file of a version this "
                                            "program does not read (it reads version 1)");
            }
            continue;
        }
        if (const auto slot = form.boxSlot(member.name)) {
            if (std::exchange(boxGiven[*slot], true)) {
                return twice(member);
            }
            if (member.kind != Member::Kind::String) {
                return badInput(lineNumber, shownName(member.name) + textMessage);
            }
            form.setText(*slot, member.text);
            continue;
        }
        if (const auto slot = form.listSlot(member.name)) {
            if (std::exchange(listGiven[*slot], true)) {
                return twice(member);
            }
            const long long last = static_cast<long long>(window.lists[*slot].entries.size()) - 1;
            const bool searchable = selection::isSearchable(window, window.lists[*slot].name);
            if (member.kind == Member::Kind::String && isAutoWord(member.text)) {
                if (!searchable) {
                    return badInput(lineNumber, shownName(member.name) +
                                                    " is not chosen by the program; \"auto\" is "
                                                    "taken by " +
                                                    searchableListNames(window));
                }
                searched.push_back(window.lists[*slot].name);
                continue;
            }
            const std::optional<int> index = listIndex(member, last);
            if (!index) {
                return badInput(
                    lineNumber,
                    shownName(member.name) +
                        " is a list: give the selected index as an integer from -1 to " +
                        std::to_string(last) +
                        (searchable ? ", or \"auto\" for the lightest entry that passes" : ""));
            }
            form.select(*slot, *index);
            continue;
        }
        if (window.writes(member.name)) {
            if (std::ranges::find(resultsGiven, member.name) != resultsGiven.end()) {
                return twice(member);
            }
            resultsGiven.push_back(member.name);
            // A result box as the window shows it: the design replaces it, so it is not read.
            if (member.kind != Member::Kind::String) {
                return badInput(lineNumber, shownName(member.name) + textMessage);
            }
            continue;
        }
        return badInput(lineNumber, "unknown control " + shownName(member.name) +
                                        "; the inputs are " + knownControls(window));
    }

    std::optional<selection::SearchResult> search;
    if (!searched.empty()) {
        search = selection::chooseLightest(window, form, searched, options.checkSettings);
        if (!search->found && !search->stoppedEarly) {
            return {nothingPassesJson(window, form, *search), false, "no connection passes"};
        }
        // The chosen entries, designed as any line; a window that cannot be designed whatever
        // the choice is answered as it would be without the search.
        for (const selection::Choice& choice : search->selections) {
            form.select(*form.listSlot(choice.list), choice.index);
        }
    }

    // One answer per thread, kept from line to line so that its buffers are reused.
    thread_local DesignAnswer answer;
    thread_local Worksheet record;
    thread_local CodeCheck check;
    answer.worksheet = options.steps ? &record : nullptr;
    answer.codeCheck = options.steps ? &check : nullptr;
    answer.codeCheckSettings = &options.checkSettings;
    answer.detail = options.detail;
    window.run(form, NumberLocale{}, answer);
    const std::string_view words = window.outcomeOf(answer).words;
    std::string out;
    out.reserve(2048); // a designed bolted answer is about 1.5 kB
    out += "{\"outcome\":";
    appendJsonString(out, window.outcomeOf(answer).name);
    if (!answer.invalidBox.empty()) {
        out += ",\"control\":";
        appendJsonString(out, answer.invalidBox);
        out += ",\"message\":";
        appendJsonString(out, std::string(answer.invalidBox) + " does not hold a number (" +
                                  std::string(numberErrorText(answer.numberError)) + ")");
        out += '}';
        return {std::move(out), false, words};
    }
    out += ",\"controls\":{";
    bool first = true;
    for (const ControlUpdate& update : answer.updates) {
        if (!first) {
            out += ',';
        }
        first = false;
        appendJsonString(out, update.control.displayName());
        out += ':';
        appendJsonString(out, update.text);
    }
    out += '}';
    if (search && search->found) {
        out += ',';
        out += chosenJson(*search);
    }
    if (options.steps) {
        out += ',';
        out += worksheetJson(record);
        out += ',';
        out += codeCheckJson(check);
    }
    out += '}';
    return {std::move(out), false, words};
}

Summary run(const Designer& designer, LineReader& lines, std::ostream& out,
            const LineOptions& options) {
    Summary summary;
    for (;;) {
        const LineReader::Status status = lines.next();
        if (status == LineReader::Status::End) {
            break;
        }
        if (status == LineReader::Status::Failed) {
            summary.failure = lines.error();
            break;
        }
        LineResult result;
        if (status == LineReader::Status::TooLong) {
            result =
                badInput(lines.lineNumber(), "the line is longer than " +
                                                 std::to_string(lines.limit() / (1024 * 1024)) +
                                                 " MiB; a line holds one connection's controls");
        } else {
            const std::string_view line = lines.text();
            if (std::all_of(line.begin(), line.end(),
                            [](char c) { return c == ' ' || c == '\t'; })) {
                continue;
            }
            result = designLine(designer, line, lines.lineNumber(), options);
        }
        out << result.json << '\n';
        (result.badInput ? summary.badInput : summary.designed) += 1;
    }
    return summary;
}

Summary run(const Designer& designer, std::istream& in, std::ostream& out,
            const LineOptions& options) {
    LineReader lines(in);
    return run(designer, lines, out, options);
}

} // namespace shearconn::batch
