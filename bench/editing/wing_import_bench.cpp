// The wing import's line normalisation on damaged files of many lines: it
// must stay linear in the number of lines (inserting into and erasing from
// the middle of the list took 44 s for 200 000 blank lines).
#include "FliegerUnit.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BM_NormalizeWl4BlankLines(benchmark::State &state)
{
    const auto blank = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> lines{"<wing>", "<name>Test</name>"};
        lines.resize(lines.size() + blank);
        lines.push_back("<span>1.5</span><chord>0.2</chord>");
        lines.push_back("</wing>");
        state.ResumeTiming();
        NormalizeWl4Lines(lines);
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["lines"] = static_cast<double>(blank + 4);
}
BENCHMARK(BM_NormalizeWl4BlankLines)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace
