/*
 * Window for the stability-margin searches: one page runs the bisection and the other Brent's
 * method, over the angle bounds, target margin, tolerances and limit typed into its fields. Each
 * start first checks that a calculation can run and that the aircraft is heavy enough. It then
 * reads the fields in order, stopping at the first bad one, and hands the search a
 * TWindowSearchHost. That host gets each margin by running the main window's design calculation at
 * the angle, serves events so that the Stop buttons can raise StabilityTestStop, and writes
 * progress to the labels. The proposal buttons fill the angle fields from design calculations at a
 * set lift coefficient.
 */
#include "Unit22.h"

#include "Auslegung.h"
#include "Colors.h"
#include "Dialogs.h"
#include "FieldCommit.h"
#include "FormPositionStore.h"
#include "Hauptfenster.h"
#include "OutsideTools.h"
#include "Routinen.h"
#include "T_Szene.h"

#include <QApplication>

#include <cmath>
#include <optional>

TForm22 *Form22 = nullptr;
// Raised by either Stop button, cleared when a search starts, and read by the host's StopRequested
// after serving events.
bool StabilityTestStop = false;
// True while any search handler runs; TSearchRunning sets and restores it.
bool StabilitySearchRunning = false;

namespace {
// Marks a search as running until its handler returns (a search started
// from within another leaves the flag set for the outer one). The controls
// that wait for the search's end are enabled again when it ends.
class TSearchRunning {
public:
    // Outer keeps the value found on entry, so a nested search puts back the outer one's true
    // instead of clearing it.
    TSearchRunning() : Outer(StabilitySearchRunning) { StabilitySearchRunning = true; }
    ~TSearchRunning()
    {
        StabilitySearchRunning = Outer;
        // Only the outermost search refreshes the main window's controls, once nothing is running
        // any more.
        if (!Outer && Form1)
            Form1->RefreshControls();
    }
    TSearchRunning(const TSearchRunning &) = delete;
    TSearchRunning &operator=(const TSearchRunning &) = delete;

private:
    bool Outer;
};
} // namespace

// The Brent state outlives each search, but BrentSearch starts it at status 0 every time, so no
// values carry over.
TBrentState BrentState;

namespace {

// Numbers are shown with a decimal comma, the same way the fields' default texts are written.
QString Comma(double x) { return QString::fromStdString(FloatToStrComma(x)); }

// A field's number, "." or ","; message 2 when it is none.
std::optional<double> FieldNumber(TEdit *e)
{
    try {
        return StrToFloatAny(e->Text().toStdString());
    } catch (const EConvertError &) {
        Form1->ShowTextDialog(2, e);
        e->SetFocus();
        return std::nullopt;
    }
}

// Only whole numbers are accepted, through ParseInteger; a failure is handled the same way as in
// FieldNumber.
std::optional<int> FieldInteger(TEdit *e)
{
    int v = 0;
    if (ParseInteger(e->Text().toStdString(), v))
        return v;
    Form1->ShowTextDialog(2, e);
    e->SetFocus();
    return std::nullopt;
}

// The margin at an angle: a design calculation with the angle given.
double MarginAt(double alpha)
{
    // As the click on the mode's button: the aircraft's design mode follows,
    // so the refreshes, a later calculation and the project keep the mode the
    // shown results come from.
    Form1->SelectDesignMode(1);
    // The angle reaches the calculation through the main window's field, which the design
    // calculation reads.
    Form1->Edit25->SetText(Comma(alpha));
    Form1->Button33Click();
    // Without a scene or aircraft the margin counts as 0.
    return Szene && Szene->Aircraft ? Szene->Aircraft->StaticMargin : 0.0;
}

class TWindowSearchHost final : public TStabilitySearchHost {
public:
    TWindowSearchHost(TForm22 &form, TEdit *limitField) : F(form), LimitField(limitField) {}
    double MarginAt(double alpha) override { return ::MarginAt(alpha); }
    bool StopRequested() override
    {
        // Events are served here so that a click on Stop reaches Button2Click while the search
        // loop is running.
        QApplication::processEvents();
        return StabilityTestStop;
    }
    void ShowInterval(double left, double right) override
    {
        F.Label7->SetCaption(QStringLiteral("Alfa links :") + PlatformNumberText(left));
        F.Label8->SetCaption(QStringLiteral("Alfa rechts :") + PlatformNumberText(right));
    }
    void ShowRun(int i) override { F.Label5->SetCaption(QStringLiteral("Durchlauf :") + QString::number(i)); }
    void ShowMargin(double margin, double alpha) override
    {
        F.Label6->SetCaption(QStringLiteral("Derzeitiges Stabi [% von lmy] :") + Comma(margin) +
                             QStringLiteral(" bei Alfa [°]=") + Comma(alpha));
    }
    void ShowBracket(double minimum, double maximum) override
    {
        F.Label18->SetCaption(QStringLiteral("Alfa min=") + Comma(minimum) + QStringLiteral("   Alfa max=") +
                              Comma(maximum));
    }
    void ShowStatus(std::int32_t status) override
    {
        F.Label15->SetCaption(QStringLiteral("Status: ") + QString::number(status));
    }
    void LimitPassed() override { LimitField->SetColor(clRed); }
    void Message(const std::string &text) override { ::ShowMessage(QString::fromStdString(text)); }

private:
    TForm22 &F;
    TEdit *LimitField;
};

} // namespace

