// The datum-shift window against the real main window: the surface list, the
// coordinate commit, the spin buttons and the reference surface's life.
#include "shell_fixture.h"

#include "Fenster_Nullpunktverschiebung.h"
#include "Hauptfenster.h"
#include "T_FLAECHE.h"
#include "T_Szene.h"
#include "aircraft_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A wing at x 0.2, a second wing at x 0.9 and a fin at x 1.0.
std::unique_ptr<TFLUGZEUG> ThreeSurfaces()
{
    auto a = std::make_unique<TFLUGZEUG>();
    a->AddWing(RealSurface(0, 0.6, 0.2, 0.15, 2, 2, {0.2, 0.0, 0.0}));
    a->AddWing(RealSurface(0, 0.2, 0.1, 0.08, 2, 2, {0.9, 0.0, 0.05}));
    a->AddWing(RealSurface(1, 0.1, 0.1, 0.08, 1, 2, {1.0, 0.0, 0.05}, 90.0));
    a->GetWing(0)->Name = "Tragfläche";
    a->GetWing(1)->Name = "HLW";
    a->GetWing(2)->Name = "SLW";
    a->PreparePanelSystem();
    return a;
}

struct DatumShift {
    DatumShift()
    {
        EnsureAllForms();
        Form1->LoadLanguage();
        Szene->Aircraft = ThreeSurfaces();
        Form11->ComboBox1->clear();
        Form11->ReferenceWing = nullptr;
        Form11->Show();
        Form11->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form11));
        Form1->RefreshControls();
        Form11->RefreshFromModel();
    }
    ~DatumShift()
    {
        Form11->Hide();
        PlatformDecimalSeparator = '.';
        SpinStep = 0.1;
    }
    TFLUGZEUG &Aircraft() { return *Szene->Aircraft; }
    // Puts another aircraft in place, as an undo or an open does, and lets
    // the main window refresh.
    static void Replace(std::unique_ptr<TFLUGZEUG> a)
    {
        a->PreparePanelSystem();
        Szene->Aircraft = std::move(a);
        Form1->RefreshControls();
    }
    double X(int i) { return Aircraft().GetWing(i)->Position.x; }
    int UndoPosition() { return Form1->Project->Ring.UndoPosition; }
    static void Type(TEdit *e, const QString &text)
    {
        e->SetFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
};

