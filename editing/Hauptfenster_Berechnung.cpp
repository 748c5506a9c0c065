// The main window's tab "Auslegungsberechnung": its controls, their refresh,
// the run and stop buttons, the design calculation's start, the design-mode
// choice, the drag presets and the water/air switch; and the observer through
// which a running calculation reports to the window.
#include "Hauptfenster.h"

#include "Auslegung.h"
#include "Dialogs.h"
#include "FieldTables.h"
#include "Routinen.h"
#include "SettingsFile.h"
#include "T_FLAECHE.h"
#include "T_Szene.h"
#include "T_Szene_Ergebnisse.h"
#include "Unit22.h"
#include "Werteausgabe.h"

#include <QActionGroup>
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <optional>

int CalculationHandlerDepth = 0;

bool RunActive() { return CalculationRunning || CalculationHandlerDepth > 0; }

bool CalculationActive() { return RunActive() || PolarSweepRunning || StabilitySearchRunning; }

namespace {

// Marks a calculation handler as under way until it returns, also when a
// stop button already cleared CalculationRunning while the solver unwinds.
// The outermost one refreshes the window when it ends, which enables the
// controls again, and draws the views' waiting redraw.
class TCalculationScope {
public:
    explicit TCalculationScope(TForm1 &form) : F(form) { ++CalculationHandlerDepth; }
    ~TCalculationScope()
    {
        if (--CalculationHandlerDepth != 0)
            return;
        F.RefreshControls();
        // The last picture of the calculation, unless a sweep goes on.
        if (!CalculationActive())
            F.FlushRedraw();
    }
    TCalculationScope(const TCalculationScope &) = delete;
    TCalculationScope &operator=(const TCalculationScope &) = delete;

private:
    TForm1 &F;
};

// Reports a running calculation in the main window: status texts, both
// progress bars, pending events at most every 30 ms, refresh and redraw.
class TMainWindowCalcObserver final : public TCalcObserver {
public:
    explicit TMainWindowCalcObserver(TForm1 &form) : F(form) { Since.start(); }

    void ShowStatus(int textNumber, int suffix) override
    {
        QString text = F.OutputText(textNumber);
        if (suffix >= 0)
            text += QString::number(suffix);
        F.StatusBar1->SetPanelText(2, text);
        F.StatusBar1->repaint();
    }
    void ClearStatus() override
    {
        F.StatusBar1->SetPanelText(2, QString());
        F.StatusBar1->repaint();
    }
    void SetProgressRange(int minimum, int maximum) override
    {
        for (TProgressBar *bar : {F.ProgressBar2, F.ProgressBar3}) {
            bar->setRange(minimum, std::max(minimum, maximum));
            bar->repaint();
        }
    }
    void SetProgress(int position) override
    {
        for (TProgressBar *bar : {F.ProgressBar2, F.ProgressBar3}) {
            bar->SetPosition(position);
            bar->repaint();
        }
    }
    void ProcessMessages() override
    {
        if (Since.elapsed() < 30)
            return;
        Since.restart();
        QApplication::processEvents();
    }
    void RefreshControls() override { F.RefreshControls(); }
    void RedrawViews() override { F.RedrawViews(); }
    // Marks of an earlier symmetry check no longer apply to the new panels.
    void SymmetryCheckOff() override { F.CheckBox9->SetChecked(false); }
    void SolverFailed(TSolverFailure why) override
    {
        // Without memory no further angle can be calculated either: a
        // stability search ends as at the stop button. (A singular system
        // lets the search go on to its next angle.)
        if (why == TSolverFailure::OutOfMemory && StabilitySearchRunning)
            StabilityTestStop = true;
        ShowMessage(QString::fromStdString(SolverFailureText(why)));
    }
    void SectionProblems(int invalidStrips, int unflappedStrips) override
    {
        // A sweep shows the note at its first step only, rather than holding
        // up every step with it. The start time stays the sweep's own for the
        // whole sweep, so it tells one sweep from the next.
        if (PolarSweepRunning) {
            if (NotedSweep == CalcStartTicks)
                return;
            NotedSweep = CalcStartTicks;
        }
        TSectionReport report;
        report.InvalidStrips = invalidStrips;
        report.UnflappedStrips = unflappedStrips;
        // The window shows the run's values beside the note: its last
        // refresh came before the margin was worked out, and the readout
        // under the views warned of an instability the aircraft does not have.
        if (const std::string text = SectionProblemText(report); !text.empty()) {
            F.RefreshControls();
            ShowMessage(QString::fromStdString(text));
        }
    }

private:
    TForm1 &F;
    QElapsedTimer Since;
    std::optional<std::uint32_t> NotedSweep;
};

// The window side of the design calculation.
class TMainWindowDesignHost final : public TDesignHost {
public:
    explicit TMainWindowDesignHost(TForm1 &form) : F(form) {}
    int ShowMessage(int number) override { return F.ShowTextDialog(number); }
    void ShowText(const std::string &text) override { ::ShowMessage(QString::fromStdString(text)); }
    // A sweep writes one snapshot once it has put the aircraft back; a
    // failed step's would hold the step's setting and flap angles.
    void PushUndoSnapshot() override
    {
        if (!PolarSweepRunning)
            F.PushUndoSnapshot();
    }
    void RefreshControls() override { F.RefreshControls(); }
    void RedrawViews() override { F.RedrawViews(); }
    void ShowIteration(int i) override
    {
        F.Edit47->SetText(i > 0 ? QString::number(i) : QString());
        F.Edit47->repaint();
    }
    bool Run() override { return F.RunOnce(); }
    void Wait(int milliseconds) override
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < milliseconds) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
    }
    std::string WriteTransferFile() override { return F.WriteTransferFile().toStdString(); }
    void ShowStatus(const std::string &text) override
    {
        F.StatusBar1->SetPanelText(2, QString::fromStdString(text));
        F.StatusBar1->repaint();
    }

