// Controls with the properties and events the windows are written against.
// Each is a thin subclass of a Qt widget: its name (the Qt object name) is the
// component's name, its published properties are Q_PROPERTYs with capital
// names, and its events are plain function members that the owning form sets.
#pragma once

#include "Colors.h"
#include "Keys.h"
#include "Published.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <vector>

class QPainter;

using TNotifyEvent = std::function<void()>;
// Key handlers may set Key to 0 to swallow the key.
using TKeyEvent = std::function<void(int &Key, TShiftState Shift)>;
using TMouseEvent = std::function<void(Qt::MouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TShiftState Shift, int X, int Y)>;

class TPopupMenu;

// Runs a key handler for a Qt key event; true when the handler swallowed it.
bool DispatchKeyDown(const TKeyEvent &handler, class QKeyEvent *e);
// The keyboard's frame on a cell or an entry of any colour: black dashes on
// white, seen on any fill.
void DrawKeyboardFrame(class QPainter &p, const class QRect &cell);

// Gives a freshly made control its component name and parent.
void NameControl(QObject *control, const QString &name);

// Tells a held Enter's repeats from presses of their own. Qt marks most
// repeats; one that comes while the window is busy can arrive as a release
// and a press of its own, both with the same time, as no real release and
// press have.
class TEnterRepeats {
public:
    // Whether the press is Enter held down rather than pressed again.
    bool IsRepeat(const QKeyEvent *e) const;
    void Released(const QKeyEvent *e);
    // A plain Enter (the keypad's too) or Space on a focused button: taken,
    // and the button clicked at the press unless it is a repeat. False for
    // any other key.
    bool ClickOnKey(QKeyEvent *e, QAbstractButton &button) const;

private:
    quint64 FReleasedAt = 0;      // time of the last release of Enter
    quint64 FSpaceReleasedAt = 0; // and of Space
};

class TButton : public QPushButton {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
    ZAV_PUBLISHED_CAPTION(text, setText)
public:
    TButton(QWidget *parent, const QString &name, const QString &caption = {});
    TNotifyEvent OnClick;
    // Runs the click handler as a user's click would.
    void Click();

protected:
    // Enter presses the button that has the focus, as Space does.
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    TEnterRepeats FEnterRepeats;
};

class TLabel : public QLabel {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
    ZAV_PUBLISHED_CAPTION(text, setText)
public:
    TLabel(QWidget *parent, const QString &name, const QString &caption = {});
};

class TEdit : public QLineEdit {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(bool Modified READ Modified WRITE SetModified)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
public:
    TEdit(QWidget *parent, const QString &name, const QString &text = {});
    QString Text() const { return text(); }
    // Writing the text clears the user-modified flag.
    // A field not being typed in shows the start of a text longer than it
    // is wide (the number's leading digits), not its end.
    // Written with the text it already shows, the field keeps its cursor and
    // selection: a refresh keeps the selection that entering the field made,
    // so what is typed replaces it. Its own undo starts afresh either way (the
    // steps before belonged to the value it showed then).
    void SetText(const QString &t);
    // Writes the text unless the user is typing in the field: a field keeps
    // its window's focus while the user works in another window, whose
    // refreshes must not wipe what was typed; it commits when it is left.
    void SetTextUnlessTyped(const QString &t)
    {
        if (!isModified())
            SetText(t);
    }
    // Set by typing, cleared when the program writes the text.
    bool Modified() const { return isModified(); }
    void SetModified(bool m) { setModified(m); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool r) { setReadOnly(r); }
    // Puts the focus into the field with its text selected (as entering it
    // with the keys does), so that what the user types replaces the value.
    void SetFocus();
    // The cursor and the selection (with its direction), to be put back
    // after the program rewrote the field.
    struct TCaret {
        int Cursor = 0, Start = -1, Length = 0;
    };
    TCaret Caret() const;
    void SetCaret(const TCaret &caret);

