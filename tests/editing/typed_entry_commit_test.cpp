// A value typed into a tool window's field and not left yet, when the project
// is saved or the program ends: the field keeps its window's focus while the
// user works in the main window, so nothing else commits it.
#include "shell_fixture.h"

#include "Eingabeformular.h"
#include "Fenster_Nullpunktverschiebung.h"
#include "Hauptfenster.h"
#include "Klappengruppen_Manager_Fenster.h"
#include "Skalierfenster.h"
#include "T_Szene.h"
#include "Werteausgabe.h"
#include "Zezizod_Fenster.h"
#include "aircraft_fixture.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

struct ToolWindowEntry {
    ToolWindowEntry()
    {
        EnsureAllForms();
        Form1->LoadLanguage();
        PlatformDecimalSeparator = '.';
        auto a = std::make_unique<TFLUGZEUG>();
        a->AddWing(RealSurface(0, 0.6, 0.2, 0.15, 2, 3, {0.2, 0, 0}));
        a->AddWing(RealSurface(0, 0.2, 0.1, 0.08, 2, 2, {0.9, 0, 0}));
        a->GetWing(0)->GetSegment(0)->FlapGroup = 3;
        a->GetWing(0)->GetSegment(1)->FlapGroup = 3;
        a->FlapGroupNames[3] = "Querruder";
        a->PreparePanelSystem();
        Szene->Aircraft = std::move(a);
        Form12->ClearGroupPanels();
        Form12->EnsureGroupPanel(3);
        Form11->ReferenceWing = nullptr;
        Form11->ComboBox1->clear();
        Form1->RefreshControls();
        Form1->show();
    }
    ~ToolWindowEntry()
    {
        for (TForm *f : std::initializer_list<TForm *>{Form11, Form12, Form14, Form24})
            f->hide();
        Form12->ClearGroupPanels();
        Form1->SceneModified = false;
    }
    TFLUGZEUG &A() { return *Szene->Aircraft; }

