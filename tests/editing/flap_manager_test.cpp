// The flap-group manager on the real windows: its rows, the services the
// project and the main window use, and its handlers.
#include "shell_fixture.h"

#include "FlapGroups.h"
#include "Gesamtpolarfenster.h"
#include "Hauptfenster.h"
#include "Klappenfarbe_waehlen.h"
#include "Klappengruppen_Manager_Fenster.h"
#include "NumberedTexts.h"
#include "Routinen.h"
#include "ScreenElements.h"
#include "SettingsFile.h"
#include "aircraft_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Two surfaces of two segments each; segment groups as given (wing 0 left,
// wing 0 right, wing 1 left, wing 1 right).
struct FlapManager {
    explicit FlapManager(std::array<int, 4> groups = {3, 3, 5, 0})
    {
        EnsureAllForms();
        Form1->LoadLanguage();
        auto a = std::make_unique<TFLUGZEUG>();
        a->AddWing(RealSurface(0, 0.6, 0.2, 0.15, 2, 3, {}));
        a->AddWing(RealSurface(0, 0.2, 0.1, 0.08, 2, 2, {0.6, 0, 0}));
        for (int i = 0; i < 4; ++i)
            a->GetWing(i / 2)->GetSegment(i % 2)->FlapGroup = groups[size_t(i)];
        for (int g = 1; g < 100; ++g)
            a->FlapGroupNames[size_t(g)] = "leer";
        a->FlapGroupNames[3] = "Querruder";
        a->FlapGroupNames[5] = "Hoehenruder";
        a->PreparePanelSystem();
        Szene->Aircraft = std::move(a);
        Form12->AskDelete = [this](const QString &q) {
            Questions << q;
            return Answer;
        };
        Form12->ClearGroupPanels();
        PlatformDecimalSeparator = '.';
        Form1->RefreshControls();
    }
    ~FlapManager()
    {
        PlatformDecimalSeparator = '.';
        Form12->ClearGroupPanels();
        Form12->hide();
    }
    TFLUGZEUG &A() { return *Szene->Aircraft; }
    TSEGMENT &Seg(int i) { return *A().GetWing(i / 2)->GetSegment(i % 2); }
    Tpanel *Row(int i) { return Form12->GroupPanels.at(size_t(i)); }
    QStringList Questions;
    bool Answer = true;
};

// The text of the numbered message shown next, answered with its first button.
struct MessageWatch {
    MessageWatch()
    {
        WhenModal([this](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            Text = box->text();
            box->buttons().front()->click();
        });
    }
    // As the dialog shows it: line breaks for carriage returns, none at the end.
    static QString Of(int n) { return DialogContentFor(ErrorTexts, n).Message.trimmed().replace('\r', '\n'); }
    QString Text;
};

TEST(FlapManager, StartsWithTheHiddenEntryOfGroupZeroOnly)
{
    FlapManager m;
    ASSERT_EQ(Form12->GroupPanels.size(), 1u);
    EXPECT_EQ(m.Row(0)->GroupNumber, 0);
    EXPECT_FALSE(m.Row(0)->isVisibleTo(Form12));
    EXPECT_EQ(Form12->GroupNumbers(), (std::vector<int>{0}));
}

TEST(FlapManager, ANewRowIsUndefinedUntilItGetsANumber)
{
    FlapManager m;
    Form12->Button1->click();
    ASSERT_EQ(Form12->GroupPanels.size(), 2u);
    Tpanel *row = m.Row(1);
    EXPECT_EQ(row->GroupNumber, -1);
    EXPECT_EQ(row->SpeedButton4->Number, -1);
    EXPECT_EQ(row->Edit1->Text(), "undefiniert");
    EXPECT_FALSE(row->Edit1->isEnabled());
    EXPECT_FALSE(row->Edit2->isEnabled());
    EXPECT_FALSE(row->ScrollBar1->isEnabled());
    EXPECT_EQ(row->Edit1->palette().color(QPalette::Text), QColor(255, 0, 0));
    // An unnamed row is not stored with the project.
    EXPECT_EQ(Form12->GroupNumbers(), (std::vector<int>{0, -1}));
}

