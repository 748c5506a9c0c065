// A kept lattice system solved again from its factors when only the wake
// changed: the solution matches a fresh factorisation, and anything else
// builds and factors the system anew.
#include "T_Szene_Nachlauf.h"
#include "wing_lattice_fixture.h"

#include <gtest/gtest.h>

namespace {

// Strengths of the panels from a fresh build and factorisation.
std::vector<double> Fresh(const std::vector<TPAN *> &panels, const PUNKT3D &free)
{
    TSilentObserver quiet;
    TDenseSystem sys;
    EXPECT_TRUE(BuildInfluenceMatrix(panels, free, quiet, sys));
    EXPECT_EQ(SolveLinearSystem(panels, sys, quiet), TSolveStatus::Solved);
    std::vector<double> x;
    for (TPAN *p : panels)
        x.push_back(p->BoundVortex->Strength);
    return x;
}

// Solves the kept system and compares with a fresh factorisation.
void ExpectKeptMatchesFresh(const std::vector<TPAN *> &panels, const PUNKT3D &free, TLatticeSystem &kept)
{
    TSilentObserver quiet;
    ASSERT_TRUE(BuildInfluenceMatrix(panels, free, quiet, kept));
    ASSERT_EQ(SolveLinearSystem(panels, free, kept, quiet), TSolveStatus::Solved);
    std::vector<double> x;
    for (TPAN *p : panels)
        x.push_back(p->BoundVortex->Strength);
    const std::vector<double> fresh = Fresh(panels, free);
    double largest = 0.0;
    for (double v : fresh)
        largest = std::max(largest, std::abs(v));
    for (std::size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(x[i], fresh[i], 1e-10 * largest) << i;
}

struct WingAndTail {
    TestWing wing, tail;
    std::vector<TFLAECHE *> wings{&wing.wing, &tail.wing};
    explicit WingAndTail(const Flow &flow)
    {
        MakeWing(wing, {.strips = 16, .cols = 4, .dihedralDeg = 4.0}, flow.wake, 0);
        MakeWing(tail, {.x0 = 0.7, .y0 = -0.2, .z0 = 0.1, .span = 0.4, .chord = 0.12, .strips = 6, .cols = 2},
                 flow.wake, 1);
    }
    void Rebuild(const TWakeSettings &wake)
    {
        for (TFLAECHE *w : wings)
            BuildGridVortexSystem(w->Panels, wake);
    }
};

TEST(FactorReuse, WakeAlignmentPassesSolveFromTheFactors)
{
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "element by element");
        const Flow flow(6.0, 2.0);
        WingAndTail a(flow);
        const auto panels = CollectPanels(a.wings);
        TLatticeSystem kept;
        TSilentObserver quiet;
        ExpectKeptMatchesFresh(panels, flow.free, kept);
        EXPECT_EQ(kept.FullBuilds, 1);
        // Nothing moved: solved from the factors without a single kernel.
        ExpectKeptMatchesFresh(panels, flow.free, kept);
        EXPECT_EQ(kept.Updates, 1);
        EXPECT_EQ(kept.MovedWakeSegments, 0);
        const int n = flow.wake.ElementCount;
        bool movedByUpdate = false; // the last build was an update that moved wake elements
        for (int pass = 1; pass <= n; ++pass) {
            for (TFLAECHE *w : a.wings)
                SetTrailingVortexStrengths(w->Panels);
            for (int k = pass; k <= (complete ? n : pass); ++k)
                ASSERT_TRUE(AlignWakeElement(a.wings, flow.free, k, quiet));
            const long before = kept.MovedWakeSegments, kernelsBefore = kept.WakeKernels;
            const int fullBefore = kept.FullBuilds;
            ExpectKeptMatchesFresh(panels, flow.free, kept);
            // Pass l leaves elements 1 .. l-1 where the previous pass put
            // them; l .. n and the far element move. Their kernels at the old
            // place come from the previous update's sums where it moved them
            // too, less the kernel of element l-1, which stays.
            if (kept.FullBuilds == fullBefore) {
                const long moved = long(kept.Legs) * (n + 2 - pass);
                EXPECT_EQ(kept.MovedWakeSegments - before, moved) << pass;
                EXPECT_EQ(kept.WakeKernels - kernelsBefore, movedByUpdate ? moved + kept.Legs : 2 * moved) << pass;
            }
            movedByUpdate = kept.FullBuilds == fullBefore;
        }
        EXPECT_EQ(kept.FullBuilds + kept.Updates, n + 2);
        EXPECT_GT(kept.Updates, n / 2);
        // The free stream stays: after the first update on the factors every
        // other one starts from the kept A0^-1 b.
        EXPECT_GT(kept.StartsReused, 0);
    }
}

