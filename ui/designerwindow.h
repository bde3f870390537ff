#pragma once
// What the welded and the bolted designer windows have in common.
//
// A designer window is a fixed-size modal dialog built from its Qt Designer form and driven by
// its designer's description (common/designer.h). The derived window calls setUpDesigner() once
// its controls exist; from then on this class gives it:
//   - the window's look: black, not resizable, a blank title, the arrow icon, laid out left to
//     right whatever the direction of the dialogs (ui/dialogs.h), and the connection sketch
//     drawn on its surface beneath the controls; labels, like the sketch, belong to the
//     window's surface and lie beneath the text boxes, lists and buttons they overlap;
//   - the keyboard rules: Enter presses only a focused button (Enter in a text box or list does
//     nothing), and Escape does not close the window;
//   - the list entries, the label captions of the window design and, on load, the default input
//     texts, all from the description;
//   - the design button: the description's run on the window's controls, then either the run's
//     write-back into the controls (each text shown whole, ui/fittedtext.h), or the box that
//     does not hold a number reported in the message box with the focus given to that box;
//   - the design that the results on the window come from: each press of the design button
//     asks the run for its record and its limit-state check, and a run that writes results is
//     kept whole (KeptDesign: the inputs it read, its answer, record and check) for the
//     calculation sheet; a run that stops at a box without a number, a missing selection or
//     values it cannot design with leaves the kept design as it was;
//   - the print button's signals: printRequested() on a click; from the button's context menu
//     (each entry with its keyboard shortcut shown beside it) savePdfRequested(),
//     sheetPdfRequested() and sheetPrintRequested(). Whoever opens the window connects them to
//     the report and the sheet (ui/mainmenu.h). Without a kept design the sheet entries only
//     say so. When the inputs no longer match the results on the window (an input box or list
//     changed since the design that wrote them), the window first asks whether to design again,
//     to go on as it is or to cancel (ui/printing.h), and emits the signal only to go on;
//   - "Choose the lightest connection" (Ctrl+L), on the window's own context menu and the print
//     button's: the search of selection/search.h over the angle and the number of angles, or the
//     piece, the bolt columns and the bolt diameter, the other controls as they are; the chosen
//     entries are selected and designed, and the message box says what was chosen. When nothing
//     passes a message says why and the lists stay as they were (ui/lightest.h);
//     drawingDxfRequested() likewise asks for the kept design's detail drawing, and a kept
//     design without a geometry (a bolt line that does not fit) says why it has no drawing;
//   - design files (ui/designfiles.h), saved and opened from the same context menu: opening
//     fills the input boxes and lists, empties the results and forgets the kept design; a file
//     that is not a design of this window is refused with a message and changes nothing;
//   - on a screen too small for it, the window shown whole through a scroll area
//     (ui/scrolledpage.h).
// formView() lets the calculation and the reports read the controls.

#include "batch/design_file.h"
#include "common/code_check.h"
#include "common/controls.h"
#include "common/designer.h"
#include "common/number.h"
#include "common/worksheet.h"
#include "report/sheet.h"
#include "ui/printing.h"
#include "ui/sketch.h"
#include "ui/widgetformview.h"

#include <QDialog>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QPushButton;

namespace shearconn::ui {

// The design run that wrote the results on a window, as the calculation sheet shows it.
struct KeptDesign {
    explicit KeptDesign(const Designer& designer) : inputs(designer.lists) {}

    MapFormView inputs;  // the input boxes' texts and the lists' selections the run read
    DesignAnswer answer; // its outcome and write-back (record, check and detail pointers unset)
    Worksheet record;
    CodeCheck check;
    drawing::DetailGeometry detail; // the connection it designed, for its detail drawing

    report::SheetDesign sheet(const Designer& designer) const {
        return {designer, inputs, answer, record, &check, &detail};
    }
};

class DesignerWindow : public QDialog {
    Q_OBJECT

public:
    // The window's controls as the calculation and the reports read them.
    const FormView& formView() const { return m_view; }
    const Designer& designer() const { return m_designer; }

    // The load handler: the default input texts, and the focus in the first input box.
    void load();

    // True when the window shows results of a design and an input box or list has changed since
    // that design (results of no design are never out of date).
    bool resultsOutOfDate() const;

    // The design the results on the window come from; null before the first design and after a
    // design file was opened.
    const KeptDesign* keptDesign() const { return m_kept.get(); }

