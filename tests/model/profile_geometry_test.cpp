// Searches, look-ups, rotations and the other geometry operations of profiles.
#include "Routinen.h"
#include "T_Profil.h"
#include "profile_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TProfil Default()
{
    TProfil p;
    p.SetDefaultProfile();
    return p;
}

} // namespace

TEST(ProfilGeometry, Searches)
{
    TProfil p = Default();
    EXPECT_EQ(p.NoseIndex(), 17);
    double minX;
    int index;
    p.FindMinX(minX, index);
    EXPECT_EQ(index, 17);
    EXPECT_EQ(minX, 0.0);
    p.FindMaxPoint(2, index, minX);
    EXPECT_EQ(index, 8); // first of the two thickest stations
    EXPECT_EQ(minX, 0.05002);
    p.FindMinPoint(2, index, minX);
    EXPECT_EQ(index, 26);

    TProfil empty;
    EXPECT_EQ(empty.NoseIndex(), 0);
    EXPECT_EQ(empty.MinX(), 1000000.0);

    // The searches start at +-100000.
    TProfil far = ProfileFromXZ({{200000, 0}, {300000, 0}});
    far.FindMinPoint(0, index, minX);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(minX, 100000.0);
}

TEST(ProfilGeometry, ZAtXOnTheDefaultProfile)
{
    struct Case {
        double x;
        int side;
        double z;
        int i1, i2;
    };
    for (const Case c : {Case{0.0125, 0, 0.01578, 16, 16}, Case{0.3, 1, -0.05002, 26, 26},
                         Case{0.35, 0, 0.049195, 7, 8}, Case{0.35, 1, -0.049195, 27, 28},
                         Case{1.0, 0, 0.00105, 0, 0}, Case{1.0, 1, -0.00105, 34, 34}, Case{0.0, 0, 0.0, 0, 0},
                         Case{1.5, 0, 0.0, 0, 0}, Case{1.5, 1, 0.0, 34, 34}, Case{-0.1, 1, 0.0, 34, 34}}) {
        TProfil p = Default();
        int i1 = -7, i2 = -7;
        EXPECT_NEAR(p.ZAtX(c.x, c.side, i1, i2), c.z, 1e-12) << c.x << " side " << c.side;
        EXPECT_EQ(i1, c.i1) << c.x << " side " << c.side;
        EXPECT_EQ(i2, c.i2) << c.x << " side " << c.side;
        EXPECT_EQ(p.PointCount(), 35);
    }
}

TEST(ProfilGeometry, NosePointIsInsertedWhereTheFallingRunEnds)
{
    // Two points at the same x next to the nose: the nose goes between them.
    TProfil p = ProfileFromXZ({{1, 0.001}, {0.5, 0.05}, {0.0125, 0.015}, {0.0125, -0.015}, {0.5, -0.05}, {1, -0.001}});
    EXPECT_NEAR(p.ZAtX(0.25, 0), 0.05 + (0.015 - 0.05) * (0.25 - 0.5) / (0.0125 - 0.5), 1e-12);
    ASSERT_EQ(p.PointCount(), 7);
    EXPECT_EQ(p.GetPoint(3)->X, 0.0);
    EXPECT_EQ(p.GetPoint(3)->Z, 0.0);
    EXPECT_EQ(p.GetPoint(4)->Z, -0.015);
    p.EnsureNosePoint(); // now present: nothing more
    EXPECT_EQ(p.PointCount(), 7);

    // A list whose x falls to its end (a mean line without nose) gets the nose
    // appended rather than a read past its end; so do tiny lists.
    TProfil line = ProfileFromXZ({{1, 0}, {0.5, 0.02}, {0.1, 0.01}});
    line.EnsureNosePoint();
    ASSERT_EQ(line.PointCount(), 4);
    EXPECT_EQ(line.GetPoint(3)->X, 0.0);
    EXPECT_NEAR(line.ZAtX(0.3, 0), 0.015, 1e-12);
    EXPECT_EQ(line.ZAtX(0.3, 1), 0.0); // no lower side
    TProfil empty;
    EXPECT_EQ(empty.ZAtX(0.5, 1), 0.0);
    EXPECT_EQ(empty.PointCount(), 1);
}

