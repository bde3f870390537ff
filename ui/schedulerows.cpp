// The schedule window's rows in their designer windows: a double-click designs the row alone
// through the schedule run and opens the designer filled with what the row reads, designed;
// "Use in schedule" writes the designer's inputs back into the row and designs the row again.

#include "batch/design_file.h"
#include "batch/schedule.h"
#include "ui/bolted_window.h"
#include "ui/mainmenu.h"
#include "ui/schedulewindow.h"
#include "ui/schedulewords.h"
#include "ui/welded_window.h"

#include <QFileInfo>
#include <QMessageBox>

#include <functional>
#include <optional>
#include <sstream>

namespace shearconn::ui {

namespace {

// A row designed alone, as the whole schedule's run designs it.
struct RowRun {
    // Filled by the run's callback; it stays default-constructed if the callback is never called.
    schedule::RowSummary summary;
    std::optional<batch::DesignFile> inputs; // absent: the row could not be read
    // Default settings unless the run supplied the row's own.
    CodeCheckSettings checkSettings;
};

// Designs one row through schedule::run over a reader of that row alone, so it goes through the
// same run as the full schedule.
RowRun runRow(const schedule::ScheduleDocument& document, const Designer& designer,
              std::size_t position, schedule::Options options) {
    RowRun out;
    // The 0-based position becomes the 1-based first row, so position 4 is row 5 and the summary's
    // number matches the full table's.
    options.firstRow = position + 1;
    // A stream with no buffer throws away the results and log the run writes.
    std::ostream unused(nullptr);
    const std::unique_ptr<tabular::TableReader> table = document.rowReader(position);
    schedule::run(designer, *table, unused, unused, options, [&](const schedule::DesignedRow& row) {
        out.summary = schedule::summarise(designer, row);
        // Copies each input box's text and each list's selected index by name, giving the inputs a
        // design file holds.
        if (row.inputs != nullptr) {
            batch::DesignFile inputs{&designer, {}, {}};
            for (const InputBox& box : designer.inputBoxes) {
                inputs.texts.emplace_back(box.name, row.inputs->text(box.name));
            }
            for (const ListEntries& list : designer.lists) {
                inputs.selections.emplace_back(list.name, row.inputs->selectedIndex(list.name));
            }
            out.inputs = std::move(inputs);
        }
        if (row.checkSettings != nullptr) {
            out.checkSettings = *row.checkSettings;
        }
    });
    return out;
}

QString fromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <typename Window>
void showRow(ScheduleWindow& schedule, const RowRun& run, std::size_t position,
             const std::function<void(DesignerWindow&)>& useInSchedule) {
    // The window lives on this stack frame and exec blocks until it closes, so the lambda may hold
    // window and useInSchedule by reference; the connection is tied to window and ends with it.
    Window window(&schedule);
    window.load();
    // The row's inputs and check settings go in before designNow, so the first design uses them.
    window.showDesign(*run.inputs);
    window.setCheckSettings(run.checkSettings);
    connectReport(window);
    window.offerUseInSchedule();
    QObject::connect(&window, &DesignerWindow::useInScheduleRequested, &window,
                     [&window, &useInSchedule] { useInSchedule(window); });
    window.designNow();
    // Listeners hear of the window before exec blocks.
    emit schedule.rowWindowOpened(&window, position);
    window.exec();
}

} // namespace

void ScheduleWindow::openRow(std::size_t position) {
    if (m_document == nullptr || position >= m_document->rows()) {
        return;
    }
    const QString title = scheduleTitle(QFileInfo(m_shownName).fileName());
    // A row is not opened while a background run is working on the document.
    if (busy()) {
        QMessageBox::information(
            this, title,
            QString::fromUtf8(
                "جدول هنوز در حال طراحي است؛ پس از پايان يا توقف آن رديف را باز کنيد.") +
                QStringLiteral("\nThe schedule is still being designed: open a row once it has "
                               "finished, or cancel it."));
        return;
    }
    const RowRun run = runRow(*m_document, *m_designer, position, runOptions());
    // No inputs means the row could not be read; its outcome words say why.
    if (!run.inputs) {
        QMessageBox::warning(
            this, title,
            QString::fromUtf8("اين رديف خوانده نشد؛ آن را در فايل جدول اصلاح کنيد.") +
                QStringLiteral("\nThe row cannot be read; correct it in the schedule's file:\n") +
                fromStd(run.summary.words));
        return;
    }
    const auto use = [this, position](DesignerWindow& window) { useInSchedule(window, position); };
    // A designer named "welded" opens the welded window; every other designer opens the bolted
    // one.
    if (m_designer->name == "welded") {
        showRow<WeldedWindow>(*this, run, position, use);
    } else {
        showRow<BoltedWindow>(*this, run, position, use);
    }
}

void ScheduleWindow::useInSchedule(DesignerWindow& window, std::size_t position) {
    // setRow returns why the form's values were refused; on refusal the table, the changed flag
    // and the title are left as they were.
    const std::string refused =
        m_document->setRow(*m_designer, position, window.formView(), m_searchOmitted);
    if (!refused.empty()) {
        QMessageBox::warning(&window, scheduleTitle(QFileInfo(m_shownName).fileName()),
                             notWrittenText(fromStd(refused)));
        return;
    }
    // The row is designed again from its new text, so the table shows what the schedule now gives.
    const RowRun run = runRow(*m_document, *m_designer, position, runOptions());
    m_model.replace(position, run.summary);
    m_modified = true;
    setWindowTitle(scheduleTitle(QFileInfo(m_shownName).fileName() + QStringLiteral(" *")));
    showCounts();
    QMessageBox::information(
        &window, scheduleTitle(QFileInfo(m_shownName).fileName()),
        QString::fromUtf8("رديف در جدول به روز شد.") + QStringLiteral("\nRow ") +
            QString::number(run.summary.row) + QStringLiteral(" (") + fromStd(run.summary.mark) +
            QStringLiteral(") now reads the window's inputs: ") + fromStd(run.summary.words));
}

} // namespace shearconn::ui
