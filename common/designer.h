#pragma once
// The description of one designer, read by everything that is not the calculation itself.
//
// Each designer (welded/designer.h, bolted/designer.h) describes itself once in a Designer:
// its input boxes and lists with their entries, the label captions of its window design, every
// control a design run writes with the column title the results table gives it, its outcomes
// with their names and plain words, the numbers a checker looks at, its schedule columns, its
// printed report's line table, and the run function that reads a FormView, designs and answers
// with a DesignAnswer. The windows (ui/), the batch command and the schedules (batch/), the
// report pages and the tests loop over these descriptions; none of them names a control of
// its own. A caller that sets DesignAnswer::worksheet also gets the run's record of its working
// (common/worksheet.h), which the calculation sheet prints with the description's sheet names.
// Standard library only.

#include "common/code_check.h"
#include "common/controls.h"
#include "common/detail_geometry.h"
#include "common/number.h"
#include "common/report_line.h"
#include "common/worksheet.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shearconn {

// How a design run ended, as far as the controls it writes are concerned.
enum class OutcomeKind {
    Designed,         // every check passed
    MissingSelection, // a list has no selected entry: only the message box changes
    FailedCheck,      // a design check failed: its own box carries the message
    Stopped,          // values the method cannot design with: only the message box changes
    InvalidNumber,    // a box does not hold a number: nothing is written
};

struct Outcome {
    std::string_view name;  // "Designed", "AngleWeakInShear", ... (the batch command's word)
    std::string_view words; // plain English for the results table: "angle too weak in shear"
    OutcomeKind kind;
};

// A set of a designer's outcomes, one bit per outcome (outcomes are numbered from 0).
class OutcomeSet {
public:
    constexpr OutcomeSet() = default;
    template <typename... Outcomes> static constexpr OutcomeSet of(Outcomes... outcomes) {
        OutcomeSet set;
        ((set.m_bits |= std::uint32_t{1} << static_cast<unsigned>(outcomes)), ...);
        return set;
    }
    template <typename E> constexpr bool contains(E outcome) const {
        return (m_bits >> static_cast<unsigned>(outcome) & 1U) != 0;
    }
    constexpr OutcomeSet operator|(OutcomeSet other) const {
        OutcomeSet set;
        set.m_bits = m_bits | other.m_bits;
        return set;
    }

private:
    std::uint32_t m_bits = 0;
};

// A control a design run writes: a result box, the message box or a label caption, with the
// title of its column in the schedule's results table (column < 0: no column of its own).
struct ResultControl {
    ControlRef control;
    std::string_view title;
    int column = -1; // position among the results table's text columns
};

// A number in the results table: absent (the run did not get that far), or a value held as a
// 32-bit or 64-bit float, a whole number, or a utilisation ratio (shown to three decimals).
struct ResultValue {
    enum class Kind : std::uint8_t { Absent, Single, Double, Whole, Ratio };
    Kind kind = Kind::Absent;
    double value = 0;

    static ResultValue single(float v) { return {Kind::Single, v}; }
    static ResultValue of(double v) { return {Kind::Double, v}; }
    static ResultValue whole(int v) { return {Kind::Whole, static_cast<double>(v)}; }
    // demand / capacity; absent when the capacity is not positive or the ratio not finite.
    static ResultValue ratio(double demand, double capacity);
    bool present() const { return kind != Kind::Absent; }
};

// The text of a results-table number: numberText of the value as it is held, the ratio to three
// decimals, nothing when absent.
std::string resultValueText(const ResultValue& value);

// A column of a connection schedule (CSV), matched by its header to a control.
struct ScheduleColumn {
    // Mark: the row's mark. Text, List: a window control. Check: a value only the limit-state
    // check reads (the factored reaction Vu, the steel's Fu), named by `control`.
    enum class Kind { Mark, Text, List, Check };
    // What a text column's unit in the header may convert from.
    enum class Quantity { None, Force, Stress, LengthCm, LengthMm };

    std::string_view title;   // as help texts and messages name it
    std::string_view aliases; // simplified header names it answers to, separated by '|'
    Kind kind = Kind::Text;
    std::string_view control; // text box or list box
    // List columns: the catalogue value as an engineer writes it, to the list's entry index.
    std::optional<int> (*parse)(std::string_view) = nullptr;
    std::string_view accepted = {}; // what a list column accepts, for messages
    // A text column is read only on rows whose list `onlyWhenList` selects `onlyWhenIndex`
    // (plate girder sizes, web plate sizes); other rows keep the window's default.
    std::string_view onlyWhenList = {};
    int onlyWhenIndex = -1;
    Quantity quantity = Quantity::None;
};

// One design run, as every reader of a design sees it.
struct DesignAnswer {
    std::size_t outcome = 0;            // index into Designer::outcomes
    std::vector<ControlUpdate> updates; // the write-back: controls the run writes, in order
    // InvalidNumber: the box whose text is not a number, and why.
    std::string_view invalidBox;
    NumberError numberError = NumberError::None;
    // One value per Designer::numberTitles.
    std::vector<ResultValue> numbers;
    // The record of the working: set by the caller to ask for it (the run clears it and fills
    // it with the steps and checks it works out); null for the plain run, which records nothing.
    // The caller owns it and keeps it set only for the runs that need it.
    Worksheet* worksheet = nullptr;
    // The limit-state check of the connection the run designed (common/code_check.h): set by
    // the caller to ask for it, with the check's settings (none: the defaults); the run fills
    // it, `performed` false when the design did not get as far as a defined connection. Null
    // for the plain run, which checks nothing.
    CodeCheck* codeCheck = nullptr;
    const CodeCheckSettings* codeCheckSettings = nullptr;
    // The connection the run designed, for its detail drawing (common/detail_geometry.h): set
    // by the caller to ask for it; the run fills it, `present` false when the design did not
    // get as far as a connection with a geometry. Null for the plain run.
    drawing::DetailGeometry* detail = nullptr;
};

struct Designer {
    std::string_view name;        // "welded" or "bolted": the batch command's argument
    std::string_view reportTitle; // the printed report's document name
    std::string_view reportFile;  // suggested file name of its PDF
    std::span<const InputBox> inputBoxes;
    std::span<const ListEntries> lists;
    std::string_view messageBox;
    // Label captions of the window design that a run may change, with their first captions.
    std::span<const LabelCaption> labels;
    std::span<const ResultControl> results;
    std::span<const Outcome> outcomes;
    std::span<const std::string_view> numberTitles;
    std::span<const ScheduleColumn> scheduleColumns;
    std::span<const report::ReportLine> reportLines;
    // Reads the controls, designs and answers. A designer keeps its working result from one run
    // to the next on each thread, so that a run of designs does not allocate its texts anew.
    void (*run)(const FormView& form, const NumberLocale& locale, DesignAnswer& answer);
    // The calculation sheet: its title in Persian and in English, and how it names the window's
    // input boxes and lists, in the order it shows them.
    std::string_view sheetTitle = {};
    std::string_view sheetTitleLatin = {};
    std::span<const SheetInput> sheetInputs = {};

    const Outcome& outcomeOf(const DesignAnswer& answer) const { return outcomes[answer.outcome]; }
    const InputBox* inputBox(std::string_view box) const;
    const ListEntries* list(std::string_view name) const;
    // True for a control that a run writes (a result box given as input is not read).
    bool writes(std::string_view box) const;
};

// A MapFormView of the window as its load handler leaves it: the lists' entries, the default
// texts and the label captions of the window design.
MapFormView loadedWindow(const Designer& designer);

} // namespace shearconn
