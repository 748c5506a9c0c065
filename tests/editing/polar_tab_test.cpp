// The tab "Gesamtpolaren berechnen" on the real main window: drops onto the
// grids, the angle spin button, and sweeps that finish, stop or are cancelled.
#include "shell_fixture.h"

#include "DragObject.h"
#include "Eingabeformular.h"
#include "Fenster_Nullpunktverschiebung.h"
#include "Gesamtpolarfenster.h"
#include "Hauptfenster.h"
#include "Klappengruppen_Manager_Fenster.h"
#include "NumberedTexts.h"
#include "Routinen.h"
#include "Skalierfenster.h"
#include "aircraft_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

struct PolarTab {
    PolarTab()
    {
        EnsureAllForms();
        Form1->LoadLanguage();
        auto a = std::make_unique<TFLUGZEUG>();
        a->AddWing(RealSurface(0, 0.6, 0.2, 0.15, 2, 3, {}));
        a->AddWing(RealSurface(0, 0.2, 0.1, 0.08, 2, 2, {0.6, 0, 0.05}));
        a->GetWing(0)->GetSegment(0)->FlapGroup = 3;
        a->GetWing(0)->GetSegment(1)->FlapGroup = 3;
        a->GetWing(1)->GetSegment(1)->FlapGroup = 5;
        a->GetWing(0)->GetSegment(1)->FlapAngle = 2.0;
        a->GetWing(1)->SetAngle = -1.0;
        a->ExtraMass = 0.5;
        a->ComputeTotalMass();
        a->CgPosition.x = 0.05;
        a->FlightSpeed = 10.0;
        a->Alpha = 1.5;
        a->PreparePanelSystem();
        Szene->Aircraft = std::move(a);
        Form9->ClearPolars();
        Form1->PageControl2->SetActivePage(Form1->TabSheet18);
        Form1->show();
        Form1->RefreshControls();
        Form1->Project->DeleteUndoFiles();
        PlatformDecimalSeparator = '.';
        // Notes of the design calculation (one OK button) are acknowledged.
        Acknowledge.setInterval(5);
        QObject::connect(&Acknowledge, &QTimer::timeout, [this] {
            auto *mb = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (mb && mb->buttons().size() == 1) {
                Notes << mb->text();
                mb->buttons().front()->click();
            }
        });
        Acknowledge.start();
    }
    ~PolarTab()
    {
        StopRequested = false;
        MessageShown = false;
        PolarSweepRunning = false;
        ResultsValid = false;
    }
    TFLUGZEUG &A() { return *Szene->Aircraft; }
    // Answers the remark question with the text, or cancels it.
    static void AnswerRemark(const QString *text)
    {
        WhenModal([text](QWidget *w) {
            auto *f = qobject_cast<TForm6 *>(w);
            ASSERT_NE(f, nullptr);
            if (text) {
                f->Edit1->SetText(*text);
                f->Button1->click();
            } else {
                f->Button2->click();
            }
        });
    }
    // A drag from the plan view enters the grid over its title row (Qt sends
    // no moves to a widget that refused the entry), moves to `row` and drops.
    void Drop(TStringGrid *grid, int row, void *segment)
    {
        QMimeData *data = BeginObjectDrag(SegmentDragKind, segment);
        const QRect title = grid->visualRect(grid->model()->index(0, 0));
        QDragEnterEvent enter(title.center(), Qt::CopyAction, data, Qt::RightButton, {});
        QApplication::sendEvent(grid->viewport(), &enter);
        Entered = enter.isAccepted();
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QDragMoveEvent move(cell.center(), Qt::CopyAction, data, Qt::RightButton, {});
        QApplication::sendEvent(grid->viewport(), &move);
        Accepted = move.isAccepted();
        QDropEvent drop(cell.center(), Qt::CopyAction, data, Qt::RightButton, {});
        QApplication::sendEvent(grid->viewport(), &drop);
        EndObjectDrag();
        delete data;
    }
    // A flap sweep of group 3 from `from` to `to` degrees in 6 steps, with
    // the angle of attack held.
    // The angle sweep's page, from `first` to `last` in `steps` steps.
    void AngleSweep(double first, double last, int steps)
    {
        A().PolarAlphaFirst = first;
        A().PolarAlphaLast = last;
        A().PolarSteps = steps;
        Form1->PageControl4->SetActivePage(Form1->TabSheet21);
    }
    // Names groups 3 and 5 and gives each a row in the flap-group manager.
    void NameGroups(const char *three, const char *five)
    {
        A().FlapGroupNames[3] = three;
        A().FlapGroupNames[5] = five;
        Form12->EnsureGroupPanel(3);
        Form12->EnsureGroupPanel(5);
    }
    // The flap grid with the rows given, on screen in the active window.
    TStringGrid *ShowFlapRows(std::array<int, 4> groups, std::array<double, 4> from, std::array<double, 4> to)
    {
        A().PolarFlapGroup = groups;
        A().PolarFlapFrom = from;
        A().PolarFlapTo = to;
        Form1->PageControl4->SetActivePage(Form1->TabSheet19);
        Form1->RefreshControls();
        Form1->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
        return Form1->StringGrid1;
    }
    void FlapSweep(double from, double to)
    {
        A().PolarFlapGroup = {3, 0, 0, 0};
        A().PolarFlapFrom = {from, 0, 0, 0};
        A().PolarFlapTo = {to, 0, 0, 0};
        A().PolarSteps = 6;
        Form1->PageControl4->SetActivePage(Form1->TabSheet19);
        Form1->RadioButton10->SetChecked(true);
    }
    // Runs `action` once, in the third event pass that a running sweep
    // serves; Passes counts those passes up to it.
    void InTheThirdPassOfTheSweep(std::function<void()> action)
    {
        Passes = 0;
        SweepPass.setInterval(0);
        QObject::connect(&SweepPass, &QTimer::timeout, [this, action] {
            if (PolarSweepRunning && ++Passes == 3) {
                SweepPass.stop();
                action();
            }
        });
        SweepPass.start();
    }
    bool Entered = false, Accepted = false;
    QTimer Acknowledge, SweepPass;
    int Passes = 0;
    QStringList Notes;
};

