/*
 * Main window of the propeller calculation, with three tabs of input fields, a progress bar, a
 * result memo and a menu. Fields() copies the controls into a FieldTexts value and ShowFields()
 * writes one back. Input checking, calculation, loading and saving all work on that value in the
 * zezizod functions, so the window copies in, calls and shows the result. FQuiet is raised by
 * scoped rollbacks while the program writes fields, and change handlers then ignore those writes.
 * FCalculating and FCloseAfterCalculation, together with the Observer's event polls, let stop,
 * minimisation and closing act during a run.
 */
#include "Propeller1.h"

#include "Dialogs.h"
#include "Propelle_GasAutomatik.h"
#include "Propelle_vWarnung.h"
#include "Propeller_Dialogteile.h"
#include "Propeller_Graph.h"
#include "Propeller_Info.h"
#include "Propeller_Start.h"
#include "Propeller_n100.h"
#include "Propeller_speichern.h"
#include "Routinen.h"

#include <QRegularExpression>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QValidator>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using namespace zezizod;

TWin1 *Win1 = nullptr;

namespace {

// Conversions at every boundary to the zezizod functions, which take and give std::string.
QString Q(const std::string &s) { return QString::fromStdString(s); }
std::string S(const QString &s) { return s.toStdString(); }

// Light red of a field whose value the result does not reach.
constexpr TColor WarningColour = 255 | (168 << 8) | (168 << 16);

// Filter of the open and save dialogs for data files and templates; each dialog sets ".fap" as its
// default suffix.
const char *const DataFilter = "Propellerdaten [*.fap] (*.fap);;Vorlage [*.fad] (*.fad)";

// Limits what the user types to one character. Unlike a line edit's maximum
// length it leaves a longer text written by the program whole: a count read
// from a file must reach the input check as it stands, not cut to its first
// digit.
class OneTypedCharacter : public QValidator {
public:
    using QValidator::QValidator;
    // Only the length is judged, so any single character or an empty text passes while typing; the
    // input check later judges what the character is.
    State validate(QString &input, int &) const override { return input.size() <= 1 ? Acceptable : Invalid; }
};

} // namespace

// What a running calculation reports to the window; the polls let pending
// events through at most every 30 ms, so the stop button and the minimisation
// toggle work during the run.
class TWin1::Observer : public CalcObserver {
public:
    // Holds a reference only: an Observer lives on Calculate's stack for one run and must not
    // outlive the window.
    explicit Observer(TWin1 &w) : W(w) {}
    bool StopRequested() override
    {
        Application().ProcessMessagesThrottled();
        // Any of three things ends the run: the stop button held down, a stop recorded by its
        // click, or a close asked for during the run.
        return W.Button_Stop->Down() || W.FStopPressed || W.FCloseAfterCalculation;
    }
    // Read at each poll, so switching min. Gas during a run takes effect in that same run.
    bool MinimiseRequested() override { return W.SpeedButton_minGas->Down(); }
    void Progress(int position) override
    {
        // The position is measured against ProgressMaximum, the range set in BuildControls.
        W.ProgressBar1->SetPosition(position);
        Application().ProcessMessagesThrottled();
    }
    void SlipShown(double slip) override { W.Label_f->SetCaption(Q(FloatToText(slip))); }
    void StatusText(const std::vector<std::string> &lines) override { W.SetMemoLines(lines); }
    // A warning is appended, while StatusText replaces the whole memo.
    void Warning(const std::string &line) override { W.Memo_Ausgabe->appendPlainText(Q(line)); }
    void FieldsWritten(const FieldTexts &f) override
    {
        // With FQuiet raised, the writes to Edit_n and Edit_Strom_akt do not mark the document,
        // clear the memo or start a new estimate; the old value comes back when the scope ends.
        const QScopedValueRollback quiet(W.FQuiet, W.FQuiet + 1);
        W.Edit_n->SetText(Q(f.Edit_n));
        W.Edit_Strom_akt->SetText(Q(f.Edit_Strom_akt));
        // Only a changed throttle is written. Because its handler is silenced, the document is
        // marked here, and the throttle label and motor hint are refreshed from the new field
        // values.
        if (W.TrackBar_Gas->Position() != f.TrackBar_Gas) {
            W.TrackBar_Gas->SetPosition(f.TrackBar_Gas);
            W.SetModified("neu");
            const MotorRpmEstimate e = zezizod::UpdateMotorRpm(f);
            W.Label_Gas->SetCaption(Q(e.Label_Gas));
            W.Label_Motorhinweis->SetCaption(Q(e.Label_Motorhinweis));
        }
    }

private:
    TWin1 &W;
};

TWin1::TWin1() : TForm(QStringLiteral("Win1"))
{
    SetCaption(QString::fromUtf8(VersionText));
    setFont(WindowFont());
    // No maximise button, since BuildControls fixes the window's size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Order matters: BuildMenus makes the layout and FClient, which BuildControls fills. Handlers
    // are connected last, so the texts and positions set while building reach none of them.
    BuildMenus();
    BuildControls();
    ConnectHandlers();
    OnCloseQuery = [this](bool &CanClose) { FormCloseQuery(CanClose); };
    // The menu keys win over the fields' own keys (Ctrl+E is "Öffnen", not
    // the end of the line).
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->installEventFilter(this);
    CenterOnScreen(this);
}

void TWin1::BuildMenus()
{
    // The layout gives the menu bar its own row and puts every control into FClient below it, so
    // control coordinates start under the menu.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MainMenu1 = new TMainMenu(this, QStringLiteral("MainMenu1"));
    layout->setMenuBar(MainMenu1);
    FClient = new QWidget(this);
    FClient->setObjectName(QStringLiteral("Client"));
    layout->addWidget(FClient);

    // Creates an item under parent; an empty key sequence leaves the item without a shortcut.
    auto item = [this](TMenuItem *parent, const char *name, const QString &caption, QKeySequence key = {}) {
        auto *i = new TMenuItem(this, QString::fromLatin1(name), caption);
        i->setShortcut(key);
        parent->Add(i);
        return i;
    };
    Datei1 = MainMenu1->Add(new TMenuItem(this, QStringLiteral("Datei1"), QStringLiteral("&Datei")));
    N1 = item(Datei1, "N1", QStringLiteral("Öffnen"), QKeySequence(Qt::CTRL | Qt::Key_E));
    Speichern1 = item(Datei1, "Speichern1", QStringLiteral("&Speichern"), QKeySequence(Qt::CTRL | Qt::Key_S));
    DateiSpeichern1 =
        item(Datei1, "DateiSpeichern1", QStringLiteral("Speichern &unter"), QKeySequence(Qt::CTRL | Qt::Key_U));
    // Ctrl+E belongs to "Öffnen"; a second item with the same key would make
    // the key fire neither.
    Ergebnisspeichern1 = item(Datei1, "Ergebnisspeichern1", QStringLiteral("&Ergebnis speichern"));
    // The event filter lets Ctrl+X reach this item even in a field that would otherwise cut.
    Exportieren1 = item(Datei1, "Exportieren1", QStringLiteral("Ergebnis e&xportieren als Text"),
                        QKeySequence(Qt::CTRL | Qt::Key_X));
    Datei1->AddSeparator();
    Beenden1 = item(Datei1, "Beenden1", QStringLiteral("Beenden"), QKeySequence(Qt::CTRL | Qt::Key_B));

    Bearbeiten1 = MainMenu1->Add(new TMenuItem(this, QStringLiteral("Bearbeiten1"), QStringLiteral("&Bearbeiten")));
    Rechnen1 = item(Bearbeiten1, "Rechnen1", QStringLiteral("Rechnen"), QKeySequence(Qt::Key_F9));
    Bearbeiten1->AddSeparator();
    n100Werte1 = item(Bearbeiten1, "n100Werte1", QStringLiteral("n100-Werte..."), QKeySequence(Qt::CTRL | Qt::Key_N));
    Bearbeiten1->AddSeparator();
    Rechnungstoppen1 = item(Bearbeiten1, "Rechnungstoppen1", QStringLiteral("Rechnung &stoppen"),
                            QKeySequence(Qt::Key_F8));
    // Enabled only while Calculate runs.
    Rechnungstoppen1->SetEnabled(false);

    Hilfe1 = MainMenu1->Add(new TMenuItem(this, QStringLiteral("Hilfe1"), QStringLiteral("&?")));
    Info1 = item(Hilfe1, "Info1", QStringLiteral("&Info"), QKeySequence(Qt::CTRL | Qt::Key_I));
}

