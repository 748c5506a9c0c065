// The main window's refresh: after every change of the model, the selection
// or the calculation state, every control is written from the model and what
// cannot be used is greyed out. The window keeps no copy of the model; the
// controls are only ever a picture of it.
#include "Hauptfenster.h"

#include "Fenster_Nullpunktverschiebung.h"
#include "Gesamtpolarfenster.h"
#include "Klappengruppen_Manager_Fenster.h"
#include "OutsideTools.h"
#include "Profilauswahl.h"
#include "Profilschnitt.h"
#include "Routinen.h"
#include "Skalierfenster.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"
#include "Unit22.h"
#include "Werteausgabe.h"
#include "XFoil_unit1.h"

#include <QSignalBlocker>

#include <malloc.h>

#include <cmath>
#include <initializer_list>
#include <utility>

// ---------------------------------------------------------------- plain helpers

void CurrentSelection(const TFLUGZEUG *aircraft, int &CW, int &CS)
{
    CW = -1;
    CS = -1;
    // A stored index that names no wing or segment (a hand-edited file, a
    // command that forgot to move it) selects nothing rather than letting
    // every caller read a missing wing.
    const TFLAECHE *w = aircraft ? aircraft->GetWing(aircraft->CurrentWing) : nullptr;
    if (!w)
        return;
    CW = aircraft->CurrentWing;
    if (w->GetSegment(w->CurrentSegment))
        CS = w->CurrentSegment;
}

QString FieldNumberText(double value, int decimals)
{
    return QString::fromStdString(FloatToStrFixed(value, 0, decimals, PlatformDecimalSeparator));
}

QString DistributionName(int code, const QString &current)
{
    switch (code) {
    case 0: return QStringLiteral("sin L");
    case 1: return QStringLiteral("sin R");
    case 2: return QStringLiteral("cos");
    case 3: return QStringLiteral("linear");
    default: return current;
    }
}

QString FlapGroupName(const TFLUGZEUG &aircraft, int group)
{
    if (group < 0 || group >= int(aircraft.FlapGroupNames.size()))
        return QString();
    return QString::fromStdString(aircraft.FlapGroupNames[std::size_t(group)]);
}

namespace {

// Heap bytes in use: the small blocks of every arena and the blocks mapped
// on their own.
quint64 HeapBytesInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return quint64(m.uordblks) + quint64(m.hblkhd);
}

// Writes a field and repaints it at once, so the value shows also while a
// calculation holds the window.
void Put(TEdit *e, const QString &text)
{
    e->SetText(text);
    e->update();
}

void EmptyAndDisable(std::initializer_list<TEdit *> edits)
{
    for (TEdit *e : edits) {
        Put(e, QString());
        e->SetEnabled(false);
    }
}

void EnableAll(std::initializer_list<QWidget *> controls, bool enabled)
{
    for (QWidget *w : controls)
        w->setEnabled(enabled);
}

void EmptyGridRows(TStringGrid *grid)
{
    for (int row = 1; row <= 4; ++row)
        for (int col = 0; col <= 3; ++col)
            grid->SetCells(col, row, QString());
    grid->viewport()->update();
}

// A manual-coefficient box and its two values. The box's click handler
// commits only while its Tag is 0: the program setting the state is no
// user's click. The values are written in any case and editable with the box
// checked.
void ShowManualCoefficients(TCheckBox *box, bool checked, TEdit *alfa0, double alfa0Value, TEdit *cm0,
                            double cm0Value)
{
    box->SetTag(1);
    box->SetChecked(checked);
    box->SetTag(0);
    Put(alfa0, FieldNumberText(alfa0Value));
    Put(cm0, FieldNumberText(cm0Value));
    alfa0->SetEnabled(checked);
    cm0->SetEnabled(checked);
}

QString WingEntry(int index, const TFLAECHE &wing)
{
    return QString::number(index) + QStringLiteral(") ") + QString::fromStdString(wing.Name);
}

}  // namespace

