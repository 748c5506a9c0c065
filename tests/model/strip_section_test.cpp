// The section of a strip: blended profile, chord-plane normal and flap.
#include "surface_fixture.h"

#include "T_PAN.h"

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The edge profile as the strip code prepares it.
std::unique_ptr<TProfil> Prepared(const TProfil &p)
{
    // Working on a local copy leaves p untouched: OneStripLiesHalfway checks that the root profile
    // still has its 35 points afterwards. Repanel(63) returns a new profile, and the strip tests
    // expect exactly 63 points in it.
    TProfil c;
    c.Assign(&p);
    auto r = c.Repanel(63);
    r->EnsureNosePoint();
    return r;
}

// Holds the four outputs of GetStripSection so that a result can be stored, moved into a vector
// and compared later; the profile is owned here.
struct Strip {
    std::unique_ptr<TProfil> profile;
    PUNKT3D normal;
    double flapAngle = 0, flapChord = 0;
};

// The panel carries only the segment and strip indices, and no edge cache is passed. A false
// return is recorded as a test failure, and s.profile is left as the call set it.
Strip StripOf(const TFLAECHE &f, int segment, int strip)
{
    TPAN panel;
    panel.SegmentIndex = segment;
    panel.SegmentStripIndex = strip;
    Strip s;
    EXPECT_TRUE(f.GetStripSection(panel, s.profile, s.normal, s.flapAngle, s.flapChord));
    return s;
}

// Root NACA 0010, the segment's profile twice as thick.
std::unique_ptr<TFLAECHE> TaperedThickness(int strips)
{
    // Left flap chord 20, right 30, so a strip's expected flap chord grows linearly across the
    // span. Doubling every Z of the segment's profile makes the two edge profiles differ, and the
    // surface is rebuilt after that edit.
    auto f = MakeSurface(0.3, {{.width = 1.0, .chord = 0.2, .strips = strips, .flapAngle = 7.0, .flapLeft = 20.0,
                                .flapRight = 30.0}});
    for (TKoordinate &k : f->GetSegment(0)->Profile->Points)
        k.Z *= 2.0;
    f->RebuildGeometry();
    return f;
}

// One strip sits at span fraction 1/2, so each point is the mean of the two prepared edge
// profiles, and the flap chord is (20 + 30) / 2 = 25.
TEST(StripSection, OneStripLiesHalfway)
{
    auto f = TaperedThickness(1);
    const Strip s = StripOf(*f, 0, 0);
    const auto L = Prepared(*f->RootProfile);
    const auto R = Prepared(*f->GetSegment(0)->Profile);
    ASSERT_EQ(s.profile->PointCount(), 63);
    for (int i = 0; i < 63; ++i) {
        EXPECT_NEAR(s.profile->Points[i].X, (L->Points[i].X + R->Points[i].X) / 2, 1e-12);
        EXPECT_NEAR(s.profile->Points[i].Z, (L->Points[i].Z + R->Points[i].Z) / 2, 1e-12);
    }
    EXPECT_EQ(s.flapAngle, 7.0);
    EXPECT_NEAR(s.flapChord, 25.0, 1e-12);
    // The stored profiles are not changed by the preparation.
    EXPECT_EQ(f->RootProfile->PointCount(), 35);
}

TEST(StripSection, FirstOfFourStripsAtOneEighth)
{
    auto f = TaperedThickness(4);
    const auto L = Prepared(*f->RootProfile);
    const auto R = Prepared(*f->GetSegment(0)->Profile);
    // The centres of four equal strips are at (j + 0.5) / 4. For strip 0 that is 1/8, with an
    // expected flap chord of 20 + 10 / 8 = 21.25.
    const double at[4] = {1.0 / 8, 3.0 / 8, 5.0 / 8, 7.0 / 8};
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        const Strip s = StripOf(*f, 0, j);
        // Every seventh point samples 9 of the 63 points.
        for (int i = 0; i < 63; i += 7)
            EXPECT_NEAR(s.profile->Points[i].Z, L->Points[i].Z + (R->Points[i].Z - L->Points[i].Z) * at[j], 1e-12);
        EXPECT_NEAR(s.flapChord, 20.0 + 10.0 * at[j], 1e-12);
    }
}

// Exact equality, not a tolerance: blending two identical edges must reproduce the prepared
// profile bit for bit.
TEST(StripSection, SameEdgeProfilesGiveThatProfile)
{
    auto f = MakeSurface(0.2, {{.width = 0.8, .strips = 3}});
    f->RebuildGeometry();
    const auto L = Prepared(*f->RootProfile);
    for (int j = 0; j < 3; ++j) {
        const Strip s = StripOf(*f, 0, j);
        ASSERT_EQ(s.profile->PointCount(), L->PointCount());
        for (int i = 0; i < L->PointCount(); ++i) {
            EXPECT_EQ(s.profile->Points[i].X, L->Points[i].X);
            EXPECT_EQ(s.profile->Points[i].Z, L->Points[i].Z);
        }
    }
}

