/*
 * Builds a control's display name and the two Persian messages, and keeps a FormView in maps.
 * setText, select and setCaption store values, and apply routes a design run's write-back into
 * them. The readers answer empty or -1 for anything never stored. The list entries keep views into
 * the caller's spans, which must outlive the view.
 */
#include "common/controls.h"

#include <algorithm>

namespace shearconn {

std::string ControlRef::displayName() const {
    std::string out(name);
    // An array element gets its index in brackets: "Label4" with index 1 reads "Label4(1)", and
    // index -1 leaves the name as it is.
    if (index >= 0) {
        out += '(';
        out += std::to_string(index);
        out += ')';
    }
    return out;
}

std::string invalidNumberMessage(std::string_view quantity) {
    std::string out = " لطفا در خانه ";
    out += quantity;
    out += " يک عدد وارد کنيد ";
    return out;
}

std::string_view outOfRangeMessage() {
    return " مقادير وارد شده خارج از محدوده محاسبات است لطفا مقادير را کنترل کنيد ";
}

MapFormView::MapFormView(std::span<const ListEntries> lists)
    : m_lists(lists.begin(), lists.end()) {}

void MapFormView::setText(std::string_view box, std::string text) {
    m_texts.insert_or_assign(std::string(box), std::move(text));
}

void MapFormView::select(std::string_view list, int index) {
    m_selection.insert_or_assign(std::string(list), index);
}

void MapFormView::setCaption(std::string_view labelArray, int element, std::string caption) {
    m_captions.insert_or_assign(std::pair{std::string(labelArray), element}, std::move(caption));
}

void MapFormView::apply(std::span<const ControlUpdate> updates) {
    for (const ControlUpdate& update : updates) {
        // An update with an index is a caption, and one without is a text box; a later update to
        // the same control replaces an earlier one.
        if (update.control.index >= 0) {
            setCaption(update.control.name, update.control.index, update.text);
        } else {
            setText(update.control.name, update.text);
        }
    }
}

std::string MapFormView::text(std::string_view box) const {
    // The map's transparent comparator lets the view be looked up without building a string.
    const auto it = m_texts.find(box);
    return it == m_texts.end() ? std::string() : it->second;
}

int MapFormView::selectedIndex(std::string_view list) const {
    const auto it = m_selection.find(list);
    return it == m_selection.end() ? -1 : it->second;
}

std::string MapFormView::selectedText(std::string_view list) const {
    const int index = selectedIndex(list);
    const auto it = std::find_if(m_lists.begin(), m_lists.end(),
                                 [&](const ListEntries& l) { return l.name == list; });
    // Empty when nothing is selected, when the list has no fixed entries, or when the stored index
    // runs past them.
    if (index < 0 || it == m_lists.end() || static_cast<std::size_t>(index) >= it->entries.size()) {
        return {};
    }
    return std::string(it->entries[static_cast<std::size_t>(index)]);
}

std::string MapFormView::caption(std::string_view labelArray, int element) const {
    const auto it = m_captions.find(std::pair{std::string(labelArray), element});
    return it == m_captions.end() ? std::string() : it->second;
}

} // namespace shearconn
