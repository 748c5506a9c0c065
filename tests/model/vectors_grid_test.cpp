/*
 * Checks the 3D vector helpers, the line–plane intersection, the defaults of a new point and the
 * 2D pointer grid that grows as items are set. Each test builds its values inline, with no shared
 * state.
 */
#include "T_LIST2D.h"
#include "T_PUNKT.h"

#include <gtest/gtest.h>

TEST(Punkt3D, CrossProductIsRightHanded)
{
    PUNKT3D r;
    CrossPunkt3D(r, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(r.x, 0.0);
    EXPECT_EQ(r.y, 0.0);
    EXPECT_EQ(r.z, 1.0);
    CrossPunkt3D(r, {0, 1, 0}, {1, 0, 0});
    EXPECT_EQ(r.z, -1.0);
}

TEST(Punkt3D, LengthDistanceNormalize)
{
    EXPECT_DOUBLE_EQ(LengthPunkt3D({3, 4, 12}), 13.0);
    EXPECT_DOUBLE_EQ(DistancePunkt3D({1, 1, 1}, {4, 5, 1}), 5.0);
    PUNKT3D n;
    NormalizePunkt3D(n, {0, 0, -7});
    EXPECT_DOUBLE_EQ(n.z, -1.0);
}

TEST(Punkt3D, IntersectLinePlane)
{
    // The line is a point and a direction, not two points. From (1,1,0) along (0,0,4) it meets z =
    // 2 at t = 0.5, which gives (1,1,2).
    const PUNKT3D plane[3] = {{0, 0, 2}, {1, 0, 0}, {0, 1, 0}}; // z = 2
    const PUNKT3D line[2] = {{1, 1, 0}, {0, 0, 4}};
    PUNKT3D p{9, 9, 9};
    ASSERT_TRUE(IntersectLinePlane(line, plane, p));
    EXPECT_DOUBLE_EQ(p.x, 1.0);
    EXPECT_DOUBLE_EQ(p.y, 1.0);
    EXPECT_DOUBLE_EQ(p.z, 2.0);

    // Parallel: false, p untouched.
    const PUNKT3D parallel[2] = {{0, 0, 0}, {1, 1, 0}};
    p = {9, 9, 9};
    EXPECT_FALSE(IntersectLinePlane(parallel, plane, p));
    EXPECT_EQ(p.x, 9.0);

    // Nearly parallel: a far but finite point.
    const PUNKT3D nearly[2] = {{0, 0, 0}, {1, 0, 1e-9}};
    ASSERT_TRUE(IntersectLinePlane(nearly, plane, p));
    EXPECT_NEAR(p.x, 2e9, 1e3);
}

TEST(Punkt, NewPointDefaults)
{
    TPUNKT p;
    // A new point is its own mirror partner.
    EXPECT_EQ(p.MirrorPartner, &p);
    EXPECT_FALSE(p.Pickable);
    EXPECT_FALSE(p.Highlighted);
    EXPECT_EQ(p.X, 0.0);
    EXPECT_EQ(p.PickName, 0);
    EXPECT_EQ(p.MarkerKind, 0);
    EXPECT_FLOAT_EQ(p.HighlightColor[2], 0.0f);
    EXPECT_FLOAT_EQ(p.Color[0], 0.5f);
}

TEST(List2D, GrowsOnDemandAndAnswersOutsideWithNil)
{
    TLIST2D g;
    int item = 7, other = 8;
    // Setting (2,3) creates rows 0 to 2, but only row 2 gets entries: four of them, with the first
    // three null.
    g.SetItem(2, 3, &item);
    ASSERT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.RowLength(0), 0);
    EXPECT_EQ(g.RowLength(1), 0);
    EXPECT_EQ(g.RowLength(2), 4);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(g.GetItem(2, c), nullptr);
    EXPECT_EQ(g.GetItem(2, 3), &item);
    EXPECT_EQ(g.GetItem(-1, 0), nullptr);
    EXPECT_EQ(g.GetItem(2, -1), nullptr);
    EXPECT_EQ(g.GetItem(3, 0), nullptr);
    EXPECT_EQ(g.GetItem(2, 4), nullptr);
    // Rows outside the grid report length -1, unlike an existing empty row's 0.
    EXPECT_EQ(g.RowLength(-1), -1);
    EXPECT_EQ(g.RowLength(g.RowCount()), -1);

    g.SetItem(2, 3, &other); // replaces, frees nothing
    EXPECT_EQ(g.GetItem(2, 3), &other);
    g.Clear();
    EXPECT_EQ(g.RowCount(), 0);
    EXPECT_EQ(item, 7); // items outlive the grid's rows
}