void TWin1::BuildControls()
{
    QWidget *c = FClient;
    // A width of 0 takes the label's own size hint; the height is always 16.
    auto label = [](QWidget *parent, const char *name, const QString &text, int x, int y, int w = 0) {
        auto *l = new TLabel(parent, QString::fromLatin1(name), text);
        l->move(x, y);
        l->resize(w > 0 ? w : l->sizeHint().width(), 16);
        return l;
    };
    auto edit = [](QWidget *parent, const char *name, const QString &text, const QString &hint, int x, int y,
                   int w) {
        auto *e = new TEdit(parent, QString::fromLatin1(name), text);
        e->setGeometry(x, y, w, 22);
        e->SetHint(hint);
        return e;
    };

    PageControl1 = new TPageControl(c, QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 8, 544, 180);
    TabSheet1 = new TTabSheet(PageControl1, QStringLiteral("TabSheet1"), QStringLiteral("Propellerdaten"));
    TabSheet3 = new TTabSheet(PageControl1, QStringLiteral("TabSheet3"), QStringLiteral("Fluggeschw., Drehzahl, Strom"));
    TabSheet2 = new TTabSheet(PageControl1, QStringLiteral("TabSheet2"), QStringLiteral("Motor-u. Akku-Daten"));

    // Propeller data: two columns of fields and the type buttons.
    QWidget *t1 = TabSheet1;
    Label_D = label(t1, "Label_D", QStringLiteral("Durchmesser"), 8, 11, 96);
    Edit_D = edit(t1, "Edit_D", QStringLiteral("11"), QStringLiteral("Propellerdurchmesser"), 106, 8, 40);
    Label_Ud = label(t1, "Label_Ud", QStringLiteral("\" X"), 150, 11, 30);
    Label_t = label(t1, "Label_t", QStringLiteral("max. Blattiefe"), 8, 39, 96);
    Edit_t = edit(t1, "Edit_t", QStringLiteral("2"), QStringLiteral("größte Blattbreite"), 106, 36, 40);
    Label_tu = label(t1, "Label_tu", QStringLiteral("cm"), 150, 39, 20);
    CheckBox_Blatt = new TCheckBox(t1, QStringLiteral("CheckBox_Blatt"));
    CheckBox_Blatt->setGeometry(172, 38, 20, 20);
    CheckBox_Blatt->SetHint(QStringLiteral("Balttiefe editierbar"));
    Label_B = label(t1, "Label_B", QStringLiteral("Blattzahl"), 8, 67, 96);
    Edit_B = edit(t1, "Edit_B", QStringLiteral("2"), QStringLiteral("Anzahl der Propellerblätter"), 106, 64, 22);
    // The validator limits only typing; a longer count written by ShowFields stays whole.
    Edit_B->setValidator(new OneTypedCharacter(Edit_B));
    Label_Form = label(t1, "Label_Form", QStringLiteral("Form"), 8, 95, 96);
    ComboBox_Form = new TComboBox(t1, QStringLiteral("ComboBox_Form"));
    // Fields() passes on the item index, so the order of these items is part of what the zezizod
    // functions receive.
    ComboBox_Form->addItems({QStringLiteral("CAM-Prop"), QStringLiteral("ellyptisch"), QStringLiteral("konvent."),
                             QStringLiteral("Classic")});
    ComboBox_Form->setGeometry(106, 92, 96, 22);

    Label_H = label(t1, "Label_H", QStringLiteral("Steigung"), 214, 11, 124);
    Edit_H = edit(t1, "Edit_H", QStringLiteral("6"), QStringLiteral("Propellersteigung gemessen bei 70% des Radius"),
                  350, 8, 40);
    Label_U = label(t1, "Label_U", QStringLiteral("\""), 394, 11, 20);
    Label_D0 = label(t1, "Label_D0", QStringLiteral("profilloser Bereich"), 214, 39, 124);
    Edit_D0 = edit(t1, "Edit_D0", QStringLiteral("5"), QStringLiteral("nichtprofilierter Bereich des Propellers"), 350,
                   36, 40);
    Label_D0u = label(t1, "Label_D0u", QStringLiteral("cm"), 394, 39, 20);
    Label_Mittel = label(t1, "Label_Mittel", QStringLiteral("Mittelstückschränkung"), 214, 67, 124);
    Edit_Mittel = edit(t1, "Edit_Mittel", QStringLiteral("0"),
                       QStringLiteral("Schränkung des Mittelstücks bei Klapppropellr "), 350, 64, 40);
    Label_Mittel1 = label(t1, "Label_Mittel1", QStringLiteral("°"), 394, 67, 20);
    // The Schubrohr row sits on the same spot as the Mittel row; ApplyTypeLook shows at most one
    // of the two.
    Label_Schub = label(t1, "Label_Schub", QStringLiteral("Schubrohrverjüngung"), 214, 67, 124);
    Edit_Schubrohr = edit(t1, "Edit_Schubrohr", QStringLiteral("10"),
                          QStringLiteral("Verjüngung des Schubrohrs bei Impellern"), 350, 64, 40);
    Label_Schub1 = label(t1, "Label_Schub1", QStringLiteral("% "), 394, 67, 20);

    RadioButton_normal = new TRadioButton(t1, QStringLiteral("RadioButton_normal"), QStringLiteral("&geschränkter Prop"));
    RadioButton_normal->setGeometry(414, 8, 128, 22);
    RadioButton_normal->SetHint(QStringLiteral("größtenteils parallele Form die spitz zuläuft"));
    RadioButton_normal->SetChecked(true);
    RadioButton_Impeller = new TRadioButton(t1, QStringLiteral("RadioButton_Impeller"), QStringLiteral("&Impeller"));
    RadioButton_Impeller->setGeometry(414, 34, 128, 22);
    RadioButton_Heli = new TRadioButton(t1, QStringLiteral("RadioButton_Heli"), QStringLiteral("Heli-Rotor"));
    RadioButton_Heli->setGeometry(414, 60, 128, 22);

    // Flight speed, rpm and current.
    QWidget *t3 = TabSheet3;
    Label_Kraft = label(t3, "Label_Kraft", QStringLiteral("benötigte Kraft"), 8, 6, 90);
    Edit_Kraft = edit(t3, "Edit_Kraft", QStringLiteral("6"), {}, 8, 24, 60);
    Label_Kraftu = label(t3, "Label_Kraftu", QStringLiteral("N"), 72, 27, 20);
    Label_v = label(t3, "Label_v", QStringLiteral("Fluggeschwindigkeit"), 104, 6, 110);
    Edit_vf = edit(t3, "Edit_vf", QStringLiteral("6"), QStringLiteral("zu erwartende Fluggeschwindigkeit relativ zur Luft"),
                   104, 24, 60);
    Label_vu = label(t3, "Label_vu", QStringLiteral("m/s"), 168, 27, 24);
    Label_n = label(t3, "Label_n", QStringLiteral("Drehzahl"), 216, 6, 70);
    Edit_n = edit(t3, "Edit_n", QStringLiteral("5400"), QStringLiteral("gewünschte Motordrehzahl"), 216, 24, 56);
    // Read-only: it is filled from the rpm estimate and by the calculation.
    Edit_n->SetReadOnly(true);
    Label_nu = label(t3, "Label_nu", QStringLiteral("upm"), 276, 27, 28);
    Label_Strom = label(t3, "Label_Strom", QStringLiteral("max.Strom"), 316, 6, 70);
    Edit_Strom = edit(t3, "Edit_Strom", QStringLiteral("19"), {}, 316, 24, 48);
    Label_Stromu = label(t3, "Label_Stromu", QStringLiteral("A"), 368, 27, 12);
    // Copies the actual current into the maximum-current field.
    SpeedButton1 = new TSpeedButton(t3, QStringLiteral("SpeedButton1"), QStringLiteral("<"));
    // Not checkable, unlike Stop and min. Gas: it acts as a plain push button.
    SpeedButton1->setCheckable(false);
    SpeedButton1->setGeometry(382, 24, 22, 22);
    Label_Stromakt = label(t3, "Label_Stromakt", QStringLiteral("realer Stom"), 410, 6, 80);
    Edit_Strom_akt = edit(t3, "Edit_Strom_akt", QStringLiteral("19"), {}, 410, 24, 48);
    Edit_Strom_akt->SetReadOnly(true);
    Label_Stromaktu = label(t3, "Label_Stromaktu", QStringLiteral("A"), 462, 27, 12);

    Label_Gas0 = label(t3, "Label_Gas0", QStringLiteral("0%"), 8, 66, 24);
    TrackBar_Gas = new TTrackBar(t3, QStringLiteral("TrackBar_Gas"), 1, 100, 5, 10, 10);
    // The throttle starts at full.
    TrackBar_Gas->SetPosition(100);
    TrackBar_Gas->setGeometry(32, 58, 300, 32);
    Label_Gas100 = label(t3, "Label_Gas100", QStringLiteral("100%"), 336, 66, 34);
    Label_Gas = label(t3, "Label_Gas", QStringLiteral("Gas 100%"), 32, 94, 300);
    SpeedButton_minGas = new TSpeedButton(t3, QStringLiteral("SpeedButton_minGas"), QStringLiteral("min. Gas..."));
    SpeedButton_minGas->setGeometry(410, 62, 90, 24);
    // Empty until hand-over mode sets its text in FormActivate.
    Label36 = label(t3, "Label36", {}, 8, 124, 400);

    // Motor and battery.
    QWidget *t2 = TabSheet2;
    Label_Motorhinweis = label(t2, "Label_Motorhinweis", QStringLiteral("Motordaten"), 8, 6, 240);
    QFont bold = font();
    bold.setBold(true);
    Label_Motorhinweis->setFont(bold);
    // Puts caption, field and unit side by side at x, x + 106 and x + 160, and stores the new
    // widgets through the referenced members.
    auto motorRow = [&](TLabel *&l, const char *ln, const QString &caption, TEdit *&e, const char *en,
                        const QString &text, TLabel *&u, const char *un, const QString &unit, int x, int y) {
        l = label(t2, ln, caption, x, y + 3, 104);
        e = edit(t2, en, text, {}, x + 106, y, 50);
        u = label(t2, un, unit, x + 160, y + 3, 40);
    };
    motorRow(Label_Ri, "Label_Ri", QStringLiteral("Innenwiderstand"), Edit_Ri, "Edit_Ri", QStringLiteral("100"),
             Label_Riu, "Label_Riu", QStringLiteral("mΩ"), 8, 26);
    motorRow(Label_EtaM, "Label_EtaM", QStringLiteral("Wirkungsgrad"), Edit_EtaM, "Edit_EtaM", QStringLiteral("80"),
             Label_EtaMu, "Label_EtaMu", QStringLiteral("%"), 8, 52);
    motorRow(Label_spezDreh, "Label_spezDreh", QStringLiteral("spez. Drehzahl"), Edit_spezDreh, "Edit_spezDreh",
             QStringLiteral("700"), Label_spezDrehu, "Label_spezDrehu", QStringLiteral("ump/V"), 8, 78);
    motorRow(Label_AkkuU, "Label_AkkuU", QStringLiteral("Spannung"), Edit_AkkuU, "Edit_AkkuU", QStringLiteral("12"),
             Label_AkkuUu, "Label_AkkuUu", QStringLiteral("V"), 8, 104);
    Label_Akku = label(t2, "Label_Akku", QStringLiteral("Akkudaten"), 280, 6, 120);
    Label_Akku->setFont(bold);
    motorRow(Label_Kap, "Label_Kap", QStringLiteral("Kapazität"), Edit_Kap, "Edit_Kap", QStringLiteral("2"), Label_Kapu,
             "Label_Kapu", QStringLiteral("Ah"), 280, 26);
    motorRow(Label_LR, "Label_LR", QStringLiteral("max.Entladung¹"), Edit_LR, "Edit_LR", QStringLiteral("20"),
             Label_LRu, "Label_LRu", QStringLiteral("1/h"), 280, 52);
    Label_Fussnote = new TLabel(t2, QStringLiteral("Label_Fussnote"),
                                QStringLiteral("¹Die max. Entladung ist der Strom angegeben als Vielfaches des Wertes "
                                               "der Kapazität  angegeben und oft mit \"C\" bezeichnet."));
    Label_Fussnote->setWordWrap(true);
    Label_Fussnote->setGeometry(280, 82, 250, 52);

    // Under the tabs: program label, progress, result memo, bottom row.
    Image1 = new TLabel(c, QStringLiteral("Image1"));
    Image1->setPixmap(PropellerPicture(24));
    Image1->setGeometry(8, 194, 24, 24);
    Label2 = label(c, "Label2", QString::fromUtf8(VersionText), 38, 198, 300);
    QFont programFont = font();
    programFont.setBold(true);
    programFont.setItalic(true);
    programFont.setPointSize(10);
    Label2->setFont(programFont);
    Label2->resize(300, 20);
    Label9 = label(c, "Label9", QStringLiteral("Ausgabe"), 8, 226, 56);
    ProgressBar1 = new TProgressBar(c, QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, ProgressMaximum);
    ProgressBar1->SetPosition(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(70, 226, 482, 14);
    Memo_Ausgabe = new TMemo(c, QStringLiteral("Memo_Ausgabe"));
    Memo_Ausgabe->SetReadOnly(true);
    QFont mono(QStringLiteral("Courier"), 10);
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFixedPitch(true);
    Memo_Ausgabe->setFont(mono);
    // No wrapping: the result lines form columns in a fixed-pitch font.
    Memo_Ausgabe->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo_Ausgabe->setGeometry(8, 246, 544, 262);

    CheckBox_Fa = new TCheckBox(c, QStringLiteral("CheckBox_Fa"), QStringLiteral("relative Werteverteilung"));
    CheckBox_Fa->SetHint(QStringLiteral("Auf-bzw.Vortriebsverteilung"));
    CheckBox_Fa->setGeometry(8, 518, 180, 22);
    // Enabled only after a calculation that reports a distribution.
    CheckBox_Fa->SetEnabled(false);
    QFont small = font();
    small.setPointSize(7);
    Label_f = label(c, "Label_f", {}, 200, 516, 60);
    Label_a = label(c, "Label_a", QStringLiteral("0"), 200, 530, 60);
    for (TLabel *l : {Label_f, Label_a}) {
        l->setFont(small);
        l->setStyleSheet(QStringLiteral("color: gray"));
        l->resize(60, 13);
    }
    Button_Stop = new TSpeedButton(c, QStringLiteral("Button_Stop"), QStringLiteral("Stop"));
    Button_Stop->SetHint(QStringLiteral("Stop!"));
    Button_Stop->setGeometry(352, 516, 70, 26);
    // Enabled only while Calculate runs.
    Button_Stop->SetEnabled(false);
    Button_Rechnen = new TButton(c, QStringLiteral("Button_Rechnen"), QStringLiteral("&Rechnen [F9]"));
    Button_Rechnen->setGeometry(432, 516, 120, 26);

    // With the normal type checked, the Mittel row shows and the Schubrohr row hides; the blade
    // depth starts read-only and hand-over mode starts off.
    ApplyTypeLook();
    SetEditTLook(false);
    SetHandOverLook(false);
    PageControl1->SetActivePage(TabSheet1);
    // The menu bar's height is added so the 550 pixels of controls fit under it; the size is then
    // fixed.
    resize(560, 550 + MainMenu1->sizeHint().height());
    setFixedSize(size());
}

void TWin1::ConnectHandlers()
{
    // Field changes: mark the document modified and/or clear the result memo.
    struct Change {
        TEdit *edit;
        bool modified, memo;
    };
    // Capacity and discharge mark the document but leave the result memo standing; every other
    // field in this table also clears it.
    for (const Change &ch : {Change{Edit_D, true, true}, Change{Edit_H, true, true}, Change{Edit_D0, true, true},
                             Change{Edit_B, true, true}, Change{Edit_Mittel, true, true},
                             Change{Edit_Schubrohr, true, true}, Change{Edit_Kraft, true, true},
                             Change{Edit_EtaM, true, true}, Change{Edit_t, true, true}, Change{Edit_Kap, true, false},
                             Change{Edit_LR, true, false}})
        ch.edit->OnChange = [this, ch] { FieldChanged(ch.modified, ch.memo); };
    // Motor values also give a new rpm estimate. FQuiet is checked here as well, because
    // UpdateMotorRpm would otherwise run on the program's own writes.
    for (TEdit *e : {Edit_Ri, Edit_spezDreh, Edit_AkkuU})
        e->OnChange = [this] {
            if (FQuiet)
                return;
            FieldChanged(true, true);
            UpdateMotorRpm();
        };
    Edit_Strom->OnChange = [this] {
        if (FQuiet)
            return;
        FieldChanged(true, true);
        UpdateMotorRpm();
        // The actual current follows the maximum as typed; a calculation later writes its own
        // value.
        Edit_Strom_akt->SetText(Edit_Strom->Text());
    };
    Edit_vf->OnChange = [this] { Edit_vfChange(); };
    ComboBox_Form->OnChange = [this] { FieldChanged(true, true); };
    TrackBar_Gas->OnChange = [this] { TrackBar_GasChange(); };
    for (TRadioButton *r : {RadioButton_normal, RadioButton_Impeller, RadioButton_Heli})
        r->OnClick = [this] { TypeButtonClick(); };
    CheckBox_Blatt->OnClick = [this] { CheckBox_BlattClick(); };
    CheckBox_Fa->OnClick = [this] { CheckBox_FaClick(); };
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    SpeedButton_minGas->OnClick = [this] { SpeedButton_minGasClick(); };
    Button_Stop->OnClick = [this] { Button_StopClick(); };
    Button_Rechnen->OnClick = [this] { RunCalculation(); };

    N1->OnClick = [this] { N1Click(); };
    Speichern1->OnClick = [this] { Speichern1Click(); };
    DateiSpeichern1->OnClick = [this] { DateiSpeichern1Click(); };
    Ergebnisspeichern1->OnClick = [this] { Ergebnisspeichern1Click(); };
    Exportieren1->OnClick = [this] { Exportieren1Click(); };
    Beenden1->OnClick = [this] { Close(); };
    Rechnen1->OnClick = [this] { Rechnen1Click(); };
    n100Werte1->OnClick = [this] { n100Werte1Click(); };
    Rechnungstoppen1->OnClick = [this] { Rechnungstoppen1Click(); };
    Info1->OnClick = [this] { Info1Click(); };
}

bool TWin1::eventFilter(QObject *watched, QEvent *event)
{
    // ShortcutOverride arrives before the field handles the key. Ignoring the event for a key that
    // an enabled menu item owns lets that shortcut fire instead of the field's own binding. Items
    // disabled during a run give their keys back to the fields.
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeyCombination key = static_cast<QKeyEvent *>(event)->keyCombination();
        for (const QAction *a : findChildren<TMenuItem *>())
            if (a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut()[0] == key) {
                event->ignore();
                return true;
            }
    }
    return TForm::eventFilter(watched, event);
}

