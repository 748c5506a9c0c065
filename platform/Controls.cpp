#include "Controls.h"

#include "Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QScopedValueRollback>
#include <QStyleOption>
#include <QStyleOptionProgressBar>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

void ApplyBackgroundColor(QWidget *w, int color)
{
    if (color == clDefault) {
        w->setPalette(QPalette());
        w->setAutoFillBackground(false);
        return;
    }
    QPalette p = w->palette();
    const QColor c = QColorFromTColor(color);
    p.setColor(w->backgroundRole(), c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

bool DispatchKeyDown(const TKeyEvent &handler, QKeyEvent *e)
{
    if (!handler)
        return false;
    int key = VirtualKeyFromQt(e->key(), e->modifiers());
    if (key == 0)
        return false;
    handler(key, e->modifiers());
    return key == 0;
}

void NameControl(QObject *control, const QString &name)
{
    control->setObjectName(name);
}

static void RunEvent(const TNotifyEvent &e)
{
    if (e)
        e();
}

// ---------------------------------------------------------------- TButton

TButton::TButton(QWidget *parent, const QString &name, const QString &caption)
    : QPushButton(caption, parent)
{
    NameControl(this, name);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { RunEvent(OnClick); });
}

void TButton::Click()
{
    if (isEnabled())
        RunEvent(OnClick);
}

namespace {

bool IsEnterKey(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

bool TEnterRepeats::IsRepeat(const QKeyEvent *e) const
{
    return IsEnterKey(e) && (e->isAutoRepeat() || (FReleasedAt != 0 && e->timestamp() == FReleasedAt));
}

void TEnterRepeats::Released(const QKeyEvent *e)
{
    if (IsEnterKey(e))
        FReleasedAt = e->timestamp();
    else if (e->key() == Qt::Key_Space)
        FSpaceReleasedAt = e->timestamp();
}

bool TEnterRepeats::ClickOnKey(QKeyEvent *e, QAbstractButton &button) const
{
    const bool space = e->key() == Qt::Key_Space;
    if ((!IsEnterKey(e) && !space) || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    e->accept();
    // One click per press: held down, the repeats went on clicking the
    // button that had the focus next (the stop button of the sweep the first
    // Enter had started). Space clicks at its press as Enter does: at the
    // release, an unmarked repeat's release clicked in the middle of the
    // hold.
    const bool repeat = space ? e->isAutoRepeat() || (FSpaceReleasedAt != 0 && e->timestamp() == FSpaceReleasedAt)
                              : IsRepeat(e);
    if (!repeat)
        button.click();
    return true;
}

void TButton::keyPressEvent(QKeyEvent *e)
{
    if (!FEnterRepeats.ClickOnKey(e, *this))
        QPushButton::keyPressEvent(e);
}

void TButton::keyReleaseEvent(QKeyEvent *e)
{
    FEnterRepeats.Released(e);
    QPushButton::keyReleaseEvent(e);
}

TLabel::TLabel(QWidget *parent, const QString &name, const QString &caption) : QLabel(caption, parent)
{
    NameControl(this, name);
}

// ---------------------------------------------------------------- TEdit

TEdit::TEdit(QWidget *parent, const QString &name, const QString &text) : QLineEdit(text, parent)
{
    NameControl(this, name);
    connect(this, &QLineEdit::textChanged, this, [this] { RunEvent(OnChange); });
    // A one-line field holds one line: a line break pasted or dropped into
    // it becomes a blank, as the files write it. Kept, it stayed invisible
    // here while lists, legends and exports showed the name on two lines.
    // The pastes (keys, menu, middle button) insert the text as one line and
    // stay undoable; whatever else brings a line break in (a drop) is mended
    // afterwards, which clears the field's own undo.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &typed) {
        if (!HasLineBreak(typed))
            return;
        const int cursor = cursorPosition();
        setText(OneLine(typed));
        setCursorPosition(cursor);
        setModified(true);
    });
}

void TEdit::SetText(const QString &t)
{
    const bool same = t == text();
    const bool typedIn = isModified() && window()->focusWidget() == this;
    if (!same) {
        setText(t);
    } else {
        const TCaret caret = Caret();
        setText(t);
        SetCaret(caret);
    }
    // A field shows the start of its text unless it is being edited: the one
    // with its window's focus keeps its cursor also while another window is
    // active (a refresh or commit from there put it before the first digit),
    // when its own text is written again or what was typed in it is
    // committed; a new text (a project loaded through a dialog) starts at
    // its beginning unless the field has the keyboard.
    if (same ? window()->focusWidget() != this : !(hasFocus() || typedIn))
        setCursorPosition(0);
}

TEdit::TCaret TEdit::Caret() const
{
    return {cursorPosition(), selectionStart(), int(selectedText().size())};
}

void TEdit::SetCaret(const TCaret &caret)
{
    if (caret.Length == 0)
        setCursorPosition(caret.Cursor);
    else if (caret.Cursor == caret.Start)
        setSelection(caret.Start + caret.Length, -caret.Length);
    else
        setSelection(caret.Start, caret.Length);
}

bool TEdit::HasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

QString TEdit::OneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

bool TEdit::PasteOneLine(QClipboard::Mode mode)
{
    const QString text = QGuiApplication::clipboard()->text(mode);
    if (isReadOnly() || !HasLineBreak(text))
        return false;
    // A paste is an undo step of its own, apart from the typing before and
    // after it, as Qt's own paste makes it.
    SeparateUndoStep();
    insert(OneLine(text));
    SeparateUndoStep();
    return true;
}

void TEdit::SeparateUndoStep()
{
    // The field starts a new undo step when its cursor moves: moving it away
    // and back (with the selection as it was) leaves the text unchanged.
    const TCaret caret = Caret();
    const int elsewhere = caret.Cursor == 0 ? int(text().size()) : 0;
    if (elsewhere == caret.Cursor)
        return;
    setCursorPosition(elsewhere);
    SetCaret(caret);
}

// The field keeps the focus of its window while a menu, a popup or another
// window (a message, a modal dialog) is active: entering and leaving mean
// moving between the controls of the field's own window.
static bool FocusStaysInTheWindow(const QFocusEvent *e)
{
    return e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason;
}

void TEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (!FocusStaysInTheWindow(e))
        RunEvent(OnEnter);
}

void TEdit::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void TEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (!FocusStaysInTheWindow(e))
        RunEvent(OnExit);
}

