#pragma once
// Small pieces shared by the two design calculations: storing an extended-precision value once
// into a 32-bit or 64-bit number, building result texts while watching for values that have no
// text (a run stops rather than show them), the select-or-stop cascade over the lists, the
// table of a result's texts with the controls they are written to, and putting a kept result
// back to a fresh one without giving up its text buffers.

#include "common/controls.h"
#include "common/designer.h"
#include "common/number.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shearconn {

// Rounds once to a 32-bit float; beyond the float range the value becomes an infinity (as the
// hardware conversion does) instead of leaving the result to the compiler.
inline float toFloat(long double value) {
    constexpr long double limit = std::numeric_limits<float>::max();
    if (std::isnan(value)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (value > limit || value < -limit) {
        return value > 0 ? std::numeric_limits<float>::infinity()
                         : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

// Rounds once to a 64-bit double, with the same care at the ends of the range.
inline double toDouble(long double value) {
    constexpr long double limit = std::numeric_limits<double>::max();
    if (std::isnan(value)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (value > limit || value < -limit) {
        return value > 0 ? std::numeric_limits<double>::infinity()
                         : -std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(value);
}

// Replaces `out` with literal pieces and number texts joined in order, in the buffer `out`
// already has when it is large enough. No piece may view `out` itself (it is emptied first).
inline void concatInto(std::string& out, std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) {
        size += piece.size();
    }
    out.clear();
    out.resize(size);
    char* at = out.data();
    for (const std::string_view piece : pieces) {
        at = std::copy(piece.begin(), piece.end(), at);
    }
}

// Number texts for one design run. A value that is not finite has no text: the builder writes
// a marker in its place and remembers it, and the run ends, when a marker was written, with
// hasNonFiniteText() checking the texts it hands out, so that only a number the window would
// really show stops the run.
class ResultTexts {
public:
    explicit ResultTexts(const NumberLocale& locale) : m_locale(locale) {}

    std::string operator()(float value) {
        return std::isfinite(value) ? numberText(value, m_locale) : marker();
    }
    std::string operator()(double value) {
        return std::isfinite(value) ? numberText(value, m_locale) : marker();
    }
    std::string operator()(int value) { return numberText(value); }

    // True once a value without a text has been asked for in this run.
    bool wroteMarker() const { return m_wroteMarker; }

    // True when one of `texts` holds a number that has no text.
    static bool hasNonFiniteText(std::initializer_list<const std::string*> texts) {
        for (const std::string* text : texts) {
            if (text->find(markerChar) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    static constexpr char markerChar = '\x01';
    std::string marker() {
        m_wroteMarker = true;
        return std::string(1, markerChar);
    }

    const NumberLocale& m_locale;
    bool m_wroteMarker = false;
};

// One input box as a design run reads it: converted to a 32-bit number, or kept as its text.
struct InputRead {
    std::string_view box;
    float* number = nullptr;
    std::string* text = nullptr;
};

// The first box that did not hold a number, and why; an empty box name when all did.
struct ConversionFailure {
    std::string_view box;
    NumberError error = NumberError::None;
};

// Reads the boxes in the given order and stops at the first one that does not hold a number.
inline ConversionFailure readInputs(const FormView& form, const NumberLocale& locale,
                                    std::initializer_list<InputRead> boxes) {
    for (const InputRead& read : boxes) {
        if (read.text != nullptr) {
            *read.text = form.text(read.box);
            continue;
        }
        const ParsedNumber<float> number = textToNumber<float>(form.text(read.box), locale);
        if (!number.ok()) {
            return {read.box, number.error};
        }
        *read.number = number.value;
    }
    return {};
}

// The selected index of a list as the design's 16-bit field (-1: nothing selected).
inline std::int16_t selectionOf(const FormView& form, std::string_view list) {
    return static_cast<std::int16_t>(std::clamp(form.selectedIndex(list), -1, 0x7FFF));
}

// True when `index` selects an entry of `table`.
template <typename Table> constexpr bool validIndex(std::int16_t index, const Table& table) {
    return index >= 0 && static_cast<std::size_t>(index) < table.size();
}

// One list the design needs a selection in, and the outcome and message when it has none.
template <typename Outcome> struct RequiredSelection {
    std::int16_t index;
    std::size_t entries;
    Outcome missing;
    std::string_view message;
};

// The first list, in the window's order, that has no selection; nothing when every list has
// one.
template <typename Outcome>
std::optional<RequiredSelection<Outcome>>
firstMissingSelection(std::initializer_list<RequiredSelection<Outcome>> lists) {
    for (const RequiredSelection<Outcome>& list : lists) {
        if (list.index < 0 || static_cast<std::size_t>(list.index) >= list.entries) {
            return list;
        }
    }
    return std::nullopt;
}

// A text of a design result and the control it is written to. `text` null: the control is
// written empty. A run writes the control when its outcome is in `writtenFor`.
template <typename Result> struct ResultText {
    ResultControl result;
    std::string Result::*text;
    OutcomeSet writtenFor;
};

// The results-table view of a table of result texts.
template <typename Result, std::size_t N>
constexpr std::array<ResultControl, N>
resultControls(const std::array<ResultText<Result>, N>& rows) {
    std::array<ResultControl, N> controls{};
    for (std::size_t i = 0; i < N; ++i) {
        controls[i] = rows[i].result;
    }
    return controls;
}

// Appends the write-back of `result` for `outcome`: each control the outcome writes, in table
// order, with its text.
template <typename Result, std::size_t N, typename Outcome>
void appendWriteBack(const std::array<ResultText<Result>, N>& rows, const Result& result,
                     Outcome outcome, std::vector<ControlUpdate>& updates) {
    for (const ResultText<Result>& row : rows) {
        if (row.writtenFor.contains(outcome)) {
            updates.push_back(
                {row.result.control, row.text != nullptr ? result.*row.text : std::string()});
        }
    }
}

// Puts `result` back to a freshly constructed one. Copying an empty text into a text keeps the
// buffer the text already has, so the texts of the next design are built without allocating
// them anew. (`rows` names the texts; every field is reset, texts or not.)
template <typename Result, std::size_t N>
void resetKeepingBuffers(Result& result, const std::array<ResultText<Result>, N>& /*rows*/) {
    static const Result fresh{};
    result = fresh;
}

// True when a text listed in `rows` holds a number that has no text (ResultTexts' marker).
template <typename Result, std::size_t N>
bool holdsNonFiniteText(const std::array<ResultText<Result>, N>& rows, const Result& result) {
    for (const ResultText<Result>& row : rows) {
        if (row.text != nullptr && ResultTexts::hasNonFiniteText({&(result.*row.text)})) {
            return true;
        }
    }
    return false;
}

// The run function of a designer's description, over its calculation. `Calculation` names the
// designer's records and functions:
//   using Input, Result;  static constexpr auto& texts (its ResultText table);
//   read(form, locale, input, result) -> bool;  design(input, result, locale[, Worksheet&]);
//   checkApplies(outcome) -> bool;  check(input, result, settings) -> CodeCheck;
//   detail(input, result, locale, geometry);  fillNumbers(result, numbers).
// The result is kept from one run to the next on each thread, so that its texts are rebuilt in
// the buffers they already have; the record, the check and the detail's geometry are made only
// when the answer asks.
template <typename Calculation>
void answerRun(const FormView& form, const NumberLocale& locale, DesignAnswer& answer) {
    thread_local typename Calculation::Result result;
    typename Calculation::Input input;
    if (Calculation::read(form, locale, input, result)) {
        if (answer.worksheet != nullptr) {
            Calculation::design(input, result, locale, *answer.worksheet);
        } else {
            Calculation::design(input, result, locale);
        }
    } else if (answer.worksheet != nullptr) {
        answer.worksheet->clear();
    }
    if (answer.codeCheck != nullptr) {
        static const CodeCheckSettings defaults;
        *answer.codeCheck =
            Calculation::checkApplies(result.outcome)
                ? Calculation::check(input, result,
                                     answer.codeCheckSettings != nullptr ? *answer.codeCheckSettings
                                                                         : defaults)
                : CodeCheck{};
    }
    if (answer.detail != nullptr) {
        Calculation::detail(input, result, locale, *answer.detail);
    }
    answer.outcome = static_cast<std::size_t>(result.outcome);
    answer.updates.clear();
    appendWriteBack(Calculation::texts, result, result.outcome, answer.updates);
    answer.invalidBox = result.invalidBox;
    answer.numberError = result.numberError;
    Calculation::fillNumbers(result, answer.numbers);
}

} // namespace shearconn