TEST(PolarTab, ASegmentDroppedOnADataRowGivesItsGroupOrSurface)
{
    PolarTab t;
    TSEGMENT *seg = t.A().GetWing(1)->GetSegment(1);  // group 5 of surface 1
    t.Drop(Form1->StringGrid1, 2, seg);
    EXPECT_TRUE(t.Entered) << "a segment entering over the title row is taken";
    EXPECT_TRUE(t.Accepted);
    EXPECT_EQ(t.A().PolarFlapGroup, (std::array<int, 4>{0, 5, 0, 0}));
    EXPECT_EQ(Form1->StringGrid1->Cells(0, 2), "5");
    t.Drop(Form1->StringGrid1, 0, t.A().GetWing(0)->GetSegment(0));  // title row
    EXPECT_FALSE(t.Accepted);
    EXPECT_EQ(t.A().PolarFlapGroup, (std::array<int, 4>{0, 5, 0, 0}));
    t.Drop(Form1->StringGrid2, 3, seg);
    EXPECT_EQ(t.A().PolarEwdWing, (std::array<int, 4>{-1, -1, 1, -1}));
    // A drag that is not the program's own brings nothing.
    QMimeData foreign;
    foreign.setData("application/x-zavidedu-object", "segment");
    QDragEnterEvent enter({5, 5}, Qt::CopyAction, &foreign, Qt::RightButton, {});
    QApplication::sendEvent(Form1->StringGrid1->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(Form1->StringGrid1->visualRect(Form1->StringGrid1->model()->index(3, 0)).center(),
                    Qt::CopyAction, &foreign, Qt::RightButton, {});
    QApplication::sendEvent(Form1->StringGrid1->viewport(), &drop);
    EXPECT_EQ(t.A().PolarFlapGroup[2], 0);
}

TEST(PolarTab, ARowClearedBecauseItsGroupIsGoneIsInTheUndoSnapshot)
{
    // The flaps of group 5 are set to no group; the commit that follows clears
    // the row without a message. Without a snapshot of its own, undo and redo
    // brought the row back although no segment carries the group.
    PolarTab t;
    t.A().PolarFlapGroup = {3, 5, 0, 0};
    t.A().PolarFlapFrom = {2, 4, 0, 0};
    Form1->RefreshControls();
    t.A().GetWing(1)->GetSegment(1)->FlapGroup = 0;
    const int before = Form1->Project->Ring.UndoPosition;
    Form1->StringGrid1Exit();
    EXPECT_EQ(t.A().PolarFlapGroup, (std::array<int, 4>{3, 0, 0, 0}));
    EXPECT_EQ(Form1->Project->Ring.UndoPosition, before + 1);
    // Undo to the snapshot just written and back: the row stays cleared.
    Form1->PushUndoSnapshot();
    Form1->Button32Click();
    EXPECT_EQ(Szene->Aircraft->PolarFlapGroup, (std::array<int, 4>{3, 0, 0, 0}));
}

TEST(PolarTab, TheStartAngleSpinStopsAt90)
{
    PolarTab t;
    const double step = SpinStep;
    SpinStep = 0.1;
    t.A().PolarAlphaFirst = 89.95;
    Form1->RefreshControls();
    Form1->UpDown50->Click(TUDBtnType::btNext);
    EXPECT_DOUBLE_EQ(t.A().PolarAlphaFirst, 90.0);
    EXPECT_EQ(Form1->Edit66->Text(), "90.00000");
    SpinStep = step;
}

TEST(PolarTab, AnAngleSweepMakesOnePolarAndLeavesTheAircraftAsItWas)
{
    PolarTab t;
    t.AngleSweep(4, -2, 3);
    Form1->CheckBox7->SetChecked(true);
    Form9->PolarGroups.push_back(TPolargruppe());
    const QString remark = QStringLiteral("Test");
    PolarTab::AnswerRemark(&remark);
    Form1->Button35->click();
    ASSERT_EQ(Form9->PolarGroups.size(), 1u) << "the table was emptied first";
    const TPolargruppe &p = Form9->PolarGroups[0];
    EXPECT_EQ(p.Kind, PolarKindAlpha);
    EXPECT_EQ(p.Remark, "Test");
    EXPECT_EQ(p.FlapGroups[0].Name, "n.u.");
    ASSERT_EQ(p.Rows.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(p.Rows[i].Alpha, 4.0 - 2.0 * double(i), 1e-9);
    EXPECT_FALSE(Form1->CheckBox7->Checked());
    EXPECT_FALSE(PolarSweepRunning);
    EXPECT_DOUBLE_EQ(t.A().Alpha, 1.5);
    EXPECT_EQ(Form1->Project->Ring.UndoPosition, 1);
}

TEST(PolarTab, AnAngleSweepEndsOnTheLastAngleWhateverTheStepWidth)
{
    // The angle field shows five decimals and the calculation reads its
    // target from there: adding the step to each shown angle would drift
    // (0, 0.83333, ... 4.99998). Every step is taken from the first angle.
    PolarTab t;
    t.AngleSweep(0, 5, 6);
    const QString remark = QStringLiteral("Drift");
    PolarTab::AnswerRemark(&remark);
    Form1->Button35->click();
    ASSERT_EQ(Form9->PolarGroups.size(), 1u);
    const TPolargruppe &p = Form9->PolarGroups[0];
    ASSERT_EQ(p.Rows.size(), 7u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(p.Rows[i].Alpha, std::round(5.0 * double(i) / 6.0 * 1e5) / 1e5, 1e-9) << i;
}

TEST(PolarTab, ANoteOfTheSectionResultsComesOncePerSweep)
{
    PolarTab t;
    // A deflected flap deeper than the chord has no flapped contour: every
    // step's section results tell of it.
    TSEGMENT &s = *t.A().GetWing(0)->GetSegment(1);
    s.FlapChordLeft = s.FlapChordRight = 150.0;
    t.AngleSweep(0, 3, 3);
    const QString remark = QStringLiteral("Hinweis");
    for (int sweep = 1; sweep <= 2; ++sweep) {
        SCOPED_TRACE(sweep);
        t.Notes.clear();
        PolarTab::AnswerRemark(&remark);
        Form1->Button35->click();
        ASSERT_EQ(Form9->PolarGroups.size(), size_t(sweep));
        ASSERT_EQ(t.Notes.size(), 1);
        EXPECT_TRUE(t.Notes.front().contains("Streifen"));
        // Not a numbered message: the points carry no "FB ".
        for (const TPolarzeile &row : Form9->PolarGroups.back().Rows)
            EXPECT_FALSE(row.Info.startsWith("FB "));
    }
    // Outside a sweep every calculation tells it.
    t.Notes.clear();
    Form1->Button33Click();
    Form1->Button33Click();
    EXPECT_EQ(t.Notes.size(), 2);
}

TEST(PolarTab, CancellingTheRemarkChangesNothing)
{
    PolarTab t;
    Form1->CheckBox7->SetChecked(true);
    Form9->PolarGroups.push_back(TPolargruppe());
    PolarTab::AnswerRemark(nullptr);
    Form1->Button35->click();
    EXPECT_TRUE(Form1->CheckBox7->Checked());
    EXPECT_EQ(Form9->PolarGroups.size(), 1u);
    EXPECT_EQ(Form1->Project->Ring.UndoPosition, 0);
    Form1->CheckBox7->SetChecked(false);
}

TEST(PolarTab, AStopInTheMiddlePutsEveryAngleBackAndAddsNoPolar)
{
    PolarTab t;
    t.FlapSweep(10, -10);
    // The stop comes while the sweep serves the window's events.
    t.InTheThirdPassOfTheSweep([] { StopRequested = true; });
    const QString remark = QStringLiteral("halt");
    PolarTab::AnswerRemark(&remark);
    Form1->Button35->click();
    EXPECT_EQ(t.Passes, 3);
    EXPECT_TRUE(Form9->PolarGroups.empty());
    EXPECT_DOUBLE_EQ(t.A().GetWing(0)->GetSegment(0)->FlapAngle, 0.0);
    EXPECT_DOUBLE_EQ(t.A().GetWing(0)->GetSegment(1)->FlapAngle, 2.0);
    EXPECT_DOUBLE_EQ(t.A().GetWing(1)->SetAngle, -1.0);
    EXPECT_DOUBLE_EQ(t.A().Alpha, 1.5);
    // The restored state is written as a snapshot; a stop that lands inside
    // a step's design calculation writes that calculation's own one first.
    EXPECT_GE(Form1->Project->Ring.UndoPosition, 1);
    EXPECT_LE(Form1->Project->Ring.UndoPosition, 2);
    EXPECT_FALSE(PolarSweepRunning);
    Form1->RadioButton8->SetChecked(true);
}

TEST(PolarTab, ThePolarWindowShowsTheListAfterASweepThatEmptiedIt)
{
    PolarTab t;
    t.AngleSweep(0, 3, 3);
    const QString remark = QStringLiteral("alt");
    for (int sweep = 0; sweep < 2; ++sweep) {
        PolarTab::AnswerRemark(&remark);
        Form1->Button35->click();
    }
    ASSERT_EQ(Form9->PolarGroups.size(), 2u);
    const auto choosePoint = [](int polar) {
        Form9->SelectedPolar = polar;
        Form9->SelectedPoint = 1;
        Form9->ShowPolarInfo();
        ASSERT_FALSE(Form9->Memo3->Text().isEmpty());
    };
    const auto expectWindowFollowsTheList = [](std::size_t polars) {
        ASSERT_EQ(Form9->PolarGroups.size(), polars);
        EXPECT_TRUE(Form9->Memo3->Text().isEmpty()) << "the chosen point is gone";
        EXPECT_EQ(Form9->ChartListbox1->count(), int(polars));
        const QString table = Form9->Memo1->Text();
        Form9->WritePolarTable();
        EXPECT_EQ(Form9->Memo1->Text(), table);
    };

    // A completed sweep after emptying: the second polar's point is gone.
    choosePoint(1);
    Form1->CheckBox7->SetChecked(true);
    PolarTab::AnswerRemark(&remark);
    Form1->Button35->click();
    expectWindowFollowsTheList(1);

    // A stopped one: nothing is left. While it runs, the window shows the
    // emptied list, not the polars it held before.
    choosePoint(0);
    t.FlapSweep(10, -10);
    int shownDuringTheSweep = -1;
    t.InTheThirdPassOfTheSweep([&shownDuringTheSweep] {
        shownDuringTheSweep = Form9->ChartListbox1->count() + Form9->Chart1->SeriesCount();
        StopRequested = true;
    });
    Form1->CheckBox7->SetChecked(true);
    PolarTab::AnswerRemark(&remark);
    Form1->Button35->click();
    expectWindowFollowsTheList(0);
    EXPECT_EQ(shownDuringTheSweep, 0);
    Form1->RadioButton8->SetChecked(true);
}

TEST(PolarTab, ClosingDuringASweepAsksOnceEveryAngleIsBack)
{
    PolarTab t;
    t.FlapSweep(10, 5);
    Form1->SceneModified = true;
    // The close comes while the sweep serves the window's events, with the
    // flaps of group 3 at a step's angle. A "Yes" to the save question would
    // write the aircraft as it is when the question comes; it is answered
    // "Abbruch" here, noting what the aircraft holds then.
    bool canClose = true, asked = false, runningWhenAsked = true;
    double flapWhenAsked = -99.0;
    t.InTheThirdPassOfTheSweep([&canClose] { Form1->FormCloseQuery(canClose); });
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *mb = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (mb && mb->button(QMessageBox::Abort)) {
            asked = true;
            runningWhenAsked = CalculationActive();
            flapWhenAsked = t.A().GetWing(0)->GetSegment(0)->FlapAngle;
            mb->button(QMessageBox::Abort)->click();
        }
    });
    answer.start();
    const QString remark = QStringLiteral("zu");
    PolarTab::AnswerRemark(&remark);
    Form1->Button35->click();
    EXPECT_EQ(t.Passes, 3);
    EXPECT_FALSE(canClose);
    EXPECT_FALSE(asked) << "asked with the sweep's flap angle in place";
    EXPECT_TRUE(Form9->PolarGroups.empty()) << "the close stopped the sweep";
    for (int i = 0; i < 500 && !asked; ++i)
        QTest::qWait(10);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(runningWhenAsked);
    EXPECT_DOUBLE_EQ(flapWhenAsked, 0.0);
    EXPECT_FALSE(Form1->CloseWaitsForCalculation());
    Form1->SceneModified = false;
    Form1->RadioButton8->SetChecked(true);
}

TEST(PolarTab, AMessageDuringAStepAsksWhetherToGoOn)
{
    for (const int answer : {mrYes, mrNo}) {
        SCOPED_TRACE(answer);
        PolarTab t;
        t.AngleSweep(0, 2, 1);
        Form9->Show();
        // A numbered message comes up during the first step.
        QTimer message;
        message.setInterval(0);
        QObject::connect(&message, &QTimer::timeout, [&message] {
            if (PolarSweepRunning && RunActive()) {
                MessageShown = true;
                message.stop();
            }
        });
        message.start();
        QString asked;
        const QString remark = QStringLiteral("m");
        // Other notes of the calculation are acknowledged; the question is answered.
        std::function<void(QWidget *)> answerQuestion = [&](QWidget *box) {
            auto *mb = qobject_cast<QMessageBox *>(box);
            ASSERT_NE(mb, nullptr);
            if (!mb->button(QMessageBox::Yes)) {
                mb->buttons().front()->click();
                WhenModal(answerQuestion);
                return;
            }
            asked = mb->text();
            mb->button(answer == mrYes ? QMessageBox::Yes : QMessageBox::No)->click();
        };
        WhenModal([&](QWidget *w) {
            auto *f = qobject_cast<TForm6 *>(w);
            f->Edit1->SetText(remark);
            f->Button1->click();
            WhenModal(answerQuestion);
        });
        Form1->Button35->click();
        EXPECT_EQ(asked, DialogContentFor(ErrorTexts, 42).Message.trimmed().replace('\r', '\n'));
        if (answer == mrYes) {
            ASSERT_EQ(Form9->PolarGroups.size(), 1u);
            EXPECT_TRUE(Form9->PolarGroups[0].Rows[0].Info.startsWith("FB "));
            EXPECT_FALSE(Form9->PolarGroups[0].Rows[1].Info.startsWith("FB "));
        } else {
            EXPECT_TRUE(Form9->PolarGroups.empty());
            EXPECT_FALSE(Form9->isVisible());
        }
        EXPECT_DOUBLE_EQ(t.A().Alpha, 1.5);
        Form9->Hide();
    }
}

TEST(PolarTab, AStepWhoseDesignCalculationFailsWritesNoUndoSnapshot)
{
    // A failed step put its start values back and wrote a snapshot with the
    // step's flap angles still set: undo after the sweep brought back an
    // aircraft the user never had, one per failed step.
    PolarTab t;
    t.A().PolarFlapGroup = {3, 0, 0, 0};
    t.A().PolarFlapFrom = {10, 0, 0, 0};
    t.A().PolarFlapTo = {-10, 0, 0, 0};
    t.A().PolarSteps = 2;
    t.A().CA = 5.0;  // out of reach: every step's design calculation fails
    Form1->PageControl4->SetActivePage(Form1->TabSheet19);
    Form1->RadioButton9->SetChecked(true);
    Form1->RefreshControls();
    Form9->Show();
    int goOn = 0;
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&goOn] {
        auto *mb = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (mb && mb->button(QMessageBox::Yes)) {
            ++goOn;
            mb->button(QMessageBox::Yes)->click();
        }
    });
    answer.start();
    const QString remark = QStringLiteral("r");
    PolarTab::AnswerRemark(&remark);
    const int undo = Form1->Project->Ring.UndoPosition;
    Form1->Button35->click();
    EXPECT_EQ(goOn, 3);
    EXPECT_EQ(Form1->Project->Ring.UndoPosition, undo + 1);
    EXPECT_DOUBLE_EQ(t.A().GetWing(0)->GetSegment(0)->FlapAngle, 0.0);
    EXPECT_DOUBLE_EQ(t.A().GetWing(0)->GetSegment(1)->FlapAngle, 2.0);
    Form9->Hide();
    Form1->RadioButton8->SetChecked(true);
}

