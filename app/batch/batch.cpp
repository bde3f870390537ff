/*
 * Designs one connection for each JSON line, with either the welded or the bolted designer window.
 * designLine parses the line and starts a MapFormView holding the window's default texts. It then
 * applies each named control: text boxes take strings, lists take indices, and result boxes are
 * checked and ignored. It runs the designer through the WindowControls function pointer and builds
 * one JSON answer. The answer gives the outcome, plus either the box that did not hold a number or
 * the controls the design writes. Any fault in the line itself gives a BadInput answer naming the
 * line, and run goes on with the next line.
 */
#include "app/batch/batch.h"

#include "bolted/design.h"
#include "bolted/form.h"
#include "welded/design.h"
#include "welded/form.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <span>

namespace shearconn::batch {

namespace {

using Json = nlohmann::ordered_json;

// What a design run tells the batch: the outcome's name, the write-back, and for a text that
// is not a number, the box and why.
struct DesignAnswer {
    // The designer's outcome name, written as "outcome" in the answer.
    std::string_view outcome;
    // The controls the design writes and their new texts, which become the "controls" object.
    std::vector<ControlUpdate> updates;
    // The text box whose text could not be read as a number; empty when every box held one.
    std::string_view invalidBox;
    NumberError numberError = NumberError::None;
};

// One designer window as the batch sees it.
struct WindowControls {
    // The names and default texts the line may set, and the lists with their entries; together
    // these bound each list's index.
    std::span<const InputBox> inputBoxes;
    std::span<const ListEntries> lists;
    std::span<const std::string_view> resultBoxes;
    // Runs one designer on a filled form and reduces its result to what the answer needs.
    DesignAnswer (*design)(const FormView&);
};

// Reads the write-back from the same result, so the controls reported are the ones this design
// wrote.
DesignAnswer designWelded(const FormView& form) {
    const welded::WeldedConnectionResult result = welded::runWeldedDesign(form);
    return {welded::outcomeName(result.outcome), welded::weldedWriteBack(result), result.invalidBox,
            result.numberError};
}

DesignAnswer designBolted(const FormView& form) {
    const bolted::BoltedConnectionResult result = bolted::runBoltedDesign(form);
    return {bolted::outcomeName(result.outcome), bolted::boltedWriteBack(result), result.invalidBox,
            result.numberError};
}

// Built once on first use. Any designer other than Welded gets the bolted window.
const WindowControls& controlsOf(Designer designer) {
    static const WindowControls weldedWindow{welded::inputBoxes, welded::lists, welded::resultBoxes,
                                             &designWelded};
    static const WindowControls boltedWindow{bolted::inputBoxes, bolted::lists, bolted::resultBoxes,
                                             &designBolted};
    return designer == Designer::Welded ? weldedWindow : boltedWindow;
}

// One line without indentation (-1). Non-ASCII text is written as it is, not escaped. Invalid
// UTF-8 becomes U+FFFD, so dump does not throw.
std::string dump(const Json& json) {
    // Texts from the input can hold any bytes; invalid UTF-8 is replaced rather than thrown on.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The true flag makes run count the line as bad input.
LineResult badInput(std::size_t lineNumber, std::string message) {
    Json answer;
    answer["outcome"] = "BadInput";
    answer["line"] = lineNumber;
    answer["message"] = std::move(message);
    return {dump(answer), true};
}

// Short, printable form of a control name taken from the input, for messages.
std::string shownName(std::string_view name) {
    // A control name longer than 40 bytes is cut to its first 40 bytes and followed by "...".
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
std::optional<int> listIndex(const Json& value, long long last) {
    // nlohmann stores a parsed non-negative integer as unsigned, so 6 is handled here and -1 falls
    // through to the signed branch. With 8 entries (last 7), 6 gives 6, 8 gives nothing, and 6.0
    // or "6" gives nothing, since they are not integers.
    if (value.is_number_unsigned()) {
        const auto index = value.get<std::uint64_t>();
        return index <= static_cast<std::uint64_t>(last)
                   ? std::optional<int>(static_cast<int>(index))
                   : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto index = value.get<std::int64_t>();
        return index >= -1 && index <= last ? std::optional<int>(static_cast<int>(index))
                                            : std::nullopt;
    }
    return std::nullopt;
}

// The text box names and then the list names, separated by commas, for the unknown-control
// message.
std::string knownControls(const WindowControls& window) {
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

} // namespace

LineResult designLine(Designer designer, std::string_view line, std::size_t lineNumber) {
    const WindowControls& window = controlsOf(designer);

    Json input;
    try {
        // Invalid JSON throws, and the parser's message is put into the answer.
        input = Json::parse(line);
    } catch (const Json::exception& error) {
        return badInput(lineNumber, std::string("not valid JSON: ") + error.what());
    }
    // A line holding an array, a string or a number is refused as a whole.
    if (!input.is_object()) {
        return badInput(lineNumber, "a line must hold one JSON object of controls");
    }

    MapFormView form(window.lists);
    // The defaults go in first, so a text box the line leaves out holds the window's default text,
    // as a newly opened window does.
    for (const InputBox& box : window.inputBoxes) {
        form.setText(box.name, std::string(box.defaultText));
    }
    // Controls are applied in the line's own order; ordered_json keeps the order of the keys. The
    // first bad control ends the line, and no design is run.
    for (const auto& [name, value] : input.items()) {
        // Names must match exactly; case matters.
        const auto box = std::find_if(window.inputBoxes.begin(), window.inputBoxes.end(),
                                      [&](const InputBox& b) { return b.name == name; });
        if (box != window.inputBoxes.end()) {
            if (!value.is_string()) {
                return badInput(lineNumber,
                                shownName(name) + " is a text box: give its text as a JSON string");
            }
            form.setText(box->name, value.get<std::string>());
            continue;
        }
        const auto list = std::find_if(window.lists.begin(), window.lists.end(),
                                       [&](const ListEntries& l) { return l.name == name; });
        if (list != window.lists.end()) {
            // -1 means nothing is selected; the highest index allowed is the number of entries
            // minus one.
            const long long last = static_cast<long long>(list->entries.size()) - 1;
            const std::optional<int> index = listIndex(value, last);
            if (!index) {
                return badInput(
                    lineNumber,
                    shownName(name) +
                        " is a list: give the selected index as an integer from -1 to " +
                        std::to_string(last));
            }
            form.select(list->name, *index);
            continue;
        }
        const bool resultBox = std::find(window.resultBoxes.begin(), window.resultBoxes.end(),
                                         name) != window.resultBoxes.end();
        // A line copied from a full window state may hold the result boxes too. They must still be
        // strings, but the design overwrites them, so their texts are dropped.
        if (resultBox) {
            // A result box as the window shows it: the design replaces it, so it is not read.
            if (!value.is_string()) {
                return badInput(lineNumber,
                                shownName(name) + " is a text box: give its text as a JSON string");
            }
            continue;
        }
        return badInput(lineNumber, "unknown control " + shownName(name) + "; the inputs are " +
                                        knownControls(window));
    }

    // The design runs on the whole form only after every control in the line has been accepted.
    const DesignAnswer answer = window.design(form);
    Json out;
    out["outcome"] = answer.outcome;
    // A box that does not hold a number gives an answer with no controls. It is still a designed
    // line, not bad input.
    if (!answer.invalidBox.empty()) {
        out["control"] = answer.invalidBox;
        out["message"] = std::string(answer.invalidBox) + " does not hold a number (" +
                         std::string(numberErrorText(answer.numberError)) + ")";
        return {dump(out), false};
    }
    // The keys are the controls' display names. If two updates share a display name, the later one
    // wins.
    Json controls = Json::object();
    for (const ControlUpdate& update : answer.updates) {
        controls[update.control.displayName()] = update.text;
    }
    out["controls"] = std::move(controls);
    return {dump(out), false};
}

Summary run(Designer designer, std::istream& in, std::ostream& out) {
    Summary summary;
    std::string line;
    std::size_t lineNumber = 0;
    // Lines are counted before blank ones are skipped, so line numbers in answers match the input
    // file.
    while (std::getline(in, line)) {
        ++lineNumber;
        // Removes the carriage return at the end of a line from a file with CRLF line endings.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Lines of blanks or tabs give no answer at all.
        if (std::all_of(line.begin(), line.end(),
                        [](char c) { return c == ' ' || c == '\t' || c == '\r'; })) {
            continue;
        }
        const LineResult result = designLine(designer, line, lineNumber);
        // Every other line gets exactly one answer line. Any line that is not bad input counts as
        // designed, whatever its outcome.
        out << result.json << '\n';
        (result.badInput ? summary.badInput : summary.designed) += 1;
    }
    return summary;
}

} // namespace shearconn::batch
