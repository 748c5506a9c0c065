// The tab "Flügel" of the real main window: selecting surfaces and segments,
// the coefficient and overlap boxes, "immer Spiegeln", the presets and the
// distribution spins, and a picture of every page.
#include "shell_fixture.h"

#include "Hauptfenster.h"
#include "ProjectFile.h"
#include "T_FLAECHE.h"
#include "T_Szene.h"
#include "aircraft_fixture.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Two surfaces; the second one uses typed coefficients, and the right
// segment of the first one overlaps the fuselage.
struct WingFieldTab {
    // Builds two surfaces for the tab. The second has ManualCoefficients set and segment 1 of the
    // first has FuselageOverlap set, so both boxes hold different states per selection.
    // PreparePanelSystem runs before the aircraft goes to Szene. The tab opens with CheckBox2 off,
    // and the window must be active so the typed keys reach the fields.
    WingFieldTab()
    {
        EnsureAllForms();
        Form1->LoadLanguage();
        auto a = std::make_unique<TFLUGZEUG>();
        a->AddWing(RealSurface(0, 0.5, 0.2, 0.15, 2, 3, {}));
        a->AddWing(RealSurface(0, 0.2, 0.1, 0.08, 2, 2, {0.6, 0, 0}));
        a->GetWing(1)->ManualCoefficients = true;
        a->GetWing(0)->GetSegment(1)->FuselageOverlap = true;
        a->PreparePanelSystem();
        Szene->Aircraft = std::move(a);
        // CheckBox2 is "immer Spiegeln", as the tests below show; starting unchecked keeps the
        // first selections free of mirroring.
        Form1->CheckBox2->SetChecked(false);
        Form1->PageControl2->SetActivePage(Form1->TabSheet6);
        Form1->show();
        Form1->activateWindow();
        // QTest key clicks go to the fields only once this window is active, so every later
        // keyboard step depends on this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
        Form1->RefreshControls();
        // Cleared after RefreshControls, so a later true can only come from the test's own input.
        Form1->SceneModified = false;
    }
    // Form1 and PlatformDecimalSeparator outlive each test; the mirror box and the '.' separator
    // are reset here because later tests assume them, and one test switches to ','.
    ~WingFieldTab()
    {
        Form1->CheckBox2->SetChecked(false);
        PlatformDecimalSeparator = '.';
    }
    static TFLUGZEUG &Aircraft() { return *Szene->Aircraft; }
    static TFLAECHE &Wing(int i) { return *Aircraft().GetWing(i); }
    // Commits the way a user does: focus, type, Return. The text is appended to whatever the field
    // already shows, which is why one test empties Edit9 first.
    static void Enter(TEdit *e, const QString &text)
    {
        e->SetFocus();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
};

// Entering "1" in Edit17 selects surface 1; the coefficient box and Edit68 then show that
// surface's ManualCoefficients. Surface 0 must stay false, which proves that rewriting the box did
// not run its handler on the old surface.
TEST(WingFieldsWindow, SelectingRewritesTheBoxesWithoutRunningTheirHandlers)
{
    WingFieldTab t;
    EXPECT_FALSE(Form1->CheckBox11->Checked());
    EXPECT_FALSE(Form1->Edit68->isEnabled());
    WingFieldTab::Enter(Form1->Edit17, "1");
    EXPECT_EQ(WingFieldTab::Aircraft().CurrentWing, 1);
    EXPECT_TRUE(Form1->CheckBox11->Checked());
    EXPECT_TRUE(Form1->Edit68->isEnabled());
    EXPECT_TRUE(WingFieldTab::Wing(1).ManualCoefficients);
    EXPECT_FALSE(WingFieldTab::Wing(0).ManualCoefficients);

    // With "immer Spiegeln" a mere selection mirrors nothing either.
    Form1->CheckBox2->SetChecked(true);
    WingFieldTab::Enter(Form1->Edit17, "0");
    EXPECT_FALSE(Form1->CheckBox14->Checked());
    // Segment 1 has FuselageOverlap set. Selecting it with the mirror box on must leave segment 0
    // untouched and Edit74 visible.
    WingFieldTab::Enter(Form1->Edit2, "1");
    EXPECT_EQ(WingFieldTab::Wing(0).CurrentSegment, 1);
    EXPECT_TRUE(Form1->CheckBox14->Checked());
    EXPECT_TRUE(Form1->Edit74->isVisibleTo(Form1));
    // The test expects the overlap box to be drawn in clRed while it is checked.
    EXPECT_EQ(Form1->CheckBox14->Color(), clRed);
    EXPECT_FALSE(WingFieldTab::Wing(0).GetSegment(0)->FuselageOverlap);
    // A selection is not an edit, so the scene stays unmodified.
    EXPECT_FALSE(Form1->SceneModified);
}

// An entry that is not a whole number shows one message. The selection stays on surface 0, and the
// focus goes back to Edit17 so the user can retype.
TEST(WingFieldsWindow, ATextThatIsNoWholeNumberKeepsTheSelection)
{
    WingFieldTab t;
    int answered = 0;
    // Each modal box is answered with OK and counted, so a second message would show up as
    // answered == 2.
    WhenModal([&answered](QWidget *w) {
        ++answered;
        qobject_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click();
    });
    WingFieldTab::Enter(Form1->Edit17, "x");
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(WingFieldTab::Aircraft().CurrentWing, 0);
    EXPECT_EQ(Form1->focusWidget(), Form1->Edit17);
}

TEST(WingFieldsWindow, TheUsersClickOnTheBoxesChangesTheModel)
{
    WingFieldTab t;
    // No segment was selected, so the click acts on segment 0. Its overlap turns on, Edit74
    // appears and the scene counts as modified.
    QTest::mouseClick(Form1->CheckBox14, Qt::LeftButton);
    EXPECT_TRUE(WingFieldTab::Wing(0).GetSegment(0)->FuselageOverlap);
    EXPECT_TRUE(Form1->Edit74->isVisibleTo(Form1));
    EXPECT_TRUE(Form1->SceneModified);

    QTest::mouseClick(Form1->CheckBox11, Qt::LeftButton);
    EXPECT_TRUE(WingFieldTab::Wing(0).ManualCoefficients);
    EXPECT_TRUE(Form1->Edit68->isEnabled());
    EXPECT_TRUE(Form1->Edit69->isEnabled());
    // A comma is accepted as the decimal mark even while the platform separator is '.'.
    WingFieldTab::Enter(Form1->Edit68, "-2,5");
    EXPECT_DOUBLE_EQ(WingFieldTab::Wing(0).Alfa0Manual, -2.5);

    // The optimisation flag follows the release of any button over its box.
    ASSERT_TRUE(WingFieldTab::Wing(0).Alfa0Cm0Optimisation);
    // CheckBox3 sits on TabSheet15 and only takes a click while that page is shown; the page is
    // switched back afterwards for the later tests.
    Form1->PageControl1->SetActivePage(Form1->TabSheet15);
    QTest::mouseClick(Form1->CheckBox3, Qt::LeftButton);
    EXPECT_FALSE(WingFieldTab::Wing(0).Alfa0Cm0Optimisation);
    Form1->PageControl1->SetActivePage(Form1->TabSheet1);
}

TEST(WingFieldsWindow, TheSpaceBarOnABoxActsAsAClickDoes)
{
    // The box takes the focus, so the space bar flips it; the model must
    // follow, or the box shows a state the surface does not have.
    WingFieldTab t;
    Form1->PageControl1->SetActivePage(Form1->TabSheet15);
    ASSERT_TRUE(WingFieldTab::Wing(0).Alfa0Cm0Optimisation);
    Form1->CheckBox3->setFocus();
    // The box needs the focus, so the space key is the same path a keyboard user takes.
    QTest::keyClick(Form1->CheckBox3, Qt::Key_Space);
    EXPECT_FALSE(Form1->CheckBox3->Checked());
    EXPECT_FALSE(WingFieldTab::Wing(0).Alfa0Cm0Optimisation);
    EXPECT_TRUE(Form1->SceneModified);
    Form1->PageControl1->SetActivePage(Form1->TabSheet1);

    // "immer Spiegeln" switched on mirrors the current half at once.
    WingFieldTab::Wing(0).CurrentSegment = 1;
    WingFieldTab::Wing(0).GetSegment(1)->Chord = 0.11;
    Form1->CheckBox2->setFocus();
    QTest::keyClick(Form1->CheckBox2, Qt::Key_Space);
    EXPECT_TRUE(Form1->CheckBox2->Checked());
    EXPECT_DOUBLE_EQ(WingFieldTab::Wing(0).GetSegment(0)->Chord, 0.11);
}

// Segment 0's dihedral is preset to 7 as a marker. Committing the sweep reference field (Edit49)
// leaves it, while committing the dihedral field (Edit19) overwrites both halves with 4.
TEST(WingFieldsWindow, ImmerSpiegelnRewritesTheOtherHalfForSegmentFieldsOnly)
{
    WingFieldTab t;
    Form1->CheckBox2->SetChecked(true);
    WingFieldTab::Enter(Form1->Edit2, "1");
    WingFieldTab::Wing(0).GetSegment(0)->Dihedral = 7;
    WingFieldTab::Enter(Form1->Edit49, "30");
    EXPECT_EQ(WingFieldTab::Wing(0).GetSegment(0)->Dihedral, 7);
    WingFieldTab::Enter(Form1->Edit19, "4");
    EXPECT_EQ(WingFieldTab::Wing(0).GetSegment(0)->Dihedral, 4);
    EXPECT_EQ(WingFieldTab::Wing(0).GetSegment(1)->Dihedral, 4);
}

TEST(WingFieldsWindow, AMirrorThatWouldPassThePanelLimitIsRefused)
{
    // 100 x (120 + 120) panels; 129 strips fit on the right half, but not
    // mirrored to the left as well: the project could not be opened again.
    WingFieldTab t;
    // 100 chordwise panels on 120 + 120 strips make 24000 panels. The second surface is cut to one
    // panel per segment so it adds almost nothing. The geometry and panel system are rebuilt so
    // the counts checked by the commit are current.
    TFLAECHE &w = WingFieldTab::Wing(0);
    w.ChordwisePanels = 100;
    for (int k = 0; k < 2; ++k)
        w.GetSegment(k)->SpanwisePanels = 120;
    Szene->Aircraft->GetWing(1)->ChordwisePanels = 1;
    Szene->Aircraft->GetWing(1)->GetSegment(0)->SpanwisePanels = 1;
    Szene->Aircraft->GetWing(1)->GetSegment(1)->SpanwisePanels = 1;
    w.RebuildGeometry();
    Szene->Aircraft->PreparePanelSystem();
    w.CurrentSegment = 1;
    Form1->CheckBox2->SetChecked(true);
    Form1->RefreshControls();
    QString shown;
    WhenModal([&shown](QWidget *box) {
        shown = qobject_cast<QMessageBox *>(box)->text();
        qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
    });
    // Emptied first, because Enter appends the typed "129" to the shown text.
    Form1->Edit9->SetText(QString());
    WingFieldTab::Enter(Form1->Edit9, "129");
    // 100 x (129 + 120) still fits, but mirroring would make 100 x (129 + 129) = 25800. The
    // refusal message names the mirrored half ("gespiegelten"), and the right half keeps its 129.
    EXPECT_TRUE(shown.contains("gespiegelten")) << shown.toStdString();
    EXPECT_EQ(w.GetSegment(1)->SpanwisePanels, 129);
    EXPECT_EQ(w.GetSegment(0)->SpanwisePanels, 120);
    EXPECT_LE(LatticePanelCount(*Szene->Aircraft), MaxTotalPanels);
}

TEST(WingFieldsWindow, APresetCommitsTheFocusedFieldAndWritesOneMoreSnapshot)
{
    WingFieldTab t;
    // A right press puts the focus into the field whose menu then opens.
    Form1->PageControl1->SetActivePage(Form1->TabSheet14);
    // On TabSheet14 a right press moves the focus into Edit48 before its popup opens. The popup is
    // closed so it cannot hold the later input.
    QTest::mousePress(Form1->Edit48, Qt::RightButton);
    EXPECT_EQ(Form1->focusWidget(), Form1->Edit48);
    Form1->PopupMenu3->close();
    Form1->PageControl1->SetActivePage(Form1->TabSheet1);

    // A baseline snapshot before the preset, so the two clicks of Button32 below can be told apart
    // from it.
    Form1->PushUndoSnapshot();
    // Edit49 holds the focus when the preset N251 runs, so the preset must commit that field
    // before writing 25 into every segment's SweepRefPoint.
    Form1->Edit49->SetFocus();
    Form1->N251->Click();
    for (const auto &s : WingFieldTab::Wing(0).Segments)
        EXPECT_EQ(s->SweepRefPoint, 25);
    EXPECT_EQ(Form1->Edit49->Text(), "25.00000");
    // Two snapshots: the field's commit and the preset's own.
    Form1->Button32->click();
    EXPECT_EQ(WingFieldTab::Wing(0).GetSegment(0)->SweepRefPoint, 25);
    Form1->Button32->click();
    EXPECT_EQ(WingFieldTab::Wing(0).GetSegment(0)->SweepRefPoint, 0);
}

TEST(WingFieldsWindow, DistributionSpinsCycleAndASpinOnTheOtherNotationChangesNothing)
{
    WingFieldTab t;
    const int start = WingFieldTab::Wing(0).Distribution;
    // Four btNext clicks bring Distribution back to its start, which shows a cycle of four codes.
    for (int i = 0; i < 4; ++i)
        Form1->UpDown11->Click(TUDBtnType::btNext);
    EXPECT_EQ(WingFieldTab::Wing(0).Distribution, start);
    Form1->UpDown28->Click(TUDBtnType::btPrev);
    EXPECT_EQ(Form1->Edit27->Text(), "sin R");
    // By keyboard: the read-only fields change only by their spin buttons,
    // whose halves take no focus; Up and Down in the field click them.
    QTest::keyClick(Form1->Edit27, Qt::Key_Up);
    EXPECT_NE(Form1->Edit27->Text(), "sin R");
    QTest::keyClick(Form1->Edit27, Qt::Key_Down);
    EXPECT_EQ(Form1->Edit27->Text(), "sin R");
    // The same keys in Edit22 move the surface's Distribution and bring it back.
    QTest::keyClick(Form1->Edit22, Qt::Key_Down);
    EXPECT_NE(WingFieldTab::Wing(0).Distribution, start);
    QTest::keyClick(Form1->Edit22, Qt::Key_Up);
    EXPECT_EQ(WingFieldTab::Wing(0).Distribution, start);

    // With ',' as the separator, Edit23 holds a modified "0.3" when the spin is clicked. Exactly
    // one message is shown, and RootChord keeps 0.2.
    PlatformDecimalSeparator = ',';
    Form1->RefreshControls();
    Form1->Edit23->SetFocus();
    Form1->Edit23->SetText("0.3");
    Form1->Edit23->SetModified(true);
    int answered = 0;
    WhenModal([&answered](QWidget *w) {
        ++answered;
        qobject_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click();
    });
    Form1->UpDown13->Click(TUDBtnType::btNext);
    EXPECT_EQ(answered, 1);
    EXPECT_DOUBLE_EQ(WingFieldTab::Wing(0).RootChord, 0.2);
}

TEST(WingFieldsWindow, PicturesOfEveryPage)
{
    WingFieldTab t;
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots/";
    QDir().mkpath(folder);
    // A fixed size so every picture has the same layout. The loop visits eight pages of
    // PageControl3, while PageControl1 wraps by the modulo.
    Form1->resize(1280, 960);
    for (int k = 0; k < 8; ++k) {
        Form1->PageControl1->setCurrentIndex(k % Form1->PageControl1->count());
        Form1->PageControl3->setCurrentIndex(k);
        // The third picture is taken with RadioButton12 chosen.
        if (k == 2)
            Form1->RadioButton12->Click();
        // Lets layout and painting finish, or grab would capture a stale frame.
        QApplication::processEvents();
        Form1->grab().toImage().save(folder + QStringLiteral("wing_fields_%1.png").arg(k));
    }
    // RadioButton11 must make Image1 visible again on TabSheet9 before the aircraft tab is
    // pictured.
    Form1->RadioButton11->Click();
    EXPECT_TRUE(Form1->Image1->isVisibleTo(Form1->TabSheet9));
    Form1->PageControl2->SetActivePage(Form1->TabSheet5);
    QApplication::processEvents();
    Form1->grab().toImage().save(folder + QStringLiteral("aircraft_tab.png"));
}

} // namespace
