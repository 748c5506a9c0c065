// Whole runs with the wake aligned (element by element, completely, and
// both) give the numbers the straightforward field and penetration code gave
// before the alignment was made faster: totals, wing values, strengths and
// the end of an aligned wake, each within 1e-10 of the recorded value.
#include "aircraft_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A tapered wing with dihedral and a tail its wake passes through, both
// built by the real geometry rebuild; in sideslip when beta is not 0.
std::vector<double> AlignedRun(bool each, bool complete, double beta)
{
    SceneFixture f;
    TFLUGZEUG &a = f.Aircraft();
    a.AddWing(RealSurface(0, 0.6, 0.2, 0.12, 8, 4, {0, 0, 0}, 3.0, 1.0));
    a.AddWing(RealSurface(0, 0.2, 0.1, 0.07, 3, 2, {0.55, 0, 0.02}));
    a.Alpha = 5.0;
    a.Beta = beta;
    a.WakeElementCount = 6;
    a.AirDensity = 1.225;
    a.TotalMass = 0.5;
    EXPECT_TRUE(f.Scene.Run(each, complete));
    CalculationRunning = false;
    std::vector<double> v = {a.CA, a.CWi, a.CQ, a.MomentCoeffRef[0], a.MomentCoeffRef[1], a.MomentCoeffRef[2],
                             a.GetWing(0)->CA, a.GetWing(1)->CA, double(a.PenetrationPoints.size())};
    for (std::size_t i : {std::size_t(0), f.Scene.Panels.size() / 3, f.Scene.Panels.size() - 1})
        v.push_back(f.Scene.Panels[i]->BoundVortex->Strength);
    // The far end of the last aligned element of the wing's last leg.
    const TPAN *tip = f.Scene.Panels[a.GetWing(0)->Panels.RowCount() * 4 - 1];
    const TWirbel &last = *tip->TrailingRight[tip->TrailingRight.size() - 2];
    v.insert(v.end(), {last.EndPoint.x, last.EndPoint.y, last.EndPoint.z});
    return v;
}

TEST(AlignedResults, MatchTheRecordedRuns)
{
    const struct {
        bool each, complete;
        double beta;
        std::vector<double> expected;
    } cases[] = {
#include "aligned_results_expected.inc"
    };
    const bool print = std::getenv("ZAV_PRINT_ALIGNED_RESULTS") != nullptr;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "each " << c.each << " complete " << c.complete << " beta " << c.beta);
        const std::vector<double> got = AlignedRun(c.each, c.complete, c.beta);
        if (print) {
            std::printf("    {%s, %s, %g, {", c.each ? "true" : "false", c.complete ? "true" : "false", c.beta);
            for (double x : got)
                std::printf("%.17g, ", x);
            std::printf("}},\n");
            continue;
        }
        ASSERT_EQ(got.size(), c.expected.size());
        // Values near 0 (side force and roll/yaw without sideslip) are
        // compared on the scale of the largest coefficient.
        const double scale = std::abs(c.expected[0]);
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-10 * std::max(std::abs(c.expected[i]), scale)) << i;
    }
}

} // namespace
