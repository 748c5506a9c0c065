// Thin-airfoil section values, camber lines and their lumped-vortex fit.
#include "T_Profil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDeg = 180.0 / M_PI;

// NACA four-digit mean line with camber m at position p.
double MeanLine(double m, double p, double x)
{
    return x < p ? m / (p * p) * (2 * p * x - x * x) : m / ((1 - p) * (1 - p)) * ((1 - 2 * p) + 2 * p * x - x * x);
}

// A closed contour of zero thickness around a mean line: trailing edge, upper
// side to the nose, lower side back, at cosine stations.
template <class F> TProfil ThinContour(F camber, int stations = 100)
{
    TProfil p;
    for (int i = 0; i <= stations; ++i) {
        const double x = (1 + std::cos(i * M_PI / stations)) / 2;
        p.AddPoint(x, 0, camber(x));
    }
    for (int i = stations - 1; i >= 0; --i) {
        const double x = (1 + std::cos(i * M_PI / stations)) / 2;
        p.AddPoint(x, 0, camber(x));
    }
    return p;
}

// NACA 24xx-like contour: the mean line plus a symmetric thickness.
TProfil CamberedContour()
{
    return ThinContour([](double x) { return MeanLine(0.02, 0.4, x); });
}

TProfil CosLine(int n, double m, double p)
{
    TProfil line;
    for (int i = 0; i <= n; ++i) {
        const double x = std::cos(i * M_PI / n) / 2 + 0.5;
        line.AddPoint(x, 0, MeanLine(m, p, x));
    }
    return line;
}

} // namespace

TEST(ProfilValues, DefaultProfile)
{
    TProfil p;
    p.SetDefaultProfile();
    p.ComputeProfileData();
    EXPECT_NEAR(p.GetCoefficient(0), 10.004, 1e-9);
    EXPECT_NEAR(p.GetCoefficient(1), 30.0, 1e-9);
    // Exactly 0: a symmetric section must not trigger the camber-line fit.
    for (int i : {2, 3, 4, 5, 8, 9})
        EXPECT_EQ(p.GetCoefficient(i), 0.0) << i;
    // Thickness raises the lift-curve slope above 2 pi; the aerodynamic centre
    // stays near the quarter chord.
    EXPECT_GT(p.GetCoefficient(6), 2 * M_PI);
    EXPECT_NEAR(p.GetCoefficient(7), 25.0, 2.0);
}

TEST(ProfilValues, MirroredContoursHaveNoCamberAnywhere)
{
    // Symmetric NACA sections as a file gives them: the lower side the upper
    // side mirrored, point for point. A height interpolated at a lower point's
    // own x came out a rounding off that point, and the largest "camber" of
    // 1e-20 was placed near the trailing edge (99.7 % shown for a 0012).
    for (const double thickness : {0.12, 0.09, 0.15})
        for (const int stations : {30, 60, 80}) {
            TProfil p;
            const auto z = [&](double x) {
                return thickness / 0.2 *
                       (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1015 * x * x * x * x);
            };
            for (int i = 0; i <= stations; ++i) {
                const double x = (1 + std::cos(i * M_PI / stations)) / 2;
                p.AddPoint(x, 0, z(x));
            }
            for (int i = stations - 1; i >= 0; --i) {
                const double x = (1 + std::cos(i * M_PI / stations)) / 2;
                p.AddPoint(x, 0, -z(x));
            }
            p.ComputeProfileData();
            EXPECT_NEAR(p.GetCoefficient(0), thickness * 100.0, 0.1) << thickness << " " << stations;
            for (int i : {2, 3, 4, 5, 8, 9})
                EXPECT_EQ(p.GetCoefficient(i), 0.0) << i << " " << thickness << " " << stations;
        }
}

TEST(ProfilValues, ParabolicCamberMatchesThinAirfoilTheory)
{
    const double h = 0.03;
    TProfil p = ThinContour([h](double x) { return 4 * h * x * (1 - x); }, 200);
    p.ComputeProfileData();
    EXPECT_NEAR(p.GetCoefficient(0), 0.0, 1e-12);
    EXPECT_NEAR(p.GetCoefficient(2), 100 * h, 1e-3);
    EXPECT_NEAR(p.GetCoefficient(3), 50.0, 1.0);
    EXPECT_NEAR(p.GetCoefficient(4), -2 * h * kDeg, 0.01 * 2 * h * kDeg);
    EXPECT_NEAR(p.GetCoefficient(5), -M_PI * h, 0.01 * M_PI * h);
    EXPECT_NEAR(p.GetCoefficient(8), 0.0, 0.01);
    EXPECT_NEAR(p.GetCoefficient(9), 4 * M_PI * h, 0.01 * 4 * M_PI * h);
    EXPECT_NEAR(p.GetCoefficient(6), 2 * M_PI, 0.02);
}

