// Order of the solver passes for each combination of the two wake-alignment
// switches, stops along the way, and one real run with alignment.
#include "T_Szene_Kraefte.h"
#include "aircraft_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Writes the steps a run shows to the window as short words: the status
// texts (60 matrix, 61 solution, 62:k alignment of element k, 63 forces),
// refreshes, redraws and the cleared status.
class StepLog : public TCalcObserver {
public:
    void ShowStatus(int n, int k) override
    {
        Log << n;
        if (n == 62)
            Log << ':' << k;
        Log << ' ';
        if (n == StopAt && (n != 62 || k == StopAtElement))
            StopRequested = true;
    }
    void ClearStatus() override { Log << "clear "; }
    void RefreshControls() override { Log << "refresh "; }
    void RedrawViews() override { Log << "redraw "; }
    std::ostringstream Log;
    int StopAt = -1, StopAtElement = -1;
};

const std::string End = "clear refresh redraw ";
const std::string Final = "60 61 63 " + End;
std::string Pass(int l, int last)
{
    std::string s = "refresh redraw 60 61 ";
    for (int k = l; k <= last; ++k)
        s += "62:" + std::to_string(k) + " redraw ";
    return s;
}

struct RunFixture : SceneFixture {
    explicit RunFixture(int elements)
    {
        Aircraft().AddWing(FlatSurface(1.0, 0.2, 2, 2));
        Aircraft().WakeElementCount = elements;
        Aircraft().Alpha = 4.0;
        Aircraft().AirDensity = 1.225;
        Aircraft().TotalMass = 0.5;
        SetCalcObserver(&Steps);
    }
    ~RunFixture() { CalculationRunning = false; }
    StepLog Steps;
};

TEST(RunOrder, EachSwitchCombinationRunsThePassesInOrder)
{
    const struct {
        const char *name;
        bool single, complete;
        int elements;
        std::string expected;
        std::size_t copies; // 5 legs (4 strips); none when the penetration test never ran
    } cases[] = {
        {"no alignment", false, false, 3, "refresh redraw " + Final, 5 * 4},
        {"element by element", true, false, 3, Pass(1, 1) + Pass(2, 2) + Pass(3, 3) + Final, 5 * 4},
        {"complete", false, true, 3, Pass(1, 3) + Final, 5 * 4},
        {"both", true, true, 3, Pass(1, 3) + Pass(2, 3) + Pass(3, 3) + Final, 5 * 4},
        {"no alignment without elements", false, false, 0, "refresh redraw " + Final, 5 * 1},
        {"element by element without elements", true, false, 0, Final, 0},
        {"complete without elements", false, true, 0, Pass(1, 0) + Final, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture f(c.elements);
        EXPECT_TRUE(f.Scene.Run(c.single, c.complete));
        EXPECT_EQ(f.Steps.Log.str(), c.expected);
        EXPECT_TRUE(ResultsValid);
        // Copies of the wake elements (with the far element) of every leg,
        // made by the last penetration test.
        EXPECT_EQ(f.Aircraft().TrailingVortexCopies.size(), c.copies);
    }
}

TEST(RunOrder, ElementByElementWithTenElementsSolvesElevenTimes)
{
    RunFixture f(10);
    ASSERT_TRUE(f.Scene.Run(true, false));
    std::string expected;
    for (int l = 1; l <= 10; ++l)
        expected += Pass(l, l);
    EXPECT_EQ(f.Steps.Log.str(), expected + Final);
}

TEST(RunOrder, StopsEndTheRunWhereTheyAreSeen)
{
    // A stop while element 2 is aligned: the alignment returns, the rest of
    // the pass follows, and the next matrix build ends the run.
    {
        RunFixture f(3);
        f.Steps.StopAt = 62;
        f.Steps.StopAtElement = 2;
        EXPECT_FALSE(f.Scene.Run(false, true));
        EXPECT_EQ(f.Steps.Log.str(), "refresh redraw 60 61 62:1 redraw 62:2 redraw redraw 62:3 redraw redraw "
                                     "60 redraw clear refresh redraw clear ");
        EXPECT_FALSE(ResultsValid);
    }
    // A stop during the forces: the run reaches its end without results.
    {
        RunFixture f(3);
        f.Steps.StopAt = 63;
        f.Aircraft().MomentDirections = {0, 2, 0};
        EXPECT_TRUE(f.Scene.Run(false, false));
        EXPECT_FALSE(ResultsValid);
        EXPECT_EQ(f.Aircraft().MomentDirections, (std::array<std::uint8_t, 3>{1, 1, 1}));
    }
}

// A wing with a tail behind it, run without and with wake alignment.
TEST(RunOrder, AlignedWakeChangesTheTailButLittleTheWing)
{
    auto run = [](bool single, bool complete, double &wingCA, double &tailCA, int &markers) {
        SceneFixture f;
        TFLUGZEUG &a = f.Aircraft();
        a.AddWing(FlatSurface(1.0, 0.2, 5, 3));
        a.AddWing(FlatSurface(0.4, 0.1, 2, 2, {0.7, 0.0, 0.03}));
        a.Alpha = 6.0;
        a.WakeElementCount = 6;
        a.AirDensity = 1.225;
        a.TotalMass = 0.5;
        EXPECT_TRUE(f.Scene.Run(single, complete));
        EXPECT_TRUE(ResultsValid);
        wingCA = a.GetWing(0)->CA;
        tailCA = a.GetWing(1)->CA;
        markers = static_cast<int>(a.PenetrationPoints.size());
        EXPECT_TRUE(std::isfinite(a.CA) && std::isfinite(a.CWi) && std::isfinite(a.MomentCoeffRef[1]));
        EXPECT_GT(a.CA, 0.2);
        EXPECT_GT(a.CWi, 0.0);
        EXPECT_GT(a.FlightSpeed, 0.0);
        // The scene hands the force results to the aircraft.
        EXPECT_EQ(a.MomentReference.x, a.CgPosition.x);
        EXPECT_GT(a.CgPosition.x, 0.0);
        EXPECT_NEAR(a.TotalForce.z, a.GetWing(0)->Force.z + a.GetWing(1)->Force.z, 1e-12);
        const TErgebnis *re = a.GetWing(0)->Results.Get<TErgebnis>(0, ColReynolds);
        ASSERT_NE(re, nullptr);
        EXPECT_NEAR(re->Value, 0.2 * a.FlightSpeed * ReynoldsFactorAir, 1e-6 * re->Value);
        CalculationRunning = false;
    };
    double w0, t0, w1, t1, w2, t2;
    int m0, m1, m2;
    run(false, false, w0, t0, m0);
    run(true, false, w1, t1, m1);
    run(false, true, w2, t2, m2);
    // The wing hardly notices where its wake lies; the tail, sitting in the
    // wake, does.
    EXPECT_NEAR(w1, w0, 0.02 * w0);
    EXPECT_NEAR(w2, w0, 0.02 * w0);
    EXPECT_GT(std::abs(t1 - t0), 1e-4);
    EXPECT_GT(std::abs(t2 - t0), 1e-4);
    // The straight wake, rising at half the angle of attack, passes through
    // the tail; the aligned wake, pushed down by the wing, less so.
    EXPECT_GT(m0, 0);
    EXPECT_LT(m1, m0);
    EXPECT_LT(m2, m0);
}

} // namespace
