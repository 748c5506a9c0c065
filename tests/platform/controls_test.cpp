#include "Controls.h"
#include "Forms.h"
#include "MoreControls.h"
#include "space_key.h"
#include "PropertyAccess.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QImage>
#include <QClipboard>
#include <QMenu>
#include <functional>
#include <QStyleOptionSlider>
#include <QTest>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <tuple>

namespace {

// A shown, active window with two fields.
struct TwoFields {
    TForm form{"FormT"};
    TEdit *a = new TEdit(&form, "Edit1");
    TEdit *b = new TEdit(&form, "Edit2");
    TwoFields()
    {
        a->setGeometry(5, 5, 100, 22);
        b->setGeometry(5, 35, 100, 22);
        form.resize(200, 100);
        form.Show();
        QApplication::setActiveWindow(&form);
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        a->setFocus();
        QApplication::processEvents();
    }
};

}  // namespace

TEST(Edit, ExitRunsOnFocusLossAlsoWithoutChange)
{
    TwoFields w;
    int exits = 0;
    w.a->OnExit = [&] { ++exits; };
    w.b->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(exits, 1);
    w.a->setFocus();
    QTest::keyClicks(w.a, "12");
    w.b->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(exits, 2);
}

TEST(Edit, ExitWaitsWhileAnotherWindowIsActive)
{
    // Enter commits the field; the commit shows a modal window (a range
    // message). The field keeps the focus of its window meanwhile, so its
    // exit handler must not run a second time underneath the message.
    TwoFields w;
    TForm message("FormMsg");
    message.resize(120, 60);
    int exits = 0;
    bool shown = false;
    w.a->OnExit = [&] { ++exits; };
    w.a->OnKeyDown = [&](int &Key, TShiftState) {
        if (Key != VK_RETURN)
            return;
        Key = 0;
        QTimer::singleShot(50, &message, [&] {
            shown = message.isVisible();
            message.Close();
        });
        message.ShowModal();
    };
    QTest::keyClick(w.a, Qt::Key_Return);
    EXPECT_TRUE(shown);
    EXPECT_EQ(exits, 0);
    // Back in its window, leaving the field for another one runs it.
    w.form.activateWindow();
    QApplication::setActiveWindow(&w.form);
    QApplication::processEvents();
    w.b->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(exits, 1);
}

TEST(Edit, ItsMenuOpensOnlyWhenTheRightPressGaveItTheFocus)
{
    // Another field refused its value as the right press took the focus,
    // and took it back; the menu opened anyway, and its choice went nowhere
    // or past the refused value.
    TwoFields w;
    TPopupMenu menu(&w.form, "PopupMenuT");
    menu.addAction(QStringLiteral("75%"));
    w.b->PopupMenu = &menu;
    w.a->OnExit = [&w] { w.a->SetFocus(); };
    const QPoint at(5, 5);
    QTest::mousePress(w.b, Qt::RightButton, {}, at);
    ASSERT_EQ(w.form.focusWidget(), w.a);
    QContextMenuEvent refused(QContextMenuEvent::Mouse, at, w.b->mapToGlobal(at));
    QApplication::sendEvent(w.b, &refused);
    EXPECT_FALSE(menu.isVisible());
    QTest::mouseRelease(w.b, Qt::RightButton, {}, at);
    // Nor the standard edit menu (its paste was lost with the next refresh).
    w.b->PopupMenu = nullptr;
    QTest::mousePress(w.b, Qt::RightButton, {}, at);
    QApplication::sendEvent(w.b, &refused);
    EXPECT_EQ(w.b->findChild<QMenu *>(), nullptr);
    QTest::mouseRelease(w.b, Qt::RightButton, {}, at);
    w.b->PopupMenu = &menu;

    w.a->OnExit = nullptr;
    QTest::mousePress(w.b, Qt::RightButton, {}, at);
    ASSERT_EQ(w.form.focusWidget(), w.b);
    QContextMenuEvent taken(QContextMenuEvent::Mouse, at, w.b->mapToGlobal(at));
    QApplication::sendEvent(w.b, &taken);
    EXPECT_TRUE(menu.isVisible());
    menu.close();
    QTest::mouseRelease(w.b, Qt::RightButton, {}, at);
}

TEST(Edit, ModifiedBySetByTypingClearedByTheProgram)
{
    TwoFields w;
    EXPECT_FALSE(w.a->Modified());
    QTest::keyClicks(w.a, "3,5");
    EXPECT_TRUE(w.a->Modified());
    EXPECT_EQ(w.a->Text(), "3,5");
    w.a->SetText("4");
    EXPECT_FALSE(w.a->Modified());
    w.a->SetModified(true);
    EXPECT_TRUE(w.a->Modified());
}

