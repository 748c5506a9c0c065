// The main window's refresh: what it enables, empties and colours for each
// state of the model and the calculation, the numbers and lists it writes,
// and the faults it must not fall into (indices out of range, lists that
// never match the surfaces, stale entries).
#include "shell_fixture.h"

#include "Fenster_Nullpunktverschiebung.h"
#include "Hauptfenster.h"
#include "Werteausgabe.h"
#include "Klappengruppen_Manager_Fenster.h"
#include "Routinen.h"
#include "Unit22.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A surface of the given kind with one segment per entry of `widths` (signed:
// the side), from root chord `rootChord` to `tipChord` at every segment's
// outer edge, rebuilt as the program does.
TFLAECHE *Surface(std::uint8_t kind, std::initializer_list<double> widths, double rootChord = 0.2,
                  double tipChord = 0.15)
{
    // Each call allocates a new surface and hands it to the caller; the tests pass it straight to
    // AddWing.
    auto *f = new TFLAECHE(kind);
    f->RootChord = rootChord;
    f->RootProfile->SetDefaultProfile();
    for (double w : widths) {
        auto *s = new TSEGMENT;
        s->Width = w;
        s->Chord = tipChord;
        // Two spanwise panels per segment keeps the rebuilt geometry small.
        s->SpanwisePanels = 2;
        s->Profile->SetDefaultProfile();
        f->AddSegment(s);
    }
    // Rebuilt after all segments are added, so the derived geometry covers every segment.
    f->RebuildGeometry();
    return f;
}

// The main window with its own scene for one test; the state flags and the
// separator go back afterwards.
class MainWindowRefresh : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureAllForms();
        Form1->LoadLanguage();
        // The global scene pointer is saved here and restored in TearDown, so each test sees only
        // its own scene.
        previous = Szene;
        // RefreshControls reads the scene through this global pointer, so the window now shows the
        // fixture's aircraft.
        Szene = &scene;
        scene.Aircraft = std::make_unique<TFLUGZEUG>();
        // FlapGroupLists changes the window's group numbers; they are saved so TearDown can put
        // them back.
        savedGroups = Form12->GroupNumbers();
        // The wing list is emptied so each test starts from zero entries and the first refresh
        // fills it.
        Form1->CheckListBox1->clear();
    }
    void TearDown() override
    {
        // Only these flags are reset here; tests that set StabilitySearchRunning or
        // PolarSweepRunning clear them themselves.
        CalculationRunning = false;
        ResultsValid = false;
        PlatformDecimalSeparator = '.';
        Form1->CheckBox2->SetChecked(false);
        Form12->SetGroupNumbers(savedGroups);
        // The old scene pointer is restored before the last refresh, because the fixture's scene
        // is destroyed with the fixture after TearDown.
        Szene = previous;
        Form1->CheckListBox1->clear();
        // A final refresh makes the forms show the restored scene again.
        Form1->RefreshControls();
    }
    TFLUGZEUG &Aircraft() { return *scene.Aircraft; }
    // There is no bounds check, so callers must add the wing and its segments first.
    TSEGMENT &Segment(int wing, int segment) { return *Aircraft().GetWing(wing)->GetSegment(segment); }
    // Selects the segment and refreshes.
    void Select(int wing, int segment)
    {
        // Both indices are set before the refresh, because the refresh reads them from the
        // aircraft.
        Aircraft().CurrentWing = wing;
        Aircraft().GetWing(wing)->CurrentSegment = segment;
        Form1->RefreshControls();
    }

    TSZENE scene;
    TSZENE *previous = nullptr;
    std::vector<int> savedGroups;
};

