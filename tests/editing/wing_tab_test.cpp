// The tab "Flügel" of the real main window: the closing steps every wing
// command ends with, the wing list, and the wing and wing-half commands.
#include "shell_fixture.h"

#include "CalcObserver.h"
#include "Eingabeformular.h"
#include "Hauptfenster.h"
#include "Klappengruppen_Manager_Fenster.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"
#include "Werteausgabe.h"
#include "WingCommands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The main window on the wing tab with an empty aircraft.
struct WingTab {
    WingTab()
    {
        EnsureAllForms();
        Form1->LoadLanguage();
        Szene->Aircraft = std::make_unique<TFLUGZEUG>();
        Form1->CheckListBox1->clear();
        Form1->CheckBox2->SetChecked(false);
        Form1->PageControl2->SetActivePage(Form1->TabSheet6);
        Form1->RefreshControls();
        // Counts of undo steps need room in the ring, whatever ran before.
        Form1->Project->DeleteUndoFiles();
        StopRequested = false;
    }
    ~WingTab() { StopRequested = false; }
    TFLUGZEUG &Aircraft() { return *Szene->Aircraft; }
    TFLAECHE &Wing(int i) { return *Aircraft().GetWing(i); }
    static int UndoPosition() { return Form1->Project->Ring.UndoPosition; }
};

// Answers the next message box with `button`; counts the questions.
void AnswerNext(QMessageBox::StandardButton button, int *asked = nullptr)
{
    WhenModal([button, asked](QWidget *w) {
        if (asked)
            ++*asked;
        qobject_cast<QMessageBox *>(w)->button(button)->click();
    });
}

}  // namespace

// ---------------------------------------------------------------- closing steps

TEST(ClosingSteps, EachLetterRunsItsStepAndOnlyThat)
{
    WingTab t;
    Form1->Button16->Click();
    TFLAECHE &w = t.Wing(0);
    w.CurrentSegment = 1;  // the right half
    w.GetSegment(1)->Chord = 0.1;
    Form1->CheckBox2->SetChecked(true);
    ResultsValid = true;
    StopRequested = false;
    const int undo = WingTab::UndoPosition();

    // Without R, M and P nothing of the geometry or the lattice changes.
    Form1->RunClosingSteps("UCFD");
    EXPECT_DOUBLE_EQ(w.GetSegment(0)->Chord, 0.2);
    EXPECT_TRUE(ResultsValid);
    EXPECT_FALSE(StopRequested);
    EXPECT_EQ(WingTab::UndoPosition(), undo + 1);

    // M mirrors the half of the current segment while "immer Spiegeln" is on.
    Form1->RunClosingSteps("RMPS");
    EXPECT_DOUBLE_EQ(w.GetSegment(0)->Chord, 0.1);
    EXPECT_FALSE(ResultsValid);
    EXPECT_TRUE(StopRequested);
    EXPECT_EQ(WingTab::UndoPosition(), undo + 1);

    Form1->CheckBox2->SetChecked(false);
    w.GetSegment(1)->Chord = 0.3;
    Form1->RunClosingSteps("M");
    EXPECT_DOUBLE_EQ(w.GetSegment(0)->Chord, 0.1);
}

TEST(ClosingSteps, RRebuildsTheGivenWingAndWShowsTheCurrentWingsTab)
{
    WingTab t;
    Form1->Button16->Click();
    Form1->Button16->Click();
    std::unique_ptr<TFLAECHE> loose(CreateDefaultWing());
    EXPECT_TRUE(loose->GetSegment(0)->DrawSections.empty());
    Form1->RunClosingSteps("R", loose.get());
    EXPECT_FALSE(loose->GetSegment(0)->DrawSections.empty());

    t.Aircraft().CurrentWing = 1;
    Form1->RunClosingSteps("W");
    EXPECT_EQ(Form8->TabControl1->count(), 3);
    EXPECT_EQ(Form8->TabControl1->currentIndex(), 2);
}

TEST(ClosingSteps, StepsThatNeedAWingAreSkippedWithoutOne)
{
    WingTab t;
    Form1->CheckBox2->SetChecked(true);
    Form1->RunClosingSteps("RMPUSCFDW");
    EXPECT_EQ(t.Aircraft().WingCount(), 0);
    EXPECT_TRUE(StopRequested);
}

// ---------------------------------------------------------------- wing list