TEST(Edit, ALineBreakPastedIntoTheFieldBecomesABlankAndThePasteStaysUndoable)
{
    TwoFields w;
    w.a->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(w.a, "Wing");
    QApplication::clipboard()->setText(QStringLiteral("\r\nA\nB"));

    // By the keys, and from the field's own menu.
    const std::function<void()> pastes[] = {
        [&] { QTest::keySequence(w.a, QKeySequence::Paste); },
        [&] {
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2), w.a->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(w.a, &event);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction *paste = nullptr;
            for (QAction *a : menu->actions())
                if (a->text().startsWith(QLineEdit::tr("&Paste")))
                    paste = a;
            ASSERT_NE(paste, nullptr);
            paste->trigger();
            menu->close();
        },
    };
    for (const auto &pasteIt : pastes) {
        w.a->selectAll();
        pasteIt();
        EXPECT_EQ(w.a->Text(), QStringLiteral("  A B"));
        EXPECT_TRUE(w.a->Modified());
        // Undo takes the paste back and gives the replaced text again.
        w.a->undo();
        EXPECT_EQ(w.a->Text(), QStringLiteral("Wing"));
        // Text typed just before the paste stays when the paste is undone,
        // and text typed after it is undone on its own.
        w.a->end(false);
        QTest::keyClicks(w.a, "ab");
        pasteIt();
        QTest::keyClicks(w.a, "cd");
        EXPECT_EQ(w.a->Text(), QStringLiteral("Wingab  A Bcd"));
        w.a->undo();
        EXPECT_EQ(w.a->Text(), QStringLiteral("Wingab  A B"));
        w.a->undo();
        EXPECT_EQ(w.a->Text(), QStringLiteral("Wingab"));
        w.a->SetText(QStringLiteral("Wing"));
    }

    // Any other way in (here the program's insert, as a drop does) is
    // mended afterwards.
    w.a->end(false);
    w.a->insert(QStringLiteral("\nC"));
    EXPECT_EQ(w.a->Text(), QStringLiteral("Wing C"));
    EXPECT_EQ(w.a->cursorPosition(), 6);
    EXPECT_TRUE(w.a->Modified());
    // The program's own text is left as it is given.
    w.a->SetText(QStringLiteral("x\ny"));
    EXPECT_EQ(w.a->Text(), QStringLiteral("x\ny"));
}

TEST(DirectoryEdit, APastedPathLosesItsLineEnd)
{
    // A path copied from a terminal came with its line end, which the
    // settings file wrote as a line of its own.
    TDirectoryEdit folder(nullptr, QStringLiteral("DirectoryEdit1"));
    folder.show();
    folder.Edit()->setFocus();
    QApplication::processEvents();
    const struct {
        const char *pasted, *expected;
    } cases[] = {{"/home/flieger/Projekte\n", "/home/flieger/Projekte"},
                 {"\r\n/a\r\nb\r\n", "/a  b"},
                 {"/ohne", "/ohne"}};
    for (const auto &c : cases) {
        folder.SetDirectory(QString());
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        QTest::keySequence(folder.Edit(), QKeySequence::Paste);
        EXPECT_EQ(folder.Directory(), QString::fromUtf8(c.expected)) << c.pasted;
    }
    // Text around the caret stays where it was.
    folder.SetDirectory(QStringLiteral("/ab"));
    folder.Edit()->setCursorPosition(2);
    QApplication::clipboard()->setText(QStringLiteral("x\n"));
    QTest::keySequence(folder.Edit(), QKeySequence::Paste);
    EXPECT_EQ(folder.Directory(), QStringLiteral("/ax b"));
}

TEST(Edit, ARefreshWithTheSameTextKeepsTheSelectionThatEnteringMade)
{
    // A refresh right after Tab moved into a field rewrote it and dropped the
    // selection: typing 8 into "6" gave "68".
    TwoFields w;
    w.a->SetText("6");
    w.a->SetFocus();
    ASSERT_EQ(w.a->selectedText(), "6");
    w.a->SetText("6");
    EXPECT_EQ(w.a->selectedText(), "6");
    QTest::keyClicks(w.a, "8");
    EXPECT_EQ(w.a->Text(), "8");
    // Written with its own text, a field no longer counts as typed in, and
    // its own undo cannot bring back a value it showed before (another
    // surface's, after the main window switched surfaces).
    EXPECT_TRUE(w.a->Modified());
    EXPECT_TRUE(w.a->isUndoAvailable());
    w.a->SetText("8");
    EXPECT_FALSE(w.a->Modified());
    EXPECT_FALSE(w.a->isUndoAvailable());
    w.a->SetText("9");
    EXPECT_EQ(w.a->Text(), "9");

    // The same while another window is active: a refresh from there put the
    // cursor before the first digit, so 5 typed after 0.65 gave 50.65.
    w.a->SetText("0.65");
    w.a->setCursorPosition(4);
    TForm other("FormOther");
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(w.a->hasFocus());
    w.a->SetText("0.65");
    EXPECT_EQ(w.a->cursorPosition(), 4);
    EXPECT_EQ(w.b->cursorPosition(), 0);
    // A new text (a project loaded through a dialog) shows its start; what
    // was typed there, committed and written back, keeps the cursor at its
    // end, as after Enter.
    w.a->SetText("ANFANG eines langen Namens, der breiter ist als das Feld ENDE");
    EXPECT_EQ(w.a->cursorPosition(), 0);
    w.a->setText("-0,7");
    w.a->setModified(true);
    w.a->SetText("-0.70000");
    EXPECT_EQ(w.a->cursorPosition(), 8);
    other.hide();
}

