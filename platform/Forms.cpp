#include "Forms.h"

#include "Controls.h"
#include "Dialogs.h"
#include "FormPositionStore.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QRegion>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcutEvent>
#include <QSplitter>
#include <QWindow>

#include <time.h>

TForm::TForm(const QString &name) : QWidget(nullptr, Qt::Window)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

TForm::~TForm()
{
    if (FKeyPreview)
        qApp->removeEventFilter(this);
}

void TForm::SetBorderIcons(bool systemMenu)
{
    Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (systemMenu)
        f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    f |= windowFlags() & Qt::WindowStaysOnTopHint;
    setWindowFlags(f);
}

void TForm::SetStayOnTop(bool onTop)
{
    FStaysOnTop = onTop;
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

QMargins TForm::ExpectedFrame() const
{
    // The window manager's frame is known only while the window is shown:
    // else the one it had when it last closed, or the one another shown
    // window has, or room for a usual title bar and border. A guess larger
    // than the real frame would move a window lying flush with an edge.
    if (windowHandle() && !windowHandle()->frameMargins().isNull())
        return windowHandle()->frameMargins();
    if (!FLastFrame.isNull())
        return FLastFrame;
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->windowHandle() && !w->windowHandle()->frameMargins().isNull())
            return w->windowHandle()->frameMargins();
    return QMargins(4, 30, 4, 4);
}

int TForm::ScreenBounded(int size, Qt::Orientation direction) const
{
    const QScreen *on = screen();
    if (!on)
        return size;
    const QSize room = on->availableGeometry().size();
    return std::min(size, direction == Qt::Horizontal ? room.width() : room.height());
}

void TForm::FitIntoScreen()
{
    if (isMaximized() || isFullScreen())
        return;
    // The size the window's layout gives it when shown: a layout that needs
    // more than the designed size grows the window only then.
    if (layout())
        layout()->activate();
    const QMargins frame = ExpectedFrame();
    const auto framed = [&] {
        return QRect(pos(), size()).adjusted(0, 0, frame.left() + frame.right(), frame.top() + frame.bottom());
    };
    const bool placed = testAttribute(Qt::WA_Moved);
    // A window placed where all of it lies on the screens' free areas stays
    // as it is, also one spread over two monitors. Its title bar and client
    // area count: the lower and side borders differ between windows of one
    // window manager (a window of fixed size may have no resize grip), and a
    // window flush with the screen's edge would move by the difference.
    QRegion desktop;
    for (const QScreen *s : QGuiApplication::screens())
        desktop += s->availableGeometry();
    const QRect body(pos(), QSize(width() + frame.left(), height() + frame.top()));
    if (placed && QRegion(body).subtracted(desktop).isEmpty())
        return;
    // Else it is fitted to the screen that shows most of it, or to the one
    // Qt gives it.
    const QScreen *on = nullptr;
    long long most = 0;
    if (placed)
        for (const QScreen *s : QGuiApplication::screens()) {
            const QRect seen = framed().intersected(s->availableGeometry());
            const long long shown = seen.isEmpty() ? 0 : static_cast<long long>(seen.width()) * seen.height();
            if (shown > most) {
                most = shown;
                on = s;
            }
        }
    if (!on)
        on = screen();
    if (!on)
        return;
    const QRect area = on->availableGeometry();
    const int roomWidth = area.width() - frame.left() - frame.right();
    const int roomHeight = area.height() - frame.top() - frame.bottom();
    const QSize fit(std::max(std::min(width(), roomWidth), minimumWidth()),
                    std::max(std::min(height(), roomHeight), minimumHeight()));
    if (fit != size())
        resize(fit);
    // A window placed by the program or from a position kept on a larger
    // screen comes as far into the free area as it needs to, its title bar
    // first. A window not placed is placed by the window manager.
    if (placed) {
        const int lastLeft = area.x() + area.width() - (fit.width() + frame.left() + frame.right());
        const int lastTop = area.y() + area.height() - (fit.height() + frame.top() + frame.bottom());
        const QPoint to(std::max(area.x(), std::min(x(), lastLeft)), std::max(area.y(), std::min(y(), lastTop)));
        if (to != pos())
            move(to);
    }
}

void TForm::Show()
{
    // A window the user minimised comes back as it was before (maximised
    // or not): the command that shows it is meant to bring it into view.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // A window laid out for a larger screen opens no larger than the free
    // area of the screen it opens on (as far as its smallest size allows),
    // and a window placed partly beyond that area comes into it: its lower
    // buttons would be out of reach.
    if (!isVisible())
        FitIntoScreen();
    show();
    raise();
    activateWindow();
}

