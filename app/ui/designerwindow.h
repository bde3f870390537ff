#pragma once
// What the welded and the bolted designer windows have in common.
//
// A designer window is a fixed-size modal dialog built from its Qt Designer form. The derived
// window calls setUpDesigner() once its controls exist; from then on this class gives it:
//   - the window's look: black, not resizable, a blank title, the arrow icon;
//   - the keyboard rules: Enter presses only a focused button (Enter in a text box or list does
//     nothing), and Escape does not close the window;
//   - the list entries and the default input texts, taken from the window's form tables;
//   - the design run's ends: writing a run's ControlUpdates into the controls, or reporting a
//     box that does not hold a number in the message box and giving that box the focus;
//   - the print button's signals: printRequested() on a click, savePdfRequested() from the
//     button's context menu or Ctrl+S. Whoever opens the window connects them to the report.
// formView() lets the calculation and the reports read the controls.

#include "app/ui/widgetformview.h"
#include "common/controls.h"
#include "common/number.h"

#include <QDialog>

#include <span>
#include <string_view>

class QPushButton;

namespace shearconn::ui {

class DesignerWindow : public QDialog {
    Q_OBJECT

public:
    // The window's controls as the calculation and the reports read them.
    const FormView& formView() const { return m_view; }

signals:
    void printRequested();
    void savePdfRequested();

protected:
    explicit DesignerWindow(QWidget* parent);

    // Wires the two buttons and fills the lists; call once the form's controls exist.
    void setUpDesigner(QPushButton& designButton, QPushButton& printButton,
                       std::span<const ListEntries> lists);
    // Captions of the window design kept in the form tables (a caption of blanks only does not
    // survive the Designer form).
    void writeCaptions(std::span<const LabelCaption> captions);
    // The load handler's work: each input box gets its default text.
    void writeDefaults(std::span<const InputBox> boxes);
    // Writes a design run's results into the controls.
    void applyUpdates(std::span<const ControlUpdate> updates);
    // The run stopped at `box`, which does not hold a number: the message box asks for that
    // quantity, and the box gets the focus with its text selected. Nothing else changes.
    void reportInvalidNumber(std::string_view box, std::span<const InputBox> boxes,
                             std::string_view messageBox);

    // Command1's click handler.
    virtual void design() = 0;

    void keyPressEvent(QKeyEvent* event) override;

private:
    WidgetFormView m_view{*this};
};

// The separator of decimal numbers in the user's locale, for reading and writing numbers.
NumberLocale systemNumberLocale();

} // namespace shearconn::ui