TEST(PolarTab, BetweenTheStepsOfASweepNothingThatChangesTheAircraftTakesInput)
{
    PolarTab t;
    t.A().PolarFlapGroup = {3, 0, 0, 0};
    t.A().PolarFlapFrom = {10, 0, 0, 0};
    t.A().PolarFlapTo = {-10, 0, 0, 0};
    t.A().PolarSteps = 4;
    Form1->PageControl4->SetActivePage(Form1->TabSheet19);
    Form1->RadioButton10->SetChecked(true);
    Form11->Show();
    // What the window offers while the sweep serves its events between two
    // steps (no design calculation under way).
    QStringList enabled;
    QString alpha;
    bool stopUsable = false;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (!PolarSweepRunning || RunActive() || !alpha.isEmpty())
            return;
        alpha = Form1->Edit25->Text();
        stopUsable = Form1->Button36->isEnabled();
        const std::initializer_list<QWidget *> changers = {
            Form1->Edit25,        Form1->Button33,      Form1->RadioButton1, Form1->Edit21,   Form1->Button16,
            Form1->Edit23,        Form1->Edit6,         Form1->Edit18,       Form1->Edit62,   Form1->UpDown33,
            Form1->ComboBox1,     Form1->CheckBox4,     Form1->Edit66,       Form1->StringGrid1, Form1->Button35,
            Form1->SpeedButton10, Form1->SpeedButton45, Form11,              Form12,          Form14};
        for (QWidget *w : changers)
            if (w->isEnabled())
                enabled << w->objectName();
    });
    probe.start();
    const QString remark = QStringLiteral("gesperrt");
    PolarTab::AnswerRemark(&remark);
    Form1->Button35->click();
    Form11->Hide();
    ASSERT_FALSE(alpha.isEmpty()) << "the sweep served no events between its steps";
    EXPECT_EQ(enabled.join(' ').toStdString(), "");
    // The next step's design calculation reads its angle from the field.
    EXPECT_EQ(alpha, "1.50000");
    EXPECT_TRUE(stopUsable);
    ASSERT_EQ(Form9->PolarGroups.size(), 1u);
    // Afterwards everything is open again.
    EXPECT_TRUE(Form1->Edit62->isEnabled());
    EXPECT_TRUE(Form11->isEnabled());
    EXPECT_TRUE(Form1->SpeedButton10->isEnabled());
}