bool TWin1::event(QEvent *e)
{
    // The base class handles the event first. Each activation while FFirstActivation is set queues
    // FormActivate, and that method returns at once after its first run.
    const bool done = TForm::event(e);
    // The start logic may show modal dialogs: it runs once the activation is
    // over.
    if (e->type() == QEvent::WindowActivate && FFirstActivation)
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    return done;
}

// ---------------------------------------------------------------- fields

FieldTexts TWin1::Fields() const
{
    FieldTexts f;
    // Heli is tested first, then Impeller; anything else counts as Normal.
    f.Type = RadioButton_Heli->Checked()       ? PropType::Heli
             : RadioButton_Impeller->Checked() ? PropType::Impeller
                                               : PropType::Normal;
    f.ComboBox_Form = ComboBox_Form->ItemIndex();
    f.Edit_D = S(Edit_D->Text());
    f.Edit_H = S(Edit_H->Text());
    f.Edit_D0 = S(Edit_D0->Text());
    f.Edit_B = S(Edit_B->Text());
    f.Edit_t = S(Edit_t->Text());
    f.Edit_Mittel = S(Edit_Mittel->Text());
    f.Edit_Schubrohr = S(Edit_Schubrohr->Text());
    f.Edit_Kraft = S(Edit_Kraft->Text());
    f.Edit_vf = S(Edit_vf->Text());
    f.Edit_n = S(Edit_n->Text());
    f.Edit_Strom = S(Edit_Strom->Text());
    f.Edit_Strom_akt = S(Edit_Strom_akt->Text());
    f.TrackBar_Gas = TrackBar_Gas->Position();
    f.Edit_Ri = S(Edit_Ri->Text());
    f.Edit_EtaM = S(Edit_EtaM->Text());
    f.Edit_spezDreh = S(Edit_spezDreh->Text());
    f.Edit_AkkuU = S(Edit_AkkuU->Text());
    f.Edit_Kap = S(Edit_Kap->Text());
    f.Edit_LR = S(Edit_LR->Text());
    return f;
}

