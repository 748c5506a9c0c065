// Blending of "strak" profiles, mirroring a surface to the other half, and
// splitting a segment.
#include "surface_fixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {
// Factor that turns the degrees of Twist into the radians std::cos takes; it is used only for the
// expected chord at a twisted cut.
constexpr double kRad = 1.0 / 57.29577951308232;

// The default section with a parabolic camber added: a second "file".
void SetCambered(TProfil &p, double camber, const std::string &fileName)
{
    // Starts from the default section. The added term is zero where X is 0 or 1 and reaches camber
    // at X = 0.5; for example, camber 0.04 adds 4·0.04·0.25·0.75 = 0.03 at X = 0.25.
    p.SetDefaultProfile();
    for (TKoordinate &k : p.Points)
        k.Z += 4 * camber * k.X * (1 - k.X);
    // Passing "strak" as the name marks the profile for blending, as the tests below do; any other
    // name makes it a source that blends are built from.
    p.FileName = fileName;
    p.Name = fileName;
}

// Collects each segment's Width in list order. Left-side widths are negative, so a result such as
// {-0.7, -0.5, 0.5, 0.7} reads from the left tip to the right tip.
std::vector<double> Widths(const TFLAECHE &f)
{
    std::vector<double> w;
    for (const auto &s : f.Segments)
        w.push_back(s->Width);
    return w;
}
} // namespace

// --- blending ---

TEST(Blend, MarkedSegmentsInterpolateBetweenTheirNeighbours)
{
    // Right side: root P, then a (P.dat), b and c marked, d (Q.dat), 0.5 m each.
    auto f = MakeSurface(0.2, {{.width = 0.5}, {.width = 0.5}, {.width = 0.5}, {.width = 0.5}});
    // Segments 0 and 3 are the two sources; segments 1 and 2 are marked, so BlendProfiles must
    // replace both of them.
    SetCambered(*f->GetSegment(0)->Profile, 0.0, "P.dat");
    SetCambered(*f->GetSegment(3)->Profile, 0.04, "Q.dat");
    f->GetSegment(1)->Profile->FileName = "strak";
    f->GetSegment(2)->Profile->FileName = "strak";
    // The expected shapes are copies of each source re-panelled to 35 points. The blend must keep
    // g's point count and x stations and mix only z.
    const std::unique_ptr<TProfil> g = TProfil(*f->GetSegment(0)->Profile).Repanel(35);
    const std::unique_ptr<TProfil> h = TProfil(*f->GetSegment(3)->Profile).Repanel(35);
    f->BlendProfiles();

    for (const int i : {1, 2}) {
        const TProfil &b = *f->GetSegment(i)->Profile;
        // With equal widths, segment 1 lies a third of the way from P to Q and segment 2 two
        // thirds of the way. At t = 1/3 each z is zP + (zQ − zP)/3.
        const double t = i / 3.0;
        EXPECT_EQ(b.FileName, "strak");
        EXPECT_EQ(b.Name, "Strak aus P.dat und Q.dat");
        ASSERT_EQ(b.PointCount(), g->PointCount());
        for (int p = 0; p < b.PointCount(); ++p) {
            // The x stations come straight from g because both re-panelled sources share them,
            // hence the near-exact tolerance.
            EXPECT_NEAR(Pt(b, p).x, Pt(*g, p).x, 1e-15);
            EXPECT_NEAR(Pt(b, p).z, Pt(*g, p).z + (Pt(*h, p).z - Pt(*g, p).z) * t, 1e-12);
        }
    }
}

