// One printed report written as an A4 PDF file, on the offscreen platform: the first report of
// the process (fonts found and loaded) and every later one.

#include "bolted/designer.h"
#include "common/worksheet.h"
#include "report/pdf.h"
#include "report/sheet.h"
#include "welded/designer.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace shearconn;

// The welded window after the typical design (V 2 t, IPE 200, two L80x80x8, E60).
MapFormView designedWeldedWindow() {
    MapFormView form = loadedWindow(welded::designer());
    form.select("List1", 6);
    form.select("List2", 1);
    form.select("List3", 1);
    form.select("List4", 0);
    form.select("List6", 0);
    form.apply(welded::weldedWriteBack(welded::runWeldedDesign(form)));
    return form;
}

// The bolted window after a design (V 10 t, IPE 300, L100x100x10, one column of M20 8.8).
MapFormView designedBoltedWindow() {
    MapFormView form = loadedWindow(bolted::designer());
    form.setText("Text1", "10");
    form.select("List1", 10);
    form.select("List2", 3);
    form.select("List3", 0);
    form.select("List4", 0);
    form.select("List5", 0);
    form.select("List7", 3);
    form.select("List8", 0);
    form.apply(bolted::boltedWriteBack(bolted::runBoltedDesign(form)));
    return form;
}

QTemporaryDir* outputDir = nullptr;

void writeOne(benchmark::State& state, const Designer& designer, const MapFormView& form) {
    const QString path = outputDir->filePath(QStringLiteral("report.pdf"));
    const report::PageResult result = report::writeReportPdf(
        designer.reportLines, form, path, QStringLiteral("report"), report::defaultCreditLine());
    if (!result.ok) {
        state.SkipWithError(result.error.toStdString().c_str());
    }
}

void BM_PdfFirstReport(benchmark::State& state) {
    const MapFormView form = designedWeldedWindow();
    for (auto _ : state) {
        writeOne(state, welded::designer(), form);
    }
}
// Registered first and run once: the only report that finds and loads the fonts.
BENCHMARK(BM_PdfFirstReport)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PdfReport(benchmark::State& state) {
    const bool weldedKind = state.range(0) == 0;
    const MapFormView form = weldedKind ? designedWeldedWindow() : designedBoltedWindow();
    const Designer& designer = weldedKind ? welded::designer() : bolted::designer();
    for (auto _ : state) {
        writeOne(state, designer, form);
    }
}
BENCHMARK(BM_PdfReport)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("bolted")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A calculation sheet: the design run with its record and its connection's geometry, then the
// sheet, which opens with the detail drawing, written as a PDF file.
struct SheetRun {
    const Designer* designer;
    MapFormView form;
    DesignAnswer answer;
    Worksheet record;
    drawing::DetailGeometry detail;

    report::SheetDesign sheet() const {
        return {*designer, form, answer, record, nullptr, &detail};
    }
};

void designInto(SheetRun& run) {
    run.answer.worksheet = &run.record;
    run.answer.detail = &run.detail;
    run.designer->run(run.form, {}, run.answer);
}

report::SheetHeader benchHeader() {
    report::SheetHeader header;
    header.project = QStringLiteral("Tower A, level 3");
    header.engineer = QStringLiteral("Structural engineer");
    header.mark = QStringLiteral("B-101");
    header.printedAt = QDateTime(QDate(2026, 3, 21), QTime(10, 30));
    return header;
}

void BM_CalculationSheet(benchmark::State& state) {
    const bool weldedKind = state.range(0) == 0;
    const bool withDrawing = state.range(1) == 1;
    SheetRun run{weldedKind ? &welded::designer() : &bolted::designer(),
                 weldedKind ? designedWeldedWindow() : designedBoltedWindow(),
                 {},
                 {},
                 {}};
    designInto(run);
    report::SheetDesign sheet = run.sheet();
    if (!withDrawing) {
        sheet.detail = nullptr;
    }
    const report::SheetHeader header = benchHeader();
    const QString path = outputDir->filePath(QStringLiteral("sheet.pdf"));
    int pages = 0;
    for (auto _ : state) {
        const report::SheetResult result = report::writeCalculationSheet(sheet, header, path);
        if (!result.ok) {
            state.SkipWithError(result.error.toStdString().c_str());
        }
        pages += result.pages;
    }
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}
// Each sheet with its detail drawing (as written) and without it, to see what the drawing costs.
BENCHMARK(BM_CalculationSheet)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->ArgNames({"bolted", "drawing"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A schedule's sheets: 200 rows of both designers (designed, failed and stopped rows among
// them), each designed with its record and written to its own file.
void BM_ScheduleSheets(benchmark::State& state) {
    std::vector<std::unique_ptr<SheetRun>> rows;
    for (int i = 0; i < 200; ++i) {
        auto row = std::make_unique<SheetRun>();
        const bool weldedKind = i % 2 == 0;
        row->designer = weldedKind ? &welded::designer() : &bolted::designer();
        row->form = weldedKind ? designedWeldedWindow() : designedBoltedWindow();
        row->form.setText("Text1", std::to_string(1 + i % 13));
        row->form.select("List1", 1 + i % 34);
        rows.push_back(std::move(row));
    }
    const report::SheetHeader header = benchHeader();
    int pages = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            designInto(*rows[i]);
            const report::SheetResult result = report::writeCalculationSheet(
                rows[i]->sheet(), header,
                outputDir->filePath(QStringLiteral("row-%1-sheet.pdf").arg(i)));
            if (!result.ok) {
                state.SkipWithError(result.error.toStdString().c_str());
            }
            pages += result.pages;
        }
    }
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
    state.counters["sheets"] = benchmark::Counter(
        static_cast<double>(state.iterations() * rows.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScheduleSheets)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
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
