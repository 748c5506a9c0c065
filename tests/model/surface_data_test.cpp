// Segments and surfaces as data: defaults, ids, cloning, the segment list,
// the edge rule and the sweep of chord lines.
#include "Routinen.h"
#include "surface_fixture.h"

#include <cmath>

TEST(Segment, NewSegmentDefaults)
{
    // A freshly constructed segment already owns a profile object, but it has no points until one
    // is loaded.
    TSEGMENT s;
    EXPECT_EQ(s.Distribution, 3);
    EXPECT_EQ(s.SpanwisePanels, 1);
    EXPECT_EQ(s.FlapChordLeft, 25.0);
    EXPECT_EQ(s.FlapChordRight, 25.0);
    EXPECT_EQ(s.ControlPointPos, 75.0);
    EXPECT_FALSE(s.FuselageOverlap);
    EXPECT_EQ(s.Width, 0.0);
    ASSERT_NE(s.Profile, nullptr);
    EXPECT_EQ(s.Profile->PointCount(), 0);
    EXPECT_TRUE(s.SectionProfiles.empty());
    EXPECT_TRUE(s.VolumeSections.empty());
}

TEST(Segment, IdsCountFromANewSceneAndClonesGetTheirOwn)
{
    // The ids 1 and 2 show that the counter is incremented before it is assigned. The clone draws
    // the next value, 3, instead of copying a's id.
    SegmentIdCounter = 0; // what a new scene does
    TSEGMENT a;
    TSEGMENT b;
    EXPECT_EQ(a.Id, 1);
    EXPECT_EQ(b.Id, 2);
    std::unique_ptr<TSEGMENT> c(a.Clone());
    EXPECT_EQ(c->Id, 3);
}

TEST(Segment, CloneCopiesStoredValuesAndAnIndependentProfileButNoSections)
{
    auto f = MakeSurface(0.2, {{.width = 0.8, .chord = 0.15, .sweep = 5, .twist = -1, .dihedral = 3, .strips = 4,
                                .flapAngle = 7, .flapLeft = 20, .flapRight = 30}});
    TSEGMENT &s = *f->GetSegment(0);
    s.FuselageOverlap = true;
    s.ControlPointPos = 60;
    s.ChordRefPoint = 25;
    s.SweepRefPoint = 50;
    s.FlapGroup = 2;
    s.FlapInverse = true;
    s.Distribution = 1;
    s.ManualCoefficients = true;
    s.Alfa0Manual = -2.5;
    s.Cm0Manual = -0.05;
    s.SavedFlapAngle = 9;
    // Each of the five section lists gets one entry so that the clone's empty lists show that
    // Clone drops them.
    for (TSectionList *list : {&s.SectionProfiles, &s.CamberSections, &s.DrawSections, &s.SurfaceSections,
                               &s.VolumeSections})
        list->push_back(std::make_unique<TProfil>());

    // The stored inputs carry over, but SavedFlapAngle does not: it is 9 in the source and 0 in
    // the clone.
    std::unique_ptr<TSEGMENT> c(s.Clone());
    EXPECT_TRUE(c->FuselageOverlap);
    EXPECT_EQ(c->ControlPointPos, 60);
    EXPECT_EQ(c->Width, 0.8);
    EXPECT_EQ(c->Chord, 0.15);
    EXPECT_EQ(c->ChordRefPoint, 25);
    EXPECT_EQ(c->Sweep, 5);
    EXPECT_EQ(c->SweepRefPoint, 50);
    EXPECT_EQ(c->Twist, -1);
    EXPECT_EQ(c->Dihedral, 3);
    EXPECT_EQ(c->SpanwisePanels, 4);
    EXPECT_EQ(c->FlapChordLeft, 20);
    EXPECT_EQ(c->FlapChordRight, 30);
    EXPECT_EQ(c->FlapAngle, 7);
    EXPECT_EQ(c->FlapGroup, 2);
    EXPECT_TRUE(c->FlapInverse);
    EXPECT_EQ(c->Distribution, 1);
    EXPECT_TRUE(c->ManualCoefficients);
    EXPECT_EQ(c->Alfa0Manual, -2.5);
    EXPECT_EQ(c->Cm0Manual, -0.05);
    EXPECT_EQ(c->SavedFlapAngle, 0);
    EXPECT_EQ(c->SweepDepthAbs, 0);
    EXPECT_TRUE(c->SectionProfiles.empty());
    EXPECT_TRUE(c->CamberSections.empty());
    EXPECT_TRUE(c->DrawSections.empty());
    EXPECT_TRUE(c->SurfaceSections.empty());
    EXPECT_TRUE(c->VolumeSections.empty());

    // The clone's profile survives the source.
    const int points = s.Profile->PointCount();
    // Resetting f destroys the surface with its segment and that segment's profile. The clone
    // still reads the same point count and the file name set by SetDefaultProfile.
    f.reset();
    EXPECT_EQ(c->Profile->PointCount(), points);
    EXPECT_EQ(c->Profile->FileName, "Naca0010.dat");
}