// ---------------------------------------------------------------- the refresh

void TForm1::GetCurrentSelection(int &CW, int &CS)
{
    CurrentSelection(SceneAircraft(), CW, CS);
}

void TForm1::RefreshControls()
{
    TFLUGZEUG *a = SceneAircraft();

    // 1. The total-polar window's quantity names follow a language change.
    if (Form9)
        Form9->RefreshTexts();

    // 2. The air density follows the altitude, unless it was entered (-1).
    if (a && !DensityIsEntered(a->Altitude))
        a->AirDensity = TSZENE::DensityAtAltitude(a->Altitude);

    // 3. Derived values, handed to a linked simulation companion.
    if (a && a->WingCount() > 0 && ResultsValid) {
        a->ComputeTotalMass();
        a->UpdateReferenceValues();
        a->ComputeWingLoading();
        for (const QString &m : CompanionValueMessages(*a, PlatformDecimalSeparator))
            SendCompanionMessage(m);
    }

    // 4. Memory line.
    RefreshMemoryLine();

    // 5. Marker readout.
    UpdateMarkerReadout();

    // 6. The panel count is written with the calculation tab (step 15).
    // 7. Selection.
    int CW = -1, CS = -1;
    GetCurrentSelection(CW, CS);

    // 8-10. Wing list and datum-shift window.
    RefreshWingList();
    RefreshDatumShiftWindow();
    CheckListBox1->SetItemIndex(CW);

    // 11. New aircraft waits for a calculation; its stop is always there.
    UpdateProjectCommandStates();
    Button30->SetEnabled(true);

    // 12-15.
    RefreshPolarTab(CW);
    RefreshViewButtons(CW);
    RefreshDriveDesign(CW);
    RefreshCalculationTab();

    // 16. Aircraft, wing, sweep pictures, segment.
    RefreshAircraftGroup();
    RefreshWingGroup(CW);
    RefreshSweepPictures();
    RefreshSegmentGroup(CW, CS);

    // 17. The tool windows that change the aircraft take no input while a
    // calculation or a sweep runs. The stability search runs design
    // calculations itself and keeps its stop button usable during them: it
    // waits only while a sweep runs.
    for (QWidget *w : std::initializer_list<QWidget *>{Form4, Form5, Form11, Form14})
        if (w)
            w->setEnabled(!CalculationActive());
    if (Form22) {
        Form22->setEnabled(!PolarSweepRunning);
        // The search and start-angle buttons as "Berechnung starten": usable
        // only with surfaces to calculate.
        const bool surfaces = a && a->WingCount() > 0;
        for (QWidget *b : {Form22->Button1, Form22->Button3, Form22->Button4, Form22->Button5})
            b->setEnabled(surfaces);
    }
    // The view switches that write an undo snapshot would record the passing
    // state of a calculation (a sweep's step, a search's angle): they wait
    // for its end. So do the values window's file and export, which would
    // write that state.
    if (CalculationActive())
        EnableAll({SpeedButton6, SpeedButton10, SpeedButton20, SpeedButton25, SpeedButton45}, false);
    if (Form8) {
        Form8->Button2->setEnabled(!CalculationActive());
        Form8->Button3->setEnabled(!CalculationActive());
        // The list from the refreshed model, once every group is written,
        // with the strip under the marker selected.
        RebuildValueListAtMarker();
    }
    if (Form7 && Form7->isVisible())
        Form7->DrawSection();
}

void TForm1::RefreshMemoryLine()
{
    StatusBar1->SetPanelText(0, OutputText(88) + QString::number(HeapBytesInUse()) + QStringLiteral(" Byte"));
}

std::vector<int> TForm1::FlapGroupPanelNumbers() const
{
    return Form12 ? Form12->GroupNumbers() : SceneControls.GroupPanels;
}

