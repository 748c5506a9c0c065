// Order of the solver passes for each combination of the two wake-alignment
// switches, stops along the way, and one real run with alignment.
#include "T_Szene_Ablauf.h"
#include "T_Szene_Nachlauf.h"
#include "wing_lattice_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Records every step as a short word; can be told to see a stop at the n-th
// matrix build or solution.
class Recorder : public TLatticeRunSteps {
public:
    std::ostringstream log;
    int builds = 0, solves = 0;
    int stopAtBuild = -1, stopAtSolve = -1;
    bool stop = false;

    void RefreshControls() override { log << "refresh "; }
    void RedrawViews() override { log << "redraw "; }
    void ClearCoefficients() override { log << "clear "; }
    void PresetBoundStrengths() override { log << "preset "; }
    bool BuildInfluenceMatrix() override
    {
        log << "build ";
        if (++builds == stopAtBuild)
            stop = true;
        return !stop;
    }
    void SolveLinearSystem() override
    {
        log << "solve ";
        if (++solves == stopAtSolve)
            stop = true;
    }
    void SetTrailingVortexStrengths() override { log << "legs "; }
    void AlignWakeElement(int k) override { log << "align" << k << ' '; }
    void FindPenetrationPoints() override { log << "pierce "; }
    void ComputeForces() override { log << "forces "; }
    bool StopRequested() const override { return stop; }
};

const std::string Final = "clear preset build solve legs forces ";
std::string Pass(int l, int last)
{
    std::string s = "refresh redraw clear build solve legs ";
    for (int k = l; k <= last; ++k)
        s += "align" + std::to_string(k) + " pierce redraw ";
    return s;
}

TEST(RunOrder, EachSwitchCombinationRunsThePassesInOrder)
{
    const struct {
        const char *name;
        bool single, complete;
        int elements;
        std::string expected;
    } cases[] = {
        {"no alignment", false, false, 3, "refresh pierce redraw " + Final},
        {"element by element", true, false, 3, Pass(1, 1) + Pass(2, 2) + Pass(3, 3) + Final},
        {"complete", false, true, 3, Pass(1, 3) + Final},
        {"both", true, true, 3, Pass(1, 3) + Pass(2, 3) + Pass(3, 3) + Final},
        {"element by element without elements", true, false, 0, Final},
        {"complete without elements", false, true, 0, "refresh redraw clear build solve legs " + Final},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        EXPECT_EQ(RunLatticePasses(r, c.elements, c.single, c.complete), TRunEnd::Completed);
        EXPECT_EQ(r.log.str(), c.expected);
    }
}

TEST(RunOrder, ElementByElementWithTenElementsSolvesElevenTimes)
{
    Recorder r;
    RunLatticePasses(r, 10, true, false);
    EXPECT_EQ(r.solves, 11);
    EXPECT_EQ(r.builds, 11);
    Recorder both;
    RunLatticePasses(both, 10, true, true);
    EXPECT_EQ(both.solves, 11);
    EXPECT_EQ(both.log.str().find("align10 pierce redraw refresh"), both.log.str().find("align10"));
}

TEST(RunOrder, StopsEndTheRunWhereTheyAreSeen)
{
    // A stop seen by the second pass's matrix build ends the run there.
    Recorder r;
    r.stopAtBuild = 2;
    EXPECT_EQ(RunLatticePasses(r, 3, true, false), TRunEnd::Stopped);
    EXPECT_EQ(r.log.str(), Pass(1, 1) + "refresh redraw clear build ");

    // The final matrix build.
    Recorder f;
    f.stopAtBuild = 1;
    EXPECT_EQ(RunLatticePasses(f, 3, false, false), TRunEnd::Stopped);
    EXPECT_EQ(f.log.str(), "refresh pierce redraw clear preset build ");

    // A stop during the final solution: strengths are set, no forces.
    Recorder s;
    s.stopAtSolve = 2;
    EXPECT_EQ(RunLatticePasses(s, 3, false, true), TRunEnd::StoppedLater);
    EXPECT_EQ(s.log.str(), Pass(1, 3) + "clear preset build solve legs ");
}

