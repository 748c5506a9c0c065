// The scene and one vortex-lattice run through the aircraft's own rebuild.
#include "address_space_limit.h"
#include "aircraft_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include <cmath>
#include <cstdlib>

namespace {

class RecordingObserver : public TCalcObserver {
public:
    void ShowStatus(int number, int) override
    {
        Status.push_back(number);
        if (number == StopAtStatus)
            StopRequested = true;
    }
    bool IsStopRequested() const override { return StopRequested || --PollsLeft < 0; }
    void SymmetryCheckOff() override { ++SymmetryOff; }
    std::vector<int> Status;
    int StopAtStatus = -1;
    mutable int PollsLeft = 1 << 30;
    int SymmetryOff = 0;
};

double SelfInfluence(const TPAN &p)
{
    double k = TSZENE::BoundVortexInfluence(*p.BoundVortex, p);
    for (auto &w : p.TrailingLeft)
        k += TSZENE::LeftLegInfluence(*w, p);
    for (auto &w : p.TrailingRight)
        k += TSZENE::RightLegInfluence(*w, p);
    return k;
}

TEST(Scene, NewSceneDefaults)
{
    SegmentIdCounter = 41;
    TSZENE s;
    EXPECT_EQ(s.Name, "Noname");
    EXPECT_EQ(SegmentIdCounter, 0);
    EXPECT_TRUE(s.Panels.empty());
    PUNKT3D v{1, 0, 0};
    s.InducedVelocityAt({0.3, 0.2, 0.1}, v); // no aircraft, no wings: unchanged
    EXPECT_EQ(v.x, 1.0);
    s.Aircraft = std::make_unique<TFLUGZEUG>();
    s.InducedVelocityAt({0.3, 0.2, 0.1}, v);
    EXPECT_EQ(v.x, 1.0);
    EXPECT_EQ(v.z, 0.0);
}

TEST(Scene, OnePanelWingRunsAsOneByOneSystem)
{
    SceneFixture f;
    f.Aircraft().AddWing(FlatSurface(1.0, 0.2, 1, 1, {}, false));
    f.Aircraft().Alpha = 5;
    ASSERT_TRUE(f.Scene.Run(false, false));
    EXPECT_TRUE(ResultsValid);
    EXPECT_TRUE(CalculationRunning); // the design calculation clears it
    ASSERT_EQ(f.Scene.Panels.size(), 1u);
    const TPAN &p = *f.Scene.Panels[0];
    // The system of the run, built again from the vortex system it left.
    TDenseSystem sys;
    TSilentObserver quiet;
    ASSERT_TRUE(BuildInfluenceMatrix(f.Scene.Panels, f.Aircraft().FreeStreamDir, quiet, sys));
    ASSERT_EQ(sys.n, 1);
    const double rhs = -FourPi * std::sin(5 * M_PI / 180);
    EXPECT_NEAR(sys.b[0], rhs, 1e-14);
    EXPECT_NEAR(p.BoundVortex->Strength, rhs / SelfInfluence(p), 1e-12);
    // One strip: the left leg carries -G, the right leg +G.
    EXPECT_EQ(p.TrailingLeft.back()->Strength, -p.BoundVortex->Strength);
    EXPECT_EQ(p.TrailingRight.back()->Strength, p.BoundVortex->Strength);
    // The start circulation and normal velocity of the panel.
    EXPECT_NEAR(p.StartCirculation, M_PI * 0.2 * std::sin(5 * M_PI / 180), 1e-15);
    EXPECT_NEAR(p.NormalVelocity, std::sin(5 * M_PI / 180), 1e-15);
    CalculationRunning = false;
}

TEST(Scene, TwoWingsOrderTheUnknownsAndInfluenceEachOther)
{
    SceneFixture f;
    f.Aircraft().AddWing(FlatSurface(2.0, 0.3, 2, 2));
    f.Aircraft().AddWing(FlatSurface(0.6, 0.12, 1, 2, {0.9, 0, 0.08}));
    f.Aircraft().Alpha = 3;
    ASSERT_TRUE(f.Scene.Run(false, false));
    const auto &panels = f.Scene.Panels;
    ASSERT_EQ(panels.size(), 8u + 4u);
    EXPECT_EQ(panels[0], f.Aircraft().GetWing(0)->Panels.Get<TPAN>(0, 0));
    EXPECT_EQ(panels[8], f.Aircraft().GetWing(1)->Panels.Get<TPAN>(0, 0));
    TDenseSystem sys;
    TSilentObserver quiet;
    ASSERT_TRUE(BuildInfluenceMatrix(panels, f.Aircraft().FreeStreamDir, quiet, sys));
    for (int j = 0; j < 8; ++j)
        EXPECT_NE(sys.A(10, j), 0.0) << j; // wing acts on the tail's rows
    // Downwash of the wing lowers the tail's load compared with the tail alone.
    SceneFixture alone;
    alone.Aircraft().AddWing(FlatSurface(0.6, 0.12, 1, 2, {0.9, 0, 0.08}));
    alone.Aircraft().Alpha = 3;
    ASSERT_TRUE(alone.Scene.Run(false, false));
    double withWing = 0, without = 0;
    for (int i = 0; i < 4; ++i) {
        withWing += panels[8 + i]->BoundVortex->Strength;
        without += alone.Scene.Panels[i]->BoundVortex->Strength;
    }
    EXPECT_LT(std::abs(withWing), std::abs(without));
    CalculationRunning = false;
}

TEST(Scene, StopWhileTheMatrixIsBuiltEndsTheRunWithoutResults)
{
    SceneFixture f;
    f.Aircraft().AddWing(FlatSurface(2.0, 0.3, 20, 4));
    f.Aircraft().Alpha = 3;
    RecordingObserver obs;
    obs.PollsLeft = 0; // the first test of the stop flag sees it
    SetCalcObserver(&obs);
    EXPECT_FALSE(f.Scene.Run(false, false));
    EXPECT_FALSE(ResultsValid);
    EXPECT_FALSE(CalculationRunning);
    for (TPAN *p : f.Scene.Panels)
        EXPECT_EQ(p->BoundVortex->Strength, 99999.0);
    EXPECT_EQ(obs.SymmetryOff, 1);
}

TEST(Scene, StopDuringTheSolutionReachesTheEndWithUndeterminedMoments)
{
    SceneFixture f;
    f.Aircraft().AddWing(FlatSurface(2.0, 0.3, 4, 4));
    f.Aircraft().MomentDirections = {0, 2, 0};
    RecordingObserver obs;
    obs.StopAtStatus = 61;
    SetCalcObserver(&obs);
    EXPECT_TRUE(f.Scene.Run(false, false));
    EXPECT_FALSE(ResultsValid);
    EXPECT_EQ(f.Aircraft().MomentDirections, (std::array<std::uint8_t, 3>{1, 1, 1}));
    EXPECT_EQ(obs.Status, (std::vector<int>{60, 61}));
    CalculationRunning = false;
}

TEST(Scene, ElementByElementAlignmentSolvesOncePerElementPlusTheFinalSystem)
{
    const struct {
        bool each, complete;
        int solutions;
    } cases[] = {{true, false, 11}, {false, true, 2}, {true, true, 11}, {false, false, 1}};
    for (auto c : cases) {
        SceneFixture f;
        f.Aircraft().AddWing(FlatSurface(1.0, 0.2, 1, 2));
        RecordingObserver obs;
        SetCalcObserver(&obs);
        ASSERT_TRUE(f.Scene.Run(c.each, c.complete));
        EXPECT_EQ(std::count(obs.Status.begin(), obs.Status.end(), 61), c.solutions) << c.each << c.complete;
        EXPECT_TRUE(ResultsValid);
        CalculationRunning = false;
    }
}

TEST(Scene, FlatWingLiftIsLinearInAlphaAndSymmetric)
{
    double lift[3];
    const double alphas[3] = {2, 4, 6};
    for (int i = 0; i < 3; ++i) {
        SceneFixture f;
        f.Aircraft().AddWing(FlatSurface(2.0, 0.25, 8, 4));
        f.Aircraft().Alpha = alphas[i];
        ASSERT_TRUE(f.Scene.Run(false, false));
        const TLIST2D &g = f.Aircraft().GetWing(0)->Panels;
        lift[i] = 0;
        for (TPAN *p : f.Scene.Panels)
            lift[i] += p->BoundVortex->Strength * p->BoundVortex->Length;
        for (int s = 0; s < 8; ++s)
            for (int c = 0; c < 4; ++c) {
                const double l = g.Get<TPAN>(s, c)->BoundVortex->Strength;
                EXPECT_NEAR(l, g.Get<TPAN>(15 - s, c)->BoundVortex->Strength, 1e-10 * std::abs(l));
            }
        CalculationRunning = false;
    }
    EXPECT_NEAR(lift[1] / lift[0], 2.0, 0.01);
    EXPECT_NEAR(lift[2] - lift[1], lift[1] - lift[0], 0.01 * std::abs(lift[1] - lift[0]));
}

// Records why a solve failed.
struct FailureRecorder : TCalcObserver {
    void SolverFailed(TSolverFailure why) override { Why = why; }
    TSolverFailure Why = TSolverFailure::None;
};

TEST(Scene, DegenerateSurfaceStopsTheRunWithAMessage)
{
    SceneFixture f;
    TFLAECHE *w = FlatSurface(1.0, 0.2, 2, 2);
    // A right segment of zero width: its strip has panels of zero area.
    TSEGMENT *s = AddFlatSegment(*w, 0.5, 0.0, 0.2, 1);
    s->Width = 1e-12;
    f.Aircraft().AddWing(w);
    f.Aircraft().Alpha = 4;
    FailureRecorder obs;
    SetCalcObserver(&obs);
    EXPECT_FALSE(f.Scene.Run(false, false));
    EXPECT_EQ(obs.Why, TSolverFailure::Singular);
    EXPECT_FALSE(ResultsValid);
    EXPECT_FALSE(CalculationRunning);
    for (TPAN *p : f.Scene.Panels)
        EXPECT_FALSE(std::isnan(p->BoundVortex->Strength));
}

// An influence matrix the process has no memory for ends the run with a
// message instead of ending the program; the next run goes on normally. Run
// in a process of its own (a fresh one, so that no worker thread is missing
// in it), whose address space is limited.
TEST(SceneDeathTest, MemoryThatDoesNotSufficeEndsTheRunWithAMessage)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator takes its memory outside the limit";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SceneFixture f;
            // 8000 panels: a matrix of 512 MB.
            f.Aircraft().AddWing(FlatSurface(2.0, 0.2, 40, 100));
            f.Aircraft().Alpha = 4;
            FailureRecorder obs;
            SetCalcObserver(&obs);
            const auto unlimited = LimitAddressSpace(200u << 20);
            if (!unlimited)
                std::_Exit(4);
            const bool ran = f.Scene.Run(false, false);
            // Ended as after a stop: a sweep or search goes no further.
            if (ran || obs.Why != TSolverFailure::OutOfMemory || ResultsValid || CalculationRunning ||
                !StopRequested)
                std::_Exit(1);
            RestoreAddressSpace(*unlimited);
            obs.Why = TSolverFailure::None;
            StopRequested = false;
            std::_Exit(f.Scene.Run(false, false) && ResultsValid && obs.Why == TSolverFailure::None ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "")
        << "1: the run did not end with the memory message and a stop, 2: the next run failed";
}