TEST(FlapManager, EnsureAddsOneRowPerGroupAndStopsAtAHundredItems)
{
    FlapManager m;
    Form12->EnsureGroupPanel(5);
    Form12->EnsureGroupPanel(3);
    Form12->EnsureGroupPanel(5);
    Form12->EnsureGroupPanel(0);
    EXPECT_EQ(Form12->GroupNumbers(), (std::vector<int>{0, 5, 3}));
    EXPECT_EQ(m.Row(1)->Edit1->Text(), "Hoehenruder");
    EXPECT_FALSE(m.Row(1)->SpeedButton1->isVisibleTo(m.Row(1)));  // first row: no up button
    EXPECT_FALSE(m.Row(2)->SpeedButton2->isVisibleTo(m.Row(2)));  // last row: no down button
    for (int g = 1; g <= 99; ++g)
        Form12->EnsureGroupPanel(g);
    EXPECT_EQ(Form12->GroupPanels.size(), 100u);
    Form12->EnsureGroupPanel(-1);  // a hundred-and-first does not fit
    EXPECT_EQ(Form12->GroupPanels.size(), 100u);
    Form12->ClearGroupPanels();
    EXPECT_EQ(Form12->GroupNumbers(), (std::vector<int>{0}));
}

TEST(FlapManager, ARowShowsTheDeflectionRoundedOnTheBarAndInFullInTheField)
{
    FlapManager m;
    PlatformDecimalSeparator = ',';
    m.Seg(0).FlapAngle = 2.5;
    m.Seg(1).FlapAngle = 2.5;
    Form12->EnsureGroupPanel(3);
    Form12->EnsureGroupPanel(7);  // named but carried by no segment
    EXPECT_EQ(m.Row(1)->ScrollBar1->Position(), 2);
    EXPECT_EQ(m.Row(1)->Edit2->Text(), "2,50000");
    EXPECT_DOUBLE_EQ(m.Seg(0).FlapAngle, 2.5);
    EXPECT_EQ(m.Row(1)->Edit1->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_TRUE(m.Row(2)->Edit1->isEnabled());
    EXPECT_FALSE(m.Row(2)->Edit2->isEnabled());
    EXPECT_EQ(m.Row(2)->Edit2->Text(), "");
    EXPECT_EQ(m.Row(2)->Edit1->palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST(FlapManager, TheAngleFieldTakesMinus45To45AndRefusesOthersWithTheirMessage)
{
    FlapManager m;
    Form12->EnsureGroupPanel(3);
    Form12->show();
    TEdit *field = m.Row(1)->Edit2;
    const struct {
        const char *text;
        int message;  // 0: accepted
        double stored;
    } cases[] = {{"45", 0, 45.0}, {"-45", 0, -45.0}, {"12,345678", 0, 12.34568}, {"45.000001", 13, 12.34568},
                 {"-45.1", 13, 12.34568}, {"abc", 2, 12.34568}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        MessageWatch watch;
        field->SetText(QString::fromLatin1(c.text));
        Form12->Edit2Exit(m.Row(1));
        QApplication::processEvents();
        EXPECT_EQ(watch.Text, c.message ? MessageWatch::Of(c.message) : QString());
        EXPECT_DOUBLE_EQ(m.Seg(0).FlapAngle, c.stored);
        EXPECT_DOUBLE_EQ(m.Seg(1).FlapAngle, c.stored);
        EXPECT_DOUBLE_EQ(m.Seg(2).FlapAngle, 0.0);  // group 5 untouched
    }
}

TEST(FlapManager, DeletingAUsedGroupFreesItsFlapsAndNoKeepsEverything)
{
    FlapManager m;
    m.Seg(0).FlapAngle = 8.0;
    m.A().PolarFlapGroup = {3, 5, 0, 0};
    Form12->EnsureGroupPanel(3);
    Form12->EnsureGroupPanel(5);
    m.Answer = false;
    m.Row(1)->SpeedButton3->click();
    EXPECT_EQ(Form12->GroupNumbers(), (std::vector<int>{0, 3, 5}));
    EXPECT_EQ(m.Seg(0).FlapGroup, 3);

    m.Answer = true;
    QPointer<Tpanel> row = m.Row(1);
    row->SpeedButton3->click();
    ASSERT_EQ(m.Questions.size(), 2);
    EXPECT_EQ(m.Questions[1], "Die Klappengruppe wird im Flugzeug benutzt!\nEintrag wirklich löschen?");
    EXPECT_EQ(Form12->GroupNumbers(), (std::vector<int>{0, 5}));
    EXPECT_EQ(m.Seg(0).FlapGroup, 0);
    EXPECT_DOUBLE_EQ(m.Seg(0).FlapAngle, 0.0);
    EXPECT_EQ(m.A().FlapGroupNames[3], "leer");
    EXPECT_EQ(m.A().PolarFlapGroup[0], 0) << "the sweep row of the freed group is cleared";
    // The row is freed once its button's click has returned.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(row.isNull());
}

TEST(FlapManager, RowsTakeTheTextsOfTheTemplateTheLanguageFilesReach)
{
    // The rows were built with fixed texts that no language line could reach.
    FlapManager m;
    const QString caption = Form12->musterpanel->findChild<QAbstractButton *>("Button2")->text();
    EXPECT_EQ(caption, QStringLiteral("Reset ,0°"));
    const QList<QObject *> windows{Form12};
    EXPECT_EQ(ApplyScreenElementLine(windows, "FORM12.MUSTERPANEL.BUTTON2.CAPTION=Null"),
              TScreenElementResult::Applied);
    EXPECT_EQ(ApplyScreenElementLine(windows, "FORM12.MUSTERPANEL.SPEEDBUTTON3.HINT=Gruppe löschen"),
              TScreenElementResult::Applied);
    Form12->EnsureGroupPanel(3);
    EXPECT_EQ(m.Row(1)->Button2->text(), "Null");
    EXPECT_EQ(m.Row(1)->SpeedButton3->toolTip(), QStringLiteral("Gruppe löschen"));
    EXPECT_EQ(m.Row(1)->SpeedButton3->text(), "X");
    ApplyScreenElementLine(windows, "FORM12.MUSTERPANEL.BUTTON2.CAPTION=" + caption);
    Form12->musterpanel->findChild<QWidget *>("SpeedButton3")->setToolTip(QString());
}

TEST(FlapManager, RowsMoveAndSortWithoutTouchingTheModel)
{
    FlapManager m;
    for (int g : {12, 3, 10})
        Form12->EnsureGroupPanel(g);
    m.A().FlapGroupNames[12] = "9 Wölbklappe";
    m.A().FlapGroupNames[3] = "Querruder";
    m.A().FlapGroupNames[10] = "10 Bremse";
    Form12->RefreshGroupPanels();
    Form12->Button4->click();
    EXPECT_EQ(Form12->GroupNumbers(), (std::vector<int>{0, 12, 10, 3}));
    Form12->Button1->click();  // a row still without number
    Form12->Button6->click();
    EXPECT_EQ(Form12->GroupNumbers(), (std::vector<int>{0, -1, 3, 10, 12}));
    m.Row(2)->SpeedButton2->click();
    EXPECT_EQ(Form12->GroupNumbers(), (std::vector<int>{0, -1, 10, 3, 12}));
    m.Row(2)->SpeedButton1->click();
    EXPECT_EQ(Form12->GroupNumbers(), (std::vector<int>{0, 10, -1, 3, 12}));
    EXPECT_EQ(m.Seg(0).FlapGroup, 3);
}

TEST(FlapManager, TabGoesThroughTheRowsAsTheyStandThenTheButtons)
{
    // The rows are made after the buttons below them and move when sorted:
    // Tab went to the buttons first and through the rows in the order made.
    FlapManager m;
    for (int g : {12, 3, 10})
        Form12->EnsureGroupPanel(g);
    Form12->Button6->click(); // by number: the rows now stand 3, 10, 12
    Form12->Show();
    Form12->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form12));
    m.Row(1)->Edit1->setFocus();
    std::vector<int> rows;
    QWidget *after = nullptr;
    for (int i = 0; i < 60 && !after; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *f = QApplication::focusWidget();
        int row = -1;
        for (int r = 1; r < int(Form12->GroupPanels.size()); ++r)
            if (m.Row(r)->isAncestorOf(f))
                row = r;
        if (row < 0)
            after = f;
        else if (rows.empty() || rows.back() != row)
            rows.push_back(row);
    }
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(after, Form12->Button1);
}

TEST(FlapManager, LeavingAFieldUntypedWritesNothing)
{
    // A field keeps the window's focus while the user works in the main
    // window (an undo, a calculation); passing on from it wrote the name or
    // angle shown, cutting off the redo steps, and the angle's rebuild
    // dropped the results.
    FlapManager m;
    Form12->EnsureGroupPanel(3);
    Form12->show();
    Form12->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form12));
    Form1->Project->DeleteUndoFiles();
    ResultsValid = true;
    m.Row(1)->Edit1->setFocus();
    m.Row(1)->Edit2->setFocus();
    m.Row(1)->Edit1->setFocus();
    EXPECT_EQ(Form1->Project->Ring.UndoPosition, 0);
    EXPECT_TRUE(ResultsValid);

    // Typed in, leaving it commits, also after the main window's refresh
    // came by while the manager was not the active window (it wrote the
    // model's name over the typed one).
    QTest::keyClick(m.Row(1)->Edit1, Qt::Key_End);
    QTest::keyClicks(m.Row(1)->Edit1, "x");
    Form1->show();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Form1->RefreshControls();
    Form12->RefreshGroupPanels();
    EXPECT_EQ(m.Row(1)->Edit1->Text(), "Querruderx");
    Form12->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form12));
    m.Row(1)->Edit2->setFocus();
    EXPECT_EQ(m.A().FlapGroupNames[3], "Querruderx");
    const int afterName = Form1->Project->Ring.UndoPosition;
    EXPECT_GT(afterName, 0);
    m.Row(1)->Edit2->selectAll();
    QTest::keyClicks(m.Row(1)->Edit2, "4");
    m.Row(1)->Edit1->setFocus();
    EXPECT_DOUBLE_EQ(m.Seg(0).FlapAngle, 4.0);
    EXPECT_EQ(Form1->Project->Ring.UndoPosition, afterName + 1);

    // Closed without leaving the field and opened again: the row shows the
    // model's name, and nothing typed before waits to be committed.
    QTest::keyClicks(m.Row(1)->Edit1, "y");
    Form12->hide();
    Form12->show();
    EXPECT_EQ(m.Row(1)->Edit1->Text(), "Querruderx");
    EXPECT_FALSE(m.Row(1)->Edit1->Modified());
    ResultsValid = false;
}

