// Panels of a surface from its deflected sections.
#include "aircraft_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 31-point contour sections at both edges of every segment (a thin diamond).
void AddVolumeSections(TSEGMENT &s, double y0, double y1, double chord)
{
    // Each of the two edges gets its own contour at its own y, so the segment ends up with two
    // volume sections.
    for (double y : {y0, y1}) {
        auto c = std::make_unique<TProfil>();
        for (int i = 0; i <= 30; ++i) {
            const double t = i / 30.0; // trailing edge, nose at i = 15, trailing edge
            // With chord 0.24, i = 0 gives x = 0.24, i = 15 gives x = 0 and i = 30 gives x = 0.24
            // again, so the contour runs from the trailing edge around the nose and back.
            const double x = chord * std::abs(1 - 2 * t);
            // Points before the nose lie above and the rest below, and the sine is zero up to
            // rounding at x = 0 and x = chord, so nose and trailing edge sit at z = 0.
            c->AddPoint(x, y, (i < 15 ? 0.01 : -0.01) * std::sin(M_PI * x / chord) / 3.0);
        }
        s.VolumeSections.push_back(std::move(c));
    }
}

TEST(PanelGeneration, RightSegmentGridRowsColumnsAndStamps)
{
    SceneFixture f;
    TFLAECHE *w = new TFLAECHE(0);
    w->ChordwisePanels = 8;
    w->Position = {0.1, 0.0, 0.2};
    TSEGMENT *s = AddFlatSegment(*w, 0.0, 0.6, 0.24, 2);
    s->FuselageOverlap = true;
    s->ControlPointPos = 50;
    AddVolumeSections(*s, 0.0, 0.6, 0.24);
    // An empty wing is added first so that w gets index 1, which WingIndex is checked against
    // below.
    f.Aircraft().AddWing(new TFLAECHE(0));
    f.Aircraft().AddWing(w);
    w->CreatePanels(1);

    ASSERT_EQ(w->Panels.RowCount(), 2);
    EXPECT_EQ(w->Panels.RowLength(0), 8);
    const TPAN *lead = w->Panels.Get<TPAN>(0, 0);
    const TPAN *trail = w->Panels.Get<TPAN>(1, 7);
    // Row 0 borders the root; column 0 touches the leading edge.
    EXPECT_NEAR(lead->GetCorner(3)->Y, 0.0, 1e-15);
    EXPECT_NEAR(lead->GetCorner(3)->X, 0.1, 1e-15);
    // The outer trailing corner lies at the position's x of 0.1 plus the chord of 0.24, at the
    // segment's outer edge y = 0.6.
    EXPECT_NEAR(trail->GetCorner(1)->X, 0.34, 1e-15);
    EXPECT_NEAR(trail->GetCorner(1)->Y, 0.6, 1e-15);
    EXPECT_EQ(trail->WingIndex, 1);
    EXPECT_EQ(trail->SegmentIndex, 0);
    EXPECT_EQ(trail->SegmentStripIndex, 1);
    EXPECT_EQ(trail->StripIndex, 1);
    EXPECT_EQ(trail->ChordIndex, 7);
    EXPECT_EQ(trail->Side, 1);
    EXPECT_EQ(trail->Grid, &w->Panels);
    EXPECT_EQ(trail->BoundVortex->Strength, 99999.0);
    EXPECT_EQ(trail->DisplayFlags[0], 2);
    EXPECT_EQ(trail->GetCorner(0)->Color, PanelColour);
    // Column 7 spans 7/8 to 8/8 of the chord, so its middle is 0.1 + 0.225 = 0.325.
    EXPECT_NEAR(trail->ControlPoint.x, 0.1 + 0.24 * 7.5 / 8, 1e-12); // mid-chord with the fuselage rule
    EXPECT_NEAR(trail->Normal.z, 1.0, 1e-15);

    // The 31 contour points give 30 panels between the two sections, all in one row.
    ASSERT_EQ(w->VolumePanels.RowCount(), 1);
    EXPECT_EQ(w->VolumePanels.RowLength(0), 30);
    EXPECT_EQ(w->VolumePanels.Get<TPAN>(0, 0)->Grid, &w->VolumePanels);
}

TEST(PanelGeneration, CornersOfComputationPanelsAreRoundedToEightDecimals)
{
    SceneFixture f;
    TFLAECHE *w = new TFLAECHE(0);
    w->ChordwisePanels = 3;
    // An x position of 1/3 gives corners with endless decimals, so an unrounded corner would keep
    // a fraction after scaling by 1e8.
    w->Position = {1.0 / 3.0, 0, 0};
    AddFlatSegment(*w, 0.0, 0.7, 0.1, 3);
    AddVolumeSections(*w->Segments[0], 0.0, 0.7, 0.1);
    f.Aircraft().AddWing(w);
    w->CreatePanels(0);
    const TPAN *p = w->Panels.Get<TPAN>(1, 1);
    for (int i = 0; i < 4; ++i) {
        const double x = p->GetCorner(i)->X, y = p->GetCorner(i)->Y;
        EXPECT_NEAR(x * 1e8, std::round(x * 1e8), 1e-6) << i;
        EXPECT_NEAR(y * 1e8, std::round(y * 1e8), 1e-6) << i;
    }
    const double vx = w->VolumePanels.Get<TPAN>(0, 3)->GetCorner(0)->X;
    EXPECT_GT(std::abs(vx * 1e8 - std::round(vx * 1e8)), 1e-6); // volume corners unrounded
}

TEST(PanelGeneration, MirroredHalvesAndRepeatedCalls)
{
    SceneFixture f;
    TFLAECHE *w = FlatSurface(1.2, 0.2, 2, 8);
    f.Aircraft().AddWing(w);
    w->CreatePanels(0);
    // Mirroring doubles the two rows to four: rows 0 and 1 belong to the left half, rows 2 and 3
    // to the right half.
    ASSERT_EQ(w->Panels.RowCount(), 4);
    EXPECT_EQ(w->Panels.Get<TPAN>(0, 0)->Side, -1);
    EXPECT_EQ(w->Panels.Get<TPAN>(1, 3)->Side, -1);
    EXPECT_EQ(w->Panels.Get<TPAN>(2, 3)->Side, 1);
    EXPECT_NEAR(w->Panels.Get<TPAN>(0, 0)->GetCorner(3)->Y, -0.6, 1e-15); // row 0 at the left tip
    const int before = NextPanelNumber();
    w->CreatePanels(0);
    // The second call builds 4 rows of 8, that is 32 new panels, while the row count stays at 4,
    // so the earlier rows are replaced and not kept.
    EXPECT_EQ(NextPanelNumber(), before + 32);
    EXPECT_EQ(w->Panels.RowCount(), 4);
    w->ChordwisePanels = 0;
    // With no chordwise panels the grid is emptied instead of keeping the last result.
    w->CreatePanels(0);
    EXPECT_EQ(w->Panels.RowCount(), 0);
}

} // namespace
