// Penetration points: the wake of a wing piercing a tail behind it, the
// first wake element that never marks its own wing, and the markers of a
// wake in sideslip against a test of every panel with every copy.
#include "Numerik.h"
#include "T_Szene_Nachlauf.h"
#include "ViewColours.h"
#include "wing_lattice_fixture.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Wing: x 0 .. 0.2, y -0.5 .. 0.5 in 10 strips (legs at y = -0.5, -0.4, ..,
// 0.5). Tail: x 0.77 .. 0.87, y -0.15 .. 0.15 in 3 strips, one panel deep,
// nose up 10 degrees about 30 % of its chord, so that it crosses the plane
// z = 0 of the straight wake at x = 0.8. Its volume: the same plate 4 mm
// above and below.
struct WingAndTail {
    TestWing wing, tail;
    std::vector<TPAN *> panels, volume;
    WingShape tailShape;

    explicit WingAndTail(const Flow &flow)
    {
        WingShape w;
        w.cols = 2;
        MakeWing(wing, w, flow.wake, 0);
        tailShape.x0 = 0.77;
        tailShape.y0 = -0.15;
        tailShape.span = 0.3;
        tailShape.chord = 0.1;
        tailShape.strips = 3;
        tailShape.cols = 1;
        tailShape.incidenceDeg = 10.0;
        tailShape.pivot = 0.3;
        MakeWing(tail, tailShape, flow.wake, 1);
        FillGrid(tail, tail.wing.VolumePanels, tailShape, 1, 0.004);
        TLIST2D lower;
        FillGrid(tail, lower, tailShape, 1, -0.004);
        for (int j = 0; j < 3; ++j)
            tail.wing.VolumePanels.SetItem(3 + j, 0, lower.Get<TPAN>(j, 0));
        panels = CollectPanels({&wing.wing, &tail.wing});
        AppendGridPanels(tail.wing.VolumePanels, volume);
    }
};

TEST(PenetrationPoints, TailBehindTheWingGetsComputationAndVolumeMarkers)
{
    const Flow flow(0.0);
    WingAndTail m(flow);
    std::vector<std::unique_ptr<TWirbel>> copies;
    std::vector<std::unique_ptr<TPUNKT>> markers;
    FindPenetrationPoints(m.panels, m.volume, copies, markers);

    // Copies: every wake element (10 + far) of 11 wing legs and 4 tail legs.
    EXPECT_EQ(copies.size(), (11u + 4u) * 11u);

    // The wing legs at y = -0.1, 0 and 0.1 cross the tail: once through its
    // plate, once through each volume surface. Computation markers come
    // first, in panel order.
    ASSERT_EQ(markers.size(), 9u);
    const double ys[3] = {-0.1, 0.0, 0.1};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TPUNKT &p = *markers[i];
        EXPECT_EQ(p.MarkerKind, 1);
        EXPECT_NEAR(p.X, 0.8, 1e-9);
        EXPECT_NEAR(p.Y, ys[i], 1e-9);
        EXPECT_NEAR(p.Z, 0.0, 1e-12);
        EXPECT_EQ(p.Owner, nullptr);
        EXPECT_EQ(p.Color, (Farbe4{1.0f, 0.0f, 0.0f, 1.0f}));
    }
    for (std::size_t i = 3; i < markers.size(); ++i) {
        EXPECT_EQ(markers[i]->MarkerKind, 2) << i;
        EXPECT_NEAR(std::abs(markers[i]->X - 0.8), 0.004 / std::tan(10 * M_PI / 180), 1e-9) << i;
    }

    // The pierced wake elements take the marker colour; the others keep the
    // vortex colour. Every wake element knows the panel owning its leg.
    int marked = 0;
    for (int j = 0; j < 10; ++j) {
        const TPAN *p = m.wing.At(j, 1);
        for (std::size_t e = 1; e < p->TrailingLeft.size(); ++e) {
            const TWirbel &w = *p->TrailingLeft[e];
            EXPECT_EQ(w.Panel, p);
            if (w.Color == MarkerColour) {
                ++marked;
                EXPECT_LT(w.StartPoint.x, 0.8);
                EXPECT_GT(w.EndPoint.x, 0.8);
            } else {
                EXPECT_EQ(w.Color, VortexColour);
            }
        }
    }
    EXPECT_EQ(marked, 3);

    // A second test replaces copies and markers instead of adding to them.
    FindPenetrationPoints(m.panels, m.volume, copies, markers);
    EXPECT_EQ(markers.size(), 9u);
    EXPECT_EQ(copies.size(), (11u + 4u) * 11u);
}