TEST(FlapManager, ADragOfTheBarWritesOneUndoSnapshotWhenItEnds)
{
    FlapManager m;
    Form12->EnsureGroupPanel(3);
    Form1->Project->DeleteUndoFiles();
    TScrollBar *bar = m.Row(1)->ScrollBar1;
    bar->setSliderDown(true);
    for (int p = 1; p <= 6; ++p)
        bar->setValue(p);
    EXPECT_EQ(Form1->Project->Ring.UndoPosition, 0);
    bar->setSliderDown(false);
    EXPECT_EQ(Form1->Project->Ring.UndoPosition, 1);
    EXPECT_DOUBLE_EQ(m.Seg(0).FlapAngle, 6.0);
    EXPECT_DOUBLE_EQ(m.Seg(1).FlapAngle, 6.0);
    EXPECT_EQ(m.Row(1)->Edit2->Text(), "6.00000");
    // A single step by click is a move of its own.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Form1->Project->Ring.UndoPosition, 2);
    EXPECT_DOUBLE_EQ(m.Seg(0).FlapAngle, 7.0);
    // The refresh setting the bar changes nothing.
    m.Seg(0).FlapAngle = -3.0;
    Form12->RefreshGroupPanels();
    EXPECT_DOUBLE_EQ(m.Seg(1).FlapAngle, 7.0);
}

