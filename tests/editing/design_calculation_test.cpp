// The design calculation on a small real aircraft (wing and tail), with a host
// that answers messages as scripted and counts what the calculation asks of
// the window.
#include "Auslegung.h"
#include "aircraft_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Records every message number in order and answers each one with Answer, whatever the number. It
// counts undo snapshots, waits, transfer files and runs, and keeps the iteration numbers shown and
// the last status text, so a test can check what the calculation asked of the window without one.
class ScriptedHost : public TDesignHost {
public:
    explicit ScriptedHost(TSZENE &scene) : Scene(scene) {}
    int ShowMessage(int n) override
    {
        Messages.push_back(n);
        return Answer;
    }
    void ShowText(const std::string &) override {}
    void PushUndoSnapshot() override { ++Snapshots; }
    void RefreshControls() override {}
    void RedrawViews() override {}
    void ShowIteration(int i) override { Iterations.push_back(i); }
    // Runs is counted before anything else, so the first run sees 1. With RunOverride set, the
    // scene is never run and StopAtRun is not looked at. Otherwise the stop is requested only
    // after the run whose count equals StopAtRun, and that run's own result is still returned. The
    // default of -1 never matches, because the count starts at 1.
    bool Run() override
    {
        ++Runs;
        if (RunOverride)
            return RunOverride(Runs);
        const bool completed = Scene.Run(false, false);
        if (Runs == StopAtRun)
            StopRequested = true;
        return completed;
    }
    void Wait(int) override { ++Waits; }
    // The tests set TransferFault to a message to make writing the file fail.
    std::string WriteTransferFile() override
    {
        ++TransferFiles;
        return TransferFault;
    }
    // Only the last text is kept. It starts as "unset", so a test can tell a call with an empty
    // text, which the given-angle test expects, from no call at all.
    void ShowStatus(const std::string &text) override { Status = text; }

    TSZENE &Scene;
    // The value every scripted message is answered with.
    int Answer = 6;
    int StopAtRun = -1;
    std::function<bool(int)> RunOverride;
    std::string TransferFault, Status = "unset";
    std::vector<int> Messages, Iterations;
    int Snapshots = 0, Runs = 0, Waits = 0, TransferFiles = 0;
};

// A wing with a tail behind it, heavy enough to fly at a few metres per second;
// the whole of it `dx` along x.
struct DesignFixture : SceneFixture {
    // Both surfaces move by dx, and the tail stays 0.6 behind the wing. The centre of gravity
    // stays at x = 0.05 unless the inputs give another, as the neutral-point test does with 0.05 +
    // dx.
    explicit DesignFixture(double dx = 0.0)
    {
        Aircraft().AddWing(RealSurface(0, 0.6, 0.2, 0.15, 3, 3, {dx, 0, 0}));
        TFLAECHE *tail = RealSurface(0, 0.2, 0.1, 0.08, 2, 2, {0.6 + dx, 0, 0});
        // The tail's setting angle is changed before its geometry is rebuilt and before it is
        // added to the aircraft.
        tail->SetAngle = -2.0;
        tail->RebuildGeometry();
        Aircraft().AddWing(tail);
        Aircraft().Altitude = 0.0;
        Aircraft().CgPosition.x = 0.05;
    }
    // Clears the global result flags, so that a test left running or with valid results does not
    // carry them into the next one.
    ~DesignFixture() { CalculationRunning = false; ResultsValid = false; }
    TDesignResult Run(const TDesignInputs &in) { return RunDesignCalculation(Scene, in, Host, false); }
    ScriptedHost Host{Scene};
};

// The arguments are positional. Giving a speed means writing every value before it, as Given(5,
// 0.0, 0.0, 0.0, 0.0, 7.0) does. The defaults are the same as the fixture's centre of gravity of
// 0.05.
TDesignInputs Given(int mode, double alpha = 2.0, double ca = 0.3, double margin = 10.0, double cg = 0.05,
                    double speed = 8.0)
{
    TDesignInputs in;
    in.Mode = mode;
    in.Alpha = alpha;
    in.CA = ca;
    in.StaticMargin = margin;
    in.CgX = cg;
    in.Speed = speed;
    return in;
}