TEST(PolarTab, WhileASweepRunsTheViewsFollowAtTheWindowsEventPace)
{
    PolarTab t;
    Form1->RedrawViews();
    const qint64 before = Form1->Picture2D.cacheKey();
    PolarSweepRunning = true;
    Form1->RedrawViews();
    Form1->RedrawViews();
    EXPECT_EQ(Form1->Picture2D.cacheKey(), before) << "drawn before the window served its events";
    QApplication::processEvents();
    const qint64 drawn = Form1->Picture2D.cacheKey();
    EXPECT_NE(drawn, before);
    QApplication::processEvents();
    EXPECT_EQ(Form1->Picture2D.cacheKey(), drawn) << "one picture serves both requests";
    PolarSweepRunning = false;
    // A calculation outside a sweep returns with its last picture drawn.
    Form1->Button33Click();
    EXPECT_NE(Form1->Picture2D.cacheKey(), drawn);
}

// A real click on a cell of a grid; returns the cell's centre in the
// coordinates of the grids' page.
QPoint ClickCell(TStringGrid *grid, int row, int col)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    return grid->viewport()->mapTo(grid->parentWidget(), cell.center());
}

TEST(PolarTab, TheFlapGridShowsItsGroupListsOverTheSelectedCellAndEnterCommitsATypedCell)
{
    PolarTab t;
    t.NameGroups("Klappe", "Ruder");
    TStringGrid *grid = t.ShowFlapRows({0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0});
    auto click = [grid](int row, int col) { return ClickCell(grid, row, col); };
    auto choose = [](TComboBox *box, const QString &text) {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    };

    // A group cell shows the number list over it, a name cell the name list;
    // the choice goes into the row and the list hides.
    struct Case {
        int row, col;
        TComboBox *shown, *hidden;
        const char *choice;
        std::array<int, 4> groups;
        const char *name;
    } const cases[] = {
        {2, 0, Form1->ComboBox2, Form1->ComboBox3, "5", {0, 5, 0, 0}, "Ruder"},
        {3, 3, Form1->ComboBox3, Form1->ComboBox2, "Klappe", {0, 5, 3, 0}, "Klappe"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.choice);
        const QPoint cell = click(c.row, c.col);
        ASSERT_TRUE(c.shown->isVisible()) << "the list lies over the cell";
        EXPECT_TRUE(c.shown->geometry().contains(cell));
        EXPECT_FALSE(c.hidden->isVisible());
        choose(c.shown, c.choice);
        EXPECT_EQ(t.A().PolarFlapGroup, c.groups);
        EXPECT_EQ(grid->Cells(3, c.row), c.name);
        EXPECT_FALSE(c.shown->isVisible());
    }

    // An angle cell has no list; Enter in its editor commits the grid.
    click(2, 1);
    EXPECT_FALSE(Form1->ComboBox2->isVisible() || Form1->ComboBox3->isVisible());
    QTest::keyClicks(grid, "7");
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != grid && grid->isAncestorOf(editor)) << "typing opens the cell editor";
    const int snapshots = Form1->Project->Ring.UndoPosition;
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(t.A().PolarFlapFrom[1], 7.0);
    EXPECT_EQ(Form1->Project->Ring.UndoPosition, snapshots + 1) << "one commit";
    Form1->PageControl2->SetActivePage(Form1->TabSheet5);
}