TEST(DatumShift, OneEntryPerSurfaceOfEveryKindAndTheFirstBecomesTheReference)
{
    DatumShift t;
    EXPECT_EQ(DatumShiftEntries(t.Aircraft()), (QStringList{"0) Tragfläche", "1) HLW", "2) SLW"}));
    ASSERT_EQ(Form11->ComboBox1->count(), 3);
    EXPECT_EQ(Form11->ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(Form11->ReferenceWing, t.Aircraft().GetWing(0));
    EXPECT_EQ(Form11->Edit1->Text(), "0.20000");
    EXPECT_EQ(Form11->Edit3->Text(), "0.00000");

    // A second refresh leaves list and choice alone; a renamed surface is
    // relisted with the reference kept.
    Form11->ComboBox1->SetItemIndex(1);
    Form11->ComboBox1Change();
    EXPECT_EQ(Form11->ReferenceWing, t.Aircraft().GetWing(1));
    t.Aircraft().GetWing(0)->Name = "Flügel";
    Form11->RefreshFromModel();
    EXPECT_EQ(Form11->ComboBox1->itemText(0), "0) Flügel");
    EXPECT_EQ(Form11->ComboBox1->ItemIndex(), 1);
    EXPECT_EQ(Form11->ReferenceWing, t.Aircraft().GetWing(1));
    EXPECT_EQ(Form11->Edit1->Text(), "0.90000");

    // The fin keeps its entry but cannot be chosen, neither from the list nor
    // by typing its entry's text; the reference is left unset.
    auto *items = qobject_cast<QStandardItemModel *>(Form11->ComboBox1->model());
    ASSERT_NE(items, nullptr);
    EXPECT_TRUE(items->item(1)->isEnabled());
    EXPECT_FALSE(items->item(2)->isEnabled());
    Form11->ComboBox1->setEditText("2) SLW");
    Form11->ComboBox1Change();
    EXPECT_EQ(Form11->ReferenceWing, nullptr);
}

TEST(DatumShift, WithAFinFirstTheFirstWingBecomesTheReference)
{
    DatumShift t;
    // Move the fin to the front of the surface list and list again.
    std::rotate(t.Aircraft().Wings.begin(), t.Aircraft().Wings.begin() + 2, t.Aircraft().Wings.end());
    Form11->ComboBox1->clear();
    Form11->ReferenceWing = nullptr;
    Form11->RefreshFromModel();
    EXPECT_EQ(Form11->ComboBox1->count(), 3);
    EXPECT_EQ(Form11->ComboBox1->ItemIndex(), 1);
    EXPECT_EQ(Form11->ReferenceWing, t.Aircraft().GetWing(1));
}

TEST(DatumShift, TypingACoordinateMovesEverySurfaceByTheSameAmountInOneUndoStep)
{
    DatumShift t;
    const int undo = t.UndoPosition();
    DatumShift::Type(Form11->Edit1, "0");
    Form11->Edit1Exit();
    EXPECT_DOUBLE_EQ(t.X(0), 0.0);
    EXPECT_NEAR(t.X(1), 0.7, 1e-12);
    EXPECT_NEAR(t.X(2), 0.8, 1e-12);  // the fin moves with the others
    EXPECT_EQ(t.UndoPosition(), undo + 1);
    EXPECT_EQ(Form11->Edit1->Text(), "0.00000");

    // Enter commits too; a comma is read as the decimal separator.
    DatumShift::Type(Form11->Edit3, "0,1");
    QTest::keyClick(Form11->Edit3, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(t.Aircraft().GetWing(0)->Position.z, 0.1);
    EXPECT_NEAR(t.Aircraft().GetWing(2)->Position.z, 0.15, 1e-12);
    EXPECT_EQ(t.UndoPosition(), undo + 2);

    // Leaving a field that was not typed into changes nothing.
    Form11->Edit2Exit();
    EXPECT_EQ(t.UndoPosition(), undo + 2);
}

TEST(DatumShift, ATypedCoordinateOutlivesTheMainWindowsRefreshAndTheMouseComingBack)
{
    // The field keeps the window's focus while the user works in the main
    // window: its refresh wrote the model's value over the typed one, and
    // the mouse coming back took the focus to the window itself, committing
    // half a number.
    DatumShift t;
    DatumShift::Type(Form11->Edit1, "1");
    Form1->RefreshControls();
    EXPECT_EQ(Form11->Edit1->Text(), "1");
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(Form11, &enter);
    EXPECT_EQ(Form11->focusWidget(), Form11->Edit1);
    EXPECT_DOUBLE_EQ(t.X(0), 0.2);
    QTest::keyClicks(Form11->Edit1, "2");
    QTest::keyClick(Form11->Edit1, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(t.X(0), 12.0);

    // The field's own arrow steps from the typed value, in one undo step,
    // and the field then shows the model (leaving it moved the aircraft a
    // second time; later the arrow stepped from the model and dropped the
    // typed value without a word).
    const int undo = t.UndoPosition();
    DatumShift::Type(Form11->Edit1, "0.5");
    Form11->UpDown1->Click(TUDBtnType::btNext);
    EXPECT_DOUBLE_EQ(t.X(0), 0.6);
    EXPECT_NEAR(t.X(1), 0.6 + 0.7, 1e-9);
    EXPECT_EQ(t.UndoPosition(), undo + 1);
    EXPECT_EQ(Form11->Edit1->Text(), "0.60000");
    EXPECT_FALSE(Form11->Edit1->Modified());

    // What cannot be read is refused with its message, and nothing moves.
    int answered = 0;
    WhenModal([&answered](QWidget *w) {
        ++answered;
        qobject_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click();
    });
    DatumShift::Type(Form11->Edit1, "abc");
    Form11->UpDown1->Click(TUDBtnType::btNext);
    EXPECT_EQ(answered, 1);
    EXPECT_DOUBLE_EQ(t.X(0), 0.6);
    EXPECT_EQ(Form11->Edit1->Text(), "abc");
}

TEST(DatumShift, ANonNumberIsRefusedWithMessage2AndTheFocusStays)
{
    DatumShift t;
    PlatformDecimalSeparator = ',';
    Form11->RefreshFromModel();
    EXPECT_EQ(Form11->Edit1->Text(), "0,20000");
    const int undo = t.UndoPosition();
    int answered = 0;
    QString text;
    QWidget *over = nullptr;
    WhenModal([&](QWidget *w) {
        ++answered;
        text = qobject_cast<QMessageBox *>(w)->text();
        over = w->parentWidget();
        qobject_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click();
    });
    DatumShift::Type(Form11->Edit1, "abc");
    Form11->Edit1Exit();
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("keine gültige Zahl"))) << qPrintable(text);
    EXPECT_DOUBLE_EQ(t.X(0), 0.2);
    EXPECT_EQ(t.UndoPosition(), undo);
    EXPECT_EQ(Form11->focusWidget(), Form11->Edit1);
    // The message stands over this window, which the window manager then
    // activates again, so the correction typed next goes into the field
    // (over the main window, the main window took the keyboard).
    EXPECT_EQ(over, Form11);
}

TEST(DatumShift, ACoordinateThatWouldLoseTheSurfacesDistancesIsRefused)
{
    // -1.7e308 for the reference, then 1.7e308: the shift overflowed, the
    // other surfaces stood at infinity, and the file wrote them at 0. At
    // 1e16 every surface stood at one place (their distances lost in the
    // digits), and a move back to 0 left them on top of each other.
    for (const char *coordinate : {"1e16", "-1.7e308"}) {
        DatumShift t;
        int answered = 0;
        const auto answerNextMessage = [&answered] {
            WhenModal([&answered](QWidget *w) {
                ++answered;
                qobject_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click();
            });
        };
        const int undo = t.UndoPosition();
        const double before[] = {t.X(0), t.X(1), t.X(2)};
        answerNextMessage();
        DatumShift::Type(Form11->Edit1, coordinate);
        Form11->Edit1Exit();
        EXPECT_EQ(answered, 1) << coordinate;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(t.X(i), before[i]) << coordinate << " " << i;
        EXPECT_EQ(t.UndoPosition(), undo) << coordinate;
        EXPECT_EQ(Form11->focusWidget(), Form11->Edit1) << coordinate;
        // The arrow beside the refused value refuses it the same way.
        answerNextMessage();
        Form11->UpDown1->Click(TUDBtnType::btNext);
        EXPECT_EQ(answered, 2) << coordinate;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(t.X(i), before[i]) << coordinate << " " << i;
        DropPendingModalAnswers();
    }
}

TEST(DatumShift, AWheelStepOverTheListAfterARefusedCoordinateLeavesTheReference)
{
    // The list takes the focus with the wheel: the coordinate was refused
    // with its message, and the step then chose the next surface, for which
    // the corrected value was taken.
    DatumShift t;
    ASSERT_EQ(Form11->ReferenceWing, t.Aircraft().GetWing(0));
    int answered = 0;
    WhenModal([&answered](QWidget *w) {
        ++answered;
        qobject_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click();
    });
    DatumShift::Type(Form11->Edit1, "abc");
    // As the window system delivers it: Qt moves the focus first.
    auto wheel = [] {
        TComboBox *list = Form11->ComboBox1;
        const QPointF at(list->width() / 2.0, list->height() / 2.0);
        QWheelEvent down(at, list->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase,
                         false);
        QSpontaneKeyEvent::setSpontaneous(&down);
        qApp->notify(list, &down);
    };
    wheel();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(Form11->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(Form11->ReferenceWing, t.Aircraft().GetWing(0));
    EXPECT_EQ(Form11->focusWidget(), Form11->Edit1);
    EXPECT_EQ(Form11->Edit1->Text(), "abc");

    // A value that holds is taken, and the step then chooses as always.
    Form11->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form11));
    DatumShift::Type(Form11->Edit1, "0,3");
    wheel();
    EXPECT_EQ(answered, 1);
    EXPECT_DOUBLE_EQ(t.X(0), 0.3);
    EXPECT_EQ(Form11->ReferenceWing, t.Aircraft().GetWing(1));
}