TEST(WingList, ChoosingAnEntryOrTogglingItsCheckActsOnTheSurfaceItNames)
{
    WingTab t;
    Form1->Button16->Click();
    Form1->Button16->Click();
    ASSERT_EQ(Form1->CheckListBox1->count(), 2);
    EXPECT_EQ(Form1->CheckListBox1->ItemIndex(), 1);

    Form1->CheckListBox1->SetItemIndex(0);
    Form1->CheckListBox1MouseUp();
    EXPECT_EQ(t.Aircraft().CurrentWing, 0);
    EXPECT_EQ(Form8->TabControl1->currentIndex(), 1);

    Form1->CheckListBox1->SetChecked(1, false);
    Form1->CheckListBox1ClickCheck();
    EXPECT_TRUE(t.Wing(0).Visible);
    EXPECT_FALSE(t.Wing(1).Visible);
    EXPECT_EQ(t.Aircraft().CurrentWing, 0);

    // No entry selected: the current wing stays.
    Form1->CheckListBox1->SetItemIndex(-1);
    Form1->CheckListBox1MouseUp();
    EXPECT_EQ(t.Aircraft().CurrentWing, 0);

    // ">" stops at the last wing, "<" at the first.
    Form1->Button26->Click();
    Form1->Button26->Click();
    EXPECT_EQ(t.Aircraft().CurrentWing, 1);
    Form1->Button11->Click();
    Form1->Button11->Click();
    EXPECT_EQ(t.Aircraft().CurrentWing, 0);
}

// ---------------------------------------------------------------- wing commands

TEST(WingCommands, NewWingsGoBehindTheRearmostOne)
{
    WingTab t;
    Form1->Button16->Click();
    ASSERT_EQ(t.Aircraft().WingCount(), 1);
    TFLAECHE &first = t.Wing(0);
    EXPECT_EQ(first.Position.x, 0.0);
    EXPECT_EQ(first.Position.z, 0.0);
    EXPECT_DOUBLE_EQ(first.RootChord, 0.2);
    ASSERT_EQ(first.SegmentCount(), 2);
    EXPECT_DOUBLE_EQ(first.GetSegment(0)->Width, -0.5);
    EXPECT_DOUBLE_EQ(first.GetSegment(1)->Width, 0.5);
    EXPECT_EQ(first.GetSegment(1)->Profile->FileName, first.RootProfile->FileName);
    EXPECT_TRUE(StopRequested);
    EXPECT_FALSE(first.Panels.RowCount() == 0);

    Form1->Button16->Click();
    EXPECT_DOUBLE_EQ(t.Wing(1).Position.x, 0.2);
    EXPECT_DOUBLE_EQ(t.Wing(1).Position.z, 0.1);
    EXPECT_EQ(t.Aircraft().CurrentWing, 1);

    // Every wing ahead of x = 0: the new wing (at 0) is the rearmost itself.
    t.Wing(0).Position.x = -1.0;
    t.Wing(1).Position.x = -0.5;
    Form1->Button16->Click();
    EXPECT_DOUBLE_EQ(t.Wing(2).Position.x, 0.2);
    EXPECT_DOUBLE_EQ(t.Wing(2).Position.z, 0.1);
}

TEST(WingCommands, RearmostIsTheFirstOfEqualLargestX)
{
    TFLUGZEUG a;
    EXPECT_EQ(RearmostWingIndex(a), -1);
    for (double x : {0.3, 0.7, 0.7, -0.2}) {
        TFLAECHE *w = CreateDefaultWing();
        w->Position.x = x;
        a.AddWing(w);
    }
    EXPECT_EQ(RearmostWingIndex(a), 1);
    double dx, dz;
    a.GetWing(1)->Position.z = 0.05;
    PlacementOffset(a, dx, dz);
    EXPECT_DOUBLE_EQ(dx, 0.9);
    EXPECT_DOUBLE_EQ(dz, 0.15);
}