TEST(PolarTab, TabInAnOpenCellEditorCommitsTheCellAndLeavesTheGrid)
{
    // Tab in an open editor went to the next cell and opened it, so the
    // steps typed next replaced the end angle.
    PolarTab t;
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    t.FlapSweep(-4, 8);
    Form1->RefreshControls();
    for (TStringGrid *grid : {Form1->StringGrid1, Form1->StringGrid2}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        if (grid == Form1->StringGrid2) {
            t.A().PolarEwdWing = {1, 0, 0, 0};
            t.A().PolarEwdFrom = {-1, 0, 0, 0};
            t.A().PolarEwdTo = {1, 0, 0, 0};
            Form1->PageControl4->SetActivePage(Form1->TabSheet20);
            Form1->RefreshControls();
        }
        ClickCell(grid, 1, 2);
        if (QApplication::focusWidget() == grid)
            QTest::keyClick(grid, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != grid && grid->isAncestorOf(editor)) << "the cell editor is open";
        QTest::keySequence(editor, QKeySequence::SelectAll);
        QTest::keyClicks(editor, "3");
        QTest::keyClick(editor, Qt::Key_Tab);
        QApplication::processEvents();
        QWidget *next = QApplication::focusWidget();
        EXPECT_FALSE(next == grid || grid->isAncestorOf(next)) << "Tab leaves the grid";
        EXPECT_EQ(grid == Form1->StringGrid1 ? t.A().PolarFlapTo[0] : t.A().PolarEwdTo[0], 3.0);
    }
    EXPECT_EQ(t.A().PolarFlapFrom[0], -4.0);
    Form1->PageControl2->SetActivePage(Form1->TabSheet5);
}

