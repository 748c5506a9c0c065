/*
 * Checks the point, vector and polynomial helpers from Numerik.h and Routinen.h against small
 * hand-made cases: rotations about axes, about a centre and about an arbitrary line, plane
 * normals, interpolation, triangle angles, cubic curves, point-in-triangle and point-on-segment
 * tests, line-plane intersection, box overlap and polynomial fitting. Each test writes the
 * expected numbers out, so the cases also fix the sign conventions, such as which way a positive
 * angle turns for each axis index. ExpectNear compares coordinates one by one with an absolute
 * tolerance.
 */
#include "Numerik.h"
#include "Routinen.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {
// The tolerance is absolute, not relative, so the default of 1e-12 suits the coordinates near 0
// and 1 used below.
void ExpectNear(const PUNKT3D &p, double x, double y, double z, double tol = 1e-12)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}
} // namespace

TEST(Rotations, AxisSenses)
{
    PUNKT3D p{1, 0, 0};
    // Index 1 takes x towards -z, while indices 2 and 0 take x towards -y and y towards -z, so the
    // three cases pin the turning sense for each index.
    RotateAboutAxis(p, {0, 0, 0}, 1, M_PI / 2);
    ExpectNear(p, 0, 0, -1);
    p = {1, 0, 0};
    RotateAboutAxis(p, {0, 0, 0}, 2, M_PI / 2);
    ExpectNear(p, 0, -1, 0);
    p = {0, 1, 0};
    RotateAboutAxis(p, {0, 0, 0}, 0, M_PI / 2);
    ExpectNear(p, 0, 0, -1);
    p = {2, 0, 0};
    // The point lies 1 from the centre along x, so a half turn takes it to centre minus 1, the
    // origin.
    RotateAboutAxis(p, {1, 0, 0}, 1, M_PI); // about a centre
    ExpectNear(p, 0, 0, 0);
}

TEST(Rotations, InPlaneMatchesAxisRotation)
{
    const PUNKT3D centre{0.3, -0.2, 0.1};
    // The same indices feed both routines, and every combination of plane, start point and angle
    // must match to rounding.
    const int planes[3] = {1, 0, 2};
    for (int plane : planes) {
        for (const PUNKT3D &start : {PUNKT3D{1.0, 2.0, 3.0}, PUNKT3D{-1.5, 0.5, -2.0}, PUNKT3D{0.3, 4.0, -1.0}}) {
            for (double angle : {0.3, -1.2, 2.5}) {
                PUNKT3D a = start, b = start;
                RotateInPlane(a, centre, plane, angle);
                RotateAboutAxis(b, centre, plane, angle);
                ExpectNear(a, b.x, b.y, b.z, 1e-12);
            }
        }
    }
    // A point at the centre itself must stay fixed.
    PUNKT3D c = centre;
    RotateInPlane(c, centre, 1, 0.7);
    ExpectNear(c, centre.x, centre.y, centre.z);
}

TEST(Rotations, AboutLine)
{
    PUNKT3D p{1, 0, 0};
    RotateAboutLine({0, 0, 0}, {0, 0, 1}, p, 0.1);
    // The expected point is (cos 0.1, -sin 0.1, 0), which is a turn in the negative sense about
    // the z direction from a to b.
    ExpectNear(p, 0.995004165278, -0.099833416647, 0, 1e-9);

    // a = b: rotation about the z axis through a.
    p = {2, 1, 5};
    // The point's offset (1, 0) from the axis through (1, 1) becomes (0, -1) after a quarter turn,
    // giving (1, 0, 5) and keeping z.
    RotateAboutLine({1, 1, 0}, {1, 1, 0}, p, M_PI / 2);
    ExpectNear(p, 1, 0, 5);

    // Any axis: right-handed rotation by -angle, so +angle about a->b equals -angle about b->a.
    const PUNKT3D a{0.2, -0.4, 0.3}, b{1.1, 0.7, -0.5};
    PUNKT3D q1{0.5, 0.5, 0.5}, q2{0.5, 0.5, 0.5};
    RotateAboutLine(a, b, q1, 0.4);
    RotateAboutLine(b, a, q2, -0.4);
    ExpectNear(q1, q2.x, q2.y, q2.z, 1e-12);
    // The distance from the axis is kept.
    EXPECT_NEAR(PointDistance(q1, a), PointDistance({0.5, 0.5, 0.5}, a), 1e-12);
}

