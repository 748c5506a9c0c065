// Vortex-lattice run on a wing-and-tail lattice of about 500 to 4000
// computation panels: matrix build, solution and one whole run, each on its
// own; the solution also with LAPACK's dgesv and with the plain elimination
// (single-threaded) on the same matrix.
#include "T_LIST2D.h"
#include "VortexLattice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct Lattice {
    TLIST2D wing, tail;
    std::vector<std::unique_ptr<TPAN>> owned;
    std::vector<TPAN *> panels;
    PUNKT3D freeStream;
    TWakeSettings wake;

    void AddGrid(TLIST2D &grid, double x0, double z0, double span, double rootChord, double tipChord, double dihedral,
                 int strips, int cols)
    {
        for (int s = 0; s < strips; ++s) {
            auto edge = [&](int k) {
                const double y = -span / 2 + span * k / strips;
                const double c = rootChord + (tipChord - rootChord) * std::abs(2 * y / span);
                return std::array<double, 4>{x0 + 0.25 * (rootChord - c), y, z0 + std::abs(y) * std::tan(dihedral), c};
            };
            const auto a = edge(s), b = edge(s + 1);
            for (int c = 0; c < cols; ++c) {
                auto p = std::make_unique<TPAN>();
                const double f0 = double(c) / cols, f1 = double(c + 1) / cols;
                p->SetCorner(3, a[0] + f0 * a[3], a[1], a[2]);
                p->SetCorner(0, a[0] + f1 * a[3], a[1], a[2]);
                p->SetCorner(2, b[0] + f0 * b[3], b[1], b[2]);
                p->SetCorner(1, b[0] + f1 * b[3], b[1], b[2]);
                p->StripIndex = s;
                p->ChordIndex = c;
                p->Grid = &grid;
                p->BoundVortex->Strength = 99999.0;
                p->ComputeGeometry(false, 75.0);
                grid.SetItem(s, c, p.get());
                owned.push_back(std::move(p));
            }
        }
    }

    explicit Lattice(int n)
    {
        const int wingStrips = std::max(2, int(std::lround(0.85 * n / 8)));
        const int tailStrips = std::max(2, (n - wingStrips * 8) / 4);
        AddGrid(wing, 0.0, 0.0, 2.5, 0.25, 0.15, 3 * M_PI / 180, wingStrips, 8);
        AddGrid(tail, 0.9, 0.05, 0.6, 0.12, 0.08, 0.0, tailStrips, 4);
        const double a = 4 * M_PI / 180;
        freeStream = {std::cos(a), 0.0, std::sin(a)};
        wake.Direction = {std::cos(a / 2), 0.0, std::sin(a / 2)};
        BuildGridVortexSystem(wing, wake);
        BuildGridVortexSystem(tail, wake);
        AppendGridPanels(wing, panels);
        AppendGridPanels(tail, panels);
    }
};

void Args(benchmark::internal::Benchmark *b)
{
    for (int n : {500, 1000, 2000, 4000})
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

void BM_MatrixBuild(benchmark::State &state)
{
    Lattice l(int(state.range(0)));
    TSilentObserver quiet;
    for (auto _ : state)
        BuildInfluenceMatrix(l.panels, l.freeStream, quiet);
    state.counters["panels"] = double(l.panels.size());
}
BENCHMARK(BM_MatrixBuild)->Apply(Args);

void BM_MatrixBuildPlainSingleThread(benchmark::State &state)
{
    Lattice l(int(state.range(0)));
    for (auto _ : state)
        BuildInfluenceMatrixPlain(l.panels, l.freeStream);
    state.counters["panels"] = double(l.panels.size());
}
BENCHMARK(BM_MatrixBuildPlainSingleThread)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Our solution step: gather the rows, blocked LU with pivoting, write the strengths.
void BM_Solve(benchmark::State &state)
{
    Lattice l(int(state.range(0)));
    TSilentObserver quiet;
    BuildInfluenceMatrix(l.panels, l.freeStream, quiet);
    for (auto _ : state)
        SolveLinearSystem(l.panels, quiet);
    state.counters["panels"] = double(l.panels.size());
}
BENCHMARK(BM_Solve)->Apply(Args);

// The library's driver on the same rows, gathered the same way.
void BM_SolveLapackDgesv(benchmark::State &state)
{
    Lattice l(int(state.range(0)));
    TSilentObserver quiet;
    BuildInfluenceMatrix(l.panels, l.freeStream, quiet);
    TDenseSystem sys;
    for (auto _ : state) {
        GatherLinearSystem(l.panels, sys);
        SolveDenseLapackDriver(sys);
    }
    state.counters["panels"] = double(l.panels.size());
}
BENCHMARK(BM_SolveLapackDgesv)->Apply(Args);

// The elimination as written plainly: no pivoting, one thread.
void BM_SolvePlainReference(benchmark::State &state)
{
    Lattice l(int(state.range(0)));
    TSilentObserver quiet;
    BuildInfluenceMatrix(l.panels, l.freeStream, quiet);
    TDenseSystem sys;
    for (auto _ : state) {
        GatherLinearSystem(l.panels, sys);
        SolveDenseReference(sys);
    }
    state.counters["panels"] = double(l.panels.size());
}
BENCHMARK(BM_SolvePlainReference)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void WholeRun(Lattice &l, TCalcObserver &obs)
{
    BuildGridVortexSystem(l.wing, l.wake);
    BuildGridVortexSystem(l.tail, l.wake);
    ComputeStartCirculation(l.panels, l.freeStream);
    for (TPAN *p : l.panels) {
        p->ClearCoefficients();
        p->BoundVortex->Strength = 99999.0;
    }
    if (BuildInfluenceMatrix(l.panels, l.freeStream, obs) &&
        SolveLinearSystem(l.panels, obs) == TSolveStatus::Solved) {
        SetTrailingVortexStrengths(l.wing);
        SetTrailingVortexStrengths(l.tail);
    }
}

void BM_WholeRun(benchmark::State &state)
{
    Lattice l(int(state.range(0)));
    TSilentObserver quiet;
    for (auto _ : state)
        WholeRun(l, quiet);
    state.counters["panels"] = double(l.panels.size());
}
BENCHMARK(BM_WholeRun)->Apply(Args);

// A window-like observer: each event processing costs 1 ms, each progress
// update 0.1 ms. Compared with BM_WholeRun this shows what the throttled
// reporting costs a run.
class BusyWindow : public TCalcObserver {
public:
    void ProcessMessages() override
    {
        ++Calls;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void SetProgress(int) override
    {
        ++Calls;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    long Calls = 0;
};

void BM_WholeRunWithWindow(benchmark::State &state)
{
    Lattice l(int(state.range(0)));
    BusyWindow window;
    for (auto _ : state)
        WholeRun(l, window);
    state.counters["panels"] = double(l.panels.size());
    state.counters["reports_per_run"] = double(window.Calls) / double(state.iterations());
}
BENCHMARK(BM_WholeRunWithWindow)->Apply(Args);

} // namespace