TEST(Edit, ANumberWiderThanTheFieldShowsItsLeadingDigits)
{
    // Shown from its end, 1000.00000 read as 000.00000 in a narrow field.
    TwoFields w;
    w.b->setFocus();
    w.a->resize(40, w.a->height());
    w.a->SetText("1000.00000");
    EXPECT_EQ(w.a->cursorPosition(), 0);
    // The field being typed in keeps its cursor after a new text, and where
    // it stood when its own text is written again.
    w.a->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(w.a->hasFocus());
    w.a->SetText("2000.00000");
    EXPECT_EQ(w.a->cursorPosition(), 10);
    w.a->setCursorPosition(4);
    w.a->SetText("2000.00000");
    EXPECT_EQ(w.a->cursorPosition(), 4);
}

TEST(Edit, EnterHeldDownCommitsOnce)
{
    TwoFields w;
    int enters = 0, returns = 0;
    w.a->OnKeyDown = [&](int &Key, TShiftState) { enters += Key == 13; };
    QObject::connect(w.a, &QLineEdit::returnPressed, [&] { ++returns; });
    auto send = [&](QEvent::Type type, bool repeat, quint64 time) {
        QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
        key.setTimestamp(time);
        QApplication::sendEvent(w.a, &key);
    };
    send(QEvent::KeyPress, false, 1000);
    for (const quint64 time : {1500, 1530, 1560}) {
        send(QEvent::KeyRelease, true, time);
        send(QEvent::KeyPress, true, time);
    }
    // A repeat that reached the field unmarked: release and press at one time.
    send(QEvent::KeyRelease, false, 1590);
    send(QEvent::KeyPress, false, 1590);
    send(QEvent::KeyRelease, false, 1620);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(returns, 1);
    // Pressed again, it commits again.
    send(QEvent::KeyPress, false, 1900);
    EXPECT_EQ(enters, 2);

    // A button takes one click per press as well.
    auto *button = new TButton(&w.form, "Button1", "OK");
    int clicks = 0;
    button->OnClick = [&] { ++clicks; };
    for (const bool repeat : {false, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
        QApplication::sendEvent(button, &press);
    }
    EXPECT_EQ(clicks, 1);
}

TEST(Edit, KeyDownSeesKeyCodesAndMaySwallowThem)
{
    TwoFields w;
    std::vector<int> seen;
    w.a->OnKeyDown = [&](int &Key, TShiftState) {
        seen.push_back(Key);
        if (Key == 'X')
            Key = 0;
    };
    QTest::keyClick(w.a, Qt::Key_Return);
    QTest::keyClick(w.a, Qt::Key_F1);
    QTest::keyClick(w.a, Qt::Key_Escape);
    QTest::keyClick(w.a, Qt::Key_X);
    QTest::keyClick(w.a, Qt::Key_Y);
    EXPECT_EQ(seen, (std::vector<int>{13, 112, 27, 'X', 'Y'}));
    EXPECT_EQ(w.a->Text(), "y");

    // Keys a key code from the settings may name; the number block apart
    // from the digits above it.
    seen.clear();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int code;
    } keys[] = {
        {Qt::Key_Pause, {}, 19},       {Qt::Key_Insert, {}, 45},
        {Qt::Key_ScrollLock, {}, 145}, {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_5, {}, '5'},          {Qt::Key_Plus, Qt::KeypadModifier, 107},
        {Qt::Key_Home, Qt::KeypadModifier, 36},
    };
    std::vector<int> expected;
    for (const auto &k : keys) {
        QTest::keyClick(w.a, k.key, k.modifiers);
        expected.push_back(k.code);
    }
    EXPECT_EQ(seen, expected);
}

