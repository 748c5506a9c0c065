// Refining, smoothing, re-panelling and blending profiles.
#include "T_Profil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each call builds its own default 35-point section, so a test can change it freely.
TProfil Default()
{
    TProfil p;
    p.SetDefaultProfile();
    return p;
}

// A cambered, not symmetric contour of many points (nose at index `stations`).
TProfil Cambered(int stations)
{
    TProfil p;
    p.Name = "cambered";
    p.FileName = "c.dat";
    // Both terms vanish at x = 0 and x = 1, so the nose and trailing-edge points lie at z = 0. The
    // sign s adds the thickness term on the upper side and subtracts it on the lower side.
    const auto z = [](double x, double s) { return 0.08 * x * (1 - x) + s * 0.06 * std::sqrt(x) * (1 - x); };
    for (int i = 0; i <= stations; ++i) {
        // Cosine stations run from x = 1 at i = 0 to x = 0 at i = stations and crowd near both
        // edges. The second loop stops before i = stations so the nose is not doubled, which gives
        // 2 * stations + 1 points: Cambered(20) has 41.
        const double x = (1 + std::cos(i * M_PI / stations)) / 2;
        p.AddPoint(x, 0, z(x, 1));
    }
    for (int i = stations - 1; i >= 0; --i) {
        const double x = (1 + std::cos(i * M_PI / stations)) / 2;
        p.AddPoint(x, 0, z(x, -1));
    }
    return p;
}

} // namespace

TEST(ProfilRepanel, RefineKeepsTheSourcePoints)
{
    const TProfil p = Default();
    const auto r = p.Refine(2);
    // Refine(2) puts one new point into each of the 34 gaps, giving 35 + 34 = 69 points. The
    // source points sit at the even indices, and index 1 lies midway between x 1.0 and 0.95.
    ASSERT_EQ(r->PointCount(), 69);
    EXPECT_EQ(r->Name, "Naca0010");
    EXPECT_EQ(r->FileName, "Naca0010.dat");
    for (int i = 0; i < 35; ++i) {
        EXPECT_EQ(r->GetPoint(2 * i)->X, p.GetPoint(i)->X);
        EXPECT_EQ(r->GetPoint(2 * i)->Z, p.GetPoint(i)->Z);
    }
    EXPECT_DOUBLE_EQ(r->GetPoint(1)->X, 0.975);
    EXPECT_NEAR(r->GetCoefficient(0), 10.004, 1e-9); // values recomputed
}

TEST(ProfilRepanel, SmoothBSpline)
{
    const TProfil p = Default();
    const auto s = p.SmoothBSpline(4);
    // The spline gives 4 points for each of the 34 segments between control points. The 11-point
    // line below has 10 segments, so 3 per segment gives 30.
    ASSERT_EQ(s->PointCount(), 34 * 4);
    EXPECT_EQ(s->MinX(), 0.0);
    EXPECT_EQ(s->FileName, "Naca0010.dat");
    // Control points on a straight line give points on that line.
    TProfil line;
    for (int i = 0; i <= 10; ++i)
        line.AddPoint(1 - i / 10.0, 0, 0.5 * (1 - i / 10.0));
    const auto sl = line.SmoothBSpline(3);
    ASSERT_EQ(sl->PointCount(), 30);
    // Before the rescale z = x / 2; the foremost point had x = m.
    const double m = 2 * sl->GetPoint(sl->NoseIndex())->Z;
    EXPECT_GT(m, 0.0);
    for (const TKoordinate &k : sl->Points)
        EXPECT_NEAR(k.Z, 0.5 * (k.X * (1 - m) + m), 1e-12);
    // No fixed limit on the number of control points.
    const auto big = Cambered(3000).SmoothBSpline(1);
    // Cambered(3000) has 6001 points and therefore 6000 segments, at one point each.
    EXPECT_EQ(big->PointCount(), 6000);
}

TEST(ProfilRepanel, RepanelCosineOfTheDefaultProfile)
{
    const TProfil p = Default();
    const auto r = p.RepanelCosine(100);
    // The nose lands in the middle at index 50. The loop checks mirror symmetry and that x falls
    // strictly along the upper side.
    ASSERT_EQ(r->PointCount(), 101);
    EXPECT_EQ(r->GetPoint(50)->X, 0.0);
    EXPECT_EQ(r->GetPoint(50)->Z, 0.0);
    EXPECT_EQ(r->GetPoint(0)->X, 1.0);
    EXPECT_NEAR(r->GetPoint(0)->Z, 0.00105, 1e-15);
    EXPECT_EQ(r->GetPoint(100)->X, 1.0);
    EXPECT_NEAR(r->GetPoint(100)->Z, -0.00105, 1e-15);
    for (int j = 0; j < 50; ++j) {
        EXPECT_EQ(r->GetPoint(j)->X, r->GetPoint(100 - j)->X) << j;
        EXPECT_EQ(r->GetPoint(j)->Z, -r->GetPoint(100 - j)->Z) << j;
        EXPECT_GT(r->GetPoint(j)->X, r->GetPoint(j + 1)->X) << j;
    }
    EXPECT_EQ(r->GetCoefficient(4), 0.0);
}