TEST(Surface, NewSurfaceDefaults)
{
    // The constructor argument becomes Kind. Other fields start at the values checked below.
    TFLAECHE f(1);
    EXPECT_EQ(f.Kind, 1);
    EXPECT_EQ(f.ChordwisePanels, 8);
    EXPECT_EQ(f.Distribution, 3);
    EXPECT_EQ(f.VolumePanelCount, 30);
    EXPECT_EQ(f.Mass, 0.2);
    EXPECT_EQ(f.CirculationPreset, 1.0);
    EXPECT_TRUE(f.Visible);
    EXPECT_TRUE(f.ExportDxf);
    EXPECT_TRUE(f.ExportStl);
    EXPECT_TRUE(f.Alfa0Cm0Optimisation);
    EXPECT_EQ(f.Name, "noname");
    EXPECT_EQ(f.ViewMargin, 20);
    EXPECT_EQ(f.ViewZoom, 1.0);
    EXPECT_EQ(f.SegmentCount(), 0);
    EXPECT_EQ(f.RootProfile->PointCount(), 0);
    EXPECT_EQ(f.Panels.RowCount(), 0);
    EXPECT_EQ(f.Results.RowCount(), 0);
}

TEST(Surface, SegmentListAccessAndEdits)
{
    TFLAECHE f(0);
    EXPECT_EQ(f.GetSegment(-1), nullptr);
    EXPECT_EQ(f.GetSegment(0), nullptr);
    // The test never deletes a, b or c itself; they are handed to the surface.
    auto *a = new TSEGMENT;
    auto *b = new TSEGMENT;
    auto *c = new TSEGMENT;
    a->Width = 1;
    b->Width = 2;
    c->Width = 3;
    // AddSegment returns the new index. Inserting b at 1 shifts c to index 2, giving the order a,
    // b, c with widths 1, 2 and 3.
    EXPECT_EQ(f.AddSegment(a), 0);
    EXPECT_EQ(f.AddSegment(c), 1);
    f.InsertSegment(1, b);
    ASSERT_EQ(f.SegmentCount(), 3);
    EXPECT_EQ(f.GetSegment(1), b);
    // An index equal to the count is already out of range.
    EXPECT_EQ(f.GetSegment(f.SegmentCount()), nullptr);
    EXPECT_EQ(f.GetSegmentWidth(2), 3.0);
    f.DeleteSegment(0);
    EXPECT_EQ(f.SegmentCount(), 2);
    EXPECT_EQ(f.GetSegment(0), b);
    // Bad indices do no harm.
    f.DeleteSegment(5);
    f.DeleteSegment(-1);
    EXPECT_EQ(f.SegmentCount(), 2);
    // Width lookups for a missing index give 0 rather than failing.
    EXPECT_EQ(f.GetSegmentWidth(9), 0.0);
}

TEST(Surface, ClearResultsEmptiesTheResultGrid)
{
    TFLAECHE f(0);
    // Setting cell (2, 3) makes the grid grow to hold it. ClearResults drops every row, whatever
    // its size.
    f.Results.SetItem(0, 0, new TErgebnis);
    f.Results.SetItem(2, 3, new TErgebnis);
    f.ClearResults();
    EXPECT_EQ(f.Results.RowCount(), 0);
    f.Results.SetItem(1, 1, new TErgebnis); // freed by the destructor
}