TEST(PublishedProperties, ReachableByNameWithCapitals)
{
    TForm form("FormP");
    auto *button = new TButton(&form, "Button33", "Berechnung starten");
    EXPECT_TRUE(button->setProperty("Caption", "Start"));
    EXPECT_EQ(button->text(), "Start");
    EXPECT_TRUE(button->setProperty("Hint", "Tipp"));
    EXPECT_EQ(button->toolTip(), "Tipp");
    EXPECT_TRUE(button->setProperty("Width", 120));
    EXPECT_EQ(button->width(), 120);
    EXPECT_TRUE(button->setProperty("Tag", 7));
    EXPECT_EQ(button->Tag(), 7);
    EXPECT_EQ(form.findChild<QObject *>("Button33"), button);

    auto *sheet = new TTabSheet(new TPageControl(&form, "PageControl1"), "TabSheet1", "Bez./Masse");
    EXPECT_TRUE(sheet->setProperty("Caption", "Name/Mass"));
    EXPECT_EQ(sheet->PageControl()->tabText(0), "Name/Mass");

    auto *item = new TMenuItem(&form, "Info1", "Info");
    EXPECT_TRUE(item->setProperty("Caption", "About"));
    EXPECT_EQ(item->text(), "About");
    EXPECT_EQ(form.findChild<QObject *>("Info1"), item);
}

TEST(TabSheet, HiddenTabIsNotOffered)
{
    TPageControl pc(nullptr, "PageControl2");
    auto *a = new TTabSheet(&pc, "TabSheet5", "Flugzeug");
    auto *b = new TTabSheet(&pc, "TabSheet17", "Hilfsprogramme");
    auto *c = new TTabSheet(&pc, "TabSheet6", "Gesamtpolaren berechnen");
    b->SetTabVisible(false);
    EXPECT_TRUE(a->TabVisible());
    EXPECT_FALSE(b->TabVisible());
    EXPECT_EQ(pc.ActivePage(), a);
    // Nor by keyboard: Ctrl+Tab and the tab bar's arrows pass over it.
    pc.show();
    QTest::keyClick(&pc, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pc.ActivePage(), c);
    QTest::keyClick(pc.tabBar(), Qt::Key_Left);
    EXPECT_EQ(pc.ActivePage(), a);
    EXPECT_TRUE(b->isEnabled()) << "the page itself keeps its state";
}

TEST(Splitter, LeftSharesTheWidth)
{
    TForm form("FormS");
    auto *split = new TSplitter(&form, "Splitter1", 8);
    auto *left = new TPanel(split, "Panel2");
    auto *right = new TPanel(split, "Panel3");
    split->addWidget(left);
    split->addWidget(right);
    split->SetLeft(300);  // before the first layout: applied once sized
    split->setGeometry(0, 0, 1000, 200);
    form.resize(1000, 200);
    form.Show();
    QApplication::processEvents();
    EXPECT_EQ(split->Left(), 300);
    EXPECT_EQ(left->width(), 300);
    EXPECT_EQ(left->width() + 8 + right->width(), 1000);
    split->SetLeft(640);
    EXPECT_EQ(left->width(), 640);
    EXPECT_EQ(right->width(), 1000 - 8 - 640);
}

TEST(Splitter, APositionSetWhileHiddenGivesWayToTheUsersDrag)
{
    // Laid out while hidden (as a project opened at start is), then shown
    // without a resize: the position the user drags to is the one reported.
    TForm form("FormS2");
    auto *split = new TSplitter(&form, "Splitter1", 8);
    split->addWidget(new TPanel(split, "Panel2"));
    split->addWidget(new TPanel(split, "Panel3"));
    split->setGeometry(0, 0, 1000, 200);
    form.resize(1000, 200);
    form.LayOutControls();
    split->SetLeft(640);
    form.Show();
    QApplication::processEvents();
    split->setSizes({300, 1000 - 8 - 300});
    emit split->splitterMoved(300, 1);
    EXPECT_EQ(split->Left(), 300);
    split->SetLeft(500);
    EXPECT_EQ(split->Left(), 500);
}

TEST(MenuItem, ClickRunsTheHandlerOnlyWhenEnabled)
{
    TForm form("FormM");
    auto *top = new TMenuItem(&form, "Datei1", "Datei");
    auto *sub = top->Add(new TMenuItem(&form, "Programmbeenden1", "Programm beenden"));
    int clicks = 0;
    sub->OnClick = [&] { ++clicks; };
    sub->trigger();
    sub->Click();
    sub->SetEnabled(false);
    sub->Click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(top->Count(), 1);
    EXPECT_EQ(top->Items(0), sub);
}

TEST(CheckBox, ClickRunsAlsoWhenTheProgramSetsTheState)
{
    TForm form("FormC");
    auto *box = new TCheckBox(&form, "CheckBox11", "manuell");
    int clicks = 0;
    box->OnClick = [&] { ++clicks; };
    box->SetChecked(true);
    box->SetChecked(true);  // no change, no click
    box->SetChecked(false);
    EXPECT_EQ(clicks, 2);
}

