// The whole chain on one wing: geometry, vortex-lattice run, forces, section
// analysis and totals, pinned as a regression table.
#include "aircraft_fixture.h"
#include "surface_fixture.h"

#include "T_Szene_Ergebnisse.h"
#include "T_Szene_Kraefte.h"

#include <cmath>

namespace {

// A tapered wing of 2 x 4 strips with 3 degrees dihedral, -2 degrees twist at
// the tips and a 6-degree flap on the right half, 0.6 kg, 4 degrees.
void BuildWing(SceneFixture &f)
{
    auto w = MakeSurface(0.22, {{.width = -0.8, .chord = 0.14, .twist = -2, .dihedral = 3, .strips = 4},
                                {.width = 0.8, .chord = 0.14, .twist = -2, .dihedral = 3, .strips = 4,
                                 .flapAngle = 6}});
    w->ChordwisePanels = 6;
    w->RebuildGeometry();
    f.Aircraft().AddWing(w.release());
    f.Aircraft().Alpha = 4.0;
    f.Aircraft().TotalMass = 0.6;
    f.Aircraft().Altitude = 0.0;
}

TEST(SpanwiseChain, RegressionTableOfOneWing)
{
    SceneFixture f;
    BuildWing(f);
    BubbleDragEnabled = true;
    const bool ran = f.Scene.Run(false, false);
    f.Scene.ComputeResults();
    BubbleDragEnabled = false;
    CalculationRunning = false;
    ASSERT_TRUE(ran);
    ASSERT_TRUE(SectionResultsValid);
    const TFLAECHE &w = *f.Aircraft().GetWing(0);
    ASSERT_EQ(w.Results.RowCount(), 8);
    // Per strip: ca, induced angle, Re, geometric and effective angle, stall
    // angles, section lift limits, section drag. The left half is the plain
    // symmetric section (mirror-image limits), the right half carries the flap.
    const int cols[] = {ColLiftCoeff, ColInducedAngle, ColReynolds, ColGeometricAngle, ColEffectiveAngle,
                        ColStallNeg,  ColStallPos,     ColClMin,    ColClMax,          ColViscousDrag};
    const double table[8][10] = {
        {0.218071, 0.275774, 92113.3, 2.36019, 2.08441, -9.28487, 9.28487, -0.75721, 0.75721, 0.0153482},
        {0.293147, 0.260429, 104389, 2.96425, 2.70382, -9.38648, 9.38648, -0.767488, 0.767488, 0.0150436},
        {0.343171, 0.310544, 116673, 3.44116, 3.13061, -9.47685, 9.47685, -0.776667, 0.776667, 0.0146614},
        {0.389159, 0.405253, 128964, 3.82718, 3.42193, -9.55821, 9.55821, -0.784961, 0.784961, 0.0143406},
        {0.563886, 1.61148, 128833, 3.82718, 2.2157, -9.31942, 9.8016, -0.556444, 0.998835, 0.0142048},
        {0.586462, 1.23178, 116554, 3.44116, 2.20937, -9.23804, 9.72022, -0.548123, 0.99059, 0.0147522},
        {0.558268, 1.04745, 104282, 2.96425, 1.9168, -9.14764, 9.62982, -0.538914, 0.981466, 0.0153529},
        {0.466139, 1.16754, 92019.2, 2.36019, 1.19265, -9.04599, 9.52817, -0.528603, 0.97125, 0.0160333},
    };
    for (int j = 0; j < 8; ++j)
        for (int c = 0; c < 10; ++c) {
            const TErgebnis *e = w.Results.Get<TErgebnis>(j, cols[c]);
            ASSERT_TRUE(e && e->Valid) << j << "/" << cols[c];
            EXPECT_NEAR(e->Value, table[j][c], 2e-5 * std::fabs(table[j][c]) + 1e-9) << j << "/" << cols[c];
        }
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(w.Results.Get<TErgebnis>(j, ColStallWarnPos)->Value, 0.0);
        EXPECT_EQ(w.Results.Get<TErgebnis>(j, ColStallWarnNeg)->Value, 0.0);
    }

    const TFLUGZEUG &a = f.Aircraft();
    const struct {
        const char *what;
        double value, expected;
    } totals[] = {
        {"CA", a.CA, 0.43306},
        {"CWi", a.CWi, 0.00707725},
        {"CWv", a.CWv, 0.014892},
        {"CW", a.CW, 0.0219693},
        {"glide ratio", a.GlideRatio, 19.685},
        {"sink rate", a.SinkRate, 0.44614},
        {"flight speed", a.FlightSpeed, 8.78228},
        {"lift [N]", a.LiftForce, 5.8839},
        {"drag [N]", a.DragForce, 0.298902},
        {"pitching moment [N m]", a.MomentOrigin[1], -0.351255}, // moment of the force vectors, r x F
    };
    for (const auto &t : totals)
        EXPECT_NEAR(t.value, t.expected, 2e-5 * std::fabs(t.expected)) << t.what;
    // The lift carries the weight; sink rate = speed / glide ratio.
    EXPECT_NEAR(a.LiftForce, 0.6 * 9.8065, 1e-9);
    EXPECT_NEAR(a.SinkRate, a.FlightSpeed / a.GlideRatio, 1e-12);
    EXPECT_NEAR(a.RequiredThrust, a.DragForce, 1e-12);
}

} // namespace

// A flap of the full chord (an all-moving tail) turns each strip's contour
// about its nose; from about 23 degrees a point of the lower side lay ahead
// of the nose's x, every strip's section was refused and the profile drag
// left out: the drag fell as the deflection grew.
TEST(SpanwiseChain, AFlapOfTheFullChordKeepsItsProfileDrag)
{
    double previous = 0.0;
    for (const double flap : {20.0, 25.0, 30.0}) {
        SceneFixture f;
        auto w = MakeSurface(0.2, {{.width = -1.0, .chord = 0.2, .strips = 2, .flapAngle = flap, .flapLeft = 100,
                                    .flapRight = 100},
                                   {.width = 1.0, .chord = 0.2, .strips = 2, .flapAngle = flap, .flapLeft = 100,
                                    .flapRight = 100}});
        w->ChordwisePanels = 10;
        w->RebuildGeometry();
        f.Aircraft().AddWing(w.release());
        f.Aircraft().Alpha = 4.0;
        f.Aircraft().TotalMass = 0.6;
        f.Aircraft().Altitude = 0.0;
        const bool ran = f.Scene.Run(false, false);
        f.Scene.ComputeResults();
        CalculationRunning = false;
        ASSERT_TRUE(ran) << flap;
        EXPECT_TRUE(SectionResultsValid) << flap;
        EXPECT_GT(f.Aircraft().CWv, previous) << flap;
        previous = f.Aircraft().CWv;
    }
}
