#pragma once
// Control names shared by the calculations, the windows, the reports and the batch command.
//
// A designer window keeps the whole state of one design in its controls. The calculations
// never touch a window: they read a FormView (text of a box, selection of a list, caption of a
// label element) and answer with a list of ControlUpdates (the write-back table as data). The
// Qt windows implement FormView over their widgets; tests and the batch command use MapFormView.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shearconn {

// A control by name, and for an element of a control array (Label4, Label17) by index.
struct ControlRef {
    std::string_view name;
    int index = -1; // -1: not an array element

    // "Text4", or "Label4(1)" for an array element.
    std::string displayName() const;
    friend bool operator==(const ControlRef&, const ControlRef&) = default;
};

// One line of a write-back table: the control and its new text.
struct ControlUpdate {
    ControlRef control;
    std::string text;
    friend bool operator==(const ControlUpdate&, const ControlUpdate&) = default;
};

// A numeric input box: its name, the text its window's load handler writes, and the quantity it
// holds in the window's own words (for the message when its text is not a number).
struct InputBox {
    std::string_view name;
    std::string_view defaultText;
    std::string_view quantity;
};

// A label element whose caption the design run may set, with its caption in the window design.
struct LabelCaption {
    std::string_view labelArray;
    int element;
    std::string_view caption;
};

// Persian request shown in a window's message box when `quantity`'s box does not hold a number.
std::string invalidNumberMessage(std::string_view quantity);

// Persian message of a run that stopped because a value it would show is not a finite number
// (inputs far outside any real design).
std::string_view outOfRangeMessage();

// Read-only view of a designer window.
class FormView {
public:
    virtual ~FormView() = default;
    // Current text of a text box; empty for an unknown box.
    virtual std::string text(std::string_view box) const = 0;
    // Zero-based index of the selected entry of a list box; -1 when none is selected.
    virtual int selectedIndex(std::string_view list) const = 0;
    // Text of the selected entry of a list box; empty when none is selected.
    virtual std::string selectedText(std::string_view list) const = 0;
    // Caption of an element of a label array.
    virtual std::string caption(std::string_view labelArray, int element) const = 0;
};

// Fixed entries of one list box.
struct ListEntries {
    std::string_view name;
    std::span<const std::string_view> entries;
};

// A FormView held in plain maps: the batch command's controls, and test fixtures.
// Applying the updates of a design run to it gives the window's state after the run.
class MapFormView final : public FormView {
public:
    explicit MapFormView(std::span<const ListEntries> lists = {});

    void setText(std::string_view box, std::string text);
    void select(std::string_view list, int index);
    void setCaption(std::string_view labelArray, int element, std::string caption);
    void apply(std::span<const ControlUpdate> updates);

    std::string text(std::string_view box) const override;
    int selectedIndex(std::string_view list) const override;
    std::string selectedText(std::string_view list) const override;
    std::string caption(std::string_view labelArray, int element) const override;

private:
    std::vector<ListEntries> m_lists;
    std::map<std::string, std::string, std::less<>> m_texts;
    std::map<std::string, int, std::less<>> m_selection;
    std::map<std::pair<std::string, int>, std::string, std::less<>> m_captions;
};

} // namespace shearconn
