// The tab "Flügel" of the real main window: the closing steps every wing
// command ends with, the wing list, and the wing and wing-half commands.
#include "shell_fixture.h"

#include "CalcObserver.h"
#include "Eingabeformular.h"
#include "Hauptfenster.h"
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