TEST(DatumShift, SpinButtonsStepEverySurfaceWithoutAReference)
{
    DatumShift t;
    SpinStep = 0.1;
    Form11->ComboBox1->setEditText("kein Eintrag");
    Form11->ComboBox1Change();
    ASSERT_EQ(Form11->ReferenceWing, nullptr);
    Form11->UpDown1->Click(TUDBtnType::btNext);
    EXPECT_NEAR(t.X(0), 0.3, 1e-12);
    EXPECT_NEAR(t.X(2), 1.1, 1e-12);
    Form11->UpDown2->Click(TUDBtnType::btPrev);
    EXPECT_NEAR(t.Aircraft().GetWing(1)->Position.y, -0.1, 1e-12);
}

TEST(DatumShift, ACommitWithoutAReferenceSaysSoAndKeepsTheTypedValue)
{
    // A character typed into the list's box leaves no reference: the typed
    // coordinate was dropped without a word.
    DatumShift t;
    Form11->ComboBox1->setEditText(Form11->ComboBox1->itemText(0) + "x");
    Form11->ComboBox1Change();
    const int undo = t.UndoPosition();
    Form11->Edit1->SetText("5");
    Form11->Edit1->SetModified(true);
    QString said;
    WhenModal([&said](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_TRUE(box);
        said = box->text();
        box->buttons().front()->click();
    });
    EXPECT_FALSE(Form11->CommitTypedEntry());
    EXPECT_TRUE(said.contains("Bezugs-Fläche")) << said.toStdString();
    EXPECT_DOUBLE_EQ(t.X(0), 0.2);
    EXPECT_EQ(t.UndoPosition(), undo);
    EXPECT_EQ(Form11->Edit1->Text(), "5");
    EXPECT_TRUE(Form11->Edit1->Modified());

    // The main window's refresh chooses the first wing again, also over the
    // typed text; the kept coordinate then goes through.
    Form1->RefreshControls();
    EXPECT_EQ(Form11->ComboBox1->Text(), Form11->ComboBox1->itemText(0));
    EXPECT_EQ(Form11->ReferenceWing, t.Aircraft().GetWing(0));
    EXPECT_TRUE(Form11->CommitTypedEntry());
    EXPECT_DOUBLE_EQ(t.X(0), 5.0);
}

