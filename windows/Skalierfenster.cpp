#include "Skalierfenster.h"

#include "FormPositionStore.h"
#include "Hauptfenster.h"
#include "NumberedTexts.h"
#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

TForm14 *Form14 = nullptr;

namespace {


double MassFactor(double f, int masses)
{
    return masses == 1 ? f : masses == 2 ? f * f : 1.0;
}

void ScaleSurface(TFLAECHE &w, double f, const TScaleOptions &o, bool positions)
{
    if (o.Chords)
        w.RootChord *= f;
    if (positions) {
        if (o.PositionX)
            w.Position.x *= f;
        if (o.PositionY)
            w.Position.y *= f;
        if (o.PositionZ)
            w.Position.z *= f;
    }
    for (const auto &s : w.Segments) {
        if (o.Widths)
            s->Width *= f;
        if (o.Chords)
            s->Chord *= f;
    }
    w.Mass *= MassFactor(f, o.Masses);
    w.RebuildGeometry();
}

QString Number(double v)
{
    return QString::fromStdString(FloatToStrFixed(v, 0, 5, PlatformDecimalSeparator));
}

}  // namespace

void ScaleAircraft(TFLUGZEUG &aircraft, double f, const TScaleOptions &o, bool currentWingOnly)
{
    if (currentWingOnly) {
        if (TFLAECHE *w = aircraft.GetWing(aircraft.CurrentWing))
            ScaleSurface(*w, f, o, false);
        return;
    }
    aircraft.ExtraMass *= MassFactor(f, o.Masses);
    if (o.CrossSection)
        aircraft.FuselageCrossSection *= f * f;
    if (o.WakeLength)
        aircraft.WakeLength *= f;
    for (const auto &w : aircraft.Wings)
        ScaleSurface(*w, f, o, true);
}

double ReferenceSpan(const TFLUGZEUG &aircraft, bool currentWingOnly, int &largest)
{
    largest = 0;
    if (currentWingOnly) {
        const TFLAECHE *w = aircraft.GetWing(aircraft.CurrentWing);
        return w ? w->Span : 0.0;
    }
    double span = 0.0;
    for (int i = 0; i < aircraft.WingCount(); ++i)
        if (aircraft.GetWing(i)->Span > span) {
            span = aircraft.GetWing(i)->Span;
            largest = i;
        }
    return span;
}

bool UsableScaleFactor(double f)
{
    return std::isfinite(f) && f > 0.0 && f * f > 0.0;
}

bool ScaledAircraftStaysFinite(const TFLUGZEUG &aircraft, double f, const TScaleOptions &o, bool currentWingOnly)
{
    // The geometry multiplies its lengths up to three at a time (areas, the
    // aspect ratio from the span, the mean chord from chord² x width): the
    // largest length the scaling multiplies, times f and cubed, must stay a
    // number. Masses go with f or f² themselves.
    double reach = 0.0;
    const auto take = [&reach](double length) { reach = std::max(reach, std::fabs(length)); };
    const double m = MassFactor(f, o.Masses);
    bool masses = true;
    const auto surface = [&](const TFLAECHE &w, bool positions) {
        masses = masses && std::isfinite(w.Mass * m);
        if (o.Chords) {
            take(w.RootChord);
            for (const auto &s : w.Segments)
                take(s->Chord);
        }
        if (o.Widths) {
            // A fin's height is its widths; its span is about 0.
            double widths = 0.0;
            for (const auto &s : w.Segments)
                widths += std::fabs(s->Width);
            take(widths);
            take(w.Span);
        }
        if (positions) {
            if (o.PositionX)
                take(w.Position.x);
            if (o.PositionY)
                take(w.Position.y);
            if (o.PositionZ)
                take(w.Position.z);
        }
    };
    if (currentWingOnly) {
        if (const TFLAECHE *w = aircraft.GetWing(aircraft.CurrentWing))
            surface(*w, false);
    } else {
        masses = std::isfinite(aircraft.ExtraMass * m);
        if (o.CrossSection)
            take(std::sqrt(std::fabs(aircraft.FuselageCrossSection)));
        if (o.WakeLength)
            take(aircraft.WakeLength);
        for (const auto &w : aircraft.Wings)
            surface(*w, true);
    }
    const double scaled = std::max(reach, 1.0) * f;
    return masses && (reach == 0.0 || std::isfinite(scaled * scaled * scaled));
}

