// The schedule window: a CSV schedule and the same schedule as a workbook opened with their
// rows and outcome counts, a run cancelled halfway that keeps the rows done, a row opened in
// its designer, changed, put back with "Use in schedule" and saved, and every hand-over button
// writing what shearconn-batch writes from the same schedule (byte for byte but the dates).

#include "batch/schedule.h"
#include "batch/schedule_document.h"
#include "batch/schedule_summary.h"
#include "bolted/designer.h"
#include "tabular/open_table.h"
#include "tests/gui/guitest.h"
#include "ui/designerwindow.h"
#include "ui/mainmenu.h"
#include "ui/schedulewindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace shearconn;
using namespace shearconn::guitest;

namespace {

const QString example = QStringLiteral(SHEARCONN_EXAMPLES "/schedule-bolted.csv");

// Opens `path` in a new schedule window and waits until its rows are designed.
std::unique_ptr<ui::ScheduleWindow> designed(const QString& path) {
    auto window = std::make_unique<ui::ScheduleWindow>();
    QSignalSpy finished(window.get(), &ui::ScheduleWindow::designFinished);
    if (!window->openSchedule(path)) {
        return nullptr;
    }
    if (!finished.wait(60000)) {
        return nullptr;
    }
    return window;
}

// The rows of each kind the command's own run gives the schedule at `path`.
std::array<std::size_t, ui::rowKindCount> commandCounts(const QString& path, std::size_t& rows) {
    std::array<std::size_t, ui::rowKindCount> counts{};
    tabular::OpenedTable table = tabular::openTable(path.toStdString());
    std::ostringstream out;
    schedule::run(bolted::designer(), *table.reader, out, out, {},
                  [&](const schedule::DesignedRow& row) {
                      ++counts[static_cast<std::size_t>(
                          ui::kindOf(schedule::summarise(bolted::designer(), row)))];
                  });
    rows = 0;
    for (const std::size_t n : counts) {
        rows += n;
    }
    return counts;
}

QPushButton& button(const QWidget& window, const char* name) {
    auto* found = window.findChild<QPushButton*>(QString::fromLatin1(name));
    Q_ASSERT(found != nullptr);
    return *found;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Dates written into a file (Gregorian and Persian, with their times, and a PDF's or workbook's
// timestamps) made alike, so that two runs compare by what they say.
QString withoutDates(QString text) {
    static const QRegularExpression patterns[] = {
        QRegularExpression(QStringLiteral("\\d{4}[-/]\\d{2}[-/]\\d{2}(T[0-9:.]+Z?)?")),
        QRegularExpression(QStringLiteral("[۰-۹]{4}/[۰-۹]{2}/[۰-۹]{2}")),
        QRegularExpression(QStringLiteral("D:\\d{14}[^)>]*")),
        QRegularExpression(QStringLiteral("\\b\\d{1,2} [A-Z][a-z]+ \\d{4}\\b")),
        // the time printed beside a date, on either side of it (the date is made alike first)
        QRegularExpression(QStringLiteral("DATE,? +[0-9۰-۹]{1,2}:[0-9۰-۹]{2}(:[0-9۰-۹]{2})?")),
        QRegularExpression(QStringLiteral("[0-9۰-۹]{1,2}:[0-9۰-۹]{2}(:[0-9۰-۹]{2})? +DATE")),
    };
    for (const QRegularExpression& pattern : patterns) {
        text.replace(pattern, QStringLiteral("DATE"));
    }
    return text;
}

// The first line where two texts differ, both ways, for a failure's message.
QString firstDifference(const QString& a, const QString& b) {
    const QStringList aLines = a.split(QLatin1Char('\n'));
    const QStringList bLines = b.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(aLines.size(), bLines.size()); ++i) {
        const QString aLine = i < aLines.size() ? aLines[i] : QStringLiteral("(end)");
        const QString bLine = i < bLines.size() ? bLines[i] : QStringLiteral("(end)");
        if (aLine != bLine) {
            return QStringLiteral("line %1: \"%2\" against \"%3\"").arg(i + 1).arg(aLine, bLine);
        }
    }
    return QString();
}

// A text the way a reader sees it: pdftotext for a PDF, every part of a workbook, the file's
// text otherwise; dates made alike.
QString readable(const QString& path) {
    QProcess process;
    if (path.endsWith(QStringLiteral(".pdf"))) {
        process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    } else if (path.endsWith(QStringLiteral(".xlsx"))) {
        process.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path});
    } else {
        return withoutDates(QString::fromUtf8(contents(path)));
    }
    process.waitForFinished(60000);
    return withoutDates(QString::fromUtf8(process.readAllStandardOutput()));
}

} // namespace