void TEdit::keyPressEvent(QKeyEvent *e)
{
    // Enter commits or applies once. Held down, its repeats closed the
    // message of a refused value and applied again behind it (the scaling
    // window halved a surface 35 times in two seconds), or wrote one undo
    // snapshot per repeat.
    if (FEnterRepeats.IsRepeat(e)) {
        e->accept();
        return;
    }
    if (DispatchKeyDown(OnKeyDown, e))
        return;
    if (e->matches(QKeySequence::Paste) && PasteOneLine(QClipboard::Clipboard)) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TEdit::keyReleaseEvent(QKeyEvent *e)
{
    FEnterRepeats.Released(e);
    QLineEdit::keyReleaseEvent(e);
}

void TEdit::contextMenuEvent(QContextMenuEvent *e)
{
    // A menu acts on the field the right press gave the focus to: where
    // another field refused its value and took the focus back, no menu opens
    // (a preset chosen went nowhere, or was applied while the correction
    // under way was written over; a paste was lost with the next refresh).
    if (e->reason() == QContextMenuEvent::Mouse && (focusPolicy() & Qt::ClickFocus) &&
        window()->focusWidget() != this) {
        e->accept();
        return;
    }
    if (!PopupMenu) {
        QMenu *menu = createStandardContextMenu();
        if (!menu)
            return;
        // The standard menu's paste, known by its (translated) caption; its
        // shortcut follows a tab.
        for (QAction *pasteAction : menu->actions()) {
            if (pasteAction->text().section(QLatin1Char('\t'), 0, 0) != QLineEdit::tr("&Paste"))
                continue;
            disconnect(pasteAction, &QAction::triggered, nullptr, nullptr);
            connect(pasteAction, &QAction::triggered, this, [this] {
                if (!PasteOneLine(QClipboard::Clipboard))
                    paste();
            });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(e->globalPos());
        e->accept();
        return;
    }
    PopupMenu->Popup(e->globalPos().x(), e->globalPos().y());
    e->accept();
}

void TEdit::mouseReleaseEvent(QMouseEvent *e)
{
    // The middle button pastes the selection where the system has one.
    const bool pasted = e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
                        !isReadOnly() && HasLineBreak(QGuiApplication::clipboard()->text(QClipboard::Selection));
    if (pasted) {
        deselect();
        PasteOneLine(QClipboard::Selection);
    } else {
        QLineEdit::mouseReleaseEvent(e);
    }
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        RunEvent(OnClick);
    if (OnMouseUp)
        OnMouseUp(e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
}

TMemo::TMemo(QWidget *parent, const QString &name) : QPlainTextEdit(parent)
{
    NameControl(this, name);
}

QString WithLineBreaks(const QString &text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return plain;
}

void TMemo::SetText(const QString &t)
{
    setPlainText(WithLineBreaks(t));
}

QStringList TMemo::Lines() const
{
    return toPlainText().split(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- TCheckBox

TCheckBox::TCheckBox(QWidget *parent, const QString &name, const QString &caption)
    : QCheckBox(caption, parent)
{
    NameControl(this, name);
    connect(this, &QCheckBox::toggled, this, [this] { RunEvent(OnClick); });
}

void TCheckBox::mouseReleaseEvent(QMouseEvent *e)
{
    QCheckBox::mouseReleaseEvent(e);
    if (OnMouseUp)
        OnMouseUp(e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
}

TGroupBox::TGroupBox(QWidget *parent, const QString &name, const QString &caption)
    : QGroupBox(caption, parent)
{
    NameControl(this, name);
}

TPanel::TPanel(QWidget *parent, const QString &name) : QFrame(parent)
{
    NameControl(this, name);
    setFrameShape(QFrame::StyledPanel);
}

// ---------------------------------------------------------------- lists

TListBox::TListBox(QWidget *parent, const QString &name) : QListWidget(parent)
{
    NameControl(this, name);
    connect(this, &QListWidget::itemClicked, this, [this] { RunEvent(OnClick); });
    connect(this, &QListWidget::currentRowChanged, this, [this] { RunEvent(OnSelectionChange); });
}

void TListBox::focusInEvent(QFocusEvent *e)
{
    // Qt makes the first entry current, unselected, when a list without a
    // current entry takes the focus by the keyboard or by a window's first
    // showing. Taking the focus chooses nothing: the list stays without an
    // entry, and the arrow keys start at the first one.
    const bool none = currentRow() < 0;
    {
        const QSignalBlocker quiet(this);
        QListWidget::focusInEvent(e);
    }
    if (none && currentRow() >= 0 && !currentItem()->isSelected()) {
        const QSignalBlocker quiet(this);
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    if (currentRow() >= 0 && none)
        RunEvent(OnSelectionChange);
}

void TListBox::keyPressEvent(QKeyEvent *e)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(e);
    if (currentRow() != before && currentRow() >= 0)
        RunEvent(OnClick);
}

QStringList TListBox::Items() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}

void TListBox::SetItems(const QStringList &items)
{
    clear();
    addItems(items);
}

void TListBox::SetFontColor(const QColor &c)
{
    QPalette p = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        p.setColor(group, QPalette::Text, c);
    setPalette(p);
}

void DrawKeyboardFrame(QPainter &p, const QRect &cell)
{
    p.save();
    const QRect frame = cell.adjusted(1, 1, -2, -2);
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(frame);
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawRect(frame);
    p.restore();
}

namespace {

// The item view toggles a check mark only through its delegate's editor
// event (a click on the check box, the space key): that marks the user's
// toggles.
class TUserToggleDelegate : public QStyledItemDelegate {
public:
    TUserToggleDelegate(QObject *parent, bool &userToggle) : QStyledItemDelegate(parent), FUserToggle(userToggle) {}

    // The style shows no focus on the entry: with the list a Tab stop, the
    // keyboard's place was not to be seen.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(p, option, index);
        if (option.state & QStyle::State_HasFocus)
            DrawKeyboardFrame(*p, option.rect);
    }

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        const QScopedValueRollback user(FUserToggle, true);
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

private:
    bool &FUserToggle;
};

}  // namespace

TCheckListBox::TCheckListBox(QWidget *parent, const QString &name) : TListBox(parent, name)
{
    // Only a check mark the user toggles counts; entries added or marked by
    // the program (the refresh fills the list) run no handler. The handler
    // itself may refill the list without running again.
    setItemDelegate(new TUserToggleDelegate(this, FUserToggle));
    connect(this, &QListWidget::itemChanged, this, [this] {
        if (!FUserToggle)
            return;
        FUserToggle = false;
        RunEvent(OnClickCheck);
    });
}

void TCheckListBox::AddItem(const QString &text, bool checked)
{
    auto *it = new QListWidgetItem(text, this);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool TCheckListBox::Checked(int i) const
{
    const QListWidgetItem *it = item(i);
    return it && it->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int i, bool c)
{
    if (QListWidgetItem *it = item(i))
        it->setCheckState(c ? Qt::Checked : Qt::Unchecked);
}

TComboBox::TComboBox(QWidget *parent, const QString &name) : QComboBox(parent)
{
    NameControl(this, name);
    // Only the user's changes: the program fills and selects entries itself
    // and calls the change handler where it means to (a handler that
    // refreshes the window which refills the list would otherwise recurse).
    connect(this, &QComboBox::activated, this, [this] { RunEvent(OnChange); });
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (lineEdit() && lineEdit()->isModified())
            RunEvent(OnChange);
    });
}

void TComboBox::keyPressEvent(QKeyEvent *e)
{
    if (ChooseInOpenListOnly && !isEditable()) {
        static constexpr int steps[] = {Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp,
                                        Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        // With or without a modifier: Alt+Up and the others chose too.
        if (std::find(std::begin(steps), std::end(steps), e->key()) != std::end(steps)) {
            e->accept();
            showPopup();
            return;
        }
        // Typed text searches the open list: on the closed one, "1" of a
        // "13" chose group 1, and the "3" went to the next field.
        const QString text = e->text();
        if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace() &&
            !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            e->accept();
            QKeyEvent search(e->type(), e->key(), e->modifiers(), text, e->isAutoRepeat(), e->count());
            if (view()->isVisible()) {
                QCoreApplication::sendEvent(view(), &search);
                return;
            }
            const int shown = currentIndex();
            showPopup();
            // A new search from the top: from the entry shown it skipped that
            // entry ("1" typed on group 1 found 10), and the text typed into
            // the list shortly before would have run on.
            view()->setCurrentIndex(QModelIndex());
            view()->keyboardSearch(QString());
            QCoreApplication::sendEvent(view(), &search);
            // A text that matches no entry leaves the entry shown for Enter
            // (it left the first entry, and Enter chose group 0).
            const QModelIndex found = view()->currentIndex();
            if (!found.isValid() || !found.data().toString().startsWith(text, Qt::CaseInsensitive))
                view()->setCurrentIndex(model()->index(shown, modelColumn(), rootModelIndex()));
            return;
        }
    }
    QComboBox::keyPressEvent(e);
}

void TComboBox::wheelEvent(QWheelEvent *e)
{
    if (ChooseInOpenListOnly) {
        e->ignore();
        return;
    }
    QComboBox::wheelEvent(e);
}

void TComboBox::SetText(const QString &t)
{
    const int i = findText(t);
    if (i >= 0)
        setCurrentIndex(i);
    else if (isEditable())
        setEditText(t);
}

// ---------------------------------------------------------------- pages

TPageControl::TPageControl(QWidget *parent, const QString &name) : QTabWidget(parent)
{
    NameControl(this, name);
    connect(this, &QTabWidget::currentChanged, this, [this] { RunEvent(OnChange); });
}

TTabSheet *TPageControl::ActivePage() const
{
    return qobject_cast<TTabSheet *>(currentWidget());
}

void TPageControl::SetActivePage(TTabSheet *page)
{
    setCurrentWidget(page);
}

TTabSheet *TPageControl::Pages(int i) const
{
    return qobject_cast<TTabSheet *>(widget(i));
}

TTabSheet::TTabSheet(TPageControl *owner, const QString &name, const QString &caption)
    : QWidget(owner), FPageControl(owner), FCaption(caption)
{
    NameControl(this, name);
    owner->addTab(this, caption);
}

void TTabSheet::SetCaption(const QString &c)
{
    FCaption = c;
    FPageControl->setTabText(PageIndex(), c);
}

int TTabSheet::PageIndex() const
{
    return FPageControl->indexOf(const_cast<TTabSheet *>(this));
}

bool TTabSheet::TabVisible() const
{
    return FPageControl->isTabVisible(PageIndex());
}

void TTabSheet::SetTabVisible(bool v)
{
    FPageControl->setTabVisible(PageIndex(), v);
    // The tab bar's arrow keys and Ctrl+Tab pass over disabled tabs only, so
    // a hidden tab is disabled too (on the bar alone: its page and controls
    // keep their own state).
    FPageControl->tabBar()->setTabEnabled(PageIndex(), v);
}

// ---------------------------------------------------------------- status bar

TStatusBar::TStatusBar(QWidget *parent, const QString &name, const std::vector<int> &panelWidths)
    : QFrame(parent)
{
    NameControl(this, name);
    // Opaque, so that the status timer's repaint stops at the bar and does
    // not repaint the window behind it.
    setAutoFillBackground(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);
    FWidths = panelWidths;
    for (size_t i = 0; i < panelWidths.size(); ++i) {
        auto *panel = new QLabel(this);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        // The last panel reaches to the bar's right end, so that its texts
        // are not cut off at its designed width.
        if (i + 1 < panelWidths.size()) {
            panel->setFixedWidth(panelWidths[i]);
            row->addWidget(panel);
        } else {
            panel->setMinimumWidth(panelWidths[i]);
            row->addWidget(panel, 1);
        }
        FPanels.push_back(panel);
    }
    setFixedHeight(fontMetrics().height() + 8);
}

QString TStatusBar::PanelText(int i) const
{
    return FPanels.at(size_t(i))->text();
}

void TStatusBar::SetPanelText(int i, const QString &text)
{
    FPanels.at(size_t(i))->setText(text);
}

int TStatusBar::PanelWidth(int i) const
{
    return FWidths.at(size_t(i));
}

TProgressBar::TProgressBar(QWidget *parent, const QString &name) : QProgressBar(parent)
{
    NameControl(this, name);
    setTextVisible(false);
}

void TProgressBar::paintEvent(QPaintEvent *e)
{
    if (minimum() != maximum()) {
        QProgressBar::paintEvent(e);
        return;
    }
    // Calculations end by setting the range (0, 0); the busy indicator kept
    // an untouched window repainting many times a second.
    QStylePainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    option.minimum = 0;
    option.maximum = 1;
    option.progress = 0;
    painter.drawControl(QStyle::CE_ProgressBar, option);
}

// ---------------------------------------------------------------- splitter

TSplitter::TSplitter(QWidget *parent, const QString &name, int handleWidth)
    : QSplitter(Qt::Horizontal, parent)
{
    NameControl(this, name);
    setHandleWidth(handleWidth);
    setChildrenCollapsible(false);
    connect(this, &QSplitter::splitterMoved, this, [this] {
        FPendingLeft = -1; // the user's position counts from now on
        RunEvent(OnMoved);
    });
}

int TSplitter::Left() const
{
    if (FPendingLeft >= 0)
        return FPendingLeft;
    const QList<int> s = sizes();
    return s.isEmpty() ? 0 : s.first();
}

void TSplitter::SetLeft(int x)
{
    const int total = width() - handleWidth();
    const bool sized = count() >= 2 && total > 0;
    // Not shown and laid out yet: applied again once the splitter has its
    // size. Shown, the position holds now.
    FPendingLeft = sized && isVisible() ? -1 : x;
    if (sized)
        setSizes({x, total - x});
}

void TSplitter::resizeEvent(QResizeEvent *e)
{
    QSplitter::resizeEvent(e);
    if (FPendingLeft >= 0 && count() >= 2 && width() > handleWidth()) {
        const int x = FPendingLeft;
        FPendingLeft = -1;
        setSizes({x, width() - handleWidth() - x});
    }
}

// ---------------------------------------------------------------- paint box

TPaintBox::TPaintBox(QWidget *parent, const QString &name) : QWidget(parent)
{
    NameControl(this, name);
    // The owner paints the whole area, so no parent repaint is needed below it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TPaintBox::paintEvent(QPaintEvent *)
{
    // A paint event only paints: it never asks for another paint (update,
    // repaint, Invalidate), never changes state or rebuilds data. Anything
    // else repaints in a loop and keeps an untouched window busy.
    QPainter p(this);
    if (OnPaint)
        OnPaint(p);
    else
        p.fillRect(rect(), palette().color(QPalette::Base));
}

void TPaintBox::mousePressEvent(QMouseEvent *e)
{
    if (OnMouseDown)
        OnMouseDown(e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
}

void TPaintBox::mouseReleaseEvent(QMouseEvent *e)
{
    if (OnMouseUp)
        OnMouseUp(e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
}

void TPaintBox::mouseMoveEvent(QMouseEvent *e)
{
    if (OnMouseMove)
        OnMouseMove(e->modifiers(), int(e->position().x()), int(e->position().y()));
}

void TPaintBox::mouseDoubleClickEvent(QMouseEvent *)
{
    RunEvent(OnDblClick);
}

// ---------------------------------------------------------------- spin buttons

TUpDown::TUpDown(QWidget *parent, const QString &name) : QWidget(parent)
{
    NameControl(this, name);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    FUp = new QToolButton(this);
    FUp->setArrowType(Qt::UpArrow);
    FDown = new QToolButton(this);
    FDown->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {FUp, FDown}) {
        b->installEventFilter(this);
        b->setAutoRepeat(true);
        // No tab stop: Tab goes from field to field; a click steps.
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        col->addWidget(b);
    }
    // A held half repeats. A step that shows a message (a value refused at
    // the end of its range) gives the mouse's release to the message box, so
    // the half stayed down and went on stepping behind it, one message after
    // another: repeats that come while another window is modal are dropped,
    // and a half no longer held is let go.
    auto step = [this](QToolButton *half, TUDBtnType button) {
        const QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != window())
            return;
        Click(button);
        if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
            half->setDown(false);
    };
    connect(FUp, &QToolButton::clicked, this, [this, step] { step(FUp, TUDBtnType::btNext); });
    connect(FDown, &QToolButton::clicked, this, [this, step] { step(FDown, TUDBtnType::btPrev); });
    setFixedWidth(17);
}

void TUpDown::Associate(QWidget *field)
{
    field->installEventFilter(this);
    FField = field;
}

bool TUpDown::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && watched == FField && FField) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) &&
            (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            Click(k->key() == Qt::Key_Up ? TUDBtnType::btNext : TUDBtnType::btPrev);
            return true;
        }
    }
    if (e->type() == QEvent::ContextMenu && PopupMenu && (watched == FUp || watched == FDown)) {
        const QPoint p = static_cast<QContextMenuEvent *>(e)->globalPos();
        PopupMenu->Popup(p.x(), p.y());
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void TUpDown::Click(TUDBtnType button)
{
    if (OnClick && isEnabled())
        OnClick(button);
}

TSpinEdit::TSpinEdit(QWidget *parent, const QString &name) : QSpinBox(parent)
{
    NameControl(this, name);
}

TDirectoryEdit::TDirectoryEdit(QWidget *parent, const QString &name) : QWidget(parent)
{
    NameControl(this, name);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    FEdit = new QLineEdit(this);
    FBrowse = new QToolButton(this);
    FBrowse->setText(QStringLiteral("..."));
    row->addWidget(FEdit, 1);
    row->addWidget(FBrowse);
    // A pasted or dropped line break goes: the field showed one line while
    // the folder held the break, which the settings file then wrote as a
    // line of its own. A path copied with its line end loses it; a break
    // inside becomes a blank, as in every one-line field.
    connect(FEdit, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!TEdit::HasLineBreak(text))
            return;
        const auto isBreak = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
        qsizetype from = 0, to = text.size();
        while (from < to && isBreak(text[from]))
            ++from;
        while (to > from && isBreak(text[to - 1]))
            --to;
        const int cursor = FEdit->cursorPosition() - int(from);
        FEdit->setText(TEdit::OneLine(text.mid(from, to - from)));
        FEdit->setCursorPosition(std::clamp(cursor, 0, int(FEdit->text().size())));
    });
    connect(FBrowse, &QToolButton::clicked, this, [this] {
        QFileDialog dialog(this, QStringLiteral("Verzeichnis wählen"), FEdit->text());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (ExecDialog(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            FEdit->setText(dialog.selectedFiles().front());
    });
}

TColorListBox::TColorListBox(QWidget *parent, const QString &name) : TListBox(parent, name)
{
    for (const TNamedColor &c : StandardColors) {
        QPixmap swatch(16, 12);
        swatch.fill(QColorFromTColor(c.Color));
        auto *it = new QListWidgetItem(QIcon(swatch), QString::fromLatin1(c.Name), this);
        it->setData(Qt::UserRole, c.Color);
    }
}

TColor TColorListBox::Selected() const
{
    const int i = currentRow();
    return i < 0 ? clBlack : Colors(i);
}

TColor TColorListBox::Colors(int i) const
{
    return item(i)->data(Qt::UserRole).toInt();
}

// ---------------------------------------------------------------- timer

TTimer::TTimer(QObject *owner, const QString &name, int interval, bool enabled) : QTimer(owner)
{
    NameControl(this, name);
    setInterval(interval);
    connect(this, &QTimer::timeout, this, [this] { RunEvent(OnTimer); });
    SetEnabled(enabled);
}

void TTimer::SetEnabled(bool e)
{
    if (e)
        start();
    else
        stop();
}

// ---------------------------------------------------------------- menus

TMenuItem::TMenuItem(QObject *owner, const QString &name, const QString &caption)
    : QAction(caption, owner)
{
    NameControl(this, name);
    connect(this, &QAction::triggered, this, [this] {
        // The click handler owns the check mark: Qt's own toggle is undone.
        if (isCheckable()) {
            const QSignalBlocker quiet(this);
            setChecked(!isChecked());
        }
        RunEvent(OnClick);
    });
}

void TMenuItem::SetChecked(bool c)
{
    setCheckable(true);
    setChecked(c);
}

QMenu *TMenuItem::EnsureMenu()
{
    if (!FMenu) {
        FMenu = new QMenu();
        FMenu->setObjectName(objectName() + QStringLiteral("_menu"));
        connect(this, &QObject::destroyed, FMenu, &QObject::deleteLater);
        setMenu(FMenu);
    }
    return FMenu;
}

TMenuItem *TMenuItem::Add(TMenuItem *item)
{
    EnsureMenu()->addAction(item);
    FItems.push_back(item);
    return item;
}

void TMenuItem::Insert(int index, TMenuItem *item)
{
    QMenu *m = EnsureMenu();
    if (index < 0 || index >= Count()) {
        Add(item);
        return;
    }
    m->insertAction(FItems[size_t(index)], item);
    FItems.insert(FItems.begin() + index, item);
}

void TMenuItem::Remove(TMenuItem *item)
{
    if (FMenu)
        FMenu->removeAction(item);
    std::erase(FItems, item);
}

void TMenuItem::AddSeparator()
{
    EnsureMenu()->addSeparator();
}

void TMenuItem::Click()
{
    if (isEnabled())
        RunEvent(OnClick);
}

namespace {

// The application's style, with Alt pressed and released alone going to the
// menu bar, and the menu the keyboard stands on marked there also while it is
// not open (the style marks only an open one).
class TAltKeyMenuStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_MenuBarItem && (option->state & State_Selected)) {
            if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
                QStyleOptionMenuItem marked = *item;
                marked.state |= State_Sunken;
                QProxyStyle::drawControl(element, &marked, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

}  // namespace

TMainMenu::TMainMenu(QWidget *parent, const QString &name) : QMenuBar(parent)
{
    NameControl(this, name);
    // The captions carry no accelerators: F10, or Alt alone, goes to the menu
    // bar, so that every menu command can be reached from the keyboard.
    // (F10 reaches the window as a key no control took: see TForm.)
    auto *style = new TAltKeyMenuStyle;
    style->setParent(this);
    setStyle(style);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (now != this || !old || old->window() != window())
            return;
        // Qt gives the focus back to the control that had it; a cell editor
        // of a grid, though, closes as the bar takes the focus, and then the
        // focus would stay on the bar, where typing goes nowhere.
        FReturnTo.clear();
        for (QWidget *w = old; w && w != window(); w = w->parentWidget())
            if (w->focusPolicy() != Qt::NoFocus)
                FReturnTo.emplace_back(w);
    });
    connect(this, &QMenuBar::triggered, this, [this] { QTimer::singleShot(0, this, [this] { ReturnFocusWhenLeft(); }); });
}

void TMainMenu::keyPressEvent(QKeyEvent *e)
{
    QMenuBar::keyPressEvent(e);
    ReturnFocusWhenLeft();
}

void TMainMenu::ReturnFocusWhenLeft()
{
    // The window's focus control (the one it gives the focus to when it is
    // active again, after a dialog of the command chosen).
    if (window()->focusWidget() != this || activeAction())
        return;
    for (const QPointer<QWidget> &w : FReturnTo)
        if (w && w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::MenuBarFocusReason);
            break;
        }
    FReturnTo.clear();
}