TEST(DatumShift, WithoutAWingATypedCoordinateIsDroppedWithAMessageAndDoesNotStopASave)
{
    DatumShift t;
    t.Aircraft().DeleteWing(1);
    t.Aircraft().DeleteWing(0);
    Form1->RefreshControls();
    ASSERT_TRUE(Form11->isVisible()) << "the fin is still listed";
    ASSERT_EQ(Form11->ReferenceWing, nullptr);
    Form11->Edit1->SetText("5");
    Form11->Edit1->SetModified(true);
    int said = 0;
    WhenModal([&said](QWidget *w) {
        ++said;
        qobject_cast<QMessageBox *>(w)->buttons().front()->click();
    });
    EXPECT_TRUE(Form11->CommitTypedEntry());
    EXPECT_EQ(said, 1);
    EXPECT_FALSE(Form11->Edit1->Modified());
    EXPECT_TRUE(Form11->CommitTypedEntry()) << "asked once";
}

TEST(DatumShift, ACoordinateTypedForADeletedReferenceIsDroppedWithIt)
{
    // Also where the surface next in its place bears the same name, and so
    // the same entry.
    {
        DatumShift t;
        t.Aircraft().GetWing(1)->Name = t.Aircraft().GetWing(0)->Name;
        Form1->RefreshControls();
        DatumShift::Type(Form11->Edit1, "0,5");
        t.Aircraft().DeleteWing(0);
        t.Aircraft().PreparePanelSystem();
        Form1->RefreshControls();
        EXPECT_EQ(Form11->ReferenceWing, t.Aircraft().GetWing(0));
        EXPECT_FALSE(Form11->Edit1->Modified());
        EXPECT_EQ(Form11->Edit1->Text(), "0.90000");
    }
    // Typed for the second wing, the coordinate moved the first one there
    // once the second was deleted and the first became the reference.
    DatumShift t;
    Form11->ComboBox1->setCurrentIndex(1);
    Form11->ComboBox1Change();
    ASSERT_EQ(Form11->ReferenceWing, t.Aircraft().GetWing(1));
    DatumShift::Type(Form11->Edit1, "0,9");
    t.Aircraft().DeleteWing(1);
    t.Aircraft().PreparePanelSystem();
    Form1->RefreshControls();
    EXPECT_EQ(Form11->ReferenceWing, t.Aircraft().GetWing(0));
    EXPECT_EQ(Form11->Edit1->Text(), "0.20000");
    EXPECT_FALSE(Form11->Edit1->Modified());
    const int undo = t.UndoPosition();
    EXPECT_TRUE(Form11->CommitTypedEntry());
    EXPECT_DOUBLE_EQ(t.X(0), 0.2);
    EXPECT_EQ(t.UndoPosition(), undo);

    // A reference that stays keeps what is typed for it, also when an undo
    // puts the same surfaces in place anew.
    DatumShift::Type(Form11->Edit1, "0,3");
    Form1->RefreshControls();
    EXPECT_EQ(Form11->Edit1->Text(), "0,3");
    auto same = ThreeSurfaces();
    same->DeleteWing(1);
    DatumShift::Replace(std::move(same));
    EXPECT_EQ(Form11->ReferenceWing, t.Aircraft().GetWing(0));
    EXPECT_EQ(Form11->Edit1->Text(), "0,3");
    EXPECT_TRUE(Form11->CommitTypedEntry());
    EXPECT_DOUBLE_EQ(t.X(0), 0.3);
}