private:
    TForm1 &F;
};

} // namespace

// ---------------------------------------------------------------- layout

namespace {

struct TFieldRow {
    QWidget *Label, *Field, *Spin;
};

// Places rows of label, field and spin button from x: the labels as wide as
// the widest text, so that no caption is cut in any font. Returns the right
// edge of the column.
int PlaceColumn(std::initializer_list<TFieldRow> rows, int x, int fieldWidth)
{
    int labelWidth = 0;
    for (const TFieldRow &r : rows)
        labelWidth = std::max(labelWidth, static_cast<QLabel *>(r.Label)->sizeHint().width());
    const int fx = x + labelWidth + 4;
    for (const TFieldRow &r : rows) {
        r.Label->setGeometry(x, r.Label->y(), labelWidth, r.Label->height());
        r.Field->setGeometry(fx, r.Field->y(), fieldWidth, r.Field->height());
        if (r.Spin)
            r.Spin->move(fx + fieldWidth + 1, r.Field->y());
    }
    return fx + fieldWidth + 18;
}

} // namespace

// Lays the tab out in columns sized to the captions of the current font.
void PlaceCalculationTab(TForm1 &f)
{
    const int rightA = PlaceColumn({{f.Label19, f.Edit25, f.UpDown35},
                                    {f.Label21, f.Edit26, f.UpDown36},
                                    {f.Label26, f.Edit28, f.UpDown37},
                                    {f.Label28, f.Edit35, f.UpDown38},
                                    {f.Label29, f.Edit36, f.UpDown39}},
                                   28, 62);
    f.ProgressBar2->setGeometry(8, 146, rightA - 8, 16);
    const int half = (rightA - 8 - 4) / 2;
    f.Button33->setGeometry(8, 168, half, 27);
    f.Button30->setGeometry(12 + half, 168, rightA - 12 - half, 27);
    // Flight state and iterations, then the wake: its two alignment boxes
    // above its two fields.
    const int bx = rightA + 8;
    const int rowsB[] = {16, 37, 58, 79, 100, 121, 142, 163, 184};
    TEdit *const fieldsB[] = {f.Edit50, f.Edit72, f.Edit40, f.Edit45, f.Edit47, nullptr, nullptr, f.Edit37, f.Edit38};
    QWidget *const labelsB[] = {f.Label55, f.Label58, f.Label32, f.Label51, f.Label56, f.CheckBox1, f.CheckBox5,
                                f.Label30, f.Label31};
    for (int i = 0; i < 9; ++i) {
        labelsB[i]->move(labelsB[i]->x(), rowsB[i] + (fieldsB[i] ? 2 : 0));
        if (fieldsB[i])
            fieldsB[i]->setGeometry(fieldsB[i]->x(), rowsB[i], fieldsB[i]->width(), 21);
    }
    int rightB = PlaceColumn({{f.Label55, f.Edit50, f.UpDown40},
                              {f.Label58, f.Edit72, f.UpDown41},
                              {f.Label32, f.Edit40, f.UpDown42},
                              {f.Label51, f.Edit45, f.UpDown43},
                              {f.Label56, f.Edit47, nullptr},
                              {f.Label30, f.Edit37, f.UpDown44},
                              {f.Label31, f.Edit38, f.UpDown45}},
                             bx, 62);
    for (TUpDown *u : {f.UpDown40, f.UpDown41, f.UpDown42, f.UpDown43, f.UpDown44, f.UpDown45})
        u->resize(u->width(), 21);
    for (TCheckBox *box : {f.CheckBox1, f.CheckBox5}) {
        box->setGeometry(bx, box->y(), box->sizeHint().width(), 20);
        rightB = std::max(rightB, bx + box->width());
    }
    const int rightC = PlaceColumn({{f.Label59, f.Edit42, nullptr},
                                    {f.Label60, f.Edit56, nullptr},
                                    {f.Label61, f.Edit57, nullptr},
                                    {f.Label62, f.Edit58, nullptr},
                                    {f.Label63, f.Edit59, nullptr},
                                    {f.Label64, f.Edit73, nullptr}},
                                   rightB + 10, 76) -
                       18;
    f.GroupBox2->setGeometry(4, 2, rightC + 8, 206);

    const int gx = f.GroupBox2->x() + f.GroupBox2->width() + 6;
    const int rightD = PlaceColumn({{f.Label66, f.Edit52, f.UpDown46},
                                    {f.Label67, f.Edit53, f.UpDown47},
                                    {f.Label68, f.Edit51, f.UpDown48},
                                    {f.Label69, f.SpinEdit1, nullptr}},
                                   6, 66);
    f.SpinEdit1->resize(66 + 18, f.SpinEdit1->height());
    f.CheckBox6->setGeometry(6, f.CheckBox6->y(), f.CheckBox6->sizeHint().width(), 20);
    f.GroupBox7->setGeometry(gx, 2, std::max(rightD, 6 + f.CheckBox6->width()) + 6, 146);
    f.Button29->move(gx, f.Button29->y());
    f.Button47->setGeometry(gx, f.Button47->y(), f.Button47->sizeHint().width() + 8, 25);
    f.Button48->move(f.Button47->x() + f.Button47->width() + 6, f.Button48->y());
}