TEST(ProfilRepanel, RepanelCosineCounts)
{
    const TProfil p = Default();
    // An odd n gives n points and an even n gives n + 1 (8 gives 9, 2 gives 3). An n of 1, 0 or
    // below gives a single point.
    for (const auto &[n, count] : std::vector<std::pair<int, int>>{{7, 7}, {8, 9}, {2, 3}, {1, 1}, {0, 1}, {-4, 1}})
        EXPECT_EQ(p.RepanelCosine(n)->PointCount(), count) << n;
}

TEST(ProfilRepanel, RepanelKeepsTheShape)
{
    TProfil p = Default();
    const auto r = p.Repanel(61);
    ASSERT_EQ(r->PointCount(), 61);
    // Repanel reads from the source but leaves a profile that already has a nose point as it is.
    // Index 30 is the middle of the 61 points.
    EXPECT_EQ(p.PointCount(), 35); // has its nose: unchanged
    EXPECT_EQ(r->Name, "Naca0010");
    EXPECT_EQ(r->GetPoint(30)->X, 0.0);
    EXPECT_EQ(r->GetPoint(0)->X, 1.0);
    EXPECT_EQ(r->GetPoint(60)->X, 1.0);
    EXPECT_NEAR(r->ZAtX(0.3, 0), 0.05002, 1e-3);
    EXPECT_NEAR(r->ZAtX(0.3, 1), -0.05002, 1e-3);
    EXPECT_NEAR(r->GetCoefficient(0), 10.0, 0.2);

    // A source without nose point gains one.
    TProfil c = Cambered(40);
    // Index 40 is the nose (0, 0) of Cambered(40), so the source drops to 80 points. Repanel then
    // inserts the nose into c itself, which brings c back to 81 points with x 0 at index 40, and
    // the even request of 30 gives 31 points.
    c.DeletePoint(40);
    const auto rc = c.Repanel(30);
    EXPECT_EQ(rc->PointCount(), 31);
    EXPECT_EQ(c.PointCount(), 81);
    EXPECT_EQ(c.GetPoint(40)->X, 0.0);
}

TEST(ProfilRepanel, RepanelOfAVeryFinelyResolvedProfileStillWorks)
{
    // The coarse Cambered(50) serves as a reference: both re-panellings must agree within 2e-3 at
    // every one of the 41 points.
    TProfil big = Cambered(1500); // 3001 points: fewer than one spline point per segment
    const auto r = big.Repanel(41);
    ASSERT_EQ(r->PointCount(), 41);
    TProfil small = Cambered(50);
    const auto rs = small.Repanel(41);
    for (int i = 0; i < 41; ++i)
        EXPECT_NEAR(r->GetPoint(i)->Z, rs->GetPoint(i)->Z, 2e-3) << i;
}

TEST(ProfilRepanel, BlendOfEqualCounts)
{
    TProfil a = Default();
    TProfil b = Default();
    for (TKoordinate &k : b.Points) {
        k.Z *= 2;
        // Y is set on b only to show that the blend ignores the points' own Y. The result's Y is
        // the blend position y between the two profile positions, 0 at y = 0 and 0.5 at y = 0.5.
        k.Y = 7;
    }
    TProfil r;
    r.Name = "keep";
    r.FileName = "strak";
    r.BlendFrom(&a, &b, 0, 1, 0);
    ASSERT_EQ(r.PointCount(), 35);
    for (int i = 0; i < 35; ++i) {
        EXPECT_EQ(r.GetPoint(i)->X, a.GetPoint(i)->X);
        EXPECT_EQ(r.GetPoint(i)->Y, 0.0);
        EXPECT_EQ(r.GetPoint(i)->Z, a.GetPoint(i)->Z);
    }
    r.BlendFrom(&a, &b, 0, 1, 0.5);
    for (int i = 0; i < 35; ++i) {
        EXPECT_EQ(r.GetPoint(i)->Y, 0.5);
        EXPECT_DOUBLE_EQ(r.GetPoint(i)->Z, 1.5 * a.GetPoint(i)->Z);
    }
    // Equal positions leave no interval to interpolate over, so a is taken whatever y is. The
    // target's Name and FileName are never overwritten.
    r.BlendFrom(&a, &b, 2, 2, 5); // equal positions give a
    EXPECT_EQ(r.GetPoint(1)->Z, a.GetPoint(1)->Z);
    EXPECT_EQ(r.Name, "keep");
    EXPECT_EQ(r.FileName, "strak");

    // Blending into one of its own sources.
    a.BlendFrom(&a, &b, 0, 1, 1);
    EXPECT_EQ(a.PointCount(), 35);
    EXPECT_EQ(a.GetPoint(1)->Z, b.GetPoint(1)->Z);
}