void TForm1::RefreshWingList()
{
    const TFLUGZEUG *a = SceneAircraft();
    if (!a || a->WingCount() == CheckListBox1->count())
        return;
    // One entry per surface of every kind, entry i for surface i: the list's
    // handlers and the selection below take the entry's index as the
    // surface's.
    CheckListBox1->clear();
    for (int i = 0; i < a->WingCount(); ++i) {
        const TFLAECHE *w = a->GetWing(i);
        CheckListBox1->AddItem(WingEntry(i, *w), w->Visible);
    }
}

void TForm1::RefreshDatumShiftWindow()
{
    // The window closes itself without surfaces and keeps its list, its
    // reference surface and its fields.
    if (Form11)
        Form11->RefreshFromModel();
}

void TForm1::SetPolarGridTitles()
{
    for (int col = 0; col < 4; ++col) {
        StringGrid1->SetCells(col, 0, OutputText(116 + col));
        StringGrid2->SetCells(col, 0, OutputText(120 + col));
    }
    StringGrid1->viewport()->update();
    StringGrid2->viewport()->update();
}

void TForm1::RefreshPolarTab(int CW)
{
    const TFLUGZEUG *a = SceneAircraft();
    // The titles follow the language also while the tables are empty.
    SetPolarGridTitles();
    if (!a || CW < 0) {
        for (TStringGrid *g : {StringGrid1, StringGrid2}) {
            g->SetEnabled(false);
            EmptyGridRows(g);
        }
        EnableAll({Button35, Button36, Button34, UpDown50, UpDown51}, false);
        EmptyAndDisable({Edit60, Edit66, Edit67});
        return;
    }
    const bool running = CalculationActive();
    TTabSheet *page = PageControl4->ActivePage();
    if (page == TabSheet19 || page == TabSheet20)
        EnableAll({RadioButton8, RadioButton9, RadioButton10}, true);
    else if (page == TabSheet21)
        EnableAll({RadioButton8, RadioButton9, RadioButton10}, false);

    Button35->SetEnabled(!running);
    Button36->SetEnabled(true);
    Button34->SetEnabled(true);
    if (running) {
        EmptyAndDisable({Edit60, Edit66, Edit67});
        EnableAll({UpDown50, UpDown51}, false);
    } else {
        Put(Edit60, QString::number(a->PolarSteps));
        Put(Edit66, FieldNumberText(a->PolarAlphaFirst));
        Put(Edit67, FieldNumberText(a->PolarAlphaLast));
        EnableAll({Edit60, Edit66, Edit67, UpDown50, UpDown51}, true);
    }
    if (Form12)
        Form12->SetEnabled(!running);

    if (running) {
        for (TStringGrid *g : {StringGrid1, StringGrid2}) {
            g->SetEnabled(false);
            EmptyGridRows(g);
        }
        return;
    }
    for (int r = 1; r <= 4; ++r) {
        const std::size_t i = std::size_t(r - 1);
        StringGrid1->SetCells(0, r, QString::number(a->PolarFlapGroup[i]));
        StringGrid1->SetCells(1, r, FieldNumberText(a->PolarFlapFrom[i]));
        StringGrid1->SetCells(2, r, FieldNumberText(a->PolarFlapTo[i]));
        StringGrid1->SetCells(3, r, FlapGroupName(*a, a->PolarFlapGroup[i]));
        const TFLAECHE *w = a->GetWing(a->PolarEwdWing[i]);
        StringGrid2->SetCells(0, r, QString::number(a->PolarEwdWing[i]));
        StringGrid2->SetCells(1, r, FieldNumberText(a->PolarEwdFrom[i]));
        StringGrid2->SetCells(2, r, FieldNumberText(a->PolarEwdTo[i]));
        StringGrid2->SetCells(3, r, w ? QString::fromStdString(w->Name) : QString());
    }
    for (TStringGrid *g : {StringGrid1, StringGrid2}) {
        g->SetEnabled(true);
        g->viewport()->update();
    }
}