void TWin1::ShowFields(const FieldTexts &f)
{
    // FQuiet stays raised for the whole method, so no write below reaches a change handler; nested
    // raises count up and unwind in turn.
    const QScopedValueRollback quiet(FQuiet, FQuiet + 1);
    // The values shown replace what was typed: each field then starts at
    // the beginning of its text (a long value read into a field typed in
    // before showed its end).
    DropTypedEntries();
    RadioButton_normal->SetChecked(f.Type == PropType::Normal);
    RadioButton_Impeller->SetChecked(f.Type == PropType::Impeller);
    RadioButton_Heli->SetChecked(f.Type == PropType::Heli);
    ComboBox_Form->SetItemIndex(f.ComboBox_Form);
    const std::pair<TEdit *, const std::string *> texts[] = {
        {Edit_D, &f.Edit_D},         {Edit_H, &f.Edit_H},
        {Edit_D0, &f.Edit_D0},       {Edit_B, &f.Edit_B},
        {Edit_t, &f.Edit_t},         {Edit_Mittel, &f.Edit_Mittel},
        {Edit_Schubrohr, &f.Edit_Schubrohr}, {Edit_Kraft, &f.Edit_Kraft},
        {Edit_vf, &f.Edit_vf},       {Edit_n, &f.Edit_n},
        {Edit_Strom, &f.Edit_Strom}, {Edit_Strom_akt, &f.Edit_Strom_akt},
        {Edit_Ri, &f.Edit_Ri},       {Edit_EtaM, &f.Edit_EtaM},
        {Edit_spezDreh, &f.Edit_spezDreh}, {Edit_AkkuU, &f.Edit_AkkuU},
        {Edit_Kap, &f.Edit_Kap},     {Edit_LR, &f.Edit_LR},
    };
    // A field is written only when its text differs, so an unchanged field keeps its cursor and
    // selection.
    for (const auto &[edit, text] : texts)
        if (edit->Text() != Q(*text))
            edit->SetText(Q(*text));
    // Set last and still quiet, so TrackBar_GasChange does not run its check here.
    TrackBar_Gas->SetPosition(f.TrackBar_Gas);
}

