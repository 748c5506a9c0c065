// The main window's value fields and spin buttons: each one is bound to its
// table entry, and commits through CommitField on leaving it or on Enter.
#include "Hauptfenster.h"

#include "FieldCommit.h"
#include "FieldTables.h"
#include "Routinen.h"
#include "SettingsFile.h"
#include "T_FLAECHE.h"
#include "T_Szene.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTabBar>

namespace {

class TMainWindowFieldHost final : public TFieldHost {
public:
    explicit TMainWindowFieldHost(TForm1 &form) : F(form) {}
    void ShowMessage(int number) override { F.ShowTextDialog(number); }
    void PushUndoSnapshot() override { F.PushUndoSnapshot(); }
    void RefreshControls() override { F.RefreshControls(); }
    void RedrawViews() override { F.RedrawViews(); }
    bool MirrorAlways() const override
    {
        auto *box = F.findChild<TCheckBox *>(QStringLiteral("CheckBox2"));
        return box && box->Checked();
    }
    bool MirrorFits(const TFLAECHE &w) override { return F.MirrorFits(w); }
    void CenterMarkerOnSegment() override { F.CenterMarkerOnSegment(); }
    void ClearWingList() override { F.CheckListBox1->clear(); }

private:
    TForm1 &F;
};

} // namespace

TFieldTarget TForm1::CurrentFieldTarget() const
{
    TFieldTarget t;
    if (!Szene || !Szene->Aircraft)
        return t;
    t.Scene = Szene;
    t.Aircraft = Szene->Aircraft.get();
    t.Wing = t.Aircraft->GetWing(t.Aircraft->CurrentWing);
    if (t.Wing)
        t.Segment = t.Wing->GetSegment(t.Wing->CurrentSegment);
    if (t.Segment)
        t.SegmentIndex = t.Wing->CurrentSegment;
    if (auto *variant2 = findChild<TRadioButton *>(QStringLiteral("RadioButton12")); variant2 && variant2->Checked())
        t.SweepDepthVariant = 2;
    return t;
}

void TForm1::RunFieldEnding(TFieldEnding ending)
{
    TMainWindowFieldHost host(*this);
    TFieldTarget t = CurrentFieldTarget();
    RunEnding(ending, t, host);
}

namespace {

// The widget that a press (ClickFocus) or a wheel step (WheelFocus) on the
// target gives the focus to, found up from the target as Qt finds it before
// any filter sees the event; null when none takes it.
QWidget *FocusTaker(QWidget *target, Qt::FocusPolicy policy)
{
    for (QWidget *p = target; p; p = p->parentWidget()) {
        QWidget *f = p;
        while (f->focusProxy())
            f = f->focusProxy();
        if (p->isEnabled() && (p->focusPolicy() & policy) == policy && (f->focusPolicy() & policy) == policy)
            return f;
        if (p->isWindow() || f->hasFocus())
            return nullptr;
    }
    return nullptr;
}

// Whether the field that had the focus refused its value as Qt moved the
// focus to the taker: its message took the focus back into the field, which
// still holds the typed text. The press or wheel step that moved the focus
// must then neither act nor ask again.
bool FocusCameBackRefused(QWidget *taker)
{
    auto *edit = qobject_cast<TEdit *>(taker->window()->focusWidget());
    return edit && edit != taker && edit->Modified();
}

// Whether a wheel step over the widget changes a choice (a list box's entry,
// a tab bar's page) rather than scrolling.
bool ChangesOnTheWheel(QWidget *w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QComboBox *>(w) || qobject_cast<QTabBar *>(w))
            return w->isEnabled();
    return false;
}

