// The book of a schedule (report/book.h) as the batch layer makes it, on the offscreen
// platform: pass 1 designs every row with its record, limit-state check and connection geometry
// (each sheet opens with its detail drawing), counts its sheet's
// pages and keeps a small cover row; pass 2 designs each row again and adds its report page and
// sheet to one PDF file. The counters give pages and rows a second over both passes.
//
// Memory: run one size at a time under /usr/bin/time -v and compare the peak resident set size,
//   /usr/bin/time -v bench/book_bench --benchmark_filter='BM_Book/bolted:0/rows:1000/'
// against the same with rows:100; nothing of a row is kept after its pages are drawn.

#include "bolted/designer.h"
#include "common/code_check.h"
#include "common/worksheet.h"
#include "report/book.h"
#include "welded/designer.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace shearconn;

QTemporaryDir* outputDir = nullptr;

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The window of schedule row `i`: reactions of 1 to 13 t on every beam of the list (plate
// girders with their default plates), so that designed and failed rows both come.
MapFormView rowWindow(const Designer& designer, int i) {
    MapFormView form = loadedWindow(designer);
    const bool welded = designer.name == "welded";
    form.select("List1", 1 + i % 34);
    form.select("List2", welded ? 1 + i % 3 : 2 + i % 4);
    form.select("List3", welded ? 1 : 0);
    form.select("List4", 0);
    form.select(welded ? "List6" : "List5", 0);
    if (!welded) {
        form.select("List7", 3 + i % 3); // M20, M22, M24
        form.select("List8", 0);
    }
    form.setText("Text1", std::to_string(1 + i % 13));
    return form;
}

// One row's design with everything the book shows of it.
struct RowRun {
    MapFormView form;
    MapFormView window;
    DesignAnswer answer;
    Worksheet record;
    CodeCheck check;
    drawing::DetailGeometry detail;

    RowRun(const Designer& designer, int i) : form(rowWindow(designer, i)) {
        answer.worksheet = &record;
        answer.codeCheck = &check;
        answer.detail = &detail;
        designer.run(form, {}, answer);
        window = form;
        window.apply(answer.updates);
    }
};

QString mark(int i) {
    return QStringLiteral("B-%1").arg(100 + i);
}

void BM_Book(benchmark::State& state) {
    const Designer& designer = state.range(0) == 0 ? welded::designer() : bolted::designer();
    const int rows = static_cast<int>(state.range(1));
    report::SheetHeader header;
    header.project = QStringLiteral("Tower A, level 3");
    header.engineer = QStringLiteral("Structural engineer");
    header.printedAt = QDateTime(QDate(2026, 3, 21), QTime(10, 30));
    const QString path = outputDir->filePath(QStringLiteral("book.pdf"));
    int pages = 0;
    for (auto _ : state) {
        // Pass 1: every row designed, its sheet counted; only the cover row is kept.
        report::BookCover cover;
        cover.header = header;
        cover.inputFile = QStringLiteral("schedule.csv");
        cover.designer = text(designer.name);
        for (int i = 0; i < rows; ++i) {
            const RowRun run(designer, i);
            report::BookRow row;
            row.row = i + 1;
            row.mark = mark(i);
            row.beam = QString::fromStdString(run.form.selectedText("List1")).trimmed();
            row.piece = QString::fromStdString(run.form.selectedText("List2")).trimmed();
            row.reaction = QString::fromStdString(run.form.text("Text1"));
            const Outcome& outcome = designer.outcomeOf(run.answer);
            row.outcome = text(outcome.words);
            report::fillCheckColumns(row, run.check);
            row.inBook = outcome.kind == OutcomeKind::Designed;
            if (row.inBook) {
                row.sheetPages = report::rowSheetPageCount(
                    {designer, run.form, run.answer, run.record, &run.check, &run.detail}, header,
                    row.mark);
            } else {
                row.reason = text(outcome.words);
            }
            cover.rows.push_back(std::move(row));
        }
        // Pass 2: the book, row by row.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("the book's file could not be opened");
            break;
        }
        report::BookWriter writer(file, cover);
        for (int i = 0; i < rows; ++i) {
            if (!cover.rows[static_cast<std::size_t>(i)].inBook) {
                continue;
            }
            const RowRun run(designer, i);
            writer.addRow({designer, run.form, run.answer, run.record, &run.check, &run.detail},
                          run.window, mark(i));
        }
        const report::BookResult result = writer.finish();
        if (!result.ok) {
            state.SkipWithError(result.error.toStdString().c_str());
            break;
        }
        pages += result.pages;
        state.counters["pages in the book"] = result.pages;
        state.counters["rows in the book"] = static_cast<double>(
            std::count_if(cover.rows.begin(), cover.rows.end(),
                          [](const report::BookRow& row) { return row.inBook; }));
        state.counters["MB"] = static_cast<double>(file.size()) / 1e6;
    }
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
    state.counters["rows"] = benchmark::Counter(static_cast<double>(state.iterations()) * rows,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Book)
    ->ArgsProduct({{0, 1}, {100, 1000}})
    ->ArgNames({"bolted", "rows"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    outputDir = &dir;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