TEST(ProfilGeometry, ZAtXFromStart)
{
    TProfil line = ProfileFromXZ({{1, 0}, {0.75, 0.01}, {0.5, 0.02}, {0.25, 0.015}, {0.1, 0.008}});
    int i1 = -1, i2 = -1;
    EXPECT_EQ(line.ZAtXFromStart(0.25, i1, i2), 0.015);
    EXPECT_EQ(i1, 3);
    EXPECT_EQ(i2, 3);
    // Matching to 6 decimals.
    EXPECT_EQ(line.ZAtXFromStart(0.7499999, i1, i2), 0.01);
    EXPECT_EQ(i1, 1);
    // The scan stops at the first qualifying point: a bracket comes before a
    // 6-decimal match further on.
    EXPECT_NEAR(line.ZAtXFromStart(0.7500001, i1, i2), 0.01, 1e-8);
    EXPECT_EQ(i1, 0);
    EXPECT_NEAR(line.ZAtXFromStart(0.6, i1, i2), 0.016, 1e-12);
    EXPECT_EQ(i1, 1);
    EXPECT_EQ(i2, 2);
    // Below the last point: 0, indices untouched, nothing read past the end.
    i1 = i2 = -3;
    EXPECT_EQ(line.ZAtXFromStart(0.05, i1, i2), 0.0);
    EXPECT_EQ(i1, -3);
    EXPECT_EQ(i2, -3);
}

TEST(ProfilGeometry, RotatePoints)
{
    TProfil p = Default();
    const TProfil orig = p;
    p.RotatePoints(0, 0, 0.1, 0, p.PointCount() - 1);
    // Nose-up pitch: the trailing edge moves down.
    EXPECT_NEAR(p.GetPoint(0)->Z, -std::sin(0.1) + std::cos(0.1) * 0.00105, 1e-12);
    EXPECT_NEAR(p.GetPoint(0)->X, std::cos(0.1) + std::sin(0.1) * 0.00105, 1e-12);
    p.RotatePoints(0, 0, -0.1, 0, p.PointCount() - 1);
    for (int i = 0; i < p.PointCount(); ++i) {
        EXPECT_NEAR(p.GetPoint(i)->X, orig.GetPoint(i)->X, 1e-12);
        EXPECT_NEAR(p.GetPoint(i)->Z, orig.GetPoint(i)->Z, 1e-12);
    }

    // Only the given range turns; ranges beyond the list are clipped.
    TProfil q = ProfileFromXZ({{1, 0}, {0.5, 0}, {0.25, 0}});
    q.RotatePoints(0.25, 0, M_PI / 2, 1, 10);
    EXPECT_EQ(q.GetPoint(0)->X, 1.0);
    EXPECT_NEAR(q.GetPoint(1)->X, 0.25, 1e-12);
    EXPECT_NEAR(q.GetPoint(1)->Z, -0.25, 1e-12);
    EXPECT_NEAR(q.GetPoint(2)->X, 0.25, 1e-12);

    // A point straight above the centre whose squared distance underflows:
    // the arcsine argument leaves [-1, 1] by rounding, the result stays finite.
    TProfil r = ProfileFromXZ({{0.25, 2.5e-162}, {0.25, -2.5e-162}});
    r.RotatePoints(0.25, 0, 0.3, 0, 1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(std::isfinite(r.GetPoint(i)->X));
        EXPECT_NEAR(r.GetPoint(i)->X, 0.25, 1e-15);
        EXPECT_NEAR(r.GetPoint(i)->Z, 0.0, 1e-15);
    }
}

TEST(ProfilGeometry, ScaleAndLevel)
{
    TProfil p = ProfileFromXZ({{2, 0.2}, {0, 0}, {2, 0.2}});
    EXPECT_EQ(p.ScaleToUnitChord(), 0.5);
    EXPECT_EQ(p.GetPoint(0)->X, 1.0);
    EXPECT_EQ(p.GetPoint(0)->Z, 0.1);

    const double angle = p.LevelChord();
    EXPECT_DOUBLE_EQ(angle, std::atan2(0.1, 1.0));
    EXPECT_NEAR(p.GetPoint(0)->Z, 0.0, 1e-15);
    EXPECT_NEAR(p.GetPoint(2)->Z, 0.0, 1e-15);
    EXPECT_NEAR(p.GetPoint(0)->X, std::hypot(1.0, 0.1), 1e-15);
}

