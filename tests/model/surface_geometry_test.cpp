// The surface rebuild: section corners under sweep, dihedral, twist and
// setting angle, the side order, spanwise stations, the geometry sums, and
// the blending of "strak" profiles.
#include "Routinen.h"
#include "surface_fixture.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {
constexpr double kRad = 1.0 / 57.29577951308232;
}

TEST(Rebuild, RectangularWingSectionsAndSums)
{
    auto f = MakeSurface(0.2, {{.width = 1, .chord = 0.2}});
    f->RebuildGeometry();
    const TSEGMENT &s = *f->GetSegment(0);
    ASSERT_EQ(s.SectionProfiles.size(), 2u);
    for (int e = 0; e < 2; ++e) {
        const TProfil &sec = *s.SectionProfiles[static_cast<std::size_t>(e)];
        ASSERT_EQ(sec.PointCount(), 9);
        for (int i = 0; i <= 8; ++i)
            ExpectPointNear(Pt(sec, i), {0.2 * (1.0 - i / 8.0), double(e), 0.0});
    }
    ASSERT_EQ(s.DrawSections.size(), 2u);
    ASSERT_EQ(s.SurfaceSections.size(), 2u);
    EXPECT_EQ(s.SurfaceSections[0]->PointCount(), 31);
    ExpectPointNear(FirstPt(*s.SurfaceSections[1]), {0.2, 1.0, 0.2 * 0.00105});
    ASSERT_EQ(s.CamberSections.size(), 2u);
    ASSERT_EQ(s.VolumeSections.size(), 2u);

    EXPECT_DOUBLE_EQ(f->Span, 1.0);
    EXPECT_DOUBLE_EQ(f->Area, 0.2);
    EXPECT_DOUBLE_EQ(f->ProjectedArea, 0.2);
    EXPECT_EQ(f->SideArea, 0.0);
    EXPECT_DOUBLE_EQ(f->AspectRatio, 5.0);
    EXPECT_DOUBLE_EQ(f->MeanChord, 0.2);
    EXPECT_EQ(f->ViewExtents[2], 0.0);
    EXPECT_EQ(f->ViewExtents[3], 1.0);
}

TEST(Rebuild, SweptSegmentCorners)
{
    auto f = MakeSurface(0.2, {{.width = 1, .chord = 0.2, .sweep = 45}});
    f->RebuildGeometry();
    const TSEGMENT &s = *f->GetSegment(0);
    ExpectPointNear(LastPt(*s.SectionProfiles[1]), {1.0, 1.0, 0.0});
    ExpectPointNear(FirstPt(*s.SectionProfiles[1]), {1.2, 1.0, 0.0});
    ExpectPointNear(LastPt(*s.SectionProfiles[0]), {0.0, 0.0, 0.0});
    EXPECT_NEAR(s.SweepDepthAbs, 1.0, 1e-12);
    EXPECT_NEAR(s.SweepDepthRel, 1.0, 1e-12);
    double minX, maxX;
    f->GetProfileExtents(minX, maxX);
    EXPECT_EQ(minX, 0.0);
    EXPECT_NEAR(maxX, 1.2, 1e-12);
    // The contour follows the leading edge.
    EXPECT_NEAR(s.SurfaceSections[1]->MinX(), 1.0, 1e-12);
}

TEST(Rebuild, DihedralSegmentCornersAndProjectedAreas)
{
    auto f = MakeSurface(0.2, {{.width = 1, .chord = 0.2, .dihedral = 10}});
    f->RebuildGeometry();
    const TSEGMENT &s = *f->GetSegment(0);
    const double c = std::cos(10 * kRad), sn = std::sin(10 * kRad);
    ExpectPointNear(LastPt(*s.SectionProfiles[1]), {0.0, c, sn});
    ExpectPointNear(FirstPt(*s.SectionProfiles[1]), {0.2, c, sn});
    ExpectPointNear(FirstPt(*s.SectionProfiles[0]), {0.2, 0.0, 0.0});
    EXPECT_NEAR(f->ProjectedArea, 0.2 * c, 1e-15);
    EXPECT_NEAR(f->SideArea, 0.2 * sn, 1e-15);
    EXPECT_NEAR(f->Span, c, 1e-15);
    // The contour turns about the line through its inner nose point.
    const TProfil &contour = *s.SurfaceSections[1];
    ExpectPointNear(Pt(contour, contour.NoseIndex()), {0.0, c, sn});
    // The plan view stays flat.
    ExpectPointNear(LastPt(*s.DrawSections[1]), {0.0, 1.0, 0.0});
}