// Returns the message for the first field, in the table's order, that is empty or not one number;
// returns nullopt when every listed field passes. Edit_Schubrohr and Edit_Strom_akt are not in the
// table.
std::optional<QString> TWin1::UnsavableField() const
{
    // Pitch and speed are named as their labels read: they change for a rotor.
    const std::pair<TEdit *, QString> fields[] = {
        {Edit_D, QStringLiteral("Durchmesser")},
        {Edit_H, Label_H->Caption()},
        {Edit_D0, QStringLiteral("profilloser Bereich")},
        {Edit_B, QStringLiteral("Blattzahl")},
        {Edit_t, QStringLiteral("max. Blattiefe")},
        {Edit_vf, Label_v->Caption()},
        {Edit_n, QStringLiteral("Drehzahl")},
        {Edit_Mittel, QStringLiteral("Mittelstückschränkung")},
        {Edit_Kraft, QStringLiteral("benötigte Kraft")},
        {Edit_Ri, QStringLiteral("Innenwiderstand")},
        {Edit_EtaM, QStringLiteral("Wirkungsgrad")},
        {Edit_spezDreh, QStringLiteral("spez. Drehzahl")},
        {Edit_AkkuU, QStringLiteral("Spannung")},
        {Edit_Strom, QStringLiteral("max.Strom")},
        {Edit_Kap, QStringLiteral("Kapazität")},
        {Edit_LR, QStringLiteral("max.Entladung")},
    };
    // The file holds each value as one word that its reader takes for a number.
    for (const auto &[edit, caption] : fields) {
        // Trimmed as the reader trims, of ASCII blanks only: QString's own
        // trimming also took a no-break space, which was then saved into a
        // file that could not be read back.
        QString text = edit->Text();
        // Only ASCII whitespace counts as blank, so " 12\t" becomes "12", while a non-ASCII space
        // stays in the text and goes to the checks below.
        const auto blank = [](QChar c) { return c.unicode() < 128 && c.isSpace(); };
        while (!text.isEmpty() && blank(text.back()))
            text.chop(1);
        while (!text.isEmpty() && blank(text.front()))
            text.remove(0, 1);
        if (text.isEmpty())
            return QStringLiteral("Das Feld \"%1\" ist leer. Die Daten wurden nicht gespeichert.").arg(caption);
        // Whitespace inside the text makes more than one word, so "1 5" fails here without being
        // parsed.
        bool number = !text.contains(QRegularExpression(QStringLiteral("\\s")));
        if (number) {
            try {
                // Only whether the text parses matters and the value is dropped; any
                // std::exception counts as no number.
                ParseNumber(S(text));
            } catch (const std::exception &) {
                number = false;
            }
        }
        if (!number)
            return QStringLiteral("Das Feld \"%1\" enthält keine Zahl. Die Daten wurden nicht gespeichert.")
                .arg(caption);
    }
    return std::nullopt;
}

// One method both sets and asks: "neu" marks the document, "erfolgt" clears the mark, and any
// other word, such as "" at the call sites, only returns the current state.
bool TWin1::SetModified(const std::string &word)
{
    if (word == "neu")
        FModified = true;
    else if (word == "erfolgt")
        FModified = false;
    return FModified;
}

void TWin1::ClearMemo()
{
    Memo_Ausgabe->clear();
}

void TWin1::SetMemoLines(const std::vector<std::string> &lines)
{
    QStringList l;
    for (const std::string &s : lines)
        l << Q(s);
    Memo_Ausgabe->setPlainText(l.join(QLatin1Char('\n')));
}

std::vector<std::string> TWin1::MemoLines() const
{
    std::vector<std::string> lines;
    // An empty memo gives no lines, not one empty line.
    if (Memo_Ausgabe->Text().isEmpty())
        return lines;
    for (const QString &l : Memo_Ausgabe->Lines())
        lines.push_back(S(l));
    return lines;
}

void TWin1::FieldChanged(bool markModified, bool clearMemo)
{
    // Writes by the program run with FQuiet raised and are not user edits.
    if (FQuiet)
        return;
    if (markModified)
        SetModified("neu");
    if (clearMemo)
        ClearMemo();
    // Win2 hears of every user change, even when the memo stays.
    if (Win2)
        Win2->FieldsChanged();
}

void TWin1::UpdateMotorRpm()
{
    // Warning colours left by a calculation go back to the default before the new estimate.
    for (TEdit *e : {Edit_Strom, Edit_AkkuU, Edit_Kraft})
        e->SetColor(clDefault);
    // The estimate comes from the fields as they stand. Its rpm is written quietly, so the change
    // to Edit_n starts nothing.
    const MotorRpmEstimate e = zezizod::UpdateMotorRpm(Fields());
    const QScopedValueRollback quiet(FQuiet, FQuiet + 1);
    Edit_n->SetText(Q(e.Edit_n));
    Label_Gas->SetCaption(Q(e.Label_Gas));
    Label_Motorhinweis->SetCaption(Q(e.Label_Motorhinweis));
}

bool TWin1::CheckInputs()
{
    // The check runs on a copy, and the copy with any replaced values is shown back before the
    // message.
    const FieldTexts before = Fields();
    FieldTexts f = before;
    const InputCheck check = zezizod::CheckInputs(f);
    // Shown quietly, so the replacements reach no handler; FieldChanged below applies their effect
    // once.
    ShowFields(f);
    if (check.Replaced) {
        // A replaced value takes effect as if typed: the memo goes, and a
        // replaced motor value gives a new rpm estimate, from which the
        // calculation starts.
        FieldChanged(true, true);
        // Only a changed motor value gives a new estimate; a replaced diameter, for example,
        // clears the memo but keeps Edit_n.
        if (f.Edit_Ri != before.Edit_Ri || f.Edit_spezDreh != before.Edit_spezDreh ||
            f.Edit_AkkuU != before.Edit_AkkuU || f.Edit_Strom != before.Edit_Strom)
            UpdateMotorRpm();
    }
    if (!check.Message.empty())
        InformationBox(QString::fromUtf8(InputCheckTitle), Q(check.Message));
    // The message and the result are separate: a message can come with Ok true.
    return check.Ok;
}