void TForm1::BuildCalculationTab()
{
    QWidget *tab = TabSheet3;
    auto label = [](QWidget *parent, const char *name, const QString &caption, int x, int y, int w) {
        auto *l = new TLabel(parent, QString::fromLatin1(name), caption);
        l->setGeometry(x, y + 3, w, 17);
        return l;
    };
    auto edit = [](QWidget *parent, const char *name, int x, int y, int w) {
        auto *e = new TEdit(parent, QString::fromLatin1(name));
        e->setGeometry(x, y, w, 22);
        return e;
    };
    auto spin = [](QWidget *parent, const char *name, int x, int y) {
        auto *u = new TUpDown(parent, QString::fromLatin1(name));
        u->setGeometry(x, y, 17, 22);
        return u;
    };

    GroupBox2 = new TGroupBox(tab, QStringLiteral("GroupBox2"),
                              QStringLiteral("Auslegungsberechnung für den stationären Flug"));
    GroupBox2->setGeometry(4, 2, 844, 206);

    // The five given quantities, each with its mode button and spin button.
    const struct {
        const char *radio, *label, *edit, *upDown;
        const char *caption;
    } design[] = {
        {"RadioButton1", "Label19", "Edit25", "UpDown35", "Anstellwinkel in °"},
        {"RadioButton2", "Label21", "Edit26", "UpDown36", "Auslegungs CA"},
        {"RadioButton3", "Label26", "Edit28", "UpDown37", "Stabilitätsmaß in % von lu"},
        {"RadioButton4", "Label28", "Edit35", "UpDown38", "Schwerpunktlage X in m"},
        {"RadioButton5", "Label29", "Edit36", "UpDown39", "Fluggeschwindigkeit in m/s"},
    };
    TRadioButton **radios[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4, &RadioButton5};
    TLabel **designLabels[] = {&Label19, &Label21, &Label26, &Label28, &Label29};
    TEdit **designEdits[] = {&Edit25, &Edit26, &Edit28, &Edit35, &Edit36};
    TUpDown **designSpins[] = {&UpDown35, &UpDown36, &UpDown37, &UpDown38, &UpDown39};
    for (int i = 0; i < 5; ++i) {
        const int y = 20 + 24 * i;
        *radios[i] = new TRadioButton(GroupBox2, QString::fromLatin1(design[i].radio));
        (*radios[i])->setGeometry(8, y + 2, 18, 18);
        *designLabels[i] = label(GroupBox2, design[i].label, QString::fromUtf8(design[i].caption), 28, y, 176);
        *designEdits[i] = edit(GroupBox2, design[i].edit, 206, y, 62);
        *designSpins[i] = spin(GroupBox2, design[i].upDown, 269, y);
    }
    RadioButton1->SetChecked(true);

    ProgressBar2 = new TProgressBar(GroupBox2, QStringLiteral("ProgressBar2"));
    ProgressBar2->setGeometry(8, 146, 278, 16);
    ProgressBar2->setTextVisible(false);
    Button33 = new TButton(GroupBox2, QStringLiteral("Button33"), QStringLiteral("Berechnung starten"));
    Button33->setGeometry(8, 168, 137, 27);
    Button30 = new TButton(GroupBox2, QStringLiteral("Button30"), QStringLiteral("Berechnung Stopp"));
    Button30->setGeometry(149, 168, 137, 27);
    Button28 = new TButton(GroupBox2, QStringLiteral("Button28"), QStringLiteral("HB"));
    Button28->setGeometry(250, 146, 30, 20);
    Button28->SetVisible(false);

    // Flight state, iterations and wake.
    const int lx = 294, ex = 514, ux = 575;
    Label55 = label(GroupBox2, "Label55", QStringLiteral("Schiebewinkel in °"), lx, 20, 200);
    Edit50 = edit(GroupBox2, "Edit50", ex, 20, 60);
    UpDown40 = spin(GroupBox2, "UpDown40", ux, 20);
    Label58 = label(GroupBox2, "Label58", QStringLiteral("rho [kg/m^3]"), lx, 44, 200);
    Edit72 = edit(GroupBox2, "Edit72", ex, 44, 60);
    UpDown41 = spin(GroupBox2, "UpDown41", ux, 44);
    Label32 = label(GroupBox2, "Label32", QStringLiteral("Flughöhe in m"), lx, 68, 200);
    Edit40 = edit(GroupBox2, "Edit40", ex, 68, 60);
    UpDown42 = spin(GroupBox2, "UpDown42", ux, 68);
    Label51 = label(GroupBox2, "Label51", QStringLiteral("Max. Iteration"), lx, 92, 200);
    Edit45 = edit(GroupBox2, "Edit45", ex, 92, 60);
    UpDown43 = spin(GroupBox2, "UpDown43", ux, 92);
    Label56 = label(GroupBox2, "Label56", QStringLiteral("Iterationsschritt"), lx, 116, 200);
    Edit47 = edit(GroupBox2, "Edit47", ex, 116, 60);
    Edit47->SetReadOnly(true);
    Label30 = label(GroupBox2, "Label30", QStringLiteral("Anzahl Nachlaufelemente"), lx, 146, 200);
    Edit37 = edit(GroupBox2, "Edit37", ex, 146, 60);
    UpDown44 = spin(GroupBox2, "UpDown44", ux, 146);
    Label31 = label(GroupBox2, "Label31", QStringLiteral("Gesamtlänge Nachlaufelemente in m"), lx, 172, 218);
    Edit38 = edit(GroupBox2, "Edit38", ex, 172, 60);
    UpDown45 = spin(GroupBox2, "UpDown45", ux, 172);

    // Wake alignment and the read-only results.
    const int cx = 600;
    CheckBox1 = new TCheckBox(GroupBox2, QStringLiteral("CheckBox1"),
                              QStringLiteral("Nachlaufkorrektur , Einzelausrichtung"));
    CheckBox1->setGeometry(cx, 18, 244, 20);
    CheckBox5 = new TCheckBox(GroupBox2, QStringLiteral("CheckBox5"),
                              QStringLiteral("Nachlaufkorrektur , Komplettausrichtung"));
    CheckBox5->setGeometry(cx, 38, 244, 20);
    const struct {
        const char *label, *edit;
        const char *caption;
    } results[] = {
        {"Label59", "Edit42", "Anzahl der Panels "}, {"Label60", "Edit56", "Gleitzahl E"},
        {"Label61", "Edit57", "Steigzahl e"},        {"Label62", "Edit58", "Gleitwinkel in °"},
        {"Label63", "Edit59", "vs in m/s"},          {"Label64", "Edit73", "W[N]"},
    };
    TLabel **resultLabels[] = {&Label59, &Label60, &Label61, &Label62, &Label63, &Label64};
    TEdit **resultEdits[] = {&Edit42, &Edit56, &Edit57, &Edit58, &Edit59, &Edit73};
    for (int i = 0; i < 6; ++i) {
        const int y = 20 + 24 * i;
        *resultLabels[i] = label(GroupBox2, results[i].label, QString::fromUtf8(results[i].caption), cx, y, 130);
        *resultEdits[i] = edit(GroupBox2, results[i].edit, cx + 132, y, 100);
        (*resultEdits[i])->SetReadOnly(true);
    }
    CheckBox15 = new TCheckBox(GroupBox2, QStringLiteral("CheckBox15"), QStringLiteral("Wasser / Luft"));
    CheckBox15->setGeometry(cx, 184, 120, 20);
    CheckBox15->SetVisible(false);

    // Drag estimate.
    GroupBox7 = new TGroupBox(tab, QStringLiteral("GroupBox7"),
                              QStringLiteral("Einstellungen Widerstandsberechnung"));
    GroupBox7->setGeometry(852, 2, 272, 146);
    Label66 = label(GroupBox7, "Label66", QStringLiteral("Rumpfquerschnittfläche in m^2"), 6, 20, 186);
    Edit52 = edit(GroupBox7, "Edit52", 194, 20, 56);
    UpDown46 = spin(GroupBox7, "UpDown46", 251, 20);
    Label67 = label(GroupBox7, "Label67", QStringLiteral("cw_Rumpf"), 6, 44, 186);
    Edit53 = edit(GroupBox7, "Edit53", 194, 44, 56);
    UpDown47 = spin(GroupBox7, "UpDown47", 251, 44);
    Label68 = label(GroupBox7, "Label68", QStringLiteral("Interferenzwiderstand cw_int"), 6, 68, 186);
    Edit51 = edit(GroupBox7, "Edit51", 194, 68, 56);
    UpDown48 = spin(GroupBox7, "UpDown48", 251, 68);
    CheckBox6 = new TCheckBox(GroupBox7, QStringLiteral("CheckBox6"),
                              QStringLiteral("Profile mit Blasenwiderstand rechnen"));
    CheckBox6->setGeometry(6, 94, 262, 20);
    CheckBox6->SetChecked(true);
    BubbleDragEnabled = true;
    CheckBox6->OnClick = [this] { BubbleDragEnabled = CheckBox6->Checked(); };
    Label69 = label(GroupBox7, "Label69", QStringLiteral("Anzahl Thread's"), 6, 118, 186);
    SpinEdit1 = new TSpinEdit(GroupBox7, QStringLiteral("SpinEdit1"));
    SpinEdit1->setGeometry(194, 118, 74, 22);
    // The calculations run with one thread: the field shows that and takes no input.
    SpinEdit1->setMinimum(1);
    SpinEdit1->setValue(ThreadCount);
    SpinEdit1->SetEnabled(false);

    Button29 = new TButton(tab, QStringLiteral("Button29"), QStringLiteral("Berechnete Werte"));
    Button29->setGeometry(852, 154, 130, 25);
    Button47->setParent(tab);
    Button47->setGeometry(852, 182, 170, 25);
    Button47->SetVisible(true);
    Button48->setGeometry(1026, 182, 40, 25);

    // On the polar tab: the sweep's stop button and the run's progress.
    Button36 = new TButton(TabSheet18, QStringLiteral("Button36"), QStringLiteral("Berechnung Stopp"));
    Button36->setGeometry(580, 150, 134, 27);
    ProgressBar3 = new TProgressBar(TabSheet18, QStringLiteral("ProgressBar3"));
    ProgressBar3->setGeometry(580, 182, 300, 16);
    ProgressBar3->setTextVisible(false);

    // The step menu of the spin buttons and the drag presets.
    PopupMenu2 = new TPopupMenu(this, QStringLiteral("PopupMenu2"));
    auto *steps = new QActionGroup(PopupMenu2);
    const struct {
        TMenuItem **item;
        const char *name;
        const char *caption;
        double step;
    } stepItems[] = {
        {&N0000011, "N0000011", "0,00001  ", 0.00001}, {&N000011, "N000011", "0,0001 ", 0.0001},
        {&N11, "N11", "0,001", 0.001},                 {&N1, "N1", "0,01", 0.01},
        {&N1001, "N1001", "0,1", 0.1},                 {&N10001, "N10001", "1", 1.0},
    };
    for (const auto &s : stepItems) {
        TMenuItem *item = new TMenuItem(this, QString::fromLatin1(s.name), QString::fromUtf8(s.caption));
        item->setCheckable(true);
        steps->addAction(item);
        PopupMenu2->Add(item);
        const double step = s.step;
        item->OnClick = [this, item, step] { StepMenuClick(item, step); };
        *s.item = item;
    }
    N1001->SetChecked(true);

    PopupMenu5 = new TPopupMenu(this, QStringLiteral("PopupMenu5"));
    PopupMenu4 = new TPopupMenu(this, QStringLiteral("PopupMenu4"));
    const struct {
        TMenuItem **item;
        TPopupMenu *menu;
        const char *name;
        const char *caption;
        double TFLUGZEUG::*member;
        double value;
    } presets[] = {
        {&Tropfenrumpfcw0081, PopupMenu5, "Tropfenrumpfcw0081", "Tropfenrumpf cw=0,08", &TFLUGZEUG::CwFuselage,
         0.08},
        {&Tubusrumpfcw011, PopupMenu5, "Tubusrumpfcw011", "Tubusrumpf cw=0,1", &TFLUGZEUG::CwFuselage, 0.1},
        {&Kastenrumpfcw0121, PopupMenu5, "Kastenrumpfcw0121", "Kastenrumpf cw=0,12", &TFLUGZEUG::CwFuselage,
         0.12},
        {&FliessenderRumpfFlchenbergangcwint00051, PopupMenu4, "FliessenderRumpfFlchenbergangcwint00051",
         "Fliessender Rumpf-Flächenübergang cw_int=0,005 ", &TFLUGZEUG::CwInterference, 0.005},
        {&TragflchenaufdemRumpfohnebergangcwint00061, PopupMenu4, "TragflchenaufdemRumpfohnebergangcwint00061",
         "Tragflächen auf dem Rumpf ohne Übergang cw_int=0,006", &TFLUGZEUG::CwInterference, 0.006},
        {&Tiefdeckercwint00071, PopupMenu4, "Tiefdeckercwint00071", "Tiefdecker cw_int=0,007",
         &TFLUGZEUG::CwInterference, 0.007},
        {&TragflcheninderMittecwint00081, PopupMenu4, "TragflcheninderMittecwint00081",
         "Tragflächen in der Mitte cw_int=0,008", &TFLUGZEUG::CwInterference, 0.008},
    };
    for (const auto &p : presets) {
        TMenuItem *item = new TMenuItem(this, QString::fromLatin1(p.name), QString::fromUtf8(p.caption));
        p.menu->Add(item);
        const auto member = p.member;
        const double value = p.value;
        item->OnClick = [this, member, value] { DragPresetClick(member, value); };
        *p.item = item;
    }
    Edit53->PopupMenu = PopupMenu5;
    Edit51->PopupMenu = PopupMenu4;

    for (int mode = 1; mode <= 5; ++mode) {
        DesignModeButton(mode)->OnClick = [this, mode] { RadioButtonModeClick(mode); };
        (*designEdits[mode - 1])->OnClick = [this, mode, e = *designEdits[mode - 1]] { DesignFieldClick(e, mode); };
    }
    Button28->OnClick = [this] { Button28Click(); };
    Button30->OnClick = [this] { Button30Click(); };
    Button36->OnClick = [this] { Button36Click(); };
    // What was typed in a tool window and not left yet goes into the model
    // first: the calculation is of what the windows show.
    Button33->OnClick = [this] {
        if (CommitPendingEntry())
            Button33Click();
    };
    Button29->OnClick = [this] { Button29Click(); };
    CheckBox15->OnClick = [this] { CheckBox15Click(); };

    PlaceCalculationTab(*this);
    FCalcObserver = std::make_unique<TMainWindowCalcObserver>(*this);
    SetCalcObserver(FCalcObserver.get());
}