// Both pages are built with fixed geometry. The default field texts match the TNestedIntervalInput
// and TBrentInput defaults and use a decimal comma, which FieldNumber accepts.
TForm22::TForm22() : TForm(QStringLiteral("Form22"))
{
    SetCaption(QStringLiteral("Stabi Testform"));
    SetStayOnTop(true);
    resize(600, 430);
    UsePositionStorage(FormPositionFile);

    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    PageControl1->setGeometry(6, 6, 588, 350);
    TabSheet1 = new TTabSheet(PageControl1, QStringLiteral("TabSheet1"), QStringLiteral("Schachltelungs-Verfahren"));
    TabSheet2 = new TTabSheet(PageControl1, QStringLiteral("TabSheet2"), QStringLiteral("Brent"));

    auto label = [](QWidget *parent, const char *name, const QString &caption, int x, int y, int w = 200) {
        auto *l = new TLabel(parent, QString::fromLatin1(name), caption);
        l->setGeometry(x, y, w, 18);
        return l;
    };
    auto edit = [](QWidget *parent, const char *name, const QString &text, int x, int y, int w = 160) {
        auto *e = new TEdit(parent, QString::fromLatin1(name), text);
        e->setGeometry(x, y, w, 22);
        return e;
    };
    auto button = [](QWidget *parent, const char *name, const QString &caption, int x, int y, int w) {
        auto *b = new TButton(parent, QString::fromLatin1(name), caption);
        b->setGeometry(x, y, w, 27);
        return b;
    };

    // Nested intervals.
    QWidget *p1 = TabSheet1;
    Label1 = label(p1, "Label1", QStringLiteral("Abbruchschranke"), 10, 14);
    Edit1 = edit(p1, "Edit1", QStringLiteral("0,000001"), 300, 12);
    Label2 = label(p1, "Label2", QStringLiteral("Gwünschtes Stabimaß [% von lmy]"), 10, 42, 230);
    Edit2 = edit(p1, "Edit2", QStringLiteral("7"), 300, 40);
    Label3 = label(p1, "Label3", QStringLiteral("Alfa Start [°]"), 10, 70);
    Edit3 = edit(p1, "Edit3", QStringLiteral("0"), 300, 68);
    Label4 = label(p1, "Label4", QStringLiteral("Alfa Ende [°)"), 10, 98);
    Edit4 = edit(p1, "Edit4", QStringLiteral("12"), 300, 96);
    Label9 = label(p1, "Label9", QStringLiteral("Max Iteration"), 10, 126);
    Edit5 = edit(p1, "Edit5", QStringLiteral("30"), 300, 124);
    // When checked, the proposal button also estimates the end angle; the same holds for CheckBox2
    // on the Brent page.
    CheckBox1 = new TCheckBox(p1, QStringLiteral("CheckBox1"), QStringLiteral("Alfa Ende per ln(Re_const) nähern"));
    CheckBox1->setGeometry(10, 156, 300, 20);
    CheckBox1->SetChecked(true);
    Button3 = button(p1, "Button3", QStringLiteral("Alfa0 für Start-Alfa berechnen"), 10, 182, 260);
    Button1 = button(p1, "Button1", QStringLiteral("Iteration Start"), 10, 220, 130);
    Button2 = button(p1, "Button2", QStringLiteral("Stop"), 150, 220, 80);
    Label7 = label(p1, "Label7", QStringLiteral("Alfa links :"), 10, 262, 560);
    Label8 = label(p1, "Label8", QStringLiteral("Alfa rechts :"), 10, 284, 560);

    // Brent.
    QWidget *p2 = TabSheet2;
    Label10 = label(p2, "Label10", QStringLiteral("Abbruchschranke (alle Stellen)"), 10, 10, 286);
    Edit6 = edit(p2, "Edit6", QStringLiteral("0,000001"), 300, 8);
    Label11 = label(p2, "Label11", QStringLiteral("Gwünschtes Stabimaß [% von lmy]"), 10, 36, 230);
    Edit7 = edit(p2, "Edit7", QStringLiteral("7"), 300, 34);
    Label12 = label(p2, "Label12", QStringLiteral("Alfa Start [°]"), 10, 62);
    Edit8 = edit(p2, "Edit8", QStringLiteral("0"), 300, 60);
    Label13 = label(p2, "Label13", QStringLiteral("Alfa Ende [°)"), 10, 88);
    Edit9 = edit(p2, "Edit9", QStringLiteral("12"), 300, 86);
    Label14 = label(p2, "Label14", QStringLiteral("Max Iteration"), 10, 114);
    Edit10 = edit(p2, "Edit10", QStringLiteral("30"), 300, 112);
    Label16 = label(p2, "Label16",
                    QStringLiteral("Faktor t , der Wert t = 1.0e-03 reicht nicht aus  ,um an die Grenzen zu kommen"),
                    10, 140, 570);
    Label17 = label(p2, "Label17",
                    QStringLiteral("Muß um einiges kleiner sein wie der Wert der Abbruchschranke !"), 10, 158, 570);
    Edit11 = edit(p2, "Edit11", QStringLiteral("0,0000000001"), 300, 178);
    CheckBox2 = new TCheckBox(p2, QStringLiteral("CheckBox2"), QStringLiteral("Alfa Ende per ln(Re_const) nähern"));
    CheckBox2->setGeometry(10, 206, 300, 20);
    CheckBox2->SetChecked(true);
    CheckBox3 = new TCheckBox(p2, QStringLiteral("CheckBox3"),
                              QStringLiteral("Abbruch bei Konvergenzverlust  Status<Durchlauf"));
    CheckBox3->setGeometry(10, 226, 400, 20);
    CheckBox3->SetChecked(true);
    Button4 = button(p2, "Button4", QStringLiteral("Start-Alfa für Ca=0.001 berechnen"), 10, 250, 260);
    Button5 = button(p2, "Button5", QStringLiteral("Iteration Start"), 300, 250, 130);
    Button6 = button(p2, "Button6", QStringLiteral("Stop"), 440, 250, 80);
    Label15 = label(p2, "Label15", QStringLiteral("Status:"), 10, 284, 120);
    Label18 = label(p2, "Label18", QStringLiteral("Label18"), 130, 284, 440);

    Label5 = label(this, "Label5", QStringLiteral("Durchlauf :"), 12, 366, 580);
    Label6 = label(this, "Label6", QStringLiteral("Derzeitiges Stabi :"), 12, 390, 580);

    // Both Stop buttons end in Button2Click.
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    Button3->OnClick = [this] { Button3Click(); };
    Button4->OnClick = [this] { Button4Click(); };
    Button5->OnClick = [this] { Button5Click(); };
    Button6->OnClick = [this] { Button6Click(); };
}

