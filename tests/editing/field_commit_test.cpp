// The commit of the calculation tab's fields and the spin steps, on the model
// without a window.
#include "FieldTables.h"
#include "Routinen.h"
#include "aircraft_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Counts each host callback and keeps the shown message numbers in order, so a case can check that
// a refused entry showed exactly one message and touched neither the undo snapshots nor the
// controls.
class RecordingHost : public TFieldHost {
public:
    void ShowMessage(int n) override { Messages.push_back(n); }
    void PushUndoSnapshot() override { ++Snapshots; }
    void RefreshControls() override { ++Refreshes; }
    void RedrawViews() override { ++Redraws; }
    std::vector<int> Messages;
    int Snapshots = 0, Refreshes = 0, Redraws = 0;
};

// Each case builds its own fixture: one wing with a prepared panel system. This way every commit
// starts from the same model, and Host holds only that case's callbacks.
struct FieldFixture : SceneFixture {
    FieldFixture()
    {
        Aircraft().AddWing(RealSurface(0, 0.5, 0.2, 0.15, 2, 3, {}));
        Aircraft().PreparePanelSystem();
    }
    // modified defaults to true, so the text counts as typed. The target names the scene, the
    // aircraft and wing 0 but no segment, so this helper reaches only aircraft- and wing-owned
    // fields.
    TCommitResult Commit(const char *field, const std::string &text, bool modified = true)
    {
        const TFieldEntry *e = FindFieldEntry(field);
        EXPECT_NE(e, nullptr) << field;
        TFieldTarget t{&Scene, &Aircraft(), Aircraft().GetWing(0), nullptr};
        return CommitField(*e, text, modified, t, Host);
    }
    RecordingHost Host;
};

