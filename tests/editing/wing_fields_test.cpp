// The root, segment and coefficient fields of the wing tab, on the model
// without a window: every row's checks, the chord and sweep geometry, the
// selections and the endings.
#include "FieldTables.h"
#include "Routinen.h"
#include "WingEdits.h"
#include "aircraft_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Stands in for the window. It records each message number and each host call by name, in order,
// and MirrorAlways returns Mirror, so a test can switch "immer Spiegeln" without a window.
class RecordingHost : public TFieldHost {
public:
    void ShowMessage(int n) override { Messages.push_back(n); }
    void PushUndoSnapshot() override { Steps.push_back("snapshot"); }
    void RefreshControls() override { Steps.push_back("refresh"); }
    void RedrawViews() override { Steps.push_back("redraw"); }
    bool MirrorAlways() const override { return Mirror; }
    void CenterMarkerOnSegment() override { Steps.push_back("marker"); }
    void ClearWingList() override { Steps.push_back("list"); }
    int Count(const std::string &step) const { return int(std::count(Steps.begin(), Steps.end(), step)); }
    std::vector<int> Messages;
    std::vector<std::string> Steps;
    bool Mirror = false;
};

// A surface of root chord 0.2 with one segment of half span 0.5 and chord 0.15
// on each side: index 0 is the left one, index 1 the right one.
struct WingFixture : SceneFixture {
    // One surface with 3 chordwise and 2 spanwise panels per segment, as the rows below read back.
    // The panel system is prepared so panel-count checks start from current numbers.
    WingFixture()
    {
        Aircraft().AddWing(RealSurface(0, 0.5, 0.2, 0.15, 2, 3, {}));
        Aircraft().PreparePanelSystem();
    }
    // Follows CurrentWing, so after a commit to Edit17 this returns the newly selected surface.
    TFLAECHE &Wing() { return *Aircraft().GetWing(Aircraft().CurrentWing); }
    TSEGMENT &Segment(int i) { return *Wing().GetSegment(i); }
    // Looks the field up by its control name, and sets CurrentSegment before building the target
    // so the commit and any mirroring act on that segment. Variant selects a field's notation: for
    // Edit64, 2 is a depth and 1 an absolute x.
    TCommitResult Commit(const char *field, const std::string &text, int segment = 1, int variant = 1)
    {
        const TFieldEntry *e = FindFieldEntry(field);
        EXPECT_NE(e, nullptr) << field;
        Wing().CurrentSegment = segment;
        TFieldTarget t{&Scene, &Aircraft(), &Wing(), Wing().GetSegment(segment), segment, variant};
        return CommitField(*e, text, true, t, Host);
    }
    RecordingHost Host;
};

// Degrees per radian (180 / pi), used to turn 89° into the tangent limit below.
constexpr double Deg = 57.29577951308232;