// A given angle needs exactly three runs and no iteration. The only iteration number shown is 0.
TEST(DesignCalculation, GivenAngleMakesThreeRunsAndEndsThere)
{
    DesignFixture f;
    EXPECT_EQ(f.Run(Given(1, 3.0)), TDesignResult::Completed);
    EXPECT_EQ(f.Host.Runs, 3);
    EXPECT_DOUBLE_EQ(f.Aircraft().Alpha, 3.0);
    EXPECT_GT(f.Aircraft().LiftSlopeAngle, 0.0);
    EXPECT_TRUE(std::isfinite(f.Aircraft().StaticMargin));
    EXPECT_TRUE(ResultsValid);
    EXPECT_TRUE(SectionResultsValid);
    EXPECT_FALSE(CalculationRunning);
    EXPECT_EQ(f.Host.TransferFiles, 1);
    EXPECT_EQ(f.Host.Iterations, std::vector<int>{0});  // the counter stays empty
    EXPECT_EQ(f.Host.Status, "");
}

TEST(DesignCalculation, ATransferFileThatCouldNotBeWrittenStaysToldInTheStatusBar)
{
    DesignFixture f;
    f.Host.TransferFault = "Die Datei transfer.txt konnte nicht geschrieben werden.";
    EXPECT_EQ(f.Run(Given(1, 3.0)), TDesignResult::Completed);
    EXPECT_EQ(f.Host.Status, f.Host.TransferFault);
}

TEST(DesignCalculation, GivenLiftCoefficientIsReached)
{
    DesignFixture f;
    EXPECT_EQ(f.Run(Given(2, 0.0, 0.35)), TDesignResult::Completed);
    EXPECT_LT(std::abs(f.Aircraft().CA - 0.35), 1e-6);
    EXPECT_TRUE(f.Host.Messages.empty());
    EXPECT_TRUE(ResultsValid);
}

// A lift coefficient of 6.0 cannot be reached, so the run ends with message 28. All five given
// values stay in the model as they were typed. One undo snapshot is taken before the mode starts,
// and no transfer file is written for a failed calculation.
TEST(DesignCalculation, UnreachableLiftCoefficientRestoresTheSavedValues)
{
    DesignFixture f;
    EXPECT_EQ(f.Run(Given(2, 1.5, 6.0, 12.0, 0.07, 9.0)), TDesignResult::Failed);
    EXPECT_EQ(f.Host.Messages, std::vector<int>{28});
    EXPECT_EQ(f.Aircraft().Alpha, 1.5);
    EXPECT_EQ(f.Aircraft().CA, 6.0);
    EXPECT_EQ(f.Aircraft().StaticMargin, 12.0);
    EXPECT_EQ(f.Aircraft().CgPosition.x, 0.07);
    EXPECT_EQ(f.Aircraft().FlightSpeed, 9.0);
    EXPECT_FALSE(ResultsValid);
    EXPECT_FALSE(CalculationRunning);
    EXPECT_EQ(f.Host.Snapshots, 1);
    EXPECT_EQ(f.Host.TransferFiles, 0);
}

// A given CA plainly missed at the iteration limit ends as modes 3 and 4 do
// (it was shown as a result); a miss in the fifth decimal ends with the last
// angle, as the mode always did.
TEST(DesignCalculation, ALiftCoefficientPlainlyMissedAtTheLimitRestoresTheSavedValues)
{
    // Each case is a lift coefficient with the result and the message numbers it must give when
    // only one iteration is allowed. At 0.35 it ends within 0.001; at 1.2 it ends with message 34.
    const struct {
        double ca;
        TDesignResult result;
        std::vector<int> messages;
    } cases[] = {
        {0.35, TDesignResult::Completed, {}},
        {1.2, TDesignResult::Failed, {34}},
    };
    for (const auto &c : cases) {
        DesignFixture f;
        f.Aircraft().MaxIterations = 1;
        EXPECT_EQ(f.Run(Given(2, 1.5, c.ca, 12.0, 0.07, 9.0)), c.result) << c.ca;
        EXPECT_EQ(f.Host.Messages, c.messages) << c.ca;
        if (c.result == TDesignResult::Completed) {
            EXPECT_NEAR(f.Aircraft().CA, c.ca, 0.001);
            EXPECT_TRUE(ResultsValid);
        } else {
            EXPECT_EQ(f.Aircraft().Alpha, 1.5);
            EXPECT_EQ(f.Aircraft().CA, c.ca);
            EXPECT_FALSE(ResultsValid);
            EXPECT_EQ(f.Host.TransferFiles, 0);
        }
    }
}