TEST(FieldCommit, EveryCalculationFieldAcceptsOrNamesItsMessage)
{
    using A = TFLUGZEUG;
    // Turns a double member pointer into a reader so a case can name the field its entry lands in.
    // Cases that store into a vector component or an int member give their own lambda instead.
    auto member = [](double A::*m) { return [m](const A &a) { return a.*m; }; };
    const struct Case {
        const char *field;
        const char *text;
        int message;  // 0: accepted
        // Read only for accepted cases; refused ones leave it null and are never called.
        std::function<double(const A &)> stored;
        double expected;
    } cases[] = {
        {"Edit25", "1,5", 0, member(&A::Alpha), 1.5},
        {"Edit25", "1.5", 0, member(&A::Alpha), 1.5},
        {"Edit25", "1.5.2", 2, nullptr, 0},
        {"Edit25", "90.1", 5, nullptr, 0},
        {"Edit25", "-90", 0, member(&A::Alpha), -90},
        {"Edit26", "0.1234567", 0, member(&A::CA), 0.12346},
        // Within 2 pi as typed; rounded beyond it, as the field rounds after its check.
        {"Edit26", "6,2831853", 0, member(&A::CA), 6.28319},
        {"Edit26", "6.3", 20, nullptr, 0},
        {"Edit28", "-100.5", 29, nullptr, 0},
        {"Edit28", "", 2, nullptr, 0},
        {"Edit35", "-1234.5", 0, [](const A &a) { return a.CgPosition.x; }, -1234.5},
        {"Edit36", "0", 21, nullptr, 0},
        {"Edit36", "12", 0, member(&A::FlightSpeed), 12},
        {"Edit50", "-91", 5, nullptr, 0},
        {"Edit72", "0", 0, member(&A::AirDensity), 0},
        {"Edit72", "-0.1", 18, nullptr, 0},
        {"Edit72", "1000", 0, member(&A::Altitude), -1},
        {"Edit40", "-1", 0, member(&A::AirDensity), 1000},
        {"Edit40", "-1.5", 18, nullptr, 0},
        {"Edit45", "0", 15, nullptr, 0},
        {"Edit45", "2.5", 14, nullptr, 0},
        {"Edit45", " 7", 0, [](const A &a) { return double(a.MaxIterations); }, 7},
        {"Edit37", "0", 15, nullptr, 0},
        {"Edit37", "3", 0, [](const A &a) { return double(a.WakeElementCount); }, 3},
        // The counts stop where a project file stops, so that a saved project opens again.
        {"Edit37", "200", 0, [](const A &a) { return double(a.WakeElementCount); }, 200},
        {"Edit37", "201", 16, nullptr, 0},
        {"Edit60", "1000000", 0, [](const A &a) { return double(a.PolarSteps); }, 1000000},
        {"Edit60", "1000001", 17, nullptr, 0},
        {"Edit60", "0", 3, nullptr, 0},
        {"Edit38", "0", 15, nullptr, 0},
        {"Edit38", "2,5", 0, member(&A::WakeLength), 2.5},
        // Above 0 only before rounding to five decimals: it would be stored as 0.
        {"Edit38", "0.000001", 15, nullptr, 0},
        {"Edit38", "0.000005", 0, member(&A::WakeLength), 0.00001},
        {"Edit36", "0.000004", 21, nullptr, 0},
        {"Edit52", "0.1234567", 0, member(&A::FuselageCrossSection), 0.123457},
        {"Edit52", "0", 0, member(&A::FuselageCrossSection), 0},
        {"Edit53", "-0.01", 21, nullptr, 0},
        {"Edit51", "-0.01", 3, nullptr, 0},
        {"Edit51", "0.004", 0, member(&A::CwInterference), 0.004},
        {"Edit5", "1,234567", 0, [](const A &a) { return a.Position.x; }, 1.23457},
        {"Edit32", "1.5", 0, [](const A &a) { return a.Position.y; }, 1.5},
        {"Edit33", "z", 2, nullptr, 0},
        {"Edit3", "400", 0, [](const A &a) { return a.ViewAngles.x; }, 400},  // typed angles are not wrapped
        {"Edit14", "-30", 0, [](const A &a) { return a.ViewAngles.y; }, -30},
        {"Edit21", "0", 0, member(&A::ExtraMass), 0},
        {"Edit21", "-0.00001", 18, nullptr, 0},
        {"Edit21", "0.3", 0, member(&A::TotalMass), 0.5},  // with the wing's 0.2 kg
    };
    // A new fixture per case keeps earlier commits from leaking in. For example, Edit26
    // "0.1234567" is stored rounded to five decimals as 0.12346, and Edit21 "0.3" gives TotalMass
    // 0.5 with the wing's 0.2.
    for (const Case &c : cases) {
        FieldFixture f;
        // Alpha starts at 3 so every refused case, whatever its field, can check that the angle
        // was left alone. For example, Edit25 "90.1" shows message 5 and Alpha stays 3.0.
        f.Aircraft().Alpha = 3.0;
        const double before = f.Aircraft().Alpha;
        const TCommitResult r = f.Commit(c.field, c.text);
        SCOPED_TRACE(std::string(c.field) + " '" + c.text + "'");
        if (c.message == 0) {
            // An accepted entry writes exactly one undo snapshot and one control refresh, and
            // shows no message.
            EXPECT_EQ(r, TCommitResult::Committed);
            EXPECT_TRUE(f.Host.Messages.empty());
            EXPECT_DOUBLE_EQ(c.stored(f.Aircraft()), c.expected);
            EXPECT_EQ(f.Host.Snapshots, 1);
            EXPECT_EQ(f.Host.Refreshes, 1);
        } else {
            // A refused entry shows its one message number and changes nothing else: no snapshot,
            // no refresh, no model change.
            EXPECT_EQ(f.Host.Messages, std::vector<int>{c.message});
            EXPECT_EQ(f.Host.Snapshots, 0);
            EXPECT_EQ(f.Host.Refreshes, 0);
            EXPECT_EQ(f.Aircraft().Alpha, before);
        }
    }
}