bool TForm22::SearchCanStart()
{
    // Without surfaces no calculation can run ("Berechnung starten" is
    // greyed): every step of a search would fail on its own, with message
    // or undo step.
    return !CalculationActive() && Szene && Szene->Aircraft && Szene->Aircraft->WingCount() > 0;
}

bool TForm22::SearchMayStart()
{
    // A value still being typed in the main window is committed first; if that fails, nothing
    // starts.
    if (!SearchCanStart() || !Form1->CommitPendingEntry())
        return false;
    // Too light an aircraft: every step's calculation refused with message
    // 33, and the search took the model's old margin as each step's result.
    TFLUGZEUG &a = *Szene->Aircraft;
    // The mass is recomputed before the check, so the check sees the current mass and not a stored
    // one.
    a.ComputeTotalMass();
    if (a.TotalMass < MinimumDesignMass) {
        Form1->ShowTextDialog(33);
        return false;
    }
    return true;
}

void TForm22::ProposeStartAngle(bool brentPage)
{
    // Nothing starts beside a design calculation, sweep or search under
    // way (here and in the searches below): each calculation of ours would
    // return at once, and its passing values would be taken as results.
    if (!SearchMayStart())
        return;
    TFLUGZEUG &a = *Szene->Aircraft;
    // Mode 2 takes the lift coefficient from Edit26 and yields the angle: 0 gives the zero-lift
    // angle on the bisection page, and 0.001 is used on the Brent page.
    Form1->SelectDesignMode(2);
    if (brentPage) {
        a.CA = 0.001;
        Form1->Edit26->SetText(QStringLiteral("0.001"));
    } else {
        Form1->Edit26->SetText(QStringLiteral("0"));
    }
    Form1->Button33Click();
    // A stopped calculation has put the angle back: it is no start angle,
    // and the stop ends the proposal.
    if (StopRequested)
        return;
    (brentPage ? Edit8 : Edit3)->SetText(Comma(a.Alpha));
    if ((brentPage ? CheckBox2 : CheckBox1)->Checked()) {
        // A second calculation, in mode 1 and one degree higher, supplies the CA used for the end
        // estimate.
        Form1->SelectDesignMode(1);
        Form1->Edit25->SetText(Comma(a.Alpha + 1.0));
        Form1->Button33Click();
        if (StopRequested)
            return;
        // ln(sqrt(CA)·Re), taken as an angle in degrees. Without lift (a
        // lone fin, a failed calculation) it is no number: the field keeps
        // its value rather than show "-Inf", which no search could start from.
        const double re = a.RefChord * a.FlightSpeed * 70000.0;
        // Example: CA 0.25 and re 1e6 give sqrt 0.5 and ln(500000) ≈ 13.1, which is written as the
        // end angle.
        const double end = std::log(std::sqrt(a.CA) * re);
        if (std::isfinite(end))
            (brentPage ? Edit9 : Edit4)->SetText(Comma(end));
    }
}

