// The vortex-lattice core: horseshoes, influence matrix, solution and
// trailing-leg strengths on hand-made flat grids.
#include "lattice_fixture.h"

#include <gtest/gtest.h>

namespace {

// Each poll of IsStopRequested decrements Left and reports a stop once it goes negative.
// StopAfter(0) therefore stops at the first poll, and 1 << 30 never stops within a test. Left is
// mutable because the poll is const.
class StopAfter : public TCalcObserver {
public:
    explicit StopAfter(int polls) : Left(polls) {}
    bool IsStopRequested() const override { return --Left < 0; }
    // The failure and the last status number are recorded so that tests can check what the solver
    // reported.
    void SolverFailed(TSolverFailure why) override { Failure = why; }
    void ShowStatus(int number, int) override { LastStatus = number; }
    mutable int Left;
    TSolverFailure Failure = TSolverFailure::None;
    int LastStatus = 0;
};

// Panels are appended grid by grid in the order given. The checks at the two-wing test show
// strip-major order within a grid.
std::vector<TPAN *> Panels(std::initializer_list<const TestGrid *> grids)
{
    std::vector<TPAN *> out;
    for (const TestGrid *g : grids)
        AppendGridPanels(g->grid, out);
    return out;
}

// MakeFlatGrid seeds every bound strength with 99999, so finding that value shows that the solver
// wrote nothing.
void ExpectStrengthsUntouched(const std::vector<TPAN *> &panels)
{
    for (TPAN *p : panels)
        EXPECT_EQ(p->BoundVortex->Strength, 99999.0);
}

// sum of circulation times bound-vortex width: lift per unit density and speed
double Lift(const std::vector<TPAN *> &panels)
{
    // Circulation may come out negative, so the tests below compare magnitudes or ratios.
    double l = 0;
    for (TPAN *p : panels)
        l += p->BoundVortex->Strength * p->BoundVortex->Length;
    return l;
}

TEST(WakeElements, CosineSpacingAndFarElement)
{
    TestGrid g;
    MakeFlatGrid(g, 0, 0, 0, 1, 1, 1, 1);
    // This builds one panel with a wake of 10 elements, 1 long, along x since the angle is 0.
    BuildGridVortexSystem(g.grid, WakeFor(0, 10, 1.0));
    const auto &left = g.At(0, 0)->TrailingLeft;
    ASSERT_EQ(left.size(), 1u + 11u); // piece to the trailing corner, 10 elements, far element
    EXPECT_EQ(left[0]->Kind, 1);
    // The wake nodes lie at 1 - cos(k pi / 20) for k = 0 to 10, so the elements grow downstream:
    // the first is about 0.0123 long and the last, cos(9 pi / 20), about 0.1564.
    EXPECT_NEAR(left[1]->Length, 1 - std::cos(M_PI / 20), 1e-12);
    EXPECT_NEAR(left[1]->Length, 0.0123, 5e-5);
    EXPECT_NEAR(left[10]->Length, 0.1564, 5e-5);
    EXPECT_DOUBLE_EQ(left[11]->Length, FarWakeLength);
    EXPECT_EQ(left[11]->Kind, 3);
    // Together the ten elements span the full wake length of 1.0.
    EXPECT_NEAR(left[10]->EndPoint.x - left[0]->EndPoint.x, 1.0, 1e-12);
    // Each element starts where the previous one ends.
    for (std::size_t i = 1; i < left.size(); ++i)
        EXPECT_EQ(left[i]->StartPoint.x, left[i - 1]->EndPoint.x);

    TestGrid none;
    MakeFlatGrid(none, 0, 0, 0, 1, 1, 1, 1);
    // With no wake elements, the leg holds only the piece to the trailing corner and a far element
    // of kind 4.
    BuildGridVortexSystem(none.grid, WakeFor(0, 0, 1.0));
    ASSERT_EQ(none.At(0, 0)->TrailingRight.size(), 2u);
    EXPECT_EQ(none.At(0, 0)->TrailingRight[1]->Kind, 4);
    EXPECT_DOUBLE_EQ(none.At(0, 0)->TrailingRight[1]->Length, FarWakeLength);
}

TEST(WakeElements, RightLegsOnlyInTheLastStripAndRebuildReplaces)
{
    TestGrid g;
    MakeFlatGrid(g, 0, -1.5, 0, 3, 1, 3, 2);
    BuildGridVortexSystem(g.grid, WakeFor(0));
    // Building twice must replace the legs, not append to them, so the sizes match those of a
    // single build.
    BuildGridVortexSystem(g.grid, WakeFor(0));
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(g.At(s, 0)->TrailingLeft.size(), 2u) << s;  // to trailing corner, on to next bound vortex
        // The 12 elements are the piece to the trailing corner, 10 wake elements and the far
        // element.
        EXPECT_EQ(g.At(s, 1)->TrailingLeft.size(), 12u) << s; // piece + wake
        EXPECT_EQ(g.At(s, 1)->TrailingRight.empty(), s != 2) << s;
    }
    // The left leg of strip 1 lies on the edge shared with strip 0.
    EXPECT_DOUBLE_EQ(g.At(1, 0)->TrailingLeft[0]->StartPoint.y, -0.5);
    EXPECT_DOUBLE_EQ(g.At(1, 0)->TrailingLeft[1]->EndPoint.x, g.At(1, 1)->BoundStart.x);
}

