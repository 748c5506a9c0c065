// The aircraft: defaults, wing list, flow directions, reference values,
// stability flags and the rebuild of the panel system.
#include "aircraft_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks each component against an absolute tolerance, by default 1e-15.
void ExpectVector(const PUNKT3D &v, double x, double y, double z, double tol = 1e-15)
{
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

TEST(Aircraft, Defaults)
{
    TFLUGZEUG a;
    EXPECT_EQ(a.WakeElementCount, 10);
    EXPECT_EQ(a.WakeLength, 1.0);
    EXPECT_EQ(a.MaxIterations, 15);
    EXPECT_EQ(a.DesignMode, 1);
    // Flap group 0 has a name of its own; the groups from 1 up to 99 start as "leer".
    EXPECT_EQ(a.FlapGroupNames[0], "Klappe ohne Funktion");
    EXPECT_EQ(a.FlapGroupNames[1], "leer");
    EXPECT_EQ(a.FlapGroupNames[99], "leer");
    EXPECT_EQ(a.PolarEwdWing[3], -1);
    EXPECT_EQ(a.PolarAlphaFirst, 0.0);
    EXPECT_EQ(a.PolarAlphaLast, 5.0);
    EXPECT_EQ(a.PolarSteps, 1);
    EXPECT_EQ(a.Name, "Noname");
    EXPECT_EQ(a.Designer, "Noname");
    EXPECT_EQ(a.MarkerLineLength, 0.05);
    EXPECT_EQ(a.MomentDirections[0], 1);
}

TEST(Aircraft, WingList)
{
    TFLUGZEUG a;
    // AddWing returns the index the new surface gets.
    EXPECT_EQ(a.AddWing(new TFLAECHE(0)), 0);
    EXPECT_EQ(a.AddWing(new TFLAECHE(1)), 1);
    // Indices out of range give nullptr rather than failing.
    EXPECT_EQ(a.GetWing(-1), nullptr);
    EXPECT_EQ(a.GetWing(a.WingCount()), nullptr);
    // After deleting index 0 the remaining surface moves down to index 0.
    a.DeleteWing(0);
    ASSERT_EQ(a.WingCount(), 1);
    EXPECT_EQ(a.GetWing(0)->Kind, 1);
}

TEST(Aircraft, FlowDirections)
{
    TFLUGZEUG a;
    a.SetFlowDirection(0, 0);
    ExpectVector(a.FreeStreamDir, 1, 0, 0);
    ExpectVector(a.LiftDir, 0, 0, 1);
    ExpectVector(a.SideDir, 0, 1, 0);
    ExpectVector(a.WakeDir, 1, 0, 0);
    a.SetFlowDirection(10, 0);
    // At alpha 10 the wake is tilted by half the angle, 5 degrees, while the free stream takes the
    // full 10.
    EXPECT_NEAR(std::atan2(a.WakeDir.z, a.WakeDir.x) * 180 / M_PI, 5.0, 1e-12);
    EXPECT_NEAR(std::atan2(a.FreeStreamDir.z, a.FreeStreamDir.x) * 180 / M_PI, 10.0, 1e-12);
    EXPECT_NEAR(DotPunkt3D(a.LiftDir, a.FreeStreamDir), 0.0, 1e-15);
    a.SetFlowDirection(4, 7);
    EXPECT_NEAR(LengthPunkt3D(a.FreeStreamDir), 1.0, 1e-15);
    EXPECT_NEAR(DotPunkt3D(a.SideDir, a.FreeStreamDir), 0.0, 1e-15);
    a.SetDragDirection(0, 0);
    ExpectVector(a.DragDir, 1, 0, 0);
    EXPECT_EQ(a.BodyAxis.x, 1.0);
}

TEST(Aircraft, ReferenceValues)
{
    TFLUGZEUG a;
    auto *w1 = new TFLAECHE(0);
    auto *w2 = new TFLAECHE(0);
    w1->ProjectedArea = w2->ProjectedArea = 0.5;
    w1->MeanChord = 0.2;
    w2->MeanChord = 0.3;
    a.AddWing(w1);
    a.AddWing(w2);
    a.Altitude = 500;
    a.UpdateReferenceValues(); // spans 0: the equal-area tie keeps the first wing
    EXPECT_EQ(a.RefChord, 0.2);
    EXPECT_EQ(a.LargestWingArea, 0.5);
    // Altitude 500 takes the density from the atmosphere table: 1.1685.
    EXPECT_NEAR(a.AirDensity, 1.1685, 1e-12);
    EXPECT_EQ(a.TotalProjectedArea, 1.0);

    w1->Span = 2.0;
    w1->Area = 0.5;
    w1->SideArea = 0.1;
    w2->Span = 1.0;
    w2->Area = 0.25;
    a.Altitude = -1;
    a.AirDensity = 1.0;
    a.UpdateReferenceValues();
    // With spans set, each wing is weighted by span^2.5 × area: 2^2.5 · 0.5 and 1 · 0.25 here, and
    // RefChord is the weighted mean of 0.2 and 0.3.
    const double k1 = std::pow(2.0, 2.5) * 0.5, k2 = 0.25;
    EXPECT_NEAR(a.RefChord, (k1 * 0.2 + k2 * 0.3) / (k1 + k2), 1e-14);
    EXPECT_EQ(a.AirDensity, 1.0); // altitude -1 keeps the density as entered
    // TotalArea sums Area, 0.5 + 0.25, not the projected areas.
    EXPECT_EQ(a.TotalArea, 0.75);
    EXPECT_EQ(a.TotalSideArea, 0.1);

    a.ExtraMass = 0.5;
    a.ComputeTotalMass();
    EXPECT_NEAR(a.TotalMass, 0.9, 1e-15);
    a.ComputeWingLoading();
    // The expected 0.9 equals TotalMass 0.9 divided by TotalProjectedArea 1.0.
    EXPECT_NEAR(a.WingLoading, 0.9, 1e-15);
    a.DragForce = 1.25;
    a.ComputeRequiredThrust();
    // With climb angle 0 the required thrust is the drag alone.
    EXPECT_EQ(a.RequiredThrust, 1.25);
    a.ClimbAngle = 30;
    a.ComputeRequiredThrust();
    // At 30 degrees the weight component along the path, sin 30 · 0.9 · 9.81, adds to the drag.
    EXPECT_NEAR(a.RequiredThrust, 0.5 * 0.9 * 9.81 + 1.25, 1e-12);

    // Every surface deleted: the sums fall to nothing.
    a.DeleteWing(1);
    a.DeleteWing(0);
    a.UpdateReferenceValues();
    EXPECT_EQ(a.TotalArea, 0.0);
    EXPECT_EQ(a.TotalProjectedArea, 0.0);
    EXPECT_EQ(a.TotalSideArea, 0.0);
    EXPECT_EQ(a.RefChord, 0.0);
    EXPECT_EQ(a.LargestWingArea, 0.0);
}

TEST(Aircraft, StabilityFlagsFromRoundedMomentCoefficients)
{
    const struct {
        double c0, c2;
        int flag1, flag2;
    } cases[] = {{0.0, 0.00004, 1, 1}, {-0.01, 0.01, 0, 2}, {0.2, -0.3, 2, 0}, {0.00006, -0.00006, 2, 0}};
    for (auto c : cases) {
        TFLUGZEUG a;
        a.MomentDirections = {7, 7, 7};
        a.MomentCoeffRef = {c.c0, 0.5, c.c2};
        a.UpdateStabilityFlags();
        // Index 0 is left as it was.
        EXPECT_EQ(a.MomentDirections[0], 7);
        EXPECT_EQ(a.MomentDirections[1], c.flag1) << c.c0;
        EXPECT_EQ(a.MomentDirections[2], c.flag2) << c.c2;
    }
}

TEST(Aircraft, BoundingBoxOfThePanels)
{
    SceneFixture f;
    PUNKT3D lo, hi;
    f.Aircraft().GetBoundingBox(lo, hi);
    // With no panels the box stays at its start values, lo at +10000 and hi at -10000.
    ExpectVector(lo, 10000, 10000, 10000);
    ExpectVector(hi, -10000, -10000, -10000);
    f.Aircraft().AddWing(FlatSurface(2.0, 0.3, 2, 3, {0.1, 0, 0.05}));
    f.Aircraft().PreparePanelSystem();
    f.Aircraft().GetBoundingBox(lo, hi);
    // Span 2 and chord 0.3, offset by the position (0.1, 0, 0.05).
    ExpectVector(lo, 0.1, -1, 0.05);
    ExpectVector(hi, 0.4, 1, 0.05);
}

TEST(PanelSystem, RebuildMakesFreshPanelsLegsAndStraightWakes)
{
    SceneFixture f;
    TFLUGZEUG &a = f.Aircraft();
    a.AddWing(FlatSurface(2.0, 0.3, 1, 2));
    a.AddWing(new TFLAECHE(1)); // no segments: no panels, no vortices
    a.Alpha = 6;
    ResultsValid = true;
    a.PreparePanelSystem();
    // Rebuilding the panel system clears ResultsValid.
    EXPECT_FALSE(ResultsValid);
    const TLIST2D &g = a.GetWing(0)->Panels;
    ASSERT_EQ(g.RowCount(), 2);
    const int first = g.Get<TPAN>(0, 0)->Number;
    a.PreparePanelSystem();
    const TPAN *p = g.Get<TPAN>(1, 1);
    // Panel numbers keep counting up over rebuilds instead of restarting.
    EXPECT_GT(g.Get<TPAN>(0, 0)->Number, first);
    // New bound vortices start at strength 99999.
    EXPECT_EQ(p->BoundVortex->Strength, 99999.0);
    // 12 trailing elements with the default WakeElementCount of 10.
    EXPECT_EQ(p->TrailingLeft.size(), 1u + 11u);
    EXPECT_EQ(p->TrailingRight.size(), 1u + 11u);
    EXPECT_TRUE(g.Get<TPAN>(0, 1)->TrailingRight.empty());
    // At alpha 6 the straight wake is tilted by half the angle, 3 degrees, as in FlowDirections.
    EXPECT_NEAR(std::atan2(p->TrailingLeft[1]->Direction.z, p->TrailingLeft[1]->Direction.x) * 180 / M_PI, 3.0,
                1e-12);
    EXPECT_EQ(a.GetWing(1)->Panels.RowCount(), 0);
    // Area 2.0 × 0.3 = 0.6.
    EXPECT_NEAR(a.GetWing(0)->Area, 0.6, 1e-15);
    EXPECT_NEAR(a.GetWing(0)->Span, 2.0, 1e-15);
}

} // namespace
