#include "Fenster_Nullpunktverschiebung.h"

#include "Dialogs.h"
#include "FormPositionStore.h"
#include "Hauptfenster.h"
#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Szene.h"

#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

TForm11 *Form11 = nullptr;

namespace {


double &Coordinate(PUNKT3D &p, int axis)
{
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

const QString HelpPageName = QStringLiteral("007_6.html");

}  // namespace

QStringList DatumShiftEntries(const TFLUGZEUG &aircraft)
{
    QStringList entries;
    for (int i = 0; i < aircraft.WingCount(); ++i)
        entries << QString::number(i) + QStringLiteral(") ") + QString::fromStdString(aircraft.GetWing(i)->Name);
    return entries;
}

// The first surface that can be the reference (a wing), or -1.
static int FirstWingEntry(const TFLUGZEUG &aircraft)
{
    for (int i = 0; i < aircraft.WingCount(); ++i)
        if (aircraft.GetWing(i)->Kind == 0)
            return i;
    return -1;
}

void ShiftAllSurfaces(TFLUGZEUG &aircraft, int axis, double delta)
{
    for (int i = 0; i < aircraft.WingCount(); ++i)
        Coordinate(aircraft.GetWing(i)->Position, axis) += delta;
}

TForm11::TForm11() : TForm(QStringLiteral("Form11"))
{
    SetCaption(QStringLiteral("Nullpunktverschiebung"));
    SetStayOnTop(true);
    SetKeyPreview(true);

    Label1 = new TLabel(this, QStringLiteral("Label1"), QStringLiteral("Bezugs-Fläche"));
    ComboBox1 = new TComboBox(this, QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMinimumWidth(220);
    Label2 = new TLabel(this, QStringLiteral("Label2"), QStringLiteral("Vektor zur Bezugs-Fläche"));
    Label3 = new TLabel(this, QStringLiteral("Label3"), QStringLiteral(" X "));
    Label4 = new TLabel(this, QStringLiteral("Label4"), QStringLiteral(" Y "));
    Label5 = new TLabel(this, QStringLiteral("Label5"), QStringLiteral(" Z "));
    Edit1 = new TEdit(this, QStringLiteral("Edit1"));
    Edit2 = new TEdit(this, QStringLiteral("Edit2"));
    Edit3 = new TEdit(this, QStringLiteral("Edit3"));
    UpDown1 = new TUpDown(this, QStringLiteral("UpDown1"));
    UpDown2 = new TUpDown(this, QStringLiteral("UpDown2"));
    UpDown3 = new TUpDown(this, QStringLiteral("UpDown3"));
    Button1 = new TButton(this, QStringLiteral("Button1"), QStringLiteral("Schließen"));

    auto *box = new QVBoxLayout(this);
    box->addWidget(Label1);
    box->addWidget(ComboBox1);
    box->addSpacing(8);
    box->addWidget(Label2);
    auto *grid = new QGridLayout();
    TLabel *labels[] = {Label3, Label4, Label5};
    TEdit *edits[] = {Edit1, Edit2, Edit3};
    TUpDown *spins[] = {UpDown1, UpDown2, UpDown3};
    for (int axis = 0; axis < 3; ++axis) {
        grid->addWidget(labels[axis], axis, 0);
        grid->addWidget(edits[axis], axis, 1);
        grid->addWidget(spins[axis], axis, 2);
        edits[axis]->OnExit = [this, axis] { CommitCoordinate(axis); };
        edits[axis]->OnKeyDown = [this, axis](int &Key, TShiftState) {
            if (Key == VK_RETURN)
                CommitCoordinate(axis);
        };
        spins[axis]->OnClick = [this, axis](TUDBtnType b) { SpinCoordinate(axis, b); };
    }
    grid->setColumnStretch(1, 1);
    box->addLayout(grid);
    box->addSpacing(8);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    box->addLayout(buttons);

    ComboBox1->OnChange = [this] { ComboBox1Change(); };
    Button1->OnClick = [this] { Button1Click(); };
    OnShow = [this] { FormShow(); };
    OnKeyDown = [this](int &Key, TShiftState Shift) { FormKeyDown(Key, Shift); };
    OnMouseMove = [this](TShiftState, int, int) { FormMouseMove(); };
    setMouseTracking(true);

    // A single, non-sizeable border.
    adjustSize();
    setFixedSize(std::max(sizeHint().width(), 300), sizeHint().height());
    UsePositionStorage(FormPositionFile);
}

TEdit *TForm11::CoordinateEdit(int axis) const
{
    return axis == 0 ? Edit1 : axis == 1 ? Edit2 : Edit3;
}

TFLAECHE *TForm11::CurrentReference()
{
    const TFLUGZEUG *a = SceneAircraft();
    if (ReferenceWing && a && std::none_of(a->Wings.begin(), a->Wings.end(),
                                           [this](const auto &w) { return w.get() == ReferenceWing; }))
        ReferenceWing = nullptr;
    if (!a)
        ReferenceWing = nullptr;
    return ReferenceWing;
}

void TForm11::RefreshFromModel()
{
    TFLUGZEUG *a = SceneAircraft();
    if (!a || a->WingCount() == 0) {
        ReferenceWing = nullptr;
        ComboBox1->clear();
        if (isVisible())
            Close();
        return;
    }
    // The reference surface deleted, or taken away with its aircraft by an
    // undo: a coordinate typed for it is its position, and would put another
    // surface there. An undo that keeps the surface (as many surfaces, the
    // same entry chosen again below) keeps what is typed for it.
    const bool referenceGone = ReferenceWing && !CurrentReference();
    const QString referenceEntry = ComboBox1->Text();
    const QStringList entries = DatumShiftEntries(*a);
    QStringList listed;
    for (int i = 0; i < ComboBox1->count(); ++i)
        listed << ComboBox1->itemText(i);
    if (listed != entries) {
        // Keep the reference surface chosen when it is still there.
        const TFLAECHE *ref = CurrentReference();
        ComboBox1->clear();
        ComboBox1->addItems(entries);
        // Entry i stands for surface i, but only wings can be the reference:
        // fins and fuselages are listed greyed out and cannot be chosen.
        if (auto *items = qobject_cast<QStandardItemModel *>(ComboBox1->model()))
            for (int i = 0; i < a->WingCount(); ++i)
                items->item(i)->setEnabled(a->GetWing(i)->Kind == 0);
        ComboBox1->setCurrentIndex(-1);
        for (int i = 0; ref && i < a->WingCount(); ++i)
            if (a->GetWing(i) == ref)
                ComboBox1->setCurrentIndex(i);
        // An undo or redo puts new surfaces in place (another one renamed,
        // say): the surface in the same place under the same name stays the
        // reference, where the first wing was taken.
        const int same = entries.indexOf(referenceEntry);
        if (referenceGone && listed.size() == entries.size() && same >= 0 && listed.value(same) == referenceEntry &&
            a->GetWing(same)->Kind == 0)
            ComboBox1->setCurrentIndex(same);
    }
    // Nothing chosen, or the surface chosen is gone with its aircraft (a
    // replaced aircraft may list the same texts): choose again.
    ChooseReferenceAgain(*a);
    if (referenceGone && (listed.size() != entries.size() || ComboBox1->Text() != referenceEntry))
        DropTypedEntries();
    // Otherwise a coordinate being typed stays (the main window's refreshes come here).
    if (TFLAECHE *ref = CurrentReference()) {
        for (int axis = 0; axis < 3; ++axis)
            CoordinateEdit(axis)->SetTextUnlessTyped(QString::fromStdString(
                FloatToStrFixed(Coordinate(ref->Position, axis), 0, 5, PlatformDecimalSeparator)));
    }
}

void TForm11::ChooseReferenceAgain(TFLUGZEUG &a)
{
    if (CurrentReference())
        return;
    if (DatumShiftEntries(a).indexOf(ComboBox1->Text()) < 0) {
        // The box's index may still be the first entry's while its text was
        // typed over: the text is set back with the entry.
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setCurrentIndex(FirstWingEntry(a));
    }
    // Inside the refresh the change handler does not refresh again.
    FRefreshing = true;
    ComboBox1Change();
    FRefreshing = false;
}

void TForm11::ComboBox1Change()
{
    ReferenceWing = nullptr;
    TFLUGZEUG *a = SceneAircraft();
    if (!a)
        return;
    const QStringList entries = DatumShiftEntries(*a);
    const int i = entries.indexOf(ComboBox1->Text());
    if (i < 0 || a->GetWing(i)->Kind != 0)
        return;
    ReferenceWing = a->GetWing(i);
    // Inside the main window's refresh the fields are written by that refresh.
    if (!FRefreshing && Form1)
        Form1->RefreshControls();
}

bool TForm11::CommitTypedEntry()
{
    for (int axis = 0; axis < 3; ++axis)
        if (!CommitCoordinate(axis))
            return false;
    return true;
}

namespace {

// Refuses a coordinate the surfaces cannot be moved to with message 2, as
// a text that is no number; the field keeps the focus.
void RefuseCoordinate(TEdit *edit)
{
    if (Form1)
        Form1->ShowTextDialog(2, edit);
    edit->SetFocus();
}

// The coordinate typed into the field; a text that is no number is refused
// with message 2 and the field keeps the focus.
bool ReadCoordinate(TEdit *edit, double &value)
{
    try {
        value = StrToFloatAny(edit->Text().toStdString());
        return true;
    } catch (const EConvertError &) {
        RefuseCoordinate(edit);
        return false;
    }
}

// Moves every surface by one amount so that the reference surface stands
// exactly at the position on the axis. A move that would take a surface
// beyond the largest number (two huge coordinates typed one after the other)
// is not made: the surfaces got an infinite position, and the project file,
// which writes such a number as 0, stored another aircraft. Nor is one to a
// coordinate so large that a surface's distance from the reference is lost
// in its digits (at 1e16 m every surface stood at one place, and a move back
// left them there).
bool MoveReferenceTo(TFLUGZEUG &a, TFLAECHE &ref, int axis, double position)
{
    const double from = Coordinate(ref.Position, axis);
    const double delta = position - from;
    if (!std::isfinite(delta))
        return false;
    for (int i = 0; i < a.WingCount(); ++i) {
        const double p = Coordinate(a.GetWing(i)->Position, axis);
        if (!std::isfinite(p + delta) || std::abs(((p + delta) - position) - (p - from)) > 1e-6)
            return false;
    }
    ShiftAllSurfaces(a, axis, delta);
    Coordinate(ref.Position, axis) = position;
    return true;
}

} // namespace

bool TForm11::CommitCoordinate(int axis)
{
    TEdit *edit = CoordinateEdit(axis);
    if (!edit->Modified())
        return true;
    TFLUGZEUG *a = SceneAircraft();
    if (!a)
        return true;
    TFLAECHE *ref = CurrentReference();
    // Without a reference surface (a text typed into the list's box names
    // none) there is no position to move to: the user is told, and the typed
    // coordinate stays for when a surface is chosen.
    if (!ref) {
        if (FirstWingEntry(*a) < 0) {
            // No surface can be the reference (only fins or fuselages): the
            // value cannot be taken, and keeping it would stop every save.
            ShowMessage(QStringLiteral("Ohne Tragfläche gibt es keine Bezugs-Fläche: die Koordinate wird nicht "
                                       "übernommen. Die Pfeile verschieben alle Flächen."));
            edit->SetModified(false);
            return true;
        }
        ShowMessage(QStringLiteral("Bitte zuerst eine Bezugs-Fläche aus der Liste wählen: "
                                   "die Koordinate gilt für deren Lage."));
        ComboBox1->setFocus();
        return false;
    }
    double value;
    if (!ReadCoordinate(edit, value))
        return false;
    if (!MoveReferenceTo(*a, *ref, axis, value)) {
        RefuseCoordinate(edit);
        return false;
    }
    edit->SetModified(false);
    AfterShift();
    return true;
}

void TForm11::SpinCoordinate(int axis, TUDBtnType b)
{
    TFLUGZEUG *a = SceneAircraft();
    if (!a)
        return;
    const double step = b == TUDBtnType::btNext ? SpinStep : -SpinStep;
    // The arrow steps from the value typed beside it, as every other spin
    // does (it stepped from the model and dropped the typed value without a
    // word); what cannot be read is refused with its message. Without a
    // reference surface a typed value names no position and gives way.
    TEdit *edit = CoordinateEdit(axis);
    TFLAECHE *ref = CurrentReference();
    double typed = 0.0;
    const bool fromTyped = edit->Modified() && ref;
    if (fromTyped && !ReadCoordinate(edit, typed))
        return;
    if (fromTyped && !MoveReferenceTo(*a, *ref, axis, typed + step)) {
        RefuseCoordinate(edit);
        return;
    }
    // Typed text in the other coordinates gives way to the refresh.
    for (int k = 0; k < 3; ++k)
        CoordinateEdit(k)->SetModified(false);
    if (!fromTyped)
        ShiftAllSurfaces(*a, axis, step);
    AfterShift();
}

void TForm11::AfterShift()
{
    SceneAircraft()->PreparePanelSystem();
    if (!Form1)
        return;
    Form1->PushUndoSnapshot();
    Form1->RefreshControls();
    Form1->RedrawViews();
}

void TForm11::Button1Click()
{
    Close();
}

void TForm11::FormShow()
{
    if (Form1 && !UpDown1->PopupMenu)
        UpDown1->PopupMenu = UpDown2->PopupMenu = UpDown3->PopupMenu = Form1->PopupMenu2;
    // Opened again, the window shows the model, not what was typed before.
    DropTypedEntries();
    // Closing for want of surfaces is the main window's refresh's business.
    if (const TFLUGZEUG *a = SceneAircraft(); a && a->WingCount() > 0)
        RefreshFromModel();
}

void TForm11::FormKeyDown(int &Key, TShiftState)
{
    if (Key == VK_F1 && Form1)
        Form1->OpenHelpPage();
}

void TForm11::FormMouseEnter()
{
    if (isVisible()) {
        activateWindow();
        // A field being typed in keeps the focus: taking it to the window
        // committed half a number and dropped the rest of the typing.
        if (!focusWidget())
            setFocus();
    }
}

void TForm11::FormMouseMove()
{
    HelpPage = HelpPageName;
}

void TForm11::enterEvent(QEnterEvent *e)
{
    FormMouseEnter();
    TForm::enterEvent(e);
}