TEST(CurrentSelection, AnIndexThatNamesNothingGivesMinusOne)
{
    // The first wing has two segments and the second has none, so the table can reach every
    // branch.
    TFLUGZEUG a;
    a.AddWing(Surface(0, {-0.5, 0.5}));
    a.AddWing(Surface(0, {}));
    const struct {
        const char *name;
        const TFLUGZEUG *aircraft;
        int wing, segment, expectWing, expectSegment;
    } cases[] = {
        {"no aircraft", nullptr, 0, 0, -1, -1},
        {"wing and segment", &a, 0, 1, 0, 1},
        {"wing index past the end", &a, 2, 0, -1, -1},
        {"negative wing index", &a, -3, 0, -1, -1},
        {"segment index past the end", &a, 0, 2, 0, -1},
        {"negative segment index", &a, 0, -1, 0, -1},
        {"wing without segments", &a, 1, 0, 1, -1},
    };
    // Every case reuses the same aircraft and sets only the wing index and wing 0's segment index.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        a.CurrentWing = c.wing;
        // Wing 1's own segment index is never set here; its case relies on that wing having no
        // segments at all.
        a.GetWing(0)->CurrentSegment = c.segment;
        // Both outputs start at 7, so a case that expects -1 proves the function wrote that value
        // and did not skip the write.
        int cw = 7, cs = 7;
        // The first case passes a null aircraft, and the function must still set both outputs to
        // -1.
        CurrentSelection(c.aircraft, cw, cs);
        EXPECT_EQ(cw, c.expectWing);
        EXPECT_EQ(cs, c.expectSegment);
    }
    // An aircraft with no wings gives -1 for both indices, whatever its current wing index holds.
    TFLUGZEUG empty;
    int cw = 7, cs = 7;
    CurrentSelection(&empty, cw, cs);
    EXPECT_EQ(cw, -1);
    EXPECT_EQ(cs, -1);
}

TEST_F(MainWindowRefresh, WhatCanBeUsedInEachState)
{
    enum Model { NoAircraft, NoWing, WingWithoutSegment, WingAndSegment };
    const struct {
        const char *name;
        Model model;
        bool running, valid;
        // expected
        bool save, export_, scale, newAircraft, aircraftGroup, wingGroup, segmentGroup, calcTab, polarTab,
            viewButtons;
    } cases[] = {
        {"no aircraft", NoAircraft, false, false, false, false, false, true, false, false, false, false, false,
         false},
        {"no wing", NoWing, false, false, true, false, false, true, true, false, false, false, false, false},
        {"no segment", WingWithoutSegment, false, false, true, true, true, true, true, true, false, true, true,
         true},
        {"wing and segment", WingAndSegment, false, false, true, true, true, true, true, true, true, true, true,
         true},
        {"results valid", WingAndSegment, false, true, true, true, true, true, true, true, true, true, true, true},
        {"running", WingAndSegment, true, false, false, false, false, false, false, false, false, false, true,
         true},
    };
    // Each row gives a model state and the two calculation flags, then the enabled state expected
    // for each group of controls.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The aircraft is dropped and rebuilt for every row, so no wing carries over from the row
        // before.
        scene.Aircraft.reset();
        if (c.model != NoAircraft)
            scene.Aircraft = std::make_unique<TFLUGZEUG>();
        if (c.model == WingAndSegment)
            Aircraft().AddWing(Surface(0, {-0.5, 0.5}));
        if (c.model == WingWithoutSegment)
            Aircraft().AddWing(Surface(0, {}));
        // These two globals are reset in TearDown, so no row can leave them set for other tests.
        CalculationRunning = c.running;
        ResultsValid = c.valid;
        Form1->RefreshControls();

        EXPECT_EQ(Form1->Flugzeugspeichern1->Enabled(), c.save);
        EXPECT_EQ(Form1->Flugzeugspeichernunter1->Enabled(), c.save);
        EXPECT_EQ(Form1->DXFExport1->Enabled(), c.export_);
        EXPECT_EQ(Form1->STLExport1->Enabled(), c.export_);
        EXPECT_EQ(Form1->AndereExporte1->Enabled(), c.export_);
        EXPECT_EQ(Form1->Button25->Enabled(), c.scale);
        EXPECT_EQ(Form1->Button6->Enabled(), c.newAircraft);
        EXPECT_TRUE(Form1->Button30->Enabled()) << "the stop is always there";

        // One field and one command per group; a disabled field is empty.
        const std::pair<TEdit *, bool> fields[] = {
            {Form1->Edit4, c.aircraftGroup},  {Form1->Edit72, c.aircraftGroup}, {Form1->Edit16, c.wingGroup},
            {Form1->Edit23, c.wingGroup},     {Form1->Edit10, c.segmentGroup}, {Form1->Edit20, c.segmentGroup},
            {Form1->Edit25, c.calcTab},       {Form1->Edit42, c.calcTab},
        };
        // Every listed field must be empty exactly when it is disabled.
        for (const auto &[edit, enabled] : fields) {
            SCOPED_TRACE(edit->objectName().toStdString());
            EXPECT_EQ(edit->Enabled(), enabled);
            EXPECT_EQ(edit->Text().isEmpty(), !enabled);
        }
        EXPECT_EQ(Form1->Button16->Enabled(), c.aircraftGroup);
        EXPECT_EQ(Form1->Button14->Enabled(), c.wingGroup);
        EXPECT_EQ(Form1->Button18->Enabled(), c.segmentGroup);
        EXPECT_EQ(Form1->ComboBox1->Enabled(), c.segmentGroup);
        EXPECT_EQ(Form1->Button33->Enabled(), c.calcTab);
        // Every run reads the wake-alignment boxes afresh.
        EXPECT_EQ(Form1->CheckBox1->Enabled(), c.calcTab);
        EXPECT_EQ(Form1->CheckBox5->Enabled(), c.calcTab);
        // The values file and export would write the passing state.
        EXPECT_EQ(Form8->Button2->Enabled(), !c.running);
        EXPECT_EQ(Form1->Button34->Enabled(), c.polarTab);
        // The polar run and its grid need both the polar tab and an idle calculation; Button34
        // needs only the tab.
        EXPECT_EQ(Form1->Button35->Enabled(), c.polarTab && !c.running);
        EXPECT_EQ(Form1->StringGrid1->Enabled(), c.polarTab && !c.running);
        EXPECT_EQ(Form1->Edit66->Text().isEmpty(), !(c.polarTab && !c.running));
        // A switch that writes an undo snapshot would record the passing state.
        EXPECT_EQ(Form1->SpeedButton10->Enabled(), c.viewButtons && !c.running);
        EXPECT_EQ(Form1->SpeedButton35->Enabled(), c.viewButtons);
        EXPECT_EQ(Form1->SpeedButton37->Enabled(), c.viewButtons);  // picture of the 3D view
        EXPECT_EQ(Form1->Button5->Enabled(), c.viewButtons);
        EXPECT_EQ(Form1->CheckBox9->Enabled(), c.viewButtons && !c.running) << "symmetry check waits";
        // Edit65 is checked only when the view buttons are off, where it must be disabled too.
        if (!c.viewButtons) {
            EXPECT_FALSE(Form1->Edit65->Enabled());
        }
        // Colours are checked only where the calculation fields are in use; valid results give
        // clDefault, and anything else gives the invalid colour.
        if (c.calcTab) {
            EXPECT_EQ(Form1->Edit56->Color(), c.valid ? clDefault : InvalidValueColour);
            EXPECT_EQ(Form1->Edit25->Color(), c.valid ? clDefault : InvalidValueColour);
        }
        if (c.model == NoAircraft || c.model == NoWing) {
            EXPECT_FALSE(Form11->isVisible()) << "the datum-shift window closes without a wing";
        }
    }
}