// ---------------------------------------------------------------- looks

void TWin1::ApplyTypeLook()
{
    const bool heli = RadioButton_Heli->Checked();
    const bool impeller = RadioButton_Impeller->Checked();
    for (QWidget *w : {static_cast<QWidget *>(Label_Schub), static_cast<QWidget *>(Edit_Schubrohr),
                       static_cast<QWidget *>(Label_Schub1)})
        w->setVisible(impeller);
    for (QWidget *w : {static_cast<QWidget *>(Label_Mittel), static_cast<QWidget *>(Edit_Mittel),
                       static_cast<QWidget *>(Label_Mittel1)})
        w->setVisible(!heli && !impeller);
    // Heli changes the pitch and diameter units and the speed caption; UnsavableField reads these
    // captions for its messages.
    Label_H->SetCaption(heli ? QStringLiteral("Pitch") : QStringLiteral("Steigung"));
    Label_Ud->SetCaption(heli ? QStringLiteral("cm X") : QStringLiteral("\" X"));
    Label_U->SetCaption(heli ? QStringLiteral("°") : QStringLiteral("\""));
    Label_v->SetCaption(heli ? QStringLiteral("Steiggeschw.") : QStringLiteral("Fluggeschw."));
    // Heli and impeller take no blade form: the combo is set quietly so it marks nothing, and the
    // blade depth becomes editable. The checkbox is set after the quiet scope has ended.
    if (heli || impeller) {
        {
            const QScopedValueRollback quiet(FQuiet, FQuiet + 1);
            ComboBox_Form->SetItemIndex(FormNone);
        }
        CheckBox_Blatt->SetChecked(true);
    }
}

void TWin1::SetEditTLook(bool editable)
{
    Edit_t->SetReadOnly(!editable);
    Edit_t->setFrame(editable);
    // Editable means a framed field at normal height. Read-only means a smaller frameless field in
    // a button-like colour, so it reads like a label.
    if (editable) {
        Edit_t->SetColor(clDefault);
        Edit_t->setGeometry(Edit_t->x(), 36, 40, 22);
    } else {
        Edit_t->SetColor(TColorFromQColor(palette().color(QPalette::Button).lighter(115)));
        Edit_t->setGeometry(Edit_t->x(), 40, 35, 14);
    }
}

void TWin1::SetHandOverLook(bool handOver)
{
    for (TEdit *e : {Edit_Kraft, Edit_vf}) {
        // In hand-over mode, force and speed appear as frameless read-only text.
        e->SetReadOnly(handOver);
        e->setFrame(!handOver);
        if (handOver)
            e->setGeometry(e->x(), 28, e->width(), 14);
        else
            e->setGeometry(e->x(), 24, e->width(), 21);
    }
}

void TWin1::LockInputs(bool locked)
{
    const QWidget *inputs[] = {Edit_D,        Edit_B,         Edit_D0,        Edit_H,           Edit_t,
                               Edit_n,        Edit_vf,        Edit_Mittel,    Edit_Schubrohr,   Button_Rechnen,
                               ComboBox_Form, RadioButton_normal, RadioButton_Impeller, RadioButton_Heli,
                               CheckBox_Blatt, Edit_Kraft,    Edit_Ri,        Edit_EtaM,        Edit_spezDreh,
                               Edit_AkkuU,    Edit_Strom,     Edit_Strom_akt, Edit_Kap,         Edit_LR,
                               TrackBar_Gas,  SpeedButton1};
    // The array holds const pointers, so enabling needs a const_cast.
    for (const QWidget *w : inputs)
        const_cast<QWidget *>(w)->setEnabled(!locked);
    // Pending events are processed after the fields are enabled again and before the menu items
    // follow.
    if (!locked)
        Application().ProcessMessages();
    // Stop, Beenden and Info are not in this list and stay usable during a run; the locked items'
    // keys go back to the fields through the event filter.
    for (TMenuItem *m : {N1, Speichern1, DateiSpeichern1, Ergebnisspeichern1, Exportieren1, Rechnen1, n100Werte1})
        m->SetEnabled(!locked);
}

// ---------------------------------------------------------------- handlers

void TWin1::TypeButtonClick()
{
    // Unlike most handlers it does not check FQuiet.
    SetModified("neu");
    ClearMemo();
    ApplyTypeLook();
    if (Win2)
        Win2->FieldsChanged();
}

void TWin1::CheckBox_BlattClick()
{
    if (!FQuiet) {
        SetModified("neu");
        ClearMemo();
    }
    // The depth field's look follows the box also during quiet writes, such as those made by
    // ApplyTypeLook and LoadData.
    SetEditTLook(CheckBox_Blatt->Checked());
}

void TWin1::Edit_vfChange()
{
    if (FQuiet)
        return;
    SetModified("neu");
    WarnOfLowSpeed();
    ClearMemo();
    if (Win2)
        Win2->FieldsChanged();
}

void TWin1::WarnOfLowSpeed()
{
    if (!RadioButton_Heli->Checked()) {
        // The text may be half typed ("", "1,"): only a number is judged.
        double v = 1;
        try {
            v = ParseNumber(S(Edit_vf->Text()));
        } catch (const EConvertError &) {
        }
        // A speed below 1 warns; a warning already visible is not moved again.
        if (v < 1 && !Dlg4->isVisible()) {
            const QScreen *screen = QGuiApplication::primaryScreen();
            // Without a primary screen a width of 1024 is assumed.
            const int screenWidth = screen ? screen->geometry().width() : 1024;
            // Centred across the screen, at 1.5 times the main window's top.
            Dlg4->move(screenWidth / 2 - Dlg4->width() / 2, static_cast<int>(1.5 * Top()));
            // Shown without taking the focus: the rest of what the user
            // types still goes into the field.
            Dlg4->setAttribute(Qt::WA_ShowWithoutActivating);
            Dlg4->show();
            Dlg4->raise();
            // The main window is activated again so typing goes on in the speed field.
            activateWindow();
        }
    }
}

void TWin1::TrackBar_GasChange()
{
    if (FQuiet)
        return;
    SetModified("neu");
    // The check's result is not used, but its replacements and message still apply before the new
    // estimate.
    CheckInputs();
    ClearMemo();
    UpdateMotorRpm();
}

void TWin1::SpeedButton1Click()
{
    SetModified("neu");
    // When not quiet, this write runs Edit_Strom's change handler, which gives a new estimate and
    // copies the value back into Edit_Strom_akt.
    Edit_Strom->SetText(Edit_Strom_akt->Text());
}

void TWin1::Button_StopClick()
{
    // Only a press that leaves the button down records a stop. Releasing it does not clear
    // FStopPressed; Calculate clears it when the next run starts. Every click releases the min.
    // Gas toggle.
    if (Button_Stop->Down())
        FStopPressed = true;
    SpeedButton_minGas->SetDown(false);
}

void TWin1::SpeedButton_minGasClick()
{
    // Releasing the toggle holds Stop down, which the observer reads as a stop request; outside a
    // run, Calculate releases Stop again before the next run.
    if (!SpeedButton_minGas->Down()) {
        Button_Stop->SetDown(true);
        return;
    }
    if (FCalculating)
        return; // the running calculation reads the toggle
    if (Dlg3->ShowModal() == mrOK) {
        // The run starts one step below the current throttle, e.g. at 99 from 100.
        TrackBar_Gas->SetPosition(TrackBar_Gas->Position() - 1);
        // Pending events, such as the slider's change, are processed before the calculation locks
        // the inputs.
        Application().ProcessMessages();
        RunCalculation();
    } else {
        // A cancel releases the toggle, so the next plain run does not minimise.
        SpeedButton_minGas->SetDown(false);
    }
}

