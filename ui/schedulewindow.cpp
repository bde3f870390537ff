/*
 * Hosts one schedule: reads its file, designs every row and shows the rows in a sortable, filtered
 * table. Work runs on m_run's background thread in three kinds: openSchedule reads the file,
 * startDesign designs the rows, writeOutput writes outputs. While busy, m_poll calls drainRows
 * every 100 ms to move delivered summaries into m_model and move the progress bar. runEnded tells
 * a read by m_reading, handing it to scheduleRead, which leads through openDocument to
 * startDesign, and a design by m_designing; anything else was an output. closeEvent cancels and
 * waits for a run before closing.
 */
#include "ui/schedulewindow.h"

#include "batch/designers.h"
#include "batch/schedule.h"
#include "batch/settings.h"
#include "tabular/open_table.h"
#include "ui/backgroundrun.h"
#include "ui/dialogs.h"
#include "ui/schedulewords.h"
#include "ui_schedulewindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include <sstream>

namespace shearconn::ui {

namespace {

// Every row the table shows, and how wide each column starts.
constexpr std::array<int, ScheduleModel::columnCount_> columnWidths = {64,  110, 90,  210, 70,
                                                                       230, 80,  100, 120};

} // namespace

ScheduleWindow::ScheduleWindow(QWidget* parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::ScheduleWindow>()),
      m_run(new BackgroundRun(this)), m_poll(new QTimer(this)),
      m_clock(std::make_unique<QElapsedTimer>()),
      m_checkSettings(batch::readCheckSettings().settings) {
    m_ui->setupUi(this);
    // The window reads right to left, as its Persian texts do.
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(scheduleTitle(QString()));

    QTableView& table = *m_ui->table;
    table.setModel(&m_filter);
    table.verticalHeader()->hide();
    // Rows of one height: a table of 100,000 rows is laid out without measuring each.
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is the font's line height plus 8 pixels of padding.
    table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 8);
    table.horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c < ScheduleModel::columnCount_; ++c) {
        table.setColumnWidth(c, columnWidths[static_cast<std::size_t>(c)]);
    }
    // The table starts sorted by schedule row number.
    table.sortByColumn(ScheduleModel::Row, Qt::AscendingOrder);

    // Items go in filterEntries order, which the filter connection relies on to turn a combo index
    // back into an entry.
    for (const FilterEntry& entry : filterEntries()) {
        m_ui->filter->addItem(entry.text);
    }
    m_ui->saveSchedule->setText(bilingual("ذخيره جدول اتصالات…", "Save schedule as…"));
    m_ui->saveResults->setText(bilingual("جدول نتايج CSV…", "Results CSV…"));
    m_ui->saveWorkbook->setText(bilingual("کارنامه اکسل…", "Workbook…"));
    m_ui->saveBook->setText(bilingual("دفترچه PDF…", "Book…"));
    m_ui->saveFolder->setText(bilingual("پوشه گزارش ها…", "Folder of pages…"));
    m_ui->cancel->setText(bilingual("انصراف", "Cancel"));
    // Each button also on the keyboard, from anywhere in the window (shown in its tooltip).
    const auto key = [this](QPushButton* button, QKeySequence keys) {
        auto* action = new QAction(button->text(), this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, button, [button] {
            if (button->isEnabled() && button->isVisible()) {
                button->click();
            }
        });
        addAction(action);
        button->setToolTip(keys.toString(QKeySequence::NativeText));
    };
    key(m_ui->saveSchedule, QKeySequence(Qt::CTRL | Qt::Key_S));
    key(m_ui->saveResults, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    key(m_ui->saveWorkbook, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
    key(m_ui->saveBook, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    key(m_ui->saveFolder, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    key(m_ui->cancel, QKeySequence(Qt::Key_Escape));
    // The bar counts in thousandths, which drainRows works out from done and total.
    m_ui->progress->setRange(0, 1000);
    m_counts = new QLabel(this);
    // The counts label takes the status bar's spare width.
    statusBar()->addPermanentWidget(m_counts, 1);

    connect(m_ui->filter, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_filter.show(filterEntries()[static_cast<std::size_t>(index)].show);
        showCounts();
    });
    connect(m_ui->table, &QTableView::doubleClicked, this, &ScheduleWindow::rowActivated);
    connect(m_ui->cancel, &QPushButton::clicked, this, &ScheduleWindow::cancelRun);
    connect(m_ui->saveSchedule, &QPushButton::clicked, this, &ScheduleWindow::saveSchedule);
    connect(m_ui->saveResults, &QPushButton::clicked, this, &ScheduleWindow::saveResults);
    connect(m_ui->saveWorkbook, &QPushButton::clicked, this, &ScheduleWindow::saveWorkbook);
    connect(m_ui->saveBook, &QPushButton::clicked, this, &ScheduleWindow::saveBook);
    connect(m_ui->saveFolder, &QPushButton::clicked, this, &ScheduleWindow::saveFolder);
    m_poll->setInterval(100);
    connect(m_poll, &QTimer::timeout, this, &ScheduleWindow::drainRows);
    connect(m_run, &BackgroundRun::finished, this, &ScheduleWindow::runEnded);

    // The window shrinks to leave 40 pixels across and 60 down of the available area, then is
    // centred on it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        resize(std::min(width(), available.width() - 40),
               std::min(height(), available.height() - 60));
        move(available.center() - rect().center());
    }
    // Hides the run's controls and disables the save buttons, since no document is loaded yet.
    setBusy(false);
}

