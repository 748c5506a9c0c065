#include "Dialogs.h"
#include "FormPositionStore.h"
#include "Forms.h"
#include "space_key.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSpontaneKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

TEST(FormPositionStore, LeftAndTopSurviveARestart)
{
    QTemporaryDir dir;
    const QString ini = dir.path() + "/Vedevade_Razuzo_Vod.ini";
    {
        TForm form("Form7");
        form.UsePositionStorage(ini);
        form.DoCreate();
        form.Show();
        form.move(123, 45);
        form.resize(300, 200);
        form.DoDestroy();
    }
    QSettings check(ini, QSettings::IniFormat);
    EXPECT_EQ(check.value("Form7/Left").toInt(), 123);
    EXPECT_EQ(check.value("Form7/Top").toInt(), 45);
    // Only the stored properties.
    EXPECT_FALSE(check.contains("Form7/Width"));

    TForm again("Form7");
    again.move(5, 6);
    again.UsePositionStorage(ini);
    again.DoCreate();
    EXPECT_EQ(again.Left(), 123);
    EXPECT_EQ(again.Top(), 45);

    // Another window keeps its own section; a missing entry changes nothing.
    TForm other("Form8");
    other.move(7, 8);
    other.UsePositionStorage(ini);
    other.DoCreate();
    EXPECT_EQ(other.Left(), 7);
    EXPECT_EQ(other.Top(), 8);
}

TEST(FormPositionStore, AWindowNeverShownKeepsTheStoredPosition)
{
    QTemporaryDir dir;
    const QString ini = dir.path() + "/pos.ini";
    {
        QSettings seed(ini, QSettings::IniFormat);
        seed.setValue("Form4/Left", 300);
        seed.setValue("Form4/Top", 200);
    }
    for (int run = 0; run < 2; ++run) {
        TForm form("Form4");
        form.UsePositionStorage(ini);
        form.DoCreate();
        EXPECT_EQ(form.Left(), 300);
        form.DoDestroy();
    }
    TForm fresh("Form5");
    fresh.UsePositionStorage(ini);
    fresh.DoCreate();
    fresh.DoDestroy();
    QSettings check(ini, QSettings::IniFormat);
    EXPECT_FALSE(check.contains("Form5/Left"));
}

TEST(FormPositionStore, APositionOutOfSightIsNotTaken)
{
    // Positions stored while another monitor was attached: a window that
    // would show less than a grabbable piece of itself opens where it would
    // without a stored position.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        int left, top;
        bool taken;
    } cases[] = {
        {screen.left() + 40, screen.top() + 30, true},
        {screen.right() - 150, screen.top() + 30, true},   // 150 pixels still on the screen
        {screen.right() + 2000, screen.top(), false},       // beyond the right edge
        {screen.left(), screen.bottom() + 500, false},      // below the screen
        {screen.left() - 5000, screen.top() - 5000, false}, // above and left of it
        {screen.right() - 20, screen.top() + 30, false},    // only a sliver left on it
        {2147483600, 2147483600, false},                    // far edges beyond the largest int
    };
    QTemporaryDir dir;
    const QString ini = dir.path() + "/pos.ini";
    for (const auto &c : cases) {
        {
            QSettings seed(ini, QSettings::IniFormat);
            seed.setValue("Form3/Left", c.left);
            seed.setValue("Form3/Top", c.top);
        }
        TForm form("Form3");
        form.resize(400, 300);
        form.move(screen.left() + 10, screen.top() + 20);
        form.UsePositionStorage(ini);
        form.DoCreate();
        const QPoint expected = c.taken ? QPoint(c.left, c.top) : QPoint(screen.left() + 10, screen.top() + 20);
        EXPECT_EQ(QPoint(form.Left(), form.Top()), expected) << c.left << "," << c.top;
    }
}

