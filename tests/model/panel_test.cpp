// Panel geometry: normal, area, extents, vortex points and control point.
#include "T_PAN.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Corner 3 is the leading root point, 2 the leading outer point, 1 the trailing outer point and 0
// the trailing root point, with x running along the chord.
void SetUnitSquare(TPAN &p)
{
    p.SetCorner(3, 0, 0, 0);
    p.SetCorner(2, 0, 1, 0);
    p.SetCorner(1, 1, 1, 0);
    p.SetCorner(0, 1, 0, 0);
}

void ExpectPoint(const PUNKT3D &p, double x, double y, double z)
{
    EXPECT_NEAR(p.x, x, 1e-15);
    EXPECT_NEAR(p.y, y, 1e-15);
    EXPECT_NEAR(p.z, z, 1e-15);
}

TEST(Panel, UnitSquareGeometry)
{
    TPAN p;
    SetUnitSquare(p);
    // The flag false with 75 puts the control point at three quarters of the chord, x = 0.75,
    // while the bound vortex lies on the quarter-chord line.
    p.ComputeGeometry(false, 75.0);
    EXPECT_DOUBLE_EQ(p.Area, 1.0);
    EXPECT_DOUBLE_EQ(p.Length, 1.0);
    EXPECT_DOUBLE_EQ(p.Width, 1.0);
    ExpectPoint(p.Normal, 0, 0, 1);
    ExpectPoint(p.BoundStart, 0.25, 0, 0);
    ExpectPoint(p.BoundEnd, 0.25, 1, 0);
    ExpectPoint(p.ControlPoint, 0.75, 0.5, 0);
    ExpectPoint(p.TrailCornerLeft, 1, 0, 0);
    ExpectPoint(p.LeadCornerRight, 0, 1, 0);
}

TEST(Panel, FuselageOverlapMovesControlPoint)
{
    TPAN p;
    SetUnitSquare(p);
    p.ComputeGeometry(true, 50.0);
    ExpectPoint(p.ControlPoint, 0.5, 0.5, 0);
}

TEST(Panel, DegenerateCornersGiveZeroNormalAndArea)
{
    TPAN p; // all corners at the origin
    p.ComputeGeometry(false, 75.0);
    ExpectPoint(p.Normal, 0, 0, 0);
    EXPECT_EQ(p.Area, 0.0);
    // Collinear corners: rounding in Heron's formula must not give NaN.
    TPAN q;
    q.SetCorner(0, 0.1, 0, 0);
    q.SetCorner(1, 0.3, 0, 0);
    q.SetCorner(2, 0.7, 0, 0);
    q.SetCorner(3, 0.0, 0, 0);
    q.ComputeGeometry(false, 75.0);
    EXPECT_FALSE(std::isnan(q.Area));
    EXPECT_NEAR(q.Area, 0.0, 1e-9);
}

TEST(Panel, CornerAccessOutsideTheFourIsIgnored)
{
    TPAN p;
    SetUnitSquare(p);
    // Indices outside 0 to 3 give null, and SetCorner with such an index changes no corner.
    EXPECT_EQ(p.GetCorner(4), nullptr);
    EXPECT_EQ(p.GetCorner(-1), nullptr);
    p.SetCorner(-1, 9, 9, 9);
    p.SetCorner(4, 9, 9, 9);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(p.GetCorner(i)->X, 9.0);
    EXPECT_EQ(p.GetCorner(0)->Owner, &p);
    EXPECT_FALSE(p.GetCorner(0)->Pickable);
}

TEST(Panel, NewPanelsTakeRisingNumbersAndDefaultFlags)
{
    TPAN a;
    TPAN b;
    EXPECT_EQ(b.Number, a.Number + 1);
    // NextPanelNumber returns one past the last panel made, so panels are numbered in the order
    // they are built.
    EXPECT_EQ(NextPanelNumber(), b.Number + 1);
    EXPECT_EQ(a.DisplayFlags[0], 1);
    EXPECT_EQ(a.DisplayFlags[2], 1);
    EXPECT_EQ(a.DisplayFlags[4], 0);
    EXPECT_TRUE(a.TrailingLeft.empty());
    ASSERT_NE(a.BoundVortex, nullptr);
}

TEST(Panel, BoxSpansTheCorners)
{
    TPAN p;
    p.SetCorner(0, 1, -2, 0.5);
    p.SetCorner(1, 3, 2, 0);
    p.SetCorner(2, 0, 1, -1);
    p.SetCorner(3, 2, 0, 0);
    p.UpdateBox();
    // The order is x min, x max, y min, y max, z min, z max: x values of 1, 3, 0 and 2 give 0 and
    // 3, and z values of 0.5, 0, -1 and 0 give -1 and 0.5.
    const std::array<double, 6> expected{0, 3, -2, 2, -1, 0.5};
    EXPECT_EQ(p.Box, expected);
}

} // namespace
