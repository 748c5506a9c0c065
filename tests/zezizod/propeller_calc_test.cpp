// The operating point: current adjustment, throttle minimisation, the result
// text and how every run ends.
#include "Propeller_Modell.h"
#include "Propeller_Rechnung.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zezizod;

namespace {

struct Toggles : CalcObserver {
    bool minimise = false;
    int stopAfterPolls = -1; // -1: never
    int polls = 0;
    bool StopRequested() override { return stopAfterPolls >= 0 && ++polls > stopAfterPolls; }
    bool MinimiseRequested() override { return minimise; }
};

double ThrustShown(const CalculationResult &r)
{
    // "Schubkraft :                 6.025 N (100 %)"
    const std::string &line = r.Memo.at(10);
    return std::stod(line.substr(29));
}

} // namespace

TEST(AdjustCurrent, BandEndsAndMinimumStep)
{
    struct Case {
        double P_motor, P_shaft, I, Imax;
        bool adjusts;
        double after;
    };
    const Case cases[] = {
        {100, 100, 10, 19, false, 10},            // ratio 1: matched
        {110, 100, 10, 19, false, 10},            // ratio 1.1: matched
        {110.00001, 100, 10, 19, true, 9.5454},   // just above the band: lowered
        {99.99999, 100, 10, 19, true, 10.1},      // tiny increase: at least +1 %
        {50, 100, 10, 19, true, 15},              // 0.5 × I × (2 - 1)
        {200, 100, 19, 19, true, 14.25},          // at the maximum current it still moves
        {50, 100, 20, 19, false, 20},             // above the maximum: no adjustment
        {50, 100, 0, 19, false, 0},               // no current: no adjustment
        {0, 0, 120, 120, true, 118.8},            // standstill at the starting current: lowered by 1 %
    };
    for (const Case &c : cases) {
        double I = c.I;
        EXPECT_EQ(AdjustCurrent(c.P_motor, c.P_shaft, c.Imax, I), c.adjusts) << c.P_motor << " " << c.I;
        EXPECT_NEAR(I, c.after, 1e-4) << c.P_motor << " " << c.I;
    }
}

TEST(ThrottleStep, StepsAndMatchedBand)
{
    struct Case {
        double ratio;
        int step;
        bool matched;
    };
    const Case cases[] = {
        {0.97, 0, false}, // ends the minimisation below the required thrust
        {1.3, 6, false},  // throttle lowered by 6 %
        {0.3, -10, false}, // -14 limited: raised by 10 %
        {3.0, 10, false}, // 40 limited
        {1.0, 0, false},
        {1.2, 3, true},   // exactly 1.2 ends as matched ((1.2 - 1) × 20 lies just below 4)
        {1.1, 2, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ThrottleStep(c.ratio), c.step) << c.ratio;
        EXPECT_EQ(ThrustMatched(c.ratio), c.matched) << c.ratio;
    }
}

TEST(EvaluateBlade, EachSumTakesItsNumberOfStepsWhateverTheDiameters)
{
    // Radii added up step by step could end just below the tip and sum one
    // step more, for some diameters and not for their neighbours: thrust and
    // power then jumped with a change of a hundredth of a centimetre.
    for (const char *D : {"7", "9.5", "11", "13", "16", "20"})
        for (const char *D0 : {"2", "3", "4", "4.98", "5", "5.03", "6"}) {
            FieldTexts f;
            f.Edit_D = D;
            f.Edit_D0 = D0;
            SlipTable table;
            const BladeModel model(ConvertInputs(f), table);
            CalcObserver quiet;
            int progress = 0;
            Distributions curves;
            const BladeIntegrals b = EvaluateBlade(model, model.RevolutionsPerSecond(), quiet, progress, &curves);
            ASSERT_TRUE(b.Solved) << D << " " << D0;
            EXPECT_EQ(curves.Thrust.Values.size(), 100u) << D << " " << D0;
            EXPECT_EQ(curves.Power.Values.size(), 200u) << D << " " << D0;
        }
}