bool ReadLocaleNumber(const QString &text, char separator, double &value)
{
    const QChar other = separator == ',' ? QLatin1Char('.') : QLatin1Char(',');
    if (text.contains(other))
        return false;
    try {
        value = StrToFloatAny(text.toStdString());
    } catch (const EConvertError &) {
        return false;
    }
    return true;
}

TForm14::TForm14() : TForm(QStringLiteral("Form14"))
{
    SetCaption(QStringLiteral("Skalierung"));
    SetStayOnTop(true);

    Label2 = new TLabel(this, QStringLiteral("Label2"));
    Edit2 = new TEdit(this, QStringLiteral("Edit2"));
    Edit2->SetHint(QStringLiteral("Eingabefeld für die neue Spannweite"));
    UpDown1 = new TUpDown(this, QStringLiteral("UpDown1"));
    Label1 = new TLabel(this, QStringLiteral("Label1"), QStringLiteral("Prozentuale Skalierung [%]"));
    Edit1 = new TEdit(this, QStringLiteral("Edit1"), QStringLiteral("50"));
    Edit1->SetHint(QStringLiteral("Eingabefeld für Prozentuale Größenänderung"));
    UpDown2 = new TUpDown(this, QStringLiteral("UpDown2"));
    Button1 = new TButton(this, QStringLiteral("Button1"), QStringLiteral("übernehmen"));
    auto *masses = new QGroupBox(this);
    RadioButton1 = new TRadioButton(masses, QStringLiteral("RadioButton1"), QStringLiteral("Massen unverändert"));
    RadioButton2 = new TRadioButton(masses, QStringLiteral("RadioButton2"), QStringLiteral("Massen linear anpassen"));
    RadioButton3 =
        new TRadioButton(masses, QStringLiteral("RadioButton3"), QStringLiteral("Massen quadratisch anpassen"));
    RadioButton1->setChecked(true);
    CheckBox1 = new TCheckBox(this, QStringLiteral("CheckBox1"), QStringLiteral("Profiltiefen"));
    CheckBox2 = new TCheckBox(this, QStringLiteral("CheckBox2"), QStringLiteral("Segmentbreiten"));
    CheckBox3 = new TCheckBox(this, QStringLiteral("CheckBox3"), QStringLiteral("Flügelposition X"));
    CheckBox4 = new TCheckBox(this, QStringLiteral("CheckBox4"), QStringLiteral("Flügelposition Y"));
    CheckBox5 = new TCheckBox(this, QStringLiteral("CheckBox5"), QStringLiteral("Flügelposition Z"));
    CheckBox6 = new TCheckBox(this, QStringLiteral("CheckBox6"), QStringLiteral("Rumpfquerschnitt"));
    CheckBox7 = new TCheckBox(this, QStringLiteral("CheckBox7"), QStringLiteral("Nachlauflängen"));
    for (TCheckBox *c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7})
        c->SetChecked(true);
    Button2 = new TButton(this, QStringLiteral("Button2"), QStringLiteral("Schließen"));

    auto *massBox = new QVBoxLayout(masses);
    massBox->addWidget(RadioButton1);
    massBox->addWidget(RadioButton2);
    massBox->addWidget(RadioButton3);

    auto *box = new QVBoxLayout(this);
    auto *inputs = new QGridLayout();
    inputs->addWidget(Label2, 0, 0, 1, 3);
    inputs->addWidget(Edit2, 1, 0);
    inputs->addWidget(UpDown1, 1, 1);
    inputs->addWidget(Label1, 2, 0, 1, 3);
    inputs->addWidget(Edit1, 3, 0);
    inputs->addWidget(UpDown2, 3, 1);
    inputs->addWidget(Button1, 3, 2);
    inputs->setColumnStretch(0, 1);
    box->addLayout(inputs);
    box->addWidget(masses);
    for (TCheckBox *c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7})
        box->addWidget(c);
    // The room of the boxes hidden for a single surface stays empty instead
    // of stretching the spin buttons.
    box->addStretch(1);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    box->addLayout(buttons);

    // Leaving the span field scales only when it was typed in: the field
    // keeps its window's focus while the user works elsewhere, and a scale
    // by 1 at the next click into this window would rebuild the surfaces,
    // drop the last results and cut off the redo steps. Enter applies the
    // field in any case.
    Edit2->OnExit = [this] {
        if (Edit2->Modified())
            Edit2Exit();
    };
    Edit2->OnKeyDown = [this](int &Key, TShiftState) {
        if (Key == VK_RETURN)
            Edit2Exit();
    };
    Edit1->OnKeyDown = [this](int &Key, TShiftState) {
        if (Key == VK_RETURN)
            Button1Click();
    };
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    UpDown1->OnClick = [this](TUDBtnType b) { UpDown1Click(b); };
    UpDown2->OnClick = [this](TUDBtnType b) { UpDown2Click(b); };
    CheckBox2->OnClick = [this] { CheckBox2Click(); };
    OnShow = [this] {
        if (Form1 && !UpDown1->PopupMenu)
            UpDown1->PopupMenu = UpDown2->PopupMenu = Form1->PopupMenu2;
        // Opened again, the window shows the model, not what was typed before.
        DropTypedEntries();
        FormShow();
        // The percentage field takes the typing first, its value selected
        // so that what is typed replaces it.
        Edit1->SetFocus();
    };
    resize(300, 420);
    UsePositionStorage(FormPositionFile);
}