TEST(WingCommands, CopyAndMirrorCopy)
{
    WingTab t;
    Form1->Button16->Click();
    t.Wing(0).Name = "Fluegel";
    Form1->MenuItem2->trigger();
    ASSERT_EQ(t.Aircraft().WingCount(), 2);
    EXPECT_EQ(t.Wing(1).Name, "noname");
    EXPECT_DOUBLE_EQ(t.Wing(1).Position.x, 0.2);
    EXPECT_DOUBLE_EQ(t.Wing(1).Position.z, 0.1);
    EXPECT_EQ(t.Aircraft().CurrentWing, 1);

    // A fin wholly at y > 0: mirrored without a question.
    TFLAECHE *fin = CreateDefaultWing();
    fin->Kind = 1;
    fin->Name = "SLW";
    fin->DeleteSegment(0);
    fin->Position = {0.8, 0.1, 0.0};
    fin->GetSegment(0)->FlapChordLeft = 30.0;
    fin->GetSegment(0)->Distribution = 0;
    fin->Alfa0Cm0Optimisation = false;
    fin->RebuildGeometry();
    t.Aircraft().CurrentWing = t.Aircraft().AddWing(fin);
    t.Aircraft().PreparePanelSystem();
    int asked = 0;
    Form1->MenuItem3->trigger();
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(t.Aircraft().WingCount(), 4);
    TFLAECHE &m = t.Wing(3);
    EXPECT_EQ(m.Name, "SLW_Kopie");
    EXPECT_EQ(m.Kind, 1);
    EXPECT_DOUBLE_EQ(m.Position.y, -0.1);
    ASSERT_EQ(m.SegmentCount(), 1);
    EXPECT_DOUBLE_EQ(m.GetSegment(0)->Width, -0.5);
    EXPECT_DOUBLE_EQ(m.GetSegment(0)->FlapChordRight, 30.0);
    EXPECT_EQ(m.GetSegment(0)->Distribution, 1);
    EXPECT_FALSE(m.Alfa0Cm0Optimisation) << "the image computes as its source";

    // A wing across y = 0 asks first; No leaves everything as it was.
    t.Aircraft().CurrentWing = 0;
    AnswerNext(QMessageBox::No, &asked);
    Form1->MenuItem3->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(t.Aircraft().WingCount(), 4);
    AnswerNext(QMessageBox::Yes, &asked);
    Form1->MenuItem3->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(t.Aircraft().WingCount(), 5);
    EXPECT_EQ(t.Wing(4).Name, "Fluegel_Kopie");

    // A fin upright on the centre line: its copy would stand in its place,
    // one fin twice, which no calculation can solve. Nothing is made.
    TFLAECHE *upright = CreateDefaultWing();
    upright->Kind = 1;
    upright->DeleteSegment(0);
    upright->GetSegment(0)->Dihedral = 90.0;
    upright->RebuildGeometry();
    t.Aircraft().CurrentWing = t.Aircraft().AddWing(upright);
    t.Aircraft().PreparePanelSystem();
    Form1->MenuItem3->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(t.Aircraft().WingCount(), 6);
    // Its upright root with a canted tip: the copy's root would stand on it.
    TSEGMENT *tip = upright->GetSegment(0)->Clone();
    tip->Dihedral = 60.0;
    upright->AddSegment(tip);
    upright->RebuildGeometry();
    t.Aircraft().PreparePanelSystem();
    Form1->MenuItem3->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(t.Aircraft().WingCount(), 6);
}

TEST(WingCommands, CopiesAndMirrorsStayWithinThePanelLimit)
{
    // A fin wholly at y > 0 of 12504 panels (4 chordwise, 3126 strips):
    // every command that would double it is refused with a message.
    WingTab t;
    TFLAECHE *fin = CreateDefaultWing();
    fin->DeleteSegment(0);
    fin->GetSegment(0)->SpanwisePanels = 3126;
    fin->CurrentSegment = 0;
    t.Aircraft().CurrentWing = t.Aircraft().AddWing(fin);
    Form1->RefreshControls();
    struct Case {
        const char *what;
        std::function<void()> command;
    } cases[] = {
        {"Mit der Kopie des Flügels", [] { Form1->MenuItem2->trigger(); }},
        {"Mit der gespiegelten Kopie des Flügels", [] { Form1->MenuItem3->trigger(); }},
        {"Mit der gespiegelten Flügelhälfte", [] { Form1->Button19->Click(); }},
        // The mirror step that ends segment commands while "immer Spiegeln" is on.
        {"Mit der gespiegelten Flügelhälfte",
         [] {
             Form1->CheckBox2->SetChecked(true);
             Form1->RunClosingSteps("M");
             Form1->CheckBox2->SetChecked(false);
         }},
    };
    for (const Case &c : cases) {
        QString shown;
        WhenModal([&shown](QWidget *w) {
            shown = qobject_cast<QMessageBox *>(w)->text();
            qobject_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click();
        });
        c.command();
        EXPECT_EQ(shown, QString::fromUtf8(c.what) +
                             " hätte das Flugzeug 25008 Panels, mehr als die 25000, die sich berechnen lassen.");
        EXPECT_EQ(t.Aircraft().WingCount(), 1) << c.what;
        EXPECT_EQ(fin->SegmentCount(), 1) << c.what;
        QTest::qWait(20);
    }
    // Two strips fewer, and the copy is made.
    fin->GetSegment(0)->SpanwisePanels = 3125;
    Form1->MenuItem2->trigger();
    EXPECT_EQ(t.Aircraft().WingCount(), 2);
}