// Each row commits one text to a fresh fixture and reads the stored value back. For a refused row,
// expected is the fixture's untouched value; for example Edit24 "-0.00001" gives message 18 and
// the mass stays 0.2.
TEST(WingFields, EveryRowAcceptsOrNamesItsMessage)
{
    using G = std::function<double(WingFixture &)>;
    const G mass = [](WingFixture &f) { return f.Wing().Mass; };
    const G rootX = [](WingFixture &f) { return f.Wing().Position.x; };
    const G rootChord = [](WingFixture &f) { return f.Wing().RootChord; };
    const G rootRef = [](WingFixture &f) { return f.Wing().ChordRefPoint; };
    const G chordPanels = [](WingFixture &f) { return double(f.Wing().ChordwisePanels); };
    const G volumePanels = [](WingFixture &f) { return double(f.Wing().VolumePanelCount); };
    const G rootTwist = [](WingFixture &f) { return f.Wing().RootTwist; };
    const G setAngle = [](WingFixture &f) { return f.Wing().SetAngle; };
    const G alfa0 = [](WingFixture &f) { return f.Wing().Alfa0Manual; };
    const G cm0 = [](WingFixture &f) { return f.Wing().Cm0Manual; };
    const G point = [](WingFixture &f) { return f.Segment(1).ControlPointPos; };
    const G leftWidth = [](WingFixture &f) { return f.Segment(0).Width; };
    const G chord = [](WingFixture &f) { return f.Segment(1).Chord; };
    const G segRef = [](WingFixture &f) { return f.Segment(0).ChordRefPoint; };
    const G dihedral = [](WingFixture &f) { return f.Segment(1).Dihedral; };
    const G sweep = [](WingFixture &f) { return f.Segment(1).Sweep; };
    const G sweepRef = [](WingFixture &f) { return f.Segment(0).SweepRefPoint; };
    const G twist = [](WingFixture &f) { return f.Segment(1).Twist; };
    const G spanPanels = [](WingFixture &f) { return double(f.Segment(1).SpanwisePanels); };
    const G segAlfa0 = [](WingFixture &f) { return f.Segment(1).Alfa0Manual; };
    const G segCm0 = [](WingFixture &f) { return f.Segment(1).Cm0Manual; };
    const G wing = [](WingFixture &f) { return double(f.Aircraft().CurrentWing); };
    const G segment = [](WingFixture &f) { return double(f.Wing().CurrentSegment); };
    const struct Case {
        const char *field;
        const char *text;
        int message;  // 0: accepted
        G stored;
        double expected;
        // Defaults to the right segment; rows for the left one pass 0.
        int segment = 1;
    } cases[] = {
        {"Edit24", "0", 0, mass, 0},
        {"Edit24", "-0.00001", 18, mass, 0.2},
        {"Edit29", "1,5", 0, rootX, 1.5},
        {"Edit29", "x", 2, rootX, 0},
        {"Edit23", "0.00001", 0, rootChord, 0.00001},
        {"Edit23", "0.000009", 3, rootChord, 0.2},
        {"Edit48", "100", 0, rootRef, 100},
        {"Edit48", "100.00001", 4, rootRef, 0},
        {"Edit8", "0", 10, chordPanels, 3},
        {"Edit8", "acht", 10, chordPanels, 3},
        {"Edit8", "1", 0, chordPanels, 1},
        // The panel counts stop where a project file stops (12 panels: 4 strips of 3).
        {"Edit8", "100", 0, chordPanels, 100},
        {"Edit8", "101", 19, chordPanels, 3},
        {"Edit44", "9", 30, volumePanels, 30},
        {"Edit44", "10", 0, volumePanels, 10},
        {"Edit44", "1000", 0, volumePanels, 1000},
        {"Edit44", "1001", 32, volumePanels, 30},
        {"Edit41", "45", 0, rootTwist, 45},
        {"Edit41", "45.1", 13, rootTwist, 0},
        {"Edit39", "-90.5", 5, setAngle, 0},
        {"Edit68", "-2,5", 0, alfa0, -2.5},
        {"Edit68", "a", 2, alfa0, 0},
        {"Edit69", "-0.1234567", 0, cm0, -0.12346},
        {"Edit74", "100", 0, point, 100},
        {"Edit74", "100.1", 4, point, 75},
        {"Edit74", "x", 4, point, 75},
        {"Edit10", "0.3", 0, leftWidth, -0.3, 0},
        {"Edit10", "0.000009", 3, leftWidth, -0.5, 0},
        {"Edit6", "0", 3, chord, 0.15},
        {"Edit6", "0.1", 0, chord, 0.1},
        {"Edit46", "101", 4, segRef, 0},
        {"Edit46", "40", 0, segRef, 40},
        {"Edit19", "5", 0, dihedral, 5},
        {"Edit11", "89.5", 9, sweep, 0},
        {"Edit49", "-1", 4, sweepRef, 0},
        {"Edit49", "50", 0, sweepRef, 50},
        {"Edit13", "-46", 13, twist, 0},
        {"Edit9", "0", 10, spanPanels, 2},
        {"Edit9", "2.5", 10, spanPanels, 2},
        {"Edit9", "4", 0, spanPanels, 4},
        {"Edit9", "8331", 0, spanPanels, 8331},  // 24999 panels
        {"Edit9", "8332", 25, spanPanels, 2},
        {"Edit70", "1,5", 0, segAlfa0, 1.5},
        {"Edit71", "x", 2, segCm0, 0},
        // A number that is not whole does not move the selection.
        {"Edit17", "abc", 23, wing, 0},
        {"Edit2", "1.5", 23, segment, 1},
    };
    // A fresh fixture per row, so a refused row is compared with the defaults and not with an
    // earlier row's result.
    for (const Case &c : cases) {
        WingFixture f;
        SCOPED_TRACE(std::string(c.field) + " '" + c.text + "'");
        const TCommitResult r = f.Commit(c.field, c.text, c.segment);
        // Checked for both outcomes: an accepted row stores the parsed or rounded value, e.g.
        // Edit69 "-0.1234567" becomes -0.12346. Edit10's 0.3 is stored as -0.3 because left widths
        // are negative.
        EXPECT_NEAR(c.stored(f), c.expected, 1e-12);
        // Accepted means exactly one snapshot and one refresh. Refused means exactly the row's
        // message and no host call at all, so nothing is snapshotted or redrawn.
        if (c.message == 0) {
            EXPECT_EQ(r, TCommitResult::Committed);
            EXPECT_TRUE(f.Host.Messages.empty());
            EXPECT_EQ(f.Host.Count("snapshot"), 1);
            EXPECT_EQ(f.Host.Count("refresh"), 1);
        } else {
            EXPECT_EQ(f.Host.Messages, std::vector<int>{c.message});
            EXPECT_TRUE(f.Host.Steps.empty());
        }
    }
}