// The default drive (11 x 6 CAM-Prop, 6 m/s, 6 N, 12 V, 700 1/min/V, 19 A).
TEST(Calculate, DefaultOperatingPoint)
{
    FieldTexts f;
    SlipTable table;
    Toggles observer;
    const CalculationResult r = RunCalculation(f, table, observer);
    ASSERT_TRUE(r.Ok);
    const std::vector<std::string> expected = {
        "Propeller (+ Mittelstück):   11\"x6\"( 0° )",
        "Blattzahl :                  2",
        "Fluggeschwindigkeit :        6 m/s",
        "induz. Strahlgeschw.:        8.909 m/s",
        "Drehzahl :                   7279 upm (1/min)",
        "nötige Wellenleistung :      132.639 W",
        "tatsächliche Motorleistung : 133.232 W (101 %)",
        "benötigter Strom :           16 A",
        "Motorwirkungsgrad :          80 %",
        "Motorlaufzeit :              6 min",
        "Schubkraft :                 6.025 N (100 %)",
        "Schub-Leistungs-Verhältnis : 45.425 mN/W",
        "Propellersteigzahl :         35.242",
        "Wirkungsgrad :               41.9 %",
    };
    EXPECT_EQ(r.Memo, expected);
    EXPECT_EQ(f.Edit_n, "7279");
    EXPECT_EQ(f.Edit_Strom_akt, "16");
    EXPECT_EQ(f.TrackBar_Gas, 100);
    EXPECT_EQ(r.ThrottleRounds, 1); // minimisation off: one throttle round
    EXPECT_TRUE(r.HandOver);
    EXPECT_TRUE(r.DistributionEnabled);
    EXPECT_FALSE(r.StromWarning);
    EXPECT_FALSE(r.KraftWarning);
    EXPECT_EQ(r.Curves.Thrust.Values.size(), 100u);
    EXPECT_EQ(r.Curves.Power.Values.size(), 200u);
    EXPECT_GT(r.Curves.Thrust.Maximum, 0);
}

TEST(Calculate, MinimisationLowersTheThrottleIntoTheBand)
{
    FieldTexts f;
    f.Edit_Kraft = std::string("3");
    SlipTable table;
    Toggles observer;
    observer.minimise = true;
    const CalculationResult r = RunCalculation(f, table, observer);
    ASSERT_TRUE(r.Ok);
    EXPECT_LT(f.TrackBar_Gas, 100);
    EXPECT_GT(r.ThrottleRounds, 1);
    EXPECT_TRUE(ThrustMatched(ThrustShown(r) / 3));
}

TEST(Calculate, AStartCurrentOfZeroStartsFromTheMaximum)
{
    // Left at "0" by a run before, the current was never adjusted and the
    // result read 0 A, 0 W and "+Inf min" beside a thrust of 6 N.
    FieldTexts fresh;
    SlipTable freshTable;
    Toggles observer;
    const CalculationResult expected = RunCalculation(fresh, freshTable, observer);
    ASSERT_TRUE(expected.Ok);
    for (const char *start : {"0", "-2"}) {
        FieldTexts f;
        f.Edit_Strom_akt = std::string(start);
        SlipTable table;
        const CalculationResult r = RunCalculation(f, table, observer);
        ASSERT_TRUE(r.Ok) << start;
        EXPECT_EQ(r.Memo, expected.Memo) << start;
        EXPECT_EQ(f.Edit_Strom_akt, fresh.Edit_Strom_akt) << start;
    }
}

TEST(Calculate, StartCurrentAboveTheMaximum)
{
    FieldTexts f;
    f.Edit_Strom = std::string("10");
    f.Edit_Strom_akt = std::string("15");
    SlipTable table;
    Toggles observer;
    const CalculationResult r = RunCalculation(f, table, observer);
    EXPECT_TRUE(r.Ok);
    EXPECT_EQ(r.Memo, std::vector<std::string>{MsgMaxCurrent});
    EXPECT_EQ(f.Edit_Strom_akt, "15"); // no adjustment at all
    EXPECT_TRUE(r.HandOver);
    EXPECT_FALSE(r.DistributionEnabled);
}

