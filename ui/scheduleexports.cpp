// The schedule window's hand-over buttons: the schedule saved with its changes (CSV or a
// workbook), and the results table, the workbook, the book and a folder of pages, sheets,
// design files and drawings, written on the background thread by the command's own code.

#include "batch/schedule_outputs.h"
#include "common/output_file.h"
#include "ui/backgroundrun.h"
#include "ui/dialogs.h"
#include "ui/filedialogs.h"
#include "ui/schedulewindow.h"
#include "ui/schedulewords.h"
#include "ui_schedulewindow.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

#include <sstream>

namespace shearconn::ui {

namespace {

// Takes the bytes as UTF-8 with their exact length, so a zero byte inside the text does not cut it
// short.
QString fromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A file beside the schedule, named after it: "schedule-results.csv".
QString besideSchedule(const QString& schedule, const QString& suffix) {
    // The name drops only the last suffix: "beams.v2.csv" gives "beams.v2", and a path with no
    // base name falls back to "schedule".
    const QFileInfo info(schedule);
    const QString name =
        info.completeBaseName().isEmpty() ? QStringLiteral("schedule") : info.completeBaseName();
    const QString folder = info.absolutePath();
    // Only a schedule file that exists on disk lends its folder; otherwise the name follows
    // documentsFile(QString()), so an unsaved schedule suggests documentsFile(QString()) +
    // "schedule" + suffix.
    return (info.exists() ? folder + QLatin1Char('/') : documentsFile(QString())) + name + suffix;
}

} // namespace

void ScheduleWindow::saveSchedule() {
    // No save while there is no document or a background run is working; setBusy also disables the
    // button then.
    if (m_document == nullptr || busy()) {
        return;
    }
    // A schedule with changes is offered as "<name>-changed.csv" beside its file, an unchanged one
    // as "<name>.csv".
    const QString path =
        askSavePath(this, bilingual("ذخيره جدول اتصالات", "Save schedule as"),
                    besideSchedule(m_path, m_modified ? QStringLiteral("-changed.csv")
                                                      : QStringLiteral(".csv")),
                    QStringLiteral("CSV (*.csv);;Excel workbook (*.xlsx)"), QStringLiteral("csv"));
    if (path.isEmpty()) {
        return;
    }
    std::string refused;
    // The schedule's own path is passed to create with the target; whatever create puts in refused
    // becomes the error shown.
    const std::unique_ptr<OutputFile> file =
        OutputFile::create(path.toStdString(), {m_path.toStdString()}, refused);
    std::string failed = refused;
    if (file) {
        // The chosen name's suffix picks the format, not the dialog's filter: "plan.XLSX" is
        // written as a workbook, any other suffix as CSV.
        if (QFileInfo(path).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0) {
            // The workbook is written by path to the output file's temporary path and returns its
            // error text; the CSV goes through the file's stream.
            failed = m_document->writeWorkbook(file->temporaryPath());
        } else {
            m_document->writeCsv(file->stream());
        }
        // commit is reached only when the write reported no error.
        if (failed.empty()) {
            failed = file->commit();
        }
    }
    if (!failed.empty()) {
        QMessageBox::warning(this, scheduleTitle(QFileInfo(m_shownName).fileName()),
                             notWrittenText(fromStd(failed)));
        return;
    }
    // The changed flag and the " *" in the title are cleared only after a successful commit; a
    // failed save leaves both as they were.
    m_modified = false;
    setWindowTitle(scheduleTitle(QFileInfo(m_shownName).fileName()));
    statusBar()->showMessage(QString::fromUtf8("ذخيره شد") + QStringLiteral(" / Saved: ") + path,
                             10000);
}

// Each single-file output suggests a name beside the schedule and hands the chosen path to
// writeOutput, which makes the busy and document checks.
void ScheduleWindow::saveResults() {
    const QString path = askSavePath(this, bilingual("ذخيره جدول نتايج", "Save results table"),
                                     besideSchedule(m_path, QStringLiteral("-results.csv")),
                                     QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"));
    if (!path.isEmpty()) {
        writeOutput(Output::Results, path);
    }
}

void ScheduleWindow::saveWorkbook() {
    const QString path =
        askSavePath(this, bilingual("ذخيره کارنامه اکسل", "Save results workbook"),
                    besideSchedule(m_path, QStringLiteral("-results.xlsx")),
                    QStringLiteral("Excel workbook (*.xlsx)"), QStringLiteral("xlsx"));
    if (!path.isEmpty()) {
        writeOutput(Output::Workbook, path);
    }
}

void ScheduleWindow::saveBook() {
    const QString path = askSavePath(this, bilingual("ذخيره دفترچه محاسبات", "Save book"),
                                     besideSchedule(m_path, QStringLiteral("-book.pdf")),
                                     QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
    if (!path.isEmpty()) {
        writeOutput(Output::Book, path);
    }
}

void ScheduleWindow::saveFolder() {
    const QString folder = QFileDialog::getExistingDirectory(
        this,
        bilingual("پوشه گزارش ها، برگه ها، فايل هاي طراحي و نقشه ها",
                  "Folder for pages, sheets, design files and drawings"),
        QFileInfo(m_path).absolutePath(), QFileDialog::DontUseNativeDialog);
    if (!folder.isEmpty()) {
        writeOutput(Output::Folder, folder);
    }
}

void ScheduleWindow::writeOutput(Output output, const QString& path) {
    if (m_document == nullptr || busy()) {
        return;
    }
    // Only the chosen member is filled, so writeScheduleOutputs makes just that output.
    batch::ScheduleOutputs outputs;
    const std::string target = path.toStdString();
    switch (output) {
    case Output::Results:
        outputs.results = target;
        break;
    case Output::Workbook:
        outputs.workbook = target;
        break;
    case Output::Book:
        outputs.book = target;
        break;
    case Output::Folder:
        // One folder receives all four kinds of files.
        outputs.reports = outputs.sheets = outputs.designs = outputs.drawings = target;
        break;
    }
    // Kept for runEnded, which names it in the written or stopped message.
    m_outputPath = path;
    const schedule::ScheduleDocument& document = *m_document;
    batch::ScheduleSource source;
    source.designer = m_designer;
    source.inputName = m_shownName.toStdString();
    source.inputPath = m_path.toStdString();
    // The source and the run hold the document by reference, so it must outlive the run;
    // closeEvent cancels and waits for the run first.
    source.open = [&document] { return tabular::OpenedTable{document.reader(), {}, {}}; };
    const schedule::Options options = runOptions();
    // The book counts each row twice: 500 rows give a progress total of 1000, so the bar ends only
    // after both passes.
    const int passes = output == Output::Book ? 2 : 1;
    m_run->start([source, outputs, options, passes, &document](Progress& progress) {
        progress.setTotal(document.rows() * static_cast<std::size_t>(passes));
        std::ostringstream log;
        batch::OutputRun run;
        run.options = options;
        run.log = &log;
        // Cancel in the window reaches the writer through keepGoing, and each finished row moves
        // the bar one step.
        run.keepGoing = [&progress] { return !progress.cancelled(); };
        run.onRow = [&progress](const schedule::DesignedRow&, int) { progress.advance(); };
        const batch::OutputResult result = batch::writeScheduleOutputs(source, outputs, run);
        // Only a status of 2 returns the error text; any other status returns an empty string,
        // which runEnded reports as written or stopped.
        return result.status == 2 ? fromStd(result.error) : QString();
    });
    m_clock->start();
    setBusy(true);
}

} // namespace shearconn::ui