ScheduleWindow::~ScheduleWindow() = default;

bool ScheduleWindow::busy() const {
    // Busy exactly while the background run is running; actions that use the document check this
    // first.
    return m_run->running();
}

void ScheduleWindow::cancelRun() {
    // Disabling the button stops a second press; the window returns to idle only when the run
    // reports finished.
    m_run->cancel();
    m_ui->cancel->setEnabled(false);
}

bool ScheduleWindow::openSchedule(const QString& path, const Designer* designer,
                                  bool searchOmitted) {
    // A new file is not opened over a running run; false tells the caller nothing began.
    if (busy()) {
        return false;
    }
    // The file is read on the run's thread: a schedule of 100,000 rows takes a noticeable
    // moment, which the interface does not wait for.
    m_path = path;
    m_shownName = path;
    m_searchOmitted = searchOmitted;
    m_asked = designer;
    setWindowTitle(scheduleTitle(QFileInfo(path).fileName()));
    m_model.clear();
    // The read's result is shared by the thread and the window; m_reading being set marks this run
    // as a read for drainRows and runEnded.
    auto read = std::make_shared<ReadSchedule>();
    m_reading = read;
    const std::string file = path.toStdString();
    m_run->start([file, read](Progress&) {
        tabular::OpenedTable table = tabular::openTable(file);
        read->error = table.error;
        read->note = table.note;
        if (table.reader) {
            read->document = schedule::ScheduleDocument::read(*table.reader, read->error);
        }
        // Errors travel in read rather than in the returned text, so runEnded hands every finished
        // read to scheduleRead.
        return QString();
    });
    m_clock->start();
    setBusy(true);
    return true;
}

void ScheduleWindow::scheduleRead() {
    // Moving out clears m_reading, so later runs are not taken for reads.
    const std::shared_ptr<ReadSchedule> read = std::move(m_reading);
    if (!read->document) {
        QMessageBox::warning(this, scheduleTitle(QString()),
                             scheduleNotOpenedText(m_path, QString::fromStdString(read->error)));
        emit openFailed();
        close();
        return;
    }
    // A designer asked for wins; otherwise one is found from the header's columns, and failing
    // that the user is asked.
    const Designer* designer =
        m_asked != nullptr ? m_asked : schedule::designerOfColumns(read->document->header());
    if (designer == nullptr) {
        designer = askDesigner(this, QFileInfo(m_path).fileName());
    }
    // With no designer chosen the window reports failure and closes.
    if (designer == nullptr) {
        emit openFailed();
        close();
        return;
    }
    openDocument(std::move(read->document), *designer, m_path, m_searchOmitted);
    if (!read->note.empty()) {
        statusBar()->showMessage(QString::fromStdString(read->note), 10000);
    }
}

void ScheduleWindow::openDocument(std::unique_ptr<schedule::ScheduleDocument> document,
                                  const Designer& designer, const QString& shownName,
                                  bool searchOmitted) {
    m_document = std::move(document);
    m_designer = &designer;
    m_shownName = shownName;
    // m_path keeps the file read by openSchedule; a document handed in directly takes its shown
    // name as its path.
    if (m_path.isEmpty()) {
        m_path = shownName;
    }
    m_searchOmitted = searchOmitted;
    m_modified = false;
    setWindowTitle(scheduleTitle(QFileInfo(shownName).fileName()));
    startDesign();
}

schedule::Options ScheduleWindow::runOptions() const {
    // Shared by the full design, one-row runs and outputs, so all of them use the same check
    // settings and search choice.
    schedule::Options options;
    options.checkSettings = m_checkSettings;
    options.searchOmitted = m_searchOmitted;
    return options;
}