TEST(InfluenceMatrix, OnePanelWingGivesOneByOneSystem)
{
    TestGrid g;
    MakeFlatGrid(g, 0, -0.5, 0, 1.0, 0.2, 1, 1);
    const double alpha = 5;
    BuildGridVortexSystem(g.grid, WakeFor(alpha));
    auto panels = Panels({&g});
    TSilentObserver quiet;
    TDenseSystem sys;
    ASSERT_TRUE(BuildInfluenceMatrix(panels, FreeStream(alpha), quiet, sys));
    TPAN &p = *panels[0];
    ASSERT_EQ(sys.n, 1);
    // The expected coefficient adds the bound vortex kernel, subtracts each left-leg kernel and
    // adds each right-leg kernel.
    double self = SegmentNormalKernel(*p.BoundVortex, p.ControlPoint, p.Normal);
    for (auto &w : p.TrailingLeft)
        self -= SegmentNormalKernel(*w, p.ControlPoint, p.Normal);
    for (auto &w : p.TrailingRight)
        self += SegmentNormalKernel(*w, p.ControlPoint, p.Normal);
    EXPECT_NEAR(sys.A(0, 0), self, 1e-13 * std::abs(self));
    const double rhs = -FourPi * DotPunkt3D(FreeStream(alpha), p.Normal);
    EXPECT_DOUBLE_EQ(sys.b[0], rhs);
    ASSERT_EQ(SolveLinearSystem(panels, sys, quiet), TSolveStatus::Solved);
    EXPECT_NEAR(p.BoundVortex->Strength, rhs / self, 1e-12 * std::abs(rhs / self));
}

TEST(InfluenceMatrix, TwoWingsOrderTheUnknownsAndMatchThePlainBuild)
{
    TestGrid wing, tail;
    // The wing has 4 x 3 = 12 panels and the tail 2 x 2 = 4, so the tail's unknowns start at index
    // 12.
    MakeFlatGrid(wing, 0, -1, 0, 2, 0.3, 4, 3, 0);
    MakeFlatGrid(tail, 1.0, -0.4, 0.1, 0.8, 0.15, 2, 2, 1);
    BuildGridVortexSystem(wing.grid, WakeFor(4));
    BuildGridVortexSystem(tail.grid, WakeFor(4));
    auto panels = Panels({&wing, &tail});
    ASSERT_EQ(panels.size(), 16u);
    EXPECT_EQ(panels[0], wing.At(0, 0));
    EXPECT_EQ(panels[2], wing.At(0, 2));
    EXPECT_EQ(panels[12], tail.At(0, 0));

    TSilentObserver quiet;
    TDenseSystem fast, plain;
    ASSERT_TRUE(BuildInfluenceMatrix(panels, FreeStream(4), quiet, fast));
    BuildInfluenceMatrixPlain(panels, FreeStream(4), plain);
    const int n = static_cast<int>(panels.size());
    ASSERT_EQ(fast.n, n);
    ASSERT_EQ(plain.n, n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            EXPECT_EQ(fast.A(i, j), plain.A(i, j)) << i << "," << j;
        EXPECT_EQ(fast.b[i], plain.b[i]) << i;
    }
    // The wing's legs act on the tail's rows.
    EXPECT_NE(fast.A(13, 1), 0.0);

    // The reference solver leaves its solution in b, while SolveLinearSystem writes its solution
    // into the bound strengths.
    ASSERT_EQ(SolveDenseReference(plain), TSolveStatus::Solved);
    ASSERT_EQ(SolveLinearSystem(panels, fast, quiet), TSolveStatus::Solved);
    for (std::size_t i = 0; i < panels.size(); ++i)
        EXPECT_NEAR(panels[i]->BoundVortex->Strength, plain.b[i], 1e-12 * std::abs(plain.b[i])) << i;
}