void TForm22::Button3Click() { ProposeStartAngle(false); }
void TForm22::Button4Click() { ProposeStartAngle(true); }

void TForm22::Button1Click()
{
    if (!SearchMayStart())
        return;
    const auto limit = FieldInteger(Edit5);
    // Each field is read only after the one before it was valid, so only the first bad field
    // raises message 2. The order is limit, tolerance, wanted, left, right.
    const auto tolerance = limit ? FieldNumber(Edit1) : std::nullopt;
    const auto wanted = tolerance ? FieldNumber(Edit2) : std::nullopt;
    const auto left = wanted ? FieldNumber(Edit3) : std::nullopt;
    const auto right = left ? FieldNumber(Edit4) : std::nullopt;
    if (!right)
        return;
    // Mode 1 is selected once here, and MarginAt selects it again before every calculation.
    Form1->SelectDesignMode(1);
    // The flag is cleared before the search starts, so a stop left from an earlier search does not
    // end this one at its first check.
    StabilityTestStop = false;
    const TSearchRunning running;
    TWindowSearchHost host(*this, Edit5);
    // The braces follow TNestedIntervalInput's member order (tolerance, wanted, left, right,
    // limit). The result is dropped because the labels and messages have already reported how the
    // search ended.
    NestedIntervalSearch({*tolerance, *wanted, *left, *right, *limit}, host);
}

void TForm22::Button5Click()
{
    if (!SearchMayStart())
        return;
    // Labels from the previous Brent run are reset before the fields are read.
    Label6->SetCaption(QStringLiteral("Derzeitiges Stabi [% von lmy] :"));
    Label18->SetCaption(QStringLiteral("Alfa mn=   Alfa max="));
    // LimitPassed may have turned this field red in the previous run.
    Edit10->SetColor(clDefault);
    const auto limit = FieldInteger(Edit10);
    // Read order: limit, A, B, t, tolerance, wanted; only the first bad field raises message 2.
    const auto a = limit ? FieldNumber(Edit8) : std::nullopt;
    const auto b = a ? FieldNumber(Edit9) : std::nullopt;
    const auto t = b ? FieldNumber(Edit11) : std::nullopt;
    const auto tolerance = t ? FieldNumber(Edit6) : std::nullopt;
    const auto wanted = tolerance ? FieldNumber(Edit7) : std::nullopt;
    if (!wanted)
        return;
    StabilityTestStop = false;
    const TSearchRunning running;
    TWindowSearchHost host(*this, Edit10);
    TBrentInput in;
    in.Tolerance = *tolerance;
    in.Wanted = *wanted;
    in.A = *a;
    in.B = *b;
    in.T = *t;
    in.Limit = *limit;
    in.StopOnConvergenceLoss = CheckBox3->Checked();
    // BrentState is passed by reference and keeps the last bracket after the search ends.
    BrentSearch(in, host, BrentState);
}

void TForm22::Button2Click()
{
    // The search sees the flag at its next StopRequested call, which comes between margin
    // calculations.
    StabilityTestStop = true;
    Form1->Button30Click();
}

// The Brent page's Stop does the same as the bisection page's.
void TForm22::Button6Click() { Button2Click(); }
