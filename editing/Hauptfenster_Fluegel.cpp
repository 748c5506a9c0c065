// The tabs "Flugzeug" and "Flügel" beyond their field rows: the distribution
// spin buttons, the coefficient, optimisation and overlap boxes, the sweep
// variants, the reference-point presets, and the refresh of the aircraft,
// root and segment fields.
#include "Hauptfenster.h"

#include "Colors.h"
#include "FieldCommit.h"
#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"
#include "WingEdits.h"

#include <cmath>
#include <initializer_list>

namespace {

QString Number(double v)
{
    return QString::fromStdString(FloatToStrFixed(v, 0, 5, PlatformDecimalSeparator));
}

// Writes a field and repaints it at once; writing clears its modified mark.
void Put(TEdit *e, const QString &text)
{
    e->SetText(text);
    e->update();
}

// The name of a panel distribution code; another code leaves the text.
QString DistributionText(int code, const QString &current)
{
    switch (code) {
    case 0: return QStringLiteral("sin L");
    case 1: return QStringLiteral("sin R");
    case 2: return QStringLiteral("cos");
    case 3: return QStringLiteral("linear");
    default: return current;
    }
}

void Enable(std::initializer_list<QWidget *> controls, bool enabled)
{
    for (QWidget *w : controls)
        w->setEnabled(enabled);
}

void EmptyAndDisable(std::initializer_list<TEdit *> fields)
{
    for (TEdit *e : fields) {
        Put(e, QString());
        e->SetEnabled(false);
    }
}

// Writes a box's state under its refresh mark, so that its click handler
// knows the program wrote it.
void SetMarked(TCheckBox *box, bool checked)
{
    box->SetTag(1);
    box->SetChecked(checked);
    box->SetTag(0);
}

}  // namespace

void TForm1::BindWingTabHandlers()
{
    UpDown11->OnClick = [this](TUDBtnType b) { UpDown11Click(b); };
    UpDown28->OnClick = [this](TUDBtnType b) { UpDown28Click(b); };
    CheckBox11->OnClick = [this] { CheckBox11Click(); };
    CheckBox12->OnClick = [this] { CheckBox12Click(); };
    CheckBox3->OnMouseUp = [this](Qt::MouseButton, TShiftState, int, int) { CheckBox3MouseUp(); };
    // The user's click only: a state written by the refresh changes nothing.
    connect(CheckBox14, &QAbstractButton::clicked, this, [this] { CheckBox14Change(); });
    RadioButton11->OnClick = [this] { RadioButton11Click(); };
    RadioButton12->OnClick = [this] { RadioButton12Click(); };

    // A right press gives the field the focus (the platform does that for
    // every button); its menu then puts a preset into the focused field.
    PopupMenu3 = new TPopupMenu(this, QStringLiteral("PopupMenu3"));
    const struct {
        TMenuItem **item;
        const char *name;
        const char *caption;
    } presets[] = {{&N01, "N01", "0%"},
                   {&N251, "N251", "25%"},
                   {&N501, "N501", "50%"},
                   {&N751, "N751", "75%"},
                   {&N1002, "N1002", "100%"}};
    for (const auto &p : presets) {
        auto *item = new TMenuItem(this, QString::fromLatin1(p.name), QString::fromUtf8(p.caption));
        PopupMenu3->Add(item);
        item->OnClick = [this, item] { N01Click(item); };
        *p.item = item;
    }
    for (TEdit *e : {Edit46, Edit48, Edit49})
        e->PopupMenu = PopupMenu3;
}

void TForm1::UpDown11Click(TUDBtnType b)
{
    const TFieldTarget t = CurrentFieldTarget();
    if (!t.Wing || CalculationActive())
        return;
    t.Wing->Distribution = std::uint8_t(CycleDistribution(t.Wing->Distribution, b == TUDBtnType::btNext));
    RunFieldEnding(TFieldEnding::Wing);
}

