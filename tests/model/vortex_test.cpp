// Straight vortex segments: Biot-Savart velocity and normal-velocity kernel.
#include "T_Wirbel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Segment : TWirbel {
    Segment(PUNKT3D s, PUNKT3D e, double g)
    {
        StartPoint = s;
        EndPoint = e;
        Strength = g;
        UpdateGeometry();
    }
};

// The velocity a segment adds to the local flow (callers subtract the routine's value).
PUNKT3D Added(const TWirbel &w, PUNKT3D p) { return PUNKT3D{} - SegmentInducedVelocity(w, p); }

TEST(VortexSegment, LongStraightSegmentGivesTwoDimensionalVortex)
{
    const double g = 2.5;
    const Segment w({-1e4, 0, 0}, {1e4, 0, 0}, g);
    for (double h : {0.5, 1.0, 3.0}) {
        const PUNKT3D v = Added(w, {0.0, h, 0.0});
        EXPECT_NEAR(v.z, g / (2 * M_PI * h), 1e-8) << h;
        EXPECT_NEAR(v.x, 0.0, 1e-15);
        EXPECT_NEAR(v.y, 0.0, 1e-15);
    }
    // Positive circulation along +x turns counter-clockwise seen from +x:
    // +z above the line at +y, -y above it at +z.
    const PUNKT3D above = Added(w, {0.0, 0.0, 1.0});
    EXPECT_NEAR(above.y, -g / (2 * M_PI), 1e-8);
    // Reversing the segment reverses the velocity.
    const Segment r({1e4, 0, 0}, {-1e4, 0, 0}, g);
    EXPECT_NEAR(Added(r, {0.0, 1.0, 0.0}).z, -g / (2 * M_PI), 1e-8);
}

TEST(VortexSegment, FiniteSegmentMatchesClosedForm)
{
    // v = G / (4 pi h) (cos a1 - cos a2), a1, a2 the angles at both ends.
    const Segment w({0, 0, 0}, {2, 0, 0}, 1.0);
    const PUNKT3D p{0.5, 0.0, 1.5};
    const double c1 = 0.5 / std::hypot(0.5, 1.5), c2 = -1.5 / std::hypot(1.5, 1.5);
    const double expected = (c1 - c2) / (4 * M_PI * 1.5);
    const PUNKT3D v = Added(w, p);
    EXPECT_NEAR(v.y, -expected, 1e-9); // point at +z: velocity towards -y
    EXPECT_NEAR(v.z, 0.0, 1e-15);
}

TEST(VortexSegment, PointsOnTheLineAndZeroStrengthReceiveNothing)
{
    const Segment w({0, 0, 0}, {1, 1, 0}, 3.0);
    const PUNKT3D onLine[] = {{0.5, 0.5, 0}, {2, 2, 0}, {-1, -1, 0}, {1, 1, 0}, {0, 0, 0}};
    for (const PUNKT3D &p : onLine) {
        const PUNKT3D v = SegmentInducedVelocity(w, p);
        EXPECT_EQ(v.x, 0.0);
        EXPECT_EQ(v.y, 0.0);
        EXPECT_EQ(v.z, 0.0);
        EXPECT_EQ(SegmentNormalKernel(w, p, {0, 0, 1}), 0.0);
    }
    const Segment none({0, 0, 0}, {1, 0, 0}, 0.0);
    const PUNKT3D v = SegmentInducedVelocity(none, {0.3, 0.4, 0.5});
    EXPECT_EQ(LengthPunkt3D(v), 0.0);
}

TEST(VortexSegment, ZeroLengthSegmentContributesNothing)
{
    const Segment w({1, 1, 1}, {1, 1, 1}, 1.0);
    EXPECT_EQ(SegmentNormalKernel(w, {0, 0, 0}, {0, 0, 1}), 0.0);
    EXPECT_EQ(LengthPunkt3D(SegmentInducedVelocity(w, {0, 0, 0})), 0.0);
}

TEST(VortexSegment, KernelIsFourPiTimesAddedNormalVelocityOfUnitStrength)
{
    const Segment w({0.1, -0.3, 0.2}, {0.4, 0.5, -0.1}, 1.0);
    const PUNKT3D n{0.2, 0.3, 0.9327379053};
    const PUNKT3D pts[] = {{1, 2, 3}, {-0.5, 0.1, 0.2}, {0.3, 0.1, 0.05}};
    for (const PUNKT3D &p : pts)
        EXPECT_NEAR(SegmentNormalKernel(w, p, n), VortexFourPiShort * DotPunkt3D(Added(w, p), n), 1e-12);
}

TEST(VortexSegment, CloneCopiesGeometryAndRemembersSource)
{
    Segment w({0, 0, 0}, {0, 2, 0}, 1.5);
    w.Kind = 3;
    w.LocalVelocity = {1, 2, 3};
    w.Excluded = 1;
    w.UpdateBox();
    std::unique_ptr<TWirbel> c(w.Clone());
    EXPECT_EQ(c->Source, &w);
    EXPECT_EQ(c->Strength, 1.5);
    EXPECT_EQ(c->Kind, 3);
    EXPECT_EQ(c->Length, 2.0);
    EXPECT_EQ(c->Direction.y, 1.0);
    EXPECT_EQ(c->LocalVelocity.z, 3.0);
    EXPECT_EQ(c->Excluded, 0);
    EXPECT_EQ(c->Box[3], 0.0);
    c->UpdateBox();
    EXPECT_EQ(c->Box[3], 2.0);
}

} // namespace