// ---------------------------------------------------------------- refresh

void TForm1::RefreshCalculationTab()
{
    TFLUGZEUG *a = SceneAircraft();
    const bool hasWing = SceneCurrentWing() != nullptr;
    TEdit *const valueFields[] = {Edit25, Edit26, Edit28, Edit35, Edit36, Edit37, Edit38, Edit42, Edit45,
                                  Edit50, Edit51, Edit52, Edit53, Edit56, Edit57, Edit58, Edit59, Edit73};
    QWidget *const others[] = {Button33, Button29, RadioButton1, RadioButton2, RadioButton3, RadioButton4,
                               RadioButton5, UpDown35, UpDown36, UpDown37, UpDown38, UpDown39, UpDown40,
                               UpDown43, UpDown44, UpDown45, UpDown46, UpDown47, UpDown48, CheckBox15,
                               // every run reads the wake and bubble switches afresh
                               CheckBox1, CheckBox5, CheckBox6};
    if (!hasWing || RunActive()) {
        for (TEdit *e : valueFields) {
            e->SetText(QString());
            e->SetEnabled(false);
        }
        for (QWidget *w : others)
            w->setEnabled(false);
        return;
    }
    // Between the steps of a sweep the fields show the values (the next step's
    // design calculation reads its target from them) but take no input.
    const bool usable = !CalculationActive();
    for (QWidget *w : others)
        w->setEnabled(usable);

    auto value = [usable](TEdit *e, const QString &text, int colour = clDefault) {
        e->SetEnabled(usable);
        e->SetText(text);
        e->SetColor(colour);
        e->update();
    };
    const int designColour = ResultsValid ? clDefault : InvalidValueColour;
    value(Edit25, FieldNumberText(a->Alpha), designColour);
    value(Edit26, FieldNumberText(a->CA), designColour);
    value(Edit28, FieldNumberText(a->StaticMargin), designColour);
    value(Edit35, FieldNumberText(a->CgPosition.x), designColour);
    value(Edit36, FieldNumberText(a->FlightSpeed), designColour);
    if (a->DesignMode >= 1 && a->DesignMode <= 5)
        DesignModeButton(a->DesignMode)->SetChecked(true);
    else
        for (int m = 1; m <= 5; ++m)
            DesignModeButton(m)->SetChecked(false);

    value(Edit50, FieldNumberText(a->Beta));
    value(Edit52, FieldNumberText(a->FuselageCrossSection, 6));
    value(Edit53, FieldNumberText(a->CwFuselage));
    value(Edit51, FieldNumberText(a->CwInterference));
    value(Edit37, QString::number(a->WakeElementCount));
    value(Edit38, FieldNumberText(a->WakeLength));
    value(Edit45, QString::number(a->MaxIterations));
    long long panels = 0;
    for (int w = 0; w < a->WingCount(); ++w) {
        const TLIST2D &grid = a->GetWing(w)->Panels;
        for (int r = 0; r < grid.RowCount(); ++r)
            panels += grid.RowLength(r);
    }
    value(Edit42, QString::number(panels));

    // Results keep their last texts while they are not valid.
    const std::pair<TEdit *, double> results[] = {{Edit56, a->GlideRatio}, {Edit57, a->ClimbFactor},
                                                  {Edit58, a->GlideAngle}, {Edit59, a->SinkRate},
                                                  {Edit73, a->DragForce}};
    for (const auto &[e, v] : results) {
        if (ResultsValid)
            value(e, FieldNumberText(v));
        else
            e->SetColor(InvalidValueColour);
    }
}