TEST(WingCommands, NewAndSplitSegmentsStayWithinThePanelLimit)
{
    WingTab t;
    TFLAECHE *fin = CreateDefaultWing();
    fin->DeleteSegment(0);
    fin->GetSegment(0)->SpanwisePanels = 6249;  // 24996 panels of 4 chordwise
    fin->CurrentSegment = 0;
    t.Aircraft().CurrentWing = t.Aircraft().AddWing(fin);
    Form1->RefreshControls();
    Form1->Button18->Click();  // a new segment of one strip: 25000 panels
    ASSERT_EQ(fin->SegmentCount(), 2);
    ASSERT_EQ(fin->CurrentSegment, 1);

    std::vector<QString> shown;
    auto answer = [&shown] {
        WhenModal([&shown](QWidget *w) {
            shown.push_back(qobject_cast<QMessageBox *>(w)->text());
            qobject_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click();
        });
    };
    answer();
    Form1->Button18->Click();
    answer();
    Form1->Button1->Click();
    answer();
    Form1->Button4->Click();  // the one strip would become two
    EXPECT_EQ(fin->SegmentCount(), 2);
    const QString end = " hätte das Flugzeug 25004 Panels, mehr als die 25000, die sich berechnen lassen.";
    EXPECT_EQ(shown, (std::vector<QString>{"Mit dem neuen Segment" + end, "Mit dem neuen Segment" + end,
                                           "Mit dem geteilten Segment" + end}));
    QTest::qWait(20);
}

TEST(WingCommands, ASplitIntoAPartNarrowerThanTheWidthFieldAcceptsIsRefused)
{
    // Such a part was saved as width 0, its side lost: after a reopen, or
    // undo and redo, half the wing lay folded over the other.
    WingTab t;
    TFLAECHE *w = CreateDefaultWing();
    w->DeleteSegment(0);
    w->RebuildGeometry();
    w->CurrentSegment = 0;
    t.Aircraft().CurrentWing = t.Aircraft().AddWing(w);
    Form1->RefreshControls();
    ASSERT_FALSE(w->GetSegment(0)->DrawSections.empty());
    const double ya = w->GetSegment(0)->DrawSections.front()->Points.back().Y;
    int told = 0;
    auto answer = [&told] {
        WhenModal([&told](QWidget *box) {
            ++told;
            qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
        });
    };
    answer();
    w->MarkerPosition = ya + 1e-7; // by the marker: a part of 1e-7 m
    Form1->Button40->Click();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(w->SegmentCount(), 1);
    w->MarkerPosition = ya + 0.1;
    Form1->Button40->Click();
    ASSERT_EQ(w->SegmentCount(), 2);

    answer();
    w->GetSegment(0)->Width = 0.000015; // halved: two parts of 0.0000075 m
    w->RebuildGeometry();
    w->CurrentSegment = 0;
    Form1->Button4->Click();
    EXPECT_EQ(told, 2);
    EXPECT_EQ(w->SegmentCount(), 2);
    QTest::qWait(20);
}

TEST(WingCommands, DeletingWingsKeepsTheCurrentIndexInRange)
{
    WingTab t;
    Form1->Button16->Click();
    Form1->Button16->Click();
    AnswerNext(QMessageBox::No);
    Form1->Button14->Click();
    EXPECT_EQ(t.Aircraft().WingCount(), 2);

    AnswerNext(QMessageBox::Yes);
    Form1->Button14->Click();
    EXPECT_EQ(t.Aircraft().WingCount(), 1);
    EXPECT_EQ(t.Aircraft().CurrentWing, 0);
    AnswerNext(QMessageBox::Yes);
    Form1->Button14->Click();
    EXPECT_EQ(t.Aircraft().WingCount(), 0);
    EXPECT_EQ(t.Aircraft().CurrentWing, -1);
    // Nothing left: no question.
    Form1->Button14->Click();
}

