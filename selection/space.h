#pragma once
// The search of selection/search.h, written once over a designer's candidate space.
//
// A space (welded_space.cpp, bolted_space.cpp) gives the designer's records and calculation,
// the lists a search may choose (each with the input fields that hold its index and entry text,
// as the designer's reading of the window fills them), what a designed connection must have
// (bolts, welds above zero) and its weight, the order of lightness:
//   using Input, Result, Weight (ordered by operator<=>, the first member deciding first);
//   static const Designer& designer();
//   static constexpr std::array<Dimension<Input>, N> dimensions;
//   read(form, locale, input, result) -> bool;  design(input, result, locale);
//   check(input, result, settings) -> CodeCheck;  connection(result) -> Refusal;
//   weight(input, result) -> Weight.
// The window is read once; each candidate then only changes the searched lists' fields of the
// input. Every candidate is designed in list order (the last searched list fastest); those the
// method designs with a connection are sorted by weight (then list order) and checked in that
// order until one passes. Standard library only.

#include "selection/search.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shearconn::selection {

// A list a search may choose: its entries and the input fields its selection is read into.
template <typename Input> struct Dimension {
    std::string_view list;
    std::span<const std::string_view> entries;
    std::int16_t Input::*index;
    std::string Input::*text = nullptr; // the entry's text, for a list whose text is read
};

template <typename Space>
SearchResult searchSpace(const FormView& form, std::span<const std::string_view> lists,
                         const CodeCheckSettings& settings, const NumberLocale& locale) {
    using Input = typename Space::Input;
    using Result = typename Space::Result;
    using Weight = typename Space::Weight;
    constexpr auto& dimensions = Space::dimensions;
    constexpr std::size_t count = dimensions.size();
    const Designer& designer = Space::designer();

    std::array<bool, count> searched{};
    std::size_t combinations = 1;
    for (std::size_t d = 0; d < count; ++d) {
        searched[d] = std::ranges::find(lists, dimensions[d].list) != lists.end();
        if (searched[d]) {
            combinations *= dimensions[d].entries.size();
        }
    }
    // The entry of each searched list in the k-th combination.
    const auto entriesOf = [&](std::size_t k) {
        std::array<std::int16_t, count> entries{};
        for (std::size_t d = count; d-- > 0;) {
            if (searched[d]) {
                const std::size_t size = dimensions[d].entries.size();
                entries[d] = static_cast<std::int16_t>(k % size);
                k /= size;
            }
        }
        return entries;
    };
    const auto choicesOf = [&](std::size_t k) {
        const auto entries = entriesOf(k);
        std::vector<Choice> choices;
        for (std::size_t d = 0; d < count; ++d) {
            if (searched[d]) {
                choices.push_back({dimensions[d].list, entries[d]});
            }
        }
        return choices;
    };

    // The design result is kept from one candidate to the next, so its texts keep their buffers.
    thread_local Result result;
    Input input;
    const auto select = [&](std::size_t k) {
        const auto entries = entriesOf(k);
        for (std::size_t d = 0; d < count; ++d) {
            if (searched[d]) {
                const Dimension<Input>& dimension = dimensions[d];
                input.*dimension.index = entries[d];
                if (dimension.text != nullptr) {
                    (input.*dimension.text)
                        .assign(dimension.entries[static_cast<std::size_t>(entries[d])]);
                }
            }
        }
    };
    const auto kindOf = [&](auto outcome) {
        return designer.outcomes[static_cast<std::size_t>(outcome)].kind;
    };

    SearchResult out;
    if (!Space::read(form, locale, input, result)) {
        out.stoppedEarly = true;
        out.outcome = static_cast<std::size_t>(result.outcome);
        out.selections = choicesOf(0);
        return out;
    }

    struct Candidate {
        Weight weight;
        std::size_t k;
    };
    thread_local std::vector<Candidate> designed;
    designed.clear();
    std::size_t last = 0;
    for (std::size_t k = 0; k < combinations; ++k) {
        select(k);
        Space::design(input, result, locale);
        ++out.tried;
        last = k;
        out.outcome = static_cast<std::size_t>(result.outcome);
        const OutcomeKind kind = kindOf(result.outcome);
        if (kind == OutcomeKind::InvalidNumber || kind == OutcomeKind::MissingSelection) {
            // Not the candidate's doing: every other one would end the same way.
            out.stoppedEarly = true;
            out.selections = choicesOf(k);
            return out;
        }
        if (kind != OutcomeKind::Designed) {
            out.refusal = Refusal::Method;
            continue;
        }
        out.refusal = Space::connection(result);
        if (out.refusal == Refusal::None) {
            designed.push_back({Space::weight(input, result), k});
        }
    }

    std::ranges::stable_sort(designed, [](const Candidate& a, const Candidate& b) {
        return (a.weight <=> b.weight) < 0;
    });
    for (const Candidate& candidate : designed) {
        select(candidate.k);
        Space::design(input, result, locale);
        const CodeCheck check = Space::check(input, result, settings);
        last = candidate.k;
        out.outcome = static_cast<std::size_t>(result.outcome);
        if (check.performed && check.verdict != CheckVerdict::NotSatisfied) {
            out.found = true;
            out.refusal = Refusal::None;
            out.limitState = {};
            out.selections = choicesOf(candidate.k);
            return out;
        }
        out.refusal = Refusal::LimitState;
        out.limitState = {};
        if (const CodeCheckRow* row = check.governingRow(); row != nullptr && !row->ok()) {
            out.limitState = {row->id, row->clause, row->name, row->persianName, row->kind};
        } else if (const auto failed =
                       std::ranges::find(check.rows, RowState::NotSatisfied, &CodeCheckRow::state);
                   failed != check.rows.end()) {
            out.limitState = {failed->id, failed->clause, failed->name, failed->persianName,
                              failed->kind};
        }
    }
    out.selections = choicesOf(last);
    return out;
}

} // namespace shearconn::selection