void TForm1::UpDown28Click(TUDBtnType b)
{
    const TFieldTarget t = CurrentFieldTarget();
    if (!t.Segment || CalculationActive())
        return;
    t.Segment->Distribution = std::uint8_t(CycleDistribution(t.Segment->Distribution, b == TUDBtnType::btNext));
    RunFieldEnding(TFieldEnding::Segment);
}

void TForm1::CheckBox11Click()
{
    const TFieldTarget t = CurrentFieldTarget();
    if (CheckBox11->Tag() != 0 || !t.Wing || CalculationActive())
        return;
    CheckBox11->repaint();
    t.Wing->ManualCoefficients = CheckBox11->Checked();
    RunFieldEnding(TFieldEnding::Root);
}

void TForm1::CheckBox12Click()
{
    const TFieldTarget t = CurrentFieldTarget();
    if (CheckBox12->Tag() != 0 || !t.Segment || CalculationActive())
        return;
    CheckBox12->repaint();
    t.Segment->ManualCoefficients = CheckBox12->Checked();
    RunFieldEnding(TFieldEnding::Segment);
}

void TForm1::CheckBox3MouseUp()
{
    const TFieldTarget t = CurrentFieldTarget();
    if (!t.Wing || CalculationActive())
        return;
    t.Wing->Alfa0Cm0Optimisation = CheckBox3->Checked();
    RunFieldEnding(TFieldEnding::Root);
}

void TForm1::CheckBox14Change()
{
    const TFieldTarget t = CurrentFieldTarget();
    if (!t.Segment || CalculationActive())
        return;
    t.Segment->FuselageOverlap = CheckBox14->Checked();
    RunFieldEnding(TFieldEnding::Overlap);
}

void TForm1::N01Click(TMenuItem *Sender)
{
    if (CalculationActive())
        return;
    // The value by the item, whatever language its caption is in.
    const std::pair<TMenuItem *, const char *> values[] = {
        {N01, "0"}, {N251, "25"}, {N501, "50"}, {N751, "75"}, {N1002, "100"}};
    QString text;
    for (const auto &[item, value] : values)
        if (item == Sender)
            text = QString::fromLatin1(value);
    if (text.isEmpty())
        return;
    for (TEdit *e : {Edit46, Edit48, Edit49}) {
        if (focusWidget() != e)
            continue;
        e->SetText(text);
        e->SetModified(true);
        FieldExit(e);
    }
    PushUndoSnapshot();
    RefreshControls();
}

