// Wake alignment and forces on a wing-and-tail aircraft of 1000 computation
// panels (wing 106 x 8, tail 38 x 4) with 10 wake elements per leg:
// - one complete alignment (elements 1 .. 10 in turn, each followed by the
//   penetration test, as the complete-alignment pass does) from the straight
//   wake of the solved lattice;
// - the force computation of the solved lattice.
// The argument is the number of threads (1, and every core).
#include "T_FLAECHE.h"
#include "T_LIST2D.h"
#include "T_Szene_Kraefte.h"
#include "T_Szene_Nachlauf.h"
#include "VortexLattice.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Parallel.h"

namespace {

// One two-surface lattice shared by both benchmarks: owned holds every panel, computation and
// volume ones alike, while the grids and the panel lists only point into it.
struct Aircraft {
    TFLAECHE wing{0}, tail{0};
    std::vector<std::unique_ptr<TPAN>> owned;
    std::vector<TFLAECHE *> wings{&wing, &tail};
    std::vector<TPAN *> panels, volume;
    PUNKT3D free, lift, side;
    TWakeSettings wake;

    // Fills grid f with strips x cols panels, sums their areas and sets the surface's area,
    // projected area, side area and span from that sum.
    void AddGrid(TFLAECHE &f, int index, double x0, double z0, double span, double rootChord, double tipChord,
                 double dihedral, int strips, int cols)
    {
        double area = 0.0;
        for (int s = 0; s < strips; ++s) {
            // edge(k) gives leading-edge x, y, z and chord at station k. With y from -span/2 to
            // +span/2, the chord tapers linearly from root at y = 0 to tip at both ends. The
            // leading edge moves aft by a quarter of the chord lost, so the quarter-chord line
            // stays straight. The wing's station 0 gives y = -1.25, c = 0.15, x = 0.025.
            auto edge = [&](int k) {
                const double y = -span / 2 + span * k / strips;
                const double c = rootChord + (tipChord - rootChord) * std::abs(2 * y / span);
                return std::array<double, 4>{x0 + 0.25 * (rootChord - c), y, z0 + std::abs(y) * std::tan(dihedral), c};
            };
            const auto a = edge(s), b = edge(s + 1);
            for (int c = 0; c < cols; ++c) {
                auto p = std::make_unique<TPAN>();
                const double f0 = double(c) / cols, f1 = double(c + 1) / cols;
                // Corners 3 and 0 are the front and rear of chord slice c on station s; corners 2
                // and 1 are the same on station s+1.
                p->SetCorner(3, a[0] + f0 * a[3], a[1], a[2]);
                p->SetCorner(0, a[0] + f1 * a[3], a[1], a[2]);
                p->SetCorner(2, b[0] + f0 * b[3], b[1], b[2]);
                p->SetCorner(1, b[0] + f1 * b[3], b[1], b[2]);
                p->WingIndex = index;
                p->StripIndex = s;
                p->ChordIndex = c;
                p->Grid = &f.Panels;
                p->BoundVortex->Strength = 99999.0;
                // The area is read from each panel only after its geometry is computed.
                p->ComputeGeometry(false, 75.0);
                area += p->Area;
                f.Panels.SetItem(s, c, p.get());
                owned.push_back(std::move(p));
            }
        }
        f.Area = area;
        // Projected and side areas come from the summed area by the dihedral; for the wing's 3°
        // that is about 0.9986 and 0.0523 of it.
        f.ProjectedArea = area * std::cos(dihedral);
        f.SideArea = area * std::sin(dihedral);
        f.Span = span;
    }