// When both neighbours hold the same default Naca0010.dat shape, the marked profile must become an
// exact copy of them (EXPECT_EQ, not EXPECT_NEAR).
TEST(Blend, NeighboursFromTheSameFileGiveTheirShape)
{
    auto f = MakeSurface(0.2, {{.width = 0.5}, {.width = 0.5}, {.width = 0.5}});
    TProfil &b = *f->GetSegment(1)->Profile;
    // The 0.05 camber makes b differ from its neighbours, so an untouched b would fail the point
    // checks.
    SetCambered(b, 0.05, "strak");
    f->BlendProfiles();
    const TProfil &a = *f->GetSegment(0)->Profile;
    ASSERT_EQ(b.PointCount(), a.PointCount());
    for (int p = 0; p < b.PointCount(); ++p) {
        EXPECT_EQ(Pt(b, p).x, Pt(a, p).x);
        EXPECT_EQ(Pt(b, p).z, Pt(a, p).z);
    }
    EXPECT_EQ(b.Name, "Strak aus Naca0010.dat und Naca0010.dat");

    // The same file read back from a project (six decimals) is the same
    // contour: still a copy, not a blend of re-panelled shapes.
    for (TKoordinate &k : f->GetSegment(2)->Profile->Points)
        k.Z += 4e-7;
    // The first BlendProfiles call overwrote b, so it is marked and cambered again before the
    // second blend.
    SetCambered(b, 0.05, "strak");
    f->BlendProfiles();
    ASSERT_EQ(b.PointCount(), a.PointCount());
    for (int p = 0; p < b.PointCount(); ++p)
        EXPECT_EQ(Pt(b, p).x, Pt(a, p).x);
}

// Each marked segment sits halfway between an inner profile with camber 0 and a tip with camber
// 0.04, all named x.dat. A matching name must not turn the blend into a copy, and both halves must
// come out alike.
TEST(Blend, TwoShapesUnderOneFileNameBlendAlikeOnBothHalves)
{
    // Left: tip Q, marked, inner P; right: inner P, marked, tip Q. The tip
    // and the inner profile carry one file name but differ in shape.
    auto f = MakeSurface(0.2, {{.width = -0.5}, {.width = -0.5}, {.width = -0.5},
                               {.width = 0.5}, {.width = 0.5}, {.width = 0.5}});
    for (const int i : {0, 5})
        SetCambered(*f->GetSegment(i)->Profile, 0.04, "x.dat");
    for (const int i : {2, 3})
        SetCambered(*f->GetSegment(i)->Profile, 0.0, "x.dat");
    f->GetSegment(1)->Profile->FileName = "strak";
    f->GetSegment(4)->Profile->FileName = "strak";
    f->BlendProfiles();
    const TProfil &left = *f->GetSegment(1)->Profile;
    const TProfil &right = *f->GetSegment(4)->Profile;
    const TProfil &tip = *f->GetSegment(5)->Profile;
    const TProfil &inner = *f->GetSegment(3)->Profile;
    ASSERT_EQ(left.PointCount(), right.PointCount());
    for (int p = 0; p < left.PointCount(); ++p) {
        EXPECT_NEAR(Pt(left, p).x, Pt(right, p).x, 1e-12);
        EXPECT_NEAR(Pt(left, p).z, Pt(right, p).z, 1e-12);
    }
    // Half-way between the two shapes, not a copy of either.
    const std::unique_ptr<TProfil> g = TProfil(inner).Repanel(inner.PointCount());
    const std::unique_ptr<TProfil> h = TProfil(tip).Repanel(tip.PointCount());
    ASSERT_EQ(right.PointCount(), g->PointCount());
    for (int p = 0; p < right.PointCount(); ++p)
        EXPECT_NEAR(Pt(right, p).z, (Pt(*g, p).z + Pt(*h, p).z) / 2, 1e-12);
}