TEST(ProfilValues, TooFewPointsGiveZeros)
{
    TProfil p;
    p.AddPoint(1, 0, 0.1);
    p.AddPoint(0, 0, 0);
    p.SetCoefficient(4, 3);
    p.ComputeProfileData();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(p.GetCoefficient(i), 0.0);
}

TEST(ProfilValues, CamberLineStations)
{
    struct Case {
        std::uint8_t dist;
        double x[5];
    };
    const double s8 = std::sin(M_PI / 8), c8 = std::cos(M_PI / 8), r2 = std::sqrt(0.5);
    for (const Case &c : {Case{TProfil::COS, {1, 0.853553, 0.5, 0.146447, 0}},
                          Case{TProfil::LINEAR, {1, 0.75, 0.5, 0.25, 0}},
                          Case{TProfil::SIN_L, {1, 1 - s8, 1 - r2, 1 - c8, 0}},
                          Case{TProfil::SIN_R, {1, c8, r2, s8, 0}}}) {
        TProfil contour = CamberedContour();
        const auto line = contour.MakeCamberLine(4, 2.0, 0.1, 3.0, -1.0, c.dist, false);
        ASSERT_EQ(line->PointCount(), 5);
        for (int i = 0; i < 5; ++i) {
            const double x = c.x[i];
            EXPECT_NEAR(line->GetPoint(i)->X, 2 * x + 0.1, 2e-6) << int(c.dist) << " " << i;
            EXPECT_EQ(line->GetPoint(i)->Y, 3.0);
            // The contour has zero thickness: the mean is the contour itself
            // (linear between its points).
            EXPECT_NEAR(line->GetPoint(i)->Z, 2 * MeanLine(0.02, 0.4, x) - 1.0, 2e-5) << int(c.dist) << " " << i;
        }
    }
}

TEST(ProfilValues, MakeCamberLineRefreshesTheContourAndAddsItsNose)
{
    TProfil contour = CamberedContour();
    contour.Points.erase(contour.Points.begin() + 100); // drop the nose (0, 0)
    contour.SetCoefficient(4, 99);
    const auto line = contour.MakeCamberLine(8, 1, 0, 0, 0, TProfil::COS, false);
    EXPECT_EQ(contour.PointCount(), 201);
    EXPECT_NEAR(contour.GetCoefficient(4), -2.08, 0.05);
    EXPECT_EQ(line->GetPoint(8)->X, 0.0);
}

TEST(ProfilValues, SymmetricProfileGivesAFlatLineWithoutFit)
{
    TProfil p;
    p.SetDefaultProfile();
    bool converged = false;
    const auto line = p.MakeCamberLine(8, 1, 0, 0, 0, TProfil::COS, true, &converged);
    EXPECT_TRUE(converged);
    ASSERT_EQ(line->PointCount(), 9);
    for (const TKoordinate &k : line->Points)
        EXPECT_EQ(k.Z, 0.0);
}

TEST(ProfilValues, LumpedVortexAnalysis)
{
    TProfil flat;
    for (int i = 0; i <= 8; ++i)
        flat.AddPoint(1 - i / 8.0, 0, 0);
    double cl = 1, cm = 1;
    EXPECT_TRUE(LumpedVortexAnalysis(flat, cl, cm));
    EXPECT_EQ(cl, 0.0);
    EXPECT_EQ(cm, 0.0);

    // A cambered line lifts at zero incidence and pitches nose down, near the
    // thin-airfoil values of its mean line (cl 0.228, cm -0.053).
    const TProfil line = CosLine(16, 0.02, 0.4);
    EXPECT_TRUE(LumpedVortexAnalysis(line, cl, cm));
    EXPECT_NEAR(cl, 0.228, 0.03);
    EXPECT_NEAR(cm, -0.053, 0.01);
}

TEST(ProfilValues, FitMeetsTheTargetsKeepingX)
{
    TProfil line = CosLine(8, 0.02, 0.4);
    const TProfil before = line;
    double cl = 0, cm = 0;
    ASSERT_TRUE(line.FitCamberLine(-2.08, -0.053, cl, cm));
    EXPECT_NEAR(cl, -2 * M_PI * std::sin(-2.08 / kDeg), 1e-5);
    EXPECT_NEAR(cm, -0.053, 1e-5);
    double cl2, cm2;
    LumpedVortexAnalysis(line, cl2, cm2);
    EXPECT_NEAR(cl2, cl, 1e-12);
    for (int i = 0; i < line.PointCount(); ++i)
        EXPECT_EQ(line.GetPoint(i)->X, before.GetPoint(i)->X);
    EXPECT_NEAR(line.GetPoint(0)->Z, 0.0, 1e-12);
}