    // Types into the main window's extra mass without leaving the field.
    static void TypeMass(const QString &text)
    {
        Form1->Edit21->SetFocus();
        QTest::keyClicks(Form1->Edit21, text);
    }
    // Brings another window to the front, as the window manager does.
    static void BringToFront(TForm *window)
    {
        window->Show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Types into the window's field, then works on in the main window.
    static void TypeThenLeaveTheWindow(TForm *window, TEdit *field, const QString &text)
    {
        window->Show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        ASSERT_EQ(window->focusWidget(), field) << qPrintable(window->focusWidget()->objectName());
        ASSERT_TRUE(field->Modified());
    }
};

TEST(ToolWindowTypedEntry, IsCommittedBeforeTheCloseQuestion)
{
    const struct {
        const char *name;
        std::function<TForm *()> window;
        std::function<TEdit *()> field;
        QString text;
        std::function<bool(TFLUGZEUG &, double width0)> applied;
    } cases[] = {
        {"datum shift", [] { return Form11; }, [] { return Form11->Edit1; }, "0.5",
         [](TFLUGZEUG &a, double) { return a.GetWing(0)->Position.x == 0.5; }},
        {"flap-group angle", [] { return Form12; }, [] { return Form12->GroupPanels.at(1)->Edit2; }, "7",
         [](TFLUGZEUG &a, double) { return a.GetWing(0)->GetSegment(0)->FlapAngle == 7.0; }},
        {"flap-group name", [] { return Form12; }, [] { return Form12->GroupPanels.at(1)->Edit1; }, "QR",
         [](TFLUGZEUG &a, double) { return a.FlapGroupNames[3] == "QR"; }},
        {"scaling span", [] { return Form14; }, [] { return Form14->Edit2; }, "2.4",
         [](TFLUGZEUG &a, double width0) { return std::abs(a.GetWing(0)->GetSegment(0)->Width) > 1.5 * width0; }},
        {"drive window climb angle", [] { return Form24; }, [] { return Form24->Edit54; }, "12",
         [](TFLUGZEUG &a, double) { return a.ClimbAngle == 12.0; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ToolWindowEntry t;
        const double width0 = std::abs(t.A().GetWing(0)->GetSegment(0)->Width);
        Form1->SceneModified = false;
        // The drive box takes input only beside a result.
        ResultsValid = c.window() == Form24;
        Form1->RefreshControls();
        ToolWindowEntry::TypeThenLeaveTheWindow(c.window(), c.field(), c.text);
        QString asked;
        WhenModal([&asked](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            asked = box->text();
            box->button(QMessageBox::Abort)->click();
        });
        bool canClose = true;
        Form1->FormCloseQuery(canClose);
        EXPECT_TRUE(c.applied(t.A(), width0));
        EXPECT_FALSE(c.field()->Modified());
        EXPECT_FALSE(canClose);
        EXPECT_TRUE(asked.contains(QStringLiteral("geändert"))) << qPrintable(asked);
        StopRequested = false;
        ResultsValid = false;
    }
}

TEST(ToolWindowTypedEntry, AKeyOrWheelThatActsInAToolWindowCommitsTheMainWindowsTypedFieldFirst)
{
    // Reached through the window manager, the scaling window applied on
    // Enter and its refresh wiped a mass typed in the main window.
    ToolWindowEntry t;
    t.A().ExtraMass = 1.0;
    Form1->RefreshControls();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    const auto typeMass = ToolWindowEntry::TypeMass;
    auto enterInScaling = [] {
        Form14->CurrentWingOnly = false;
        ToolWindowEntry::BringToFront(Form14);
        Form14->Edit1->SetText(QStringLiteral("50"));
        QTest::keyClick(Form14->Edit1, Qt::Key_Return);
    };
    const double chord = t.A().GetWing(0)->RootChord;
    typeMass("2.5");
    enterInScaling();
    EXPECT_DOUBLE_EQ(t.A().ExtraMass, 2.5);
    EXPECT_DOUBLE_EQ(t.A().GetWing(0)->RootChord, chord / 2);

    // A refused mass: its message, and the key does not act.
    int told = 0;
    WhenModal([&told](QWidget *w) {
        ++told;
        qobject_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click();
    });
    Form14->Hide();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    typeMass("-1");
    enterInScaling();
    EXPECT_EQ(told, 1);
    EXPECT_DOUBLE_EQ(t.A().ExtraMass, 2.5);
    EXPECT_DOUBLE_EQ(t.A().GetWing(0)->RootChord, chord / 2);
    EXPECT_EQ(Form1->Edit21->Text(), "-1");

    // A wheel step there, over the datum shift's list, which chooses the
    // reference surface and refreshes: the same.
    Form14->Hide();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Form1->Edit21->SetText(QString());
    typeMass("3");
    ToolWindowEntry::BringToFront(Form11);
    auto wheel = [](QWidget *over) {
        const QPointF at(over->width() / 2.0, over->height() / 2.0);
        QWheelEvent down(at, over->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase,
                         false);
        QApplication::sendEvent(over, &down);
    };
    // Over a label it changes nothing, and the typing goes on undisturbed
    // (it committed half a number, with an undo step).
    wheel(Form11->Label1);
    EXPECT_TRUE(Form1->Edit21->Modified());
    EXPECT_EQ(Form1->Edit21->Text(), "3");
    wheel(Form11->ComboBox1);
    EXPECT_DOUBLE_EQ(t.A().ExtraMass, 3.0);
    EXPECT_EQ(Form1->Edit21->Text(), "3.00000");
    EXPECT_EQ(told, 1);
}

TEST(ToolWindowTypedEntry, TheValuesWindowsCtrlTabCommitsTheMainWindowsTypedFieldFirst)
{
    // Its tabs turn by shortcuts, which act before a key press is sent: the
    // surface changed and the refresh wiped the typed mass. A refused one is
    // told over the values window, which stays on top (under it, the message
    // could be answered only by the keyboard).
    ToolWindowEntry t;
    t.A().ExtraMass = 1.0;
    Form1->RunClosingSteps("W");
    Form1->RefreshControls();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    auto typeMassThenCtrlTab = [](const QString &text) {
        ToolWindowEntry::TypeMass(text);
        ToolWindowEntry::BringToFront(Form8);
        QTest::keyClick(Form8, Qt::Key_Tab, Qt::ControlModifier);
    };
    typeMassThenCtrlTab("2.5");
    EXPECT_DOUBLE_EQ(t.A().ExtraMass, 2.5);

    QWidget *over = nullptr;
    WhenModal([&over](QWidget *w) {
        over = w->parentWidget();
        qobject_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click();
    });
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    typeMassThenCtrlTab("-1");
    EXPECT_EQ(over, Form8);
    // Answered, the keyboard is back where the value is corrected.
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
    EXPECT_EQ(QApplication::focusWidget(), Form1->Edit21);
    EXPECT_DOUBLE_EQ(t.A().ExtraMass, 2.5);
    Form1->Edit21->SetModified(false);
    Form8->Hide();
}

TEST(ToolWindowTypedEntry, EscapeInAWindowWithItsOwnKeysAndAMenuThereWaitForTheMainWindowsField)
{
    // Escape closed a window with key handling of its own (made after the
    // main window, so its filter ran first) before the typed mass was
    // committed; after a refusal, a right press there opened its menu.
    ToolWindowEntry t;
    t.A().ExtraMass = 1.0;
    Form1->RefreshControls();
    TForm tool(QStringLiteral("FormWithKeys"));
    auto *field = new TEdit(&tool, QStringLiteral("EditT"));
    field->setGeometry(5, 5, 100, 22);
    tool.resize(200, 60);
    int cancelled = 0;
    tool.SetEscapeAction([&cancelled] { ++cancelled; });
    auto typeMassThenGoToTool = [&tool, field](const QString &text) {
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        ToolWindowEntry::TypeMass(text);
        ToolWindowEntry::BringToFront(&tool);
        field->setFocus();
    };
    typeMassThenGoToTool("2.5");
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_DOUBLE_EQ(t.A().ExtraMass, 2.5);
    EXPECT_EQ(cancelled, 1);

    int told = 0;
    WhenModal([&told](QWidget *w) {
        ++told;
        qobject_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click();
    });
    typeMassThenGoToTool("-1");
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(cancelled, 1);
    // The refusal took the focus back into the mass field: a menu there no
    // longer opens.
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    ASSERT_EQ(QApplication::focusWidget(), Form1->Edit21);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &menu);
    EXPECT_EQ(field->findChild<QMenu *>(), nullptr);
    EXPECT_DOUBLE_EQ(t.A().ExtraMass, 2.5);
    Form1->Edit21->SetModified(false);
    tool.Hide();
}

TEST(ToolWindowTypedEntry, IsCommittedBeforeACalculationStarts)
{
    // The manager kept showing the typed angle while the calculation or
    // sweep ran without it; the next save then wrote it.
    const struct {
        const char *name;
        std::function<void()> start;
        bool calculates;
    } cases[] = {
        {"design calculation", [] { Form1->Button33->Click(); }, true},
        {"sweep, remark dialog cancelled",
         [] {
             WhenModal([](QWidget *) { Form6->Button2->Click(); }); // "Abbrechen"
             Form1->Button35->Click();
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ToolWindowEntry t;
        ResultsValid = false;
        ToolWindowEntry::TypeThenLeaveTheWindow(Form12, Form12->GroupPanels.at(1)->Edit2, "7");
        c.start();
        EXPECT_EQ(t.A().GetWing(0)->GetSegment(0)->FlapAngle, 7.0);
        EXPECT_FALSE(Form12->GroupPanels.at(1)->Edit2->Modified());
        EXPECT_EQ(ResultsValid, c.calculates);
        ResultsValid = false;
        StopRequested = false;
    }
}

TEST(ToolWindowTypedEntry, TheDriveAngleIsTakenBesideAnotherWindowsChange)
{
    // The flap angle's change ends the results, and with them the drive
    // window's field: its typed angle was emptied before its turn came.
    ToolWindowEntry t;
    ResultsValid = true;
    Form1->RefreshControls();
    ToolWindowEntry::TypeThenLeaveTheWindow(Form24, Form24->Edit54, "12");
    ToolWindowEntry::TypeThenLeaveTheWindow(Form12, Form12->GroupPanels.at(1)->Edit2, "7");
    ASSERT_TRUE(Form1->CommitPendingEntry());
    EXPECT_EQ(t.A().ClimbAngle, 12.0);
    EXPECT_EQ(t.A().GetWing(0)->GetSegment(0)->FlapAngle, 7.0);
    ResultsValid = false;
}

TEST(ToolWindowTypedEntry, TheDriveAngleOutlivesTheMainWindowsChange)
{
    // The main window's field commits first (the press that starts a
    // calculation leaves it): its change ends the results, and the drive
    // window's typed angle was emptied, the calculation run on the old one.
    ToolWindowEntry t;
    Form24->Edit54->SetText(QStringLiteral("5"));
    t.A().ClimbAngle = 5.0;
    ResultsValid = true;
    Form1->RefreshControls();
    ToolWindowEntry::TypeThenLeaveTheWindow(Form24, Form24->Edit54, "12");
    ToolWindowEntry::TypeMass("0.5");
    ASSERT_TRUE(Form1->FieldExit(Form1->Edit21));
    EXPECT_FALSE(ResultsValid);
    EXPECT_EQ(Form24->Edit54->Text(), QStringLiteral("12"));
    EXPECT_TRUE(Form24->Edit54->isEnabled());
    ASSERT_TRUE(Form1->CommitPendingEntry());
    EXPECT_EQ(t.A().ClimbAngle, 12.0);
    // Taken, the field shows the model again: empty and closed until results come.
    EXPECT_FALSE(Form24->Edit54->Modified());
    EXPECT_FALSE(Form24->Edit54->isEnabled());

    // A refused angle keeps its field open to be corrected.
    ResultsValid = true;
    Form1->RefreshControls();
    ToolWindowEntry::TypeThenLeaveTheWindow(Form24, Form24->Edit54, "99");
    ToolWindowEntry::TypeMass("0.7");
    ASSERT_TRUE(Form1->FieldExit(Form1->Edit21));
    int told = 0;
    WhenModal([&told](QWidget *w) {
        ++told;
        qobject_cast<QMessageBox *>(w)->buttons().front()->click();
    });
    EXPECT_FALSE(Form1->CommitPendingEntry());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(t.A().ClimbAngle, 12.0);
    EXPECT_TRUE(Form24->Edit54->isEnabled());
    EXPECT_EQ(Form24->Edit54->Text(), QStringLiteral("99"));
    // Shown anew, the window drops what was typed and closes the field again
    // while there are no results: an angle typed there was taken without.
    Form24->hide();
    Form24->Show();
    EXPECT_TRUE(Form24->Edit54->Text().isEmpty());
    EXPECT_FALSE(Form24->Edit54->isEnabled());
}

TEST(ToolWindowTypedEntry, IsDroppedWhenAnotherProjectIsOpened)
{
    // Typed for the project being replaced, it went into the next one at
    // its save or close.
    ToolWindowEntry t;
    Form1->SceneModified = false;
    ToolWindowEntry::TypeThenLeaveTheWindow(Form14, Form14->Edit2, "9");
    // An open that does not happen keeps it: here a file that cannot be read.
    int told = 0;
    WhenModal([&told](QWidget *w) {
        ++told;
        qobject_cast<QMessageBox *>(w)->buttons().front()->click();
    });
    EXPECT_FALSE(Form1->Project->OpenRecent(QStringLiteral(ZAV_SOURCE_DIR "/data/Beispiele")));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(Form14->Edit2->Modified());
    ASSERT_TRUE(Form1->Project->OpenRecent(QStringLiteral(ZAV_SOURCE_DIR "/data/Beispiele/Segler.zor")));
    EXPECT_FALSE(Form14->Edit2->Modified());
    const double width = Szene->Aircraft->GetWing(0)->GetSegment(0)->Width;
    ASSERT_TRUE(Form1->CommitPendingEntry());
    EXPECT_DOUBLE_EQ(Szene->Aircraft->GetWing(0)->GetSegment(0)->Width, width);
    EXPECT_FALSE(Form1->SceneModified);
}

TEST(ToolWindowTypedEntry, ARefusedValueStopsTheCloseWithItsMessage)
{
    ToolWindowEntry t;
    Form1->SceneModified = true;
    ToolWindowEntry::TypeThenLeaveTheWindow(Form11, Form11->Edit1, "abc");
    int shown = 0;
    QString text;
    WhenModal([&](QWidget *w) {
        ++shown;
        auto *box = qobject_cast<QMessageBox *>(w);
        text = box->text();
        box->buttons().front()->click();
    });
    bool canClose = true;
    Form1->FormCloseQuery(canClose);
    EXPECT_FALSE(canClose);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("keine gültige Zahl"))) << qPrintable(text);
    EXPECT_DOUBLE_EQ(t.A().GetWing(0)->Position.x, 0.2);
    EXPECT_EQ(Form11->Edit1->Text(), "abc");
    StopRequested = false;
}

} // namespace