// On the left side the list runs tip, inner segment, and the root sits beyond the list's end. The
// inner segment's neighbours are therefore Q and the root.
TEST(Blend, RootIsNeverReplacedAndAnInnermostMarkBlendsFromIt)
{
    // Left side: tip Q, inner segment marked, then the root (marked too).
    auto f = MakeSurface(0.2, {{.width = -0.5}, {.width = -0.5}});
    SetCambered(*f->GetSegment(0)->Profile, 0.04, "Q.dat");
    SetCambered(*f->RootProfile, 0.0, "R.dat");
    f->GetSegment(1)->Profile->FileName = "strak";
    // g is taken before the root is marked. Only FileName changes afterwards, so the root's shape
    // stays the second source of the blend.
    const std::unique_ptr<TProfil> g = TProfil(*f->RootProfile).Repanel(35);
    const std::unique_ptr<TProfil> h = TProfil(*f->GetSegment(0)->Profile).Repanel(35);
    f->RootProfile->FileName = "strak";
    const std::vector<TKoordinate> rootPoints = f->RootProfile->Points;
    f->BlendProfiles();
    EXPECT_EQ(f->RootProfile->FileName, "strak");
    // The marked root keeps its mark and its point count, so it was not replaced. Its "strak" file
    // name still shows up in the inner segment's blend name.
    EXPECT_EQ(f->RootProfile->Points.size(), rootPoints.size());
    // The root, though marked, ends the search at the list's end.
    const TProfil &inner = *f->GetSegment(1)->Profile;
    EXPECT_EQ(inner.Name, "Strak aus Q.dat und strak");
    ASSERT_EQ(inner.PointCount(), g->PointCount());
    for (int p = 0; p < inner.PointCount(); ++p)
        EXPECT_NEAR(Pt(inner, p).z, (Pt(*g, p).z + Pt(*h, p).z) / 2, 1e-12);
}

// A marked outermost profile has no outer source. After a full rebuild its Z values must still
// match their earlier values exactly.
TEST(Blend, AMarkedTipKeepsItsPoints)
{
    auto f = MakeSurface(0.2, {{.width = 0.5}, {.width = 0.5}});
    TProfil &tip = *f->GetSegment(1)->Profile;
    SetCambered(tip, 0.03, "strak");
    const std::vector<TKoordinate> before = tip.Points;
    f->RebuildGeometry();
    ASSERT_EQ(tip.Points.size(), before.size());
    for (std::size_t p = 0; p < before.size(); ++p)
        EXPECT_EQ(tip.Points[p].Z, before[p].Z);
}

// --- mirroring ---

TEST(Mirror, FromARightSegment)
{
    // Segment 0 has flap chords 20/30 and Distribution 0. Mirroring from right segment 1 must
    // build the left half as images in reverse order.
    auto f = MakeSurface(0.2, {{.width = 0.5, .flapLeft = 20, .flapRight = 30}, {.width = 0.7}});
    f->GetSegment(0)->Distribution = 0;
    TSEGMENT *a = f->GetSegment(0);
    TSEGMENT *b = f->GetSegment(1);
    f->CurrentSegment = 1;
    f->Mirror();
    // The original segments keep their objects and move to indices 2 and 3. CurrentSegment follows
    // b from index 1 to index 3.
    EXPECT_EQ(Widths(*f), (std::vector<double>{-0.7, -0.5, 0.5, 0.7}));
    EXPECT_EQ(f->CurrentSegment, 3);
    EXPECT_EQ(f->GetSegment(3), b);
    EXPECT_EQ(f->GetSegment(2), a);
    const TSEGMENT &image = *f->GetSegment(1);
    // The image at index 1 swaps the flap chords (20/30 becomes 30/20) and flips Distribution from
    // 0 to 1.
    EXPECT_EQ(image.FlapChordLeft, 30);
    EXPECT_EQ(image.FlapChordRight, 20);
    EXPECT_EQ(image.Distribution, 1);

    // Again from the inner right segment: the left side is rebuilt.
    f->CurrentSegment = 2;
    // Mirroring again from the right half replaces the images and leaves the same widths and the
    // same current index.
    f->Mirror();
    EXPECT_EQ(Widths(*f), (std::vector<double>{-0.7, -0.5, 0.5, 0.7}));
    EXPECT_EQ(f->CurrentSegment, 2);
    EXPECT_EQ(f->GetSegment(1)->Distribution, 1);
}

TEST(Mirror, ReplacesAnUnevenLeftSide)
{
    // The three uneven left segments are dropped for two images of the right half. Current index 3
    // therefore moves to 2.
    auto f = MakeSurface(0.2, {{.width = -0.3}, {.width = -0.2}, {.width = -0.1}, {.width = 0.5}, {.width = 0.7}});
    f->CurrentSegment = 3;
    f->Mirror();
    EXPECT_EQ(Widths(*f), (std::vector<double>{-0.7, -0.5, 0.5, 0.7}));
    EXPECT_EQ(f->CurrentSegment, 2);
}