    Aircraft()
    {
        AddGrid(wing, 0, 0.0, 0.0, 2.5, 0.25, 0.15, 3 * M_PI / 180, 106, 8);
        AddGrid(tail, 1, 0.9, 0.05, 0.6, 0.12, 0.08, 0.0, 38, 4);
        // At 4° incidence the free stream and lift directions lie in the x-z plane, perpendicular
        // to each other, and the side direction comes from both. The wake leaves at half the
        // angle.
        const double a = 4 * M_PI / 180;
        free = {std::cos(a), 0.0, std::sin(a)};
        lift = {-std::sin(a), 0.0, std::cos(a)};
        CrossPunkt3D(side, lift, free);
        wake.Direction = {std::cos(a / 2), 0.0, std::sin(a / 2)};
        wake.ElementCount = 10;
        wake.Length = 1.0;
        for (TFLAECHE *f : wings)
            AppendGridPanels(f->Panels, panels);
        // Volume panels: the computation panels again, 5 mm higher.
        for (TPAN *p : std::vector<TPAN *>(panels)) {
            auto v = std::make_unique<TPAN>();
            for (int c = 0; c < 4; ++c) {
                const PUNKT3D q = p->Corners[c]->Position();
                v->SetCorner(c, q.x, q.y, q.z + 0.005);
            }
            volume.push_back(v.get());
            owned.push_back(std::move(v));
        }
        // The straight wake is laid before the matrix is built and solved. The leg strengths are
        // set last, as the timed loop sets them again after each wake rebuild.
        StraightWake();
        TSilentObserver quiet;
        TDenseSystem sys;
        BuildInfluenceMatrix(panels, free, quiet, sys);
        SolveLinearSystem(panels, sys, quiet);
        SetLegStrengths();
    }
    // Empties the grids before the members, owned among them, are destroyed.
    ~Aircraft()
    {
        for (TFLAECHE *f : wings)
            f->Panels.Clear();
    }

    void StraightWake()
    {
        for (TFLAECHE *f : wings)
            BuildGridVortexSystem(f->Panels, wake);
    }
    void SetLegStrengths()
    {
        for (TFLAECHE *f : wings)
            SetTrailingVortexStrengths(f->Panels);
    }
};

// Built on first use, so setup and solve happen before any timing loop and are shared by both
// benchmarks and both arguments.
Aircraft &Shared()
{
    static Aircraft a;
    return a;
}

void BM_CompleteAlignment(benchmark::State &state)
{
    Aircraft &a = Shared();
    // The argument sets the worker limit; it is set back to 0 at the end so it does not carry into
    // the next run.
    SetWorkerLimit(static_cast<int>(state.range(0)));
    TSilentObserver quiet;
    std::vector<std::unique_ptr<TWirbel>> copies;
    std::vector<std::unique_ptr<TPUNKT>> markers;
    for (auto _ : state) {
        // Untimed: each round starts again from the straight wake with fresh leg strengths,
        // because the alignment below moves the shared lattice's wake.
        state.PauseTiming();
        a.StraightWake();
        a.SetLegStrengths();
        state.ResumeTiming();
        for (int k = 1; k <= a.wake.ElementCount; ++k) {
            AlignWakeElement(a.wings, a.free, k, quiet);
            FindPenetrationPoints(a.panels, a.volume, copies, markers);
        }
        benchmark::DoNotOptimize(markers.size());
    }
    state.counters["panels"] = static_cast<double>(a.panels.size());
    SetWorkerLimit(0);
}

void BM_ComputeForces(benchmark::State &state)
{
    Aircraft &a = Shared();
    SetWorkerLimit(static_cast<int>(state.range(0)));
    TSilentObserver quiet;
    TForceSetup s;
    s.FreeStream = a.free;
    s.LiftDir = a.lift;
    s.SideDir = a.side;
    s.TotalMass = 2.0;
    s.AirDensity = 1.225;
    // The totals are the sums of what AddGrid set for both surfaces.
    s.TotalProjectedArea = a.wing.ProjectedArea + a.tail.ProjectedArea;
    s.TotalArea = a.wing.Area + a.tail.Area;
    s.TotalSideArea = a.wing.SideArea + a.tail.SideArea;
    s.RefChord = 0.2;
    TForceResult r;
    for (auto _ : state) {
        ComputeForces(a.wings, s, r, quiet);
        benchmark::DoNotOptimize(r.CA);
    }
    SetWorkerLimit(0);
}

// Initialised before the registrations below, which come later in the same file and read it.
const int AllCores = WorkerCount();

} // namespace

BENCHMARK(BM_CompleteAlignment)->Arg(1)->Arg(AllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComputeForces)->Arg(1)->Arg(AllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