    TNotifyEvent OnChange;  // every change of the text, also by the program
    TNotifyEvent OnEnter;   // focus gained from another control of the window
    TNotifyEvent OnExit;    // focus lost to another control, whether or not the text changed
    TKeyEvent OnKeyDown;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnClick;   // a left click into the field
    // Shown on a right click in place of the standard edit menu, when set.
    TPopupMenu *PopupMenu = nullptr;

protected:
    void contextMenuEvent(QContextMenuEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

public:
    // One-line fields take text with line breaks as one line, a blank for
    // each break.
    static bool HasLineBreak(const QString &text);
    static QString OneLine(QString text);

private:
    TEnterRepeats FEnterRepeats;
    // Pastes text with a line break as one line; false when there is none.
    bool PasteOneLine(QClipboard::Mode mode);
    void SeparateUndoStep();
};

// The text with a carriage return alone, or with a line feed, as a line break.
QString WithLineBreaks(const QString &text);

class TMemo : public QPlainTextEdit {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
public:
    TMemo(QWidget *parent, const QString &name);
    QString Text() const { return toPlainText(); }
    // CR LF and lone CR line ends are shown as line breaks.
    void SetText(const QString &t);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool r) { setReadOnly(r); }
    QStringList Lines() const;
};

class TCheckBox : public QCheckBox {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
    ZAV_PUBLISHED_CAPTION(text, setText)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
public:
    TCheckBox(QWidget *parent, const QString &name, const QString &caption = {});
    bool Checked() const { return isChecked(); }
    void SetChecked(bool c) { setChecked(c); }
    TNotifyEvent OnClick;  // every change of the check state, also by the program
    TMouseEvent OnMouseUp;

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
};

class TGroupBox : public QGroupBox {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
    ZAV_PUBLISHED_CAPTION(title, setTitle)
public:
    TGroupBox(QWidget *parent, const QString &name, const QString &caption = {});
};

class TPanel : public QFrame {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
public:
    TPanel(QWidget *parent, const QString &name);
};

class TListBox : public QListWidget {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
public:
    TListBox(QWidget *parent, const QString &name);
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int i) { setCurrentRow(i); }
    QStringList Items() const;
    void SetItems(const QStringList &items);
    // The colour of the entries' text (the program's font colour otherwise).
    void SetFontColor(const QColor &c);
    TNotifyEvent OnClick;            // an entry clicked or chosen with the keys
    TNotifyEvent OnSelectionChange;  // the current entry changed

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
};

class TCheckListBox : public TListBox {
    Q_OBJECT
public:
    TCheckListBox(QWidget *parent, const QString &name);
    void AddItem(const QString &text, bool checked = false);
    bool Checked(int i) const;
    void SetChecked(int i, bool c);
    TNotifyEvent OnClickCheck;  // the user toggled a check mark

private:
    bool FUserToggle = false;
};

class TComboBox : public QComboBox {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
public:
    TComboBox(QWidget *parent, const QString &name);
    QString Text() const { return currentText(); }
    void SetText(const QString &t);
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int i) { setCurrentIndex(i); }
    TNotifyEvent OnChange;  // the user chose an entry or typed; not the program's changes
    // The arrow keys and the wheel step through a closed list, each step a
    // choice. Set where a choice acts at once (an entry passed on the way
    // can clear a row or a flap angle): the keys then open the list, where
    // the entry is chosen with Enter, and the wheel is left to the window.
    bool ChooseInOpenListOnly = false;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
};

class TTabSheet;

class TPageControl : public QTabWidget {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
    Q_PROPERTY(int ActivePageIndex READ ActivePageIndex WRITE SetActivePageIndex)
public:
    TPageControl(QWidget *parent, const QString &name);
    int ActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int i) { setCurrentIndex(i); }
    TTabSheet *ActivePage() const;
    void SetActivePage(TTabSheet *page);
    int PageCount() const { return count(); }
    TTabSheet *Pages(int i) const;
    TNotifyEvent OnChange;
};

