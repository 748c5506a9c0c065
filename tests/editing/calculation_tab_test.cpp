// The tab "Auslegungsberechnung" of the real main window: typing, leaving a
// field, Enter, the spin buttons and the design-mode choice.
#include "shell_fixture.h"

#include "Hauptfenster.h"
#include "Werteausgabe.h"
#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_Szene.h"
#include "aircraft_fixture.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The main window on the calculation tab with a wing and a tail.
struct CalculationTab {
    CalculationTab()
    {
        EnsureAllForms();
        Form1->LoadLanguage();
        auto a = std::make_unique<TFLUGZEUG>();
        a->AddWing(RealSurface(0, 0.6, 0.2, 0.15, 3, 3, {}));
        a->AddWing(RealSurface(0, 0.2, 0.1, 0.08, 2, 2, {0.6, 0, 0}));
        a->PreparePanelSystem();
        Szene->Aircraft = std::move(a);
        Form1->PageControl2->SetActivePage(Form1->TabSheet3);
        Form1->show();
        Form1->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
        Form1->RefreshControls();
    }
    ~CalculationTab()
    {
        PlatformDecimalSeparator = '.';
        ResultsValid = false;
        CalculationRunning = false;
    }
    TFLUGZEUG &Aircraft() { return *Szene->Aircraft; }
    static void Type(TEdit *e, const QString &text)
    {
        e->SetFocus();
        QTest::keyClicks(e, text);
    }
};

// The next message is answered with OK and counted.
void AnswerWithOk(int &answered)
{
    WhenModal([&answered](QWidget *w) {
        ++answered;
        qobject_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click();
    });
}