// With a given speed, reaching the iteration limit ends the calculation without a message, unlike
// a plainly missed lift coefficient. Here a limit of 2 gives nine runs.
TEST(DesignCalculation, GivenSpeedWithLimitTwoMakesNineRunsWithoutMessage)
{
    DesignFixture f;
    f.Aircraft().MaxIterations = 2;
    EXPECT_EQ(f.Run(Given(5, 0.0, 0.0, 0.0, 0.0, 7.0)), TDesignResult::Completed);
    EXPECT_EQ(f.Host.Runs, 9);
    EXPECT_TRUE(f.Host.Messages.empty());
}

TEST(DesignCalculation, GivenSpeedConverges)
{
    DesignFixture f;
    EXPECT_EQ(f.Run(Given(5, 0.0, 0.0, 0.0, 0.0, 9.0)), TDesignResult::Completed);
    EXPECT_LT(std::abs(f.Aircraft().FlightSpeed - 9.0), 1e-6);
}

// For each too-low speed, either the angle found stays within ±90 degrees with no message, or the
// calculation fails with message 24 alone and no valid results.
TEST(DesignCalculation, AGivenSpeedTooLowEndsWithAMessageNotBeyondNinetyDegrees)
{
    for (const double speed : {0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0}) {
        SCOPED_TRACE(speed);
        DesignFixture f;
        f.Aircraft().Alpha = 2.0;
        const TDesignResult r = f.Run(Given(5, 2.0, 0.0, 0.0, 0.0, speed));
        if (r == TDesignResult::Completed) {
            EXPECT_LE(std::abs(f.Aircraft().Alpha), 90.0);
            EXPECT_TRUE(f.Host.Messages.empty());
        } else {
            EXPECT_EQ(f.Host.Messages, std::vector<int>{24});
            EXPECT_FALSE(ResultsValid);
        }
    }
}

// The given margin is checked to 5e-6 and the given centre of gravity to 1e-6.
TEST(DesignCalculation, GivenMarginAndGivenCgConverge)
{
    {
        DesignFixture f;
        EXPECT_EQ(f.Run(Given(3, 0.0, 0.0, 12.0)), TDesignResult::Completed) << f.Host.Messages.size();
        EXPECT_LT(std::abs(f.Aircraft().StaticMargin - 12.0), 5e-6);
    }
    {
        DesignFixture f;
        EXPECT_EQ(f.Run(Given(4, 0.0, 0.0, 0.0, 0.04)), TDesignResult::Completed);
        EXPECT_LT(std::abs(f.Aircraft().CgPosition.x - 0.04), 1e-6);
    }
}

// Moving the whole aircraft must move the neutral point by exactly dx, to 1e-9, and keep the
// margin. A given margin with the centre of gravity moved along must give the same angle.
TEST(DesignCalculation, TheNeutralPointMovesWithTheAircraftAndTheMarginStays)
{
    // Given angle, and given margin from a centre of gravity moved along.
    struct Result {
        double neutralPoint, margin, alpha;
    };
    auto run = [](double dx, int mode, double alpha) {
        DesignFixture f(dx);
        EXPECT_EQ(f.Run(Given(mode, alpha, 0.3, 12.0, 0.05 + dx)), TDesignResult::Completed) << dx;
        return Result{f.Aircraft().NeutralPointX, f.Aircraft().StaticMargin, f.Aircraft().Alpha};
    };
    const Result at8 = run(0.0, 1, 8.0), givenMargin = run(0.0, 3, 0.0);
    for (double dx : {1.0, -2.5}) {
        SCOPED_TRACE(dx);
        const Result moved = run(dx, 1, 8.0);
        EXPECT_NEAR(moved.neutralPoint - at8.neutralPoint, dx, 1e-9);
        EXPECT_NEAR(moved.margin, at8.margin, 1e-6);
        EXPECT_NEAR(run(dx, 3, 0.0).alpha, givenMargin.alpha, 1e-4);
    }
}

