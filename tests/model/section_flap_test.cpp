// Flapped section contours, stall angles, crest positions and the
// boundary-layer shape of a strip section.
#include "T_Profil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TProfil DefaultProfile()
{
    TProfil p;
    p.SetDefaultProfile();
    return p;
}

bool HasPoint(const TProfil &p, double x, double z, double tol)
{
    for (const TKoordinate &k : p.Points)
        if (std::fabs(k.X - x) <= tol && std::fabs(k.Z - z) <= tol)
            return true;
    return false;
}

TEST(FlappedProfile, ZeroAngleOrChordGivesPlainCopy)
{
    const TProfil p = DefaultProfile();
    const struct {
        double angle, chord;
    } cases[] = {{0.000004, 25.0}, {10.0, 0.0}, {0.0, 150.0}, {-0.000004, 100.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.angle << " deg, " << c.chord << " %");
        const auto f = p.MakeFlappedProfile(c.angle, c.chord, 50.0);
        ASSERT_TRUE(f);
        ASSERT_EQ(f->PointCount(), p.PointCount());
        for (int i = 0; i < p.PointCount(); ++i) {
            EXPECT_EQ(f->Points[i].X, p.Points[i].X);
            EXPECT_EQ(f->Points[i].Z, p.Points[i].Z);
        }
        EXPECT_EQ(f->Name, p.Name);
    }
}

TEST(FlappedProfile, DefaultProfileFlapDown)
{
    const TProfil p = DefaultProfile();
    const auto f = p.MakeFlappedProfile(10.0, 25.0, 50.0);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->PointCount(), 45);
    // Fixed hinge point on the upper side, the arc from the turned hinge point
    // to it, the lower side cut where the turned flap meets it.
    EXPECT_TRUE(HasPoint(*f, 0.75, 0.0262, 1e-9));
    EXPECT_NEAR(f->Points[4].X, 0.75455, 5e-6);
    EXPECT_NEAR(f->Points[4].Z, 0.0258, 5e-5);
    EXPECT_EQ(f->Points[12].X, 0.75);
    EXPECT_TRUE(HasPoint(*f, 0.74998, -0.0262, 1e-5));
    EXPECT_FALSE(HasPoint(*f, 0.75, -0.0262, 1e-9)); // the fixed lower hinge point is cut away
    // The trailing edge has gone down by about sin(10 deg) of the flap chord.
    EXPECT_NEAR(f->Points.front().Z, 0.00105 - 0.25 * std::sin(10.0 / 57.3), 2e-3);
    EXPECT_LT(f->Points.back().Z, -0.04);
    for (int i = 0; i + 1 < f->PointCount(); ++i)
        EXPECT_NE(std::nearbyint(f->Points[i].X * 1e5), std::nearbyint(f->Points[i + 1].X * 1e5)) << i;
}

TEST(FlappedProfile, FlapUpMirrorsFlapDown)
{
    const TProfil p = DefaultProfile();
    const auto down = p.MakeFlappedProfile(10.0, 25.0, 50.0);
    const auto up = p.MakeFlappedProfile(-10.0, 25.0, 50.0);
    ASSERT_TRUE(down && up);
    ASSERT_EQ(up->PointCount(), down->PointCount());
    const int n = up->PointCount();
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(up->Points[n - 1 - i].X, down->Points[i].X, 1e-6) << i;
        EXPECT_NEAR(up->Points[n - 1 - i].Z, -down->Points[i].Z, 1e-6) << i;
    }
}

TEST(FlappedProfile, FullChordTurnsContourAboutNose)
{
    const TProfil p = DefaultProfile();
    const auto f = p.MakeFlappedProfile(6.0, 100.0, 50.0);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->PointCount(), p.PointCount());
    const double turn = 6.0 / 57.3;
    for (int i = 0; i < p.PointCount(); ++i) {
        const TKoordinate &a = p.Points[i], &b = f->Points[i];
        EXPECT_NEAR(std::hypot(b.X, b.Z), std::hypot(a.X, a.Z), 1e-12) << i;
        if (std::hypot(a.X, a.Z) > 0.1) { // turned clockwise: trailing edge down
            EXPECT_NEAR(std::atan2(a.Z, a.X) - std::atan2(b.Z, b.X), turn, 1e-9) << i;
        }
    }
}

TEST(FlappedProfile, ChordOutsideRangeGivesNoContour)
{
    const TProfil p = DefaultProfile();
    EXPECT_FALSE(p.MakeFlappedProfile(10.0, 100.5, 50.0));
    EXPECT_FALSE(p.MakeFlappedProfile(-10.0, -5.0, 50.0));
}

TEST(FlappedProfile, HingeHeightMovesTheTurningPoint)
{
    // A hinge on the lower side keeps the lower hinge point of a downward
    // flap in place: no arc is needed there and the upper side gets a larger one.
    const TProfil p = DefaultProfile();
    const auto low = p.MakeFlappedProfile(10.0, 25.0, 0.0);
    ASSERT_TRUE(low);
    EXPECT_TRUE(HasPoint(*low, 0.75, -0.0262, 1e-6));
    const double r = 0.0524; // from the lower hinge point to the upper one
    EXPECT_TRUE(HasPoint(*low, 0.75 + std::sin(10.0 * M_PI / 180) * r, -0.0262 + std::cos(10.0 * M_PI / 180) * r, 1e-6));
}