TEST(ProfilValues, MakeCamberLineFitsToTheContourOrToGivenTargets)
{
    TProfil contour = CamberedContour();
    bool converged = false;
    const auto line = contour.MakeCamberLine(10, 1, 0, 0, 0, TProfil::COS, true, &converged);
    ASSERT_TRUE(converged);
    double cl, cm;
    LumpedVortexAnalysis(*line, cl, cm);
    EXPECT_NEAR(cl, -2 * M_PI * std::sin(contour.GetCoefficient(4) / kDeg), 1e-5);
    EXPECT_NEAR(cm, contour.GetCoefficient(5), 1e-5);

    const auto manual =
        contour.MakeCamberLineWithTargets(10, 0.5, 0, 0, 0, -1.0, -0.02, TProfil::LINEAR, true, &converged);
    ASSERT_TRUE(converged);
    for (TKoordinate &k : manual->Points) { // back to unit chord for the analysis
        k.X /= 0.5;
        k.Z /= 0.5;
    }
    LumpedVortexAnalysis(*manual, cl, cm);
    EXPECT_NEAR(cl, -2 * M_PI * std::sin(-1.0 / kDeg), 1e-5);
    EXPECT_NEAR(cm, -0.02, 1e-5);
}

TEST(ProfilValues, FitThatCannotSucceedIsReported)
{
    double cl, cm;
    // Targets far out of reach: 30 iterations, then false; the values stay finite.
    TProfil line = CosLine(8, 0.02, 0.4);
    EXPECT_FALSE(line.FitCamberLine(-60.0, -3.0, cl, cm));
    EXPECT_TRUE(std::isfinite(cl));

    // A fit that ends farther from the targets than the line began gives the
    // sampled line back: +20 degrees typed for a symmetric line came out
    // -7.6 degrees, more lift than -10 typed.
    for (const double alfa0 : {20.0, -20.0}) {
        SCOPED_TRACE(alfa0);
        TProfil symmetric;
        symmetric.SetDefaultProfile();
        const auto sampled = symmetric.MakeCamberLine(8, 1, 0, 0, 0, TProfil::LINEAR, false);
        bool fitted = true;
        const auto line = symmetric.MakeCamberLineWithTargets(8, 1, 0, 0, 0, alfa0, 0.0, TProfil::LINEAR, true, &fitted);
        double cl0, cm0, clNow, cmNow;
        ASSERT_TRUE(LumpedVortexAnalysis(*sampled, cl0, cm0));
        ASSERT_TRUE(LumpedVortexAnalysis(*line, clNow, cmNow));
        const double target = -2.0 * M_PI * std::sin(alfa0 * M_PI / 180.0);
        EXPECT_LE(std::fabs(clNow - target), std::fabs(cl0 - target) + 1e-9) << clNow;
        // The lift never lies on the other side of zero from the target.
        EXPECT_GE(clNow * target, -1e-9) << clNow;
    }

    // A coarse line that runs out of rounds near the zero-lift target but
    // off the moment keeps the fitted shape: its lift is the nearer.
    {
        // The shipped example's NACA 2410 (41 points), its mean line of two panels.
        const double points[][2] = {
        {1.000000, 0.000000}, {0.993893, 0.001149}, {0.975714, 0.004510}, {0.945889, 0.009832},
        {0.905118, 0.016735}, {0.854369, 0.024750}, {0.794855, 0.033363}, {0.728012, 0.042050},
        {0.655467, 0.050293}, {0.578997, 0.057596}, {0.500489, 0.063493}, {0.421898, 0.067564},
        {0.344815, 0.069255}, {0.271422, 0.067827}, {0.203779, 0.063338}, {0.143648, 0.056111},
        {0.092579, 0.046673}, {0.051853, 0.035687}, {0.022455, 0.023856}, {0.005053, 0.011810},
        {0.000000, 0.000000}, {0.007258, -0.010588}, {0.026489, -0.019111}, {0.057141, -0.025530},
        {0.098404, -0.029854}, {0.149245, -0.032183}, {0.208436, -0.032736}, {0.274587, -0.031858},
        {0.346168, -0.029997}, {0.421668, -0.027616}, {0.499511, -0.024604}, {0.577438, -0.021125},
        {0.653550, -0.017490}, {0.725978, -0.013931}, {0.792931, -0.010602}, {0.852738, -0.007607},
        {0.903899, -0.005016}, {0.945118, -0.002896}, {0.975342, -0.001314}, {0.993795, -0.000333},
        {1.000000, 0.000000}};
        TProfil naca;
        for (const auto &p : points)
            naca.AddPoint(p[0], 0, p[1]);
        const auto sampled = naca.MakeCamberLine(2, 1, 0, 0, 0, TProfil::COS, false);
        const auto fitted = naca.MakeCamberLine(2, 1, 0, 0, 0, TProfil::COS, true);
        const double target = -2.0 * M_PI * std::sin(naca.Coefficients[4] * M_PI / 180.0);
        double clSampled, clFitted, cmUnused;
        LumpedVortexAnalysis(*sampled, clSampled, cmUnused);
        LumpedVortexAnalysis(*fitted, clFitted, cmUnused);
        EXPECT_LT(std::fabs(clFitted - target), std::fabs(clSampled - target));
    }

    // A symmetric profile with a typed moment only: its sampled line has the
    // target's lift exactly, and a fit that ends near it keeps its moment
    // (a flying wing's reflex was dropped for a flat line).
    {
        TProfil symmetric;
        symmetric.SetDefaultProfile();
        const auto line = symmetric.MakeCamberLineWithTargets(11, 1, 0, 0, 0, 0.0, 0.04, TProfil::LINEAR, true);
        double clLine, cmLine;
        ASSERT_TRUE(LumpedVortexAnalysis(*line, clLine, cmLine));
        EXPECT_NEAR(cmLine, 0.04, 2e-3);
    }

    // Two points on top of each other: the analysis cannot settle; the line
    // comes back unchanged.
    TProfil broken = CosLine(8, 0.02, 0.4);
    broken.InsertPoint(4, *broken.GetPoint(4));
    const TProfil before = broken;
    EXPECT_FALSE(LumpedVortexAnalysis(broken, cl, cm));
    EXPECT_FALSE(broken.FitCamberLine(-2.08, -0.053, cl, cm));
    for (int i = 0; i < broken.PointCount(); ++i)
        EXPECT_EQ(broken.GetPoint(i)->Z, before.GetPoint(i)->Z);

    // A line that ends before the quarter chord.
    TProfil shortLine;
    shortLine.AddPoint(1, 0, 0);
    shortLine.AddPoint(0.8, 0, 0.01);
    shortLine.AddPoint(0.5, 0, 0.02);
    EXPECT_FALSE(shortLine.FitCamberLine(-2, -0.05, cl, cm));

    // MakeCamberLine passes the failure on.
    TProfil contour = ThinContour([](double x) { return MeanLine(0.2, 0.4, x); });
    bool converged = true;
    contour.MakeCamberLineWithTargets(8, 1, 0, 0, 0, -60, -3, TProfil::COS, true, &converged);
    EXPECT_FALSE(converged);

    // A line longer than the fit takes is left as sampled, at no cost that
    // grows with its length.
    TProfil longLine = CosLine(TProfil::MaxFitPoints, 0.02, 0.4);
    ASSERT_EQ(longLine.PointCount(), TProfil::MaxFitPoints + 1);
    const TProfil sampled = longLine;
    EXPECT_FALSE(longLine.FitCamberLine(-2.08, -0.053, cl, cm));
    for (int i = 0; i < longLine.PointCount(); ++i)
        EXPECT_EQ(longLine.GetPoint(i)->Z, sampled.GetPoint(i)->Z);
}

TEST(ProfilValues, ContoursOutOfTheStandardOrderStayDefined)
{
    // Reversed order (lower side first), a lone falling run, and a list that
    // rises from the start: no read past the list, finite values.
    TProfil reversed;
    reversed.SetDefaultProfile();
    std::reverse(reversed.Points.begin(), reversed.Points.end());
    TProfil falling;
    for (int i = 0; i <= 10; ++i)
        falling.AddPoint(1 - i / 11.0, 0, 0.01 * i);
    TProfil rising;
    for (int i = 0; i <= 10; ++i)
        rising.AddPoint(i / 10.0, 0, 0.01 * i);
    for (TProfil *p : {&reversed, &falling, &rising}) {
        p->ComputeProfileData();
        for (int i = 0; i < 10; ++i)
            EXPECT_TRUE(std::isfinite(p->GetCoefficient(i))) << i;
        const auto line = p->MakeCamberLine(6, 1, 0, 0, 0, TProfil::COS, true);
        EXPECT_EQ(line->PointCount(), 7);
        const auto r = p->RepanelCosine(20);
        EXPECT_EQ(r->PointCount(), 21);
    }
}