TEST_F(MainWindowRefresh, TheSymmetryCheckWaitsBetweenTheStepsOfASearchOrSweep)
{
    Aircraft().AddWing(Surface(0, {-0.5, 0.5}));
    // The loop holds pointers to both globals and puts each back to false before the next one. The
    // checks are EXPECTs, so a failure does not skip that reset.
    for (bool *running : {&StabilitySearchRunning, &PolarSweepRunning}) {
        *running = true;
        Form1->RefreshControls();
        EXPECT_FALSE(Form1->CheckBox9->Enabled());
        *running = false;
        Form1->RefreshControls();
        EXPECT_TRUE(Form1->CheckBox9->Enabled());
    }
}

TEST_F(MainWindowRefresh, TheDatumShiftWindowClosesWhenTheLastWingGoes)
{
    Aircraft().AddWing(Surface(0, {-0.5, 0.5}));
    Form1->RefreshControls();
    Form11->Show();
    // The window has to be visible before the wings go; otherwise the final check would prove
    // nothing.
    ASSERT_TRUE(Form11->isVisible());
    // The aircraft stays, and only its wing list is emptied.
    Aircraft().Wings.clear();
    Form1->RefreshControls();
    EXPECT_FALSE(Form11->isVisible());
}

TEST_F(MainWindowRefresh, SegmentNumbersUnderACommaLocale)
{
    // With a comma separator, the fields below show five decimals after a comma.
    PlatformDecimalSeparator = ',';
    Aircraft().AddWing(Surface(0, {-0.3, 0.5}));
    // Both segments get flap chords of 25 and 30, which the flap fields turn into lengths.
    Segment(0, 0).FlapChordLeft = 25.0;
    Segment(0, 0).FlapChordRight = 30.0;
    Segment(0, 1).FlapChordLeft = 25.0;
    Segment(0, 1).FlapChordRight = 30.0;
    Select(0, 0);
    // Segment 0 has width -0.3, and the field shows 0,30000, the magnitude without the sign.
    EXPECT_EQ(Form1->Edit10->Text(), "0,30000") << "the width without its side";
    Select(0, 1);
    EXPECT_EQ(Form1->Edit10->Text(), "0,50000");
    // Root chord 0.2 at the inner edge, 0.15 at the outer edge.
    EXPECT_EQ(Form1->Edit62->Text(), "0,05000");
    // 30 percent of the outer chord 0.15 gives 0.045.
    EXPECT_EQ(Form1->Edit63->Text(), "0,04500");
    EXPECT_EQ(Form1->Edit18->Text(), "25,00000");
    EXPECT_EQ(Form1->Edit2->Text(), "1");
}