// ---------------------------------------------------------------- run and stop

bool TForm1::RunOnce()
{
    TCalculationScope scope(*this);
    if (!Szene || !Szene->Aircraft)
        return false;
    return Szene->Run(CheckBox1->Checked(), CheckBox5->Checked());
}

void TForm1::Button28Click() { RunOnce(); }

void TForm1::Button30Click()
{
    StopRequested = true;
    // A stability search would go on with the next angle and take the
    // margin the stopped calculation put back as that angle's.
    if (StabilitySearchRunning)
        StabilityTestStop = true;
    for (TProgressBar *bar : {ProgressBar3, ProgressBar2}) {
        bar->SetPosition(0);
        bar->repaint();
    }
    CalculationRunning = false;
    RedrawViews();
    StatusBar1->SetPanelText(2, QString());
    StatusBar1->repaint();
    RefreshControls();
}

void TForm1::Button36Click() { Button30Click(); }

// ---------------------------------------------------------------- design calculation

void TForm1::Button33Click()
{
    // A sweep clicks it between its steps; a calculation under way does not.
    if (!Szene || !Szene->Aircraft || RunActive())
        return;
    TCalculationScope scope(*this);
    if (!PolarSweepRunning)
        CalcStartTicks = std::uint32_t(GetTickCount64());
    TDesignInputs in;
    for (int mode = 1; mode <= 5; ++mode)
        if (DesignModeButton(mode)->Checked()) {
            in.Mode = mode;
            break;
        }
    auto read = [](TEdit *e) { return DesignValueFromText(e->Text().toStdString()); };
    in.Alpha = read(Edit25);
    in.CA = read(Edit26);
    in.StaticMargin = read(Edit28);
    in.CgX = read(Edit35);
    in.Speed = read(Edit36);
    TMainWindowDesignHost host(*this);
    RunDesignCalculation(*Szene, in, host, WriteLinearSystemFlag);
}