TEST(InfluenceMatrix, ControlPointOnAnotherWingsLegLineStaysFinite)
{
    // Wing strips meet at y = 0; the one-strip tail in the same plane has its
    // control point at y = 0, z = 0, on the line of the wing's middle leg.
    TestGrid wing, tail;
    MakeFlatGrid(wing, 0, -1, 0, 2, 0.3, 2, 2, 0);
    // A single strip from -0.25 to 0.25 puts the control point at y = 0.
    MakeFlatGrid(tail, 1.0, -0.25, 0, 0.5, 0.2, 1, 1, 1);
    BuildGridVortexSystem(wing.grid, WakeFor(0));
    BuildGridVortexSystem(tail.grid, WakeFor(0));
    auto panels = Panels({&wing, &tail});
    ASSERT_EQ(panels.back()->ControlPoint.y, 0.0);
    TSilentObserver quiet;
    TDenseSystem sys;
    ASSERT_TRUE(BuildInfluenceMatrix(panels, FreeStream(0), quiet, sys));
    for (double c : sys.a)
        ASSERT_TRUE(std::isfinite(c));
    // At zero angle a flat system carries no load.
    ASSERT_EQ(SolveLinearSystem(panels, sys, quiet), TSolveStatus::Solved);
    // At zero angle the free stream lies in the plane of the panels, so the right-hand side is
    // zero and every strength is exactly 0.
    for (TPAN *p : panels)
        EXPECT_EQ(p->BoundVortex->Strength, 0.0);
}

TEST(InfluenceMatrix, StopDuringTheMatrixLeavesRowsIncompleteAndStrengthsUntouched)
{
    TestGrid g;
    // 60 strips of 6 panels make 360 unknowns.
    MakeFlatGrid(g, 0, -1, 0, 2, 0.3, 60, 6);
    BuildGridVortexSystem(g.grid, WakeFor(3));
    auto panels = Panels({&g});
    StopAfter obs(0); // seen at the first test
    // The flag is set first so that the test can see the stop clear it.
    CalculationRunning = true;
    TDenseSystem sys;
    EXPECT_FALSE(BuildInfluenceMatrix(panels, FreeStream(3), obs, sys));
    EXPECT_FALSE(CalculationRunning);
    ExpectStrengthsUntouched(panels);
    // A system with rows not reached cannot be solved.
    TSilentObserver quiet;
    EXPECT_EQ(SolveLinearSystem(panels, sys, quiet), TSolveStatus::NotFinite);
    // These flags are global, so they are reset to keep the state from reaching later tests.
    StopRequested = false;
    ExpectStrengthsUntouched(panels);
}

TEST(InfluenceMatrix, DegenerateLatticeStopsWithAMessageInsteadOfNaN)
{
    TestGrid g;
    MakeFlatGrid(g, 0, -1, 0, 2, 0.3, 3, 2);
    TPAN *bad = g.At(1, 1);
    for (int i = 0; i < 4; ++i)
        bad->SetCorner(i, 0.2, 0.0, 0.0); // panel of zero area
    bad->ComputeGeometry(false, 75.0);
    BuildGridVortexSystem(g.grid, WakeFor(3));
    auto panels = Panels({&g});
    StopAfter obs(1 << 30);
    TDenseSystem sys;
    ASSERT_TRUE(BuildInfluenceMatrix(panels, FreeStream(3), obs, sys));
    EXPECT_EQ(SolveLinearSystem(panels, sys, obs), TSolveStatus::Singular);
    EXPECT_EQ(obs.Failure, TSolverFailure::Singular);
    EXPECT_TRUE(StopRequested);
    StopRequested = false;
    ExpectStrengthsUntouched(panels);
}

