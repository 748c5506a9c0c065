// The tab "Flügel" beyond its field rows: the distribution spin buttons, the
// coefficient, optimisation and overlap boxes, the sweep variants and the
// reference-point presets. The refresh writes these controls with the rest of
// the window (shell/Hauptfenster_Refresh.cpp).
#include "Hauptfenster.h"

#include "FieldCommit.h"
#include "T_FLAECHE.h"
#include "T_SEGMENT.h"
#include "WingEdits.h"

#include <utility>

void TForm1::BindWingTabHandlers()
{
    UpDown11->OnClick = [this](TUDBtnType b) { UpDown11Click(b); };
    UpDown28->OnClick = [this](TUDBtnType b) { UpDown28Click(b); };
    CheckBox11->OnClick = [this] { CheckBox11Click(); };
    CheckBox12->OnClick = [this] { CheckBox12Click(); };
    // The user's click only (by mouse or by the space bar): a state written by
    // the refresh changes nothing.
    connect(CheckBox3, &QAbstractButton::clicked, this, [this] { CheckBox3MouseUp(); });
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