void TForm1::Button29Click() { Form8->Show(); }

// ---------------------------------------------------------------- design mode

TRadioButton *TForm1::DesignModeButton(int mode) const
{
    TRadioButton *const buttons[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5};
    return buttons[std::clamp(mode, 1, 5) - 1];
}

void TForm1::SelectDesignMode(int mode)
{
    if (Szene && Szene->Aircraft)
        Szene->Aircraft->DesignMode = std::uint8_t(mode);
    DesignModeButton(mode)->SetChecked(true);
    RefreshControls();
}

void TForm1::RadioButtonModeClick(int mode) { SelectDesignMode(mode); }

void TForm1::DesignFieldClick(TEdit *edit, int mode)
{
    // The refresh rewrites every field; what the user is typing here stays,
    // and so do the cursor and the selection (a double or triple click
    // selects the value so that what is typed next replaces it).
    const bool editing = edit->Modified();
    const QString typed = edit->Text();
    const TEdit::TCaret caret = edit->Caret();
    SelectDesignMode(mode);
    if (!edit->isEnabled())
        return;
    if (editing) {
        edit->SetText(typed);
        edit->SetModified(true);
    }
    if (edit->Text() == typed)
        edit->SetCaret(caret);
}

// ---------------------------------------------------------------- presets

void TForm1::DragPresetClick(double TFLUGZEUG::*member, double value)
{
    if (!Szene || !Szene->Aircraft || CalculationActive())
        return;
    Szene->Aircraft.get()->*member = value;
    PushUndoSnapshot();
    ResultsValid = false;
    RefreshControls();
    RedrawViews();
}

void TForm1::CheckBox15Click()
{
    if (!Szene || !Szene->Aircraft || CalculationActive())
        return;
    TFLUGZEUG &a = *Szene->Aircraft;
    a.AirDensity = CheckBox15->Checked() ? 1000.0 : 1.225;
    a.Altitude = TSZENE::AltitudeAtDensity(a.AirDensity);
    PushUndoSnapshot();
    ResultsValid = false;
    RefreshControls();
    RedrawViews();
}