TEST(Mirror, FromALeftSegmentDropsTheRightSide)
{
    // The current segment is on the left, so that half is kept. The three right segments give way
    // to images of widths 0.2 and 0.3, and Distribution 1 becomes 0 on the image of segment 0.
    auto f = MakeSurface(0.2, {{.width = -0.3}, {.width = -0.2}, {.width = 0.5}, {.width = 0.7}, {.width = 0.9}});
    f->GetSegment(0)->Distribution = 1;
    f->CurrentSegment = 0;
    f->Mirror();
    EXPECT_EQ(Widths(*f), (std::vector<double>{-0.3, -0.2, 0.2, 0.3}));
    EXPECT_EQ(f->CurrentSegment, 0);
    EXPECT_EQ(f->GetSegment(3)->Distribution, 0);
}

TEST(Mirror, WithoutAUsableCurrentSegmentNothingHappens)
{
    // A width of 0 lies on neither half, and index 7 is past the two segments. Neither call may
    // change the surface.
    auto f = MakeSurface(0.2, {{.width = 0.0}, {.width = 0.5}});
    f->CurrentSegment = 0;
    f->Mirror();
    EXPECT_EQ(Widths(*f), (std::vector<double>{0.0, 0.5}));
    f->CurrentSegment = 7;
    f->Mirror();
    EXPECT_EQ(f->SegmentCount(), 2);
}

// Each case lists segments, the current index and the expected answer. The answer is true only
// when the root segment of the kept half, skipping width-0 segments, has a dihedral of ±90; an
// upright tip, 89 or 45 does not count.
TEST(Mirror, ItsImageLiesOnTheKeptHalfOnlyWhereThatHalfsRootStandsUpright)
{
    const struct {
        std::initializer_list<SegSpec> segments;
        int current;
        bool onItself;
    } cases[] = {
        {{{.width = 0.3, .dihedral = 90}}, 0, true},
        {{{.width = 0.3, .dihedral = -90}, {.width = 0.2, .dihedral = 60}}, 1, true},
        {{{.width = -0.3, .dihedral = 90}}, 0, true},
        {{{.width = -0.5}, {.width = 0.3, .dihedral = 90}}, 0, false},  // the left half is kept
        {{{.width = 0.5}, {.width = 0.2, .dihedral = 90}}, 1, false},   // upright tips
        {{{.width = 0.3, .dihedral = 89}}, 0, false},
        {{{.width = 0.3, .dihedral = 45}}, 0, false},
        // A segment of width 0 (from a file) lies on neither side.
        {{{.width = 0, .dihedral = 90}, {.width = 0.5, .dihedral = 3}}, 1, false},
        {{{.width = -0.5, .dihedral = 3}, {.width = 0, .dihedral = 90}}, 0, false},
        {{{.width = 0}, {.width = 0.3, .dihedral = 90}}, 1, true},
    };
    for (const auto &c : cases) {
        auto f = MakeSurface(0.2, c.segments);
        f->CurrentSegment = c.current;
        // The message prints the first segment's dihedral and the current index so that a failing
        // row can be found.
        EXPECT_EQ(f->MirrorLiesOnKeptHalf(), c.onItself) << c.segments.begin()->dihedral << " " << c.current;
    }
}