TEST(ProfilGeometry, InvertMirrorsAndMarksTheFileName)
{
    struct Case {
        const char *before, *after;
    };
    for (const Case c : {Case{"MH32.DAT", "MH32_inv.DAT"}, Case{"MH32_inv.DAT", "MH32.DAT"},
                         Case{"S3021_INV.dat", "S3021.dat"}, Case{"clarky.dat", "clarky_inv.dat"},
                         Case{"a.b.dat", "a_inv.b.dat"}, Case{"x_Inv_y.dat", "x_y.dat"}, Case{"plain", "_invplain"}}) {
        TProfil p;
        p.FileName = c.before;
        p.Invert();
        EXPECT_EQ(p.FileName, c.after);
    }

    TProfil p = ProfileFromXZ({{1, 0.01}, {0.5, 0.08}, {0, 0}, {0.5, -0.02}, {1, -0.005}});
    for (int i = 0; i < 5; ++i)
        p.GetPoint(i)->Y = 0.1 * i; // a section in space: the spanwise positions stay where they are
    p.Name = "Name";
    p.Invert();
    EXPECT_EQ(p.Name, "Name");
    const double expected[5][2] = {{1, 0.005}, {0.5, 0.02}, {0, 0}, {0.5, -0.08}, {1, -0.01}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(p.GetPoint(i)->X, expected[i][0]);
        EXPECT_EQ(p.GetPoint(i)->Y, 0.1 * i);
        EXPECT_EQ(p.GetPoint(i)->Z, expected[i][1]);
    }
}

TEST(ProfilGeometry, SectionArea)
{
    TProfil p = Default();
    EXPECT_NEAR(p.SectionArea(1), 0.0681798, 1e-7);
    EXPECT_NEAR(p.SectionArea(0.2), p.SectionArea(1) * 0.04, 1e-15);
    // A diamond of chord 1 and thickness 0.2 has the area 0.1.
    TProfil d = ProfileFromXZ({{1, 0}, {0.5, 0.1}, {0, 0}, {0.5, -0.1}, {1, 0}});
    EXPECT_NEAR(d.SectionArea(1), 0.1, 1e-15);
}

TEST(ProfilGeometry, NormalizeBringsASectionBack)
{
    const TProfil ref = Default();
    struct Case {
        double roll, pitch, yaw; // degrees
    };
    for (const Case c : {Case{30, 0, 0}, Case{-20, 8, -5}, Case{0, -12, 0}, Case{0, 0, 15}}) {
        TProfil p = Default();
        for (TKoordinate &k : p.Points) {
            PUNKT3D v{k.X, k.Y, k.Z};
            RotateAboutAxis(v, {0, 0, 0}, 1, c.pitch * M_PI / 180);
            RotateAboutAxis(v, {0, 0, 0}, 2, c.yaw * M_PI / 180);
            RotateAboutAxis(v, {0, 0, 0}, 0, c.roll * M_PI / 180);
            k = {v.x + 1, v.y + 2, v.z + 3};
        }
        p.Normalize();
        for (int i = 0; i < p.PointCount(); ++i) {
            EXPECT_NEAR(p.GetPoint(i)->X, ref.GetPoint(i)->X, 1e-9) << c.roll << " " << c.pitch << " " << c.yaw;
            EXPECT_NEAR(p.GetPoint(i)->Y, 0.0, 1e-9) << c.roll << " " << c.pitch << " " << c.yaw;
            EXPECT_NEAR(p.GetPoint(i)->Z, ref.GetPoint(i)->Z, 1e-9) << c.roll << " " << c.pitch << " " << c.yaw;
        }
    }
}

TEST(ProfilGeometry, ContourNormal)
{
    // 6 points: P1 at index 2, P2 at index 4.
    TProfil p = ProfileFromXZ({{1, 0}, {0.5, 0.1}, {0, 0}, {0.5, -0.1}, {1, 0}, {1, 0}});
    PUNKT3D n;
    p.ContourNormal(n);
    // (P0 - P1) x (P2 - P1) = (1, 0, 0) x (1, 0, 0) = 0
    EXPECT_EQ(n.y, 0.0);
    TProfil q = ProfileFromXZ({{1, 0}, {0.5, 0.1}, {0, 0.2}});
    for (TKoordinate &k : q.Points)
        k.Y = k.X * k.X;
    q.ContourNormal(n); // P1 = point 1, P2 = point 2
    PUNKT3D e;
    CrossPunkt3D(e, PUNKT3D{0.5, 0.75, -0.1}, PUNKT3D{-0.5, -0.25, 0.1});
    EXPECT_NEAR(n.x, e.x, 1e-15);
    EXPECT_NEAR(n.y, e.y, 1e-15);
    EXPECT_NEAR(n.z, e.z, 1e-15);
    EXPECT_NE(e.z, 0.0);
    TProfil one = ProfileFromXZ({{1, 2}});
    one.ContourNormal(n);
    EXPECT_EQ(n.x, 0.0);
}