class TPendingEntryFilter final : public QObject {
public:
    explicit TPendingEntryFilter(TForm1 &form) : QObject(&form), F(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            // Ctrl+Tab and Ctrl+Page keys turn the page and hide the field
            // being typed in: it commits first, and a refused value keeps
            // the page with the field in focus.
            const auto *k = static_cast<QKeyEvent *>(e);
            const bool turnsPage = (k->modifiers() & Qt::ControlModifier) &&
                                   (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab ||
                                    k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown);
            // F10 opens a menu (unless it is the boss key, which closes at
            // once): the field commits first, as for a click on the menu
            // bar, so that the command works on the value shown.
            const bool opensMenu = k->key() == Qt::Key_F10 &&
                                   (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
                                   VirtualKeyFromQt(k->key(), k->modifiers()) != BossKeyCode;
            auto *edit = qobject_cast<TEdit *>(watched);
            if (edit && edit->window() == &F)
                return (turnsPage || opensMenu) && !F.CommitBeforePageKey(edit);
            // A key in another of the program's windows, reached through the
            // window manager (its title, Alt+Tab) and not by a press that
            // commits: it may act on the model (Enter applies, Ctrl+Tab
            // turns to another surface), and the refresh then wiped a value
            // typed here without a word. It commits first, as for a press
            // there; a refused value keeps the key from acting.
            const bool modifierOnly = k->key() == Qt::Key_Shift || k->key() == Qt::Key_Control ||
                                      k->key() == Qt::Key_Alt || k->key() == Qt::Key_AltGr ||
                                      k->key() == Qt::Key_Meta;
            return !modifierOnly && RefusedBeforeAnotherWindowActs(qobject_cast<QWidget *>(watched));
        }
        if (e->type() == QEvent::ContextMenu) {
            // A right press in another window whose commit of the field here
            // was refused: the focus is back in the field, and that window's
            // menu opens no more (its paste went into a field or folder there
            // while the correction waited).
            auto *w = qobject_cast<QWidget *>(watched);
            auto *refused = qobject_cast<TEdit *>(QApplication::focusWidget());
            return w && static_cast<QContextMenuEvent *>(e)->reason() == QContextMenuEvent::Mouse && refused &&
                   refused->Modified() && refused->window() == &F && w->window() != &F;
        }
        if (e->type() == QEvent::Shortcut) {
            // A window's own shortcut (the values window's Ctrl+Tab through
            // its tabs, which chooses the current surface) acts before any
            // key press is sent: the typed field commits first, as for a key.
            auto *shortcut = qobject_cast<QShortcut *>(watched);
            return shortcut && RefusedBeforeAnotherWindowActs(qobject_cast<QWidget *>(shortcut->parent()));
        }
        if (e->type() == QEvent::Wheel) {
            // A list box takes the focus with the wheel, in any window: after
            // a refusal the step changed the list behind the message (the
            // datum shift's reference surface, for which the corrected value
            // was then taken).
            auto *w = qobject_cast<QWidget *>(watched);
            QWidget *taker = w ? FocusTaker(w, Qt::WheelFocus) : nullptr;
            if (taker && FocusCameBackRefused(taker))
                return true;
            // In another of the program's windows a step over a list box or
            // a tab bar acts on the model (the values window's tabs choose
            // the current surface, the datum shift's list its reference),
            // and its refresh wiped a value typed here: it commits first, as
            // for a key or a press. A step that only scrolls, or lands on
            // nothing, leaves the typing alone.
            return ChangesOnTheWheel(w) && RefusedBeforeAnotherWindowActs(w);
        }
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        return w && !F.CommitBeforePress(w);
    }

private:
    // Commits the field typed in here before a key, shortcut or wheel step
    // acts in another of the program's windows (not a modal one); true when
    // the value was refused and the event must not act.
    bool RefusedBeforeAnotherWindowActs(QWidget *w) const
    {
        if (!w || w->window() == &F || !qobject_cast<TForm *>(w->window()) || QApplication::activeModalWidget())
            return false;
        return !F.CommitBeforePageKey(qobject_cast<TEdit *>(F.focusWidget()));
    }

    TForm1 &F;
};

} // namespace

bool TForm1::CommitBeforePageKey(TEdit *edit)
{
    // Only a field of this window holding typed text not committed yet.
    if (!edit || edit->window() != this || !edit->Modified())
        return true;
    if (FFieldEntries.count(edit))
        return FieldExit(edit);
    // The two fields with handlers of their own: the climb angle and the
    // typed marker position.
    if (edit == Edit54)
        return Edit54Exit();
    if (edit == Edit65)
        return Edit65Exit();
    return true;
}

bool TForm1::CommitBeforePress(QWidget *target)
{
    QWidget *window = target->window();
    if (window == this) {
        // Qt gives the focus to the first widget up from the target that
        // takes it by click (a list's or grid's viewport hands it to the
        // view) before this filter sees the press, and the field commits as
        // it loses the focus.
        if (QWidget *taker = FocusTaker(target, Qt::ClickFocus))
            return !FocusCameBackRefused(taker);
    } else if (!qobject_cast<TForm *>(window) || QApplication::activeModalWidget()) {
        // Message boxes, dialogs and whatever runs modally leave the field alone.
        return true;
    }
    auto *edit = qobject_cast<TEdit *>(focusWidget());
    for (QWidget *p = target; p; p = p->parentWidget())
        if (auto *spin = qobject_cast<TUpDown *>(p)) {
            const auto it = FSpinEntries.find(spin);
            if (it != FSpinEntries.end() && it->second.first == edit)
                return true;
            break;
        }
    return CommitBeforePageKey(edit);
}