// Every computation panel, then every volume panel, against every copy in
// order whose box overlaps the panel's: the markers as a plain loop over all
// pairs finds them.
struct PlainMarker {
    int kind;
    PUNKT3D point;
};
std::vector<PlainMarker> PlainMarkers(const std::vector<TPAN *> &panels, const std::vector<TPAN *> &volume,
                                      const std::vector<std::unique_ptr<TWirbel>> &copies)
{
    std::vector<PlainMarker> out;
    for (int kind : {1, 2})
        for (TPAN *q : kind == 1 ? panels : volume) {
            q->UpdateBox();
            const PUNKT3D c0 = q->Corners[0]->Position(), c1 = q->Corners[1]->Position(),
                          c2 = q->Corners[2]->Position(), c3 = q->Corners[3]->Position();
            const TPlane planes[2] = {{c0, c1 - c0, c2 - c0}, {c0, c2 - c0, c3 - c0}};
            const PUNKT3D tri[2][3] = {{c0, c1, c2}, {c0, c2, c3}};
            for (const auto &c : copies) {
                if (!BoxesOverlap(c->Box, q->Box) || c->Excluded)
                    continue;
                const TLine seg{c->StartPoint, c->EndPoint - c->StartPoint};
                for (int t = 0; t < 2; ++t) {
                    PUNKT3D x;
                    if (LinePlaneIntersection(seg, planes[t], x) && PointOnSegment(x, seg) &&
                        PointInTriangle(tri[t][0], tri[t][1], tri[t][2], x))
                        out.push_back({kind, x});
                }
            }
        }
    return out;
}

// In sideslip the legs run across the span and the far elements across all
// of it; whichever copies a panel looks at, it finds what the plain loop finds.
TEST(PenetrationPoints, MarkersInSideslipAreThoseOfEveryPanelAgainstEveryCopy)
{
    for (double beta : {0.0, 4.0, -12.0, 60.0}) {
        SCOPED_TRACE(beta);
        const Flow flow(0.0, beta);
        WingAndTail m(flow);
        std::vector<std::unique_ptr<TWirbel>> copies;
        std::vector<std::unique_ptr<TPUNKT>> markers;
        FindPenetrationPoints(m.panels, m.volume, copies, markers);
        const std::vector<PlainMarker> plain = PlainMarkers(m.panels, m.volume, copies);
        EXPECT_FALSE(plain.empty());
        ASSERT_EQ(markers.size(), plain.size());
        for (std::size_t i = 0; i < plain.size(); ++i) {
            EXPECT_EQ(markers[i]->MarkerKind, plain[i].kind) << i;
            EXPECT_EQ(markers[i]->X, plain[i].point.x) << i;
            EXPECT_EQ(markers[i]->Y, plain[i].point.y) << i;
            EXPECT_EQ(markers[i]->Z, plain[i].point.z) << i;
        }
    }
}

