#pragma once
// Choosing for the engineer: the lightest connection that the design method designs and the
// limit-state check passes, among the catalogue entries of the lists left to the program.
//
// How the pieces fit. A search is asked with a designer's description, the window's controls as
// the engineer left them (a FormView) and the lists the program is to choose; every other
// control stays as given. searchableLists() names the lists a designer's search can choose:
// the angle and the number of angles (welded); the piece, the bolt columns, the bolt diameter
// and the bolt type (bolted). The search (search.cpp, over the candidate spaces of
// welded_space.cpp and bolted_space.cpp) designs every combination of the chosen lists' entries
// with the designer's own calculation, keeps those the method designs (outcome Designed) with
// bolts and welds of a size above zero, orders them by weight and checks them to AISC 360-16
// Chapter J, lightest first, until one passes: the check was made and its verdict is not
// "not satisfied" (limit states it could not check do not fail it). Nothing else decides.
//
// The order, the first difference deciding:
//   welded: steel of the angles (number x catalogue area x L), then Da + Db, then fewer angles;
//   bolted: bolts (per column x columns), then steel of the piece (an angle's catalogue area
//           x L, a web plate's b x t x L), then the smaller bolt diameter, then the bolt type in
//           list order.
// Candidates equal in all of these come in list order (the first list's entries slowest).
//
// The answer names the chosen entries; when nothing passes it names the last candidate tried
// and why it failed, and offers no design. The batch lines, the schedules and the windows all
// ask here and then select the chosen entries and design them with the ordinary run, so what
// they show is what designing those entries by hand gives. Answers are kept per thread for each
// distinct question (every input text and selection, the searched lists, the check's settings
// and the decimal separator), as the check keeps its weld groups. Standard library only.

#include "common/code_check.h"
#include "common/controls.h"
#include "common/designer.h"
#include "common/number.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shearconn::selection {

// The lists of `designer` the search can choose, in the window's order; empty for a designer
// it does not know.
std::span<const std::string_view> searchableLists(const Designer& designer);

// The lists the window's "Choose the lightest connection" chooses: the angle and the number of
// angles (welded); the piece, the bolt columns and the bolt diameter (bolted). The beam, the
// electrode, the inspection and the bolt type stay as the engineer selected them.
std::span<const std::string_view> windowSearchLists(const Designer& designer);

bool isSearchable(const Designer& designer, std::string_view list);

// One list's entry.
struct Choice {
    std::string_view list;
    int index = -1;
    friend bool operator==(const Choice&, const Choice&) = default;
};

// Why a candidate did not pass.
enum class Refusal : std::uint8_t {
    None,       // it passed
    Method,     // the design method did not design it (`outcome` says how it ended)
    NoBolts,    // designed with no bolts (the bolts per column round to none)
    NoWeld,     // designed with a weld of size zero
    LimitState, // the limit-state check is not satisfied (`limitState`: the governing one)
};

struct SearchResult {
    bool found = false;
    // The searched lists, in the window's order, with the chosen entries; when nothing passes,
    // with the entries of the last candidate tried.
    std::vector<Choice> selections;
    // Candidates designed.
    std::size_t tried = 0;
    // The window itself cannot be designed with any candidate: a box that does not hold a
    // number, or a list that is not searched and has no selection (`outcome` says which). The
    // caller designs `selections` with the ordinary run and answers as for any such window.
    bool stoppedEarly = false;
    // Nothing passes: why the last candidate tried failed, and the method's outcome for it
    // (an index into Designer::outcomes).
    Refusal refusal = Refusal::None;
    std::size_t outcome = 0;
    RowText limitState{}; // the governing limit state of a LimitState refusal
};

// Searches `lists` (each one of searchableLists(designer); others are not searched) of the
// window `form`, with the check's settings and the decimal separator the boxes are read with.
SearchResult chooseLightest(const Designer& designer, const FormView& form,
                            std::span<const std::string_view> lists,
                            const CodeCheckSettings& settings = {},
                            const NumberLocale& locale = {});

// A window with some lists' selections put over it: what designing `choices` on `window` reads.
class ChosenView final : public FormView {
public:
    ChosenView(const Designer& designer, const FormView& window, std::span<const Choice> choices)
        : m_designer(designer), m_window(window), m_choices(choices) {}

    std::string text(std::string_view box) const override { return m_window.text(box); }
    int selectedIndex(std::string_view list) const override;
    std::string selectedText(std::string_view list) const override;
    std::string caption(std::string_view labelArray, int element) const override {
        return m_window.caption(labelArray, element);
    }

private:
    const Choice* choiceFor(std::string_view list) const;

    const Designer& m_designer;
    const FormView& m_window;
    std::span<const Choice> m_choices;
};

// The connection the lists of `window` select, in the words of the window's lists:
// "2L80x80x8" (welded), "web plate, 2 columns, M20 8.8" or "L80x80x8, 1 column, M16 A325"
// (bolted). A list without a selection shows as "?".
std::string configurationText(const Designer& designer, const FormView& window);

// Why the last candidate tried failed, in plain English: the method's outcome in words ("angle
// too weak in shear"), "no bolts", "a weld of 0 mm", or "limit state not satisfied: <name>
// (<clause>)".
std::string refusalText(const Designer& designer, const SearchResult& search);

// "no candidate passes (10 tried); the last tried, 2L150x150x15: angle too weak in shear", the
// last candidate as `window` with its selections put over it.
std::string nothingPassesText(const Designer& designer, const FormView& window,
                              const SearchResult& search);

} // namespace shearconn::selection