class TTabSheet : public QWidget {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool TabVisible READ TabVisible WRITE SetTabVisible)
public:
    // Appends itself as the last page of the page control.
    TTabSheet(TPageControl *owner, const QString &name, const QString &caption);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &c);
    // Whether the page's tab is offered; a hidden tab cannot be chosen.
    bool TabVisible() const;
    void SetTabVisible(bool v);
    TPageControl *PageControl() const { return FPageControl; }
    int PageIndex() const;

private:
    TPageControl *FPageControl;
    QString FCaption;
};

// A bar of text panels of the given widths; the last one is shown to the
// bar's right end (its width stays the designed one).
class TStatusBar : public QFrame {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
public:
    TStatusBar(QWidget *parent, const QString &name, const std::vector<int> &panelWidths);
    int PanelCount() const { return int(FPanels.size()); }
    QString PanelText(int i) const;
    void SetPanelText(int i, const QString &text);
    int PanelWidth(int i) const;

private:
    std::vector<QLabel *> FPanels;
    std::vector<int> FWidths;
};

class TProgressBar : public QProgressBar {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
    Q_PROPERTY(int Min READ minimum WRITE setMinimum)
    Q_PROPERTY(int Max READ maximum WRITE setMaximum)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
public:
    TProgressBar(QWidget *parent, const QString &name);
    int Position() const { return value(); }
    void SetPosition(int p) { setValue(p); }

protected:
    // A range without length (Min == Max) shows an empty bar; Qt's own
    // drawing shows its busy indicator for it, animated without end.
    void paintEvent(QPaintEvent *e) override;
};

// Two side-by-side areas with a handle between them; Left is the handle's
// left edge in pixels, so moving it shares the width between both areas.
class TSplitter : public QSplitter {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    TSplitter(QWidget *parent, const QString &name, int handleWidth);
    int Left() const;
    void SetLeft(int x);
    int Tag() const { return FTag; }
    void SetTag(int t) { FTag = t; }
    TNotifyEvent OnMoved;

private:
    int FTag = 0;
    int FPendingLeft = -1;

protected:
    void resizeEvent(QResizeEvent *e) override;
};

// A plain area the owner paints itself in its OnPaint handler.
class TPaintBox : public QWidget {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
public:
    TPaintBox(QWidget *parent, const QString &name);
    std::function<void(QPainter &)> OnPaint;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnDblClick;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
};

enum class TUDBtnType { btNext, btPrev };

// Spin buttons: an up and a down half.
class TUpDown : public QWidget {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
public:
    TUpDown(QWidget *parent, const QString &name);
    std::function<void(TUDBtnType Button)> OnClick;
    // Runs the click handler as a press on that half would.
    void Click(TUDBtnType button);
    // The field the buttons belong to: its Up and Down keys click the upper
    // and the lower half (the halves take no focus, and some fields change
    // only by them).
    void Associate(QWidget *field);
    QToolButton *UpButton() const { return FUp; }
    QToolButton *DownButton() const { return FDown; }
    // Shown on a right click on either half, when set.
    TPopupMenu *PopupMenu = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QToolButton *FUp;
    QToolButton *FDown;
    QPointer<QWidget> FField;
};

class TSpinEdit : public QSpinBox {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
    Q_PROPERTY(int Value READ value WRITE setValue)
public:
    TSpinEdit(QWidget *parent, const QString &name);
};

// A folder field with a browse button.
class TDirectoryEdit : public QWidget {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
    Q_PROPERTY(QString Directory READ Directory WRITE SetDirectory)
public:
    TDirectoryEdit(QWidget *parent, const QString &name);
    QString Directory() const { return FEdit->text(); }
    void SetDirectory(const QString &d) { FEdit->setText(d); }
    QLineEdit *Edit() const { return FEdit; }
    QToolButton *BrowseButton() const { return FBrowse; }

private:
    QLineEdit *FEdit;
    QToolButton *FBrowse;
};

// A list of the standard colours, each with a swatch.
class TColorListBox : public TListBox {
    Q_OBJECT
public:
    TColorListBox(QWidget *parent, const QString &name);
    TColor Selected() const;
    TColor Colors(int i) const;
};