TEST(DatumShift, AnUndoThatRenamesAnotherSurfaceKeepsTheReferenceAndWhatIsTypedForIt)
{
    // The list changed with the other surface's name: the window took the
    // first wing as its reference and dropped the coordinate typed for the
    // tailplane.
    DatumShift t;
    Form11->ComboBox1->setCurrentIndex(1);
    Form11->ComboBox1Change();
    DatumShift::Type(Form11->Edit1, "0,7");
    auto undone = ThreeSurfaces();
    undone->GetWing(2)->Name = "Seitenleitwerk";
    DatumShift::Replace(std::move(undone));
    EXPECT_EQ(Form11->ReferenceWing, t.Aircraft().GetWing(1));
    EXPECT_EQ(Form11->Edit1->Text(), "0,7");
    EXPECT_TRUE(Form11->CommitTypedEntry());
    EXPECT_DOUBLE_EQ(t.X(1), 0.7);
}

TEST(DatumShift, AReplacedAircraftNeverLeavesAStaleReference)
{
    DatumShift t;
    // Undo, redo, new and open put a new aircraft in place: the old
    // reference is gone even where the list texts stay the same.
    Szene->Aircraft = ThreeSurfaces();
    Szene->Aircraft->GetWing(0)->Position.x = 0.4;
    Form11->RefreshFromModel();
    EXPECT_EQ(Form11->ReferenceWing, Szene->Aircraft->GetWing(0));
    EXPECT_EQ(Form11->Edit1->Text(), "0.40000");

    // Without surfaces the window closes and forgets its reference.
    Szene->Aircraft = std::make_unique<TFLUGZEUG>();
    Form11->RefreshFromModel();
    EXPECT_EQ(Form11->ReferenceWing, nullptr);
    EXPECT_FALSE(Form11->isVisible());
}

}  // namespace