TEST(FactorReuse, AngleSweepSolvesFromTheFactorsAndAnyOtherChangeRefactors)
{
    const double alphas[] = {-4.0, -1.0, 2.0, 5.0, 8.0, 12.0};
    WingAndTail a{Flow(alphas[0])};
    const auto panels = CollectPanels(a.wings);
    TLatticeSystem kept;
    for (double alpha : alphas) {
        SCOPED_TRACE(alpha);
        const Flow flow(alpha);
        a.Rebuild(flow.wake);
        ExpectKeptMatchesFresh(panels, flow.free, kept);
    }
    EXPECT_EQ(kept.FullBuilds + kept.Updates, 6);
    EXPECT_GE(kept.Updates, 4);

    // A panel that moves (a flap) changes more than the wake: a full build.
    const int builds = kept.FullBuilds;
    TPAN *p = a.wing.At(3, 3);
    p->SetCorner(0, p->Corners[0]->X, p->Corners[0]->Y, p->Corners[0]->Z - 0.01);
    p->SetCorner(1, p->Corners[1]->X, p->Corners[1]->Y, p->Corners[1]->Z - 0.01);
    p->ComputeGeometry(false, 75.0);
    const Flow flow(3.0);
    a.Rebuild(flow.wake);
    ExpectKeptMatchesFresh(panels, flow.free, kept);
    EXPECT_EQ(kept.FullBuilds, builds + 1);
}

TEST(FactorReuse, ALatticeOfOnePanelPerStripIsBuiltInFull)
{
    // An update keeps two numbers per row and leg: with about a leg per panel
    // that is twice the matrix beside it (10 GB at 25000 one-panel strips).
    // Past 256 MB such a lattice is built and factored for each point of a
    // sweep instead, also beside a tail of more panels per strip; two panels
    // per strip are still updated.
    for (const int cols : {1, 2}) {
        SCOPED_TRACE(cols);
        TestWing w, tail;
        Flow first(2.0);
        const int strips = cols == 1 ? 4500 : 40;
        MakeWing(w, {.strips = strips, .cols = cols}, first.wake, 0);
        MakeWing(tail, {.x0 = 0.7, .y0 = -0.2, .z0 = 0.1, .span = 0.4, .chord = 0.12, .strips = 6, .cols = 4},
                 first.wake, 1);
        const std::vector<TFLAECHE *> wings{&w.wing, &tail.wing};
        const auto panels = CollectPanels(wings);
        TLatticeSystem kept;
        for (double alpha : {2.0, 5.0, 8.0}) {
            SCOPED_TRACE(alpha);
            const Flow flow(alpha);
            BuildGridVortexSystem(w.wing.Panels, flow.wake);
            ExpectKeptMatchesFresh(panels, flow.free, kept);
        }
        if (cols == 1) {
            EXPECT_EQ(kept.FullBuilds, 3);
            EXPECT_EQ(kept.WakeChange.capacity() + kept.LastMovedSum.capacity(), 0u);
        } else {
            EXPECT_GE(kept.Updates, 1);
        }
    }
}

// A wake turned far from the factored one (here against the flow) is more
// than refinement can reach: the system is built in full and factored again.
// The wing and tail at an angle, solved once into a kept system.
struct SolvedOnce {
    const Flow flow;
    WingAndTail a{flow};
    const std::vector<TPAN *> panels = CollectPanels(a.wings);
    TLatticeSystem kept;
    explicit SolvedOnce(double alpha) : flow(alpha) { ExpectKeptMatchesFresh(panels, flow.free, kept); }
};

TEST(FactorReuse, AWakeFarFromTheFactoredOneIsFactoredAgain)
{
    SolvedOnce s(5.0);
    TWakeSettings turned = s.flow.wake;
    turned.Direction = {0.0, 0.0, -1.0};
    turned.Length = 3.0;
    s.a.Rebuild(turned);
    ExpectKeptMatchesFresh(s.panels, s.flow.free, s.kept);
    EXPECT_EQ(s.kept.Updates, 1);
    EXPECT_EQ(s.kept.FullBuilds, 2);
}

TEST(FactorReuse, AWakeThatGaveNoNumbersLeavesNothingBehind)
{
    // Wake elements of 1e300 m gave NaN strengths, taken as solved from the
    // factors (a NaN correction passed the size test), and the NaN stayed in
    // the kept wake change: every later run of the session failed too.
    SolvedOnce s(3.0);
    TWakeSettings huge = s.flow.wake;
    huge.Length = 1e300;
    s.a.Rebuild(huge);
    TSilentObserver quiet;
    ASSERT_TRUE(BuildInfluenceMatrix(s.panels, s.flow.free, quiet, s.kept));
    if (SolveLinearSystem(s.panels, s.flow.free, s.kept, quiet) == TSolveStatus::Solved) {
        for (TPAN *p : s.panels)
            ASSERT_TRUE(std::isfinite(p->BoundVortex->Strength)) << "taken as solved";
    }
    StopRequested = false; // a failed solve ends the run as a stop; the next run starts afresh
    s.a.Rebuild(s.flow.wake);
    ExpectKeptMatchesFresh(s.panels, s.flow.free, s.kept);
}

} // namespace