// With every surface's mass zero and an extra mass of 0.0009, the aircraft is refused before any
// run, with message 33. The angle keeps its value of 0.
TEST(DesignCalculation, TooLightAnAircraftIsNotCalculated)
{
    DesignFixture f;
    for (int w = 0; w < f.Aircraft().WingCount(); ++w)
        f.Aircraft().GetWing(w)->Mass = 0.0;
    f.Aircraft().ExtraMass = 0.0009;
    EXPECT_EQ(f.Run(Given(1)), TDesignResult::NoMass);
    EXPECT_EQ(f.Host.Messages, std::vector<int>{33});
    EXPECT_EQ(f.Host.Runs, 0);
    EXPECT_EQ(f.Aircraft().Alpha, 0.0);
}

// A stop in a mode that iterates leaves the model's angle and the given margin as they were. It
// waits once and writes no transfer file. A stop in the given-angle mode still writes the transfer
// file but leaves the section results invalid.
TEST(DesignCalculation, StopEndsTheIterationOrGoesOnToTheClosingSteps)
{
    {
        // Given margin: stopped in its fourth run.
        DesignFixture f;
        // Set after the fourth run returns, so that run's result still counts.
        f.Host.StopAtRun = 4;
        f.Aircraft().Alpha = 2.5;
        EXPECT_EQ(f.Run(Given(3, 1.0, 0.3, 8.0, 0.05, 9.0)), TDesignResult::Stopped);
        EXPECT_EQ(f.Host.Runs, 4);
        EXPECT_EQ(f.Aircraft().Alpha, 2.5);  // the model's angle when the mode began
        EXPECT_EQ(f.Aircraft().StaticMargin, 8.0);
        EXPECT_EQ(f.Host.Snapshots, 1);
        EXPECT_EQ(f.Host.Waits, 1);
        EXPECT_EQ(f.Host.TransferFiles, 0);
        EXPECT_FALSE(ResultsValid);
    }
    {
        // Given angle: the saved values come back, and the closing steps run.
        DesignFixture f;
        f.Host.StopAtRun = 2;
        SectionResultsValid = false;
        EXPECT_EQ(f.Run(Given(1, 4.0, 0.3, 8.0, 0.05, 9.0)), TDesignResult::Stopped);
        EXPECT_EQ(f.Host.Runs, 2);
        EXPECT_EQ(f.Aircraft().Alpha, 4.0);
        EXPECT_EQ(f.Host.Snapshots, 1);
        EXPECT_EQ(f.Host.TransferFiles, 1);
        EXPECT_FALSE(SectionResultsValid);
        EXPECT_FALSE(CalculationRunning);
    }
}

TEST(DesignCalculation, UndeterminedDerivativesEndWithMessage24)
{
    // Runs whose lift does not change with the angle: no slope, no neutral point.
    DesignFixture f;
    // Every run reports the same lift coefficient whatever the angle. The slope is zero, so the
    // derivatives cannot be found. After two runs the calculation fails with message 24, and the
    // centre of gravity comes back to 0.05.
    f.Host.RunOverride = [&f](int) {
        f.Aircraft().CA = 0.3;
        return true;
    };
    EXPECT_EQ(f.Run(Given(4, 1.0, 0.3, 8.0, 0.05, 9.0)), TDesignResult::Failed);
    EXPECT_EQ(f.Host.Messages, std::vector<int>{24});
    EXPECT_EQ(f.Host.Runs, 2);
    EXPECT_EQ(f.Aircraft().CgPosition.x, 0.05);
    EXPECT_TRUE(std::isfinite(f.Aircraft().NeutralPointX));
}

TEST(DesignCalculation, ARefusedEquationSystemEndsLikeAFailedIteration)
{
    DesignFixture f;
    // The lift grows linearly with the angle, at 0.08 per degree. Runs 1 and 2 complete and run 3
    // is refused. The refusal fails the calculation without a message of its own and puts back the
    // angle of 1.0.
    f.Host.RunOverride = [&f](int run) {
        f.Aircraft().CA = 0.08 * f.Aircraft().Alpha;
        return run < 3;
    };
    EXPECT_EQ(f.Run(Given(2, 1.0, 0.3)), TDesignResult::Failed);
    EXPECT_EQ(f.Host.Runs, 3);
    EXPECT_TRUE(f.Host.Messages.empty());  // the run has said why
    EXPECT_EQ(f.Aircraft().Alpha, 1.0);
    EXPECT_FALSE(ResultsValid);
    EXPECT_EQ(f.Host.TransferFiles, 0);
}

} // namespace
