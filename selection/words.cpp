// The search's answers in words: the chosen connection as the window's lists name it, and why
// nothing passed.

#include "bolted/catalogue.h"
#include "common/text.h"
#include "selection/search.h"

#include <string>

namespace shearconn::selection {

namespace {

// The selected entry's text, "?" when the list has no selection.
std::string entry(const FormView& window, std::string_view list) {
    return window.selectedIndex(list) < 0 ? std::string("?")
                                          : std::string(trimmed(window.selectedText(list)));
}

} // namespace

std::string configurationText(const Designer& designer, const FormView& window) {
    if (designer.name == "welded") {
        // The number of angles in front of the angle, as the angle designation writes it.
        return entry(window, "List3") + entry(window, "List2");
    }
    const int piece = window.selectedIndex("List2");
    const int columns = window.selectedIndex("List3");
    std::string text =
        piece == bolted::webPlateIndex ? std::string("web plate") : entry(window, "List2");
    text += ", ";
    text += columns < 0 ? std::string("? columns")
                        : entry(window, "List3") + (columns == 0 ? " column" : " columns");
    text += ", " + entry(window, "List7") + " " + entry(window, "List8");
    return text;
}

std::string refusalText(const Designer& designer, const SearchResult& search) {
    switch (search.refusal) {
    case Refusal::None:
        return {};
    case Refusal::Method:
        return std::string(designer.outcomes[search.outcome].words);
    case Refusal::NoBolts:
        return "no bolts (the bolts per column round to none)";
    case Refusal::NoWeld:
        return "a weld of 0 mm";
    case Refusal::LimitState:
        if (search.limitState.name.empty()) {
            return "the limit-state check could not be made";
        }
        return "limit state not satisfied: " + std::string(search.limitState.name) + " (" +
               std::string(search.limitState.clause) + ")";
    }
    return {};
}

std::string nothingPassesText(const Designer& designer, const FormView& window,
                              const SearchResult& search) {
    const ChosenView last(designer, window, search.selections);
    return "no candidate passes (" + std::to_string(search.tried) + " tried); the last tried, " +
           configurationText(designer, last) + ": " + refusalText(designer, search);
}

} // namespace shearconn::selection