TEST(Rebuild, DihedralOfEachSegmentIsAbsolute)
{
    auto f = MakeSurface(0.2, {{.width = 1, .chord = 0.2, .dihedral = 0}, {.width = 1, .chord = 0.2, .dihedral = 30}});
    f->RebuildGeometry();
    // The outer segment starts where the inner one ends and rises by its
    // own angle, not by the sum.
    ExpectPointNear(LastPt(*f->GetSegment(1)->SectionProfiles[0]), {0, 1, 0});
    ExpectPointNear(LastPt(*f->GetSegment(1)->SectionProfiles[1]), {0, 1 + std::cos(30 * kRad), std::sin(30 * kRad)});
}

TEST(Rebuild, SymmetricPairMeetsAtTheRootAndBothTipsRise)
{
    auto f = MakeSurface(0.2, {{.width = -1, .chord = 0.2, .twist = 2, .dihedral = 5},
                               {.width = 1, .chord = 0.2, .twist = 2, .dihedral = 5}});
    f->RebuildGeometry();
    const TProfil &leftRoot = *f->GetSegment(0)->SectionProfiles[1];
    const TProfil &rightRoot = *f->GetSegment(1)->SectionProfiles[0];
    ASSERT_EQ(leftRoot.PointCount(), rightRoot.PointCount());
    for (int i = 0; i < leftRoot.PointCount(); ++i)
        ExpectPointNear(Pt(leftRoot, i), Pt(rightRoot, i));
    const double c = std::cos(5 * kRad), sn = std::sin(5 * kRad);
    ExpectPointNear(LastPt(*f->GetSegment(0)->SectionProfiles[0]), {0, -c, sn});
    ExpectPointNear(LastPt(*f->GetSegment(1)->SectionProfiles[1]), {0, c, sn});
    EXPECT_NEAR(f->Span, 2 * c, 1e-15);
}

// A fin of 90 degrees mirrored: both halves stand up from the root, folded
// onto each other. The joint's shear by tan(90 degrees) put the root
// sections 1e14 m away.
TEST(Rebuild, HalvesFoldedOntoEachOtherKeepTheirRootSections)
{
    auto f = MakeSurface(0.2, {{.width = -0.2, .chord = 0.2, .twist = 2, .dihedral = 90},
                               {.width = 0.2, .chord = 0.2, .twist = 2, .dihedral = 90}});
    f->RebuildGeometry();
    for (int i = 0; i < f->SegmentCount(); ++i)
        for (const auto *sections : {&f->GetSegment(i)->SectionProfiles, &f->GetSegment(i)->SurfaceSections})
            for (const auto &section : *sections)
                for (const TKoordinate &k : section->Points)
                    EXPECT_LE(std::max({std::abs(k.X), std::abs(k.Y), std::abs(k.Z)}), 0.21) << i;
    // Both tips stand at the top.
    EXPECT_NEAR(LastPt(*f->GetSegment(0)->SectionProfiles[0]).z, 0.2, 1e-12);
    EXPECT_NEAR(LastPt(*f->GetSegment(1)->SectionProfiles[1]).z, 0.2, 1e-12);
}