TEST(Mirror, GivesTheSameGeometryReflected)
{
    // Two right segments with different sweep, twist, dihedral, strips and flaps are mirrored from
    // segment 0. This checks that every section list is reflected, not just the planform.
    auto f = MakeSurface(0.22, {{.width = 0.4, .chord = 0.2, .sweep = 3, .twist = -1, .dihedral = 4, .strips = 3,
                                 .flapAngle = 8, .flapLeft = 20, .flapRight = 30},
                                {.width = 0.6, .chord = 0.12, .sweep = 12, .twist = -3, .dihedral = 9, .strips = 4,
                                 .flapAngle = -5, .flapLeft = 25, .flapRight = 35}});
    f->GetSegment(1)->Distribution = 0;
    f->SetAngle = 2;
    f->CurrentSegment = 0;
    f->Mirror();
    ASSERT_EQ(f->SegmentCount(), 4);
    for (int i = 0; i < 2; ++i) {
        const TSEGMENT &right = *f->GetSegment(2 + i);
        // Right segment 2 + i pairs with left image 1 − i: 2 with 1 and 3 with 0.
        const TSEGMENT &left = *f->GetSegment(1 - i);
        for (const auto member : {&TSEGMENT::SectionProfiles, &TSEGMENT::CamberSections, &TSEGMENT::DrawSections,
                                  &TSEGMENT::SurfaceSections, &TSEGMENT::VolumeSections}) {
            const TSectionList &r = right.*member;
            const TSectionList &l = left.*member;
            ASSERT_EQ(r.size(), l.size());
            for (std::size_t k = 0; k < r.size(); ++k) {
                const TProfil &rs = *r[k];
                // Within each list the image's sections run in reverse order. Every point must
                // match its partner with y negated and x and z kept.
                const TProfil &ls = *l[l.size() - 1 - k];
                ASSERT_EQ(rs.PointCount(), ls.PointCount());
                for (int p = 0; p < rs.PointCount(); ++p) {
                    const PUNKT3D q = Pt(rs, p);
                    ExpectPointNear(Pt(ls, p), {q.x, -q.y, q.z}, 1e-12);
                }
            }
        }
        EXPECT_NEAR(left.SweepDepthAbs, right.SweepDepthAbs, 1e-12);
        EXPECT_NEAR(left.SweepDepthRel, right.SweepDepthRel, 1e-12);
    }
}

// --- splitting ---

