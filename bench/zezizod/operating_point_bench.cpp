// One operating point of the default drive, and one evaluation round of the
// blade (slip table and integrals) inside it.
#include "Propeller_Rechnung.h"

#include <benchmark/benchmark.h>

using namespace zezizod;

static void BM_OperatingPoint(benchmark::State &state)
{
    CalcObserver quiet;
    for (auto _ : state) {
        FieldTexts f;
        SlipTable table;
        CalculationResult r = RunCalculation(f, table, quiet);
        benchmark::DoNotOptimize(r.Point.F);
    }
    state.SetLabel("11x6 at 6 m/s, 6 N");
}
BENCHMARK(BM_OperatingPoint)->Unit(benchmark::kMillisecond);

static void BM_EvaluationRound(benchmark::State &state)
{
    CalcObserver quiet;
    const FieldTexts f;
    SlipTable table;
    const BladeModel model(ConvertInputs(f), table);
    for (auto _ : state) {
        int progress = 0;
        BladeIntegrals b = EvaluateBlade(model, model.RevolutionsPerSecond(), quiet, progress, nullptr);
        benchmark::DoNotOptimize(b.F);
    }
}
BENCHMARK(BM_EvaluationRound)->Unit(benchmark::kMicrosecond);