void TForm1::RefreshEditingFields()
{
    const TFieldTarget t = CurrentFieldTarget();
    const bool running = CalculationActive();

    // Group "Aktuelles Flugzeug".
    if (const TFLUGZEUG *a = t.Aircraft; a && !running) {
        Put(Edit4, QString::fromStdString(a->Name));
        Put(Edit34, QString::fromStdString(a->Designer));
        Put(Edit5, Number(a->Position.x));
        Put(Edit32, Number(a->Position.y));
        Put(Edit33, Number(a->Position.z));
        Put(Edit3, Number(a->ViewAngles.x));
        Put(Edit14, Number(a->ViewAngles.y));
        Put(Edit21, Number(a->ExtraMass));
        Enable({Edit4, Edit34, Edit5, Edit32, Edit33, Edit3, Edit14, Edit21, UpDown1, UpDown3, UpDown4, UpDown5,
                UpDown6, UpDown7},
               true);
    } else {
        EmptyAndDisable({Edit4, Edit34, Edit5, Edit32, Edit33, Edit3, Edit14, Edit21});
        Enable({UpDown1, UpDown3, UpDown4, UpDown5, UpDown6, UpDown7}, false);
    }

    // Group "Wurzel".
    const std::initializer_list<QWidget *> rootControls{CheckBox3, CheckBox11, UpDown8,  UpDown9,  UpDown10,
                                                        UpDown11,  UpDown12,   UpDown13, UpDown14, UpDown15,
                                                        UpDown16,  UpDown17,   UpDown18};
    if (const TFLAECHE *w = t.Wing; w && !running) {
        Put(Edit17, QString::number(t.Aircraft->CurrentWing));
        Put(Edit16, QString::fromStdString(w->Name));
        Put(Edit24, Number(w->Mass));
        Put(Edit29, Number(w->Position.x));
        Put(Edit30, Number(w->Position.y));
        Put(Edit31, Number(w->Position.z));
        Put(Edit23, Number(w->RootChord));
        Put(Edit48, Number(w->ChordRefPoint));
        Put(Edit8, QString::number(w->ChordwisePanels));
        Put(Edit22, DistributionText(w->Distribution, Edit22->Text()));
        Put(Edit44, QString::number(w->VolumePanelCount));
        Put(Edit41, Number(w->RootTwist));
        Put(Edit39, Number(w->SetAngle));
        CheckBox3->SetChecked(w->Alfa0Cm0Optimisation);
        SetMarked(CheckBox11, w->ManualCoefficients);
        Put(Edit68, Number(w->Alfa0Manual));
        Put(Edit69, Number(w->Cm0Manual));
        Enable({Edit17, Edit16, Edit24, Edit29, Edit30, Edit31, Edit23, Edit48, Edit8, Edit22, Edit44, Edit41, Edit39},
               true);
        Enable(rootControls, true);
        Enable({Edit68, Edit69}, CheckBox11->Checked());
    } else {
        EmptyAndDisable({Edit17, Edit16, Edit24, Edit29, Edit30, Edit31, Edit23, Edit48, Edit8, Edit22, Edit44, Edit41,
                         Edit39, Edit68, Edit69});
        Enable(rootControls, false);
    }

    // The picture of the chosen meaning of the sweep depth.
    if (RadioButton11->Checked()) {
        Image1->SetVisible(true);
        Image2->SetVisible(false);
    } else if (RadioButton12->Checked()) {
        Image1->SetVisible(false);
        Image2->SetVisible(true);
    }

    // Group "Segment".
    const std::initializer_list<QWidget *> segmentControls{Edit74,   CheckBox12, CheckBox14, UpDown19, UpDown20,
                                                           UpDown21, UpDown22,   UpDown23,   UpDown24, UpDown25,
                                                           UpDown26, UpDown27,   UpDown28};
    if (const TSEGMENT *s = t.Segment; s && !running) {
        const int cs = t.SegmentIndex;
        CheckBox14->SetChecked(s->FuselageOverlap);
        CheckBox14->SetColor(s->FuselageOverlap ? clRed : clDefault);
        Edit74->SetVisible(s->FuselageOverlap);
        Label80->SetVisible(s->FuselageOverlap);
        if (s->FuselageOverlap)
            Put(Edit74, Number(s->ControlPointPos));
        Put(Edit2, QString::number(cs));
        Put(Edit10, Number(std::fabs(t.Wing->GetSegmentWidth(cs))));
        Put(Edit6, Number(s->Chord));
        Put(Edit46, Number(s->ChordRefPoint));
        Put(Edit19, Number(s->Dihedral));
        Put(Edit11, Number(t.Wing->GetLineSweep(cs, s->SweepRefPoint)));
        Put(Edit49, Number(s->SweepRefPoint));
        if (RadioButton11->Checked())
            Put(Edit64, Number(s->SweepDepthAbs));
        else if (RadioButton12->Checked())
            Put(Edit64, Number(s->SweepDepthRel));
        Put(Edit13, Number(s->Twist));
        Put(Edit9, QString::number(s->SpanwisePanels));
        Put(Edit27, DistributionText(s->Distribution, Edit27->Text()));
        SetMarked(CheckBox12, s->ManualCoefficients);
        Put(Edit70, Number(s->Alfa0Manual));
        Put(Edit71, Number(s->Cm0Manual));
        Enable({Edit2, Edit10, Edit6, Edit46, Edit19, Edit11, Edit49, Edit64, Edit13, Edit9, Edit27}, true);
        Enable(segmentControls, true);
        Enable({Edit70, Edit71}, CheckBox12->Checked());
    } else {
        EmptyAndDisable({Edit2, Edit10, Edit6, Edit46, Edit19, Edit11, Edit49, Edit64, Edit13, Edit9, Edit27, Edit70,
                         Edit71});
        Enable(segmentControls, false);
    }
}
