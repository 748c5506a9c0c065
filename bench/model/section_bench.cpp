// Section analysis of the strips: the vortex-panel drag of one section
// contour, the section of a strip, and the spanwise results of a 40-strip
// wing on one thread and on every core, and of its mirror-image variant.
#include "CalcObserver.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_PAN.h"
#include "T_Profil.h"
#include "T_Szene_Ergebnisse.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <thread>

namespace {

// NACA 2412-like contour of 2 n + 1 points at cosine stations.
TProfil Contour(int n)
{
    TProfil p;
    const auto z = [](double x, double side) {
        const double camber = x < 0.4 ? 0.02 / 0.16 * (0.8 * x - x * x) : 0.02 / 0.36 * (0.2 + 0.8 * x - x * x);
        const double t = 0.6 * (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x -
                                0.1036 * x * x * x * x);
        return camber + side * t;
    };
    for (int i = 0; i <= n; ++i) {
        const double x = (1 + std::cos(i * M_PI / n)) / 2;
        p.AddPoint(x, 0, z(x, 1));
    }
    for (int i = n - 1; i >= 0; --i) {
        const double x = (1 + std::cos(i * M_PI / n)) / 2;
        p.AddPoint(x, 0, z(x, -1));
    }
    return p;
}

// Boundary layer and drag at 3 degrees: one of the three evaluations of a strip.
void BM_SectionDrag(benchmark::State &state)
{
    const TProfil base = Contour(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TProfil t = base;
        int su, sl;
        t.AddBoundaryLayer(3.0, 10.0, -8.0, 200000.0, 12.0, su, sl);
        double cmLE, cmC4, cd, cl;
        bool bu, bl;
        t.SectionDrag(3.0, -8.0, 10.0, 200000.0, su, sl, true, cmLE, cmC4, cd, cl, bu, bl);
        benchmark::DoNotOptimize(cd);
    }
    state.SetLabel(std::to_string(base.PointCount()) + " points");
}
BENCHMARK(BM_SectionDrag)->Arg(31)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// A straight wing of 2 x 20 strips, 8 chordwise panels, flap down 5 degrees on
// the right half (on both halves when mirrored: mirror-image strips then
// share their section analysis), with the force columns a force computation
// leaves.
struct Wing40 {
    explicit Wing40(bool mirrored = false)
    {
        auto w = std::make_unique<TFLAECHE>(0);
        w->RootChord = 0.25;
        *w->RootProfile = Contour(50);
        for (double width : {-1.0, 1.0}) {
            auto *s = new TSEGMENT;
            s->Width = width;
            s->Chord = 0.18;
            s->SpanwisePanels = 20;
            s->FlapAngle = width > 0 || mirrored ? 5.0 : 0.0;
            *s->Profile = Contour(50);
            w->AddSegment(s);
        }
        w->RebuildGeometry();
        w->CreatePanels(0);
        wing = w.get();
        ac.AddWing(w.release());
        ac.FreeStreamDir = {std::cos(0.05), 0.0, std::sin(0.05)};
        ac.TotalArea = ac.TotalProjectedArea = wing->Area;
        ac.AirDensity = 1.2;
        ac.FlightSpeed = 10.0;
        ac.RefChord = 0.2;
        ac.TotalMass = 1.0;
        ac.CA = 0.4;
    }
    void FillForceColumns()
    {
        wing->ClearResults();
        for (int j = 0; j < wing->Panels.RowCount(); ++j)
            for (auto [c, v] : {std::pair{1, 0.4}, {3, 0.5}, {4, 0.2}, {5, 0.05}, {9, 140000.0}}) {
                auto *e = new TErgebnis;
                e->Value = v;
                wing->Results.SetItem(j, c, e);
            }
    }
    TFLUGZEUG ac;
    TFLAECHE *wing = nullptr;
};

// Spanwise results of the wing on `threads` threads, the force columns
// refilled (untimed) before every pass.
void RunComputeResults(benchmark::State &state, Wing40 &w, int threads)
{
    TSilentObserver observer;
    for (auto _ : state) {
        state.PauseTiming();
        w.FillForceColumns();
        state.ResumeTiming();
        TSectionReport report;
        benchmark::DoNotOptimize(ComputeSpanwiseResults(w.ac, true, observer, report, threads));
    }
    state.SetLabel(std::to_string(threads) + (threads == 1 ? " thread" : " threads"));
}

void BM_ComputeResults40Strips(benchmark::State &state)
{
    Wing40 w;
    RunComputeResults(state, w,
                      state.range(0) > 0 ? static_cast<int>(state.range(0))
                                         : static_cast<int>(std::thread::hardware_concurrency()));
}
BENCHMARK(BM_ComputeResults40Strips)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ComputeResults40MirroredStrips(benchmark::State &state)
{
    Wing40 w(true);
    RunComputeResults(state, w, 1);
}
BENCHMARK(BM_ComputeResults40MirroredStrips)->Unit(benchmark::kMillisecond)->UseRealTime();

// The section of one strip: two edge profiles re-panelled, blended, normal.
void BM_GetStripSection(benchmark::State &state)
{
    Wing40 w;
    const TPAN *lead = w.wing->Panels.Get<TPAN>(25, 0);
    for (auto _ : state) {
        std::unique_ptr<TProfil> p;
        PUNKT3D n;
        double fa, fc;
        w.wing->GetStripSection(*lead, p, n, fa, fc);
        benchmark::DoNotOptimize(p.get());
    }
}
BENCHMARK(BM_GetStripSection)->Unit(benchmark::kMicrosecond);

} // namespace