TEST(ProfilRepanel, BlendOfDifferentCountsKeepsEachChord)
{
    TProfil a = Default();
    // a is scaled to chord 2, so the blend must interpolate chord length as well as shape. At y =
    // 0, x 0.6 on chord 2 is x 0.3 of the unit section, where the thickness is greatest, and its
    // doubled z is about 2 * 0.05002.
    for (TKoordinate &k : a.Points) { // chord 2
        k.X *= 2;
        k.Z *= 2;
    }
    TProfil b = Cambered(20); // 41 points
    TProfil r;
    r.BlendFrom(&a, &b, 0, 1, 0);
    ASSERT_EQ(r.PointCount(), 41);
    EXPECT_NEAR(r.GetPoint(0)->X, 2.0, 1e-12);
    EXPECT_NEAR(r.GetPoint(20)->X, 0.0, 1e-12);
    EXPECT_NEAR(r.GetPoint(20)->Z, 0.0, 1e-12);
    EXPECT_NEAR(r.ZAtX(0.6, 0), 2 * 0.05002, 2e-3);

    r.BlendFrom(&a, &b, 0, 1, 1);
    EXPECT_NEAR(r.GetPoint(0)->X, 1.0, 1e-12);
    EXPECT_NEAR(r.ZAtX(0.5, 0), b.ZAtX(0.5, 0), 1e-3);

    // An even larger count: the re-panelled copies have one point more, the
    // blend takes the first `count`.
    TProfil c = Cambered(20);
    c.DeletePoint(0); // 40 points
    r.BlendFrom(&a, &c, 0, 1, 0.5);
    EXPECT_EQ(r.PointCount(), 40);
}

TEST(ProfilRepanel, AContourListedFromTheNoseBlendsFinitelyAndLeavesTheOtherEdgeAsItIs)
{
    // Lower side from the nose to the trailing edge, then the upper side
    // back: the blend was NaN everywhere, the section view blank.
    const TProfil a = Default();
    const TProfil c = Cambered(20);
    TProfil fromNose;
    // The two loops list the lower side from the nose (index 20) to the trailing edge, then the
    // upper side from the trailing edge back toward the nose.
    for (int i = 20; i <= 40; ++i)
        fromNose.AddPoint(c.GetPoint(i)->X, 0, c.GetPoint(i)->Z);
    for (int i = 0; i < 20; ++i)
        fromNose.AddPoint(c.GetPoint(i)->X, 0, c.GetPoint(i)->Z);
    for (const double y : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(y);
        TProfil r;
        r.BlendFrom(&a, &fromNose, 0, 1, y);
        ASSERT_GT(r.PointCount(), 0);
        for (const TKoordinate &k : r.Points)
            ASSERT_TRUE(std::isfinite(k.X) && std::isfinite(k.Z));
        // At y = 0 the result must follow a, so its upper height at x 0.5 has to match a's.
        if (y == 0.0) {
            TProfil sound = a;
            EXPECT_NEAR(r.ZAtX(0.5, 0), sound.ZAtX(0.5, 0), 1e-3);
        }
    }
}

TEST(ProfilRepanel, BlendWithAMissingProfileChangesNothing)
{
    const TProfil a = Default();
    const TProfil empty;
    TProfil r = Default();
    r.GetPoint(3)->Z = 9;
    // A null profile on either side, or an empty one, makes BlendFrom return without change, so
    // the altered z of 9 and all 35 points survive.
    r.BlendFrom(&a, nullptr, 0, 1, 0.5);
    r.BlendFrom(nullptr, &a, 0, 1, 0.5);
    r.BlendFrom(&a, &empty, 0, 1, 0.5);
    EXPECT_EQ(r.PointCount(), 35);
    EXPECT_EQ(r.GetPoint(3)->Z, 9.0);
}