void ScheduleWindow::startDesign() {
    // Rows from an earlier design are dropped before new ones arrive.
    m_model.clear();
    const schedule::ScheduleDocument& document = *m_document;
    const Designer& designer = *m_designer;
    const schedule::Options base = runOptions();
    m_designing = true;
    // document and designer are held by reference, so they must stay alive until the run ends;
    // closeEvent waits for it.
    m_run->start([&document, &designer, base](Progress& progress) {
        progress.setTotal(document.rows());
        schedule::Options options = base;
        options.keepGoing = [&progress] { return !progress.cancelled(); };
        std::ostream results(nullptr); // the table is written by the outputs, not here
        std::ostringstream log;
        const std::unique_ptr<tabular::TableReader> table = document.reader();
        const schedule::Summary summary = schedule::run(
            designer, *table, results, log, options, [&](const schedule::DesignedRow& row) {
                // Each summary is delivered before its step is counted; drainRows picks both up on
                // its next tick.
                progress.deliver(schedule::summarise(designer, row));
                progress.advance();
            });
        // A schedule refused whole (its header, a table that cannot be read to its end) is
        // said in a message; a row's own problem is shown on the row.
        return summary.headerError || summary.stopped ? QString::fromStdString(log.str())
                                                      : QString();
    });
    m_clock->start();
    setBusy(true);
}

void ScheduleWindow::drainRows() {
    std::vector<schedule::RowSummary> rows = m_run->take();
    if (!rows.empty()) {
        m_model.append(std::move(rows)); // the filter places them by the sort order
    }
    const std::size_t total = m_run->total();
    const std::size_t done = m_run->done();
    // 250 of 1000 rows done sets the bar to 250 thousandths; with no total yet it stays at 0.
    m_ui->progress->setValue(total > 0 ? static_cast<int>(1000 * done / total) : 0);
    const double seconds = static_cast<double>(m_clock->elapsed()) / 1000.0;
    // A read counts no rows, so the rate text only says the file is being read.
    m_ui->rate->setText(m_reading != nullptr ? bilingual("در حال خواندن فايل…", "Reading the file…")
                                             : progressText(done, total, seconds, m_designing));
    showCounts();
}

void ScheduleWindow::runEnded(const QString& error, bool cancelled) {
    // Rows delivered just before the finish are drained first, since setBusy(false) stops the
    // polling timer.
    drainRows();
    const bool wasDesigning = m_designing;
    m_designing = false;
    setBusy(false);
    // A finished read goes to scheduleRead, which chooses the designer and starts the design.
    if (m_reading != nullptr) {
        scheduleRead();
        return;
    }
    if (wasDesigning) {
        if (!error.isEmpty()) {
            QMessageBox::warning(this, scheduleTitle(QFileInfo(m_shownName).fileName()),
                                 refusedText(m_shownName, error));
        }
        if (cancelled) {
            // Tells how many rows were designed out of the document's total.
            statusBar()->showMessage(cancelledText(m_model.size(), m_document->rows()));
        }
        showCounts();
        emit designFinished();
        return;
    }
    // An output run warns on error; otherwise the status bar names the path, written or stopped,
    // for 15 seconds.
    if (!error.isEmpty()) {
        QMessageBox::warning(this, scheduleTitle(QFileInfo(m_shownName).fileName()),
                             notWrittenText(error));
    } else {
        statusBar()->showMessage(
            cancelled
                ? QString::fromUtf8("متوقف شد") + QStringLiteral(" / Stopped: ") + m_outputPath
                : QString::fromUtf8("نوشته شد") + QStringLiteral(" / Written: ") + m_outputPath,
            15000);
    }
    emit outputFinished(error, cancelled);
}

void ScheduleWindow::showCounts() {
    m_counts->setText(countsText(m_model.counts(), m_model.changedCount(), m_model.size()));
}

void ScheduleWindow::setBusy(bool busy) {
    if (busy) {
        m_poll->start();
    } else {
        m_poll->stop();
    }
    m_ui->progress->setVisible(busy);
    m_ui->cancel->setVisible(busy);
    m_ui->cancel->setEnabled(busy);
    m_ui->rate->setVisible(busy);
    // While rows come in they are added in schedule order; the sort is brought up to date once
    // the run ends, not at each batch of rows.
    m_filter.setDynamicSortFilter(!busy);
    // The save buttons need both an idle run and a loaded document.
    const bool ready = !busy && m_document != nullptr;
    for (QPushButton* button : {m_ui->saveSchedule, m_ui->saveResults, m_ui->saveWorkbook,
                                m_ui->saveBook, m_ui->saveFolder}) {
        button->setEnabled(ready);
    }
}

void ScheduleWindow::rowActivated(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    // The view's row belongs to the sorted, filtered proxy; mapping it back gives the schedule
    // position.
    const QModelIndex source = m_filter.mapToSource(index);
    openRow(static_cast<std::size_t>(source.row()));
}

void ScheduleWindow::closeEvent(QCloseEvent* event) {
    // Changes made from designer windows are lost only if the user agrees to discard them.
    if (m_modified && !askToDiscardChanges(this, QFileInfo(m_shownName).fileName())) {
        event->ignore();
        return;
    }
    // The running work holds the document by reference, so the window waits for it to stop before
    // accepting the close.
    m_run->cancel();
    m_run->wait();
    event->accept();
}

} // namespace shearconn::ui
