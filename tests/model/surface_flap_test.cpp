// Flap deflection of the computation and volume sections.
#include "Routinen.h"
#include "surface_fixture.h"

#include <cmath>

namespace {
// Radians per degree.
constexpr double kRad = 1.0 / 57.29577951308232;

void ExpectSameSections(const TSectionList &a, const TSectionList &b)
{
    // The sizes are asserted first so that the point loops never index past the shorter list.
    // Coordinates are compared exactly.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t s = 0; s < a.size(); ++s) {
        ASSERT_EQ(a[s]->PointCount(), b[s]->PointCount());
        for (int i = 0; i < a[s]->PointCount(); ++i) {
            EXPECT_EQ(Pt(*a[s], i).x, Pt(*b[s], i).x);
            EXPECT_EQ(Pt(*a[s], i).y, Pt(*b[s], i).y);
            EXPECT_EQ(Pt(*a[s], i).z, Pt(*b[s], i).z);
        }
    }
}
} // namespace

TEST(Flap, UndeflectedCopiesTheSections)
{
    // Flap angle 0 means the deflected lists must be exact copies of the undeflected ones.
    auto f = MakeSurface(0.2, {{.width = 1, .chord = 0.2, .twist = 2, .dihedral = 4, .strips = 3}});
    f->RebuildGeometry();
    const TSEGMENT &s = *f->GetSegment(0);
    ExpectSameSections(s.CamberSections, s.SectionProfiles);
    ExpectSameSections(s.VolumeSections, s.SurfaceSections);
}

TEST(Flap, TrailingEdgeMovesDownOnEitherSideAndUpWhenInverse)
{
    struct Case {
        const char *name;
        double width;
        bool inverse;
        double zSign;
    };
    // zSign -1 means a positive flap angle lowers the trailing edge on both sides; FlapInverse
    // raises it instead.
    const Case cases[] = {
        {"right", 1.0, false, -1.0},
        {"right inverse", 1.0, true, 1.0},
        {"left", -1.0, false, -1.0},
        {"left inverse", -1.0, true, 1.0},
    };
    // The flap chord is 25 % of 0.2, which is 0.05, with the hinge at x = 0.15. Turning the
    // trailing edge by 10 degrees about the hinge gives x = 0.2 - 0.05(1 - cos 10°) and z = ∓0.05
    // sin 10° ≈ ∓0.00868.
    const double flap = 0.2 * 0.25;
    for (const Case &c : cases) {
        auto f = MakeSurface(0.2, {{.width = c.width, .chord = 0.2, .strips = 2, .flapAngle = 10}});
        f->GetSegment(0)->FlapInverse = c.inverse;
        f->RebuildGeometry();
        const TSEGMENT &s = *f->GetSegment(0);
        // Two strips give three sections.
        ASSERT_EQ(s.CamberSections.size(), 3u) << c.name;
        for (std::size_t k = 0; k < 3; ++k) {
            const TProfil &before = *s.SectionProfiles[k];
            const TProfil &after = *s.CamberSections[k];
            ExpectPointNear(FirstPt(after),
                            {0.2 - flap * (1 - std::cos(10 * kRad)), FirstPt(before).y, c.zSign * flap * std::sin(10 * kRad)},
                            1e-12);
            // Ahead of the hinge nothing moves.
            for (int i = 0; i < after.PointCount(); ++i)
                if (Pt(before, i).x < 0.15 - 1e-9)
                    ExpectPointNear(Pt(after, i), Pt(before, i), 1e-15);
        }
        // The volume model's contour halves follow: both trailing-edge points
        // move the same way, the nose stays.
        for (const auto &sec : s.VolumeSections) {
            // The contour's trailing-edge points are checked with a looser tolerance than the
            // computation sections.
            EXPECT_NEAR(FirstPt(*sec).z, c.zSign * flap * std::sin(10 * kRad), 0.0005) << c.name;
            EXPECT_NEAR(LastPt(*sec).z, c.zSign * flap * std::sin(10 * kRad), 0.0005) << c.name;
            EXPECT_NEAR(Pt(*sec, sec->NoseIndex()).x, 0.0, 1e-15);
        }
    }
}

TEST(Flap, FlapPointsKeepTheirDistanceToTheHingeTimesTheScale)
{
    // The hinge moves from 20 % to 35 % of the chord across a swept, twisted segment with
    // dihedral. Points 0 to MarkIndex[0] form the flap part, and each keeps its distance to the
    // hinge point MarkPoint[0] times FlapScale.
    auto f = MakeSurface(0.25, {{.width = 0.8, .chord = 0.12, .sweep = 10, .twist = -2, .dihedral = 6, .strips = 4,
                                 .flapAngle = -15, .flapLeft = 20, .flapRight = 35}});
    f->ChordwisePanels = 12;
    f->RebuildGeometry();
    const TSEGMENT &s = *f->GetSegment(0);
    for (std::size_t k = 0; k < s.CamberSections.size(); ++k) {
        const TProfil &before = *s.SectionProfiles[k];
        const TProfil &after = *s.CamberSections[k];
        const PUNKT3D h = after.MarkPoint[0];
        EXPECT_GT(after.MarkIndex[0], 0);
        for (int i = 0; i <= after.MarkIndex[0]; ++i)
            EXPECT_NEAR(PointDistance(Pt(after, i), h), PointDistance(Pt(before, i), h) * after.FlapScale, 1e-12);
        // The trailing edge lands on the turned trailing edge.
        ExpectPointNear(FirstPt(after), after.MarkPoint[1], 1e-12);
    }
    // The edge sections' hinge points lie on the hinge line: no stretch there.
    EXPECT_NEAR(s.CamberSections.front()->FlapScale, 1.0, 1e-12);
    // The edge sections have a FlapScale of 1, so only the inner sections are stretched.
    EXPECT_NEAR(s.CamberSections.back()->FlapScale, 1.0, 1e-12);
}

TEST(Flap, SectionsThatNeverCrossTheHingePlaneStayUndeflected)
{
    auto f = MakeSurface(0.2, {{.width = 1, .chord = 0.2, .strips = 2}});
    f->RebuildGeometry();
    TSEGMENT &s = *f->GetSegment(0);
    // A hinge line behind the trailing edge.
    s.SectionProfiles.front()->MarkPoint[0] = {0.5, 0.0, 0.0};
    s.SectionProfiles.back()->MarkPoint[0] = {0.5, 1.0, 0.0};
    s.FlapAngle = 20;
    f->ComputeSectionGeometry(0);
    ExpectSameSections(s.CamberSections, s.SectionProfiles);
    ExpectSameSections(s.VolumeSections, s.SurfaceSections);
}

TEST(Flap, ChangingOnlyTheDeflectionRenewsTheDeflectedSections)
{
    auto f = MakeSurface(0.2, {{.width = 1, .chord = 0.2, .flapAngle = 10}});
    f->RebuildGeometry();
    TSEGMENT &s = *f->GetSegment(0);
    s.FlapAngle = 0;
    // Only segment 0 is recomputed after each change of FlapAngle.
    f->ComputeSectionGeometry(0);
    ExpectSameSections(s.CamberSections, s.SectionProfiles);
    s.FlapAngle = 10;
    f->ComputeSectionGeometry(0);
    // The expected trailing-edge z is -0.05 sin 10° ≈ -0.00868, which is below -0.008.
    EXPECT_LT(FirstPt(*s.CamberSections[0]).z, -0.008);
    // An index without a segment is ignored.
    f->ComputeSectionGeometry(3);
}