// The passes with the real steps on a wing and a tail behind it.
class LatticeSteps : public TLatticeRunSteps {
public:
    LatticeSteps(std::vector<TFLAECHE *> wings, const Flow &flow)
        : Wings(std::move(wings)), Panels(CollectPanels(Wings)), F(flow)
    {
    }
    void RefreshControls() override {}
    void RedrawViews() override {}
    void ClearCoefficients() override
    {
        for (TPAN *p : Panels)
            p->ClearCoefficients();
    }
    void PresetBoundStrengths() override
    {
        for (TPAN *p : Panels)
            p->BoundVortex->Strength = 99999.0;
    }
    bool BuildInfluenceMatrix() override { return ::BuildInfluenceMatrix(Panels, F.free, CalcObserver()); }
    void SolveLinearSystem() override { ::SolveLinearSystem(Panels, CalcObserver()); }
    void SetTrailingVortexStrengths() override
    {
        for (TFLAECHE *w : Wings)
            ::SetTrailingVortexStrengths(w->Panels);
    }
    void AlignWakeElement(int k) override { ::AlignWakeElement(Wings, F.free, k, CalcObserver()); }
    void FindPenetrationPoints() override { ::FindPenetrationPoints(Panels, {}, Copies, Markers); }
    void ComputeForces() override { ::ComputeForces(Wings, SetupFor(Wings, F), Result, CalcObserver()); }
    bool StopRequested() const override { return CalcObserver().IsStopRequested(); }

    std::vector<TFLAECHE *> Wings;
    std::vector<TPAN *> Panels;
    Flow F;
    std::vector<std::unique_ptr<TWirbel>> Copies;
    std::vector<std::unique_ptr<TPUNKT>> Markers;
    TForceResult Result;
};

TEST(RunOrder, AlignedWakeChangesTheTailButLittleTheWing)
{
    const Flow flow(6.0, 0.0, 6, 1.0);
    auto run = [&flow](bool single, bool complete, double &wingCA, double &tailCA, TForceResult &res) {
        TestWing wing, tail;
        WingShape w;
        w.cols = 3;
        MakeWing(wing, w, flow.wake, 0);
        WingShape t;
        t.x0 = 0.7;
        t.y0 = -0.2;
        t.span = 0.4;
        t.chord = 0.1;
        t.strips = 4;
        t.cols = 2;
        t.z0 = 0.03;
        MakeWing(tail, t, flow.wake, 1);
        LatticeSteps steps({&wing.wing, &tail.wing}, flow);
        EXPECT_EQ(RunLatticePasses(steps, 6, single, complete), TRunEnd::Completed);
        wingCA = wing.wing.CA;
        tailCA = tail.wing.CA;
        res = steps.Result;
    };
    double w0, t0, w1, t1, w2, t2;
    TForceResult r0, r1, r2;
    run(false, false, w0, t0, r0);
    run(true, false, w1, t1, r1);
    run(false, true, w2, t2, r2);
    // The wing hardly notices where its far wake lies; the tail, sitting in
    // the wake, does.
    EXPECT_NEAR(w1, w0, 0.02 * w0);
    EXPECT_NEAR(w2, w0, 0.02 * w0);
    EXPECT_GT(std::abs(t1 - t0), 1e-4);
    EXPECT_GT(std::abs(t2 - t0), 1e-4);
    for (const TForceResult *r : {&r0, &r1, &r2}) {
        EXPECT_TRUE(std::isfinite(r->CA) && std::isfinite(r->CWi) && std::isfinite(r->MomentCoeffRef[1]));
        EXPECT_GT(r->CA, 0.2);
        EXPECT_GT(r->CWi, 0.0);
    }
}

} // namespace