TEST(Rebuild, TwistAndSettingAngleLowerTheTrailingEdge)
{
    auto f = MakeSurface(0.2, {{.width = 1, .chord = 0.1, .twist = 3}});
    f->RootTwist = 1;
    f->RebuildGeometry();
    const TSEGMENT &s = *f->GetSegment(0);
    ExpectPointNear(FirstPt(*s.SectionProfiles[0]), {0.2 * std::cos(1 * kRad), 0, -0.2 * std::sin(1 * kRad)});
    ExpectPointNear(FirstPt(*s.SectionProfiles[1]), {0.1 * std::cos(3 * kRad), 1, -0.1 * std::sin(3 * kRad)});
    // The contour turns about its nose: its upper trailing edge (1, 0.00105).
    const double c3 = std::cos(3 * kRad), s3 = std::sin(3 * kRad);
    ExpectPointNear(FirstPt(*s.SurfaceSections[1]), {0.1 * c3 + 0.000105 * s3, 1, -0.1 * s3 + 0.000105 * c3});
    // The plan view and the sweep depths ignore the twist.
    ExpectPointNear(FirstPt(*s.DrawSections[1]), {0.1, 1, 0});

    f->RootTwist = 0;
    f->GetSegment(0)->Twist = 0;
    f->SetAngle = 4;
    f->RebuildGeometry();
    ExpectPointNear(FirstPt(*s.SectionProfiles[1]), {0.1 * std::cos(4 * kRad), 1, -0.1 * std::sin(4 * kRad)});
    ExpectPointNear(LastPt(*s.SectionProfiles[1]), {0, 1, 0});
}

TEST(Rebuild, LeftSegmentsAreBuiltFromTheRootOutwards)
{
    // [left tip, left inner, right]: the list runs from -y to +y.
    auto f = MakeSurface(0.3, {{.width = -0.5, .chord = 0.1, .sweep = 10},
                               {.width = -0.5, .chord = 0.2, .sweep = 20},
                               {.width = 1.0, .chord = 0.15}});
    f->RebuildGeometry();
    struct Edge {
        int seg, section;
        double y, chord, leX;
    };
    const double innerLe = 0.5 * std::tan(20 * kRad);
    const double tipLe = innerLe + 0.5 * std::tan(10 * kRad);
    const Edge edges[] = {
        {0, 0, -1.0, 0.1, tipLe}, {0, 1, -0.5, 0.2, innerLe}, {1, 0, -0.5, 0.2, innerLe},
        {1, 1, 0.0, 0.3, 0.0},    {2, 0, 0.0, 0.3, 0.0},  {2, 1, 1.0, 0.15, 0.0},
    };
    for (const Edge &e : edges) {
        const TProfil &sec = *f->GetSegment(e.seg)->SectionProfiles[static_cast<std::size_t>(e.section)];
        ExpectPointNear(LastPt(sec), {e.leX, e.y, 0});
        EXPECT_NEAR(FirstPt(sec).x - LastPt(sec).x, e.chord, 1e-12) << e.seg << "/" << e.section;
        const TProfil &contour = *f->GetSegment(e.seg)->SurfaceSections[static_cast<std::size_t>(e.section)];
        ExpectPointNear(Pt(contour, contour.NoseIndex()), {e.leX, e.y, 0});
    }
    EXPECT_NEAR(f->GetSegment(0)->SweepDepthAbs, tipLe, 1e-12);
    EXPECT_NEAR(f->GetSegment(0)->SweepDepthRel, tipLe - innerLe, 1e-12);
    EXPECT_DOUBLE_EQ(f->Span, 2.0);
    EXPECT_NEAR(f->Area, 0.5 * 0.15 + 0.5 * 0.25 + 0.225, 1e-15);
}