TEST(FlapManager, TheWheelOverARowsBarScrollsTheRowsAndAPressCommitsTheTypedAngleFirst)
{
    // Scrolling the list with the wheel deflected the flaps of each row
    // whose bar came under the pointer.
    FlapManager m;
    Form12->EnsureGroupPanel(3);
    for (int i = 0; i < 8; ++i)
        Form12->Button1->click();
    Form12->show();
    QScrollBar *rows = Form12->ScrollBox1->verticalScrollBar();
    ASSERT_GT(rows->maximum(), 0);
    rows->setValue(rows->maximum());
    Form1->Project->DeleteUndoFiles();
    TScrollBar *bar = m.Row(1)->ScrollBar1;
    const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
    QWheelEvent up(at, bar->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &up);
    EXPECT_LT(rows->value(), rows->maximum());
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_DOUBLE_EQ(m.Seg(0).FlapAngle, 0.0);
    EXPECT_EQ(Form1->Project->Ring.UndoPosition, 0);

    // A press on the bar's arrow commits the angle typed in the row first
    // and steps from it: the bar stepped from its own position and wrote
    // over the typed text. A refused angle keeps the bar where it is.
    rows->setValue(0);
    const QPoint arrow(bar->width() - 4, bar->height() / 2);
    m.Row(1)->Edit2->SetFocus();
    QTest::keyClicks(m.Row(1)->Edit2, "10");
    QTest::mouseClick(bar, Qt::LeftButton, {}, arrow);
    EXPECT_DOUBLE_EQ(m.Seg(0).FlapAngle, 11.0);
    EXPECT_EQ(m.Row(1)->Edit2->Text(), "11.00000");
    int told = 0;
    WhenModal([&told](QWidget *w) {
        ++told;
        qobject_cast<QMessageBox *>(w)->buttons().front()->click();
    });
    m.Row(1)->Edit2->SetFocus();
    QTest::keyClicks(m.Row(1)->Edit2, "60");
    QTest::mouseClick(bar, Qt::LeftButton, {}, arrow);
    EXPECT_EQ(told, 1);
    EXPECT_DOUBLE_EQ(m.Seg(0).FlapAngle, 11.0);
    EXPECT_EQ(bar->Position(), 11);
    EXPECT_EQ(m.Row(1)->Edit2->Text(), "60");

    // A press on the handle, or beside it, was judged against the handle
    // the commit had just moved: a click on the shown handle paged the
    // typed angle away, one beside it could page the wrong way.
    auto firstAt = [bar](QStyle::SubControl part) {
        for (int x = 0; x < bar->width(); ++x)
            if (bar->PartAt(QPoint(x, bar->height() / 2)) == part)
                return QPoint(x + 1, bar->height() / 2);
        return QPoint(-1, -1);
    };
    const QPoint handle = firstAt(QStyle::SC_ScrollBarSlider);
    ASSERT_GE(handle.x(), 0);
    m.Row(1)->Edit2->SetFocus();
    QTest::keyClicks(m.Row(1)->Edit2, "30");
    QTest::mouseClick(bar, Qt::LeftButton, {}, handle);
    EXPECT_DOUBLE_EQ(m.Seg(0).FlapAngle, 30.0);
    const QPoint before = firstAt(QStyle::SC_ScrollBarSubPage);
    ASSERT_GE(before.x(), 0);
    m.Row(1)->Edit2->SetFocus();
    QTest::keyClicks(m.Row(1)->Edit2, "-40");
    QTest::mouseClick(bar, Qt::LeftButton, {}, before);
    EXPECT_DOUBLE_EQ(m.Seg(0).FlapAngle, -45.0);
    // Another button only commits (a right press paged the angle too).
    const QPoint after = firstAt(QStyle::SC_ScrollBarAddPage);
    m.Row(1)->Edit2->SetFocus();
    QTest::keyClicks(m.Row(1)->Edit2, "-35");
    QTest::mouseClick(bar, Qt::RightButton, {}, after);
    EXPECT_DOUBLE_EQ(m.Seg(0).FlapAngle, -35.0);
    // Where the handle stays, a press on it takes hold of it for a drag.
    m.Row(1)->Edit2->SetFocus();
    QTest::keyClicks(m.Row(1)->Edit2, "-35");
    QTest::mousePress(bar, Qt::LeftButton, {}, firstAt(QStyle::SC_ScrollBarSlider));
    EXPECT_TRUE(bar->isSliderDown());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, firstAt(QStyle::SC_ScrollBarSlider));
    EXPECT_DOUBLE_EQ(m.Seg(0).FlapAngle, -35.0);
}