TEST(WingCommands, DeletingAHalf)
{
    WingTab t;
    Form1->Button16->Click();
    TFLAECHE &w = t.Wing(0);
    w.CurrentSegment = 1;
    Form1->Button18->Click();  // a second right segment
    ASSERT_EQ(w.SegmentCount(), 3);
    AnswerNext(QMessageBox::Yes);
    Form1->Button23->Click();
    ASSERT_EQ(w.SegmentCount(), 1);
    EXPECT_LT(w.GetSegment(0)->Width, 0.0);
    EXPECT_EQ(w.CurrentSegment, 0);

    // A width of 0 deletes nothing.
    w.GetSegment(0)->Width = 0.0;
    AnswerNext(QMessageBox::Yes);
    Form1->Button23->Click();
    EXPECT_EQ(w.SegmentCount(), 1);

    // The half that holds every segment: the wing goes.
    w.GetSegment(0)->Width = -0.5;
    AnswerNext(QMessageBox::Yes);
    Form1->Button23->Click();
    EXPECT_EQ(t.Aircraft().WingCount(), 0);
    EXPECT_EQ(t.Aircraft().CurrentWing, -1);
}

// ---------------------------------------------------------------- import

TEST(WingImportButton, ImportsRecordByRecordAndShowsWhyAFileIsRefused)
{
    WingTab t;
    const auto choose = Form1->ChooseImportFile;
    QString chosen = QStringLiteral(ZAV_TESTDATA_DIR "/tags_per_line.wl4");
    Form1->ChooseImportFile = [&chosen](const QString &) { return chosen; };
    const int undo = WingTab::UndoPosition();
    Form1->Button2->Click();
    EXPECT_EQ(t.Aircraft().WingCount(), 1);
    EXPECT_EQ(t.Aircraft().CurrentWing, 0);
    EXPECT_TRUE(StopRequested);
    EXPECT_EQ(WingTab::UndoPosition(), undo + 1);
    EXPECT_EQ(Form1->CheckListBox1->count(), 1);

    chosen = QStringLiteral(ZAV_TESTDATA_DIR "/end_tag_missing.wl4");
    QString shown;
    WhenModal([&shown](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    Form1->Button2->Click();
    EXPECT_TRUE(shown.contains("end_tag_missing.wl4")) << shown.toStdString();
    EXPECT_EQ(t.Aircraft().WingCount(), 1);

    // Cancelled: nothing.
    chosen.clear();
    Form1->Button2->Click();
    EXPECT_EQ(t.Aircraft().WingCount(), 1);
    Form1->ChooseImportFile = choose;
}

TEST(WingImportButton, AfterEveryWingWasDeletedTheFirstImportedOneBecomesCurrent)
{
    WingTab t;
    Form1->Button16->Click();
    AnswerNext(QMessageBox::Yes);
    Form1->Button14->Click();
    ASSERT_EQ(t.Aircraft().CurrentWing, -1);
    const auto choose = Form1->ChooseImportFile;
    Form1->ChooseImportFile = [](const QString &) { return QStringLiteral(ZAV_SOURCE_DIR "/data/Beispiele/Segler.zor"); };
    Form1->Button2->Click();
    Form1->ChooseImportFile = choose;
    ASSERT_EQ(t.Aircraft().WingCount(), 3);
    EXPECT_EQ(t.Aircraft().CurrentWing, 0);
    EXPECT_EQ(Form1->CheckListBox1->currentRow(), 0);
    // Its fields show it.
    EXPECT_EQ(Form1->Edit16->Text().toStdString(), t.Wing(0).Name);
}

TEST(WingImportButton, FlapGroupsOfImportedSegmentsGetManagerRows)
{
    // The example's segments use groups 1 and 2; its group names stay behind.
    WingTab t;
    Form12->ClearGroupPanels();
    const auto choose = Form1->ChooseImportFile;
    Form1->ChooseImportFile = [](const QString &) { return QStringLiteral(ZAV_SOURCE_DIR "/data/Beispiele/Segler.zor"); };
    for (int round = 0; round < 2; ++round) {
        Form1->Button2->Click();
        std::vector<int> rows = Form12->GroupNumbers();
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, (std::vector<int>{0, 1, 2})) << "import " << round + 1;
    }
    EXPECT_EQ(t.Aircraft().WingCount(), 6);
    EXPECT_EQ(t.Aircraft().FlapGroupNames[1], "leer");
    // The segment's group list offers them at once.
    EXPECT_EQ(Form1->ComboBox1->count(), 3);
    Form1->ChooseImportFile = choose;
    Form12->ClearGroupPanels();
}