TEST(FormPositionStore, MissingFileLeavesThePosition)
{
    TForm form("Form2");
    form.move(11, 22);
    form.UsePositionStorage("/nonexistent/dir/pos.ini");
    form.DoCreate();
    EXPECT_EQ(form.Left(), 11);
    EXPECT_EQ(form.Top(), 22);
    form.Show();
    form.DoDestroy();  // cannot be written: no crash, nothing else happens
}

TEST(Forms, MessagesStayAboveAWindowThatStaysOnTopWhileOneIsShown)
{
    // Under such a window a modal message could be neither seen nor
    // answered; without one it layers as the program's other windows.
    QMessageBox plain;
    KeepAboveStayOnTopWindows(&plain);
    EXPECT_FALSE(plain.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    TForm tool(QStringLiteral("Tool"));
    tool.SetStayOnTop(true);
    tool.Show();
    QMessageBox over;
    KeepAboveStayOnTopWindows(&over);
    EXPECT_TRUE(over.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Minimised, it is nothing to stay above: the box would float over
    // other applications' windows.
    tool.showMinimized();
    QMessageBox beside;
    KeepAboveStayOnTopWindows(&beside);
    EXPECT_FALSE(beside.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    tool.Hide();
}

TEST(Forms, ShowModalReturnsTheModalResult)
{
    TForm form("FormX");
    int shown = 0;
    form.OnShow = [&] { ++shown; };
    QTimer::singleShot(0, [&] { form.SetModalResult(mrYes); });
    EXPECT_EQ(form.ShowModal(), mrYes);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(shown, 1);

    // Closed without a result: cancel.
    QTimer::singleShot(0, [&] { form.Close(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST(Forms, AModalWindowOpenedOverOneThatStaysOnTopStaysAboveItWhileShown)
{
    TForm tool(QStringLiteral("Tool"));
    tool.SetStayOnTop(true);
    tool.Show();
    TForm modal(QStringLiteral("Export"));
    bool onTopWhileShown = false;
    QTimer::singleShot(0, [&] {
        onTopWhileShown = modal.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        modal.SetModalResult(mrOK);
    });
    EXPECT_EQ(modal.ShowModal(), mrOK);
    EXPECT_TRUE(onTopWhileShown);
    // Shown again with no such window, it layers as before.
    tool.Hide();
    QTimer::singleShot(0, [&] {
        onTopWhileShown = modal.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        modal.SetModalResult(mrOK);
    });
    modal.ShowModal();
    EXPECT_FALSE(onTopWhileShown);
}

TEST(Forms, AWindowMovedByTheUserReopensWhereItWasLeft)
{
    TForm form(QStringLiteral("Moved"));
    form.resize(300, 200);
    form.Show();
    // As the window manager moves it: the native window, not the program.
    form.windowHandle()->setFramePosition(QPoint(140, 90));
    QCoreApplication::processEvents();
    const QPoint left = form.pos();
    form.Close();
    ASSERT_FALSE(form.isVisible());
    // Closing gave up the native window. The next one is placed where the
    // widget says only when the widget counts as placed; otherwise a window
    // manager places it by its own rule (the offscreen test platform keeps
    // it, so the mark is what this test can see).
    EXPECT_TRUE(form.testAttribute(Qt::WA_Moved));
    form.Show();
    EXPECT_EQ(form.pos(), left);
    form.Hide();
}

TEST(Forms, AWindowOpensNoLargerThanItsScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char *what;
        QSize size, minimum, expected;
    };
    const QSize room(area.width() - 8, area.height() - 34); // less a usual frame
    const Case cases[] = {
        {"fits", {700, 500}, {100, 100}, {700, 500}},
        {"too tall", {700, area.height() + 50}, {100, 100}, {700, room.height()}},
        {"too wide and tall", area.size() + QSize(300, 300), {100, 100}, room},
        // Its controls need more than the screen has: kept at its minimum.
        {"minimum beyond the screen", {700, area.height() + 50}, {100, area.height() + 10},
         {700, area.height() + 10}},
    };
    for (const Case &c : cases) {
        TForm form(QStringLiteral("Big"));
        form.setMinimumSize(c.minimum);
        form.resize(c.size);
        form.Show();
        EXPECT_EQ(form.size(), c.expected) << c.what;
        form.Hide();
    }

    // A position kept from a larger screen: the window comes into the free
    // area as far as it must; one within it stays where it was put.
    const QPoint lastPlace(area.right() + 1 - 700 - 8, area.bottom() + 1 - 500 - 34);
    const struct {
        QPoint at, expected;
    } places[] = {
        {{area.x() + 50, area.y() + 60}, {area.x() + 50, area.y() + 60}},
        {{area.right() - 100, area.bottom() - 80}, lastPlace},
        {{area.x() - 300, area.y() - 40}, area.topLeft()},
    };
    for (const auto &p : places) {
        TForm form(QStringLiteral("Placed"));
        form.resize(700, 500);
        form.move(p.at);
        form.Show();
        EXPECT_EQ(form.pos(), p.expected) << p.at.x() << "," << p.at.y();
        form.Hide();
    }

    // A window whose layout needs more than its designed height: placed by
    // the height it opens with, which only the layout gives it.
    TForm grown(QStringLiteral("Grown"));
    auto *column = new QVBoxLayout(&grown);
    auto *tall = new QWidget(&grown);
    tall->setMinimumHeight(600);
    column->addWidget(tall);
    grown.resize(300, 420);
    grown.move(area.x() + 10, area.bottom() + 1 - 34 - 420);
    grown.Show();
    EXPECT_GE(grown.height(), 600);
    EXPECT_LE(grown.y() + grown.height() + 34, area.bottom() + 1);
    grown.Hide();
}

TEST(Forms, AModalWindowClosesWhenTheHandlerThatClosedItReturns)
{
    // A handler that closes its modal window and then works on, letting
    // events through, must not find the other windows taking input.
    TForm form("FormZ");
    TForm other("FormO");
    other.Show();
    int closed = 0;
    bool allow = true;
    form.OnClose = [&] { ++closed; };
    form.OnCloseQuery = [&](bool &CanClose) { CanClose = allow; };
    struct Seen {
        bool visible, modal;
        int closed;
    };
    std::vector<Seen> seen;
    const auto handler = [&] {
        form.Close();
        QCoreApplication::processEvents();
        QTest::qWait(10);
        seen.push_back({form.isVisible(), QApplication::activeModalWidget() == &form, closed});
    };
    QTimer::singleShot(0, handler);
    EXPECT_EQ(form.ShowModal(), mrCancel);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].visible);
    EXPECT_TRUE(seen[0].modal);
    EXPECT_EQ(seen[0].closed, 0);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(form.IsModal());

    // The close query is asked once the handler is over; a refusal keeps the
    // window up and modal without a result, and a later close ends it.
    allow = false;
    seen.clear();
    QTimer::singleShot(0, [&] {
        form.SetModalResult(mrOK);
        QTimer::singleShot(20, [&] {
            seen.push_back({form.isVisible(), QApplication::activeModalWidget() == &form, closed});
            allow = true;
            form.Close();
        });
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].visible);
    EXPECT_TRUE(seen[0].modal);
    EXPECT_EQ(seen[0].closed, 1);
    EXPECT_EQ(closed, 2);
    other.Close();
}

TEST(Forms, CloseQueryCanRefuse)
{
    TForm form("FormY");
    bool allow = false;
    int closed = 0;
    form.OnCloseQuery = [&](bool &CanClose) { CanClose = allow; };
    form.OnClose = [&] { ++closed; };
    form.Show();
    form.Close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(closed, 0);
    allow = true;
    form.Close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(closed, 1);
}

TEST(Forms, ShowingAMinimisedWindowBringsItBack)
{
    // A command that shows a window the user had minimised did nothing
    // visible; a maximised window comes back maximised.
    for (const Qt::WindowStates before : {Qt::WindowStates(Qt::WindowMinimized),
                                          Qt::WindowStates(Qt::WindowMinimized | Qt::WindowMaximized)}) {
        TForm form("FormM");
        form.Show();
        form.setWindowState(before);
        ASSERT_TRUE(form.isMinimized());
        form.Show();
        EXPECT_FALSE(form.isMinimized());
        EXPECT_EQ(form.isMaximized(), bool(before & Qt::WindowMaximized));
    }
}

TEST(Forms, ASizeFromOutsideIsBoundedByTheScreen)
{
    // A shown window is resized and drawn at once: 2147483647 made the main
    // window draw a picture that wide.
    TForm form(QStringLiteral("Form1"));
    form.resize(400, 300);
    form.Show();
    const QSize room = form.screen()->availableGeometry().size();
    for (const char *property : {"Width", "ClientWidth"}) {
        form.setProperty(property, 2147483647);
        EXPECT_LE(form.width(), room.width()) << property;
    }
    for (const char *property : {"Height", "ClientHeight"}) {
        form.setProperty(property, 2147483647);
        EXPECT_LE(form.height(), room.height()) << property;
    }
    // Sizes within the screen are taken as they are.
    form.SetWidth(321);
    form.SetHeight(234);
    EXPECT_EQ(form.size(), QSize(321, 234));
    form.Hide();
}

namespace {

// A file dialog in `folder` holding the files `existing`, run through
// ExecDialog: `names` are typed one after another into its name field and
// accepted, the boxes that come are answered with `answers` (OK or Cancel
// when they run out), and the dialog is cancelled when the names run out.
struct TScriptedDialog {
    int Result = 0;
    QStringList Messages;
};

TScriptedDialog RunScripted(QFileDialog &dialog, const QString &folder, const QStringList &existing,
                            const QStringList &names, const QList<QMessageBox::StandardButton> &answers = {})
{
    for (const QString &name : existing) {
        QFile f(QDir(folder).filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    dialog.setDirectory(folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    TScriptedDialog run;
    int named = 0;
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            run.Messages << box->text();
            // Enter keeps a file: a question's default is No.
            if (box->button(QMessageBox::No)) {
                EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            }
            const bool asks = box->button(QMessageBox::No) != nullptr;
            box->done(answers.value(run.Messages.size() - 1, asks ? QMessageBox::Cancel : QMessageBox::Ok));
        } else if (w == &dialog && named < names.size()) {
            // Typed as a user types it, with the keyboard in the name field:
            // without it, the dialog wrote the file it selected for a typed
            // name back into the field once its folder's files were read (in
            // a thread), and the quotes were gone (now and then, on a busy
            // machine).
            auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            edit->setFocus(Qt::OtherFocusReason);
            if (!edit->hasFocus())
                return;
            edit->setText(names[named++]);
            QMetaObject::invokeMethod(&dialog, "accept");
        } else if (w == &dialog) {
            dialog.reject();
        }
    });
    answer.start();
    run.Result = ExecDialog(dialog);
    return run;
}

}  // namespace

TEST(Forms, ASaveNameWithADoubleQuoteIsRefusedNotTakenApart)
{
    // Qt's dialog takes a name with double quotes for a list of quoted
    // names: 'pol "neu"' wrote "neu" in the dialog's folder, after asking
    // whether to replace "neu". The user is told and chooses again; the
    // question about replacing is asked about the name chosen.
    QTemporaryDir dir;
    QFileDialog dialog(nullptr, QStringLiteral("Speichern unter"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    const TScriptedDialog run = RunScripted(dialog, dir.path(), {"neu", "plain.txt"},
                                            {"pol \"neu\"", "plain.txt", "plain.txt"},
                                            {QMessageBox::Ok, QMessageBox::No, QMessageBox::Yes});
    EXPECT_EQ(run.Result, QDialog::Accepted);
    ASSERT_EQ(run.Messages.size(), 3) << run.Messages.join(" | ").toStdString();
    EXPECT_TRUE(run.Messages[0].contains("pol \"neu\"")) << run.Messages[0].toStdString();
    for (int i : {1, 2})
        EXPECT_TRUE(run.Messages[i].contains(plain)) << run.Messages[i].toStdString();
    EXPECT_EQ(dialog.selectedFiles(), QStringList{plain});
}

TEST(Forms, AnOpenedNameTypedWithADoubleQuoteIsRefused)
{
    // Typed, 'q"x.fap' opened x.fap, another file, without a word.
    QTemporaryDir dir;
    QFileDialog dialog(nullptr, QStringLiteral("Öffnen"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    const TScriptedDialog run = RunScripted(dialog, dir.path(), {"q\"x.fap", "x.fap"}, {"q\"x.fap"});
    EXPECT_EQ(run.Result, QDialog::Rejected);
    ASSERT_EQ(run.Messages.size(), 1);
    EXPECT_TRUE(run.Messages[0].contains("q\"x.fap")) << run.Messages[0].toStdString();
}

TEST(Forms, APathTypedThroughAFolderWithADoubleQuoteIsRefused)
{
    // The dialog kept the part after the quote: '<dir>/q"/p1.dat' wrote
    // "/p1.dat" at the top of the file system.
    QTemporaryDir dir;
    const QString quoted = dir.filePath(QStringLiteral("q\""));
    ASSERT_TRUE(QDir().mkpath(quoted));
    QFileDialog dialog(nullptr, QStringLiteral("Speichern unter"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QString typed = quoted + QStringLiteral("/p1.dat");
    const TScriptedDialog run = RunScripted(dialog, dir.path(), {}, {typed, "ok.dat"});
    EXPECT_EQ(run.Result, QDialog::Accepted);
    ASSERT_EQ(run.Messages.size(), 1) << run.Messages.join(" | ").toStdString();
    EXPECT_TRUE(run.Messages[0].contains(typed)) << run.Messages[0].toStdString();
    EXPECT_EQ(dialog.selectedFiles(), QStringList{dir.filePath(QStringLiteral("ok.dat"))});
}

TEST(Forms, TheQuestionBeforeReplacingAFileKeepsItOnEnter)
{
    // The name typed got another extension and that file exists: Enter,
    // pressed once too often, replaced it.
    QTemporaryDir dir;
    const QString final = dir.filePath(QStringLiteral("x.DXF"));
    QFile f(final);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    bool defaultIsNo = false;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(ConfirmReplaceOfChangedName(dir.filePath(QStringLiteral("x.dxf")), final));
    EXPECT_TRUE(defaultIsNo);
}

// Qt's own buttons (a message box's) click at Space's release. The unmarked
// repeats of a held Space (a release and a press of one time) pressed a
// button down again each time: a held Space answered a question with "Yes"
// and clicked a button over and over.
TEST(Forms, ASpaceHeldDownPressesAButtonOnce)
{
    IgnoreHeldKeysInModalWindows();
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Ja"), &window);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    HoldSpace(button, 1000, {1500, 1530, 1560}, 1600, true);
    EXPECT_EQ(clicks, 1);
    // A press of its own clicks again.
    HoldSpace(button, 2000, {}, 2050, true);
    EXPECT_EQ(clicks, 2);

    // A hold that began on a button: its repeats do not reach the field the
    // click brought up (blanks replaced a proposed file name).
    auto *proposed = new QLineEdit(QStringLiteral("Segler.STL"), &window);
    QObject::connect(button, &QPushButton::clicked, [&] { proposed->setFocus(); });
    HoldSpace(button, 2500, {}, 2600, true);
    for (const quint64 time : {2700, 2730}) {
        SendSpace(proposed, QEvent::KeyRelease, time == 2730, time, true);
        SendSpace(proposed, QEvent::KeyPress, time == 2730, time, true);
    }
    EXPECT_EQ(proposed->text(), QStringLiteral("Segler.STL"));
    EXPECT_EQ(clicks, 3);

    // Space keeps repeating in a text field.
    auto *field = new QLineEdit(&window);
    for (const quint64 time : {3000, 3500}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), time == 3500);
        press.setTimestamp(time);
        QSpontaneKeyEvent::setSpontaneous(&press);
        qApp->notify(field, &press);
    }
    EXPECT_EQ(field->text(), QStringLiteral("  "));
}

// Qt's own: a key as the shortcut map gets it, before the focused widget.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject *o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString &text, bool autorep, ushort count);

namespace {
// A press of `key` at `time` as the window system delivers it: shortcuts
// first, then the focused widget.
void PressKey(QWidget *focus, Qt::Key key, Qt::KeyboardModifiers mods, const QString &text, quint64 time,
              bool repeat)
{
    if (qt_sendShortcutOverrideEvent(focus, ulong(time), key, mods, text, repeat, 1))
        return;
    QKeyEvent press(QEvent::KeyPress, key, mods, text, repeat);
    press.setTimestamp(time);
    QSpontaneKeyEvent::setSpontaneous(&press);
    qApp->notify(focus, &press);
}
void ReleaseKey(QWidget *focus, Qt::Key key, Qt::KeyboardModifiers mods, quint64 time)
{
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    release.setTimestamp(time);
    QSpontaneKeyEvent::setSpontaneous(&release);
    qApp->notify(focus, &release);
}
} // namespace

TEST(Forms, AHeldShortcutRunsItsCommandOncePerPress)
{
    // A held F9 calculated twenty times, a held Alt letter clicked its
    // button over and over.
    IgnoreHeldKeysInModalWindows();
    QWidget window;
    auto *field = new QLineEdit(&window);
    auto *button = new QPushButton(QStringLiteral("&Rechnen"), &window);
    button->move(0, 40);
    auto *calculate = new QAction(&window);
    calculate->setShortcut(Qt::Key_F9);
    window.addAction(calculate);
    // A page control's key goes on stepping while held.
    auto *nextPage = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), &window);
    // So does a button's key that is not its underlined letter (a file
    // dialog's folder up).
    auto *up = new QToolButton(&window);
    up->setText(QStringLiteral("Hoch"));
    up->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    up->move(0, 80);
    int runs = 0, clicks = 0, pages = 0, ups = 0;
    QObject::connect(up, &QToolButton::clicked, [&] { ++ups; });
    QObject::connect(calculate, &QAction::triggered, [&] { ++runs; });
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QObject::connect(nextPage, &QShortcut::activated, [&] { ++pages; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char *text;  // under X an Alt letter carries its letter
        int *count;
        int afterHold;
    };
    quint64 t = 1000;
    for (const Case &c : {Case{Qt::Key_F9, Qt::NoModifier, "", &runs, 1},
                          Case{Qt::Key_R, Qt::AltModifier, "r", &clicks, 1},
                          Case{Qt::Key_Tab, Qt::ControlModifier, "", &pages, 3},
                          Case{Qt::Key_Up, Qt::AltModifier, "", &ups, 3}}) {
        SCOPED_TRACE(c.key);
        const QString text = QString::fromUtf8(c.text);
        // A mnemonic's click is animated: a press while the button is
        // still down clicks nothing, so each waits for the last to end.
        PressKey(field, c.key, c.mods, text, t, false);
        QTest::qWait(300);
        PressKey(field, c.key, c.mods, text, t + 500, true);  // marked
        QTest::qWait(300);
        ReleaseKey(field, c.key, c.mods, t + 530);            // unmarked: a pair of one time
        PressKey(field, c.key, c.mods, text, t + 530, false);
        QTest::qWait(300);
        ReleaseKey(field, c.key, c.mods, t + 600);
        EXPECT_EQ(*c.count, c.afterHold);
        // The repeats typed nothing either.
        EXPECT_EQ(field->text(), QString());
        PressKey(field, c.key, c.mods, text, t + 1000, false);  // a press of its own
        ReleaseKey(field, c.key, c.mods, t + 1050);
        QTest::qWait(300);
        EXPECT_EQ(*c.count, c.afterHold + 1);
        t += 2000;
    }
    // Held in a field, a letter still repeats.
    for (const quint64 time : {9000, 9500, 9530})
        PressKey(field, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), time, time == 9500);
    EXPECT_EQ(field->text(), QStringLiteral("aaa"));
}

TEST(Forms, AKeyHeldIntoADialogItsPressOpenedTypesNothingThere)
{
    // A menu letter held a moment too long typed on into the file name its
    // dialog proposed ("eeee.RtvOut" written).
    IgnoreHeldKeysInModalWindows();
    QWidget window;
    window.show();
    PressKey(&window, Qt::Key_E, Qt::NoModifier, QStringLiteral("e"), 1000, false);
    QDialog dialog(&window);
    auto *name = new QLineEdit(QStringLiteral("p2.RtvOut"), &dialog);
    QString afterRepeats;
    QTimer::singleShot(0, [&] {
        name->setFocus();
        name->selectAll();
        PressKey(name, Qt::Key_E, Qt::NoModifier, QStringLiteral("e"), 1500, true);
        ReleaseKey(name, Qt::Key_E, Qt::NoModifier, 1530);
        PressKey(name, Qt::Key_E, Qt::NoModifier, QStringLiteral("e"), 1530, false);
        afterRepeats = name->text();
        ReleaseKey(name, Qt::Key_E, Qt::NoModifier, 1600);
        // A key pressed in the dialog repeats there.
        name->end(false);
        for (const quint64 time : {2000, 2500, 2530})
            PressKey(name, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), time, time == 2500);
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(afterRepeats, QStringLiteral("p2.RtvOut"));
    EXPECT_EQ(name->text(), QStringLiteral("p2.RtvOutxxx"));
}

TEST(Forms, AKeyHeldDownBeforeAMessageCameUpDoesNotAnswerIt)
{
    // The repeats of a held Enter closed the message its first press had
    // brought up, before it could be read; a save dialog took the proposed
    // name the same way.
    IgnoreHeldKeysInModalWindows();
    bool stayed = false;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QWidget *focus = box->focusWidget() ? box->focusWidget() : box;
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
            QSpontaneKeyEvent::setSpontaneous(&repeat);
            qApp->notify(focus, &repeat);
            // Unmarked, as a busy program gets it: a release and a press of
            // one time.
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            release.setTimestamp(777);
            press.setTimestamp(777);
            QSpontaneKeyEvent::setSpontaneous(&release);
            QSpontaneKeyEvent::setSpontaneous(&press);
            qApp->notify(focus, &release);
            qApp->notify(focus, &press);
        }
        stayed = box->isVisible();
        // A press of its own answers it.
        QTest::keyClick(focus, Qt::Key_Return);
    });
    EXPECT_EQ(MessageDlg(QStringLiteral("Frage"), TMsgDlgType::mtConfirmation, mbYes | mbNo, mbNo), mrNo);
    EXPECT_TRUE(stayed);

    // Also in a window with key handling of its own, made later (its filter
    // ran first and closed it on a repeat).
    TForm form(QStringLiteral("FormKeys"));
    int cancelled = 0;
    form.SetEscapeAction([&] {
        ++cancelled;
        form.Close();
    });
    int byRepeat = -1;
    QTimer::singleShot(0, [&] {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
        QSpontaneKeyEvent::setSpontaneous(&repeat);
        qApp->notify(&form, &repeat);
        byRepeat = cancelled;
        if (cancelled == 0)
            QTest::keyClick(&form, Qt::Key_Escape);
    });
    form.ShowModal();
    EXPECT_EQ(byRepeat, 0);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(form.isVisible());
}