// Every way a run can end without a result: the memo says why and nothing is
// handed over.
TEST(Calculate, RunsThatEndWithoutAResult)
{
    struct Case {
        const char *what;
        const char *vf;
        const char *kraft;
        int stopAfterPolls;
        std::vector<std::string> memo;
    };
    const Case cases[] = {
        {"stopped", "6", "6", 5, {MsgAborted, MsgCalcFailed}},
        // A windmilling propeller needs no shaft power.
        {"windmilling", "40", "6", -1, {MsgAborted, MsgSlipNotSolved, MsgCalcFailed}},
        // Near the pitch speed the current rounds keep cycling until their cap.
        {"current rounds capped", "20", "6", -1, {MsgAborted, MsgPitchSlightlyLow, MsgCalcFailed}},
        // A required thrust of 0 never reaches the calculation.
        {"no required thrust", "6", "0", -1, {MsgCalcFailed}},
    };
    for (const Case &c : cases) {
        FieldTexts f;
        f.Edit_vf = c.vf;
        f.Edit_Kraft = c.kraft;
        SlipTable table;
        Toggles observer;
        observer.stopAfterPolls = c.stopAfterPolls;
        const CalculationResult r = RunCalculation(f, table, observer);
        EXPECT_FALSE(r.Ok) << c.what;
        EXPECT_EQ(r.Memo, c.memo) << c.what;
        EXPECT_FALSE(r.HandOver) << c.what;
        EXPECT_LE(r.EvaluationRounds, CurrentRoundLimit) << c.what;
    }
}

TEST(Calculate, ThrottleRoundsAreCapped)
{
    // Standing still with almost no required thrust, the throttle falls to its
    // lowest position, where the blade drag wins, and back up again.
    FieldTexts f;
    f.Edit_vf = std::string("0");
    f.Edit_Kraft = std::string("0.000001");
    SlipTable table;
    Toggles observer;
    observer.minimise = true;
    const CalculationResult r = RunCalculation(f, table, observer);
    EXPECT_EQ(r.Memo.front(), MsgAborted);
    EXPECT_EQ(r.ThrottleRounds, ThrottleRoundLimit);
}

TEST(ResultText, PropellerTypesAndDuctContraction)
{
    OperatingPoint op;
    op.I = 10;
    op.N = 100;
    op.P_shaft = 100;
    op.P_motor = 105;
    op.P_ind = 40;
    op.F = 5;
    op.v_mean = 9;
    FieldTexts f;
    ApplyTypeSwitch(f, PropType::Impeller);
    f.Edit_D = std::string("4");
    f.Edit_H = std::string("3,5");
    Inputs in = ConvertInputs(f);
    std::vector<std::string> lines = ResultText(f, in, op);
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "Impeller :                   4\" x 3,5\"");
    EXPECT_EQ(lines[3], "induz. Strahlgeschw.:        10 m/s"); // 9 / (1 - 0.1)
    EXPECT_EQ(lines[6], "tatsächliche Motorleistung : 105 W (105 %)");
    EXPECT_EQ(lines[13], "Wirkungsgrad :               40 %");

    ApplyTypeSwitch(f, PropType::Heli);
    f.Edit_D = std::string("70");
    f.Edit_H = std::string("4");
    in = ConvertInputs(f);
    lines = ResultText(f, in, op);
    EXPECT_EQ(lines[0], "Rotor :                      ø 70cm bei 4° Pitch");
    EXPECT_EQ(lines[2], "Steiggeschwindigkeit :       6 m/s");
    EXPECT_EQ(lines[3], "induz. Strahlgeschw.:        9 m/s");
}

namespace {

FieldTexts Rotor(const char *pitch)
{
    FieldTexts f;
    ApplyTypeSwitch(f, PropType::Heli);
    f.Edit_D = "70";
    f.Edit_D0 = "18";
    f.Edit_H = pitch;
    f.Edit_t = "4";
    f.Edit_vf = "0";
    return f;
}

} // namespace

TEST(Calculate, LowestThrottleEndsTheMinimisation)
{
    // A rotor that still lifts far more than required at 1 % throttle.
    FieldTexts f = Rotor("4");
    f.Edit_Kraft = std::string("0.000001");
    SlipTable table;
    Toggles observer;
    observer.minimise = true;
    const CalculationResult r = RunCalculation(f, table, observer);
    EXPECT_TRUE(r.Ok);
    EXPECT_EQ(f.TrackBar_Gas, 1);
    EXPECT_LT(r.ThrottleRounds, ThrottleRoundLimit);
    EXPECT_NE(r.Memo.front(), MsgAborted);
}