// A table of text cells addressed as Cells(column, row); row 0 holds the
// column titles and is not edited.
class TStringGrid : public QTableWidget {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
public:
    TStringGrid(QWidget *parent, const QString &name, int colCount, int rowCount);
    int ColCount() const { return columnCount(); }
    int RowCount() const { return rowCount(); }
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &text);

protected:
    // Tab in an open cell editor ends the edit and goes on to the next
    // control, as Tab from the grid itself does.
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    // A typed character opens the current cell's editor and goes into it,
    // also right after a click on the selected cell.
    void keyPressEvent(QKeyEvent *e) override;
};

// A horizontal scroll bar whose Position runs from Min to Max.
class TScrollBar : public QScrollBar {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(int Min READ minimum WRITE setMinimum)
    Q_PROPERTY(int Max READ maximum WRITE setMaximum)
public:
    TScrollBar(QWidget *parent, const QString &name);
    int Position() const { return value(); }
    void SetPosition(int p);
    // The part of the bar at a point (an arrow, the handle, the page area
    // before or after it), as a press there would find it.
    QStyle::SubControl PartAt(const QPoint &pos) const;
    TNotifyEvent OnChange;  // the user moved the bar; not the program's SetPosition
};

class TTimer : public QTimer {
    Q_OBJECT
    Q_PROPERTY(int Interval READ interval WRITE setInterval)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
public:
    TTimer(QObject *owner, const QString &name, int interval, bool enabled);
    bool Enabled() const { return isActive(); }
    void SetEnabled(bool e);
    TNotifyEvent OnTimer;
};

class TMenuItem : public QAction {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    // Menu items belong to the form, not to the menu that shows them.
    TMenuItem(QObject *owner, const QString &name, const QString &caption);
    QString Caption() const { return text(); }
    void SetCaption(const QString &c) { setText(c); }
    QString Hint() const { return statusTip(); }
    void SetHint(const QString &h) { setStatusTip(h); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool c);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool e) { setEnabled(e); }
    bool Visible() const { return isVisible(); }
    void SetVisible(bool v) { setVisible(v); }
    int Tag() const { return FTag; }
    void SetTag(int t) { FTag = t; }

    // Sub-items; the first one turns the item into a sub-menu.
    TMenuItem *Add(TMenuItem *item);
    void Insert(int index, TMenuItem *item);
    void Remove(TMenuItem *item);
    void AddSeparator();
    int Count() const { return int(FItems.size()); }
    TMenuItem *Items(int i) const { return FItems.at(size_t(i)); }
    QMenu *SubMenu() const { return FMenu; }
    // Makes the item a sub-menu even while it holds no items.
    QMenu *EnsureMenu();
    // Runs the click handler as the user's choice would.
    void Click();

    TNotifyEvent OnClick;

private:
    std::vector<TMenuItem *> FItems;
    QMenu *FMenu = nullptr;
    int FTag = 0;
};

class TMainMenu : public QMenuBar {
    Q_OBJECT
public:
    TMainMenu(QWidget *parent, const QString &name);
    TMenuItem *Add(TMenuItem *item);
    // Opens the first menu that can be opened, as F10 does.
    void OpenFirstMenu();
    int Count() const { return int(FItems.size()); }
    TMenuItem *Items(int i) const { return FItems.at(size_t(i)); }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    // Left by the keyboard with the focus still on the bar (the control that
    // had it is gone): the focus goes back to the nearest control that held it.
    void ReturnFocusWhenLeft();
    std::vector<TMenuItem *> FItems;
    // The control that had the focus when the bar took it, then its parents
    // that take the focus themselves.
    std::vector<QPointer<QWidget>> FReturnTo;
};

class TPopupMenu : public QMenu {
    Q_OBJECT
public:
    TPopupMenu(QWidget *owner, const QString &name);
    TMenuItem *Add(TMenuItem *item);
    void Popup(int screenX, int screenY);
};