// A bar whose range has no length (a calculation ends by setting (0, 0))
// shows empty and starts no animation: Qt's busy indicator repainted it, and
// with it the whole window, without end.
TEST(ProgressBar, RangeWithoutLengthShowsAnEmptyBarThatDoesNotAnimate)
{
    TForm form{"FormP"};
    auto *bar = new TProgressBar(&form, "ProgressBar1");
    bar->setGeometry(5, 5, 150, 16);
    form.resize(200, 40);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const auto animations = [&] {
        int running = 0;
        for (const QAbstractAnimation *a : bar->findChildren<QAbstractAnimation *>())
            running += a->state() == QAbstractAnimation::Running;
        return running;
    };
    bar->setRange(0, 10);
    bar->SetPosition(0);
    bar->repaint();
    const QImage empty = bar->grab().toImage();
    bar->setRange(0, 0);
    bar->SetPosition(0);
    bar->repaint();
    QTest::qWait(50);
    EXPECT_EQ(animations(), 0);
    EXPECT_TRUE(bar->grab().toImage() == empty) << "not drawn as an empty bar";
    EXPECT_EQ(bar->maximum(), 0); // the range stays as set
}

TEST(StatusBar, PanelsHaveTheirWidths)
{
    TStatusBar bar(nullptr, "StatusBar1", {280, 300, 50});
    ASSERT_EQ(bar.PanelCount(), 3);
    EXPECT_EQ(bar.PanelWidth(0), 280);
    EXPECT_EQ(bar.PanelWidth(1), 300);
    EXPECT_EQ(bar.PanelWidth(2), 50);
    bar.SetPanelText(1, "CPU_Usage=005%");
    EXPECT_EQ(bar.PanelText(1), "CPU_Usage=005%");
}

TEST(PropertyAccess, PublishedPropertiesAndComponentsByName)
{
    TForm form("Form1");
    auto *panel = new TPanel(&form, "Panel1");
    auto *button = new TButton(panel, "Button33", "Berechnung starten");
    auto *item = new TMenuItem(&form, "Info1", "Info");

    // Any case; a component on a panel is still found from the window.
    EXPECT_EQ(FindChildComponent(&form, "BUTTON33"), button);
    EXPECT_EQ(FindChildComponent(&form, "info1"), item);
    EXPECT_EQ(FindChildComponent(&form, "NoSuchButton"), nullptr);
    EXPECT_EQ(FindChildComponent(nullptr, "Button33"), nullptr);

    const QMetaProperty caption = FindPublishedProperty(button, "caption");
    ASSERT_TRUE(caption.isValid());
    EXPECT_TRUE(caption.write(button, QString("Start")));
    EXPECT_EQ(button->text(), "Start");
    // "Width" is ours (writable), not Qt's read-only "width".
    const QMetaProperty width = FindPublishedProperty(button, "WIDTH");
    ASSERT_TRUE(width.isValid());
    EXPECT_TRUE(width.isWritable());
    EXPECT_EQ(width.typeId(), QMetaType::Int);
    // Qt's own properties are not published; unknown names neither.
    EXPECT_FALSE(FindPublishedProperty(button, "toolTip").isValid());
    EXPECT_FALSE(FindPublishedProperty(button, "NoSuchProperty").isValid());
    EXPECT_EQ(FindPublishedProperty(button, "Checked").isValid(), false);
    EXPECT_EQ(FindPublishedProperty(&form, "Caption").typeId(), QMetaType::QString);
    EXPECT_EQ(FindPublishedProperty(button, "Enabled").typeId(), QMetaType::Bool);
}

TEST(ListBox, ClickRunsForAMouseClickAndForAnEntryChosenWithTheKeys)
{
    TForm form("FormL");
    auto *list = new TListBox(&form, "ListBox1");
    list->SetItems({"DejaVu Sans", "DejaVu Serif", "FreeSans"});
    list->setGeometry(0, 0, 200, 100);
    form.resize(200, 100);
    form.Show();
    QApplication::processEvents();
    std::vector<int> clicked;
    list->OnClick = [&] { clicked.push_back(list->ItemIndex()); };
    list->SetItemIndex(0);  // the program's choice is no click
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);  // already at the end: nothing chosen
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(clicked, (std::vector<int>{1, 2, 0}));
}

TEST(Button, EnterPressesTheFocusedButtonAsSpaceDoes)
{
    TForm form("FormB");
    auto *button = new TButton(&form, "Button1", "Schließen");
    int clicks = 0;
    button->OnClick = [&] { ++clicks; };
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 3);
    QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);
    button->SetEnabled(false);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks, 3);
}