TEST(Scene, AtmosphereThroughTheScene)
{
    EXPECT_NEAR(TSZENE::DensityAtAltitude(500), 1.1685, 1e-12);
    EXPECT_NEAR(TSZENE::AltitudeAtDensity(1.1685), 500, 1e-8);
    SceneFixture f;
    f.Aircraft().AddWing(FlatSurface(1.0, 0.2, 1, 1));
    f.Aircraft().Altitude = 1000;
    ASSERT_TRUE(f.Scene.Run(false, false));
    EXPECT_NEAR(f.Aircraft().AirDensity, 1.112, 1e-12);
    CalculationRunning = false;
}

} // namespace

namespace {

TEST(Scene, WingAndTailFromTheGeometryRebuild)
{
    SceneFixture f;
    f.Aircraft().AddWing(RealSurface(0, 1.0, 0.22, 0.14, 8, 6, {0, 0, 0}, 3.0, 2.0));
    f.Aircraft().AddWing(RealSurface(0, 0.3, 0.12, 0.09, 3, 4, {0.85, 0, 0.06}));
    double lift[2];
    const double alphas[2] = {2, 5};
    for (int i = 0; i < 2; ++i) {
        f.Aircraft().Alpha = alphas[i];
        ASSERT_TRUE(f.Scene.Run(false, false));
        ASSERT_TRUE(ResultsValid);
        ASSERT_EQ(f.Scene.Panels.size(), 16u * 6u + 6u * 4u);
        lift[i] = 0;
        for (TPAN *p : f.Scene.Panels) {
            ASSERT_TRUE(std::isfinite(p->BoundVortex->Strength));
            lift[i] += p->BoundVortex->Strength * p->BoundVortex->Length;
        }
        const TLIST2D &g = f.Aircraft().GetWing(0)->Panels;
        for (int s = 0; s < 8; ++s) {
            const double l = g.Get<TPAN>(s, 0)->BoundVortex->Strength;
            EXPECT_NEAR(l, g.Get<TPAN>(15 - s, 0)->BoundVortex->Strength, 1e-8 * std::abs(l)) << s;
        }
        CalculationRunning = false;
    }
    // Symmetric profiles: lift through zero at zero angle, so 5 degrees carry 2.5 times the lift of 2.
    EXPECT_NEAR(lift[1] / lift[0], 2.5, 0.03);
}

} // namespace

