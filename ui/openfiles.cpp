#include "ui/openfiles.h"

#include "analysis/import.h"
#include "batch/csv.h"
#include "batch/imported_schedule.h"
#include "batch/schedule_document.h"
#include "tabular/open_table.h"
#include "ui/dialogs.h"
#include "ui/importdialog.h"
#include "ui/schedulewindow.h"
#include "ui/schedulewords.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <sstream>

namespace shearconn::ui {

namespace {

QString fromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The wait cursor while a file is read on the interface thread.
class Busy {
public:
    Busy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Busy() { QApplication::restoreOverrideCursor(); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

QString importTitle() {
    return bilingual("ورود نيروهاي انتهاي تيرها", "Import beam end forces");
}

} // namespace

FileKind kindOfFile(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray head = file.read(4096);
        if (head.startsWith("\xEF\xBB\xBF")) {
            head.remove(0, 3);
        }
        if (head.trimmed().startsWith('{')) {
            return FileKind::Design;
        }
    }
    return analysis::looksLikeModelExport(path.toStdString()) ? FileKind::ModelExport
                                                              : FileKind::Schedule;
}

ScheduleWindow* openScheduleWindow(const QString& path, QWidget* parent) {
    auto* window = new ScheduleWindow(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!window->openSchedule(path)) {
        delete window;
        return nullptr;
    }
    window->show();
    return window;
}

ScheduleWindow* importModelExport(const QString& path, QWidget* parent) {
    const std::string file = path.toStdString();
    analysis::ImportResult listed;
    {
        const Busy busy;
        listed = analysis::importEndForces(file, {});
    }
    if (!listed.error.empty()) {
        QMessageBox::warning(parent, importTitle(),
                             scheduleNotOpenedText(path, fromStd(listed.error)));
        return nullptr;
    }
    ImportDialog dialog(QFileInfo(path).fileName(), listed.cases, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return nullptr;
    }
    const ImportChoice choice = dialog.choice();
    const analysis::ImportOptions options{choice.service, choice.factored};
    analysis::ImportResult imported;
    {
        const Busy busy;
        imported = analysis::importEndForces(file, options);
    }
    if (!imported.error.empty()) {
        QMessageBox::warning(parent, importTitle(),
                             scheduleNotOpenedText(path, fromStd(imported.error)));
        return nullptr;
    }
    // The schedule exactly as `shearconn-batch import --out` writes it, read back as a table.
    std::ostringstream text;
    csv::writeRecord(text, batch::importedHeader(options, choice.columns), ',');
    for (const analysis::ImportedRow& row : imported.rows) {
        csv::writeRecord(
            text, batch::importedFields(batch::importedCells(row, options, choice.columns)), ',');
    }
    std::istringstream in(text.str());
    tabular::OpenedTable table = tabular::openText(in);
    std::string error = table.error;
    std::unique_ptr<schedule::ScheduleDocument> document;
    if (table.reader) {
        document = schedule::ScheduleDocument::read(*table.reader, error);
    }
    if (!document) {
        QMessageBox::warning(parent, importTitle(), scheduleNotOpenedText(path, fromStd(error)));
        return nullptr;
    }
    auto* window = new ScheduleWindow(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->openDocument(std::move(document), *choice.designer, path, choice.lightest);
    window->show();
    // The ends not written and the import's warnings, as the command lists them.
    QString said;
    for (const std::string& warning : imported.warnings) {
        said += fromStd(warning) + QLatin1Char('\n');
    }
    if (!imported.momentEnds.empty()) {
        said += QStringLiteral("%1 moment ends (M3 not released) are not shear connections and "
                               "were not imported:")
                    .arg(imported.momentEnds.size());
        for (std::size_t i = 0; i < imported.momentEnds.size() && i < 30; ++i) {
            said += (i == 0 ? QStringLiteral(" ") : QStringLiteral(", ")) +
                    fromStd(imported.momentEnds[i]);
        }
        if (imported.momentEnds.size() > 30) {
            said += QStringLiteral(", …");
        }
    }
    if (!said.isEmpty()) {
        QMessageBox::information(
            window, importTitle(),
            QString::fromUtf8("%1 انتهاي تير با اتصال برشي وارد شد.").arg(imported.rows.size()) +
                QStringLiteral("\n%1 shear-connection ends imported.\n").arg(imported.rows.size()) +
                said);
    }
    return window;
}

QString openFileFilter() {
    return bilingual("جدول اتصالات، خروجي تحليل يا فايل طراحي",
                     "Schedule, analysis export or design") +
           QStringLiteral(" (*.csv *.xlsx *.txt *.json);;") +
           bilingual("همه فايل ها", "All files") + QStringLiteral(" (*)");
}

} // namespace shearconn::ui
