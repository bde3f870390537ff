// The search for the lightest connection, one core.
//
// Schedule: rows as a connection schedule holds them (a few reactions, every beam, electrode
// and inspection, the connection columns left to the program), each row a fresh window asked
// through selection::chooseLightest with the limit-state check, as a schedule row is: repeated
// questions are answered from the answers kept per thread, the first of each is searched.
// Distinct: every row a question not asked before (the reaction changes from row to row, more
// questions than a thread keeps), so that every row is searched in full: the worst case, a
// schedule without two equal rows.

#include "bolted/designer.h"
#include "common/designer.h"
#include "selection/search.h"
#include "welded/designer.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace shearconn;

struct Space {
    const Designer* designer;
    std::vector<std::string_view> searched;
};

Space spaceOf(bool boltedDesigner) {
    if (boltedDesigner) {
        return {&bolted::designer(), {"List2", "List3", "List7"}};
    }
    return {&welded::designer(), {"List2", "List3"}};
}

// The window of row `i`: reaction `v`, the beam, electrode and inspection going round.
MapFormView rowWindow(const Designer& designer, int i, const std::string& v) {
    MapFormView form = loadedWindow(designer);
    form.setText("Text1", v);
    form.select("List1", 1 + i % 34);
    form.select("List4", i / 34 % 3);
    form.select(designer.name == "welded" ? "List6" : "List5", i / 102 % 3);
    if (designer.name == "bolted") {
        form.select("List8", i / 306 % 2);
    }
    return form;
}

void BM_ScheduleRows(benchmark::State& state) {
    const Space space = spaceOf(state.range(0) == 1);
    const std::vector<std::string> reactions = {"2", "4", "6.5", "10", "12.5"};
    // Built beforehand: the rows of a schedule, a few thousand distinct questions.
    std::vector<MapFormView> rows;
    for (int i = 0; i < 20000; ++i) {
        rows.push_back(rowWindow(*space.designer, i, reactions[static_cast<std::size_t>(i) % 5]));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const selection::SearchResult search =
            selection::chooseLightest(*space.designer, rows[next], space.searched);
        benchmark::DoNotOptimize(search.found);
        next = (next + 1) % rows.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScheduleRows)->ArgName("bolted")->Arg(0)->Arg(1)->MinTime(2.0);

void BM_DistinctRows(benchmark::State& state) {
    const Space space = spaceOf(state.range(0) == 1);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // 6,000 reactions, more questions than a thread keeps: each row is searched.
        const MapFormView row =
            rowWindow(*space.designer, i, std::to_string(1.0 + (i % 6000) * 0.002));
        ++i;
        state.ResumeTiming();
        const selection::SearchResult search =
            selection::chooseLightest(*space.designer, row, space.searched);
        benchmark::DoNotOptimize(search.found);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DistinctRows)->ArgName("bolted")->Arg(0)->Arg(1)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
