// Forms (top-level windows) and the application object that creates them,
// runs the message loop and destroys them at the end.
#pragma once

#include "Controls.h"
#include "ModalResults.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <vector>


class TIniPropStorage;

class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
public:
    explicit TForm(const QString &name);
    ~TForm() override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &c) { setWindowTitle(c); }
    int Left() const { return x(); }
    void SetLeft(int v) { move(v, y()); }
    int Top() const { return y(); }
    void SetTop(int v) { move(x(), v); }
    int Width() const { return width(); }
    void SetWidth(int v) { resize(ScreenBounded(v, Qt::Horizontal), height()); }
    int Height() const { return height(); }
    void SetHeight(int v) { resize(width(), ScreenBounded(v, Qt::Vertical)); }
    int ClientWidth() const { return width(); }
    void SetClientWidth(int v) { SetWidth(v); }
    int ClientHeight() const { return height(); }
    void SetClientHeight(int v) { SetHeight(v); }
    int Tag() const { return FTag; }
    void SetTag(int t) { FTag = t; }
    QString Hint() const { return toolTip(); }
    void SetHint(const QString &h) { setToolTip(h); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool e) { setEnabled(e); }
    bool Visible() const { return isVisible(); }
    void SetVisible(bool v) { setVisible(v); }

    // Window decoration: the close box ("system menu") and stay-on-top.
    void SetBorderIcons(bool systemMenu);
    void SetStayOnTop(bool onTop);

    // Shows the window without blocking, or brings it to the front; a
    // minimised window is restored.
    void Show();
    void Hide() { hide(); }
    // Shrinks the window, down to its minimum size, to the free area of its
    // screen less the window manager's frame, and moves a placed window into
    // that area.
    void FitIntoScreen();
    // A size no larger than the free area of the window's screen. A shown
    // window is resized, and its views drawn, at once: a width of
    // 2147483647 from a language file had the program draw a picture that
    // wide before the window could be fitted.
    int ScreenBounded(int size, Qt::Orientation direction) const;
    // Shows the window modally and returns its modal result once it closed.
    int ShowModal();
    // Asks OnCloseQuery, then runs OnClose and hides the window. A modal
    // window does so once control is back in its ShowModal: until the
    // handler that closed it returns, it stays up and modal.
    void Close();
    int ModalResult() const { return FModalResult; }
    // A non-zero result closes a modal window.
    void SetModalResult(int r);
    bool IsModal() const { return FModalLoop != nullptr; }

    // Places the controls at the window's present size now, also while the
    // window has never been shown (Qt places them only at the first show), so
    // that creation code sees the sizes the controls have at that size.
    void LayOutControls();

    // Keys reach OnKeyDown before the focused control sees them.
    void SetKeyPreview(bool on);
    // Esc, wherever the focus is in the window, runs `cancel` (the window's
    // "Abbruch"); takes OnKeyDown and key preview for that.
    void SetEscapeAction(const TNotifyEvent &cancel);
    // Tab goes through `blocks` in the order given, each with the controls
    // inside it in their present order among themselves; the rest of the
    // window's order follows the last of them.
    void SetTabOrder(const std::vector<QWidget *> &blocks);
    void SetTabOrder(std::initializer_list<QWidget *> blocks) { SetTabOrder(std::vector<QWidget *>(blocks)); }

    // Commits what was typed into one of the window's fields and not left
    // yet: a field keeps its window's focus while the user works in another
    // window, so a save or the end of the program asks every window first.
    // False when the value was refused (its message shown).
    virtual bool CommitTypedEntry() { return true; }
    // Drops the typing mark of every single-line field of the window (not of
    // the controls derived from it): what was typed is no longer to be
    // committed, and the next refresh shows the model again.
    void DropTypedEntries();

    // Keeps the window's position in the form-position file: restored at
    // creation, saved at destruction if the window was shown at all (a window
    // never shown has no position of its own to keep).
    void UsePositionStorage(const QString &iniFileName, const QString &storedValues = "Left;Top");
    TIniPropStorage *PositionStorage() const { return FStorage; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnClose;
    std::function<void(bool &CanClose)> OnCloseQuery;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnPaint;
    TNotifyEvent OnResize;
    TKeyEvent OnKeyDown;
    TMouseMoveEvent OnMouseMove;

    // Called by the application right after construction, and before the
    // object is deleted (while the derived class still exists).
    void DoCreate();
    void DoDestroy();

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int FTag = 0;
    int FModalResult = mrNone;
    QEventLoop *FModalLoop = nullptr;
    bool FCloseAsked = false;
    bool FInClose = false; // the window's close event is being handled
    bool FKeyPreview = false;
    // The key press the handler saw at the focused widget (compared only),
    // while it travels up from there to the window, which must not hand it
    // to the handler again; any other event after the handler ends it.
    const QEvent *FPreviewedKey = nullptr;
    int FPreviewDepth = 0; // key handlers running (a message box's loop runs within)
    bool FDestroyed = false;
    bool FEverShown = false;
    bool FStaysOnTop = false; // the window itself stays on top (SetStayOnTop)
    QMargins FLastFrame; // the window manager's frame when the window last closed
    TIniPropStorage *FStorage = nullptr;
    QMargins ExpectedFrame() const;
};

// Lets Enter and Escape act in a modal window (a message, a question, a file
// dialog) only when pressed there, not as the repeats of a key held down
// before the window came up. The windows' registration and key preview call
// it, so that it runs before any window's own key handling.
void IgnoreHeldKeysInModalWindows();
// Installs an application-wide filter that runs before every window's own
// key handling, also of windows made later.
void InstallFirstFilter(QObject *filter);

// The program's application object: its windows in creation order, the main
// window (the first created), the message loop and message processing.
class TApplication {
public:
    static TApplication &Instance();

    QString Title() const;
    void SetTitle(const QString &t);

    // Creates a window, runs its creation handler and restores its position.
    template <class T> T *CreateForm(T *&var)
    {
        var = new T();
        Register(var);
        return var;
    }
    void Register(TForm *form);
    const std::vector<TForm *> &Forms() const { return FForms; }
    TForm *MainForm() const { return FForms.empty() ? nullptr : FForms.front(); }
    TForm *FindForm(const QString &name) const;

    // Shows the main window and runs the message loop until it has closed.
    int Run();
    // Ends the message loop (the main window closed).
    void Terminate();
    // Destroys every window, the last created first.
    void DestroyForms();

    // Lets pending events be processed (inside long handlers).
    static void ProcessMessages();
    // The same, but at most every 30 ms; cheap to call for every element.
    void ProcessMessagesThrottled();

private:
    TApplication() = default;
    std::vector<TForm *> FForms;
    QString FTitle;
    QElapsedTimer FLastProcess;
};

inline TApplication &Application()
{
    return TApplication::Instance();
}

// Milliseconds since an arbitrary fixed point; its low 32 bits serve as the
// tick count the calculation timers compare.
quint64 GetTickCount64();