void TForm1::RefreshViewButtons(int CW)
{
    const bool usable = CW >= 0;
    EnableAll({SpeedButton1,  SpeedButton2,  SpeedButton3,  SpeedButton4,  SpeedButton5,  SpeedButton6,
               SpeedButton10, SpeedButton11, SpeedButton12, SpeedButton13, SpeedButton14, SpeedButton15,
               SpeedButton16, SpeedButton17, SpeedButton18, SpeedButton19, SpeedButton20, SpeedButton21,
               SpeedButton22, SpeedButton23, SpeedButton24, SpeedButton25, SpeedButton28, SpeedButton29,
               SpeedButton30, SpeedButton31, SpeedButton32, SpeedButton33, SpeedButton34, SpeedButton35,
               SpeedButton36, SpeedButton37, SpeedButton38, SpeedButton39, SpeedButton40, SpeedButton41,
               SpeedButton42, SpeedButton43, SpeedButton44, SpeedButton45, CheckBox8,     CheckBox9,
               CheckBox10,    CheckBox13,    Button3,       Button5},
              usable);
    // The marker field is enabled by the marker readout when there is a wing.
    if (!usable) {
        Edit65->SetEnabled(false);
        UpDown2->SetEnabled(false);
        return;
    }
    Refresh3DControls();
}

// ---------------------------------------------------------------- aircraft, wing and segment

void TForm1::RefreshAircraftGroup()
{
    const TFLUGZEUG *a = SceneAircraft();
    const bool usable = a && !CalculationActive();
    Flugzeugspeichern1->SetEnabled(usable);
    Flugzeugspeichernunter1->SetEnabled(usable);
    EnableAll({UpDown1, UpDown3, UpDown4, UpDown5, UpDown6, UpDown7, UpDown41, UpDown42, Button2, Button16,
               Button24, Button42},
              usable);
    if (!usable) {
        EmptyAndDisable({Edit4, Edit34, Edit5, Edit32, Edit33, Edit3, Edit14, Edit21, Edit40, Edit72});
        Button25->SetEnabled(false);
        return;
    }
    Put(Edit4, QString::fromStdString(a->Name));
    Put(Edit34, QString::fromStdString(a->Designer));
    Put(Edit5, FieldNumberText(a->Position.x));
    Put(Edit32, FieldNumberText(a->Position.y));
    Put(Edit33, FieldNumberText(a->Position.z));
    Put(Edit3, FieldNumberText(a->ViewAngles.x));
    Put(Edit14, FieldNumberText(a->ViewAngles.y));
    Put(Edit21, FieldNumberText(a->ExtraMass));
    Put(Edit40, FieldNumberText(a->Altitude));
    Put(Edit72, FieldNumberText(a->AirDensity));
    EnableAll({Edit4, Edit34, Edit5, Edit32, Edit33, Edit3, Edit14, Edit21, Edit40, Edit72}, true);
    Button25->SetEnabled(a->WingCount() > 0);
}

