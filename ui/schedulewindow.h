#pragma once
// The schedule window: a whole connection schedule designed row by row, listed in a table an
// engineer scans, one row opened in its designer window, changed and put back, and the package
// for the checker written from here.
//
// How the pieces fit. The window reads the schedule (a CSV file, a workbook, or the schedule an
// analysis export was turned into) into a ScheduleDocument (batch/schedule_document.h) and
// designs it on a thread of its own (ui/backgroundrun.h) through the very schedule run the
// command uses (batch/schedule.h); each row's summary (batch/schedule_summary.h) goes into the
// ScheduleModel shown by the QTableView, sorted and filtered by ScheduleFilter
// (ui/schedulemodel.h). A progress bar shows rows done and rows per second, with Cancel; the
// status bar counts rows of each kind.
//
// Double-clicking a row designs that row alone through the same run and opens its designer
// window filled with the inputs it read, designed (ui/schedulerows.cpp). "Use in schedule" in
// that window's context menu writes its inputs into the row, designs the row again and marks
// it. The buttons above the table (ui/scheduleexports.cpp) save the schedule with its changes
// (CSV or workbook) and write the results table, the workbook, the book and a folder of pages,
// sheets, design files and drawings, each through the command's own code
// (batch/schedule_outputs.h) on the background thread, with progress and Cancel. The window is
// Persian and laid out right to left; its buttons carry English beside the Persian.

#include "batch/schedule_document.h"
#include "common/code_check.h"
#include "common/designer.h"
#include "ui/schedulemodel.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QTimer;
class QElapsedTimer;

namespace Ui {
class ScheduleWindow;
}

namespace shearconn::ui {

class BackgroundRun;
class DesignerWindow;

class ScheduleWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit ScheduleWindow(QWidget* parent = nullptr);
    ~ScheduleWindow() override;

    // Reads the schedule at `path` on the run's thread, then designs it with `designer` (null:
    // the designer its columns name, asked for when they fit both). `searchOmitted`: the program
    // chooses the connection's lists the schedule leaves out. False only while a run is under
    // way; a file that is not a schedule that can be read is said in a message, openFailed() is
    // emitted and the window closes.
    bool openSchedule(const QString& path, const Designer* designer = nullptr,
                      bool searchOmitted = false);
    // The same for a schedule already in memory (an analysis export's beam end forces);
    // `shownName` names it in the title and on the outputs.
    void openDocument(std::unique_ptr<schedule::ScheduleDocument> document,
                      const Designer& designer, const QString& shownName, bool searchOmitted);

    // True while rows are being designed or outputs written.
    bool busy() const;
    // Stops the run after the row it is on; the rows done stay.
    void cancelRun();

    const ScheduleModel& model() const { return m_model; }
    const schedule::ScheduleDocument* document() const { return m_document.get(); }
    const Designer* designer() const { return m_designer; }

    // Opens the row at `position` (0-based, schedule order) in its designer window, as a
    // double-click does; returns when the window is closed.
    void openRow(std::size_t position);

signals:
    // The run over the rows has ended (done, cancelled or failed).
    void designFinished();
    // The schedule opened could not be read (said in a message); the window closes.
    void openFailed();
    // An output has been written, or failed (`error`), or was cancelled.
    void outputFinished(const QString& error, bool cancelled);
    // A row's designer window is open, before it is shown (for tests).
    void rowWindowOpened(shearconn::ui::DesignerWindow* window, std::size_t position);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void startDesign();
    // The file read by openSchedule: the designer chosen, then designed; or said and closed.
    void scheduleRead();
    void drainRows();
    void runEnded(const QString& error, bool cancelled);
    void showCounts();
    void setBusy(bool busy);
    void rowActivated(const QModelIndex& index);
    void useInSchedule(DesignerWindow& window, std::size_t position);
    // The schedule run's options for this window: the settings file's check, and --auto.
    schedule::Options runOptions() const;

    // The hand-over buttons (scheduleexports.cpp).
    void saveSchedule();
    void saveResults();
    void saveWorkbook();
    void saveBook();
    void saveFolder();
    enum class Output { Results, Workbook, Book, Folder };
    void writeOutput(Output output, const QString& path);

    std::unique_ptr<Ui::ScheduleWindow> m_ui;
    ScheduleModel m_model;
    ScheduleFilter m_filter{m_model};
    BackgroundRun* m_run = nullptr;
    QTimer* m_poll = nullptr;
    QLabel* m_counts = nullptr; // rows of each kind, in the status bar
    std::unique_ptr<QElapsedTimer> m_clock;
    std::unique_ptr<schedule::ScheduleDocument> m_document;
    const Designer* m_designer = nullptr;
    QString m_path;       // the schedule's file as opened (or the analysis export's)
    QString m_shownName;  // as the title, the workbook and the book name it
    QString m_outputPath; // the output being written
    bool m_searchOmitted = false;
    const Designer* m_asked = nullptr; // the designer openSchedule was given
    // The file being read on the run's thread (openSchedule).
    struct ReadSchedule {
        std::unique_ptr<schedule::ScheduleDocument> document;
        std::string error;
        std::string note;
    };
    std::shared_ptr<ReadSchedule> m_reading;
    bool m_modified = false; // a row was changed since the schedule was opened or saved
    bool m_designing = false;
    CodeCheckSettings m_checkSettings;
};

} // namespace shearconn::ui