// 300 spanwise panels on the right plus 2 on the left make 302 strips. 83 x 302 = 25066 passes the
// limit and gives message 25; 82 x 302 = 24764 fits.
TEST(WingFields, AChordwiseCountBeyondThePanelTotalIsRefused)
{
    WingFixture f;
    f.Segment(1).SpanwisePanels = 300;  // 302 strips
    EXPECT_EQ(f.Commit("Edit8", "83"), TCommitResult::OutOfRange);  // 25066 panels
    EXPECT_EQ(f.Host.Messages, std::vector<int>{25});
    EXPECT_EQ(f.Wing().ChordwisePanels, 3);
    EXPECT_EQ(f.Commit("Edit8", "82"), TCommitResult::Committed);  // 24764
    EXPECT_EQ(f.Wing().ChordwisePanels, 82);
}

TEST(WingFields, RootChordKeepsItsReferencePointAndReanglesTheRootNeighbours)
{
    WingFixture f;
    f.Wing().ChordRefPoint = 25;
    ASSERT_EQ(f.Commit("Edit23", "0.3"), TCommitResult::Committed);
    EXPECT_NEAR(f.Wing().Position.x, -0.025, 1e-12);
    EXPECT_NEAR(f.Segment(0).Sweep, 2.86241, 1e-5);
    EXPECT_NEAR(f.Segment(1).Sweep, 2.86241, 1e-5);
    EXPECT_DOUBLE_EQ(f.Wing().RootChord, 0.3);

    // About the leading edge nothing else moves.
    WingFixture g;
    ASSERT_EQ(g.Commit("Edit23", "0.3"), TCommitResult::Committed);
    EXPECT_EQ(g.Wing().Position.x, 0.0);
    EXPECT_EQ(g.Segment(0).Sweep, 0.0);
    EXPECT_EQ(g.Segment(1).Sweep, 0.0);
}

TEST(WingFields, RootChordReanglesOnlyTheSegmentsThatStartAtTheRoot)
{
    // Right side only: index 0; left side only: the last index; a neighbour
    // of width 0 (a file can hold one) keeps its sweep.
    const struct {
        std::vector<double> widths;
        std::vector<bool> reangled;
    } cases[] = {
        {{0.5, 0.5}, {true, false}},
        {{-0.5, -0.5}, {false, true}},
        {{-0.5, 0.0}, {true, false}},
    };
    for (const auto &c : cases) {
        TFLAECHE w(0);
        w.RootChord = 0.2;
        w.ChordRefPoint = 50;
        for (double width : c.widths) {
            auto *s = new TSEGMENT;
            s->Width = width;
            s->Chord = 0.2;
            w.AddSegment(s);
        }
        // With the reference at 50 % a chord of 0.1 moves the root leading edge back by 0.05. Only
        // a segment with non-zero width and its inner end at the root gets a non-zero sweep.
        ChangeRootChord(w, 0.1);
        for (size_t i = 0; i < c.widths.size(); ++i) {
            const double sweep = w.GetSegment(int(i))->Sweep;
            EXPECT_TRUE(std::isfinite(sweep));
            EXPECT_EQ(sweep != 0.0, c.reangled[i]) << "segment " << i;
        }
    }
}