TEST(Calculate, CurrentBeyondWhatTheBatteryCanDrive)
{
    // The rotor needs so much power that the first current step would leave
    // the motor a negative voltage: reported as the maximum-current case.
    FieldTexts f = Rotor("8");
    SlipTable table;
    Toggles observer;
    const CalculationResult r = RunCalculation(f, table, observer);
    EXPECT_TRUE(r.Ok);
    EXPECT_EQ(r.Memo, std::vector<std::string>{MsgMaxCurrent});
    EXPECT_TRUE(r.HandOver);
    EXPECT_EQ(f.Edit_n, "5400"); // no negative rpm written
}

TEST(Calculate, AMaximumCurrentOfVoltageOverResistanceComputes)
{
    // 12 V and 100 mOhm at 120 A: the motor stands still at the start, motor
    // and shaft power both 0; the run ended with "Abbruch!" and a message
    // about pitch and speed, while 119 A and 121 A computed.
    // The window sets the start rpm from the current: kv (U - Ri I).
    const struct {
        const char *current, *rpm;
    } cases[] = {{"119", "70"}, {"120", "0"}, {"121", "-70"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.current);
        FieldTexts f;
        f.Edit_Strom = c.current;
        f.Edit_Strom_akt = c.current;
        f.Edit_n = c.rpm;
        SlipTable table;
        Toggles observer;
        const CalculationResult r = RunCalculation(f, table, observer);
        ASSERT_TRUE(r.Ok);
        ASSERT_EQ(r.Memo.size(), 14u);
        EXPECT_NEAR(ThrustShown(r), 6.0, 0.3);
    }
}

TEST(Calculate, MinimisationThatRaisesTheThrottleToFullComputesThere)
{
    // Far too little thrust at 95 %: the minimisation raises the throttle to
    // 100 %. The result must be the operating point at 100 %, with the rpm
    // shown being the one computed.
    FieldTexts f;
    f.Edit_Kraft = std::string("12");
    f.TrackBar_Gas = 95;
    SlipTable table;
    Toggles observer;
    observer.minimise = true;
    const CalculationResult r = RunCalculation(f, table, observer);
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(f.TrackBar_Gas, 100);
    EXPECT_EQ(r.ThrottleRounds, 2);
    EXPECT_TRUE(r.KraftWarning);
    const std::string rpm = FloatToText(static_cast<double>(RoundDigits(0, r.Point.N * 60)));
    EXPECT_EQ(f.Edit_n, rpm);
    EXPECT_EQ(r.Memo.at(4), "Drehzahl :                   " + rpm + " upm (1/min)");
}

TEST(Calculate, WindmillingAtTheStartRpmIsNotTheEnd)
{
    // With a high internal resistance the rpm estimate at the maximum current
    // (what loading a file or moving the throttle writes) is so low that the
    // propeller windmills at 10 m/s. The operating current is far lower and
    // its rpm high enough: the current rounds must get there.
    FieldTexts f;
    f.Edit_Ri = std::string("500");
    f.Edit_vf = std::string("10");
    f.Edit_n = UpdateMotorRpm(f).Edit_n;
    ASSERT_EQ(f.Edit_n, "1750");
    SlipTable table;
    {
        const BladeModel start(ConvertInputs(f), table);
        CalcObserver quiet;
        int progress = 0;
        ASSERT_LE(EvaluateBlade(start, start.RevolutionsPerSecond(), quiet, progress, nullptr).P_shaft, 0);
    }
    Toggles observer;
    const CalculationResult r = RunCalculation(f, table, observer);
    ASSERT_TRUE(r.Ok);
    EXPECT_GE(r.Memo.size(), 14u);
    EXPECT_GT(r.Point.P_shaft, 0);
    EXPECT_GT(r.Point.F, 0);
    EXPECT_GT(ParseNumber(f.Edit_n), 5000);
}