// A test with a cache, after some wake elements moved or the panels changed,
// gives the markers, copies and colours a test of every copy gives; it tests
// again only the copies of the moved elements while the panels stay, also
// when told that only the wake moved (panels and legs not walked again).
TEST(PenetrationPoints, TestWithCacheMatchesAFreshTestAfterMovesAndPanelChanges)
{
    const Flow flow(0.0, 4.0);
    WingAndTail m(flow);
    std::vector<std::unique_ptr<TWirbel>> copies;
    std::vector<std::unique_ptr<TPUNKT>> markers;
    TPenetrationCache cache;
    auto expectSameAsFresh = [&] {
        std::vector<std::unique_ptr<TWirbel>> freshCopies;
        std::vector<std::unique_ptr<TPUNKT>> fresh;
        FindPenetrationPoints(m.panels, m.volume, freshCopies, fresh);
        ASSERT_EQ(copies.size(), freshCopies.size());
        for (std::size_t i = 0; i < copies.size(); ++i) {
            EXPECT_EQ(copies[i]->Source, freshCopies[i]->Source) << i;
            EXPECT_EQ(copies[i]->Box, freshCopies[i]->Box) << i;
            EXPECT_EQ(copies[i]->Excluded, freshCopies[i]->Excluded) << i;
            EXPECT_EQ(copies[i]->Strength, freshCopies[i]->Strength) << i;
        }
        ASSERT_EQ(markers.size(), fresh.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_EQ(markers[i]->MarkerKind, fresh[i]->MarkerKind) << i;
            EXPECT_EQ(markers[i]->X, fresh[i]->X) << i;
            EXPECT_EQ(markers[i]->Y, fresh[i]->Y) << i;
            EXPECT_EQ(markers[i]->Z, fresh[i]->Z) << i;
        }
    };
    // Wake elements from list index first on of the wing's legs shifted
    // across the tail (as an alignment pass moves elements k and later);
    // returns how many moved.
    auto shiftWingWake = [&](std::size_t first, const PUNKT3D &offset) {
        std::size_t moved = 0;
        for (TPAN *p : m.panels)
            if (p->Grid == &m.wing.wing.Panels)
                for (auto *list : {&p->TrailingLeft, &p->TrailingRight})
                    for (std::size_t e = first; e < list->size(); ++e) {
                        TWirbel &w = *(*list)[e];
                        w.StartPoint = w.StartPoint + offset;
                        w.EndPoint = w.EndPoint + offset;
                        w.UpdateGeometry();
                        ++moved;
                    }
        return moved;
    };

    FindPenetrationPoints(m.panels, m.volume, copies, markers, &cache);
    const std::size_t all = copies.size();
    EXPECT_EQ(cache.retested, all);
    ASSERT_FALSE(markers.empty());
    expectSameAsFresh();
    const TWirbel *firstCopy = copies[0].get();

    FindPenetrationPoints(m.panels, m.volume, copies, markers, &cache);
    EXPECT_EQ(cache.retested, 0u);
    EXPECT_EQ(copies[0].get(), firstCopy); // refreshed in place
    expectSameAsFresh();

    // Moves that take hits away and bring new ones, on and off the tail;
    // told or not that only the wake moved.
    for (const auto &[first, offset, wakeOnly] : std::vector<std::tuple<std::size_t, PUNKT3D, bool>>{
             {4, {0.0, 0.05, 0.0}, false},
             {6, {0.0, 0.0, 0.006}, true},
             {2, {0.0, -0.08, -0.006}, true},
             {9, {0.0, 0.02, 0.0}, false}}) {
        SCOPED_TRACE(first);
        const std::size_t moved = shiftWingWake(first, offset);
        FindPenetrationPoints(m.panels, m.volume, copies, markers, &cache, wakeOnly);
        EXPECT_EQ(cache.retested, moved);
        expectSameAsFresh();
    }

    // Strengths are copied afresh even where nothing moved.
    for (TPAN *p : m.panels)
        for (auto &w : p->TrailingLeft)
            w->Strength += 1.0;
    FindPenetrationPoints(m.panels, m.volume, copies, markers, &cache);
    EXPECT_EQ(cache.retested, 0u);
    expectSameAsFresh();

    // Another tail position: every copy is tested again.
    for (TPAN *p : m.panels)
        if (p->Grid == &m.tail.wing.Panels)
            for (auto &c : p->Corners)
                c->Z += 0.003;
    FindPenetrationPoints(m.panels, m.volume, copies, markers, &cache);
    EXPECT_EQ(cache.retested, all);
    expectSameAsFresh();

    // Copies not made by the cached test (cleared meanwhile): made afresh.
    copies.clear();
    FindPenetrationPoints(m.panels, m.volume, copies, markers, &cache);
    EXPECT_EQ(cache.retested, all);
    expectSameAsFresh();
}

// The first wake element starts on its own wing's trailing edge; its copy is
// excluded, so a wing alone, whatever its wake does, has no markers.
TEST(PenetrationPoints, FirstWakeElementNeverMarksItsOwnWing)
{
    for (double alpha : {0.0, 6.0, -6.0}) {
        SCOPED_TRACE(alpha);
        const Flow flow(alpha);
        TestWing t;
        WingShape s;
        s.dihedralDeg = 5.0;
        MakeWing(t, s, flow.wake);
        const auto panels = CollectPanels({&t.wing});
        std::vector<std::unique_ptr<TWirbel>> copies;
        std::vector<std::unique_ptr<TPUNKT>> markers;
        FindPenetrationPoints(panels, {}, copies, markers);
        EXPECT_TRUE(markers.empty());
        int excluded = 0;
        for (const auto &c : copies) {
            excluded += c->Excluded;
            EXPECT_NE(c->Source, nullptr);
            EXPECT_TRUE(c->Kind == 3 || c->Kind == 4);
            EXPECT_LE(c->Box[0], c->Box[1]);
            EXPECT_EQ(c->Box[0], std::min(c->StartPoint.x, c->EndPoint.x));
        }
        EXPECT_EQ(excluded, 11); // one per leg
    }
}

} // namespace
