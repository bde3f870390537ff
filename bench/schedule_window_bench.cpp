// The schedule window as an engineer meets it, on the platform the program is given (bench/run
// uses offscreen): how soon the first rows show after a schedule is opened, how long a large
// schedule takes to design in the window, and how long the interface thread goes without
// running its events meanwhile.
//
//   schedule_window_bench SMALL.csv LARGE.csv OUT.json [FIRST_ROW_RUNS] [DESIGN_RUNS]
//
// Each run opens a fresh, shown ScheduleWindow and calls openSchedule from inside the running
// event loop, as the main menu does.
// - First rows (SMALL): from the call to the first moment the window's model holds a row
//   (its rowsInserted signal); the run is then cancelled.
// - Design (LARGE): from the call to designFinished, in wall-clock and in processor time
//   (the design thread's and the interface thread's together). Meanwhile a 10 ms repeating timer on
//   the interface thread records the time between its ticks. The first interval starts at the call,
//   so whatever openSchedule does before it returns counts as a gap like any other (the file is
//   read on the run's thread); the time openSchedule took is written beside the gaps.
// Writes every run's figures as JSON for bench/run's table; exits 1 when a window fails.

#include "ui/fonts.h"
#include "ui/schedulewindow.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

using shearconn::ui::ScheduleWindow;

double ms(qint64 nanoseconds) {
    return static_cast<double>(nanoseconds) / 1e6;
}

// A window the way the menu opens one: shown and exposed before the schedule is opened.
void showWindow(ScheduleWindow& window) {
    window.show();
    QElapsedTimer shown;
    shown.start();
    while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
        if (shown.elapsed() > 5000) {
            std::fprintf(stderr, "schedule_window_bench: the window was never shown\n");
            std::exit(1);
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    QCoreApplication::processEvents();
}

// Runs `start` from inside a running event loop until `loop` is quit; ends the program when
// the window has not finished within two minutes (a dialog waiting for an answer, say).
template <typename Start> void runInLoop(QEventLoop& loop, Start start) {
    QTimer::singleShot(0, &loop, start);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        std::fprintf(stderr, "schedule_window_bench: no answer from the window in 2 minutes\n");
        std::exit(1);
    });
    watchdog.start(120'000);
    loop.exec();
}

// Milliseconds from openSchedule to the first row in the model.
double firstRows(const QString& path) {
    ScheduleWindow window;
    showWindow(window);
    QEventLoop loop;
    QElapsedTimer clock;
    double first = -1;
    QObject::connect(&window.model(), &QAbstractItemModel::rowsInserted, &window, [&] {
        if (first < 0 && window.model().rowCount() > 0) {
            first = ms(clock.nsecsElapsed());
            window.cancelRun();
        }
    });
    QObject::connect(&window, &ScheduleWindow::designFinished, &loop, &QEventLoop::quit);
    runInLoop(loop, [&] {
        clock.start();
        if (!window.openSchedule(path)) {
            std::fprintf(stderr, "schedule_window_bench: %s not opened\n", qPrintable(path));
            std::exit(1);
        }
    });
    if (first < 0) {
        std::fprintf(stderr, "schedule_window_bench: no row shown from %s\n", qPrintable(path));
        std::exit(1);
    }
    return first;
}

struct DesignRun {
    double seconds = 0;          // openSchedule to designFinished
    double processorSeconds = 0; // the same in processor time, every thread of the program
    double openMs = 0;           // openSchedule's own call: reading the file
    std::vector<double> gaps;    // between ticks of the 10 ms timer; the first holds the reading
    std::size_t rows = 0;
};

DesignRun design(const QString& path) {
    ScheduleWindow window;
    showWindow(window);
    QEventLoop loop;
    QElapsedTimer clock;
    std::clock_t processorStart = 0;
    DesignRun run;
    std::vector<qint64> ticks; // nanoseconds since the call, the call itself first
    ticks.reserve(4096);
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] { ticks.push_back(clock.nsecsElapsed()); });
    QObject::connect(&window, &ScheduleWindow::designFinished, &loop, [&] {
        ticks.push_back(clock.nsecsElapsed());
        run.seconds = static_cast<double>(ticks.back()) / 1e9;
        run.processorSeconds = static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
        ticker.stop();
        loop.quit();
    });
    runInLoop(loop, [&] {
        ticker.start();
        processorStart = std::clock();
        clock.start();
        ticks.push_back(0);
        if (!window.openSchedule(path)) {
            std::fprintf(stderr, "schedule_window_bench: %s not opened\n", qPrintable(path));
            std::exit(1);
        }
        run.openMs = ms(clock.nsecsElapsed());
    });
    run.rows = window.model().size();
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        run.gaps.push_back(ms(ticks[i] - ticks[i - 1]));
    }
    return run;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: schedule_window_bench SMALL.csv LARGE.csv OUT.json "
                             "[FIRST_ROW_RUNS] [DESIGN_RUNS]\n");
        return 2;
    }
    QApplication::setStyle(QStringLiteral("Fusion"));
    shearconn::ui::installFontSubstitutions();
    const QString small = QString::fromLocal8Bit(argv[1]);
    const QString large = QString::fromLocal8Bit(argv[2]);
    const int firstRuns = argc > 4 ? std::atoi(argv[4]) : 10;
    const int designRuns = argc > 5 ? std::atoi(argv[5]) : 3;

    QJsonArray first;
    for (int i = 0; i < firstRuns; ++i) {
        first.append(firstRows(small));
    }
    QJsonArray designs;
    for (int i = 0; i < designRuns; ++i) {
        const DesignRun run = design(large);
        QJsonArray gaps;
        for (const double gap : run.gaps) {
            gaps.append(gap);
        }
        designs.append(QJsonObject{{"seconds", run.seconds},
                                   {"processor_seconds", run.processorSeconds},
                                   {"open_ms", run.openMs},
                                   {"gaps_ms", gaps},
                                   {"rows", static_cast<qint64>(run.rows)}});
    }
    QFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "schedule_window_bench: cannot write %s\n", argv[3]);
        return 1;
    }
    out.write(QJsonDocument(QJsonObject{{"first_rows_ms", first}, {"designs", designs}}).toJson());
    return 0;
}