void TForm1::BindFieldTables()
{
    if (!PendingEntryFilter) {
        PendingEntryFilter = new TPendingEntryFilter(*this);
        // Before the other windows' key handling (Escape closing a window
        // acted before the typed field here was committed).
        InstallFirstFilter(PendingEntryFilter);
    }
    for (const auto *table : FieldTables())
        for (const TFieldEntry &e : *table)
            if (auto *edit = findChild<TEdit *>(QString::fromLatin1(e.Field)); edit && !FFieldEntries.count(edit))
                BindField(edit, e);
    for (const auto *table : SpinTables())
        for (const TSpinEntry &s : *table) {
            auto *u = findChild<TUpDown *>(QString::fromLatin1(s.UpDown));
            auto *edit = findChild<TEdit *>(QString::fromLatin1(s.Field));
            if (!u || !edit || FSpinEntries.count(u))
                continue;
            BindSpin(u, edit, s);
            if (s.UsesStepMenu())
                u->PopupMenu = PopupMenu2;
        }
    if (!PopupMenu3 && findChild<TEdit *>(QStringLiteral("Edit48")))
        BindWingTabHandlers();
}

void TForm1::BindField(TEdit *edit, const TFieldEntry &entry)
{
    FFieldEntries[edit] = &entry;
    edit->OnExit = [this, edit] { FieldExit(edit); };
    edit->OnKeyDown = [this, edit](int &Key, TShiftState) { FieldKeyDown(edit, Key); };
}

void TForm1::BindSpin(TUpDown *upDown, TEdit *edit, const TSpinEntry &spin)
{
    FSpinEntries[upDown] = {edit, &spin};
    upDown->OnClick = [this, upDown](TUDBtnType b) { SpinClick(upDown, b); };
    upDown->Associate(edit);
}

bool TForm1::FieldExit(TEdit *edit)
{
    const auto it = FFieldEntries.find(edit);
    // A message box of this commit takes the focus: that must not commit again.
    if (it == FFieldEntries.end() || FCommitting || CalculationActive())
        return true;
    QScopedValueRollback<TEdit *> guard(FCommitting, edit);
    TMainWindowFieldHost host(*this);
    const TCommitResult r =
        CommitField(*it->second, edit->Text().toStdString(), edit->Modified(), CurrentFieldTarget(), host);
    if (r == TCommitResult::NotANumber || r == TCommitResult::OutOfRange) {
        edit->SetFocus();
        // Refused from another window (its key, press or wheel step), the
        // keyboard comes back here, where the value is corrected: the other
        // window kept it, and each key typed there asked again.
        if (!isActiveWindow())
            activateWindow();
        return false;
    }
    return true;
}

bool TForm1::CommitPendingEntry()
{
    QWidget *focus = QApplication::focusWidget();
    if (auto *edit = qobject_cast<TEdit *>(focus); edit && FFieldEntries.count(edit)) {
        if (!FieldExit(edit))
            return false;
    } else if (!CommitPendingGridEdit(focus))
        return false;
    if (CalculationActive())
        return true;
    // A tool window's field keeps what was typed while the user works here.
    // The windows in the reverse order they were made, the same every time:
    // the drive window, made last, takes its angle only beside valid results,
    // and a change taken from any other window ends them (its field emptied,
    // what was typed there was lost).
    const auto &forms = Application().Forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if (*it != this && (*it)->isVisible() && !(*it)->CommitTypedEntry())
            return false;
    return true;
}

void TForm1::FieldKeyDown(TEdit *edit, int &Key)
{
    if (Key == 13)
        FieldExit(edit);
}

void TForm1::SpinClick(TUpDown *upDown, TUDBtnType Button)
{
    const auto it = FSpinEntries.find(upDown);
    if (it == FSpinEntries.end() || CalculationActive())
        return;
    TEdit *edit = it->second.first;
    const TSpinEntry &spin = *it->second.second;
    const auto entry = FFieldEntries.find(edit);
    if (entry == FFieldEntries.end())
        return;
    // A design field's spin selects its design mode first; that refresh
    // keeps what is being typed here, which the step goes from.
    if (spin.Preamble != 0)
        DesignFieldClick(edit, spin.Preamble);
    std::string stepped;
    const TFieldTarget target = CurrentFieldTarget();
    if (!SpinText(spin, entry->second->Kind, edit->Text().toStdString(), Button == TUDBtnType::btNext, SpinStep,
                  PlatformDecimalSeparator, stepped, &target)) {
        // Typed in the other notation and not yet committed: say so, change nothing.
        ShowTextDialog(entry->second->ConvertMessage);
        edit->SetFocus();
        return;
    }
    edit->SetText(QString::fromStdString(stepped));
    edit->SetModified(true);
    FieldExit(edit);
}

void TForm1::StepMenuClick(TMenuItem *item, double step)
{
    SpinStep = step;
    item->SetChecked(true);
}
