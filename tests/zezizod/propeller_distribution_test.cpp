// The drawing of the distribution window: which curves and legend entries it
// has, where the sampled curves start, and when a picture is left out.
#include "Propeller_Verteilung.h"

#include <gtest/gtest.h>

using namespace zezizod;

namespace {

constexpr int W = 481, H = 361, TextHeight = 13;

Distributions Recorded(double sign)
{
    Distributions d;
    for (int i = 0; i < 100; ++i)
        d.Thrust.Add(sign * (1 + i));
    for (int i = 0; i < 200; ++i)
        d.Power.Add(sign * (1 + i) * 0.5);
    return d;
}

Inputs Propeller(const char *diameter, const char *hub)
{
    FieldTexts f;
    f.Edit_D = diameter;
    f.Edit_D0 = hub;
    return ConvertInputs(f);
}

} // namespace

TEST(DistributionPlot, OnlyNegativeThrustLeavesOutTheRecordedCurves)
{
    SlipTable table;
    const DistributionPlot p = PlanDistributions(W, H, Propeller("11", "5"), table, Recorded(-1), TextHeight);
    ASSERT_TRUE(p.Curves);
    const char *expected[] = {"Re-Korrektur [%]", "|rel. Strahlgeschw. [%]|", "|ind. Strahlgeschw. [%]|",
                              "Anströmwinkel [ °]", "ca [%]", "cw [%]"};
    ASSERT_EQ(p.Lines.size(), std::size(expected));
    for (std::size_t i = 0; i < p.Lines.size(); ++i) {
        EXPECT_EQ(p.Lines[i].Label, expected[i]);
        // The legend starts at the top of the plot, 1.5 text heights apart.
        EXPECT_EQ(p.Lines[i].LegendTop, static_cast<int>(p.y1 + 1.5 * i * TextHeight));
    }

    const DistributionPlot all = PlanDistributions(W, H, Propeller("11", "5"), table, Recorded(1), TextHeight);
    ASSERT_EQ(all.Lines.size(), 8u);
    EXPECT_EQ(all.Lines[0].Label, "dF/dF max [%]");
    EXPECT_EQ(all.Lines[1].Label, "dP/dP max [%]");
}

TEST(DistributionPlot, HubOfAFifthStartsEveryCurveAtTwentyPerCent)
{
    SlipTable table;
    // 10 inch diameter, 5.08 cm hub: D0 = 0.2 D.
    const DistributionPlot p = PlanDistributions(W, H, Propeller("10", "5,08"), table, Recorded(1), TextHeight);
    const int hubEdge = static_cast<int>(0.05 * W + 0.2 * (0.75 * W - 0.05 * W));
    EXPECT_EQ(p.x0 + p.h, hubEdge);
    ASSERT_EQ(p.Lines.size(), 8u);
    for (const PlotCurve &c : p.Lines) {
        SCOPED_TRACE(c.Label);
        ASSERT_GE(c.Points.size(), 2u);
        EXPECT_EQ(c.Points[0].X, hubEdge);
        // Sampled curves: the first sample lies at 20 %, then every 3 %.
        if (&c >= &p.Lines[2]) {
            EXPECT_EQ(c.Points[1].X, hubEdge);
            EXPECT_EQ(c.Points[2].X, static_cast<int>(0.05 * W + 0.23 * (0.75 * W - 0.05 * W)));
        }
    }
    EXPECT_TRUE(p.SpinnerShown);
    EXPECT_EQ(p.Spinner.Height, 2 * p.Spinner.Width);
    EXPECT_TRUE(p.BladeShown);
    EXPECT_EQ(p.Blade.Left, hubEdge);
}

TEST(DistributionPlot, NoCurvesBeforeACalculationAndNoBladeWithoutProfiledPart)
{
    SlipTable table;
    const DistributionPlot none = PlanDistributions(W, H, Propeller("11", "5"), table, Distributions{}, TextHeight);
    EXPECT_FALSE(none.Curves);
    EXPECT_TRUE(none.Lines.empty());
    EXPECT_TRUE(none.BladeShown);

    // Hub as large as the propeller (2 inch = 5.08 cm): no blade to draw.
    const DistributionPlot noBlade = PlanDistributions(W, H, Propeller("2", "5,08"), table, Recorded(1), TextHeight);
    EXPECT_FALSE(noBlade.BladeShown);
    EXPECT_TRUE(noBlade.SpinnerShown);
}