TEST(Rebuild, FlapChordsAtTheEndsOfTheChordAreMovedInside)
{
    auto f = MakeSurface(0.2, {{.width = 1, .chord = 0.2, .flapLeft = 0, .flapRight = 100}});
    f->RebuildGeometry();
    EXPECT_EQ(f->GetSegment(0)->FlapChordLeft, 0.000001);
    EXPECT_EQ(f->GetSegment(0)->FlapChordRight, 99.999999);
    // Hinge points at 25 % of the chord ahead of the trailing edge.
    auto g = MakeSurface(0.2, {{.width = 1, .chord = 0.1}});
    g->RebuildGeometry();
    ExpectPointNear(g->GetSegment(0)->SectionProfiles[0]->MarkPoint[0], {0.15, 0, 0});
    ExpectPointNear(g->GetSegment(0)->SectionProfiles[1]->MarkPoint[0], {0.075, 1, 0});
    EXPECT_EQ(g->GetSegment(0)->SectionProfiles[1]->PointCount(), 9);
}

TEST(Rebuild, SpanwiseStationsFollowTheDistribution)
{
    const double pi = std::numbers::pi;
    struct Case {
        std::uint8_t distribution;
        std::vector<double> fractions;
    };
    const Case cases[] = {
        {3, {0.25, 0.5, 0.75}},
        {1, {std::sin(pi / 8), std::sin(pi / 4), std::sin(3 * pi / 8)}},         // dense at the right edge
        {0, {1 - std::cos(pi / 8), 1 - std::cos(pi / 4), 1 - std::cos(3 * pi / 8)}}, // dense at the left edge
        {2, {0.1464466094067262, 0.5, 0.8535533905932737}},                      // dense at both edges
    };
    for (const Case &c : cases) {
        auto f = MakeSurface(0.2, {{.width = 1, .chord = 0.2, .strips = 4}});
        f->GetSegment(0)->Distribution = c.distribution;
        f->RebuildGeometry();
        const TSEGMENT &s = *f->GetSegment(0);
        ASSERT_EQ(s.SectionProfiles.size(), 5u);
        ASSERT_EQ(s.DrawSections.size(), 5u);
        ASSERT_EQ(s.CamberSections.size(), 5u);
        EXPECT_EQ(LastPt(*s.SectionProfiles[0]).y, 0.0);
        EXPECT_EQ(LastPt(*s.SectionProfiles[4]).y, 1.0);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(LastPt(*s.SectionProfiles[k + 1]).y, c.fractions[k], 1e-14) << int(c.distribution);
            EXPECT_NEAR(LastPt(*s.DrawSections[k + 1]).y, c.fractions[k], 1e-14) << int(c.distribution);
        }
        // Computation stations carry at most 15 decimals.
        for (const auto &sec : s.SectionProfiles)
            for (const TKoordinate &p : sec->Points)
                EXPECT_EQ(p.Y, RoundToDigits(p.Y, 15));
    }
    // 0 and 1 strips both give the two edges only.
    for (const int strips : {0, 1}) {
        auto f = MakeSurface(0.2, {{.width = 1, .chord = 0.2, .strips = strips}});
        f->RebuildGeometry();
        EXPECT_EQ(f->GetSegment(0)->SectionProfiles.size(), 2u);
    }
}

// Every coordinate of every section list of every segment.
static std::vector<double> AllCoordinates(const TFLAECHE &f)
{
    std::vector<double> v;
    for (const auto &s : f.Segments)
        for (const TSectionList *list : {&s->SectionProfiles, &s->CamberSections, &s->DrawSections,
                                         &s->SurfaceSections, &s->VolumeSections})
            for (const auto &sec : *list)
                for (const TKoordinate &p : sec->Points) {
                    v.push_back(p.X);
                    v.push_back(p.Y);
                    v.push_back(p.Z);
                }
    return v;
}