class ScheduleWindowTest : public QObject {
    Q_OBJECT

private slots:
    // A CSV schedule and the same schedule as a workbook: every row, counted as the command
    // designs it.
    void opensCsvAndWorkbook() {
        QTemporaryDir dir;
        std::string error;
        std::ifstream in(example.toStdString(), std::ios::binary);
        tabular::OpenedTable table = tabular::openText(in);
        QVERIFY(table.reader);
        const auto document = schedule::ScheduleDocument::read(*table.reader, error);
        QVERIFY(document);
        const QString workbook = dir.filePath(QStringLiteral("schedule.xlsx"));
        QCOMPARE(QString::fromStdString(document->writeWorkbook(workbook.toStdString())),
                 QString());
        for (const QString& path : {example, workbook}) {
            const auto window = designed(path);
            QVERIFY2(window, qPrintable(path));
            std::size_t rows = 0;
            const auto counts = commandCounts(example, rows);
            QCOMPARE(window->model().size(), rows);
            QCOMPARE(window->model().counts(), counts);
            QCOMPARE(window->model().summary(0).mark, std::string("B-101"));
            QVERIFY(window->model().counts()[static_cast<std::size_t>(ui::RowKind::Unread)] > 0);
        }
    }

    // Cancel halfway: the rows done stay, in order, and nothing else is designed.
    void cancelKeepsTheRowsDone() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.csv"));
        {
            std::ofstream out(path.toStdString());
            out << "mark,V,beam,piece,bolt columns,electrode,inspection,bolt,bolt type\n";
            for (int i = 0; i < 100000; ++i) {
                out << "R" << i << "," << 2 + i % 5 << ",IPE300,L100x100x10,1,E60,site,M20,8.8\n";
            }
        }
        ui::ScheduleWindow window;
        QSignalSpy finished(&window, &ui::ScheduleWindow::designFinished);
        QVERIFY(window.openSchedule(path));
        QTRY_VERIFY_WITH_TIMEOUT(window.model().size() > 0, 20000);
        window.cancelRun();
        QVERIFY(finished.wait(20000));
        const std::size_t done = window.model().size();
        QVERIFY(done > 0);
        QVERIFY2(done < 100000, "the run finished before it was cancelled");
        for (std::size_t i = 0; i < done; ++i) {
            QCOMPARE(window.model().summary(i).row, i + 1);
        }
        QVERIFY(!window.busy());
        QCOMPARE(window.document()->rows(), std::size_t{100000}); // the schedule is all there
    }

    // Double-click a row, choose a larger piece, use it in the schedule, save: the saved
    // schedule designs that row as the window did, and the other rows as before.
    void rowRoundTrip() {
        QTemporaryDir dir;
        const auto window = designed(example);
        QVERIFY(window);
        const std::size_t failing = 1; // B-102: bolt line longer than the piece
        QCOMPARE(window->model().summary(failing).outcome, std::string("BoltLineTooLong"));
        bool used = false;
        connect(window.get(), &ui::ScheduleWindow::rowWindowOpened, this,
                [&](ui::DesignerWindow* designer, std::size_t position) {
                    QCOMPARE(position, failing);
                    // Filled with the row's inputs and designed.
                    QCOMPARE(box(*designer, "Text1").text(), QStringLiteral("10"));
                    QVERIFY(designer->keptDesign() != nullptr);
                    auto* useIt = designer->findChild<QAction*>(QStringLiteral("useInSchedule"));
                    QVERIFY(useIt != nullptr);
                    QTimer::singleShot(0, designer, [designer, useIt, &used] {
                        choose(*designer, {{"List2", 5}}); // L150x150x15
                        DialogDriver driver;               // answers the confirmation
                        useIt->trigger();
                        used = true;
                        designer->reject();
                    });
                });
        window->openRow(failing);
        QVERIFY(used);
        QVERIFY(window->model().changed(failing));
        QCOMPARE(window->model().changedCount(), std::size_t{1});
        const schedule::RowSummary changed = window->model().summary(failing);
        QCOMPARE(changed.connection.substr(0, 11), std::string("L150x150x15"));

        const QString saved = dir.filePath(QStringLiteral("changed.csv"));
        {
            DialogDriver driver({saved});
            button(*window, "saveSchedule").click();
        }
        QVERIFY(QFile::exists(saved));
        const auto again = designed(saved);
        QVERIFY(again);
        QCOMPARE(again->model().summary(failing).outcome, changed.outcome);
        QCOMPARE(again->model().summary(failing).connection, changed.connection);
        for (std::size_t i = 0; i < again->model().size(); ++i) {
            if (i != failing) {
                QCOMPARE(again->model().summary(i).words, window->model().summary(i).words);
            }
        }
    }

    // Every hand-over button against the command on the same schedule.
    void exportsMatchTheCommand() {
        QTemporaryDir dir;
        const auto window = designed(example);
        QVERIFY(window);
        struct Output {
            const char* button;
            QString name;
            QStringList option;
        };
        const QString ours = dir.filePath(QStringLiteral("window"));
        const QString theirs = dir.filePath(QStringLiteral("command"));
        QDir().mkpath(ours);
        QDir().mkpath(theirs);
        const std::vector<Output> outputs = {
            {"saveResults", QStringLiteral("results.csv"), {QStringLiteral("--out")}},
            {"saveWorkbook", QStringLiteral("results.xlsx"), {QStringLiteral("--xlsx")}},
            {"saveBook", QStringLiteral("book.pdf"), {QStringLiteral("--book")}},
            {"saveFolder",
             QStringLiteral("pages"),
             {QStringLiteral("--reports"), QStringLiteral("--sheets"), QStringLiteral("--designs"),
              QStringLiteral("--drawings")}},
        };
        for (const Output& output : outputs) {
            const QString mine = ours + QLatin1Char('/') + output.name;
            const QString command = theirs + QLatin1Char('/') + output.name;
            if (output.name == QStringLiteral("pages")) {
                QDir().mkpath(mine);
            }
            QSignalSpy written(window.get(), &ui::ScheduleWindow::outputFinished);
            {
                DialogDriver driver({mine});
                button(*window, output.button).click();
                QVERIFY2(written.wait(120000), output.button);
            }
            QCOMPARE(written.first().at(0).toString(), QString());
            QStringList arguments{QStringLiteral("bolted"), QStringLiteral("--csv"), example};
            for (const QString& option : output.option) {
                arguments << option << command;
            }
            QProcess batch;
            batch.start(QStringLiteral(SHEARCONN_BATCH), arguments);
            QVERIFY(batch.waitForFinished(120000));
            QCOMPARE(batch.exitCode(), 1); // the example holds a row with a typing error
            QStringList files{QString()};
            if (output.name == QStringLiteral("pages")) {
                files = QDir(command).entryList(QDir::Files, QDir::Name);
                QCOMPARE(QDir(mine).entryList(QDir::Files, QDir::Name), files);
                QVERIFY(files.size() > 10);
            }
            for (const QString& file : files) {
                const QString a = file.isEmpty() ? mine : mine + QLatin1Char('/') + file;
                const QString b = file.isEmpty() ? command : command + QLatin1Char('/') + file;
                if (a.endsWith(QStringLiteral(".csv")) || a.endsWith(QStringLiteral(".json"))) {
                    QCOMPARE(contents(a), contents(b));
                } else {
                    const QString mineText = readable(a);
                    const QString commandText = readable(b);
                    QVERIFY2(mineText == commandText,
                             qPrintable(a + QStringLiteral(": ") +
                                        firstDifference(mineText, commandText)));
                }
            }
        }
    }

    // A file refused whole is said in a message, in the command's words: one that cannot be
    // read closes the window; one whose header the designer cannot use designs nothing.
    void refusalsInWords() {
        QTemporaryDir dir;
        {
            ui::ScheduleWindow window;
            QSignalSpy failed(&window, &ui::ScheduleWindow::openFailed);
            DialogDriver driver;
            QVERIFY(window.openSchedule(dir.filePath(QStringLiteral("missing.csv"))));
            QVERIFY(failed.wait(10000));
            QVERIFY(driver.allMessages().contains(QStringLiteral("missing.csv")));
        }
        const QString units = dir.filePath(QStringLiteral("units.csv"));
        {
            std::ofstream out(units.toStdString());
            out << "mark,V (lbf),beam,piece\nA,2,IPE200,L80x80x8\n";
        }
        ui::ScheduleWindow window;
        QSignalSpy finished(&window, &ui::ScheduleWindow::designFinished);
        DialogDriver driver;
        QVERIFY(window.openSchedule(units, &bolted::designer()));
        QVERIFY(finished.wait(10000));
        QCOMPARE(window.model().size(), std::size_t{0});
        QVERIFY2(driver.allMessages().contains(QStringLiteral("unknown unit \"lbf\"")),
                 qPrintable(driver.allMessages()));
    }

    // The main menu opens a schedule by its content, and the window it opens designs it.
    void menuOpensASchedule() {
        ui::MainMenu menu;
        QPointer<ui::ScheduleWindow> opened;
        connect(&menu, &ui::MainMenu::scheduleWindowOpened, this,
                [&](ui::ScheduleWindow* window) { opened = window; });
        QVERIFY(menu.openFile(example));
        QVERIFY(opened);
        QTRY_VERIFY_WITH_TIMEOUT(!opened->busy(), 30000);
        QCOMPARE(opened->model().size(), std::size_t{13});
        QVERIFY(opened->isVisible());
        QVERIFY(opened->layoutDirection() == Qt::RightToLeft);
        opened->close();
    }
};

QTEST_MAIN(ScheduleWindowTest)
#include "schedule_window_test.moc"