// Held down, Space reaches a button as repeats, some of them unmarked: a
// release and a press of one time. At the release the button clicked in the
// middle of the hold, and again at each such pair.
TEST(Button, SpaceHeldDownClicksOnceAtThePress)
{
    TForm form("FormB");
    auto *button = new TButton(&form, "Button1", "Berechnung starten");
    auto *speed = new TSpeedButton(&form, "SpeedButton1");
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(button), static_cast<QAbstractButton *>(speed)}) {
        int clicks = 0;
        QObject::connect(b, &QAbstractButton::clicked, [&] { ++clicks; });
        SendSpace(b, QEvent::KeyPress, false, 1000, false);
        EXPECT_EQ(clicks, 1) << "at the press";
        SendSpace(b, QEvent::KeyRelease, true, 1500, false);
        SendSpace(b, QEvent::KeyPress, true, 1500, false);
        HoldSpace(b, 1500, {1530, 1560}, 1600, false);
        EXPECT_EQ(clicks, 1);
        HoldSpace(b, 2000, {}, 2050, false);
        EXPECT_EQ(clicks, 2) << "pressed again";
    }
}

TEST(MainMenu, F10OrAltAloneGoesToTheMenuBar)
{
    TwoFields w;
    auto *menu = new TMainMenu(&w.form, "MainMenu1");
    auto *file = new TMenuItem(&w.form, "Datei1", "Datei");
    menu->Add(file);
    file->Add(new TMenuItem(&w.form, "Oeffnen1", "Öffnen"));
    menu->show();
    QTest::keyClick(w.a, Qt::Key_F10);
    EXPECT_EQ(menu->activeAction(), file);
    ASSERT_NE(file->menu(), nullptr);
    EXPECT_TRUE(file->menu()->isVisible());
    file->menu()->close();
    menu->setActiveAction(nullptr);
    w.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form));
    w.a->setFocus();

    // A key handler of the window that takes F10 (a boss key) comes first.
    w.form.SetKeyPreview(true);
    int taken = 0;
    w.form.OnKeyDown = [&taken](int &key, TShiftState) {
        if (key == VK_F1 + 9) {
            ++taken;
            key = 0;
        }
    };
    QTest::keyClick(w.a, Qt::Key_F10);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(menu->activeAction(), nullptr);
    w.form.OnKeyDown = nullptr;
    w.form.SetKeyPreview(false);

    QTest::keyPress(w.a, Qt::Key_Alt);
    QTest::keyRelease(w.a, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(menu->activeAction(), file);
}

TEST(KeyPreview, AKeyReachesTheWindowsHandlerOnce)
{
    // The handler's message box takes the focus, the field leaves the key,
    // and it travels up to the window, which now has no focused widget:
    // F1 with a help page missing showed "Help not found" twice.
    TwoFields w;
    w.form.SetKeyPreview(true);
    int seen = 0;
    w.form.OnKeyDown = [&](int &key, TShiftState) {
        if (key == VK_F1) {
            ++seen;
            w.a->clearFocus();
        }
    };
    QTest::keyClick(w.a, Qt::Key_F1);
    EXPECT_EQ(seen, 1);
    // Without a focused widget the window takes its keys itself, each once.
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    QTest::keyClick(&w.form, Qt::Key_F1);
    QTest::keyClick(&w.form, Qt::Key_F1);
    EXPECT_EQ(seen, 3);
    w.form.OnKeyDown = nullptr;
    w.form.SetKeyPreview(false);
}

TEST(MainMenu, LeftByTheKeyboardTheFocusGoesBackToTheGridWhoseCellWasTyped)
{
    // Alt closed the grid's cell editor as the bar took the focus; when the
    // menu was left (Esc, or a command chosen), the focus stayed on the bar
    // and the next typing went nowhere.
    for (const bool choose : {false, true}) {
        SCOPED_TRACE(choose);
        TwoFields w;
        auto *menu = new TMainMenu(&w.form, "MainMenu1");
        auto *file = new TMenuItem(&w.form, "Datei1", "Datei");
        menu->Add(file);
        int chosen = 0;
        auto *save = new TMenuItem(&w.form, "Speichern1", "Speichern");
        save->OnClick = [&chosen] { ++chosen; };
        file->Add(save);
        menu->show();
        auto *grid = new TStringGrid(&w.form, "StringGrid1", 2, 3);
        grid->setGeometry(5, 60, 180, 80);
        grid->show();
        grid->setFocus();
        grid->setCurrentCell(1, 1);
        grid->editItem(grid->item(1, 1));
        QWidget *editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && grid->isAncestorOf(editor));
        QTest::keyClicks(editor, "7");
        QTest::keyPress(editor, Qt::Key_Alt);
        QTest::keyRelease(editor, Qt::Key_Alt, Qt::AltModifier);
        ASSERT_EQ(menu->activeAction(), file);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed editor goes
        if (choose) {
            QTest::keyClick(menu, Qt::Key_Down);
            ASSERT_TRUE(file->menu()->isVisible());
            QTest::keyClick(file->menu(), Qt::Key_Return);
            QTest::qWait(20);
            EXPECT_EQ(chosen, 1);
        } else {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
        EXPECT_EQ(grid->Cells(1, 1), "7");
        EXPECT_EQ(w.form.focusWidget(), grid);
    }
}

