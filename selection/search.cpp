/*
 * Sends a search to the welded or bolted candidate space, chosen by which designer object is
 * passed, and keeps answers per thread. The cache key is a byte string built from the designer
 * name, every box's text, each list's selection, the check settings and the decimal separator, so
 * any change to these asks afresh. ChosenView lays the chosen entries over a window, so the
 * ordinary design run reads the chosen indices and texts while boxes and captions still come from
 * the window.
 */
#include "selection/search.h"

#include "bolted/designer.h"
#include "common/recent_results.h"
#include "selection/spaces.h"
#include "welded/designer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace shearconn::selection {

namespace {

constexpr std::array<std::string_view, 2> weldedLists = {"List2", "List3"};
constexpr std::array<std::string_view, 4> boltedLists = {"List2", "List3", "List7", "List8"};
constexpr std::array<std::string_view, 3> boltedWindowLists = {"List2", "List3", "List7"};

// A four-byte length goes before the text, so "ab" then "c" and "a" then "bc" give different keys.
void appendSized(std::string& key, std::string_view text) {
    const auto size = static_cast<std::uint32_t>(text.size());
    key.append(reinterpret_cast<const char*>(&size), sizeof size);
    key.append(text);
}

void appendNumber(std::string& key, double value) {
    // The exact bit pattern is stored, so values that differ only in their last bit, or 0.0 and
    // -0.0, give different keys.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    key.append(reinterpret_cast<const char*>(&bits), sizeof bits);
}

// Everything a search's answer depends on, as one key: the designer, every input box's text,
// every list's selection (a list searched by its mark, not its selection), the check's
// settings and the decimal separator.
std::string questionKey(const Designer& designer, const FormView& form,
                        std::span<const std::string_view> lists, const CodeCheckSettings& settings,
                        const NumberLocale& locale) {
    std::string key;
    key.reserve(160);
    appendSized(key, designer.name);
    for (const InputBox& box : designer.inputBoxes) {
        appendSized(key, form.text(box.name));
    }
    for (const ListEntries& list : designer.lists) {
        const bool searched =
            std::ranges::find(lists, list.name) != lists.end() && isSearchable(designer, list.name);
        // A searched list writes -2 in place of its selection, because the search ignores that
        // selection and changing it must not make a new question.
        const auto index = static_cast<std::int32_t>(searched ? -2 : form.selectedIndex(list.name));
        key.append(reinterpret_cast<const char*>(&index), sizeof index);
    }
    appendNumber(key, settings.loadFactor);
    // The presence flag goes before the value, so an absent reaction and a reaction of 0.0, both
    // written as 0.0, still give different keys.
    key += settings.factoredReaction ? '1' : '0';
    appendNumber(key, settings.factoredReaction.value_or(0.0));
    key += settings.tensileStrength ? '1' : '0';
    appendNumber(key, settings.tensileStrength.value_or(0.0));
    key += settings.threadsExcluded ? '1' : '0';
    appendSized(key, locale.decimalSeparator);
    return key;
}

} // namespace

std::span<const std::string_view> searchableLists(const Designer& designer) {
    // Designers are told apart by address, so only the objects returned by welded::designer() and
    // bolted::designer() are recognised.
    if (&designer == &welded::designer()) {
        return weldedLists;
    }
    if (&designer == &bolted::designer()) {
        return boltedLists;
    }
    return {};
}

// The bolted window leaves List8, the bolt type, to the engineer; other designers search the same
// lists as a batch.
std::span<const std::string_view> windowSearchLists(const Designer& designer) {
    if (&designer == &bolted::designer()) {
        return boltedWindowLists;
    }
    return searchableLists(designer);
}

bool isSearchable(const Designer& designer, std::string_view list) {
    return std::ranges::find(searchableLists(designer), list) != searchableLists(designer).end();
}

SearchResult chooseLightest(const Designer& designer, const FormView& form,
                            std::span<const std::string_view> lists,
                            const CodeCheckSettings& settings, const NumberLocale& locale) {
    const bool welded = &designer == &welded::designer();
    // Any other designer returns a default result with found false, and nothing is cached for it.
    if (!welded && &designer != &bolted::designer()) {
        return {};
    }
    // A schedule asks the same question on many rows: the answer is kept per thread.
    thread_local RecentResults<std::string, SearchResult, 4096> recent;
    // The key is rebuilt on every call; the lambda runs the space search that gives the answer for
    // that key.
    return recent.get(questionKey(designer, form, lists, settings, locale),
                      [&](const std::string&) {
                          return welded ? searchWelded(form, lists, settings, locale)
                                        : searchBolted(form, lists, settings, locale);
                      });
}

const Choice* ChosenView::choiceFor(std::string_view list) const {
    // If several choices name the same list, the first one wins.
    const auto found = std::ranges::find(m_choices, list, &Choice::list);
    return found != m_choices.end() ? &*found : nullptr;
}

int ChosenView::selectedIndex(std::string_view list) const {
    const Choice* choice = choiceFor(list);
    return choice != nullptr ? choice->index : m_window.selectedIndex(list);
}

std::string ChosenView::selectedText(std::string_view list) const {
    const Choice* choice = choiceFor(list);
    if (choice == nullptr) {
        return m_window.selectedText(list);
    }
    const ListEntries* entries = m_designer.list(list);
    // A chosen index outside the list, such as the default -1, gives empty text rather than the
    // window's own selection.
    if (entries == nullptr || choice->index < 0 ||
        static_cast<std::size_t>(choice->index) >= entries->entries.size()) {
        return {};
    }
    return std::string(entries->entries[static_cast<std::size_t>(choice->index)]);
}

} // namespace shearconn::selection