void TWin1::CheckBox_FaClick()
{
    if (CheckBox_Fa->Checked()) {
        // The left edge is kept so the window can go back there when the distribution window
        // closes.
        FLeftBeforeDistribution = Left();
        const QScreen *screen = QGuiApplication::primaryScreen();
        // Without a screen the limit is effectively unbounded.
        const int screenRight = screen ? screen->availableGeometry().right() + 1 : 1 << 20;
        const int right = frameGeometry().right() + 1;
        // When Win2 does not fit right of this window, this window moves left just enough, but not
        // past 0. For example, with the screen's right at 1920, Win2 400 wide and this window 560
        // wide, x becomes 960 and Win2 starts at 1520.
        if (right + Win2->frameGeometry().width() > screenRight)
            move(std::max(0, screenRight - Win2->frameGeometry().width() - frameGeometry().width()), y());
        Win2->move(frameGeometry().right() + 1, y());
        Win2->Show();
    } else {
        if (Win2->isVisible())
            Win2->Close();
        move(FLeftBeforeDistribution, y());
    }
}

void TWin1::Rechnen1Click()
{
    SetModified("neu");
    // Marks the document, then takes the same path as the button.
    Button_Rechnen->Click();
}

void TWin1::n100Werte1Click()
{
    Dlg2->ShowModal();
}

void TWin1::Info1Click()
{
    Dlg1->ShowModal();
}

void TWin1::Rechnungstoppen1Click()
{
    // Acts like pressing Stop, then processes pending events so the running calculation's poll
    // sees it.
    Button_Stop->SetDown(true);
    Button_StopClick();
    Application().ProcessMessages();
}

// ---------------------------------------------------------------- calculation

void TWin1::RunCalculation()
{
    // A second start during a run, e.g. F9 through processed events, is ignored.
    if (FCalculating)
        return;
    FCalculating = true;
    // Locking the inputs takes the focus from the field being worked in; it
    // goes back there afterwards, so that typing after F9 is not lost.
    QPointer<QWidget> focused = QApplication::focusWidget();
    // Focus in another window, such as the speed warning, is not restored.
    if (focused && focused->window() != this)
        focused = nullptr;
    LockInputs(true);
    CheckBox_Fa->SetChecked(false);
    CheckBox_Fa->SetEnabled(false);
    Application().ProcessMessages();
    ClearMemo();
    // The failure text is added only to an empty memo. When the input check fails, Calculate has
    // already appended it, so it is not added twice.
    if (!Calculate() && Memo_Ausgabe->Text().isEmpty())
        Memo_Ausgabe->appendPlainText(QString::fromUtf8(MsgCalcFailed));
    LockInputs(false);
    if (focused && focused->isEnabled() && focused->isVisible())
        focused->setFocus(Qt::OtherFocusReason);
    FCalculating = false;
    if (FCloseAfterCalculation) {
        // The window was closed during the run: close it now that the run is
        // over (the save prompt comes with it).
        FCloseAfterCalculation = false;
        // Deferred to the event loop, so Close runs after this method returns and FormCloseQuery
        // then finds FCalculating false.
        QTimer::singleShot(0, this, [this] { Close(); });
    }
}

bool TWin1::Calculate()
{
    // Stop state from an earlier click or from releasing min. Gas is reset, so it does not end
    // this run.
    Button_Stop->SetDown(false);
    FStopPressed = false;
    Button_Stop->SetEnabled(true);
    Rechnungstoppen1->SetEnabled(true);
    bool ok = false;
    if (CheckInputs()) {
        FieldTexts f = Fields();
        const int throttleBefore = f.TrackBar_Gas;
        Observer observer(*this);
        const CalculationResult res = zezizod::RunCalculation(f, FTable, observer);
        // The run can change rpm, current and throttle. These are shown quietly, and only a
        // changed throttle marks the document.
        ShowFields(f);
        if (f.TrackBar_Gas != throttleBefore)
            SetModified("neu");
        // The check above has shown what it replaced. The calculation's own
        // check tells only what it changed besides: a value that fitted the
        // diameter as typed and not its replacement (a default that is out
        // of range itself is replaced by the same text again).
        if (res.Check.Changed || !res.Check.Ok)
            InformationBox(QString::fromUtf8(InputCheckTitle), Q(res.Check.Message));
        // Minimisation ends with the run, so a later run needs the toggle pressed again.
        SpeedButton_minGas->SetDown(false);
        if (res.HandOver) {
            Edit_Strom->SetColor(res.StromWarning ? WarningColour : clDefault);
            Edit_Kraft->SetColor(res.KraftWarning ? WarningColour : clDefault);
        }
        std::vector<std::string> memo = res.Memo;
        // Once enabled it stays so until the next run, which RunCalculation starts by disabling
        // it.
        if (res.DistributionEnabled)
            CheckBox_Fa->SetEnabled(true);
        // Win2 gets the curves of every run that passed the input check, with or without
        // hand-over.
        Win2->Series = res.Curves;
        if (res.HandOver) {
            // The hand-over files take the calculation's own memo; write failures are added only
            // to the memo shown.
            const HandOverWrite w = FHandOver.HandOver(HandOverOutput, res.Memo, f, FData, ProgramFolder);
            for (const std::string &path : w.Failed)
                memo.push_back("Die Datei \"" + path + "\" konnte nicht geschrieben werden.");
        }
        SetMemoLines(memo);
        ok = res.Ok;
    } else {
        // The run ends here, so does a minimisation asked for with it: left
        // down, the toggle would lower the throttle in the next plain run.
        SpeedButton_minGas->SetDown(false);
        Memo_Ausgabe->appendPlainText(QString::fromUtf8(MsgCalcFailed));
    }
    Button_Stop->SetEnabled(false);
    Rechnungstoppen1->SetEnabled(false);
    return ok;
}

// ---------------------------------------------------------------- files