TEST(GeometricRoutines, NormalsInterpolationAndAngles)
{
    PUNKT3D n;
    // Collinear points span no plane, and the expected normal is the zero vector.
    PlaneNormal(n, {0, 0, 0}, {1, 1, 1}, {2, 2, 2});
    ExpectNear(n, 0, 0, 0);
    PlaneNormal(n, {0, 0, 0}, {1, 0, 0}, {1, 1, 0});
    // Only the length is checked, so the sign of the normal is not fixed by this test.
    EXPECT_NEAR(std::fabs(n.z), 1.0, 1e-15);
    // Normalising the zero vector must leave it zero rather than produce NaN.
    NormalizeVector(n, {0, 0, 0});
    ExpectNear(n, 0, 0, 0);

    // With equal abscissas the first value, 5, is expected exactly, so there is no division by the
    // zero interval; in the second call x = 1 is the midpoint of 0 and 2, giving 6.
    EXPECT_EQ(LinearInterpolate(1, 1, 5, 7, 3), 5.0);
    EXPECT_DOUBLE_EQ(LinearInterpolate(0, 2, 5, 7, 1), 6.0);

    // The sides sqrt 2, 1, 1 form a right triangle, and the angle is the one opposite the first
    // side.
    EXPECT_NEAR(LawOfCosinesAngle(std::sqrt(2.0), 1, 1), M_PI / 2, 1e-12);
    EXPECT_NEAR(LawOfCosinesAngle(2, 1, 1), M_PI, 1e-12);          // flat triangle
    // Here the cosine is (1 + 1 - 4.0000000004) / 2, a little below -1, which must be clamped
    // before the arc cosine.
    EXPECT_FALSE(std::isnan(LawOfCosinesAngle(2.0000000001, 1, 1))); // cosine a hair below -1
    // A zero-length side next to the angle must give 0 rather than a division by zero.
    EXPECT_EQ(LawOfCosinesAngle(1, 0, 1), 0.0);

    PUNKT3D A, B, C, D, r;
    const PUNKT3D P0{0, 0, 0}, P1{1, 1, 0}, P2{2, 0, 0}, P3{3, 1, 0};
    CatmullRomCoefficients(P0, P1, P2, P3, A, B, C, D);
    // The curve must pass through the inner control points: P1 at parameter 0 and P2 at parameter
    // 1.
    EvalCubicPoint(r, A, B, C, D, 0.0, 2.0);
    ExpectNear(r, 1, 1, 0);
    EvalCubicPoint(r, A, B, C, D, 1.0, 2.0);
    ExpectNear(r, 2, 0, 0);
}

// The point-in-triangle test compares areas rounded to 8 decimals; points
// just inside and just outside the edges, near the tolerance, give the
// answer of the rounded comparison itself.
TEST(NumericRoutines, PointInTriangleFollowsTheRoundedAreas)
{
    const PUNKT3D a{0.1, 0.2, 0.0}, b{0.35, 0.25, 0.01}, c{0.15, 0.6, -0.02};
    // The lambda rebuilds the expected rule: it takes the three sub-triangle areas, counts an area
    // as zero when p lies on that edge's line, and compares the sums after rounding to 8 decimals.
    const auto rounded = [&](const PUNKT3D &p) {
        const double Ta = PointOnLine(p, {a, a - b}) ? 0.0 : TriangleArea(a, b, p);
        const double Tb = PointOnLine(p, {b, b - c}) ? 0.0 : TriangleArea(b, c, p);
        const double Tc = PointOnLine(p, {c, c - a}) ? 0.0 : TriangleArea(c, a, p);
        return RoundDecimals(TriangleArea(a, b, c), 8) == RoundDecimals(Ta + Tb + Tc, 8);
    };
    int inside = 0, outside = 0;
    // e0 and e1 may be the same vertex, and then the point starts at that corner.
    for (const PUNKT3D &e0 : {a, b, c})
        for (const PUNKT3D &e1 : {a, b, c})
            for (double t : {0.0, 0.3, 0.7, 1.0})
                for (double off : {-1e-6, -3e-8, -1e-9, 0.0, 1e-9, 3e-8, 1e-6}) {
                    // A point on the edge e0-e1, moved off it within the plane.
                    const PUNKT3D onEdge = e0 + t * (e1 - e0);
                    const PUNKT3D centre = (a + b + c) * (1.0 / 3.0);
                    // A negative offset moves the point towards the centroid and a positive one
                    // moves it away; both directions stay in the triangle's plane.
                    const PUNKT3D p = onEdge + off * (onEdge - centre);
                    const bool expected = rounded(p);
                    EXPECT_EQ(PointInTriangle(a, b, c, p), expected) << t << " " << off;
                    (expected ? inside : outside) += 1;
                }
    // Both outcomes must occur, so that the sweep actually crosses the rounding boundary.
    EXPECT_GT(inside, 0);
    EXPECT_GT(outside, 0);
}