TEST(FieldCommit, PreparationResultsAndRedrawFollowTheEntry)
{
    const struct {
        const char *field;
        const char *text;
        bool resultsStayValid;
        bool latticeRebuilt;
        int redraws;
    } cases[] = {
        {"Edit25", "4", false, true, 1},
        {"Edit26", "0.4", false, false, 1},
        {"Edit45", "20", true, false, 1},  // the iteration limit leaves the results
        {"Edit51", "0.005", false, false, 0},
    };
    for (const auto &c : cases) {
        FieldFixture f;
        // ResultsValid is shared state, set true here so each case shows whether its commit
        // cleared it.
        ResultsValid = true;
        // With the lattice emptied first, a row count above zero afterwards proves the commit
        // rebuilt it. Of the four cases, only the angle of attack (Edit25) is expected to do so.
        f.Aircraft().GetWing(0)->FreePanels();
        f.Commit(c.field, c.text);
        SCOPED_TRACE(c.field);
        EXPECT_EQ(ResultsValid, c.resultsStayValid);
        EXPECT_EQ(f.Aircraft().GetWing(0)->Panels.RowCount() > 0, c.latticeRebuilt);
        EXPECT_EQ(f.Host.Redraws, c.redraws);
    }
    // Put the shared flag back so later tests do not start with results marked valid.
    ResultsValid = false;
}

// A name commit compares case-sensitively: "Segler" again is TextUnchanged with no snapshot, while
// "segler" commits. An empty designer is accepted too. Name fields neither refresh the controls
// nor redraw.
TEST(FieldCommit, NameFieldsWriteASnapshotOnlyForANewText)
{
    FieldFixture f;
    f.Aircraft().Name = "Segler";
    EXPECT_EQ(f.Commit("Edit4", "Segler"), TCommitResult::TextUnchanged);
    EXPECT_EQ(f.Host.Snapshots, 0);
    EXPECT_EQ(f.Commit("Edit4", "segler"), TCommitResult::Committed);
    EXPECT_EQ(f.Aircraft().Name, "segler");
    EXPECT_EQ(f.Commit("Edit34", ""), TCommitResult::Committed);
    EXPECT_EQ(f.Aircraft().Designer, "");
    EXPECT_EQ(f.Host.Snapshots, 2);
    EXPECT_EQ(f.Host.Refreshes, 0);
    EXPECT_EQ(f.Host.Redraws, 0);
}

// With modified false, the typed "45" is ignored: Alpha keeps the fixture's 0, no snapshot is
// taken, and the results stay valid.
TEST(FieldCommit, AnUntouchedFieldChangesNothing)
{
    FieldFixture f;
    ResultsValid = true;
    EXPECT_EQ(f.Commit("Edit25", "45", false), TCommitResult::NotModified);
    EXPECT_EQ(f.Aircraft().Alpha, 0.0);
    EXPECT_EQ(f.Host.Snapshots, 0);
    EXPECT_TRUE(ResultsValid);
    ResultsValid = false;
}

// SpinText steps the text by spinStep, clamps it per entry and writes the shortest form with the
// given separator. It returns false when it cannot read the text. For example, UpDown36 "2" up by
// 0.01 gives "2.01", and UpDown47 steps by its own 0.001 whatever step is passed.
TEST(FieldCommit, SpinStepsClampAndWriteTheShortestText)
{
    const struct {
        const char *upDown;
        const char *text;
        bool up;
        double spinStep;
        const char *expected;  // nullptr: the text is not read
    } cases[] = {
        {"UpDown36", "2", true, 0.01, "2.01"},
        {"UpDown37", "0.05", false, 0.1, "0.1"},   // below the step becomes the step
        {"UpDown42", "0.05", false, 0.1, "0"},     // never down to -1
        {"UpDown39", "0.1", false, 0.1, "0.1"},    // 0 or less becomes the step
        {"UpDown35", "90", true, 0.1, "90.1"},     // no clamp: the commit refuses it
        {"UpDown46", "0.05", false, 0.1, "0"},
        {"UpDown47", "0.0005", false, 0.1, "0"},   // fixed step 0.001
        {"UpDown48", "0.004", true, 1.0, "0.005"},
        {"UpDown43", "1", false, 0.1, "1"},        // integer floor
        {"UpDown44", "9", true, 0.1, "10"},
        {"UpDown40", "0,5", true, 0.1, nullptr},   // the other notation
        {"UpDown45", "abc", true, 0.1, nullptr},
    };
    for (const auto &c : cases) {
        const TSpinEntry *spin = FindSpinEntry(c.upDown);
        ASSERT_NE(spin, nullptr) << c.upDown;
        // The spin entry names its field, whose kind SpinText takes to decide between real and
        // integer stepping.
        const TFieldEntry *field = FindFieldEntry(spin->Field);
        std::string stepped;
        const bool ok = SpinText(*spin, field->Kind, c.text, c.up, c.spinStep, '.', stepped);
        SCOPED_TRACE(c.upDown);
        // Success must match whether the case expects a text; unread texts leave stepped
        // unchecked.
        EXPECT_EQ(ok, c.expected != nullptr);
        if (c.expected) {
            EXPECT_EQ(stepped, c.expected);
        }
    }
    // With a decimal comma the step writes a comma.
    std::string stepped;
    // The same "0,5" that the point separator refuses is read with a comma separator: 0.5 + 0.1 is
    // written as "0,6".
    EXPECT_TRUE(SpinText(*FindSpinEntry("UpDown40"), TFieldKind::Real, "0,5", true, 0.1, ',', stepped));
    EXPECT_EQ(stepped, "0,6");
}