TEST(PolarTab, WhatIsTypedRightAfterAClickOnTheSelectedCellGoesIntoIt)
{
    // The click opens the editor only after the double-click time; the keys
    // typed before went to the grid's search and were lost, so "-6" became 6
    // (or, typed faster, the old value stayed).
    PolarTab t;
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    t.FlapSweep(-4, 8);
    Form1->RefreshControls();
    TStringGrid *grid = Form1->StringGrid1;
    ClickCell(grid, 1, 1);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    // Again on the cell now selected, and typing at once.
    const QRect cell = grid->visualRect(grid->model()->index(1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // Each key goes where the keyboard is, as the window system sends it.
    for (Qt::Key key : {Qt::Key_Minus, Qt::Key_6, Qt::Key_Return})
        QTest::keyClick(QApplication::focusWidget(), key);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    EXPECT_EQ(t.A().PolarFlapFrom[0], -6.0);
    EXPECT_EQ(grid->Cells(1, 1), "-6.00000");
    Form1->PageControl2->SetActivePage(Form1->TabSheet5);
}

TEST(PolarTab, ACellRefusedWhenAnotherCellIsClickedStaysTheSelectedOne)
{
    // The click's own selection of the other cell ends after the commit
    // that refuses the cell; the refused cell is selected again afterwards.
    PolarTab t;
    Form1->PageControl4->SetActivePage(Form1->TabSheet20);
    Form1->RefreshControls();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    TStringGrid *grid = Form1->StringGrid2;
    ClickCell(grid, 1, 1);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && grid->isAncestorOf(editor)) << "selecting opens the cell editor";
    QTest::keySequence(editor, QKeySequence::SelectAll);
    QTest::keyClicks(editor, "x");
    t.Notes.clear();
    ClickCell(grid, 3, 2);
    QTest::qWait(20);
    EXPECT_EQ(t.Notes.size(), 1) << "one message";
    const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1) << "one highlighted cell";
    EXPECT_EQ(selected.front().row(), 1);
    EXPECT_EQ(selected.front().column(), 1);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->Cells(1, 1), "0.00000") << "the stored value";
    Form1->PageControl2->SetActivePage(Form1->TabSheet5);
}