void TForm1::RefreshWingGroup(int CW)
{
    const TFLUGZEUG *a = SceneAircraft();
    const TFLAECHE *w = a ? a->GetWing(CW) : nullptr;
    const bool usable = w && !CalculationActive();
    DXFExport1->SetEnabled(usable);
    STLExport1->SetEnabled(usable);
    AndereExporte1->SetEnabled(usable);
    const std::initializer_list<QWidget *> controls{
        Button10, Button11, Button14, Button21, Button26, Button31, Button37, Button38, CheckBox2,
        CheckBox3, CheckBox11, UpDown8,  UpDown9,  UpDown10, UpDown11, UpDown12, UpDown13, UpDown14,
        UpDown15, UpDown16, UpDown17, UpDown18};
    if (!usable) {
        EmptyAndDisable({Edit7, Edit8, Edit16, Edit17, Edit22, Edit23, Edit24, Edit29, Edit30, Edit31, Edit39,
                         Edit41, Edit44, Edit48, Edit68, Edit69});
        EnableAll(controls, false);
        EnableAll({Button19, Button23}, false);
        return;
    }
    EnableAll(controls, true);
    EnableAll({Edit7, Edit8, Edit16, Edit17, Edit22, Edit23, Edit24, Edit29, Edit30, Edit31, Edit39, Edit41,
               Edit44, Edit48},
              true);
    Put(Edit22, DistributionName(w->Distribution, Edit22->Text()));
    Put(Edit17, QString::number(CW));
    Put(Edit29, FieldNumberText(w->Position.x));
    Put(Edit30, FieldNumberText(w->Position.y));
    Put(Edit31, FieldNumberText(w->Position.z));
    Put(Edit8, QString::number(w->ChordwisePanels));
    Put(Edit7, w->RootProfile ? QString::fromStdString(w->RootProfile->FileName) : QString());
    Put(Edit16, QString::fromStdString(w->Name));
    Put(Edit23, FieldNumberText(w->RootChord));
    Put(Edit48, FieldNumberText(w->ChordRefPoint));
    Put(Edit39, FieldNumberText(w->SetAngle));
    Put(Edit24, FieldNumberText(w->Mass));
    Put(Edit41, FieldNumberText(w->RootTwist));
    Put(Edit44, QString::number(w->VolumePanelCount));
    CheckBox3->SetChecked(w->Alfa0Cm0Optimisation);
    ShowManualCoefficients(CheckBox11, w->ManualCoefficients, Edit68, w->Alfa0Manual, Edit69, w->Cm0Manual);
    // With "immer Spiegeln" every edit keeps both halves; mirroring or
    // deleting a half would break that.
    Button19->SetEnabled(!CheckBox2->Checked());
    Button23->SetEnabled(!CheckBox2->Checked());
}

void TForm1::RefreshSweepPictures()
{
    if (RadioButton11->Checked()) {
        Image1->SetVisible(true);
        Image2->SetVisible(false);
    } else if (RadioButton12->Checked()) {
        Image1->SetVisible(false);
        Image2->SetVisible(true);
    }
}