TEST(WingFields, SegmentChordReanglesTheSegmentAndItsOuterNeighbour)
{
    // Right segments of width 0.5 and chord 0.2, reference point 25 %.
    const struct {
        std::vector<double> widths;
        int index;
        std::vector<double> sweeps;
    } cases[] = {
        {{0.5, 0.5}, 0, {2.86241, -2.86241}},
        {{0.5, 0.5}, 1, {0, 2.86241}},       // the outermost right one
        {{-0.5, -0.5}, 1, {-2.86241, 2.86241}},
        {{-0.5, -0.5}, 0, {2.86241, 0}},     // the outermost left one
        {{0.0, 0.5}, 0, {0, 0}},             // width 0: nothing to turn
        {{0.5, 0.0}, 0, {2.86241, 0}},
    };
    for (const auto &c : cases) {
        TFLAECHE w(0);
        w.RootChord = 0.2;
        for (double width : c.widths) {
            auto *s = new TSEGMENT;
            s->Width = width;
            s->Chord = 0.2;
            s->ChordRefPoint = 25;
            w.AddSegment(s);
        }
        ChangeSegmentChord(w, c.index, 0.1);
        EXPECT_DOUBLE_EQ(w.GetSegment(c.index)->Chord, 0.1);
        for (size_t i = 0; i < c.sweeps.size(); ++i)
            EXPECT_NEAR(w.GetSegment(int(i))->Sweep, c.sweeps[i], 1e-5) << "segment " << i << " of " << c.index;
    }
}

// The typed 30° is the sweep of the 25 % line. Because the chord tapers from 0.2 to 0.15, the
// stored leading-edge Sweep differs from 30 by more than 0.1, and GetLineSweep(1, 25) reads 30
// back.
TEST(WingFields, SweepAboutTheReferenceLineAndAsADepth)
{
    WingFixture f;
    f.Segment(1).SweepRefPoint = 25;
    ASSERT_EQ(f.Commit("Edit11", "30"), TCommitResult::Committed);
    EXPECT_GT(std::fabs(f.Segment(1).Sweep - 30), 0.1);
    EXPECT_NEAR(f.Wing().GetLineSweep(1, 25), 30, 1e-9);

    // The reference line changes how the sweep reads, not the wing.
    const double leadingEdge = f.Segment(1).Sweep;
    // Moving the reference to 0 % leaves the stored Sweep as it is; only the reading changes,
    // which at 0 % equals the leading edge.
    ASSERT_EQ(f.Commit("Edit49", "0"), TCommitResult::Committed);
    EXPECT_EQ(f.Segment(1).Sweep, leadingEdge);
    EXPECT_NEAR(f.Wing().GetLineSweep(1, 0), leadingEdge, 1e-12);

    WingFixture g;
    // A depth of 0.5 over a width of 0.5 gives atan(1) = 45°. A depth of 100 lies beyond the
    // tangent limit of 89° (0.5 x tan 89° ≈ 28.6) and is refused with message 44, keeping 45.
    ASSERT_EQ(g.Commit("Edit64", "0.5", 1, 2), TCommitResult::Committed);
    EXPECT_NEAR(g.Segment(1).Sweep, 45, 1e-12);
    EXPECT_EQ(g.Commit("Edit64", "100", 1, 2), TCommitResult::OutOfRange);
    EXPECT_EQ(g.Host.Messages, std::vector<int>{44});
    EXPECT_NEAR(g.Segment(1).Sweep, 45, 1e-12);
    // Variant 1: the absolute x of the outer leading point, on the left side too.
    const double xi = g.Segment(0).DrawSections.back()->GetPoint(g.Segment(0).DrawSections.back()->PointCount() - 1)->X;
    ASSERT_EQ(g.Commit("Edit64", std::to_string(xi - 0.5), 0, 1), TCommitResult::Committed);
    EXPECT_NEAR(g.Segment(0).Sweep, -45, 1e-4);
    // A segment of width 0 has no angle for any depth.
    g.Segment(1).Width = 0.0;
    g.Host.Messages.clear();
    EXPECT_EQ(g.Commit("Edit64", "0", 1, 2), TCommitResult::OutOfRange);
    EXPECT_EQ(g.Host.Messages, std::vector<int>{44});
}