TEST(PolarTab, TheGroupListsFollowTheSelectedRowAndAClickAloneWritesNoSnapshot)
{
    PolarTab t;
    t.NameGroups("Klappe", "Ruder");
    // An angle kept with more decimals than its cell shows (1.12346).
    TStringGrid *grid = t.ShowFlapRows({3, 5, 0, 0}, {1.1234567, 8, 0, 0}, {-10, -8, 0, 0});

    // Clicks from cell to cell change nothing, also where a cell reads back
    // rounded: no snapshot, so the redo steps stay and the project is not
    // marked changed.
    Form1->SceneModified = false;
    const int undo = Form1->Project->Ring.UndoPosition;
    ClickCell(grid, 1, 0);
    ClickCell(grid, 2, 3);
    ClickCell(grid, 1, 2);
    EXPECT_EQ(Form1->Project->Ring.UndoPosition, undo);
    EXPECT_FALSE(Form1->SceneModified);

    // A list left open shows its cell's group after a refresh, not the
    // first item of its refilled list.
    ClickCell(grid, 2, 3);
    ASSERT_TRUE(Form1->ComboBox3->isVisible());
    Form1->RefreshControls();
    EXPECT_EQ(Form1->ComboBox3->Text(), "Ruder");

    // A cell refused when a group cell is clicked stays selected, and no list
    // lies over the clicked cell: its choice went into the refused row.
    ClickCell(grid, 1, 1);
    if (!grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid)
        QTest::keyClick(grid, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != grid && grid->isAncestorOf(editor));
    QTest::keySequence(editor, QKeySequence::SelectAll);
    QTest::keyClicks(editor, "x");
    t.Notes.clear();
    ClickCell(grid, 3, 0);
    QTest::qWait(20);
    EXPECT_EQ(t.Notes.size(), 1);
    EXPECT_FALSE(Form1->ComboBox2->isVisible());
    EXPECT_FALSE(Form1->ComboBox3->isVisible());
    EXPECT_EQ(grid->currentRow(), 1);
    const std::array<int, 4> groups{3, 5, 0, 0};
    EXPECT_EQ(t.A().PolarFlapGroup, groups);
    Form1->PageControl2->SetActivePage(Form1->TabSheet5);
}

TEST(PolarTab, AGroupChosenFromAListIsThatGroupWhateverItsName)
{
    // Unnamed groups all read "leer": the list took the first group of that
    // name, an unused one (the row was cleared) or another used one (the
    // sweep moved the wrong flaps).
    PolarTab t;
    t.NameGroups("leer", "leer");
    TStringGrid *grid = t.ShowFlapRows({0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0});
    const auto choose = [](TComboBox *box, int group) {
        const int i = box->findData(group);
        ASSERT_GE(i, 0) << group;
        box->setCurrentIndex(i);
        emit box->activated(i);
    };
    ClickCell(grid, 1, 0);
    ASSERT_TRUE(Form1->ComboBox2->isVisible());
    choose(Form1->ComboBox2, 5);
    EXPECT_EQ(t.A().PolarFlapGroup[0], 5);
    ClickCell(grid, 2, 3);
    ASSERT_TRUE(Form1->ComboBox3->isVisible());
    choose(Form1->ComboBox3, 3);
    EXPECT_EQ(t.A().PolarFlapGroup[1], 3);
    EXPECT_EQ(grid->Cells(3, 2), "leer");
    // Over a row, a list shows that row's group, not the first of its name,
    // also after a refresh.
    ClickCell(grid, 1, 3);
    ASSERT_TRUE(Form1->ComboBox3->isVisible());
    EXPECT_EQ(Form1->ComboBox3->currentData().toInt(), 5);
    Form1->RefreshControls();
    EXPECT_EQ(Form1->ComboBox3->currentData().toInt(), 5);
    Form1->PageControl2->SetActivePage(Form1->TabSheet5);
}