void TForm1::RefreshSegmentGroup(int CW, int CS)
{
    const TFLUGZEUG *a = SceneAircraft();
    const TFLAECHE *w = a ? a->GetWing(CW) : nullptr;
    const TSEGMENT *s = w ? w->GetSegment(CS) : nullptr;
    const std::initializer_list<QWidget *> controls{
        ComboBox1, Edit74,   CheckBox4, CheckBox12, CheckBox14, ScrollBar1, SpeedButton26, Button1,  Button4,
        Button8,   Button9,  Button12,  Button13,   Button15,   Button17,   Button18,      Button20, Button22,
        Button39,  Button40, UpDown19,  UpDown20,   UpDown21,   UpDown22,   UpDown23,      UpDown24, UpDown25,
        UpDown26,  UpDown27, UpDown28,  UpDown29,   UpDown30,   UpDown31,   UpDown32,      UpDown33, UpDown34};
    const std::initializer_list<TEdit *> fields{Edit1,  Edit2,  Edit6,  Edit9,  Edit10, Edit11, Edit12,
                                                Edit13, Edit15, Edit18, Edit19, Edit20, Edit27, Edit46,
                                                Edit49, Edit61, Edit62, Edit63, Edit64, Edit70, Edit71};
    if (!s || CalculationActive()) {
        EmptyAndDisable(fields);
        EnableAll(controls, false);
        // Without a segment the polar grid's editors offer no stale groups.
        ComboBox2->clear();
        ComboBox3->clear();
        return;
    }
    for (TEdit *e : fields)
        e->SetEnabled(true);
    EnableAll(controls, true);

    // 1. Fuselage overlap and its control-point position.
    CheckBox14->SetChecked(s->FuselageOverlap);
    CheckBox14->SetColor(s->FuselageOverlap ? clRed : clDefault);
    Edit74->SetVisible(s->FuselageOverlap);
    Label80->SetVisible(s->FuselageOverlap);
    if (s->FuselageOverlap)
        Put(Edit74, FieldNumberText(s->ControlPointPos));

    // 2-9. Values of the segment; the width without its side.
    Put(Edit27, DistributionName(s->Distribution, Edit27->Text()));
    Put(Edit2, QString::number(CS));
    Put(Edit10, FieldNumberText(std::fabs(w->GetSegmentWidth(CS))));
    Put(Edit18, FieldNumberText(s->FlapChordLeft));
    Put(Edit1, FieldNumberText(s->FlapChordRight));
    // The flap chords in metres of the chords at the segment's left and right end.
    double left = 0.0, right = 0.0;
    w->GetSegmentChords(CS, left, right);
    Put(Edit62, FieldNumberText(left * s->FlapChordLeft / 100.0));
    Put(Edit63, FieldNumberText(right * s->FlapChordRight / 100.0));
    Put(Edit15, FieldNumberText(s->FlapAngle));
    ScrollBar1->SetPosition(int(std::lround(s->FlapAngle)));
    CheckBox4->SetChecked(s->FlapInverse);
    Put(Edit6, FieldNumberText(s->Chord));
    Put(Edit46, FieldNumberText(s->ChordRefPoint));
    Put(Edit20, s->Profile ? QString::fromStdString(s->Profile->FileName) : QString());
    Put(Edit9, QString::number(s->SpanwisePanels));
    Put(Edit13, FieldNumberText(s->Twist));
    Put(Edit19, FieldNumberText(s->Dihedral));
    Put(Edit11, FieldNumberText(w->GetLineSweep(CS, s->SweepRefPoint)));
    Put(Edit49, FieldNumberText(s->SweepRefPoint));
    if (RadioButton11->Checked())
        Put(Edit64, FieldNumberText(s->SweepDepthAbs));
    else if (RadioButton12->Checked())
        Put(Edit64, FieldNumberText(s->SweepDepthRel));

    // 10. A blended section goes between two segments, on the segment's
    // outer side.
    const int count = w->SegmentCount();
    Button20->SetEnabled(count >= 2 && ((CS > 0 && CS < count - 1) || (CS == 0 && s->Width > 0) ||
                                        (CS == count - 1 && s->Width < 0)));
    // 11. A blended profile cannot be inverted.
    Button22->SetEnabled(!(s->Profile && s->Profile->FileName == "strak"));

    // 12-13. Flap groups of the manager; a number outside the 100 groups has
    // no name.
    ComboBox1->clear();
    ComboBox2->clear();
    ComboBox3->clear();
    for (int n : FlapGroupPanelNumbers()) {
        if (n < 0)
            continue;
        const QString name = FlapGroupName(*a, n);
        ComboBox1->addItem(QString::number(n) + QStringLiteral(") ") + name);
        // Each item carries its group's number: groups can share a name
        // (unnamed ones all read "leer").
        ComboBox3->addItem(name, n);
        ComboBox2->addItem(QString::number(n), n);
    }
    // A list left open over a cell of the flap grid shows that cell's text
    // again, not the first item of its refilled list.
    const int gridRow = StringGrid1->currentRow();
    for (const auto &[box, col] : {std::pair{ComboBox2, 0}, std::pair{ComboBox3, 3}})
        if (!box->isHidden() && gridRow >= 1 && StringGrid1->currentColumn() == col)
            ShowRowGroupInList(box, col, gridRow);
    ComboBox1->SetText(QString::number(s->FlapGroup) + QStringLiteral(") ") + FlapGroupName(*a, s->FlapGroup));
    Put(Edit12, QString::number(s->FlapGroup));
    Put(Edit61, FlapGroupName(*a, s->FlapGroup));
    // Group 0 ("no function") keeps its name; a number outside the groups
    // has no name to edit.
    Edit61->SetEnabled(s->FlapGroup >= 1 && s->FlapGroup < int(a->FlapGroupNames.size()));

    // 14. Manual coefficients.
    ShowManualCoefficients(CheckBox12, s->ManualCoefficients, Edit70, s->Alfa0Manual, Edit71, s->Cm0Manual);
}