int TForm::ShowModal()
{
    FModalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    // Opened from a window that stays on top (the values window), it would
    // open under that window, which takes no input while it is shown: it
    // stays on top itself while such a window is shown. The flag is set or
    // taken off before showing, never on the closed window: a change of
    // flags makes Qt build the native window anew, and on a closed window
    // that lost its place (the position kept at exit was off by the frame).
    if (!isVisible() && !FStaysOnTop) {
        const bool above = StayOnTopWindowShown(this);
        if (above != windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            setWindowFlag(Qt::WindowStaysOnTopHint, above);
    }
    Show();
    QEventLoop loop;
    FModalLoop = &loop;
    while (isVisible()) {
        FCloseAsked = false;
        loop.exec(QEventLoop::DialogExec);
        if (!FCloseAsked)
            break;
        // The close asked for while a handler of this window ran takes
        // effect now that the handler has returned; the close query may
        // still keep the window open.
        FModalLoop = nullptr;
        close();
        if (!isVisible())
            break;
        FModalResult = mrNone;
        FModalLoop = &loop;
    }
    FModalLoop = nullptr;
    setWindowModality(Qt::NonModal);
    if (FModalResult == mrNone)
        FModalResult = mrCancel;
    return FModalResult;
}

void TForm::Close()
{
    // Asked for by the close's own handlers (a result set as the window
    // manager closes the window): the close under way decides. Closing
    // again from inside it let Qt take down the native window while the
    // close was refused, and the next modal showing returned at once.
    if (!FInClose)
        close();
}

void TForm::SetModalResult(int r)
{
    FModalResult = r;
    if (r != mrNone && FModalLoop)
        Close();
}

void TForm::LayOutControls()
{
    // A hidden window keeps the resize events of its controls back until it
    // is shown. Deliver them now, parents before children, to the window and
    // to every control that places others (by a layout or as a splitter).
    const auto deliver = [](QWidget *w) {
        if (!w->testAttribute(Qt::WA_PendingResizeEvent))
            return;
        w->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent e(w->size(), QSize());
        QCoreApplication::sendEvent(w, &e);
    };
    deliver(this);
    for (QWidget *w : findChildren<QWidget *>())
        if (w->layout() || qobject_cast<QSplitter *>(w))
            deliver(w);
}

void TForm::SetKeyPreview(bool on)
{
    if (on == FKeyPreview)
        return;
    FKeyPreview = on;
    if (on) {
        qApp->installEventFilter(this);
        IgnoreHeldKeysInModalWindows();
    } else
        qApp->removeEventFilter(this);
}

void TForm::SetEscapeAction(const TNotifyEvent &cancel)
{
    SetKeyPreview(true);
    OnKeyDown = [cancel](int &Key, TShiftState) {
        if (Key == VK_ESCAPE) {
            Key = 0;
            cancel();
        }
    };
}

void TForm::SetTabOrder(const std::vector<QWidget *> &blocks)
{
    std::vector<QWidget *> chain;
    for (QWidget *w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        chain.push_back(w);
    std::vector<QWidget *> order;
    for (QWidget *block : blocks)
        for (QWidget *w : chain) {
            // A control that hands its focus to a part of its own (a page
            // control to its tab bar) moves too: Tab stops where it stands.
            if ((w != block && !block->isAncestorOf(w)) || w->focusPolicy() == Qt::NoFocus)
                continue;
            // A control inside two of the blocks keeps its first place.
            if (std::find(order.begin(), order.end(), w) != order.end())
                continue;
            order.push_back(w);
        }
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm::UsePositionStorage(const QString &iniFileName, const QString &storedValues)
{
    delete FStorage;
    FStorage = new TIniPropStorage(this, iniFileName, storedValues);
}

void TForm::DoCreate()
{
    if (OnCreate)
        OnCreate();
    if (FStorage)
        FStorage->Restore();
}

void TForm::DoDestroy()
{
    if (FDestroyed)
        return;
    FDestroyed = true;
    if (FStorage && FEverShown)
        FStorage->Save();
    if (OnDestroy)
        OnDestroy();
}

void TForm::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    FEverShown = true;
    if (!e->spontaneous() && OnShow)
        OnShow();
}

bool TForm::event(QEvent *e)
{
    if (e->type() != QEvent::Close || FInClose)
        return QWidget::event(e);
    FInClose = true;
    const bool done = QWidget::event(e);
    FInClose = false;
    return done;
}

void TForm::closeEvent(QCloseEvent *e)
{
    // A modal window stays up, and keeps the other windows blocked, until
    // the handler that closed it has finished: a handler that goes on
    // working (and lets pending events through) after closing its window
    // must not find the main window taking input meanwhile. The modal loop
    // ends, and ShowModal closes the window then.
    if (FModalLoop) {
        e->ignore();
        FCloseAsked = true;
        FModalLoop->quit();
        return;
    }
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(canClose);
    if (!canClose) {
        e->ignore();
        return;
    }
    if (OnClose)
        OnClose();
    // Closing gives up the native window; shown again, the window manager
    // would place the new one by its own rule, not where the user moved the
    // window. A position set by the program is kept on the next showing.
    if (isVisible() && !isMaximized() && !isMinimized()) {
        move(pos());
        if (windowHandle() && !windowHandle()->frameMargins().isNull())
            FLastFrame = windowHandle()->frameMargins();
    }
    e->accept();
    if (Application().MainForm() == this)
        Application().Terminate();
}

void TForm::paintEvent(QPaintEvent *e)
{
    // A paint event only paints: it never asks for another paint (update,
    // repaint, Invalidate), never changes state or rebuilds data. Anything
    // else repaints in a loop and keeps an untouched window busy.
    QWidget::paintEvent(e);
    if (OnPaint)
        OnPaint();
}

void TForm::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (OnResize)
        OnResize();
}

void TForm::keyPressEvent(QKeyEvent *e)
{
    if (!FKeyPreview && DispatchKeyDown(OnKeyDown, e))
        return;
    // F10 that no control and no key handler took (a boss key may be F10)
    // goes to the window's menu bar.
    if (e->key() == Qt::Key_F10 && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
        if (auto *menu = findChild<TMainMenu *>()) {
            menu->OpenFirstMenu();
            e->accept();
            return;
        }
    QWidget::keyPressEvent(e);
}

void TForm::mouseMoveEvent(QMouseEvent *e)
{
    if (OnMouseMove)
        OnMouseMove(e->modifiers(), int(e->position().x()), int(e->position().y()));
    QWidget::mouseMoveEvent(e);
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (FPreviewedKey && FPreviewDepth == 0 && event != FPreviewedKey)
        FPreviewedKey = nullptr;
    if (FKeyPreview && event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        // Each key press passes the filter once for the focused widget.
        if (w->window() == this && w == QApplication::focusWidget()) {
            FPreviewedKey = event;
            ++FPreviewDepth;
            const bool taken = DispatchKeyDown(OnKeyDown, key);
            --FPreviewDepth;
            return taken;
        }
        // A window without a focused widget gets its keys itself. The key
        // the focused widget left comes here too, and a message box of the
        // handler has taken the focus by then: F1 showed its box twice.
        if (w == this && !QApplication::focusWidget() && event != FPreviewedKey)
            return DispatchKeyDown(OnKeyDown, key);
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- TApplication

TApplication &TApplication::Instance()
{
    static TApplication app;
    return app;
}

QString TApplication::Title() const
{
    return FTitle;
}

// The title names the program for the desktop (task lists). It is not Qt's
// display name: on X11 Qt appends that to every window caption, and the
// captions already say what they show.
void TApplication::SetTitle(const QString &t)
{
    FTitle = t;
    QGuiApplication::setApplicationName(t);
}

namespace {

// A key held down runs on into the message or dialog that its first press
// brought up, as repeated presses: a held Enter closed a refused value's
// message before it could be read, and took the name a save dialog proposed,
// writing a file the user never confirmed.
class THeldKeyFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // A held shortcut ran its command again at every repeat (a held F9
        // calculated twenty times, a held Ctrl+S wrote the file as often, a
        // button's Alt letter clicked it over and over). The shortcut event
        // follows the key's override event at once: a repeat's is eaten when
        // it would run a menu command or click a button by its underlined
        // letter; other shortcuts (a page control's Ctrl+Tab, a file
        // dialog's Alt+Up) go on repeating.
        if (e->type() == QEvent::Shortcut) {
            bool command = qobject_cast<QAction *>(watched) != nullptr;
            if (const auto *button = qobject_cast<QAbstractButton *>(watched))
                command = static_cast<QShortcutEvent *>(e)->key() == QKeySequence::mnemonic(button->text());
            const bool drop = FOverrideWasRepeat && command;
            FOverrideWasRepeat = false;
            return drop;
        }
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease &&
            e->type() != QEvent::ShortcutOverride)
            return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        const int key = k->key();
        if (e->type() == QEvent::KeyRelease) {
            FReleasedAt[key] = k->timestamp();
            return false;
        }
        // A repeat can arrive unmarked, as a release and a press of one
        // time, as no real press does (X sends a held key so, and Qt marks
        // the pair only when the press is already queued at the release).
        const bool repeat =
            k->isAutoRepeat() || (k->timestamp() != 0 && k->timestamp() == FReleasedAt.value(key, 0));
        auto *w = qobject_cast<QWidget *>(watched);
        QWidget *modal = QApplication::activeModalWidget();
        if (e->type() == QEvent::ShortcutOverride) {
            FOverrideWasRepeat = repeat;
            // A press a shortcut takes never comes as a key press: where the
            // hold began is noted here as well.
            if (!repeat && w)
                FModalAtPress[key] = modal;
            return false;
        }
        const bool inModal = modal && w && (w == modal || modal->isAncestorOf(w));
        const int slot = key == Qt::Key_Return   ? 0
                         : key == Qt::Key_Enter  ? 1
                         : key == Qt::Key_Escape ? 2
                         : key == Qt::Key_Space  ? 3
                                                 : -1;
        if (!repeat) {
            // The window sees the press before its widgets; a widget that
            // takes it decides, a parent sees it only when the widget left it.
            if (w) {
                FModalAtPress[key] = modal;
                if (slot == 3)
                    FSpaceHeldFromButton = qobject_cast<QAbstractButton *>(watched) != nullptr;
            }
            return false;
        }
        // Space presses a button down and clicks it at the release: each
        // unmarked repeat clicked once more, anywhere. A held Space answered
        // with "Yes" the question its first click brought up, and the stop
        // button that took the focus from "Berechnung starten" stopped the
        // run at the real release. A repeat presses no button; nor, in a
        // hold that began on a button, does it reach the field the click
        // brought up (blanks took the place of a proposed file name).
        if (slot == 3)
            return qobject_cast<QAbstractButton *>(watched) != nullptr || FSpaceHeldFromButton;
        if (slot >= 0)
            return inModal;
        // Any other key held on into a dialog its press opened typed into
        // the proposed file name (a menu letter held a moment too long
        // wrote "eeee.RtvOut"); a hold that began in the dialog repeats.
        return inModal && FModalAtPress.value(key) != modal;
    }

private:
    QHash<int, quint64> FReleasedAt;
    QHash<int, QPointer<QWidget>> FModalAtPress;
    bool FSpaceHeldFromButton = false;
    bool FOverrideWasRepeat = false;
};

std::vector<QPointer<QObject>> &FirstFilters()
{
    static std::vector<QPointer<QObject>> filters;
    return filters;
}

// Installed again, the first filters go before every other: the filter
// installed last runs first, and a window's own key handling (its key
// preview, installed as the window is made) must come after them.
void PutFirstFiltersFirst()
{
    if (!qApp)
        return;
    auto &filters = FirstFilters();
    for (auto it = filters.rbegin(); it != filters.rend(); ++it)
        if (*it) {
            qApp->removeEventFilter(*it);
            qApp->installEventFilter(*it);
        }
}

} // namespace

void InstallFirstFilter(QObject *filter)
{
    FirstFilters().emplace_back(filter);
    PutFirstFiltersFirst();
}

void IgnoreHeldKeysInModalWindows()
{
    static QPointer<THeldKeyFilter> filter;
    if (!qApp)
        return;
    if (!filter) {
        filter = new THeldKeyFilter(qApp);
        // Before all others: no filter may see the repeats.
        FirstFilters().insert(FirstFilters().begin(), QPointer<QObject>(filter));
    }
    PutFirstFiltersFirst();
}

void TApplication::Register(TForm *form)
{
    IgnoreHeldKeysInModalWindows();
    FForms.push_back(form);
    form->DoCreate();
}

TForm *TApplication::FindForm(const QString &name) const
{
    for (TForm *f : FForms)
        if (f->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

int TApplication::Run()
{
    TForm *main = MainForm();
    if (!main)
        return 0;
    QApplication::setQuitOnLastWindowClosed(false);
    main->Show();
    return QApplication::exec();
}

void TApplication::Terminate()
{
    QCoreApplication::exit(0);
}

void TApplication::DestroyForms()
{
    while (!FForms.empty()) {
        TForm *f = FForms.back();
        f->DoDestroy();
        FForms.pop_back();
        delete f;
    }
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::ProcessMessagesThrottled()
{
    if (FLastProcess.isValid() && FLastProcess.elapsed() < 30)
        return;
    FLastProcess.restart();
    ProcessMessages();
}

quint64 GetTickCount64()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return quint64(ts.tv_sec) * 1000u + quint64(ts.tv_nsec) / 1000000u;
}

void TForm::DropTypedEntries()
{
    for (TEdit *edit : findChildren<TEdit *>())
        if (edit->metaObject() == &TEdit::staticMetaObject)
            edit->SetModified(false);
}