TEST(PolarTab, RowsStoredByARefusedCommitGetTheirSnapshotWithTheNextCommit)
{
    PolarTab t;
    TStringGrid *grid = t.ShowFlapRows({3, 0, 0, 0}, {1, 0, 0, 0}, {-2, 0, 0, 0});
    Form1->SceneModified = false;
    const int undo = Form1->Project->Ring.UndoPosition;
    // Row 1 changed, row 2 refused: the change waits for the next commit
    // that goes through, even one that changes nothing more.
    grid->SetCells(1, 1, "5");
    grid->SetCells(1, 2, "x");
    t.Notes.clear();
    EXPECT_FALSE(Form1->StringGrid1Exit());
    EXPECT_EQ(t.A().PolarFlapFrom[0], 5.0);
    EXPECT_EQ(Form1->Project->Ring.UndoPosition, undo);
    grid->SetCells(1, 2, "0");
    EXPECT_TRUE(Form1->StringGrid1Exit());
    EXPECT_EQ(Form1->Project->Ring.UndoPosition, undo + 1);
    EXPECT_TRUE(Form1->SceneModified);
    Form1->PageControl2->SetActivePage(Form1->TabSheet5);
}

TEST(PolarTab, AMirrorThatRemovesAFlapGroupClearsItsRow)
{
    // The other half's segments go with a mirror, and their groups with
    // them: a sweep then recorded angles of a group nothing moved.
    PolarTab t;
    t.A().PolarFlapGroup = {3, 5, 0, 0};
    t.A().PolarFlapFrom = {10, 8, 0, 0};
    t.A().PolarFlapTo = {-10, -8, 0, 0};
    TFLAECHE *tail = t.A().GetWing(1);
    t.A().CurrentWing = 1;
    tail->CurrentSegment = 0; // the half without group 5
    Form1->RefreshControls();
    Form1->Button19Click();
    const std::array<int, 4> groups{3, 0, 0, 0};
    EXPECT_EQ(t.A().PolarFlapGroup, groups);
    EXPECT_EQ(t.A().PolarFlapFrom[1], 0.0);
    EXPECT_EQ(Form1->StringGrid1->Cells(0, 2), "0");
}

TEST(PolarTab, AnotherWindowTakingOverLeavesTheGridUncommitted)
{
    // The grid committed on every focus loss, also when the whole window
    // lost it: a look at another window wrote an undo snapshot, cutting off
    // the redo steps, and marked the project modified.
    PolarTab t;
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Form1->StringGrid2->setFocus();
    QApplication::processEvents();
    Form1->SceneModified = false;
    const int undo = Form1->Project->Ring.UndoPosition;
    Form11->Show();
    Form11->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form11));
    QApplication::processEvents();
    EXPECT_EQ(Form1->Project->Ring.UndoPosition, undo);
    EXPECT_FALSE(Form1->SceneModified);
    Form11->Hide();
}

TEST(PolarTab, ACellTypedAndLeftWithAClickElsewhereIsCommitted)
{
    PolarTab t;
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    // Typed into an open cell editor, then a click outside the grid: the
    // field and the start button.
    const auto typeInto = [](TStringGrid *grid, int row, int col, const char *text) {
        ClickCell(grid, row, col);
        if (!grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid)
            QTest::keyClick(grid, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != grid && grid->isAncestorOf(editor)) << "the cell editor is open";
        QTest::keySequence(editor, QKeySequence::SelectAll);
        QTest::keyClicks(editor, text);
    };

    t.FlapSweep(10, -10);
    Form1->RefreshControls();
    typeInto(Form1->StringGrid1, 1, 2, "4");
    QTest::mouseClick(Form1->Edit60, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(t.A().PolarFlapTo[0], 4.0);

    t.A().PolarEwdWing = {1, 0, 0, 0};
    t.A().PolarEwdFrom = {-1, 0, 0, 0};
    t.A().PolarEwdTo = {1, 0, 0, 0};
    t.A().PolarSteps = 2;
    Form1->PageControl4->SetActivePage(Form1->TabSheet20);
    Form1->RadioButton10->SetChecked(true);
    Form1->RefreshControls();
    typeInto(Form1->StringGrid2, 1, 2, "3");
    const QString remark = QStringLiteral("EWD");
    PolarTab::AnswerRemark(&remark);
    QTest::mouseClick(Form1->Button35, Qt::LeftButton);
    EXPECT_EQ(t.A().PolarEwdTo[0], 3.0);
    ASSERT_EQ(Form9->PolarGroups.size(), 1u);
    std::vector<double> angles;
    for (const TPolarzeile &r : Form9->PolarGroups[0].Rows)
        angles.push_back(r.FlapAngles[0]);
    EXPECT_EQ(angles, (std::vector<double>{3.0, 1.0, -1.0}));
    Form1->RadioButton8->SetChecked(true);
    Form1->PageControl2->SetActivePage(Form1->TabSheet5);
}

}  // namespace