TEST(FlapManager, AProjectKeepsTheRowOrderAndRebuildsTheRowsWhenRead)
{
    FlapManager m;
    for (int g : {5, 3})
        Form12->EnsureGroupPanel(g);
    Form12->Button1->click();
    QTemporaryDir dir;
    const QString file = dir.filePath("order.zor");
    Form1->SaveScene(file);
    Form12->ClearGroupPanels();
    ASSERT_TRUE(Form1->LoadScene(file));
    EXPECT_EQ(Form12->GroupNumbers(), (std::vector<int>{0, 5, 3}));
    EXPECT_EQ(m.Row(2)->Edit1->Text(), "Querruder");
}

TEST(FlapManager, ANewNumberTakesTheGroupsFlapsNameAndSweepRowsAlong)
{
    FlapManager m;
    m.Seg(0).FlapAngle = 4.0;
    m.A().PolarFlapGroup = {3, 5, 0, 0};
    Form12->EnsureGroupPanel(3);
    Form12->EnsureGroupPanel(5);
    Form1->Project->DeleteUndoFiles();
    Form1->PushUndoSnapshot();
    const int before = Form1->Project->Ring.UndoPosition;
    bool refusedStayedOpen = false;
    WhenModal([&refusedStayedOpen](QWidget *w) {
        ASSERT_EQ(w, Form10);
        EXPECT_EQ(Form10->Mode, "waehlen_klappengruppen_manager");
        Form10->StringGrid1Click(6);  // group 5 is taken: nothing happens
        refusedStayedOpen = Form10->isVisible();
        Form10->StringGrid1Click(8);  // group 7 is free
    });
    m.Row(1)->SpeedButton4->click();
    EXPECT_TRUE(refusedStayedOpen);
    EXPECT_FALSE(Form10->isVisible());
    EXPECT_EQ(Form12->GroupNumbers(), (std::vector<int>{0, 7, 5}));
    EXPECT_EQ(m.Seg(0).FlapGroup, 7);
    EXPECT_EQ(m.Seg(1).FlapGroup, 7);
    EXPECT_DOUBLE_EQ(m.Seg(0).FlapAngle, 4.0);
    EXPECT_EQ(m.A().FlapGroupNames[7], "Querruder");
    EXPECT_EQ(m.A().FlapGroupNames[3], "leer");
    EXPECT_EQ(m.A().PolarFlapGroup, (std::array<int, 4>{7, 5, 0, 0}));
    EXPECT_EQ(m.Row(1)->Edit1->Text(), "Querruder");

    // One step to undo: a snapshot between number and move had lost the name.
    EXPECT_EQ(Form1->Project->Ring.UndoPosition, before + 1);
    Form1->Button32Click();
    EXPECT_EQ(m.Seg(0).FlapGroup, 3);
    EXPECT_EQ(m.A().FlapGroupNames[3], "Querruder");
    EXPECT_EQ(Form12->GroupNumbers(), (std::vector<int>{0, 3, 5}));
}