namespace {

TEST(Scene, SolvedFlowIsTangentialAtEveryControlPoint)
{
    // The velocity routine over all bound and trailing segments, with the
    // solved strengths, must reproduce the boundary condition of the matrix.
    SceneFixture f;
    f.Aircraft().AddWing(RealSurface(0, 0.8, 0.2, 0.12, 4, 4, {0, 0, 0}, 5.0, 3.0));
    f.Aircraft().AddWing(RealSurface(0, 0.25, 0.1, 0.08, 2, 3, {0.7, 0, 0.05}));
    f.Aircraft().Alpha = 6;
    f.Aircraft().Beta = 2;
    ASSERT_TRUE(f.Scene.Run(false, false));
    for (TPAN *p : f.Scene.Panels) {
        PUNKT3D v = f.Aircraft().FreeStreamDir;
        f.Scene.InducedVelocityAt(p->ControlPoint, v);
        EXPECT_NEAR(DotPunkt3D(v, p->Normal), 0.0, 1e-8) << p->Number;
    }
    // Away from the aircraft the flow is the free stream.
    PUNKT3D far = f.Aircraft().FreeStreamDir;
    f.Scene.InducedVelocityAt({-1000, 0, 0}, far);
    EXPECT_NEAR(far.x, f.Aircraft().FreeStreamDir.x, 1e-7);
    CalculationRunning = false;
}

} // namespace

TEST(Scene, RunsShorterThanThePollIntervalStillLetEventsThrough)
{
    // A design calculation or sweep on a small aircraft is a long row of runs
    // that each end before the poll interval: the stop button is only served
    // if pending events get through across the runs as well.
    struct Counting : TCalcObserver {
        void ProcessMessages() override { ++Calls; }
        int Calls = 0;
    } counting;
    SceneFixture f;
    SetCalcObserver(&counting);
    f.Aircraft().AddWing(FlatSurface(1.0, 0.2, 1, 1, {}, false));
    f.Aircraft().Alpha = 5;
    const auto start = std::chrono::steady_clock::now();
    int runs = 0;
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(300)) {
        ASSERT_TRUE(f.Scene.Run(false, false));
        ++runs;
    }
    CalculationRunning = false;
    ASSERT_GT(runs, 20) << "the runs are meant to be much shorter than the interval";
    EXPECT_GE(counting.Calls, 3) << runs << " runs";
}