TEST(CalculationTab, LeavingAFieldCommitsItAndEnterCommitsOnce)
{
    CalculationTab t;
    CalculationTab::Type(Form1->Edit25, "4,5");
    QTest::keyClick(Form1->Edit25, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(t.Aircraft().Alpha, 4.5);
    EXPECT_EQ(Form1->Edit25->Text(), "4.50000");
    EXPECT_FALSE(Form1->Edit25->Modified());
    // Tab went on to a control of its own, not to a half of the spin button.
    EXPECT_EQ(qobject_cast<QToolButton *>(QApplication::focusWidget()), nullptr);

    CalculationTab::Type(Form1->Edit26, "0.25");
    QTest::keyClick(Form1->Edit26, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(t.Aircraft().CA, 0.25);
    EXPECT_TRUE(Form1->Edit26->hasFocus());
    // Leaving the field now commits nothing more.
    t.Aircraft().CA = 0.7;
    QTest::keyClick(Form1->Edit26, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(t.Aircraft().CA, 0.7);
}

TEST(CalculationTab, CtrlTabAndF10ActOnlyAfterTheFieldCommitted)
{
    // Ctrl+Tab turned the page first: the refused field was hidden with its
    // typed text, and the focus could not go back to it. F10 opened the menu
    // first, and a command chosen there worked on the value before.
    CalculationTab t;
    int answered = 0;
    auto acted = [] {
        return Form1->PageControl2->ActivePage() != Form1->TabSheet3 || Form1->MainMenu1->activeAction();
    };
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double alpha;
    } keys[] = {{Qt::Key_Tab, Qt::ControlModifier, 4.0}, {Qt::Key_F10, Qt::NoModifier, 5.0}};
    for (const auto &k : keys) {
        SCOPED_TRACE(k.key);
        Form1->PageControl2->SetActivePage(Form1->TabSheet3);
        const int before = answered;
        AnswerWithOk(answered);
        Form1->Edit25->SetText(QString());
        CalculationTab::Type(Form1->Edit25, "abc");
        QTest::keyClick(Form1->Edit25, k.key, k.modifiers);
        EXPECT_EQ(answered, before + 1);
        EXPECT_FALSE(acted());
        EXPECT_EQ(Form1->focusWidget(), Form1->Edit25);
        EXPECT_EQ(Form1->Edit25->Text(), "abc");

        Form1->Edit25->SetText(QString());
        CalculationTab::Type(Form1->Edit25, QString::number(k.alpha));
        QTest::keyClick(Form1->Edit25, k.key, k.modifiers);
        EXPECT_DOUBLE_EQ(t.Aircraft().Alpha, k.alpha);
        EXPECT_TRUE(acted());
        EXPECT_EQ(answered, before + 1);
        if (QAction *open = Form1->MainMenu1->activeAction())
            open->menu()->close();
    }
}

TEST(CalculationTab, TabFollowsTheLayoutOnEveryPage)
{
    // Tab went in the order the controls were made: the 2D group after the
    // pages, the 3D picture buttons last, "Skalierung" before the row it ends,
    // the wake's boxes after the fields below them, and the buttons moved
    // onto the flap, calculation and polar pages after the whole window; and
    // it never left the polar grid, going from cell to cell.
    CalculationTab t;
    Form1->PageControl3->SetActivePage(Form1->TabSheet12);
    const struct {
        QWidget *page, *from, *to;
    } steps[] = {{Form1->TabSheet5, Form1->Edit43, Form1->SpeedButton17},
                 {Form1->TabSheet5, Form1->Edit65, Form1->Button3},
                 {Form1->TabSheet5, Form1->CheckBox9, Form1->SpeedButton37},
                 {Form1->TabSheet5, Form1->SpeedButton38, Form1->CheckBox16},
                 {Form1->TabSheet5, Form1->Button6, Form1->Button25},
                 {Form1->TabSheet6, Form1->PageControl2->tabBar(), Form1->Edit17},
                 {Form1->TabSheet6, Form1->Button42, Form1->Button37},
                 {Form1->TabSheet6, Form1->Button37, Form1->PageControl1->tabBar()},
                 {Form1->TabSheet6, Form1->CheckBox14, Form1->PageControl3->tabBar()},
                 {Form1->TabSheet6, Form1->CheckBox4, Form1->ComboBox1},
                 {Form1->TabSheet6, Form1->ComboBox1, Form1->Button50},
                 {Form1->TabSheet3, Form1->Edit47, Form1->CheckBox1},
                 {Form1->TabSheet3, Form1->CheckBox5, Form1->Edit37},
                 {Form1->TabSheet3, Form1->Button29, Form1->Button47},
                 {Form1->TabSheet18, Form1->StringGrid1, Form1->Edit60},
                 {Form1->TabSheet18, Form1->Button35, Form1->Button36}};
    for (const auto &s : steps) {
        SCOPED_TRACE(s.from->objectName().toStdString());
        Form1->PageControl2->SetActivePage(static_cast<TTabSheet *>(s.page));
        s.from->setFocus();
        QTest::keyClick(s.from, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), s.to);
    }
    // The polar grid, passed on the way, commits when the event loop runs.
    QCoreApplication::sendPostedEvents();
    Form1->PageControl3->SetActivePage(Form1->TabSheet4);
}

TEST(CalculationTab, ARefusedValueKeepsTheFocusAndTheTypedText)
{
    CalculationTab t;
    t.Aircraft().FlightSpeed = 10.0;
    Form1->RefreshControls();
    int answered = 0;
    AnswerWithOk(answered);
    CalculationTab::Type(Form1->Edit36, "0");
    QTest::keyClick(Form1->Edit36, Qt::Key_Tab);
    EXPECT_EQ(answered, 1);
    EXPECT_DOUBLE_EQ(t.Aircraft().FlightSpeed, 10.0);
    EXPECT_EQ(Form1->focusWidget(), Form1->Edit36);
    EXPECT_EQ(Form1->Edit36->Text(), "0");
}

TEST(CalculationTab, SpinButtonsStepTheFieldAndSelectTheirMode)
{
    CalculationTab t;
    Form1->N1->Click();  // step 0.01
    t.Aircraft().CA = 0.3;
    t.Aircraft().DesignMode = 1;
    Form1->RefreshControls();
    Form1->UpDown36->Click(TUDBtnType::btNext);
    EXPECT_DOUBLE_EQ(t.Aircraft().CA, 0.31);
    EXPECT_EQ(t.Aircraft().DesignMode, 2);
    EXPECT_TRUE(Form1->RadioButton2->Checked());
    Form1->N1001->Click();
    EXPECT_DOUBLE_EQ(SpinStep, 0.1);
    EXPECT_FALSE(Form1->N1->Checked());

    // A click into a design field makes its quantity the given one.
    QTest::mouseClick(Form1->Edit28, Qt::LeftButton);
    EXPECT_EQ(t.Aircraft().DesignMode, 3);
    EXPECT_TRUE(Form1->RadioButton3->Checked());
}

TEST(CalculationTab, ADoubleClickedDesignFieldIsReplacedByWhatIsTyped)
{
    // The click's refresh rewrote the field and dropped the selection that
    // the double click had made: typing 12 into 10.00000 stored 10.0000012.
    CalculationTab t;
    t.Aircraft().FlightSpeed = 10.0;
    t.Aircraft().DesignMode = 1;
    Form1->RefreshControls();
    QTest::mouseDClick(Form1->Edit36, Qt::LeftButton);
    QTest::mouseRelease(Form1->Edit36, Qt::LeftButton); // the release after the double click
    EXPECT_EQ(t.Aircraft().DesignMode, 5);
    EXPECT_FALSE(Form1->Edit36->selectedText().isEmpty());
    Form1->Edit36->selectAll(); // as a triple click does
    QTest::mouseRelease(Form1->Edit36, Qt::LeftButton);
    EXPECT_EQ(Form1->Edit36->selectedText(), Form1->Edit36->Text());
    QTest::keyClicks(Form1->Edit36, "12");
    QTest::keyClick(Form1->Edit36, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(t.Aircraft().FlightSpeed, 12.0);
}

TEST(CalculationTab, SpinOnATextInTheOtherNotationChangesNothing)
{
    CalculationTab t;
    PlatformDecimalSeparator = ',';
    t.Aircraft().Beta = 1.0;
    Form1->RefreshControls();
    EXPECT_EQ(Form1->Edit50->Text(), "1,00000");
    Form1->Edit50->SetFocus();
    Form1->Edit50->SetText("0.5");
    Form1->Edit50->SetModified(true);
    int answered = 0;
    AnswerWithOk(answered);
    Form1->UpDown40->Click(TUDBtnType::btNext);
    EXPECT_EQ(answered, 1);
    EXPECT_DOUBLE_EQ(t.Aircraft().Beta, 1.0);
}

TEST(CalculationTab, APressOnAnotherControlCommitsTheTypedFieldFirst)
{
    CalculationTab t;
    t.Aircraft().Alpha = 0.0;
    t.Aircraft().Beta = 0.0;
    Form1->RefreshControls();
    const auto clickUp = [](TUpDown *u) { QTest::mouseClick(u->UpButton(), Qt::LeftButton); };

    // Another field's spin button: the typed angle first, then the step.
    CalculationTab::Type(Form1->Edit25, "7");
    clickUp(Form1->UpDown40);
    EXPECT_DOUBLE_EQ(t.Aircraft().Alpha, 7.0);
    EXPECT_DOUBLE_EQ(t.Aircraft().Beta, 0.1);

    // The field's own spin button steps from the typed text.
    const int snapshots = Form1->Project->Ring.UndoPosition;
    CalculationTab::Type(Form1->Edit50, "0.5");
    clickUp(Form1->UpDown40);
    EXPECT_DOUBLE_EQ(t.Aircraft().Beta, 0.6);
    EXPECT_EQ(Form1->Project->Ring.UndoPosition, snapshots + 1);
    // Also a design field's, whose spin first selects its design mode and
    // refreshes every field (which stepped the stored angle instead).
    CalculationTab::Type(Form1->Edit25, "2.5");
    clickUp(Form1->UpDown35);
    EXPECT_DOUBLE_EQ(t.Aircraft().Alpha, 2.6);
    EXPECT_EQ(t.Aircraft().DesignMode, 1);
    t.Aircraft().Alpha = 7.0;
    Form1->RefreshControls();

    // A refused value: its message, and the press goes nowhere.
    int answered = 0;
    AnswerWithOk(answered);
    CalculationTab::Type(Form1->Edit25, "100");
    clickUp(Form1->UpDown40);
    EXPECT_EQ(answered, 1);
    EXPECT_DOUBLE_EQ(t.Aircraft().Alpha, 7.0);
    EXPECT_DOUBLE_EQ(t.Aircraft().Beta, 0.6);
    EXPECT_EQ(Form1->Edit25->Text(), "100");

    // Nor does a press on "Berechnung starten", which takes the focus and
    // reads the fields' texts: the field refuses the angle as it loses the
    // focus, and the button must not calculate with it.
    Form1->RefreshControls();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Form1->RadioButton1->Click();
    AnswerWithOk(answered);
    CalculationTab::Type(Form1->Edit25, "120");
    // Through the window, as the window system delivers it: Qt moves the
    // focus before the button sees the press.
    QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {},
                      Form1->Button33->mapTo(Form1, Form1->Button33->rect().center()));
    EXPECT_EQ(answered, 2);
    EXPECT_FALSE(ResultsValid);
    EXPECT_DOUBLE_EQ(t.Aircraft().Alpha, 7.0);

    // A speed button of the views.
    Form1->RefreshControls();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    CalculationTab::Type(Form1->Edit25, "5");
    QTest::mouseClick(Form1->SpeedButton17, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(t.Aircraft().Alpha, 5.0);
    QTest::mouseClick(Form1->SpeedButton17, Qt::LeftButton);

    // A press in another window of the program: what that window changes
    // refreshes the main window, which wrote over the typed angle.
    CalculationTab::Type(Form1->Edit25, "4");
    Form8->Show();
    QTest::mouseClick(Form8->Button1, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(t.Aircraft().Alpha, 4.0);
    EXPECT_EQ(Form1->Edit25->Text(), "4.00000");
}

TEST(CalculationTab, TheClimbAngleAndMarkerFieldsCommitBeforeAPressElsewhere)
{
    // Both have handlers of their own: a press on a control that takes no
    // focus refreshed the window over their typed text.
    CalculationTab t;
    Form1->RadioButton1->Click();
    Form1->Edit25->SetText("3");
    Form1->Button33->Click();
    ASSERT_TRUE(ResultsValid);
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    CalculationTab::Type(Form1->Edit54, "8");
    QTest::mouseClick(Form1->SpeedButton17, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(t.Aircraft().ClimbAngle, 8.0);
    EXPECT_EQ(Form1->Edit54->Text(), "8.00000");
    QTest::mouseClick(Form1->SpeedButton17, Qt::LeftButton);

    CalculationTab::Type(Form1->Edit65, "0.45");
    QTest::mouseClick(Form1->SpeedButton17, Qt::LeftButton);
    EXPECT_TRUE(Form1->Edit65->Text().startsWith("0.4")) << Form1->Edit65->Text().toStdString();
    QTest::mouseClick(Form1->SpeedButton17, Qt::LeftButton);
    t.Aircraft().ClimbAngle = 0.0;
}

TEST(CalculationTab, APressIntoTheSurfaceListAfterARefusedValueAsksOnceAndSelectsNothing)
{
    // The list's viewport takes no focus, the list does: Qt moved the focus
    // (the field refused with its message) and the press then asked again.
    CalculationTab t;
    t.Aircraft().Alpha = 7.0;
    Form1->RefreshControls();
    int answered = 0;
    AnswerWithOk(answered);
    auto *list = Form1->CheckListBox1;
    ASSERT_EQ(list->count(), 2);
    const QPoint second =
        list->viewport()->mapTo(Form1, list->visualItemRect(list->item(1)).center());
    CalculationTab::Type(Form1->Edit25, "100");
    QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, second);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(t.Aircraft().CurrentWing, 0);
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(Form1->focusWidget(), Form1->Edit25);
    EXPECT_EQ(Form1->Edit25->Text(), "100");
    EXPECT_DOUBLE_EQ(t.Aircraft().Alpha, 7.0);

    // An accepted value commits and the press selects as always.
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Form1->Edit25->SetText(QString());
    CalculationTab::Type(Form1->Edit25, "3");
    QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, second);
    EXPECT_EQ(answered, 1);
    EXPECT_DOUBLE_EQ(t.Aircraft().Alpha, 3.0);
    EXPECT_EQ(t.Aircraft().CurrentWing, 1);
}

TEST(CalculationTab, AWheelStepOverTheViewCommitsTheTypedFieldFirst)
{
    // The wheel's refresh rewrote every field: the typed angle was lost
    // without a word while the field kept the focus.
    CalculationTab t;
    t.Aircraft().Alpha = 7.0;
    t.Aircraft().Position.z = 4.0;
    Form1->RefreshControls();
    CalculationTab::Type(Form1->Edit25, "2.5");
    Form1->OpenGLControl1MouseWheelUp();
    EXPECT_DOUBLE_EQ(t.Aircraft().Alpha, 2.5);
    EXPECT_NE(t.Aircraft().Position.z, 4.0);

    // A refused value: its message, and the view stays.
    const double z = t.Aircraft().Position.z;
    int answered = 0;
    AnswerWithOk(answered);
    CalculationTab::Type(Form1->Edit25, "100");
    Form1->OpenGLControl1MouseWheelDown();
    EXPECT_EQ(answered, 1);
    EXPECT_DOUBLE_EQ(t.Aircraft().Position.z, z);
    EXPECT_DOUBLE_EQ(t.Aircraft().Alpha, 2.5);
    EXPECT_EQ(Form1->Edit25->Text(), "100");
}

TEST(CalculationTab, DesignCalculationFromTheWindow)
{
    CalculationTab t;
    Form1->RadioButton1->Click();
    Form1->Edit25->SetText("3");
    Form1->Button33->Click();
    EXPECT_DOUBLE_EQ(t.Aircraft().Alpha, 3.0);
    EXPECT_TRUE(ResultsValid);
    EXPECT_FALSE(CalculationRunning);
    EXPECT_TRUE(Form1->Button33->isEnabled());
    EXPECT_EQ(Form1->Edit25->Text(), "3.00000");
    EXPECT_FALSE(Form1->Edit56->Text().isEmpty());
    EXPECT_EQ(Form1->Edit47->Text(), "");

    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots/";
    QDir().mkpath(folder);
    Form1->grab().toImage().save(folder + "calculation_tab.png");
}

TEST(CalculationTab, TheReadoutBesideTheSectionNoteShowsTheNewMargin)
{
    // The note on strips without section values comes while the run ends;
    // the readout under the views still held the last angle's refresh, made
    // before the margin was worked out: "Instabil" for a stable aircraft.
    CalculationTab t;
    // A new project with the default wing, as the buttons "Neu" make them.
    Form1->SceneModified = false;
    Form1->Button6Click();
    Form1->Button16Click();
    ASSERT_EQ(t.Aircraft().WingCount(), 1);
    Form1->RadioButton1->Click();
    Form1->Edit25->SetText("0");
    int notes = 0;
    QString readout;
    WhenModal([&](QWidget *w) {
        ++notes;
        readout = Form1->Edit43->Text();
        qobject_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click();
    });
    Form1->Button33->Click();
    ASSERT_EQ(notes, 1) << "no note on strips without section values";
    ASSERT_TRUE(ResultsValid);
    ASSERT_GT(t.Aircraft().StaticMargin, 0.0);
    EXPECT_FALSE(readout.contains(Form1->OutputText(38))) << readout.toStdString();
    EXPECT_FALSE(Form1->Edit43->Text().contains(Form1->OutputText(38)));
}

} // namespace