TEST(ColourChooser, TheKeyboardsColourCellIsFramed)
{
    // The colour filled the whole cell: moved into the colour column by the
    // arrow keys, the user could not see which group Enter would change.
    FlapManager m;
    Form10->Mode = "waehlen";
    const auto saved = GroupColours;
    GroupColours[2] = 0x00FF00;
    auto corner = [](bool focused) {
        QImage img(40, 21, QImage::Format_RGB32);
        img.fill(Qt::gray);
        QPainter p(&img);
        QStyleOptionViewItem option;
        option.rect = img.rect();
        if (focused)
            option.state |= QStyle::State_HasFocus;
        const QModelIndex index = Form10->StringGrid1->model()->index(3, 1);
        Form10->StringGrid1->itemDelegate()->paint(&p, option, index);
        p.end();
        return img.pixelColor(1, 1);
    };
    EXPECT_EQ(corner(false), QColor(0, 255, 0));
    EXPECT_NE(corner(true), QColor(0, 255, 0));
    GroupColours = saved;
}

TEST(ColourChooser, ManagerModeCrossesTakenNumbersAndGroupZeroAlways)
{
    FlapManager m;
    Form12->EnsureGroupPanel(5);
    Form10->Mode = "waehlen_klappengruppen_manager";
    EXPECT_EQ(TForm10::RowHint(1), "Die Klappengruppe: 0 wird schon verwendet!");
    EXPECT_EQ(TForm10::RowHint(6), "Die Klappengruppe: 5 wird schon verwendet!");
    EXPECT_EQ(TForm10::RowHint(7), "Gruppe noch frei!");
    const auto saved = GroupColours;
    GroupColours[0] = 0xFFFFFF;  // white: black cross
    GroupColours[6] = 0xFFFFFF;
    GroupColours[106] = 0x0000FF;  // red polar colour
    auto cell = [](int row) {
        QImage img(40, 21, QImage::Format_RGB32);
        img.fill(Qt::gray);
        QPainter p(&img);
        Form10->StringGrid1DrawCell(p, 1, row, img.rect());
        return img;
    };
    EXPECT_EQ(cell(1).pixelColor(20, 10), QColor(Qt::black)) << "group 0 crossed";
    EXPECT_EQ(cell(1).pixelColor(3, 17), QColor(Qt::white));
    EXPECT_EQ(cell(7).pixelColor(20, 10), QColor(Qt::white)) << "group 6 free";
    Form10->Mode = "gesamtpolaren_zuordnen";
    EXPECT_EQ(cell(7).pixelColor(20, 10), QColor(Qt::red)) << "polar colours in polar mode";
    Form10->Mode = "zuordnen";
    EXPECT_EQ(cell(1).pixelColor(20, 10), QColor(Qt::white)) << "no crosses when editing colours";
    GroupColours = saved;
}