TEST(Surface, CloneKeepsWhatComputesAndResetsNameAndEditingState)
{
    auto f = MakeSurface(0.25, {{.width = -1, .chord = 0.1}, {.width = 1, .chord = 0.12}});
    f->Kind = 2;
    f->Name = "Hoehenleitwerk";
    f->Position = {0.7, 0, 0.05};
    f->RootTwist = 1.5;
    f->SetAngle = -2;
    f->ChordwisePanels = 6;
    f->Distribution = 2;
    f->CurrentSegment = 1;
    f->Mass = 0.05;
    f->ManualCoefficients = true;
    f->Alfa0Manual = -1;
    f->Cm0Manual = -0.02;
    f->Alfa0Cm0Optimisation = false;
    f->ChordRefPoint = 40;
    f->VolumePanelCount = 50;
    f->CirculationPreset = 3;
    f->Visible = false;

    // The clone copies geometry and computation inputs, including CurrentSegment. Name,
    // ChordRefPoint, VolumePanelCount, CirculationPreset and Visible go back to the
    // NewSurfaceDefaults values.
    std::unique_ptr<TFLAECHE> c(f->Clone());
    EXPECT_EQ(c->Kind, 2);
    EXPECT_EQ(c->Name, "noname");
    EXPECT_EQ(c->Position.x, 0.7);
    EXPECT_EQ(c->Position.z, 0.05);
    EXPECT_EQ(c->RootTwist, 1.5);
    EXPECT_EQ(c->SetAngle, -2);
    EXPECT_EQ(c->RootChord, 0.25);
    EXPECT_EQ(c->ChordwisePanels, 6);
    EXPECT_EQ(c->Distribution, 2);
    EXPECT_EQ(c->CurrentSegment, 1);
    EXPECT_EQ(c->Mass, 0.05);
    EXPECT_TRUE(c->ManualCoefficients);
    EXPECT_EQ(c->Alfa0Manual, -1);
    EXPECT_EQ(c->Cm0Manual, -0.02);
    EXPECT_FALSE(c->Alfa0Cm0Optimisation); // a copy computes as its source does
    // 35 points is the size of the default profile given to the root by MakeSurface.
    EXPECT_EQ(c->RootProfile->PointCount(), 35);
    EXPECT_EQ(c->ChordRefPoint, 0);
    EXPECT_EQ(c->VolumePanelCount, 30);
    EXPECT_EQ(c->CirculationPreset, 1.0);
    EXPECT_TRUE(c->Visible);
    ASSERT_EQ(c->SegmentCount(), 2);
    EXPECT_EQ(c->GetSegment(0)->Width, -1);
    EXPECT_EQ(c->GetSegment(1)->Chord, 0.12);
    // The segments are new objects with the source's inputs and empty section lists.
    EXPECT_NE(c->GetSegment(0), f->GetSegment(0));
    EXPECT_TRUE(c->GetSegment(0)->SectionProfiles.empty());
}

// --- edge rule ---

TEST(EdgeValues, SingleSegmentOnEitherSide)
{
    // For a right segment (positive width) the root supplies the left edge: chord 0.2 and twist
    // RootTwist 1. The segment supplies the right edge. A negative width swaps the two, which is
    // why index a selects from the root-first arrays.
    for (const double width : {1.0, -1.0}) {
        auto f = MakeSurface(0.2, {{.width = width, .chord = 0.1, .twist = -2}});
        f->RootTwist = 1;
        double l, r;
        f->GetSegmentChords(0, l, r);
        const double rootFirst[2] = {0.2, 0.1};
        const int a = width > 0 ? 0 : 1;
        EXPECT_EQ(l, rootFirst[a]) << width;
        EXPECT_EQ(r, rootFirst[1 - a]) << width;
        f->GetSegmentTwists(0, l, r);
        const double twists[2] = {1, -2};
        EXPECT_EQ(l, twists[a]) << width;
        EXPECT_EQ(r, twists[1 - a]) << width;
        TProfil *pl = nullptr, *pr = nullptr;
        f->GetSegmentProfiles(0, pl, pr);
        EXPECT_EQ(width > 0 ? pl : pr, f->RootProfile.get());
        EXPECT_EQ(width > 0 ? pr : pl, f->GetSegment(0)->Profile.get());
    }
}

TEST(EdgeValues, LeftSegmentsTakeTheirInnerEdgeFromTheNextLeftSegmentOrTheRoot)
{
    // The list runs from -y to +y. A left segment takes its inner (right) edge from the next
    // segment toward the root, or from the root when it is the innermost left one. A right segment
    // takes its left edge from the root.
    auto f = MakeSurface(0.3, {{.width = -0.5, .chord = 0.1, .twist = -3},
                               {.width = -0.5, .chord = 0.2, .twist = -1},
                               {.width = 1.0, .chord = 0.15, .twist = 2}});
    f->RootTwist = 0.5;
    struct Case {
        int index;
        double chordL, chordR, twistL, twistR;
    };
    const Case cases[] = {
        {0, 0.1, 0.2, -3, -1},   // left tip: right edge from the left inner segment
        {1, 0.2, 0.3, -1, 0.5},  // left inner: right edge from the root
        {2, 0.3, 0.15, 0.5, 2},  // right: left edge from the root
    };
    for (const Case &c : cases) {
        double l, r;
        f->GetSegmentChords(c.index, l, r);
        EXPECT_EQ(l, c.chordL) << c.index;
        EXPECT_EQ(r, c.chordR) << c.index;
        f->GetSegmentTwists(c.index, l, r);
        EXPECT_EQ(l, c.twistL) << c.index;
        EXPECT_EQ(r, c.twistR) << c.index;
    }
    TProfil *pl = nullptr, *pr = nullptr;
    f->GetSegmentProfiles(0, pl, pr);
    EXPECT_EQ(pr, f->GetSegment(1)->Profile.get());
}