// The numbers clamp into the lists: Edit17 to 0..2 for three surfaces, Edit2 to 0..3 for four
// segments. A selection writes no snapshot, centres the marker once and ends with a redraw.
TEST(WingFields, NumberFieldsSelectWithinTheListsAndWriteNoSnapshot)
{
    const struct {
        const char *field;
        const char *text;
        int selected;
        bool marker;
    } cases[] = {
        // The marker follows the current wing and segment.
        {"Edit17", "99", 2, true}, {"Edit17", "-5", 0, true}, {"Edit17", "1", 1, true},
        {"Edit2", "7", 3, true},   {"Edit2", "-1", 0, true},
    };
    for (const auto &c : cases) {
        WingFixture f;
        // The two extra surfaces make three in all; the two flat segments make four on the first
        // surface.
        f.Aircraft().AddWing(RealSurface(0, 0.3, 0.1, 0.1, 1, 2, {}));
        f.Aircraft().AddWing(RealSurface(0, 0.3, 0.1, 0.1, 1, 2, {}));
        for (double w : {0.2, 0.2})
            AddFlatSegment(f.Wing(), 0, w, 0.1, 1);  // four segments on the first surface
        ASSERT_EQ(f.Commit(c.field, c.text), TCommitResult::Committed);
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        EXPECT_EQ(c.field == std::string("Edit17") ? f.Aircraft().CurrentWing : f.Wing().CurrentSegment, c.selected);
        EXPECT_EQ(f.Host.Count("snapshot"), 0);
        EXPECT_EQ(f.Host.Count("marker"), c.marker ? 1 : 0);
        EXPECT_EQ(f.Host.Steps.back(), "redraw");
    }
}

TEST(WingFields, AWingNameRefillsTheListAndSnapshotsOnlyANewName)
{
    WingFixture f;
    f.Wing().Name = "Flügel";
    // An unchanged name still refills the list, refreshes and redraws, but it returns
    // TextUnchanged and writes no snapshot; a new name adds the snapshot first.
    EXPECT_EQ(f.Commit("Edit16", "Flügel"), TCommitResult::TextUnchanged);
    EXPECT_EQ(f.Host.Steps, (std::vector<std::string>{"list", "refresh", "redraw"}));
    f.Host.Steps.clear();
    EXPECT_EQ(f.Commit("Edit16", "Höhenleitwerk"), TCommitResult::Committed);
    EXPECT_EQ(f.Wing().Name, "Höhenleitwerk");
    EXPECT_EQ(f.Host.Steps, (std::vector<std::string>{"snapshot", "list", "refresh", "redraw"}));
}

TEST(WingFields, SegmentFieldsMirrorWithImmerSpiegelnReferenceFieldsDoNot)
{
    WingFixture f;
    f.Host.Mirror = true;
    f.Segment(0).Dihedral = 7;
    // The sweep reference (Edit49) does not mirror and the dihedral (Edit19) does. Segment 0's 7
    // shows which happened.
    ASSERT_EQ(f.Commit("Edit49", "30"), TCommitResult::Committed);
    EXPECT_EQ(f.Segment(0).Dihedral, 7);
    ASSERT_EQ(f.Commit("Edit19", "4"), TCommitResult::Committed);
    EXPECT_EQ(f.Segment(0).Dihedral, 4);
    EXPECT_EQ(f.Segment(1).Dihedral, 4);

    // The root belongs to both halves: its fields never mirror.
    WingFixture g;
    g.Host.Mirror = true;
    g.Segment(0).Dihedral = 7;
    // Edit68 is a root field, so segment 0's dihedral stays 7 even with mirroring on.
    ASSERT_EQ(g.Commit("Edit68", "1"), TCommitResult::Committed);
    EXPECT_EQ(g.Segment(0).Dihedral, 7);
}