TEST(ColourChooser, EnterOnARowDoesWhatAClickOrDoubleClickDoesThere)
{
    FlapManager m;
    Form12->EnsureGroupPanel(3);
    const auto saved = GroupColours;
    auto pressOnRow = [](int row, Qt::Key key) {
        Form10->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form10));
        Form10->StringGrid1->setFocus();
        Form10->StringGrid1->setCurrentCell(row, 1);
        QTest::keyClick(Form10->StringGrid1, key);
    };
    // Choosing a free number for the marked group.
    WhenModal([&](QWidget *w) {
        ASSERT_EQ(w, Form10);
        pressOnRow(8, Qt::Key_Return);
    });
    m.Row(1)->SpeedButton4->click();
    EXPECT_FALSE(Form10->isVisible());
    EXPECT_EQ(Form12->GroupNumbers(), (std::vector<int>{0, 7}));

    // Changing a colour; Esc closes.
    Form10->ChooseColour = [](TColor) { return std::optional<TColor>(0x00FF00); };
    Form10->Mode = "zuordnen";
    Form10->Show();
    pressOnRow(6, Qt::Key_Space);
    EXPECT_EQ(GroupColours[5], 0x00FF00);
    QTest::keyClick(Form10->StringGrid1, Qt::Key_Escape);
    EXPECT_FALSE(Form10->isVisible());
    GroupColours = saved;
}

TEST(ColourChooser, ADoubleClickEditsTheColourOfItsMode)
{
    FlapManager m;
    Form12->EnsureGroupPanel(5);
    const auto saved = GroupColours;
    std::optional<TColor> answer = 0x00FF00;
    Form10->ChooseColour = [&answer](TColor) { return answer; };
    Form10->Mode = "zuordnen";
    Form10->StringGrid1DblClick(6);
    EXPECT_EQ(GroupColours[5], 0x00FF00);
    EXPECT_EQ(m.Row(1)->SpeedButton4->Color, 0x00FF00) << "the manager's button follows at once";
    Form10->Mode = "gesamtpolaren_zuordnen";
    answer = 0x123456;
    Form10->StringGrid1DblClick(6);
    EXPECT_EQ(GroupColours[105], 0x123456);
    EXPECT_EQ(GroupColours[5], 0x00FF00);
    // The open polar window draws the polar's line in its new colour at once
    // (its point marks alone took it, the line kept the old one).
    Form9->ClearPolars();
    TPolargruppe polar;
    polar.Rows.resize(3);
    Form9->PolarGroups.push_back(polar);
    Form9->RebuildSeries();
    Form9->Show();
    answer = 0x0000FF;  // red in the low byte
    Form10->StringGrid1DblClick(1);
    ASSERT_EQ(Form9->Chart1->SeriesCount(), 1);
    EXPECT_EQ(Form9->Chart1->Series(0)->pen().color(), QColor(255, 0, 0));
    Form9->Hide();
    Form9->ClearPolars();
    answer = 0x123456;
    answer.reset();  // cancelled
    Form10->StringGrid1DblClick(6);
    EXPECT_EQ(GroupColours[105], 0x123456);
    Form10->Mode = "waehlen_klappengruppen_manager";
    answer = 0x000001;
    Form10->StringGrid1DblClick(6);
    EXPECT_EQ(GroupColours[5], 0x00FF00);
    GroupColours = saved;
}

TEST(FlapGroupNames, LeadingNumbersCompareAsNumbersOtherwiseAsText)
{
    const struct {
        const char *a, *b;
        int sign;
    } cases[] = {{"9 Klappe", "10 Klappe", -1}, {" 10a", "9b", 1}, {"007", "7", 0}, {"Alpha", "beta", -1},
                 {"9 Klappe", "Alpha", -1},     {"Zeta", "10", 1}, {"Ruder", "Ruder", 0},
                 {"123456789012345678901234", "99", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const int r = CompareGroupNames(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
}

}  // namespace