TEST(UpDown, UpAndDownInItsFieldClickItsHalves)
{
    QWidget form;
    auto *field = new QLineEdit(&form);
    auto *spin = new TUpDown(&form, QStringLiteral("UpDown1"));
    spin->Associate(field);
    QList<TUDBtnType> clicks;
    spin->OnClick = [&](TUDBtnType b) { clicks << b; };
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Down);
    // With a modifier the key stays the field's; a disabled spin steps nothing.
    QTest::keyClick(field, Qt::Key_Up, Qt::ShiftModifier);
    spin->setEnabled(false);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(clicks, (QList<TUDBtnType>{TUDBtnType::btNext, TUDBtnType::btPrev}));
}

TEST(UpDown, AHeldHalfStopsOnceAStepShowedAMessage)
{
    // The message box of a refused step took the mouse's release: the half
    // stayed down and went on stepping behind the box, one box after another.
    TwoFields w;
    auto *spin = new TUpDown(&w.form, "UpDown1");
    spin->show();
    int steps = 0;
    spin->OnClick = [&steps](TUDBtnType) { ++steps; };
    QToolButton *up = spin->UpButton();

    // Repeats that come while another window is modal are dropped.
    QDialog box(&w.form);
    QTimer::singleShot(0, &box, [&] {
        up->click();
        box.reject();
    });
    box.exec();
    EXPECT_EQ(steps, 0);

    // A step after which the mouse is no longer held lets the half go.
    up->setDown(true);
    emit up->clicked();
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(up->isDown());
}

TEST(TrackBar, AClickBesideTheKnobStopsOnceAStepShowedAMessage)
{
    // The message box of the first step took the mouse's release: the slider
    // went on stepping to the click behind the box, one box per step.
    TwoFields w;
    struct Bar : TTrackBar {
        using TTrackBar::TTrackBar;
        QPoint Groove(int x)
        {
            QStyleOptionSlider opt;
            initStyleOption(&opt);
            return {x, style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this).center().y()};
        }
    };
    auto *bar = new Bar(&w.form, "TrackBar1", 1, 100, 5, 10, 10);
    bar->setGeometry(0, 60, 190, 30);
    bar->SetPosition(100);
    bar->show();
    int boxes = 0;
    bar->OnChange = [&] {
        QDialog box(&w.form);
        QTimer::singleShot(600, &box, [&] { // past the slider's first repeat
            QTest::mouseRelease(&box, Qt::LeftButton);
            box.reject();
        });
        ++boxes;
        box.exec();
    };
    QTest::mousePress(bar, Qt::LeftButton, {}, bar->Groove(20));
    QTest::qWait(800);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(bar->Position(), 95);
}