// A fin on the centre line: its mirror image stands where it stands. With
// "immer Spiegeln" (as the example has it) a change of its width doubled it,
// and every calculation after that failed as singular.
TEST(WingFields, AFinIsNotMirroredOntoItself)
{
    WingFixture f;
    f.Host.Mirror = true;
    // Deleting segment 0 leaves a single upright segment at 90° dihedral. Its width commit must
    // keep the segment count at 1.
    f.Wing().DeleteSegment(0);
    f.Segment(0).Dihedral = 90;
    f.Wing().RebuildGeometry();
    ASSERT_EQ(f.Commit("Edit10", "0.21", 0), TCommitResult::Committed);
    EXPECT_EQ(f.Wing().SegmentCount(), 1);
    EXPECT_DOUBLE_EQ(f.Segment(0).Width, 0.21);
    // A wing with upright tips mirrors as before.
    WingFixture g;
    g.Host.Mirror = true;
    g.Wing().DeleteSegment(0);
    // A cloned second segment with only the outer one upright must still gain mirrored twins,
    // going from 2 to 4 segments.
    g.Wing().AddSegment(g.Segment(0).Clone());
    g.Segment(1).Dihedral = 90;
    g.Wing().RebuildGeometry();
    ASSERT_EQ(g.Commit("Edit10", "0.21", 1), TCommitResult::Committed);
    EXPECT_EQ(g.Wing().SegmentCount(), 4);
}

TEST(WingFields, MassAndPositionPrepareThePanelsWithoutARebuild)
{
    WingFixture f;
    ResultsValid = true;
    // The chord is changed without a rebuild, so an unchanged tip x after the commit proves that
    // the mass commit did not rebuild the geometry.
    f.Segment(1).Chord = 0.3;  // not yet rebuilt: a rebuild would show it
    const double tipX = f.Segment(1).SurfaceSections.back()->GetPoint(0)->X;
    ASSERT_EQ(f.Commit("Edit24", "0.5"), TCommitResult::Committed);
    EXPECT_DOUBLE_EQ(f.Aircraft().TotalMass, 0.5);
    // The mass commit stores TotalMass and clears ResultsValid, but it leaves the geometry as it
    // was.
    EXPECT_FALSE(ResultsValid);
    EXPECT_EQ(f.Segment(1).SurfaceSections.back()->GetPoint(0)->X, tipX);
    ResultsValid = true;
    ASSERT_EQ(f.Commit("Edit46", "50"), TCommitResult::Committed);
    EXPECT_TRUE(ResultsValid) << "a reference point changes no geometry";
    // ResultsValid is global; it is reset so later tests do not start from this test's value.
    ResultsValid = false;
}

TEST(WingFields, SpinButtonsOfTheWingTabClampTheirSteps)
{
    WingFixture f;
    const TFieldTarget t{&f.Scene, &f.Aircraft(), &f.Wing(), &f.Segment(1), 1, 1};
    // The largest sweep offset: |width| x tan 89° = 0.5 x 57.29 ≈ 28.64.
    const double limit = 0.5 * std::tan(89 / Deg);
    const struct {
        const char *upDown;
        const char *text;
        bool up;
        double step;
        double expected;
    } cases[] = {
        {"UpDown13", "0.05", false, 0.1, 0.1},  // root chord: 0 or less becomes the step
        {"UpDown20", "0.1", false, 0.1, 0.1},
        {"UpDown14", "0.05", false, 0.1, 0},
        {"UpDown14", "99.95", true, 0.1, 100},
        {"UpDown24", "100", true, 1, 100},
        {"UpDown10", "1", false, 0.1, 1},       // whole numbers step by 1
        {"UpDown12", "10", false, 0.1, 10},
        {"UpDown27", "3", true, 0.1, 4},
        {"UpDown8", "44.95", true, 0.1, 45},
        {"UpDown9", "-89.95", false, 0.1, -90},
        {"UpDown23", "88.95", true, 0.1, 89},
        {"UpDown26", "-44.95", false, 0.1, -45},
        {"UpDown18", "0.05", false, 0.1, 0},
        {"UpDown25", "28.6", true, 1, limit},   // |width| tan 89°
        {"UpDown25", "-28.6", false, 1, -limit},
        // Each direction limits only its own end: an x position beyond the
        // other bound steps freely.
        {"UpDown25", "40", false, 1, 39},
        {"UpDown25", "-40", true, 1, -39},
        {"UpDown16", "-5", false, 1, -6},
    };
    // SpinText steps the text by step in the given direction using '.' as separator and writes the
    // result. For example UpDown13 from 0.05 down by 0.1 gives -0.05, which is 0 or less and
    // becomes 0.1. UpDown25 from 40 down gives 39, because only the lower bound applies when
    // stepping down.
    for (const auto &c : cases) {
        const TSpinEntry *spin = FindSpinEntry(c.upDown);
        ASSERT_NE(spin, nullptr) << c.upDown;
        std::string stepped;
        ASSERT_TRUE(SpinText(*spin, FindFieldEntry(spin->Field)->Kind, c.text, c.up, c.step, '.', stepped, &t))
            << c.upDown;
        EXPECT_NEAR(StrToFloatAny(stepped), c.expected, 1e-9) << c.upDown;
    }
}