TEST(NumericRoutines, TrianglesSegmentsPlanesBoxes)
{
    const PUNKT3D a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0};
    EXPECT_DOUBLE_EQ(TriangleArea(a, b, c), 0.5);
    EXPECT_TRUE(PointInTriangle(a, b, c, a));
    // (0.5, 0.5) lies on the hypotenuse x + y = 1 and counts as inside, while (0.51, 0.51) lies
    // just beyond it.
    EXPECT_TRUE(PointInTriangle(a, b, c, {0.5, 0.5, 0}));
    EXPECT_TRUE(PointInTriangle(a, b, c, {0.2, 0.2, 0}));
    EXPECT_FALSE(PointInTriangle(a, b, c, {0.51, 0.51, 0}));
    EXPECT_FALSE(PointInTriangle(a, b, c, {-0.01, 0.5, 0}));

    // A TLine holds a start point P0 and a direction d, and the segment runs from P0 to P0 + d.
    const TLine seg{{1, 1, 1}, {2, -1, 0.5}};
    EXPECT_TRUE(PointOnSegment(seg.P0 + seg.d, seg));
    EXPECT_TRUE(PointOnSegment(seg.P0, seg));
    EXPECT_FALSE(PointOnSegment(seg.P0 + 1.0001 * seg.d, seg));
    EXPECT_FALSE(PointOnSegment(seg.P0 + (-0.01) * seg.d, seg));
    EXPECT_FALSE(PointOnSegment({1, 1, 2}, seg));

    PUNKT3D X{7, 7, 7};
    // The plane is a point and two spanning vectors, here z = 1. The line runs along x, parallel
    // to that plane, so no hit is reported and X keeps its 7s.
    EXPECT_FALSE(LinePlaneIntersection({{0, 0, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, X));
    EXPECT_EQ(X.x, 7.0);
    // This plane is z = 3 and the line is the diagonal from the origin, so they meet at (3, 3, 3).
    ASSERT_TRUE(LinePlaneIntersection({{0, 0, 0}, {1, 1, 1}}, {{0, 0, 3}, {2, 0, 0}, {0, 5, 0}}, X));
    ExpectNear(X, 3, 3, 3);
    const PUNKT3D line[2] = {{0, 0, 0}, {1, 1, 1}};
    const PUNKT3D plane[3] = {{0, 0, 3}, {2, 0, 0}, {0, 5, 0}};
    PUNKT3D Y;
    ASSERT_TRUE(IntersectLinePlane(line, plane, Y));
    ExpectNear(Y, X.x, X.y, X.z);

    // Boxes are given as minimum and maximum for each axis in turn. Faces that share x = 1 count
    // as overlapping, while a gap of 0.01 or a separation in z alone does not.
    EXPECT_TRUE(BoxesOverlap({0, 1, 0, 1, 0, 1}, {1, 2, 0, 1, 0, 1})); // touching faces
    EXPECT_FALSE(BoxesOverlap({0, 1, 0, 1, 0, 1}, {1.01, 2, 0, 1, 0, 1}));
    EXPECT_FALSE(BoxesOverlap({0, 1, 0, 1, 0, 1}, {0, 1, 0, 1, 2, 3}));
}

TEST(Polynomials, InterpolationThroughPoints)
{
    TVector c;
    // The points (0, 1), (1, 3) and (2, 7) lie on 1 + x + x^2, and the coefficients come in
    // ascending powers.
    PolyThroughPoints(c, {0, 1, 2}, {1, 3, 7});
    ASSERT_EQ(c.size(), 3u);
    EXPECT_NEAR(c[0], 1, 1e-12);
    EXPECT_NEAR(c[1], 1, 1e-12);
    EXPECT_NEAR(c[2], 1, 1e-12);
    EXPECT_DOUBLE_EQ(PolyEval(2, {1, 1, 1}), 7.0);

    // A single point gives a constant polynomial.
    PolyThroughPoints(c, {4.5}, {-2});
    ASSERT_EQ(c.size(), 1u);
    EXPECT_DOUBLE_EQ(c[0], -2.0);

    // A cubic through four points reproduces them.
    const TVector xs{-1.0, 0.5, 2.0, 3.5}, ys{2.0, -1.0, 4.0, 0.5};
    PolyThroughPoints(c, xs, ys);
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(PolyEval(xs[i], c), ys[i], 1e-10);
}