TScaleOptions TForm14::Options() const
{
    TScaleOptions o;
    o.Chords = CheckBox1->Checked();
    o.Widths = CheckBox2->Checked();
    o.PositionX = CheckBox3->Checked();
    o.PositionY = CheckBox4->Checked();
    o.PositionZ = CheckBox5->Checked();
    o.CrossSection = CheckBox6->Checked();
    o.WakeLength = CheckBox7->Checked();
    o.Masses = RadioButton3->isChecked() ? 2 : RadioButton2->isChecked() ? 1 : 0;
    return o;
}

void TForm14::FormShow()
{
    Edit1->setCursorPosition(0);
    Edit1->deselect();
    const TFLUGZEUG *a = SceneAircraft();
    if (!CurrentWingOnly) {
        SetCaption(NumberedOutputText(145));
        if (a)
            FReferenceSpan = ReferenceSpan(*a, false, FLargestSurface);
        Label2->setText(NumberedOutputText(146) + QString::number(FLargestSurface) + QStringLiteral(" [m]"));
    } else {
        SetCaption(NumberedOutputText(147) + QString::number(a ? a->CurrentWing : 0));
        Label2->setText(NumberedOutputText(148) + QStringLiteral(" [m]"));
        if (a && a->WingCount() > 0)
            FReferenceSpan = ReferenceSpan(*a, true, FLargestSurface);
    }
    for (TCheckBox *c : {CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7})
        c->setVisible(!CurrentWingOnly);
    // A span being typed stays (the main window's redraws come here), but
    // only while it is the span of the same surface: typed for wing 0, it
    // scaled the tailplane once that became the current surface.
    const int surface = CurrentWingOnly ? (a ? a->CurrentWing : -1) : FLargestSurface;
    if (surface != FSpanSurface || CurrentWingOnly != FSpanOfCurrentWing)
        Edit2->SetText(Number(FReferenceSpan));
    else
        Edit2->SetTextUnlessTyped(Number(FReferenceSpan));
    FSpanSurface = surface;
    FSpanOfCurrentWing = CurrentWingOnly;
    const bool spanUsable = RoundToDigits(FReferenceSpan, 3) != 0.0 && CheckBox2->Checked();
    Edit2->SetEnabled(spanUsable);
    UpDown1->SetEnabled(spanUsable);
    Label2->setEnabled(spanUsable);
}

void TForm14::RefreshAfterRedraw()
{
    if (!isVisible())
        return;
    const TFLUGZEUG *a = SceneAircraft();
    if (!a || a->WingCount() == 0) {
        Close();
        return;
    }
    FormShow();
}