TEST(TrailingStrengths, LegsCarryTheDifferenceOfSummedCirculations)
{
    TestGrid g;
    MakeFlatGrid(g, 0, -1.5, 0, 3, 0.3, 3, 2);
    BuildGridVortexSystem(g.grid, WakeFor(0));
    // Powers of two keep every sum exact, which is what allows the exact comparisons below. cum(s,
    // k) is the sum of strip s's strengths from column 0 to k; for example, cum(1, 1) = 4 + 8 =
    // 12.
    const double gamma[3][2] = {{1, 2}, {4, 8}, {16, 32}};
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 2; ++k)
            g.At(s, k)->BoundVortex->Strength = gamma[s][k];
    SetTrailingVortexStrengths(g.grid);
    const struct {
        int s, k;
        double left, right;
    } cases[] = {
        {0, 0, -1, 0}, {0, 1, -3, 0},               // first strip: -cum(0, k)
        {1, 0, 1 - 4, 0}, {1, 1, 3 - 12, 0},        // cum(s-1, k) - cum(s, k)
        {2, 0, 4 - 16, 16}, {2, 1, 12 - 48, 48},    // last strip: right legs cum(last, k)
    };
    for (auto c : cases) {
        TPAN *p = g.At(c.s, c.k);
        for (auto &w : p->TrailingLeft)
            EXPECT_EQ(w->Strength, c.left) << c.s << "," << c.k;
        for (auto &w : p->TrailingRight)
            EXPECT_EQ(w->Strength, c.right) << c.s << "," << c.k;
        EXPECT_EQ(p->TrailingRight.empty(), c.s != 2);
    }
}

TEST(FlatWing, LiftGrowsLinearlyWithAngleAndIsSymmetric)
{
    const int strips = 16, cols = 4;
    const double span = 2.0, chord = 0.25; // aspect ratio 8
    double lift[3];
    const double alphas[3] = {2, 4, 6};
    for (int a = 0; a < 3; ++a) {
        TestGrid g;
        MakeFlatGrid(g, 0, -span / 2, 0, span, chord, strips, cols);
        BuildGridVortexSystem(g.grid, WakeFor(alphas[a]));
        auto panels = Panels({&g});
        TSilentObserver quiet;
        TDenseSystem sys;
        ASSERT_TRUE(BuildInfluenceMatrix(panels, FreeStream(alphas[a]), quiet, sys));
        ASSERT_EQ(SolveLinearSystem(panels, sys, quiet), TSolveStatus::Solved);
        lift[a] = Lift(panels);
        for (int s = 0; s < strips / 2; ++s)
            for (int c = 0; c < cols; ++c) {
                const double l = g.At(s, c)->BoundVortex->Strength;
                // Strip s mirrors strip strips - 1 - s about y = 0.
                const double r = g.At(strips - 1 - s, c)->BoundVortex->Strength;
                EXPECT_NEAR(l, r, 1e-10 * std::abs(l)) << s << "," << c;
            }
        // Circulation grows from the tip towards the middle.
        EXPECT_GT(std::abs(g.At(strips / 2, 0)->BoundVortex->Strength), std::abs(g.At(0, 0)->BoundVortex->Strength));
    }
    // Doubling the angle from 2 to 4 degrees doubles the lift, and the equal steps of 2 degrees
    // give equal increments.
    EXPECT_NEAR(lift[1] / lift[0], 2.0, 0.01);
    EXPECT_NEAR(lift[2] - lift[1], lift[1] - lift[0], 0.01 * std::abs(lift[1] - lift[0]));
    // Lift coefficient slope of a flat wing of aspect ratio 8: about 2 pi A / (A + 2) per radian.
    const double clAlpha = std::abs(2.0 * lift[1] / (span * chord)) / (4 * M_PI / 180.0);
    EXPECT_GT(clAlpha, 4.2);
    EXPECT_LT(clAlpha, 5.4);
}

} // namespace