TEST(WingFields, DistributionCodesCycle)
{
    // Up: sin L, sin R, linear, cos; down the other way round.
    const int up[4] = {1, 3, 0, 2};
    const int down[4] = {2, 0, 3, 1};
    for (int code = 0; code < 4; ++code) {
        EXPECT_EQ(CycleDistribution(code, true), up[code]);
        EXPECT_EQ(CycleDistribution(code, false), down[code]);
        int c = code;
        for (int i = 0; i < 4; ++i)
            c = CycleDistribution(c, true);
        EXPECT_EQ(c, code);
    }
}

TEST(WingFields, OverlapEndingMovesTheMarkerBetweenSnapshotAndRefresh)
{
    WingFixture f;
    TFieldTarget t{&f.Scene, &f.Aircraft(), &f.Wing(), &f.Segment(1), 1, 1};
    ResultsValid = true;
    // The overlap ending snapshots, then centres the marker, then refreshes and redraws, and it
    // clears ResultsValid because the control points moved.
    RunEnding(TFieldEnding::Overlap, t, f.Host);
    EXPECT_EQ(f.Host.Steps, (std::vector<std::string>{"snapshot", "marker", "refresh", "redraw"}));
    EXPECT_FALSE(ResultsValid) << "the control points moved: the panels are prepared again";
}

} // namespace

// Flap chords on both sides of the fixture's wing (chord 0.2 at the root,
// 0.15 at the tips): per cent as typed, metres as a share of the chord at
// that end, left and right in spanwise order.
TEST(WingFields, FlapChordsInPerCentAndInMetresOfTheirEnd)
{
    using G = std::function<double(WingFixture &)>;
    // Readers for both ends of both segments. The fixture's flap chords start at 25 %, which
    // refused rows keep.
    const G rightLeft = [](WingFixture &f) { return f.Segment(1).FlapChordLeft; };
    const G rightRight = [](WingFixture &f) { return f.Segment(1).FlapChordRight; };
    const G leftLeft = [](WingFixture &f) { return f.Segment(0).FlapChordLeft; };
    const G leftRight = [](WingFixture &f) { return f.Segment(0).FlapChordRight; };
    // A metre value is stored as a share of that end's chord. For example 0.05 at the right
    // segment's root end (0.2) gives 25 %, and 0.05 at a tip (0.15) gives 33.33 % unrounded. The
    // full chord is stored as 99.999999, and anything above it gives message 43.
    const struct Case {
        const char *field;
        const char *text;
        int segment;
        int message;  // 0: accepted
        G stored;
        double expected;
    } cases[] = {
        // Right segment: the left end is the root side (0.2), the right end the tip (0.15).
        {"Edit62", "0,05", 1, 0, rightLeft, 25},
        {"Edit62", "0.2", 1, 0, rightLeft, 99.999999},  // all of it: the hinge moves off the end point
        {"Edit62", "0.21", 1, 43, rightLeft, 25},
        {"Edit62", "-0.01", 1, 43, rightLeft, 25},
        {"Edit62", "x", 1, 4, rightLeft, 25},
        {"Edit63", "0.05", 1, 0, rightRight, 0.05 / 0.15 * 100.0},  // the share is not rounded
        {"Edit63", "0.16", 1, 43, rightRight, 25},
        {"Edit63", "x", 1, 2, rightRight, 25},
        // Left segment: the left end is the tip.
        {"Edit62", "0.05", 0, 0, leftLeft, 0.05 / 0.15 * 100.0},
        {"Edit62", "0.16", 0, 43, leftLeft, 25},
        {"Edit63", "0.05", 0, 0, leftRight, 25},
        {"Edit63", "0.2", 0, 0, leftRight, 99.999999},
        // Per cent.
        {"Edit18", "100", 1, 0, rightLeft, 99.999999},
        {"Edit18", "40,5", 1, 0, rightLeft, 40.5},
        {"Edit18", "100.5", 1, 4, rightLeft, 25},
        {"Edit18", "x", 1, 4, rightLeft, 25},
        {"Edit1", "-0.1", 1, 4, rightRight, 25},
        {"Edit1", "x", 1, 2, rightRight, 25},
        {"Edit1", "12.3456789", 1, 0, rightRight, 12.34568},
    };
    // Accepted rows must make exactly the three host calls in order; refused rows return something
    // other than Committed, show one message and make no host call.
    for (const Case &c : cases) {
        WingFixture f;
        SCOPED_TRACE(std::string(c.field) + " '" + c.text + "' on segment " + std::to_string(c.segment));
        const TCommitResult r = f.Commit(c.field, c.text, c.segment);
        EXPECT_NEAR(c.stored(f), c.expected, 1e-12);
        if (c.message == 0) {
            EXPECT_EQ(r, TCommitResult::Committed);
            EXPECT_TRUE(f.Host.Messages.empty());
            EXPECT_EQ(f.Host.Steps, (std::vector<std::string>{"snapshot", "refresh", "redraw"}));
        } else {
            EXPECT_NE(r, TCommitResult::Committed);
            EXPECT_EQ(f.Host.Messages, std::vector<int>{c.message});
            EXPECT_TRUE(f.Host.Steps.empty());
        }
    }
}