bool TForm14::FactorStaysFinite(double f)
{
    const TFLUGZEUG *a = SceneAircraft();
    if (!a || ScaledAircraftStaysFinite(*a, f, Options(), CurrentWingOnly))
        return true;
    // Shown over this window like the numbered messages of its fields, so
    // that the keyboard comes back here for the correction.
    ExecTextDialog({QStringLiteral("Mit diesem Faktor würden Maße oder Massen größer als die größte Zahl, die das "
                                   "Programm darstellen kann.\rBitte einen kleineren Wert eingeben.\r"),
                    mbOK},
                   this);
    return false;
}

void TForm14::ScaleBy(double f)
{
    TFLUGZEUG *a = SceneAircraft();
    ScaleAircraft(*a, f, Options(), CurrentWingOnly);
    a->PreparePanelSystem();
    if (!Form1)
        return;
    Form1->PushUndoSnapshot();
    Form1->CenterMarkerOnSegment();
    Form1->RefreshControls();
    Form1->RedrawViews();
}

bool TForm14::Edit2Exit()
{
    TFLUGZEUG *a = SceneAircraft();
    if (!a || a->WingCount() == 0)
        return true;
    double s = FReferenceSpan;
    if (Edit2->Modified()) {
        try {
            s = StrToFloatAny(Edit2->Text().toStdString());
        } catch (const EConvertError &) {
            if (Form1)
                Form1->ShowTextDialog(2, Edit2);
            Edit2->SetFocus();
            return false;
        }
        if (s < 0.001) {
            if (Form1)
                Form1->ShowTextDialog(3, Edit2);
            Edit2->SetFocus();
            return false;
        }
    }
    // A reference span of 0 gives no usable factor.
    const double f = s / FReferenceSpan;
    if (!UsableScaleFactor(f)) {
        if (Form1)
            Form1->ShowTextDialog(3, Edit2);
        Edit2->SetFocus();
        return false;
    }
    if (!FactorStaysFinite(f)) {
        Edit2->SetFocus();
        return false;
    }
    Edit2->SetModified(false);
    ScaleBy(f);
    return true;
}

bool TForm14::CommitTypedEntry()
{
    return !Edit2->Modified() || Edit2Exit();
}

void TForm14::Button1Click()
{
    double p = 0.0;
    if (!ReadLocaleNumber(Edit1->Text(), PlatformDecimalSeparator, p)) {
        if (Form1)
            Form1->ShowTextDialog(2, Edit1);
        Edit1->SetText(QStringLiteral("50"));
        Edit1->SetFocus();
        return;
    }
    Edit1->SetFocus();
    const double f = p / 100.0;
    // 0 % or less would collapse or turn the geometry inside out.
    if (!UsableScaleFactor(f)) {
        if (Form1)
            Form1->ShowTextDialog(3, Edit1);
        return;
    }
    TFLUGZEUG *a = SceneAircraft();
    if (!a || !FactorStaysFinite(f))
        return;
    ScaleBy(f);
}

namespace {

// The field's value one spin step up or down, never below the step. In the
// span field a value already below the step stays as it is: raising it to
// the step made the lower arrow enlarge the aircraft, applied at once.
bool SpinValue(TEdit *edit, TUDBtnType b, double &value, bool neverRaise)
{
    try {
        value = StrToFloatAny(edit->Text().toStdString());
    } catch (const EConvertError &) {
        if (Form1)
            Form1->ShowTextDialog(2, edit);
        return false;
    }
    if (b == TUDBtnType::btNext)
        value += SpinStep;
    else
        value = std::max(value - SpinStep, neverRaise ? std::min(value, SpinStep) : SpinStep);
    return true;
}

}  // namespace

void TForm14::UpDown1Click(TUDBtnType b)
{
    double v;
    if (!SpinValue(Edit2, b, v, true))
        return;
    // A step that leaves the span's text as it was scales nothing: no
    // rebuild, no lost results, no undo step.
    if (Number(v) == Edit2->Text())
        return;
    Edit2->SetText(Number(v));
    Edit2->SetModified(true);
    Edit2Exit();
}

void TForm14::UpDown2Click(TUDBtnType b)
{
    double v;
    if (!SpinValue(Edit1, b, v, false))
        return;
    Edit1->SetText(Number(v));
    Edit1->SetModified(true);
}

void TForm14::CheckBox2Click()
{
    FormShow();
}

void TForm14::Button2Click()
{
    Close();
}