TEST(Rebuild, RunningTwiceGivesIdenticalGeometry)
{
    auto f = MakeSurface(0.25, {{.width = -0.6, .chord = 0.12, .sweep = 8, .twist = -2, .dihedral = 7, .strips = 3,
                                 .flapAngle = 6, .flapLeft = 30, .flapRight = 20},
                                {.width = -0.4, .chord = 0.2, .sweep = 2, .twist = 0, .dihedral = 3, .strips = 2},
                                {.width = 0.4, .chord = 0.2, .sweep = 2, .twist = 0, .dihedral = 3, .strips = 2},
                                {.width = 0.6, .chord = 0.12, .sweep = 8, .twist = -2, .dihedral = 7, .strips = 3,
                                 .flapAngle = 6, .flapLeft = 20, .flapRight = 30}});
    f->GetSegment(1)->Profile->FileName = "strak";
    f->GetSegment(0)->Distribution = 2;
    f->SetAngle = 1.5;
    f->RebuildGeometry();
    const std::vector<double> first = AllCoordinates(*f);
    const double area = f->Area, span = f->Span, meanChord = f->MeanChord;
    f->RebuildGeometry();
    EXPECT_EQ(AllCoordinates(*f), first);
    EXPECT_EQ(f->Area, area);
    EXPECT_EQ(f->Span, span);
    EXPECT_EQ(f->MeanChord, meanChord);
}

TEST(Rebuild, ABlendNextToAProfileWithoutNosePointIsTheSameFromTheFirstRebuild)
{
    // Profile files need not hold the point (0, 0); the rebuild gives every
    // profile that point. The blend of the first rebuild after loading such a
    // profile must already see it, or the first calculation differs from
    // every later one (ca in the fifth digit in the example project).
    auto f = MakeSurface(0.25, {{.width = 0.4, .chord = 0.2, .strips = 2},
                                {.width = 0.4, .chord = 0.18, .strips = 2},
                                {.width = 0.3, .chord = 0.12, .strips = 2}});
    f->GetSegment(1)->Profile->FileName = "strak";
    TProfil &loaded = *f->GetSegment(0)->Profile;
    loaded.FileName = "ohne_nase.dat";
    bool moved = false;
    for (TKoordinate &p : loaded.Points)
        if (p.X == 0.0 && p.Z == 0.0) {
            p.X = 0.0005;
            p.Z = 0.002;
            moved = true;
        }
    ASSERT_TRUE(moved);
    f->RebuildGeometry();
    const std::vector<double> first = AllCoordinates(*f);
    const std::vector<TKoordinate> blend = f->GetSegment(1)->Profile->Points;
    f->RebuildGeometry();
    EXPECT_EQ(AllCoordinates(*f), first);
    ASSERT_EQ(f->GetSegment(1)->Profile->Points.size(), blend.size());
}

TEST(GeometrySums, PointedOrEmptySurfacesGiveFiniteValues)
{
    // Inner chord 0: the mean chord is the integral of c^2 over the area.
    auto pointed = MakeSurface(0.0, {{.width = 1, .chord = 0.2}});
    pointed->RebuildGeometry();
    EXPECT_NEAR(pointed->Area, 0.1, 1e-15);
    EXPECT_NEAR(pointed->MeanChord, (0.04 / 3) / 0.1, 1e-14);

    // No area at all: the quantities divided by it are 0.
    auto flat = MakeSurface(0.0, {{.width = 1, .chord = 0.0}});
    flat->RebuildGeometry();
    EXPECT_EQ(flat->Area, 0.0);
    EXPECT_EQ(flat->MeanChord, 0.0);
    EXPECT_EQ(flat->AspectRatio, 0.0);
    EXPECT_DOUBLE_EQ(flat->Span, 1.0);

    TFLAECHE empty(0);
    empty.RebuildGeometry();
    empty.ComputeArea();
    empty.ComputeSpan();
    EXPECT_EQ(empty.Area, 0.0);
    EXPECT_EQ(empty.MeanChord, 0.0);
    EXPECT_EQ(empty.Span, 0.0);
    EXPECT_EQ(empty.AspectRatio, 0.0);
}

TEST(GeometrySums, TaperedMeanChord)
{
    auto f = MakeSurface(0.3, {{.width = 1, .chord = 0.1}});
    f->ComputeArea();
    // (ci^2 + ci*co + co^2)/3 over the area (ci + co)/2.
    EXPECT_NEAR(f->MeanChord, (0.09 + 0.03 + 0.01) / 3 / 0.2, 1e-15);
    EXPECT_NEAR(f->Area, 0.2, 1e-15);
}
