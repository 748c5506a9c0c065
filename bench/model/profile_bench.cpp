// Profile work done for every strip of every surface on each rebuild:
// re-panelling the edge profiles and the thin-airfoil values / camber line.
#include "T_Profil.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A cambered 200-point contour (nose included), like a typical profile file.
TProfil Contour200()
{
    TProfil p;
    const int s = 100;
    const auto z = [](double x, double side) {
        const double camber = x < 0.4 ? 0.02 / 0.16 * (0.8 * x - x * x) : 0.02 / 0.36 * (0.2 + 0.8 * x - x * x);
        const double t = 0.6 * (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x -
                                0.1015 * x * x * x * x);
        return camber + side * t;
    };
    for (int i = 0; i <= s; ++i) {
        const double x = (1 + std::cos(i * M_PI / s)) / 2;
        p.AddPoint(x, 0, z(x, 1));
    }
    for (int i = s - 1; i >= 1; --i) {
        const double x = (1 + std::cos(i * M_PI / s)) / 2;
        p.AddPoint(x, 0, z(x, -1));
    }
    return p; // 200 points
}

void BM_ProfileRepanel63(benchmark::State &state)
{
    TProfil p = Contour200();
    for (auto _ : state) {
        auto r = p.Repanel(63);
        benchmark::DoNotOptimize(r->Points.data());
    }
}
BENCHMARK(BM_ProfileRepanel63)->Unit(benchmark::kMicrosecond);

void BM_ProfileComputeData(benchmark::State &state)
{
    TProfil p = Contour200();
    for (auto _ : state) {
        p.ComputeProfileData();
        benchmark::DoNotOptimize(p.Coefficients.data());
    }
}
BENCHMARK(BM_ProfileComputeData)->Unit(benchmark::kMicrosecond);

// Camber line with the lumped-vortex fit, n chordwise panels.
void BM_ProfileCamberLineFit(benchmark::State &state)
{
    TProfil p = Contour200();
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto line = p.MakeCamberLine(n, 0.2, 0, 0.5, 0, TProfil::COS, true);
        benchmark::DoNotOptimize(line->Points.data());
    }
}
BENCHMARK(BM_ProfileCamberLineFit)->Arg(8)->Arg(20)->Unit(benchmark::kMicrosecond);

// What one strip costs on a rebuild: both edge profiles re-panelled, blended,
// the values of the blend and its fitted camber line.
void BM_ProfileStrip(benchmark::State &state)
{
    TProfil inner = Contour200();
    TProfil outer;
    outer.SetDefaultProfile();
    for (auto _ : state) {
        auto a = inner.Repanel(63);
        auto b = outer.Repanel(63);
        TProfil blend;
        blend.BlendFrom(a.get(), b.get(), 0, 1, 0.3);
        blend.EnsureNosePoint();
        auto line = blend.MakeCamberLine(8, 0.2, 0, 0.3, 0, TProfil::COS, true);
        benchmark::DoNotOptimize(line->Points.data());
    }
}
BENCHMARK(BM_ProfileStrip)->Unit(benchmark::kMicrosecond);

} // namespace