std::optional<QString> TWin1::ChooseFile(const QString &name, const QString &filter, const QString &suffix,
                                         bool save, const QString &proposed)
{
    QFileDialog dialog(this, save ? QStringLiteral("Speichern unter") : QStringLiteral("Öffnen"), {}, filter);
    dialog.setObjectName(name);
    // The dialog is Qt's own, not the platform's, and carries the object name set above.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(suffix);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!proposed.isEmpty())
            dialog.selectFile(proposed);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // A rejected dialog or an empty selection gives nullopt; otherwise the first selected file is
    // returned.
    if (ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

bool TWin1::SaveData(const std::string &fileName, bool write)
{
    // Reset on each call; Speichern1Click reads it to tell a failed write from a plain false
    // result.
    FLastSaveFailed = false;
    FieldTexts f = Fields();
    const SaveResult r = zezizod::SaveData(f, FData, fileName, write);
    if (!r.Error.empty()) {
        FLastSaveFailed = true;
        InformationBox(QStringLiteral("Speichern"), Q(r.Error));
        return false;
    }
    // Only a save of the document itself clears the modified mark and sets the caption.
    if (r.Document) {
        SetModified("erfolgt");
        SetCaption(Q(r.Caption));
    }
    // False without an error is what makes Speichern1Click fall back to "Speichern unter".
    return r.Ok;
}

void TWin1::LoadData(const std::string &fileName, bool warnOfSpeed)
{
    // f starts from the current fields; speedBefore lets the warning fire only when the file
    // changed the speed.
    FieldTexts f = Fields();
    const std::string speedBefore = f.Edit_vf;
    const LoadResult r = zezizod::LoadData(f, FData, fileName);
    // On failure the window's fields stay as they were.
    if (!r.Ok) {
        InformationBox(QStringLiteral("Öffnen"), Q(r.Error));
        return;
    }
    ShowFields(f);
    // A speed read from the file warns as a typed one does.
    if (warnOfSpeed && f.Edit_vf != speedBefore)
        WarnOfLowSpeed();
    if (r.OldVersion)
        InformationBox(QString::fromUtf8(OldFileTitle), QString::fromUtf8(OldFileMessage));
    if (r.Document)
        SetCaption(Q(r.Caption));
    // The modified mark is cleared last, after the calls above that can mark the document.
    UpdateMotorRpm();
    ApplyTypeLook();
    CheckBox_Blatt->SetChecked(true);
    SetEditTLook(true);
    ClearMemo();
    SetModified("erfolgt");
    if (Win2)
        Win2->FieldsChanged();
}

void TWin1::N1Click()
{
    // Asks for the state without changing it; only a modified document prompts.
    if (SetModified("")) {
        const int answer = Dlg5->ShowModal();
        if (answer == mrOK) {
            // mrOK saves first and stops when no save happens, mrCancel goes on without saving,
            // and any other answer ends the opening.
            if (!Speichern1Click())
                return;
        } else if (answer != mrCancel) {
            return;
        }
    }
    if (const auto file = ChooseFile(QStringLiteral("OpenDialog1"), QString::fromLatin1(DataFilter),
                                     QStringLiteral("fap"), false))
        LoadData(S(*file));
}

bool TWin1::Speichern1Click()
{
    // An empty field would be written as "(?)", a text as words that no load
    // reads back.
    if (const auto fault = UnsavableField()) {
        InformationBox(QStringLiteral("Speichern"), *fault);
        return false;
    }
    // An empty name saves to the current document file.
    if (SaveData({}, true))
        return true;
    // A save that reported an error does not open the save-as dialog; a plain false result does.
    if (FLastSaveFailed)
        return false;
    return DateiSpeichern1Click();
}

bool TWin1::DateiSpeichern1Click()
{
    if (const auto fault = UnsavableField()) {
        InformationBox(QStringLiteral("Speichern"), *fault);
        return false;
    }
    const auto file = ChooseFile(QStringLiteral("SaveDialog1"), QString::fromLatin1(DataFilter),
                                 QStringLiteral("fap"), true);
    if (!file)
        return false;
    // The dialog adds ".fap" only to a name without any dot; a name such as
    // "APC 10x4.7" would otherwise be no data file name and nothing would be
    // written, without a word.
    QString target = *file;
    if (!HasDataFileExtension(S(target))) {
        target += QStringLiteral(".fap");
        if (!ConfirmReplaceOfChangedName(*file, target))
            return false;
    }
    return SaveData(S(target), true);
}

void TWin1::ExportResult(bool asText)
{
    // With an empty memo nothing is written; the message differs between text export and result
    // file.
    if (Memo_Ausgabe->Text().isEmpty()) {
        InformationBox(QString::fromUtf8(NoResultTitle),
                       QString::fromUtf8(asText ? NoResultExportMessage : NoResultSaveMessage));
        return;
    }
    // The same extension goes into the name proposed from the data and matches the dialog's
    // suffix.
    const std::string extension = asText ? ".txt" : ".RtvOut";
    const auto file =
        asText ? ChooseFile(QStringLiteral("SaveDialog2"), QStringLiteral("Textdatei [*.txt] (*.txt)"),
                            QStringLiteral("txt"), true, Q(ProposedResultName(FData, extension)))
               : ChooseFile(QStringLiteral("SaveDialog3"), QStringLiteral("Ergebnisdatei [*.RtvOut] (*.RtvOut)"),
                            QStringLiteral("RtvOut"), true, Q(ProposedResultName(FData, extension)));
    if (!file)
        return;
    std::string reason;
    // Links at the target are followed; an empty reason falls back to a general message naming the
    // file.
    if (!WriteResultFile(S(*file), MemoLines(), TLinkHandling::Follow, &reason))
        InformationBox(QStringLiteral("Speichern"),
                       reason.empty() ? QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(*file)
                                      : Q(reason));
}

void TWin1::Ergebnisspeichern1Click()
{
    ExportResult(false);
}

void TWin1::Exportieren1Click()
{
    ExportResult(true);
}

void TWin1::FormCloseQuery(bool &CanClose)
{
    // Stop is held down first, so a running calculation ends at its next poll.
    Button_Stop->SetDown(true);
    Application().ProcessMessages();
    if (FCalculating) {
        // The calculation runs further down this call stack: the window
        // closes when it has returned.
        FCloseAfterCalculation = true;
        CanClose = false;
        return;
    }
    // When nothing is modified, CanClose stays as it was passed in.
    if (!SetModified(""))
        return;
    const int answer = Dlg5->ShowModal();
    // mrOK closes only when the save happens, mrCancel closes without saving, and any other answer
    // keeps the window open.
    if (answer == mrOK)
        CanClose = Speichern1Click();
    else
        CanClose = answer == mrCancel;
}

// ---------------------------------------------------------------- start

void TWin1::FormActivate()
{
    // Runs only once: a second queued call finds the flag cleared and returns.
    if (!FFirstActivation)
        return;
    FFirstActivation = false;
    UpdateMotorRpm();
    SetCaption(QString::fromUtf8(VersionText));
    Label2->SetCaption(QString::fromUtf8(VersionText));
    // The width is set from the memo with the same margin on both sides: 8 + 544 + 8 = 560.
    setFixedWidth(Memo_Ausgabe->width() + 2 * Memo_Ausgabe->x());
    {
        const QScopedValueRollback quiet(FQuiet, FQuiet + 1);
        // CAM-Prop becomes the default form, set quietly so starting up marks nothing.
        ComboBox_Form->SetItemIndex(FormCAM);
    }
    SetHandOverLook(false);
    PageControl1->SetActivePage(TabSheet1);

    // LoadData gets warnOfSpeed false when values are handed over, so the file's speed does not
    // warn and only the handed speed is checked through its field.
    const StartDecision d = DecideStart(CommandLine, ProgramFolder);
    // A speed handed over by the main program replaces the file's at once:
    // only that one is checked (by its field), not the file's old one.
    if (!d.LoadPath.empty())
        LoadData(d.LoadPath, !d.Values);
    // These writes are not quiet: they mark the document, clear the memo, and the speed can warn.
    if (d.Values) {
        Edit_vf->SetText(Q(d.Values->Edit_vf));
        Edit_Kraft->SetText(Q(d.Values->Edit_Kraft));
    }
    if (d.HandOverMode) {
        SetHandOverLook(true);
        PageControl1->SetActivePage(TabSheet3);
        Label36->SetCaption(QString::fromUtf8(d.Label36.c_str()));
    }
    // The hand-over runs with an empty memo and the fields as now shown.
    if (!d.HandOverArg.empty()) {
        FieldTexts f = Fields();
        FHandOver.HandOver(d.HandOverArg, {}, f, FData, ProgramFolder);
    }
    if (d.ShowStartDialog)
        Dlg0->ShowModal();
    // The check runs last, on the fields as loaded and handed over.
    if (d.CheckInputs)
        CheckInputs();
}