TEST(TabControl, CtrlTabStepsRoundTheTabsFromAnywhereInTheWindow)
{
    TwoFields w;
    auto *tabs = new TTabControl(&w.form, "TabControl1");
    for (const char *t : {"Flugzeug", "0) Tragflügel", "1) Leitwerk"})
        tabs->addTab(t);
    tabs->show();
    std::vector<int> seen;
    QObject::connect(tabs, &QTabBar::currentChanged, [&](int i) { seen.push_back(i); });
    QTest::keyClick(w.a, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(w.a, Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(w.a, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(w.a, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(w.a, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 2, 1}));
}

TEST(ListBox, TakingTheFocusChoosesNoEntry)
{
    // Qt made the first entry current when the list first took the focus:
    // read as the chosen entry, it was taken without a click.
    TForm form("FormL2");
    auto *list = new TListBox(&form, "ListBox1");
    auto *other = new TEdit(&form, "Edit1");
    list->setGeometry(0, 0, 200, 100);
    other->setGeometry(0, 110, 200, 20);
    form.resize(200, 140);
    list->SetItems({"a.dat", "b.dat"});
    int changes = 0;
    list->OnSelectionChange = [&] { ++changes; };
    form.Show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    other->setFocus();
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(changes, 0);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(changes, 1);
}

TEST(ComboBox, ChangeRunsForTheUsersChoiceOnly)
{
    TForm form("FormK");
    auto *combo = new TComboBox(&form, "ComboBox1");
    form.resize(200, 60);
    form.Show();
    QApplication::setActiveWindow(&form);
    form.activateWindow();
    QApplication::processEvents();
    int changes = 0;
    combo->OnChange = [&] { ++changes; };
    // Filling, emptying and selecting by the program: no change event.
    combo->addItems({"0) Fluegel", "1) Leitwerk", "2) Seitenleitwerk"});
    combo->SetItemIndex(1);
    combo->SetText("2) Seitenleitwerk");
    combo->clear();
    combo->addItems({"0) Fluegel", "1) Leitwerk"});
    EXPECT_EQ(changes, 0);
    // The user steps to the next entry.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(changes, 1);

    // Typed text in an editable box counts; text set by the program does not.
    combo->setEditable(true);
    combo->SetText("frei");
    EXPECT_EQ(changes, 1);
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "ab");
    EXPECT_EQ(changes, 3);
}

// Where a choice acts at once, a step through the closed list acted on every
// entry passed (a sweep row cleared, a flap angle set to 0): the keys open
// the list instead, and the wheel leaves the box alone.
TEST(ComboBox, AListChosenInTheOpenListOnlyOpensOnTheArrowKeys)
{
    TForm form("FormK");
    auto *combo = new TComboBox(&form, "ComboBox1");
    combo->ChooseInOpenListOnly = true;
    combo->addItems({"0) Klappe ohne Funktion", "1) Querruder", "2) Woelbklappe"});
    combo->SetItemIndex(1);
    form.resize(200, 60);
    form.Show();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    int changes = 0;
    combo->OnChange = [&] { ++changes; };
    combo->setFocus();
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::AltModifier)})
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown}) {
            QTest::keyClick(combo, key, modifiers);
            EXPECT_EQ(combo->ItemIndex(), 1) << key << " " << modifiers;
            EXPECT_TRUE(combo->view()->isVisible()) << key << " " << modifiers;
            combo->hidePopup();
        }
    // A typed number searches the opened list from its top (from the entry
    // shown, the search skipped it: "1" typed on group 1 found 10).
    for (int i = 3; i <= 12; ++i)
        combo->addItem(QStringLiteral("%1) G%1").arg(i));
    for (const auto &[shown, typed, found] : {std::tuple{1, "1", 1}, {1, "2", 2}, {5, "1", 1}, {5, "10", 10},
                                              {11, "1", 1}, {0, "12", 12}}) {
        combo->SetItemIndex(shown);
        QTest::keyClicks(combo, QString::fromLatin1(typed));
        ASSERT_TRUE(combo->view()->isVisible()) << typed;
        EXPECT_EQ(combo->view()->currentIndex().row(), found) << "shown " << shown << " typed " << typed;
        EXPECT_EQ(combo->ItemIndex(), shown);
        combo->hidePopup();
    }
    // A text that matches no entry leaves the entry shown for Enter.
    combo->SetItemIndex(2);
    QTest::keyClick(combo, Qt::Key_X);
    ASSERT_TRUE(combo->view()->isVisible());
    EXPECT_EQ(combo->view()->currentIndex().row(), 2);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_EQ(combo->ItemIndex(), 2);
    changes = 0;
    combo->SetItemIndex(1);
    QWheelEvent wheel(QPointF(10, 10), combo->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(changes, 0);
    // In the open list the entry is chosen with Enter.
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_TRUE(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(changes, 1);
}

TEST(CheckListBox, ClickCheckRunsForTheUsersToggleOnly)
{
    TForm form("FormW");
    auto *list = new TCheckListBox(&form, "CheckListBox1");
    list->setGeometry(0, 0, 200, 100);
    form.resize(200, 100);
    form.Show();
    QApplication::setActiveWindow(&form);
    form.activateWindow();
    QApplication::processEvents();
    std::vector<std::pair<int, bool>> toggled;
    list->OnClickCheck = [&] {
        toggled.emplace_back(list->ItemIndex(), list->Checked(list->ItemIndex()));
        // A handler that refills the list, as the refresh does, runs once.
        list->SetChecked(1, !list->Checked(1));
    };
    // Filled and marked by the program: no handler.
    list->AddItem("0) Fluegel", true);
    list->AddItem("1) Hoehenleitwerk", false);
    list->SetChecked(0, false);
    list->item(1)->setText("1) HLW");
    EXPECT_TRUE(toggled.empty());

    // The user toggles entry 0 with the space key.
    list->setFocus();
    list->SetItemIndex(0);
    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_EQ(toggled.size(), 1u);
    EXPECT_EQ(toggled[0], std::make_pair(0, true));
    EXPECT_TRUE(list->Checked(1));  // the handler's own change ran no handler

    // And with the mouse on an entry's check box.
    list->OnClickCheck = [&] { toggled.emplace_back(-1, list->Checked(1)); };
    const QRect row = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 10, row.center().y()));
    ASSERT_EQ(toggled.size(), 2u);
    EXPECT_EQ(toggled[1], std::make_pair(-1, false));

    // Choosing an entry (by its text or with the keys) is no toggle, also
    // when the click handler marks entries itself.
    list->OnClick = [&] { list->SetChecked(0, !list->Checked(0)); };
    const QRect text = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(text.right() - 10, text.center().y()));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(toggled.size(), 2u);
}