TEST(EdgeValues, ZeroWidthAmongSeveralKeepsStartValues)
{
    // With zero width among several segments, the edge getters return neither the root chord 0.3
    // nor the segment chord 0.1 but 0.2 on both sides, twist 0 and no profiles.
    auto f = MakeSurface(0.3, {{.width = 0.0, .chord = 0.1, .twist = 4}, {.width = 1.0, .chord = 0.15}});
    double l, r;
    f->GetSegmentChords(0, l, r);
    EXPECT_EQ(l, 0.2);
    EXPECT_EQ(r, 0.2);
    f->GetSegmentTwists(0, l, r);
    EXPECT_EQ(l, 0.0);
    EXPECT_EQ(r, 0.0);
    TProfil *pl = nullptr, *pr = nullptr;
    f->GetSegmentProfiles(0, pl, pr);
    EXPECT_EQ(pl, nullptr);
    EXPECT_EQ(pr, nullptr);
    // Sweep lines of a segment without span do not bring anything down.
    f->GetSegment(0)->Sweep = 10;
    // The stored sweep is returned unchanged, and setting a line sweep leaves it as it is.
    EXPECT_EQ(f->GetLineSweep(0, 50), 10);
    f->SetSweepFromLine(0, 50, 30);
    EXPECT_EQ(f->GetSegment(0)->Sweep, 10);
}

TEST(LineSweep, ChordLinesOfTaperedAndStraightSegments)
{
    // The chord tapers from 0.3 to 0.2 over width 1 with a straight leading edge. The
    // trailing-edge line (100 %) therefore comes forward by 0.1 over 1, giving atan(-0.1) ≈ -5.71
    // degrees, where 57.2957… converts radians to degrees. The 0 % line is the leading edge
    // itself.
    auto f = MakeSurface(0.3, {{.width = 1.0, .chord = 0.2, .sweep = 0}});
    EXPECT_NEAR(f->GetLineSweep(0, 100), std::atan(-0.1) * 57.29577951308232, 1e-12);
    EXPECT_NEAR(f->GetLineSweep(0, 100), -5.71, 0.005);
    EXPECT_NEAR(f->GetLineSweep(0, 0), 0.0, 1e-15);

    // Equal chords: every line has the leading-edge sweep; the left side too.
    for (const double width : {0.7, -0.7}) {
        // Equal chords make every chord line parallel to the leading edge.
        auto g = MakeSurface(0.2, {{.width = width, .chord = 0.2, .sweep = 12}});
        for (const double p : {0.0, 25.0, 100.0})
            EXPECT_NEAR(g->GetLineSweep(0, p), 12.0, 1e-12) << width << " " << p;
    }

    // A tapered left segment: its outer edge is its left edge.
    auto left = MakeSurface(0.3, {{.width = -1.0, .chord = 0.2}});
    // The mirrored left segment must give the same 100 % line sweep as the right one.
    EXPECT_NEAR(left->GetLineSweep(0, 100), f->GetLineSweep(0, 100), 1e-12);
}

TEST(LineSweep, SettingALineSweepRoundTrips)
{
    auto f = MakeSurface(0.3, {{.width = 0.8, .chord = 0.12, .sweep = 7}});
    for (const double p : {0.0, 25.0, 70.0, 100.0}) {
        // Reading a line's sweep and writing it back must restore the leading-edge sweep of 7 for
        // every chord position.
        f->SetSweepFromLine(0, p, f->GetLineSweep(0, p));
        EXPECT_NEAR(f->GetSegment(0)->Sweep, 7.0, 1e-12) << p;
    }
    f->SetSweepFromLine(0, 25, 0);
    EXPECT_NEAR(f->GetLineSweep(0, 25), 0.0, 1e-12);
    // Shrinking the chord from 0.3 to 0.12 pulls the quarter-chord line forward, so a straight
    // quarter line needs a leading edge that sweeps back.
    EXPECT_GT(f->GetSegment(0)->Sweep, 0.0); // the tapered leading edge sweeps back
}