TEST_F(MainWindowRefresh, BlendedSectionNeedsANeighbourOnTheOuterSide)
{
    // For each case, the button is expected enabled only when the neighbour on the segment's outer
    // side exists.
    const struct {
        const char *name;
        double first, second;
        int segment;
        bool enabled;
    } cases[] = {
        {"first of two, positive", 0.3, 0.3, 0, true},
        {"first of two, negative", -0.3, 0.3, 0, false},
        {"last of two, negative", -0.3, -0.3, 1, true},
        {"last of two, positive", -0.3, 0.3, 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The old wing is removed so every row has exactly one surface.
        Aircraft().Wings.clear();
        Aircraft().AddWing(Surface(0, {c.first, c.second}));
        Select(0, c.segment);
        EXPECT_EQ(Form1->Button20->Enabled(), c.enabled);
    }
    Aircraft().Wings.clear();
    Aircraft().AddWing(Surface(0, {0.3}));
    Select(0, 0);
    // With one segment, neither index 1 nor index -1 exists.
    EXPECT_FALSE(Form1->Button20->Enabled()) << "a single segment has no neighbour";
}

TEST_F(MainWindowRefresh, BlendedProfilesAndMirroredWingsLockTheirCommands)
{
    Aircraft().AddWing(Surface(0, {-0.3, 0.3}));
    Select(0, 1);
    EXPECT_TRUE(Form1->Button22->Enabled());
    EXPECT_TRUE(Form1->Button19->Enabled());
    EXPECT_TRUE(Form1->Button23->Enabled());
    // The profile name and the checked box are both set before a single refresh.
    Segment(0, 1).Profile->FileName = "strak";
    Form1->CheckBox2->SetChecked(true);
    Form1->RefreshControls();
    EXPECT_FALSE(Form1->Button22->Enabled());
    EXPECT_FALSE(Form1->Button19->Enabled());
    EXPECT_FALSE(Form1->Button23->Enabled());
    // Only the three profile and mirror commands lock.
    EXPECT_TRUE(Form1->Button14->Enabled()) << "the rest of the wing group stays usable";
}

TEST_F(MainWindowRefresh, FlapGroupLists)
{
    Aircraft().AddWing(Surface(0, {-0.3, 0.3}));
    // The names are set only for groups 0 and 3, the two numbers the list offers.
    Aircraft().FlapGroupNames[0] = "Klappe ohne Funktion";
    Aircraft().FlapGroupNames[3] = "Querruder";
    // The -1 entry is not a valid group, so the combo box gets only two items, each written as
    // number, bracket and name.
    Form12->SetGroupNumbers({0, 3, -1});
    Segment(0, 1).FlapGroup = 3;
    Select(0, 1);
    ASSERT_EQ(Form1->ComboBox1->count(), 2) << "the undefined panel is skipped";
    EXPECT_EQ(Form1->ComboBox1->itemText(0), "0) Klappe ohne Funktion");
    EXPECT_EQ(Form1->ComboBox1->itemText(1), "3) Querruder");
    EXPECT_EQ(Form1->ComboBox1->Text(), "3) Querruder");
    EXPECT_EQ(Form1->ComboBox2->count(), 2);
    // ComboBox3 lists the bare names without their numbers.
    EXPECT_EQ(Form1->ComboBox3->itemText(1), "Querruder");
    EXPECT_EQ(Form1->Edit12->Text(), "3");
    EXPECT_EQ(Form1->Edit61->Text(), "Querruder");
    EXPECT_TRUE(Form1->Edit61->Enabled());

    // Group 0 has no name to edit; a number outside the 100 groups has none.
    for (int group : {0, 100, -5}) {
        SCOPED_TRACE(group);
        Segment(0, 1).FlapGroup = group;
        // The polar sweep's first row gets the same group, so the grid cell must follow the same
        // name rule.
        Aircraft().PolarFlapGroup[0] = group;
        Form1->RefreshControls();
        EXPECT_EQ(Form1->Edit12->Text(), QString::number(group));
        EXPECT_EQ(Form1->Edit61->Text(), group == 0 ? "Klappe ohne Funktion" : "");
        EXPECT_EQ(Form1->StringGrid1->Cells(3, 1), group == 0 ? "Klappe ohne Funktion" : "");
        EXPECT_FALSE(Form1->Edit61->Enabled()) << "no name to edit";
    }
    // 99 is the last group in range, so its name field can be edited again.
    Segment(0, 1).FlapGroup = 99;
    Form1->RefreshControls();
    EXPECT_TRUE(Form1->Edit61->Enabled());

    // Without a segment the polar grid's editors offer no stale groups.
    Select(0, 5);
    EXPECT_EQ(Form1->ComboBox2->count(), 0);
    EXPECT_EQ(Form1->ComboBox3->count(), 0);
    EXPECT_FALSE(Form1->ComboBox1->Enabled());
}

TEST_F(MainWindowRefresh, ManualCoefficientBoxesAreSetUnderTheirGuard)
{
    Aircraft().AddWing(Surface(0, {-0.3, 0.3}));
    Select(0, 0);
    // The boxes' click handlers commit only while the Tag is 0: record the
    // Tag each change of state sees.
    std::vector<int> tags11, tags12;
    // The real handlers are kept and put back right after the refresh. That way the lambdas, which
    // hold local vectors by reference, never outlive this test.
    const auto saved11 = Form1->CheckBox11->OnClick, saved12 = Form1->CheckBox12->OnClick;
    Form1->CheckBox11->OnClick = [&] { tags11.push_back(Form1->CheckBox11->Tag()); };
    Form1->CheckBox12->OnClick = [&] { tags12.push_back(Form1->CheckBox12->Tag()); };
    Aircraft().GetWing(0)->ManualCoefficients = true;
    Segment(0, 0).ManualCoefficients = true;
    // Both flags change from false to true, so each box gets exactly one click during the refresh.
    Form1->RefreshControls();
    Form1->CheckBox11->OnClick = saved11;
    Form1->CheckBox12->OnClick = saved12;
    // Each click saw the Tag at 1, so the handler would not have committed a value.
    EXPECT_EQ(tags11, std::vector<int>{1});
    EXPECT_EQ(tags12, std::vector<int>{1});
    // The guard is cleared after the boxes are set, so later clicks by the user commit again.
    EXPECT_EQ(Form1->CheckBox11->Tag(), 0);
    EXPECT_EQ(Form1->CheckBox12->Tag(), 0);
    EXPECT_TRUE(Form1->Edit68->Enabled());
    EXPECT_TRUE(Form1->Edit70->Enabled());
    // Turning the wing's flag back off disables the manual field but keeps its text.
    Aircraft().GetWing(0)->ManualCoefficients = false;
    Form1->RefreshControls();
    EXPECT_FALSE(Form1->Edit68->Enabled());
    EXPECT_FALSE(Form1->Edit68->Text().isEmpty()) << "written in any case";
}

TEST_F(MainWindowRefresh, AltitudeMinusOneKeepsTheEnteredDensity)
{
    // An altitude of -1 leaves the density as it was entered, and the refresh does not overwrite
    // it.
    Aircraft().Altitude = -1.0;
    Aircraft().AirDensity = 1.1;
    Form1->RefreshControls();
    EXPECT_DOUBLE_EQ(Aircraft().AirDensity, 1.1);
    // -0.5 rounds to 0 as the calculation rounds it (halves to even): the
    // field showed an entered density the calculation did not use.
    for (double h : {0.0, 500.0, -0.4, -0.5}) {
        SCOPED_TRACE(h);
        Aircraft().Altitude = h;
        Aircraft().AirDensity = 1.1;
        Form1->RefreshControls();
        EXPECT_DOUBLE_EQ(Aircraft().AirDensity, TSZENE::DensityAtAltitude(h));
        // The field shows the recomputed density in the same format as the other numeric fields.
        EXPECT_EQ(Form1->Edit72->Text(), FieldNumberText(Aircraft().AirDensity));
    }
    // -0.6 rounds to -1: still entered.
    Aircraft().Altitude = -0.6;
    Aircraft().AirDensity = 1.1;
    Form1->RefreshControls();
    EXPECT_DOUBLE_EQ(Aircraft().AirDensity, 1.1);
}

TEST_F(MainWindowRefresh, WingListFollowsTheSurfaceCountOnly)
{
    Aircraft().AddWing(Surface(0, {-0.3, 0.3}));
    Aircraft().AddWing(Surface(0, {-0.1, 0.1}));
    Aircraft().GetWing(1)->Name = "Leitwerk";
    // A hidden surface gets an unchecked entry.
    Aircraft().GetWing(1)->Visible = false;
    Aircraft().CurrentWing = 1;
    // The list goes from zero to two entries, so this refresh rebuilds it and selects the current
    // wing.
    Form1->RefreshControls();
    ASSERT_EQ(Form1->CheckListBox1->count(), 2);
    EXPECT_EQ(Form1->CheckListBox1->item(1)->text(), "1) Leitwerk");
    EXPECT_TRUE(Form1->CheckListBox1->Checked(0));
    EXPECT_FALSE(Form1->CheckListBox1->Checked(1));
    EXPECT_EQ(Form1->CheckListBox1->ItemIndex(), 1);

    // A rename keeps the list (the rename command updates its entry).
    Aircraft().GetWing(1)->Name = "HLW";
    // The count is still two, so the list is not rebuilt and keeps the old text.
    Form1->RefreshControls();
    EXPECT_EQ(Form1->CheckListBox1->item(1)->text(), "1) Leitwerk");
}

TEST_F(MainWindowRefresh, FinAndFuselageGetOneEntryEach)
{
    Aircraft().AddWing(Surface(0, {-0.5, 0.5}));
    // Kinds 0, 1 and 2 each get one entry, in surface order.
    Aircraft().AddWing(Surface(1, {0.2}));
    Aircraft().AddWing(Surface(2, {-0.05, 0.05}));
    Aircraft().GetWing(2)->Name = "Rumpf";
    Aircraft().CurrentWing = 2;
    Form1->RefreshControls();
    ASSERT_EQ(Form1->CheckListBox1->count(), 3);
    EXPECT_EQ(Form1->CheckListBox1->item(2)->text(), "2) Rumpf");
    EXPECT_EQ(Form1->CheckListBox1->ItemIndex(), 2) << "entry i is surface i";
    EXPECT_EQ(Form1->Edit16->Text(), "Rumpf");
    // Form11's list holds the same three entries in the same "number) name" form.
    ASSERT_EQ(Form11->ComboBox1->count(), 3) << "the datum-shift list as well";
    EXPECT_EQ(Form11->ComboBox1->itemText(2), "2) Rumpf");
    // The expected reference wing is the first surface, even though surface 2 is current.
    EXPECT_EQ(Form11->ReferenceWing, Aircraft().GetWing(0));
}

TEST_F(MainWindowRefresh, TwoRefreshesGiveTheSameControls)
{
    Aircraft().AddWing(Surface(0, {-0.5, 0.5}));
    Aircraft().AddWing(Surface(1, {0.2}));
    Aircraft().FlapGroupNames[0] = "Klappe ohne Funktion";
    Select(0, 1);
    // Each named widget becomes one line: its enabled and hidden state, plus the text, colour,
    // count or check state where the widget type has them.
    const auto snapshot = [] {
        QStringList s;
        for (QWidget *w : Form1->findChildren<QWidget *>()) {
            // Unnamed widgets are skipped because their lines could not be told apart.
            if (w->objectName().isEmpty())
                continue;
            QString line = w->objectName() + (w->isEnabled() ? " on " : " off ") + (w->isHidden() ? "hidden " : "");
            if (auto *e = qobject_cast<TEdit *>(w))
                line += e->Text() + " " + QString::number(e->Color());
            if (auto *c = qobject_cast<TComboBox *>(w))
                line += QString::number(c->count()) + " " + c->Text();
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                line += b->isChecked() ? " checked" : "";
            s << line;
        }
        return s;
    };
    const QStringList first = snapshot();
    Form1->RefreshControls();
    // A second refresh must change nothing. For example, combo boxes must not gain items on every
    // refresh.
    EXPECT_EQ(snapshot(), first);
}

TEST_F(MainWindowRefresh, PolarTablesShowTheSweepSettings)
{
    PlatformDecimalSeparator = ',';
    Aircraft().AddWing(Surface(0, {-0.5, 0.5}));
    Aircraft().AddWing(Surface(0, {-0.1, 0.1}));
    Aircraft().GetWing(1)->Name = "HLW";
    Aircraft().FlapGroupNames[2] = "Wölbklappen";
    // Four sweep rows: the first uses group 2, and the others use group 0.
    Aircraft().PolarFlapGroup = {2, 0, 0, 0};
    Aircraft().PolarFlapFrom[0] = -5.0;
    Aircraft().PolarFlapTo[0] = 10.0;
    // Wing number 1 names HLW, 5 names no surface, and -1 and 0 fill the last two rows.
    Aircraft().PolarEwdWing = {1, 5, -1, 0};
    Aircraft().PolarSteps = 12;
    Aircraft().PolarAlphaFirst = -2.0;
    Form1->RefreshControls();
    // Cells take the column first and the row second; row 0 holds the titles.
    EXPECT_EQ(Form1->StringGrid1->Cells(0, 0), Form1->OutputText(116)) << "titles stay in row 0";
    EXPECT_EQ(Form1->StringGrid2->Cells(3, 0), Form1->OutputText(123));
    EXPECT_EQ(Form1->StringGrid1->Cells(0, 1), "2");
    EXPECT_EQ(Form1->StringGrid1->Cells(1, 1), "-5,00000");
    EXPECT_EQ(Form1->StringGrid1->Cells(2, 1), "10,00000");
    EXPECT_EQ(Form1->StringGrid1->Cells(3, 1), "Wölbklappen");
    EXPECT_EQ(Form1->StringGrid2->Cells(3, 1), "HLW");
    // The number 5 is shown even though no wing has that index.
    EXPECT_EQ(Form1->StringGrid2->Cells(0, 2), "5");
    EXPECT_EQ(Form1->StringGrid2->Cells(3, 2), "") << "no such wing";
    EXPECT_EQ(Form1->StringGrid2->Cells(3, 3), "");
    EXPECT_EQ(Form1->Edit60->Text(), "12");
    EXPECT_EQ(Form1->Edit66->Text(), "-2,00000");

    // The fix-quantity choice belongs to the flap and setting-angle sweeps.
    Form1->PageControl4->SetActivePage(Form1->TabSheet21);
    Form1->RefreshControls();
    EXPECT_FALSE(Form1->RadioButton8->Enabled());
    Form1->PageControl4->SetActivePage(Form1->TabSheet20);
    Form1->RefreshControls();
    EXPECT_TRUE(Form1->RadioButton8->Enabled());
    // The page is set back to TabSheet19 before the rest of the test runs.
    Form1->PageControl4->SetActivePage(Form1->TabSheet19);

    // No wing: the rows are emptied, the titles stay.
    Aircraft().Wings.clear();
    Form1->RefreshControls();
    EXPECT_EQ(Form1->StringGrid1->Cells(1, 1), "");
    EXPECT_EQ(Form1->StringGrid1->Cells(0, 0), Form1->OutputText(116));
}

TEST_F(MainWindowRefresh, MemoryLineInTheStatusBar)
{
    Form1->RefreshControls();
    // The panel text is the OutputText(88) prefix, followed by a byte count and " Byte".
    const QString text = Form1->StatusBar1->PanelText(0);
    ASSERT_TRUE(text.startsWith(Form1->OutputText(88))) << text.toStdString();
    ASSERT_TRUE(text.endsWith(" Byte"));
    // mid drops the prefix, and chopped(5) drops " Byte", which is five characters; "...12345
    // Byte" leaves "12345".
    const QString number = text.mid(Form1->OutputText(88).size()).chopped(5);
    bool ok = false;
    // The count must parse as an unsigned number and must be above zero.
    EXPECT_GT(number.toULongLong(&ok), 0u);
    EXPECT_TRUE(ok) << number.toStdString();
}

} // namespace