TEST(WingFields, FlapChordsReachTheMirroredTwinSwapped)
{
    WingFixture f;
    f.Host.Mirror = true;
    // 0.1 at the right segment's root end (0.2) gives 50 %. The mirrored left twin receives it on
    // its right end, which is its root side, and its left end keeps 25.
    ASSERT_EQ(f.Commit("Edit62", "0.1"), TCommitResult::Committed);
    EXPECT_DOUBLE_EQ(f.Segment(1).FlapChordLeft, 50);
    // The twin's right end is its root side.
    EXPECT_DOUBLE_EQ(f.Segment(0).FlapChordRight, 50);
    EXPECT_DOUBLE_EQ(f.Segment(0).FlapChordLeft, 25);
}

TEST(WingFields, MetreSpinButtonsStopAtZeroAndGoingUpAtTheChordOfTheirEnd)
{
    WingFixture f;
    const struct {
        const char *upDown;
        int segment;
        const char *text;
        bool up;
        double expected;
    } cases[] = {
        {"UpDown33", 1, "0.18", true, 0.2},   // root side of the right segment
        {"UpDown34", 1, "0.14", true, 0.15},  // its tip
        {"UpDown33", 0, "0.14", true, 0.15},  // the left segment's left end is its tip
        {"UpDown33", 1, "0.04", false, 0},
        {"UpDown34", 1, "0.16", true, 0.15},
        // Going down takes no chord: a value typed beyond it steps as it is.
        {"UpDown34", 1, "0.3", false, 0.25},
        {"UpDown29", 1, "99.95", true, 100},
        {"UpDown30", 1, "0.05", false, 0},
    };
    // The step is 0.05. Going up stops at the chord of that end, e.g. 0.18 + 0.05 = 0.23 becomes
    // 0.2. Going down stops only at 0, so 0.3 steps to 0.25. The per-cent spins stop at 100.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.upDown) + " from " + c.text);
        const TSpinEntry *spin = FindSpinEntry(c.upDown);
        ASSERT_NE(spin, nullptr);
        const TFieldTarget t{&f.Scene, &f.Aircraft(), &f.Wing(), &f.Segment(c.segment), c.segment, 1};
        std::string stepped;
        ASSERT_TRUE(SpinText(*spin, FindFieldEntry(spin->Field)->Kind, c.text, c.up, 0.05, '.', stepped, &t));
        EXPECT_NEAR(StrToFloatAny(stepped), c.expected, 1e-12);
    }
}