    // Fills the input boxes and lists from a design of this window's designer and empties the
    // results (result boxes empty, sketch captions as the window design has them); the kept
    // design is forgotten. The focus goes to the first input box.
    void showDesign(const batch::DesignFile& design);

    // Searches the lightest connection that the method designs and the limit-state check passes,
    // selects it and designs it; or says why not (a box without a number and a missing selection
    // as the design button says them, nothing passing in a message) and changes no list.
    void chooseLightestConnection();

    // Opens the design file at `path` (no dialog): shows it, or says in a message why not and
    // changes nothing. True when it was shown.
    bool openDesignFile(const QString& path);
    // Saves the window's inputs and selections as a design file at `path` (no dialog); says in
    // a message when it could not. True when it was saved.
    bool saveDesignFile(const QString& path);

    // Designs with the window's current controls, as the design button does.
    void designNow() { design(); }
    // The limit-state check's settings for the runs from now on (a schedule row's own Vu, Fu
    // and support tw over the settings file's).
    void setCheckSettings(const CodeCheckSettings& settings) { m_checkSettings = settings; }
    // Adds "Use in schedule" to the window's context menu: a window opened from a schedule's
    // row emits useInScheduleRequested() to put its inputs back into that row.
    void offerUseInSchedule();

    // Moves the controls into a scroll area when the window does not fit `available`, a screen's
    // available area in device-independent pixels; setUpDesigner() calls it with the window's
    // screen. Nothing changes when the window fits.
    void fitInto(QSize available);

signals:
    void printRequested();
    void savePdfRequested();
    // The calculation sheet of keptDesign(), which is set when these are emitted.
    void sheetPdfRequested();
    void sheetPrintRequested();
    // "Use in schedule" (offerUseInSchedule()).
    void useInScheduleRequested();
    // The detail drawing of keptDesign(), which is set and has a drawable geometry.
    void drawingDxfRequested();

protected:
    DesignerWindow(const Designer& designer, std::span<const SketchItem> sketch, QWidget* parent);

    // Wires the two buttons, fills the lists and writes the label captions of the window
    // design; call once the form's controls exist.
    void setUpDesigner(QPushButton& designButton, QPushButton& printButton);

    // Command1's click handler: designs with the window's current controls.
    void design();
    // Called after a run that wrote its results (the welded window redraws its sketch).
    virtual void designed() {}
    // Draws the sketch afresh.
    void redrawSketch();

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The run stopped at `box`, which does not hold a number: the message box asks for that
    // quantity, and the box gets the focus with its text selected. Nothing else changes.
    void reportInvalidNumber(std::string_view box);

    // The entries of the print button's context menu, and the window's own.
    void addPrintMenu(QPushButton& printButton);

    // Selects entry `index` of list `name` and shows it (-1: no selection).
    void selectEntry(std::string_view name, int index);

    // Print or Save as PDF, asked for: asks first when the results are out of date.
    void requestReport(ReportAction action);
    // The calculation sheet as a PDF or printed, asked for: says so when there is no design,
    // asks first when the results are out of date.
    void requestSheet(ReportAction action);
    // The detail drawing as DXF, asked for: says so when there is no design or it has no
    // drawing, asks first when the results are out of date.
    void requestDrawing();
    // False after the stale-results question was answered with Cancel, or when designing again
    // wrote no results.
    bool goOnWithStaleResults(ReportAction action);

    // The context menu's design file entries: a file dialog, then openDesignFile or
    // saveDesignFile.
    void askAndOpenDesign();
    void askAndSaveDesign();

    // The input boxes' texts and the lists' selections of `form`, in the description's order.
    std::vector<std::string> inputState(const FormView& form) const;

    const Designer& m_designer;
    std::span<const SketchItem> m_sketch;
    WidgetFormView m_view{*this};
    // The design run that wrote the results on the window; null when it shows none.
    std::unique_ptr<const KeptDesign> m_kept;
    // The limit-state check's settings for every run: the settings file's [check] group, read
    // when the window opens, as the batch command reads it.
    CodeCheckSettings m_checkSettings;
    // The scroll area's page, when the controls are on one (nullptr: on the window itself).
    QWidget* m_page = nullptr;
};

// The separator of decimal numbers in the user's locale, for reading and writing numbers.
NumberLocale systemNumberLocale();

} // namespace shearconn::ui