void TMainMenu::OpenFirstMenu()
{
    for (QAction *a : actions())
        if (a->isVisible() && a->isEnabled()) {
            setActiveAction(a);
            return;
        }
}

TMenuItem *TMainMenu::Add(TMenuItem *item)
{
    item->EnsureMenu();  // a top-level entry always opens a menu
    addAction(item);
    FItems.push_back(item);
    return item;
}

TPopupMenu::TPopupMenu(QWidget *owner, const QString &name) : QMenu(owner)
{
    NameControl(this, name);
}

TMenuItem *TPopupMenu::Add(TMenuItem *item)
{
    addAction(item);
    return item;
}

void TPopupMenu::Popup(int screenX, int screenY)
{
    popup(QPoint(screenX, screenY));
}

// ---------------------------------------------------------------- TStringGrid

TStringGrid::TStringGrid(QWidget *parent, const QString &name, int colCount, int rowCount)
    : QTableWidget(rowCount, colCount, parent)
{
    NameControl(this, name);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab goes on to the next control, as from any other; the arrow keys
    // move between the cells.
    setTabKeyNavigation(false);
    for (int col = 0; col < colCount; ++col)
        for (int row = 0; row < rowCount; ++row) {
            auto *item = new QTableWidgetItem();
            if (row == 0) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(palette().button());
            }
            setItem(row, col, item);
        }
}