// Viewing-angle spins wrap rather than clamp. For example, 0.05 down by 0.1 becomes 359.95, and
// 359.95 up becomes 0.05. The stepped text is then committed through Edit3 to confirm the model
// takes it.
TEST(FieldCommit, ViewingAngleSpinsWrapAroundTheFullCircle)
{
    const struct {
        const char *text;
        bool up;
        double stored;
    } cases[] = {{"0.05", false, 359.95}, {"359.95", true, 0.05}, {"10", true, 10.1}};
    for (const auto &c : cases) {
        FieldFixture f;
        std::string stepped;
        ASSERT_TRUE(SpinText(*FindSpinEntry("UpDown6"), TFieldKind::Real, c.text, c.up, 0.1, '.', stepped));
        EXPECT_EQ(f.Commit("Edit3", stepped), TCommitResult::Committed);
        EXPECT_DOUBLE_EQ(f.Aircraft().ViewAngles.x, c.stored) << c.text;
    }
    std::string stepped;
    // UpDown1 does not wrap: 0.05 down by 0.1 clamps to "0".
    ASSERT_TRUE(SpinText(*FindSpinEntry("UpDown1"), TFieldKind::Real, "0.05", false, 0.1, '.', stepped));
    EXPECT_EQ(stepped, "0");
}

// The spin gives "90.1" unclamped, so the limit is left to the commit. It answers OutOfRange with
// message 5, and Alpha keeps 90.
TEST(FieldCommit, AngleSteppedPastNinetyIsRefusedAndTheModelKeepsIt)
{
    FieldFixture f;
    f.Aircraft().Alpha = 90.0;
    std::string stepped;
    ASSERT_TRUE(SpinText(*FindSpinEntry("UpDown35"), TFieldKind::Real, "90", true, 0.1, '.', stepped));
    EXPECT_EQ(f.Commit("Edit25", stepped), TCommitResult::OutOfRange);
    EXPECT_EQ(f.Host.Messages, std::vector<int>{5});
    EXPECT_EQ(f.Aircraft().Alpha, 90.0);
}

// A hand-built segment-owned entry with a null target segment must give NoTarget without a
// snapshot. Its Store would write through that segment, so the test expects the commit to stop
// before storing.
TEST(FieldCommit, SegmentFieldsNeedASegment)
{
    FieldFixture f;
    TFieldEntry e;
    e.Field = "EditX";
    e.Owner = TFieldOwner::Segment;
    e.Store = [](TFieldTarget &t, double v) { t.Segment->Chord = v; };
    TFieldTarget t{&f.Scene, &f.Aircraft(), f.Aircraft().GetWing(0), nullptr};
    EXPECT_EQ(CommitField(e, "0.3", true, t, f.Host), TCommitResult::NoTarget);
    EXPECT_EQ(f.Host.Snapshots, 0);
}

} // namespace