TEST(StripSection, NormalOfTheChordPlane)
{
    // The angles are converted to radians for the expected normals. Dihedral tilts the left half's
    // normal toward +y and the right half's toward -y, while a setting angle of 3 tilts both
    // toward +x.
    const double d = 10.0 * M_PI / 180, a = 3.0 * M_PI / 180;
    const struct {
        const char *what;
        double dihedral, setAngle;
        PUNKT3D left, right; // normals of the left and the right segment
    } cases[] = {
        {"flat", 0, 0, {0, 0, 1}, {0, 0, 1}},
        {"dihedral", 10, 0, {0, std::sin(d), std::cos(d)}, {0, -std::sin(d), std::cos(d)}},
        {"setting angle", 0, 3, {std::sin(a), 0, std::cos(a)}, {std::sin(a), 0, std::cos(a)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The negative width makes segment 0 the left half, mirroring segment 1.
        auto f = MakeSurface(0.2, {{.width = -1.0, .dihedral = c.dihedral, .strips = 2},
                                   {.width = 1.0, .dihedral = c.dihedral, .strips = 2}});
        f->SetAngle = c.setAngle;
        f->RebuildGeometry();
        for (int j = 0; j < 2; ++j) {
            ExpectPointNear(StripOf(*f, 0, j).normal, c.left, 1e-9);
            ExpectPointNear(StripOf(*f, 1, j).normal, c.right, 1e-9);
        }
    }
}

// Strips analysed on several threads share one cache of re-panelled edge
// profiles (a segment's edge is also its neighbour's): every strip section
// is the one made without the cache, bit for bit.
TEST(StripSection, SharedEdgeCacheGivesTheSameSections)
{
    // Segments 0 and 1 lie left of the root and 2 and 3 right of it, so segment 1's inner edge is
    // the root that segment 2 also uses. Scaling segment 1's profile by 1.5 makes its edges differ
    // from its neighbours', and only segment 1 has a flap.
    auto f = MakeSurface(0.3, {{.width = -0.6, .chord = 0.2, .strips = 3},
                               {.width = -0.4, .chord = 0.25, .strips = 2, .flapAngle = 5.0},
                               {.width = 0.4, .chord = 0.25, .strips = 2},
                               {.width = 0.6, .chord = 0.2, .strips = 3}});
    for (TKoordinate &k : f->GetSegment(1)->Profile->Points)
        k.Z *= 1.5;
    f->RebuildGeometry();
    std::vector<std::pair<int, int>> strips;
    // The strip counts are 3 + 2 + 2 + 3, giving 10 (segment, strip) pairs.
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < f->GetSegment(k)->SpanwisePanels; ++j)
            strips.emplace_back(k, j);

    // The panels are made here: their numbering is not for several threads.
    std::vector<std::unique_ptr<TPAN>> panels;
    for (const auto &[segment, strip] : strips) {
        panels.push_back(std::make_unique<TPAN>());
        panels.back()->SegmentIndex = segment;
        panels.back()->SegmentStripIndex = strip;
    }
    // One cache is passed to every call on every thread.
    TStripEdges edges;
    std::vector<Strip> cached(strips.size());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t]() {
            // Every thread walks all strips, each from another start.
            for (std::size_t n = 0; n < strips.size(); ++n) {
                // The offset 3t gives start strips 0, 3, 6 and 9, so the threads reach each shared
                // edge at different moments.
                const std::size_t i = (n + 3 * t) % strips.size();
                Strip s;
                // A failed call ends the thread; the slot it should have filled then fails
                // ASSERT_TRUE below.
                if (!f->GetStripSection(*panels[i], s.profile, s.normal, s.flapAngle, s.flapChord, &edges))
                    return;
                // Only thread i % 4 keeps strip i, so each element of cached is written by exactly
                // one thread. For example, strip 6 is kept by thread 2.
                if (t == static_cast<int>(i % 4))
                    cached[i] = std::move(s);
            }
        });
    for (std::thread &t : threads)
        t.join();
    for (std::size_t i = 0; i < strips.size(); ++i) {
        SCOPED_TRACE(i);
        // The reference is computed after all threads have joined, on one thread and without the
        // cache.
        const Strip plain = StripOf(*f, strips[i].first, strips[i].second);
        ASSERT_TRUE(cached[i].profile);
        ASSERT_EQ(cached[i].profile->PointCount(), plain.profile->PointCount());
        for (int p = 0; p < plain.profile->PointCount(); ++p) {
            EXPECT_EQ(cached[i].profile->Points[p].X, plain.profile->Points[p].X);
            EXPECT_EQ(cached[i].profile->Points[p].Z, plain.profile->Points[p].Z);
        }
        EXPECT_EQ(cached[i].flapAngle, plain.flapAngle);
        EXPECT_EQ(cached[i].flapChord, plain.flapChord);
    }
}

TEST(StripSection, PanelOutsideTheSurface)
{
    auto f = MakeSurface(0.2, {{.width = 1.0, .strips = 2}});
    f->RebuildGeometry();
    TPAN panel;
    std::unique_ptr<TProfil> p;
    PUNKT3D n;
    double fa, fc;
    // With one segment of two strips, segment 1, strip 2 and both negative indices lie outside the
    // surface. Each call must return false and leave p empty.
    for (auto [k, j] : {std::pair{1, 0}, {0, 2}, {-1, 0}, {0, -1}}) {
        panel.SegmentIndex = k;
        panel.SegmentStripIndex = j;
        EXPECT_FALSE(f->GetStripSection(panel, p, n, fa, fc));
        EXPECT_FALSE(p);
    }
}

} // namespace