QString TStringGrid::Cells(int col, int row) const
{
    const QTableWidgetItem *i = item(row, col);
    return i ? i->text() : QString();
}

void TStringGrid::SetCells(int col, int row, const QString &text)
{
    if (QTableWidgetItem *i = item(row, col))
        i->setText(text);
}

void TStringGrid::keyPressEvent(QKeyEvent *e)
{
    // A click on the selected cell opens its editor only once the time for a
    // double click has passed, and Qt gives the keys typed meanwhile to the
    // grid's search by first letters: they were lost, and the editor opened
    // over them ("-6" typed at once was stored as 6). A character opens the
    // editor at once (as a double click does, which ends that wait) and goes
    // into it, as typing on a selected cell does at any other time.
    const QString text = e->text();
    const QModelIndex cell = currentIndex();
    const bool typing = !text.isEmpty() && text.at(0).isPrint() &&
                        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typing && state() != EditingState && cell.isValid() && (cell.flags() & Qt::ItemIsEditable) &&
        (editTriggers() & AnyKeyPressed) && (editTriggers() & DoubleClicked) && edit(cell, DoubleClicked, nullptr)) {
        if (QWidget *editor = QApplication::focusWidget(); editor && editor != this && isAncestorOf(editor)) {
            QCoreApplication::sendEvent(editor, e);
            return;
        }
    }
    QTableWidget::keyPressEvent(e);
}

void TStringGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    if (tabKeyNavigation() || (!next && hint != QAbstractItemDelegate::EditPreviousItem)) {
        QTableWidget::closeEditor(editor, hint);
        return;
    }
    // The cell's text is committed by the delegate before it asks to close.
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    focusNextPrevChild(next);
}

// ---------------------------------------------------------------- TScrollBar

TScrollBar::TScrollBar(QWidget *parent, const QString &name) : QScrollBar(Qt::Horizontal, parent)
{
    NameControl(this, name);
    connect(this, &QScrollBar::valueChanged, this, [this] { RunEvent(OnChange); });
}

void TScrollBar::SetPosition(int p)
{
    QSignalBlocker block(this);
    setValue(p);
}

QStyle::SubControl TScrollBar::PartAt(const QPoint &pos) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, pos, this);
}
