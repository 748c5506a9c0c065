#include "Routinen.h"

#include <benchmark/benchmark.h>

// Project files and undo snapshots write thousands of numbers per save.
static void BM_FloatToStrFixed(benchmark::State &state)
{
    double x = 0.123456789;
    for (auto _ : state) {
        x += 1.000001;
        benchmark::DoNotOptimize(FloatToStrFixed(x, 0, 6, '.'));
    }
}
BENCHMARK(BM_FloatToStrFixed);

static void BM_StrToFloatAny(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(StrToFloatAny(" -1234,567891 "));
}
BENCHMARK(BM_StrToFloatAny);
