// The computed-values list of a surface with 400 strips (a 4000-panel
// aircraft at ten chordwise panels), rebuilt after every main-window refresh
// while the window is open.
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "ValueList.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ValueListOf400Strips(benchmark::State &state)
{
    TFLUGZEUG a;
    auto w = std::make_unique<TFLAECHE>(0);
    for (int r = 0; r < 400; ++r)
        for (int c = 0; c < 31; ++c) {
            auto *e = new TErgebnis{};
            e->Value = 0.001 * r * c - 1.5;
            w->Results.SetItem(r, c, e);
        }
    a.Wings.push_back(std::move(w));
    a.TotalProjectedArea = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ValueListLines(a, 1, true).size());
        benchmark::DoNotOptimize(ValueListLines(a, 0, true).size());
    }
}
BENCHMARK(BM_ValueListOf400Strips)->Unit(benchmark::kMillisecond);

}  // namespace
