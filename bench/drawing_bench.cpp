// The connection's detail drawing of one design, per designer, one core: the model built from
// the designer's record and laid out, and the DXF written, in memory and as a file through the
// safe output path (a temporary file, fsync and rename). The design itself is done once,
// outside the timing; a drawing reads only the record.

#include "bolted/designer.h"
#include "common/output_file.h"
#include "drawing/drawing.h"
#include "welded/designer.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

namespace {

using namespace shearconn;

// The welded design of two L80x80x8 on an IPE200 (V 2 t), the bolted one of a web plate
// 350 x 200 x 12 on an IPE500 with 3 columns of M20 10.9 (V 30 t).
drawing::DetailGeometry designed(bool weldedKind) {
    const Designer& designer = weldedKind ? welded::designer() : bolted::designer();
    MapFormView form = loadedWindow(designer);
    if (weldedKind) {
        for (const auto& [list, index] :
             {std::pair{"List1", 6}, {"List2", 1}, {"List3", 1}, {"List4", 0}, {"List6", 0}}) {
            form.select(list, index);
        }
    } else {
        form.setText("Text1", "30");
        form.setText("Text17", "20");
        form.setText("Text18", "12");
        for (const auto& [list, index] : {std::pair{"List1", 15},
                                          {"List2", 0},
                                          {"List3", 2},
                                          {"List4", 1},
                                          {"List5", 1},
                                          {"List7", 3},
                                          {"List8", 1}}) {
            form.select(list, index);
        }
    }
    drawing::DetailGeometry detail;
    DesignAnswer answer;
    answer.detail = &detail;
    designer.run(form, {}, answer);
    return detail;
}

drawing::DetailTitle benchTitle() {
    drawing::DetailTitle title;
    title.mark = "B-101";
    title.date = {2026, 3, 21};
    return title;
}

void BM_DetailDxf(benchmark::State& state) {
    const drawing::DetailGeometry detail = designed(state.range(0) == 0);
    if (!detail.present) {
        state.SkipWithError("the design has no geometry");
        return;
    }
    const drawing::DetailTitle title = benchTitle();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string dxf = drawing::dxfText(drawing::drawDetail(detail, title));
        bytes += dxf.size();
        benchmark::DoNotOptimize(dxf.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_DetailDxf)->Arg(0)->Arg(1)->ArgName("bolted")->Unit(benchmark::kMicrosecond);

void BM_DetailDxfFile(benchmark::State& state) {
    const drawing::DetailGeometry detail = designed(state.range(0) == 0);
    const drawing::DetailTitle title = benchTitle();
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("shearconn-bench-" + std::to_string(::getpid()) + ".dxf");
    for (auto _ : state) {
        const std::string failed = drawing::writeDxfFile(drawing::drawDetail(detail, title), path);
        if (!failed.empty()) {
            state.SkipWithError(failed.c_str());
            break;
        }
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_DetailDxfFile)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("bolted")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The same bytes through the safe output path alone, without the drawing: what the disk costs.
void BM_SafePathOnly(benchmark::State& state) {
    const std::string dxf =
        drawing::dxfText(drawing::drawDetail(designed(state.range(0) == 0), benchTitle()));
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("shearconn-bench-" + std::to_string(::getpid()) + ".dxf");
    for (auto _ : state) {
        std::string failed;
        const std::unique_ptr<OutputFile> file = OutputFile::create(path, {}, failed);
        if (file) {
            file->stream().write(dxf.data(), static_cast<std::streamsize>(dxf.size()));
            failed = file->commit();
        }
        if (!failed.empty()) {
            state.SkipWithError(failed.c_str());
            break;
        }
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_SafePathOnly)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("bolted")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