TEST(StallAngles, SymmetricProfileAndTurnedContour)
{
    // NACA 0010: thickness 10.004 %, zero-lift angle 0, so +-(pi*0.10004 + 0.5) ln Re.
    const TProfil p = DefaultProfile();
    double aNeg, aPos, t;
    p.StallAngles(200000.0, aNeg, aPos, t);
    const double expected = (M_PI * 0.10004 + 0.5) * std::log(200000.0);
    EXPECT_NEAR(t, 10.004, 1e-9);
    EXPECT_NEAR(aPos, expected, 1e-9);
    EXPECT_NEAR(aNeg, -expected, 1e-9);
    EXPECT_NEAR(aPos, 9.939221, 1e-6);

    // The same section at twice the size, turned trailing edge down by 3
    // degrees: the chord angle shifts both limits, the size changes nothing
    // (the open trailing edge makes the chord angle differ by about 0.001).
    TProfil q = p;
    for (TKoordinate &k : q.Points)
        k.X *= 2, k.Z *= 2;
    q.RotatePoints(0, 0, 3.0 * M_PI / 180.0, 0, q.PointCount() - 1);
    double qNeg, qPos, qt;
    q.StallAngles(200000.0, qNeg, qPos, qt);
    EXPECT_NEAR(qt, t, 1e-6);
    EXPECT_NEAR(qPos, aPos - 3.0, 2e-3);
    EXPECT_NEAR(qNeg, aNeg - 3.0, 2e-3);

    // Higher Reynolds numbers allow larger angles on both sides.
    double hNeg, hPos;
    p.StallAngles(1e6, hNeg, hPos, t);
    EXPECT_GT(hPos, aPos);
    EXPECT_LT(hNeg, aNeg);
}

TEST(StallAngles, CamberShiftsBothLimits)
{
    // 12 % thickness with camber: the limits are g (ln Re - a0) and
    // -g (ln Re + a0) with g = pi t / 100 + 0.5 and a0 the zero-lift angle.
    TProfil p = DefaultProfile();
    for (TKoordinate &k : p.Points)
        k.Z = k.Z * 1.2 + 0.08 * k.X * (1 - k.X);
    TProfil c = p;
    c.ComputeProfileData();
    const double a0 = c.Coefficients[4];
    ASSERT_LT(a0, -1.0);
    double aNeg, aPos, t;
    p.StallAngles(200000.0, aNeg, aPos, t);
    EXPECT_NEAR(t, 12.0048, 1e-3);
    const double g = M_PI * t / 100 + 0.5;
    EXPECT_NEAR(aPos - aNeg, 2 * g * std::log(200000.0), 1e-9);
    EXPECT_NEAR(aPos + aNeg, -2 * g * a0, 1e-9);
}

TEST(CrestPositions, LevelAndTurned)
{
    const TProfil p = DefaultProfile();
    double xu, xl;
    int iu, il;
    p.CrestPositions(0.0, xu, xl, iu, il);
    EXPECT_EQ(xu, 0.3);
    EXPECT_EQ(xl, 0.3);
    EXPECT_EQ(iu, 8);
    EXPECT_EQ(il, 26);
    // Nose up by 10 degrees: the upper crest moves forward, the lowest point
    // becomes the trailing edge; positions are those of the turned contour.
    p.CrestPositions(10.0, xu, xl, iu, il);
    EXPECT_EQ(iu, 13);
    EXPECT_NEAR(xu, 0.075 * std::cos(0.1745329) + 0.035 * std::sin(0.1745329), 1e-6);
    EXPECT_EQ(il, 34);
    EXPECT_NEAR(xl, std::cos(0.1745329) - 0.00105 * std::sin(0.1745329), 1e-6);
}

TEST(BoundaryLayer, DisplacementBeforeSeparation)
{
    const TProfil p = DefaultProfile();
    TProfil b = p;
    int su = -1, sl = -1;
    b.AddBoundaryLayer(0.0, 9.9, -9.9, 200000.0, 10.004, su, sl);
    EXPECT_EQ(su, 0);
    EXPECT_EQ(sl, p.PointCount() - 1);
    EXPECT_NEAR(b.Points[6].Z - p.Points[6].Z, 0.0027354, 1e-7);   // upper x = 0.5
    EXPECT_NEAR(b.Points[28].Z - p.Points[28].Z, -0.0027354, 1e-7); // lower x = 0.5
    EXPECT_EQ(b.Points[17].Z, 0.0);                                 // nose: no local Reynolds number
}

TEST(BoundaryLayer, SeparationMovesForwardWithAngle)
{
    const TProfil p = DefaultProfile();
    const struct {
        double alpha;
        int upper, lower;
    } cases[] = {{5.0, 6, 34}, {12.0, 11, 34}, {-12.0, 0, 23}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.alpha);
        TProfil b = p;
        int su, sl;
        b.AddBoundaryLayer(c.alpha, 9.9, -9.9, 200000.0, 10.004, su, sl);
        EXPECT_EQ(su, c.upper);
        EXPECT_EQ(sl, c.lower);
        // Behind the separation the contour is lifted off into the flow.
        if (su > 0) {
            EXPECT_GT(b.Points[su - 1].Z, p.Points[su - 1].Z + 0.0027);
        }
        if (sl < p.PointCount() - 1) {
            EXPECT_LT(b.Points[sl + 1].Z, p.Points[sl + 1].Z - 0.0027);
        }
    }
}

} // namespace
