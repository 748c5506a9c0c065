// The blade-element model: geometry, speeds, the slip table and its solver.
#include "Propeller_Modell.h"
#include "Propeller_Rechnung.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zezizod;

namespace {

Inputs Convert(FieldTexts f) { return ConvertInputs(f); }

// Thrust of the blade at the rpm of the fields (no motor, no current rounds).
double ThrustAt(FieldTexts f, SlipTable &table)
{
    const BladeModel model(ConvertInputs(f), table);
    CalcObserver quiet;
    int progress = 0;
    const BladeIntegrals b = EvaluateBlade(model, model.RevolutionsPerSecond(), quiet, progress, nullptr);
    EXPECT_TRUE(b.Solved);
    return b.F;
}

} // namespace

TEST(BladeModel, ChordOfTheBladeForms)
{
    FieldTexts f;
    SlipTable table;
    f.ComboBox_Form = FormCAM;
    const Inputs cam = Convert(f);
    const BladeModel camModel(cam, table);
    EXPECT_NEAR(camModel.Chord(cam.D / 2), 0.375 * cam.t, 1e-12); // tip, x = 0.5

    f.ComboBox_Form = FormEllyptisch;
    const Inputs ell = Convert(f);
    const BladeModel ellModel(ell, table);
    EXPECT_NEAR(ellModel.Chord(0.3 * ell.D), ell.t, 1e-15);
    EXPECT_LT(ellModel.Chord(0.25 * ell.D), ell.t);
    EXPECT_LT(ellModel.Chord(0.35 * ell.D), ell.t);

    f.ComboBox_Form = FormNone;
    const BladeModel plain(Convert(f), table);
    EXPECT_DOUBLE_EQ(plain.Chord(0.1), cam.t);
}

TEST(BladeModel, HeliHasOneBladeAngleAndChord)
{
    FieldTexts f;
    ApplyTypeSwitch(f, PropType::Heli);
    f.Edit_D = "70";
    f.Edit_D0 = "18";
    f.Edit_H = "4";
    f.Edit_t = "4";
    SlipTable table;
    const Inputs in = Convert(f);
    const BladeModel m(in, table);
    for (double r : {0.1, 0.2, 0.3, 0.35}) {
        EXPECT_DOUBLE_EQ(m.BladeAngle(r), 4 * Pi / 180);
        EXPECT_DOUBLE_EQ(m.Chord(r), 0.04);
    }
    EXPECT_DOUBLE_EQ(m.AspectRatio(), (0.35 - 0.09) / 0.04);
}

TEST(BladeModel, SpanPositionLimits)
{
    FieldTexts f;
    SlipTable table;
    const BladeModel m(Convert(f), table);
    const double R0 = m.HubRadius(), R = m.TipRadius();
    EXPECT_EQ(m.SpanPosition(R), 99);       // the tip falls into the last tenth
    EXPECT_EQ(m.SpanPosition(R0 - 0.01), 0); // below the hub: first tenth
    EXPECT_EQ(m.SpanPosition(R0), 0);
    EXPECT_EQ(m.SpanPosition(R0 + 0.5 * (R - R0)), 50);
}

TEST(BladeModel, SlipSpeedStoresAndInterpolates)
{
    FieldTexts f;
    SlipTable table;
    const BladeModel m(Convert(f), table);
    const double R0 = m.HubRadius(), R = m.TipRadius();
    auto at = [&](double p) { return R0 + p / 100 * (R - R0); };
    // Storing writes the tenth of the radius and returns slip × pitch × rps.
    EXPECT_DOUBLE_EQ(m.SlipSpeed(0.2, at(35)), 0.2 * m.LocalPitch(at(35)) * 90);
    EXPECT_EQ(table.Entry[3], 0.2);
    m.SlipSpeed(0.4, at(45));
    // Reading between: entry[i-1] + (entry[i] - entry[i-1]) × (p - 10 i) / 10.
    const double r = at(47);
    EXPECT_NEAR(m.SlipSpeed(-10, r), (0.2 + 0.2 * 7 / 10.0) * m.LocalPitch(r) * 90, 1e-12);
    // The first tenth reads its own entry.
    table.Entry[0] = 0.3;
    EXPECT_NEAR(m.SlipSpeed(-10, at(5)), 0.3 * m.LocalPitch(at(5)) * 90, 1e-12);
    EXPECT_NEAR(m.AxialSpeed(at(5)), 6 + 0.3 * m.LocalPitch(at(5)) * 90, 1e-12);
}

TEST(BladeModel, AngleOfAttackStaysWithinItsLimits)
{
    FieldTexts f;
    SlipTable table;
    f.Edit_vf = "200"; // inflow far steeper than the blade
    const BladeModel fast(Convert(f), table);
    f.Edit_vf = "0";
    f.Edit_H = "33"; // blade far steeper than the inflow
    f.Edit_Mittel = "10";
    const BladeModel steep(Convert(f), table);
    for (double r = fast.HubRadius(); r < fast.TipRadius(); r += 0.01) {
        EXPECT_DOUBLE_EQ(fast.AngleOfAttack(r), -Pi / 14);
        EXPECT_LE(steep.AngleOfAttack(r), Pi / 14);
    }
    EXPECT_DOUBLE_EQ(steep.AngleOfAttack(steep.HubRadius()), Pi / 14);
}

TEST(SolveSlipTable, SolvesEveryTenthOfTheSpan)
{
    FieldTexts f;
    SlipTable table;
    table.Entry.fill(7); // a left-over table is cleared first
    const BladeModel m(Convert(f), table);
    struct Count : CalcObserver {
        int slips = 0;
        void SlipShown(double) override { ++slips; }
    } observer;
    int progress = 0;
    ASSERT_TRUE(SolveSlipTable(m, 0.4, observer, progress));
    EXPECT_EQ(progress, observer.slips);
    EXPECT_GE(progress, 12);
    for (double s : table.Entry) {
        EXPECT_GT(s, 0);
        EXPECT_LT(s, 2);
    }
}

TEST(SolveSlipTable, StopEndsTheWalk)
{
    FieldTexts f;
    SlipTable table;
    const BladeModel m(Convert(f), table);
    struct Stop : CalcObserver {
        bool StopRequested() override { return true; }
    } observer;
    int progress = 0;
    EXPECT_TRUE(SolveSlipTable(m, 0.4, observer, progress));
    EXPECT_EQ(progress, 0);
}

// Near or above the pitch speed the thrust per span turns negative; the slip
// table then holds the induced speed as a slip, so the thrust falls with the
// flight speed and a windmilling propeller brakes.
TEST(SolveSlipTable, NegativeThrustIsStoredAsSlip)
{
    FieldTexts f; // 11 x 6 at 5400 1/min: pitch speed about 13.7 m/s
    SlipTable table;
    f.Edit_vf = "6";
    const double slow = ThrustAt(f, table);
    f.Edit_vf = "20";
    const double fast = ThrustAt(f, table);
    EXPECT_GT(slow, 0);
    EXPECT_LT(fast, 0);
    EXPECT_LT(fast, slow);

    // Each windmilling entry is the induced speed over the local pitch speed.
    const BladeModel m(ConvertInputs(f), table);
    const double tip = m.TipRadius();
    const double vi = m.InducedSpeed(tip);
    ASSERT_LT(vi, 0);
    EXPECT_NEAR(table.Entry[9], vi / (m.LocalPitch(tip) * m.RevolutionsPerSecond()), 0.05);
}