TEST(Split, TaperedRightSegmentNextToTheRoot)
{
    // Chord goes from 0.3 to 0.1 over width 1. A cut at 0.25 gives chord 0.3 − 0.2·0.25 = 0.25 and
    // flap chord 20 + 10·0.25 = 22.5; the four strips split into 2 and 2.
    auto f = MakeSurface(0.3, {{.width = 1, .chord = 0.1, .strips = 4, .flapLeft = 20, .flapRight = 30}});
    f->RebuildGeometry();
    ASSERT_TRUE(f->SplitSegmentAt(0.25));
    ASSERT_EQ(f->SegmentCount(), 2);
    const TSEGMENT &h = *f->GetSegment(0);
    const TSEGMENT &k = *f->GetSegment(1);
    EXPECT_DOUBLE_EQ(h.Width, 0.25);
    EXPECT_DOUBLE_EQ(k.Width, 0.75);
    EXPECT_NEAR(h.Chord, 0.25, 1e-15);
    EXPECT_EQ(k.Chord, 0.1);
    EXPECT_NEAR(h.Twist, 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(h.FlapChordRight, 22.5);
    EXPECT_DOUBLE_EQ(k.FlapChordLeft, 22.5);
    EXPECT_EQ(h.FlapChordLeft, 20);
    EXPECT_EQ(k.FlapChordRight, 30);
    EXPECT_EQ(h.SpanwisePanels, 2);
    EXPECT_EQ(k.SpanwisePanels, 2);
    // The new profile at the cut is marked for blending, while the outer part keeps the tip's
    // Naca0010.dat.
    EXPECT_EQ(h.Profile->FileName, "strak");
    EXPECT_EQ(k.Profile->FileName, "Naca0010.dat");
    // The planform is unchanged: the cut lies on the old edges.
    ExpectPointNear(LastPt(*h.DrawSections.back()), {0, 0.25, 0});
    ExpectPointNear(FirstPt(*h.DrawSections.back()), {0.25, 0.25, 0}, 1e-15);
    ExpectPointNear(FirstPt(*k.DrawSections.back()), {0.1, 1, 0}, 1e-15);
}

TEST(Split, TwistAtTheCutFollowsTheTurnedTrailingEdges)
{
    // Chords of 0.2 are turned by 0 at the root and by −4 at the tip. If both turn about the same
    // leading point, the midpoint of their trailing edges lies 0.2·cos 2° away at an angle of 2°,
    // so the cut gets twist −2 and that shorter chord.
    auto f = MakeSurface(0.2, {{.width = 1, .chord = 0.2, .twist = -4}});
    f->RebuildGeometry();
    ASSERT_TRUE(f->SplitSegmentAt(0.5));
    EXPECT_NEAR(f->GetSegment(0)->Twist, -2.0, 1e-12);
    EXPECT_NEAR(f->GetSegment(0)->Chord, 0.2 * std::cos(2 * kRad), 1e-15);
    EXPECT_EQ(f->GetSegment(1)->Twist, -4);
}

TEST(Split, LeftSegmentGivesTheCutValuesToItsInnerPart)
{
    // On the left side the outer part comes first in the list. The part next to the root gets the
    // cut's interpolated values: chord 0.25, the "strak" mark, and flap chord 20 + (30 − 20)·0.25
    // = 22.5.
    auto f = MakeSurface(0.3, {{.width = -1, .chord = 0.1, .flapLeft = 30, .flapRight = 20}});
    f->RebuildGeometry();
    ASSERT_TRUE(f->SplitSegmentAt(-0.25));
    ASSERT_EQ(f->SegmentCount(), 2);
    const TSEGMENT &outer = *f->GetSegment(0);
    const TSEGMENT &inner = *f->GetSegment(1);
    EXPECT_DOUBLE_EQ(outer.Width, -0.75);
    EXPECT_DOUBLE_EQ(inner.Width, -0.25);
    EXPECT_EQ(outer.Chord, 0.1);
    EXPECT_NEAR(inner.Chord, 0.25, 1e-15);
    EXPECT_EQ(inner.Profile->FileName, "strak");
    EXPECT_EQ(outer.Profile->FileName, "Naca0010.dat");
    EXPECT_DOUBLE_EQ(outer.FlapChordRight, 22.5);
    EXPECT_DOUBLE_EQ(inner.FlapChordLeft, 22.5);
    // The front draw sections run from the outer edge: y = −1 with chord 0.1 for the outer part,
    // and y = −0.25 with chord 0.25 for the inner part.
    ExpectPointNear(FirstPt(*outer.DrawSections.front()), {0.1, -1, 0}, 1e-15);
    ExpectPointNear(FirstPt(*inner.DrawSections.front()), {0.25, -0.25, 0}, 1e-15);
}

TEST(Split, OnASegmentEdgeNothingChanges)
{
    auto f = MakeSurface(0.2, {{.width = 0.5}, {.width = 0.5}});
    f->RebuildGeometry();
    // 0, 0.5 and 1.0 are existing segment edges. A cut there returns false and leaves the widths
    // unchanged.
    for (const double y : {0.0, 0.5, 1.0}) {
        EXPECT_FALSE(f->SplitSegmentAt(y)) << y;
        EXPECT_EQ(Widths(*f), (std::vector<double>{0.5, 0.5}));
    }
}

TEST(Split, ASingleStripLeavesOneStripOnEachPart)
{
    // A single strip cannot be halved, so each part keeps one strip and has two section profiles,
    // one at each edge.
    auto f = MakeSurface(0.2, {{.width = 1, .strips = 1}});
    f->RebuildGeometry();
    ASSERT_TRUE(f->SplitSegmentAt(0.4));
    EXPECT_EQ(f->GetSegment(0)->SpanwisePanels, 1);
    EXPECT_EQ(f->GetSegment(1)->SpanwisePanels, 1);
    EXPECT_EQ(f->GetSegment(0)->SectionProfiles.size(), 2u);
}

TEST(Split, EvenPartsAreTheCutsMadeOneByOne)
{
    // Cutting a segment into n equal parts at once gives what the cuts at
    // every k / n of its width give one after the other, each followed by a
    // rebuild: on the right side and the left, swept, twisted, with a
    // dihedral and tapered flaps, and next to other segments.
    struct Case {
        const char *name;
        std::unique_ptr<TFLAECHE> surface;
        int segment;
    };
    std::vector<Case> cases;
    cases.push_back({"right", MakeSurface(0.3, {{.width = 1, .chord = 0.1, .sweep = 10, .twist = -3, .dihedral = 5,
                                                  .strips = 8, .flapLeft = 20, .flapRight = 30}}),
                     0});
    cases.push_back({"left", MakeSurface(0.3, {{.width = -0.8, .chord = 0.12, .sweep = 5, .twist = 2, .strips = 3,
                                                 .flapLeft = 30, .flapRight = 20},
                                                {.width = 0.8, .chord = 0.12}}),
                     0});
    cases.push_back({"outer", MakeSurface(0.25, {{.width = 0.5, .chord = 0.2, .twist = -1},
                                                 {.width = 0.6, .chord = 0.08, .sweep = 20, .twist = -4, .dihedral = 8}}),
                     1});
    for (Case &c : cases) {
        c.surface->RebuildGeometry();
        for (const int parts : {2, 3, 7}) {
            // Two clones of the rebuilt surface let both ways of cutting start from the same
            // state. The rebuild of oneByOne provides the draw sections that y0 is read from.
            std::unique_ptr<TFLAECHE> oneByOne(c.surface->Clone()), atOnce(c.surface->Clone());
            oneByOne->RebuildGeometry();
            const TSEGMENT &s = *oneByOne->GetSegment(c.segment);
            // y0 is the segment's edge with the smaller y on either side. For the outer case cut
            // into 3, y0 = 0.5 and part = 0.2, so cuts fall at 0.7 and 0.9; later cuts still land
            // because y is absolute.
            const double y0 = LastPt(*s.DrawSections.front()).y, part = std::fabs(s.Width) / parts;
            for (int k = 1; k < parts; ++k)
                ASSERT_TRUE(oneByOne->SplitSegmentAt(y0 + k * part)) << c.name << " " << parts;
            atOnce->SplitSegmentEvenly(c.segment, parts);
            ASSERT_EQ(atOnce->SegmentCount(), oneByOne->SegmentCount()) << c.name << " " << parts;
            for (int j = 0; j < atOnce->SegmentCount(); ++j) {
                SCOPED_TRACE(std::string(c.name) + " into " + std::to_string(parts) + ", segment " + std::to_string(j));
                const TSEGMENT &a = *atOnce->GetSegment(j), &b = *oneByOne->GetSegment(j);
                EXPECT_NEAR(a.Width, b.Width, 1e-12);
                EXPECT_NEAR(a.Chord, b.Chord, 1e-12);
                EXPECT_NEAR(a.Twist, b.Twist, 1e-12);
                EXPECT_NEAR(a.FlapChordLeft, b.FlapChordLeft, 1e-12);
                EXPECT_NEAR(a.FlapChordRight, b.FlapChordRight, 1e-12);
                EXPECT_EQ(a.SpanwisePanels, b.SpanwisePanels);
                EXPECT_EQ(a.Profile->FileName, b.Profile->FileName);
                for (const auto *sections : {&a.DrawSections, &a.SurfaceSections}) {
                    // Picks b's list that matches the one being walked, so draw and surface
                    // sections are compared pairwise. Only the first and last points of each
                    // section are compared.
                    const auto &other = sections == &a.DrawSections ? b.DrawSections : b.SurfaceSections;
                    ASSERT_EQ(sections->size(), other.size());
                    for (std::size_t e = 0; e < sections->size(); ++e) {
                        ExpectPointNear(FirstPt(*(*sections)[e]), FirstPt(*other[e]));
                        ExpectPointNear(LastPt(*(*sections)[e]), LastPt(*other[e]));
                    }
                }
            }
        }
    }
    // Fewer than two parts, or a segment without width: nothing is cut.
    auto f = MakeSurface(0.2, {{.width = 0.5}, {.width = 0.0}});
    f->RebuildGeometry();
    f->SplitSegmentEvenly(0, 1);
    f->SplitSegmentEvenly(1, 4);
    EXPECT_EQ(Widths(*f), (std::vector<double>{0.5, 0.0}));
}
