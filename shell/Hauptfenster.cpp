#include "Hauptfenster.h"

#include "DXF_Fenster.h"
#include "Eingabeformular.h"
#include "Export_Berechnete_Daten_Formatiert.h"
#include "Export_Gesamtpolaren_Formatiert.h"
#include "Gesamtpolarfenster.h"
#include "Werteausgabe.h"
#include "Fenster_Nullpunktverschiebung.h"
#include "FormPositionStore.h"
#include "Geometrie_Format_Export_Fenster.h"
#include "Infofenster.h"
#include "OutsideTools.h"
#include "Klappenfarbe_waehlen.h"
#include "Klappengruppen_Manager_Fenster.h"
#include "ProgramFolders.h"
#include "TextFiles.h"
#include "Profilschnitt.h"
#include "STL_Fenster.h"
#include "Skalierfenster.h"
#include "Unit22.h"
#include "Verzeichnissfenster.h"
#include "XFoil_unit1.h"
#include "Zezizod_Fenster.h"
#include "fontpicker.h"

#include "Dialogs.h"
#include "T_Szene.h"
#include "T_Szene_Ergebnisse.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QRawFont>
#include <QTimer>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>

// ---------------------------------------------------------------- program state

QString ProgramFolder;
QString DataFolder;
QString StartFolder;
QString HelpPage;
QString DisclaimerText;

bool PolarSweepRunning = false;
bool LetteringAvailable = false;

std::uint32_t CalcStartTicks = 0;
std::uint32_t CurrentTicks = 0;
QString ElapsedTimeText;
double SpinStep = 0.1;
int MarkerX = 0;
int MarkerY = 0;

QStringList ScreenElements;

const QString VersionText = QStringLiteral("Zavidedu");
const QString LetteringFontFile = QStringLiteral("FreeSans.ttf");
const QString StaleLogFile = QStringLiteral("zizizuze_dizoda.log");

TForm1 *Form1 = nullptr;

// ---------------------------------------------------------------- status bar

static TProcessorLoad &MachineLoad()
{
    static TProcessorLoad load;
    return load;
}

double CpuUsagePercent()
{
    return MachineLoad().Next(ReadProcessorTimes());
}

QString CpuUsageText(double loadPercent)
{
    // nearbyint rounds halves to the even neighbour in the default mode.
    const long rounded = std::lrint(std::nearbyint(loadPercent));
    QString digits = QString::number(rounded);
    if (rounded >= 0)
        digits = digits.rightJustified(3, QLatin1Char('0'));
    return QStringLiteral("CPU_Usage=") + digits + QStringLiteral("%");
}

QString ElapsedText(const QString &label, std::uint32_t startTicks, std::uint32_t nowTicks)
{
    // Unsigned difference: right also across the wrap of the 32-bit count.
    const std::uint32_t seconds = (nowTicks - startTicks) / 1000u;
    return QStringLiteral("  /  ") + label + QStringLiteral(" ") + QString::number(seconds) +
           QStringLiteral(" sec");
}

QString CommandLineProjectPath(const QStringList &arguments, const QString &currentFolder)
{
    std::vector<std::string> args;
    for (const QString &a : arguments)
        args.push_back(a.toStdString());
    return AbsolutePathFrom(currentFolder, QString::fromStdString(CommandLineProjectName(args)));
}

// ---------------------------------------------------------------- the window

TForm1::TForm1() : TForm(QStringLiteral("Form1"))
{
    SetCaption(VersionText);
    BuildLayout();
    BuildMenu();
    BuildProjectCommands();
    BuildToolsTab();
    BuildEditingTabs();
    Build2DGroup();

    Timer1 = new TTimer(this, QStringLiteral("Timer1"), 150, false);
    Connect2DGroup();
    Timer2 = new TTimer(this, QStringLiteral("Timer2"), 100, true);
    Timer2->OnTimer = [this] { Timer2Timer(); };
    Timer3 = new TTimer(this, QStringLiteral("Timer3"), 50, true);
    Timer3->OnTimer = [this] { Timer3Timer(); };

    UsePositionStorage(FormPositionFile);
    SetKeyPreview(true);
    BuildHelpAndLanguage();

    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnResize = [this] { FormResize(); };
    OnClose = [this] { FormClose(); };
    OnCloseQuery = [this](bool &CanClose) { FormCloseQuery(CanClose); };
    OnDestroy = [this] { FormDestroy(); };

    BindFieldTables();
    BuildPolarTab();
    BuildFlapPage();
    ArrangeTabOrder();
}

void TForm1::ArrangeTabOrder()
{
    // Tab follows the layout, not the order in which the controls were made:
    // the upper panel from left to right (the 2D group, the view buttons, the
    // surface list, undo and redo, the 3D group with its picture buttons in
    // their row), then the pages.
    SetTabOrder({Edit43, GroupBox6, Button3, Button5, Button49, CheckListBox1, Button32, Button27, SpeedButton10,
                 SpeedButton11, SpeedButton15, SpeedButton13, SpeedButton4, SpeedButton14, SpeedButton12,
                 SpeedButton25, SpeedButton21, Button24, SpeedButton20, SpeedButton1, SpeedButton6, CheckBox9,
                 SpeedButton37, SpeedButton38, CheckBox16});
    SetTabOrder({Button6, Button25});
    // The wing page: each group's row of commands, then its pages.
    SetTabOrder({Edit17, Button11, Button26, Button16, Button31, Button14, Button2, Button42, Button37, PageControl1,
                 Edit2, Button17, Button8, Button1, Button18, Button12, CheckBox14, PageControl3, GroupBox1});
    // The segment's flap page: its column of chords, then the group choice
    // and the manager's button below it (moved onto the page).
    SetTabOrder({Edit18, Edit1, Edit62, Edit63, CheckBox4, ComboBox1, Button50});
    // The calculation page: the wake's two boxes stand between the iteration
    // step and the wake fields, the form button below "Berechnete Werte".
    SetTabOrder({Edit47, CheckBox1, CheckBox5});
    SetTabOrder({Button29, Button47});
    SetTabOrder({Button35, Button36});
}

static TTabSheet *Page(TPageControl *pc, const char *name, const QString &caption)
{
    return new TTabSheet(pc, QString::fromLatin1(name), caption);
}

void TForm1::BuildLayout()
{
    resize(1133, 670);
    auto *client = new QVBoxLayout(this);
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);

    MainMenu1 = new TMainMenu(this, QStringLiteral("MainMenu1"));
    client->setMenuBar(MainMenu1);

    // Both views share the width through the splitter and take the height left.
    Splitter1 = new TSplitter(this, QStringLiteral("Splitter1"), 8);
    Panel2 = new TPanel(Splitter1, QStringLiteral("Panel2"));
    PaintBox2 = new TPaintBox(Panel2, QStringLiteral("PaintBox2"));
    auto *p2 = new QVBoxLayout(Panel2);
    p2->setContentsMargins(1, 1, 1, 1);
    p2->addWidget(PaintBox2);
    Panel3 = new TPanel(Splitter1, QStringLiteral("Panel3"));
    OpenGLControl1 = new TOpenGLControl(Panel3, QStringLiteral("OpenGLControl1"));
    auto *p3 = new QVBoxLayout(Panel3);
    p3->setContentsMargins(1, 1, 1, 1);
    p3->addWidget(OpenGLControl1);
    Splitter1->addWidget(Panel2);
    Splitter1->addWidget(Panel3);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 1);
    client->addWidget(Splitter1, 1);

    Edit43 = new TEdit(this, QStringLiteral("Edit43"));
    Edit43->SetReadOnly(true);
    Edit43->setFixedHeight(21);
    client->addWidget(Edit43);

    // Tool panel
    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    Panel1->setFixedHeight(107);
    auto *tools = new QHBoxLayout(Panel1);
    tools->setContentsMargins(4, 2, 4, 2);
    tools->setSpacing(6);
    GroupBox6 = new TGroupBox(Panel1, QStringLiteral("GroupBox6"), QStringLiteral("2D"));
    GroupBox6->setFixedWidth(330);
    tools->addWidget(GroupBox6);
    Build2DView();
    auto *windowButtons = new QVBoxLayout();
    Button3 = new TButton(Panel1, QStringLiteral("Button3"), QStringLiteral("Profilschnitt"));
    Button3->SetHint(QStringLiteral("Profilschnitt darstellen"));
    Button5 = new TButton(Panel1, QStringLiteral("Button5"), QStringLiteral("NP verschieben"));
    Button5->SetHint(QStringLiteral("Flugzeugnullpunkt verschieben"));
    Button49 = new TButton(Panel1, QStringLiteral("Button49"), QStringLiteral("K-G-M"));
    Button49->SetHint(QStringLiteral("Fenster Klappengruppen-Manager öffnen"));
    for (TButton *b : {Button3, Button5, Button49}) {
        b->setFixedWidth(110);
        windowButtons->addWidget(b);
    }
    tools->addLayout(windowButtons);
    auto *wingList = new QVBoxLayout();
    wingList->setSpacing(1);
    Label14 = new TLabel(Panel1, QStringLiteral("Label14"), QStringLiteral("Sichtbar / unsichtbar     Aktuelle Fläche"));
    // The caption takes the list's width, never widens the tool panel; where the list is narrower
    // than the caption it wraps onto a second line instead of being cut off.
    Label14->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Label14->setWordWrap(true);
    CheckListBox1 = new TCheckListBox(Panel1, QStringLiteral("CheckListBox1"));
    wingList->addWidget(Label14);
    wingList->addWidget(CheckListBox1, 1);
    tools->addLayout(wingList, 1);
    auto *undoButtons = new QVBoxLayout();
    Button32 = new TButton(Panel1, QStringLiteral("Button32"), QStringLiteral("Undo"));
    Button27 = new TButton(Panel1, QStringLiteral("Button27"), QStringLiteral("Redo"));
    for (TButton *b : {Button32, Button27}) {
        b->setFixedWidth(60);
        undoButtons->addWidget(b);
    }
    undoButtons->addStretch(1);
    tools->addLayout(undoButtons);
    GroupBox5 = new TGroupBox(Panel1, QStringLiteral("GroupBox5"), QStringLiteral("3D"));
    GroupBox5->setFixedWidth(330);
    tools->addWidget(GroupBox5);
    Build3DGroup();
    client->addWidget(Panel1);

    // Editing tabs
    PageControl2 = new TPageControl(this, QStringLiteral("PageControl2"));
    PageControl2->setFixedHeight(241);
    TabSheet5 = Page(PageControl2, "TabSheet5", QStringLiteral("Flugzeug"));
    TabSheet6 = Page(PageControl2, "TabSheet6", QStringLiteral("Flügel"));
    TabSheet3 = Page(PageControl2, "TabSheet3", QStringLiteral("Auslegungsberechnung"));
    TabSheet17 = Page(PageControl2, "TabSheet17", QStringLiteral("Hilfsprogramme"));
    TabSheet18 = Page(PageControl2, "TabSheet18", QStringLiteral("Gesamtpolaren berechnen"));

    PageControl1 = new TPageControl(TabSheet6, QStringLiteral("PageControl1"));
    TabSheet1 = Page(PageControl1, "TabSheet1", QStringLiteral("Bez./Masse"));
    TabSheet2 = Page(PageControl1, "TabSheet2", QStringLiteral("Pos."));
    TabSheet14 = Page(PageControl1, "TabSheet14", QStringLiteral("Profil / Tiefe"));
    TabSheet15 = Page(PageControl1, "TabSheet15", QStringLiteral("Panels"));
    TabSheet16 = Page(PageControl1, "TabSheet16", QStringLiteral("Winkel"));
    PageControl3 = new TPageControl(TabSheet6, QStringLiteral("PageControl3"));
    TabSheet4 = Page(PageControl3, "TabSheet4", QStringLiteral("Breite"));
    TabSheet7 = Page(PageControl3, "TabSheet7", QStringLiteral("Profil / Tiefe"));
    TabSheet8 = Page(PageControl3, "TabSheet8", QStringLiteral("V-Form"));
    TabSheet9 = Page(PageControl3, "TabSheet9", QStringLiteral("Pfeilung"));
    TabSheet10 = Page(PageControl3, "TabSheet10", QStringLiteral("Verwindung"));
    TabSheet11 = Page(PageControl3, "TabSheet11", QStringLiteral("Panels"));
    PageControl1->setGeometry(8, 8, 420, 190);
    PageControl3->setGeometry(440, 8, 460, 190);
    PageControl4 = new TPageControl(TabSheet18, QStringLiteral("PageControl4"));
    TabSheet19 = Page(PageControl4, "TabSheet19", QStringLiteral("Klappenberechnungen"));
    TabSheet20 = Page(PageControl4, "TabSheet20", QStringLiteral("EWD-Berechnungen"));
    TabSheet21 = Page(PageControl4, "TabSheet21", QStringLiteral("Anstellwinkel-Berechnung"));
    PageControl4->setGeometry(8, 8, 560, 190);

    Button25 = new TButton(TabSheet5, QStringLiteral("Button25"), QStringLiteral("Skalierung "));
    Button25->SetHint(QStringLiteral("Skalierung / Größenänderung des gesamten Flugzeuges"));
    Button25->setGeometry(8, 8, 100, 25);
    Button37 = new TButton(TabSheet6, QStringLiteral("Button37"), QStringLiteral("Skalierung"));
    Button37->SetHint(QStringLiteral("Skalierung / Größenänderung des aktuellen Flügels"));
    Button37->setGeometry(910, 8, 100, 25);
    Button50 = new TButton(TabSheet6, QStringLiteral("Button50"), QStringLiteral("K-G-M"));
    Button50->SetHint(QStringLiteral("Fenster Klappengruppen-Manager öffnen"));
    Button50->setGeometry(910, 40, 100, 25);
    Button48 = new TButton(TabSheet3, QStringLiteral("Button48"), QStringLiteral("XF"));
    Button48->setGeometry(8, 8, 40, 25);
    Button47 = new TButton(TabSheet3, QStringLiteral("Button47"), QStringLiteral("Formular Stabi-Versuche"));
    Button47->setGeometry(56, 8, 160, 25);
    Button47->SetVisible(false);
    ListBox2 = new TListBox(TabSheet17, QStringLiteral("ListBox2"));
    ListBox2->SetVisible(false);
    client->addWidget(PageControl2);

    StatusBar1 = new TStatusBar(this, QStringLiteral("StatusBar1"), {280, 300, 50});
    client->addWidget(StatusBar1);
    BuildCalculationTab();

    Button3->OnClick = [this] { Button3Click(); };
    Button5->OnClick = [this] { Button5Click(); };
    Button49->OnClick = [this] { Button49Click(); };
    Button50->OnClick = [this] { Button49Click(); };
    Button25->OnClick = [this] { Button25Click(); };
    Button37->OnClick = [this] { Button37Click(); };
    Button48->OnClick = [this] { Button48Click(); };
    Button47->OnClick = [this] { Button47Click(); };
}

void TForm1::BuildMenu()
{
    auto item = [this](TMenuItem *parent, const char *name, const QString &caption) {
        auto *m = new TMenuItem(this, QString::fromLatin1(name), caption);
        if (parent)
            parent->Add(m);
        return m;
    };

    Datei1 = item(nullptr, "Datei1", QStringLiteral("Datei"));
    Flugzeugladen1 = item(Datei1, "Flugzeugladen1", QStringLiteral("Flugzeug laden"));
    Flugzeugspeichern1 = item(Datei1, "Flugzeugspeichern1", QStringLiteral("Flugszene speichern"));
    Flugzeugspeichernunter1 =
        item(Datei1, "Flugzeugspeichernunter1", QStringLiteral("Flugszene speichern unter"));
    DXFExport1 = item(Datei1, "DXFExport1", QStringLiteral("DXF-Export"));
    STLExport1 = item(Datei1, "STLExport1", QStringLiteral("STL-Export"));
    AndereExporte1 = item(Datei1, "AndereExporte1", QStringLiteral("Andere Exporte"));
    FormatierterGeometrieExport1 = item(AndereExporte1, "FormatierterGeometrieExport1",
                                        QStringLiteral("Formatierter Geometrie-Export"));
    FormatierterExportBerechneteDaten1 = item(AndereExporte1, "FormatierterExportBerechneteDaten1",
                                              QStringLiteral("Formatierter Export, Berechnete Werte"));
    FormatierterExportGesamtpolaren1 = item(AndereExporte1, "FormatierterExportGesamtpolaren1",
                                            QStringLiteral("Formatierter Export, Gesamtpolaren"));
    Programmbeenden1 = item(Datei1, "Programmbeenden1", QStringLiteral("Programm beenden"));
    // The recent projects are listed afresh whenever the menu opens: a file
    // deleted or renamed since the list was built is no longer offered.
    connect(Datei1->SubMenu(), &QMenu::aboutToShow, this, [this] {
        if (Project)
            RebuildRecentFilesMenu();
    });

    Einstellungen1 = item(nullptr, "Einstellungen1", QStringLiteral("Einstellungen"));
    Verzeichnisse1 = item(Einstellungen1, "Verzeichnisse1", QStringLiteral("Verzeichnisse"));
    Farbeinstellungen1 = item(Einstellungen1, "Farbeinstellungen1", QStringLiteral("Farbeinstellungen"));
    Hintergrundfarbe1 = item(Farbeinstellungen1, "Hintergrundfarbe1", QStringLiteral("Hintergrund"));
    Panelfarbe1 = item(Farbeinstellungen1, "Panelfarbe1", QStringLiteral("Panels"));
    Markierungsfarbe1 = item(Farbeinstellungen1, "Markierungsfarbe1", QStringLiteral("Markierung"));
    FarbenSymmetrieCheck1 =
        item(Farbeinstellungen1, "FarbenSymmetrieCheck1", QStringLiteral("Farben Symmetrie Check"));
    Klappenfarben1 = item(Farbeinstellungen1, "Klappenfarben1", QStringLiteral("Klappenfarben"));
    FarbenGesamtpolaren1 =
        item(Farbeinstellungen1, "FarbenGesamtpolaren1", QStringLiteral("Farben Gesamtpolaren"));
    Farben2DGrafikKurven1 =
        item(Farbeinstellungen1, "Farben2DGrafikKurven1", QStringLiteral("Farben 2D-Grafik"));
    GammaKurve1 = item(Farben2DGrafikKurven1, "GammaKurve1", QStringLiteral("Gamma-Kurve"));
    GammaVorgabeKurve1 =
        item(Farben2DGrafikKurven1, "GammaVorgabeKurve1", QStringLiteral("Gamma-Vorgabe-Kurve"));
    CaKurve1 = item(Farben2DGrafikKurven1, "CaKurve1", QStringLiteral("ca-Kurve"));
    CaminmaxKurve1 = item(Farben2DGrafikKurven1, "CaminmaxKurve1", QStringLiteral("ca-min-max-Kurve"));
    ReKurve1 = item(Farben2DGrafikKurven1, "ReKurve1", QStringLiteral("Re-Kurve"));
    Ai1 = item(Farben2DGrafikKurven1, "Ai1", QStringLiteral("ai-Kurve"));
    cwiKurve1 = item(Farben2DGrafikKurven1, "cwiKurve1", QStringLiteral("cwi-Kurve"));
    cwvKurve1 = item(Farben2DGrafikKurven1, "cwvKurve1", QStringLiteral("cwv-Kurve"));
    cwgKurve1 = item(Farben2DGrafikKurven1, "cwgKurve1", QStringLiteral("cwg-Kurve"));
    StroemungsabrissFarbe1 =
        item(Farben2DGrafikKurven1, "StroemungsabrissFarbe1", QStringLiteral("Stroemungsabriss"));
    Blasenwarungoben1 = item(Farben2DGrafikKurven1, "Blasenwarungoben1", QStringLiteral("Blasenwarung oben"));
    Blasenwarungunten1 =
        item(Farben2DGrafikKurven1, "Blasenwarungunten1", QStringLiteral("Blasenwarung unten"));
    AnzahlUndoFiles1 = item(Einstellungen1, "AnzahlUndoFiles1", QStringLiteral("Anzahl Undo-Files"));
    MarkierungsbalkenalsKreuz1 =
        item(Einstellungen1, "MarkierungsbalkenalsKreuz1", QStringLiteral("Markierungsbalken als Kreuz"));
    MarkierungsbalkenalsKreuz1->setCheckable(true);
    N3DZoominvertieren1 = item(Einstellungen1, "N3DZoominvertieren1", QStringLiteral("3D-Zoom invertieren"));
    N3DZoominvertieren1->setCheckable(true);
    MenuItem1 = item(Einstellungen1, "MenuItem1", QStringLiteral("GUI-Font einstellen"));

    MenuItem4 = item(nullptr, "MenuItem4", QStringLiteral("Tools"));
    MenuItem5 = item(MenuItem4, "MenuItem5", QStringLiteral("Profile Tools"));
    MenuItem10 = item(MenuItem5, "MenuItem10", QStringLiteral("Profilkonverter"));
    MenuItem11 = item(MenuItem5, "MenuItem11", QStringLiteral("Profil-Handvektorisierer"));
    MenuItem6 = item(MenuItem4, "MenuItem6", QStringLiteral("Eingabehilfen / Editoren"));
    MenuItem7 = item(MenuItem6, "MenuItem7", QStringLiteral("Modelleditor"));
    MenuItem23 = item(MenuItem7, "MenuItem23", QStringLiteral("Programm"));
    MenuItem8 = item(MenuItem7, "MenuItem8", QStringLiteral("Handbuch"));
    MenuItem14 = item(MenuItem4, "MenuItem14", QStringLiteral("Antrieb"));
    MenuItem16 = item(MenuItem4, "MenuItem16", QStringLiteral("Simulation"));
    MenuItem17 = item(MenuItem4, "MenuItem17", QStringLiteral("Berechnungen"));
    MenuItem18 = item(MenuItem17, "MenuItem18", QStringLiteral("Einheiten Zoll / metrisch"));
    MenuItem19 = item(MenuItem17, "MenuItem19", QStringLiteral("EWD-Rechner"));
    MenuItem21 = item(MenuItem4, "MenuItem21", QStringLiteral("Empirische Berechnungen"));
    MenuItem22 = item(MenuItem21, "MenuItem22", QStringLiteral("Min./Max. Anstellwinkel"));
    MenuItem9 = item(MenuItem4, "MenuItem9", QStringLiteral("CAD-Tools"));
    MenuItem20 = item(MenuItem9, "MenuItem20", QStringLiteral("STL zentrieren"));

    Sprachen1 = item(nullptr, "Sprachen1", QStringLiteral("Sprachen"));

    Hilfe1 = item(nullptr, "Hilfe1", QStringLiteral("Hilfe"));
    hilfe2 = item(Hilfe1, "hilfe2", QStringLiteral("Hilfe"));
    Schnellhilfe1 = item(Hilfe1, "Schnellhilfe1", QStringLiteral("Schnellhilfe"));
    Info1 = item(Hilfe1, "Info1", QStringLiteral("Info"));

    for (TMenuItem *top : {Datei1, Einstellungen1, MenuItem4, Sprachen1, Hilfe1})
        MainMenu1->Add(top);

    Info1->OnClick = [this] { Info1Click(); };
    Verzeichnisse1->OnClick = [this] { Verzeichnisse1Click(); };
    MenuItem1->OnClick = [this] { MenuItem1Click(); };
    MenuItem14->OnClick = [this] { MenuItem14Click(); };
    Klappenfarben1->OnClick = [this] { Klappenfarben1Click(); };
    FarbenGesamtpolaren1->OnClick = [this] { FarbenGesamtpolaren1Click(); };
    DXFExport1->OnClick = [this] { DXFExport1Click(); };
    STLExport1->OnClick = [this] { STLExport1Click(); };
    FormatierterGeometrieExport1->OnClick = [this] { FormatierterGeometrieExport1Click(); };
    FormatierterExportBerechneteDaten1->OnClick = [this] { FormatierterExportBerechneteDaten1Click(); };
    FormatierterExportGesamtpolaren1->OnClick = [this] { FormatierterExportGesamtpolaren1Click(); };
    Programmbeenden1->OnClick = [this] { Programmbeenden1Click(); };
}

// ---------------------------------------------------------------- life cycle

void TForm1::FormCreate()
{
    // 1. Visibility of controls that the design keeps for other variants.
    Button49->SetVisible(true);
    Button50->SetVisible(true);
    Label65->SetVisible(true);
    ComboBox1->SetVisible(true);
    MenuItem4->SetVisible(true);
    TabSheet17->SetTabVisible(false);
    for (QWidget *w : std::initializer_list<QWidget *>{Edit12, UpDown31, SpeedButton26, Label8, Edit61, Edit15,
                                                       UpDown32, Label20, ScrollBar1, Button15})
        w->setVisible(false);
    Button48->SetVisible(false);

    // 3. The language text lists start empty.
    ScreenElements.clear();
    AvailableLanguages.clear();
    ErrorTexts.clear();
    OutputTexts.clear();

    // 4. Top-left corner of the screen; the views share the width equally.
    move(0, 0);
    Splitter1->SetLeft(Width() / 2);

    // 5.
    HelpPage = QStringLiteral("index.html");
    CurrentLanguage = QStringLiteral("DEUTSCH");
    DisclaimerText = DisclaimerFor(QStringLiteral("DEUTSCH"));

    // 6. Marker of the 2D view, from the paint box's size at the window's size.
    LayOutControls();
    MarkerX = PaintBox2->Width() / 2;
    MarkerY = PaintBox2->Height() - 15;

    // 7. The program folder becomes the current folder; files the program
    //    writes go to the per-user folder when the program folder is read-only.
    ProgramFolder = ExecutableFolder();
    QDir::setCurrent(ProgramFolder);
    DataFolder = WritableDataFolder(ProgramFolder, QStringLiteral("Zavidedu"));

    // 8. This instance's undo folder; without one, snapshots fail quietly.
    Project->ProgramFolder = ProgramFolder;
    Project->CreateUndoFolderIn(DataFolder);

    // 9. A scene without aircraft: the caption shows the version text alone.
    Szene = new TSZENE();
    UpdateCaption();

    // 10. The first page of every page control to the front.
    PageControl1->SetActivePage(TabSheet1);
    PageControl2->SetActivePage(TabSheet5);
    PageControl3->SetActivePage(TabSheet4);
    PageControl4->SetActivePage(TabSheet19);

    // 2 and 11. Defaults of the settings, then the settings file.
    ResetSettingsToDefaults();
    LoadSettings();

    // 13. The 3D letters need their font file.
    if (OglFontFlag)
        CheckLetteringFont();

    // 14. The ring, with the depth just read.
    DeleteUndoFiles();

    // 15. The polar tables' column titles.
    SetPolarGridTitles();

    // 16. The recently opened projects in the menu "Datei".
    Project->LoadRecentFiles(SeededDataFile(ProgramFolder, QStringLiteral("Zavidedu"),
                                            QStringLiteral("History.ini")));
}

void TForm1::CheckLetteringFont()
{
    const QString path = ProgramFolder + LetteringFontFile;
    LetteringAvailable = QFile::exists(path) && QRawFont(path, 100).isValid();
    if (LetteringAvailable)
        return;
    // Start goes on without 3D lettering; say so once, when the window is up.
    QTimer::singleShot(0, this, [path] {
        ShowMessage(QStringLiteral("Die Schriftdatei \"%1\" fehlt oder ist nicht lesbar.\n"
                                   "Die 3D-Beschriftung ist abgeschaltet.")
                        .arg(QDir::toNativeSeparators(path)));
    });
}

void TForm1::FormShow()
{
    LoadLanguage();
    RefreshControls();
    if (CenterMarkerWhenShown) {
        // Once the shown window has laid out its views.
        CenterMarkerWhenShown = false;
        QTimer::singleShot(0, this, [this] {
            CenterMarkerOnSegment();
            RefreshControls();
            RedrawViews();
        });
    }
}

void TForm1::FormResize()
{
    RedrawViews();
}

void TForm1::FormClose()
{
    SaveSettings();
    StopRequested = true;
    SetCaption(QString());
}

void TForm1::FormCloseQuery(bool &CanClose)
{
    // A calculation under way keeps the aircraft in a passing state (a
    // sweep's flap or setting angles, a search's angle of attack) until it
    // ends and puts it back; saving now would store that state as the
    // project. So it is stopped, and the question comes once it has ended.
    if (!BossKeyUsed && CalculationActive()) {
        StopRequested = true;
        StabilityTestStop = true;
        CanClose = false;
        WhenCalculationEnded(FCloseWhenIdle, [this] { Close(); });
        return;
    }
    bool stop = false;
    CanClose = Project->CloseQuery(BossKeyUsed, stop);
    if (stop)
        StopRequested = true;
}

void TForm1::WhenCalculationEnded(QTimer *&timer, const std::function<void()> &then)
{
    if (!timer) {
        timer = new QTimer(this);
        timer->setInterval(50);
        connect(timer, &QTimer::timeout, this, [timer, then] {
            if (CalculationActive())
                return;
            timer->stop();
            then();
        });
    }
    timer->start();
}

bool TForm1::CloseWaitsForCalculation() const { return FCloseWhenIdle && FCloseWhenIdle->isActive(); }

TForm1::~TForm1()
{
    // The child widgets are deleted after this window's own members are gone,
    // and a grid losing focus on the way would reach the polar tab's filter.
    delete PolarTabFilter;
    delete PendingEntryFilter;
}

void TForm1::FormDestroy()
{
    Project->RemoveUndoFolder();
    SendCompanionMessage(QStringLiteral("APP_CLOSE"));
    delete Szene;
    Szene = nullptr;
    ScreenElements.clear();
    AvailableLanguages.clear();
    ErrorTexts.clear();
    OutputTexts.clear();
}

void TForm1::OpenCommandLineProject()
{
    // A name that names no existing file is passed over without a message.
    // The window is not shown yet, so the 2D view has no size to put the
    // marker by: that is done when it is shown.
    CenterMarkerWhenShown = Project->OpenCommandLine(CommandLineProject);
}

// ---------------------------------------------------------------- project file

void TForm1::SaveScene(const QString &FileName)
{
    if (!Szene || !Szene->Aircraft)
        throw EFileWriteError("Es ist keine Flugszene zum Speichern vorhanden.");
    SceneControls.SplitterLeft = Splitter1->Left();
    StoreToggleControls();
    StoreCalculationSwitches();
    // The flap-group manager's rows are the group order the file keeps.
    if (Form12)
        SceneControls.GroupPanels = Form12->GroupNumbers();
    SaveProjectFile(FileName.toStdString(), *Szene->Aircraft, SceneControls);
}

bool TForm1::LoadScene(const QString &FileName)
{
    LastLoadError.clear();
    if (!Szene) {
        LastLoadError = QStringLiteral("Es ist keine Flugszene vorhanden.");
        return false;
    }
    // A file without a splitter position leaves the splitter where it is.
    SceneControls.SplitterLeft = Splitter1->Left();
    StoreToggleControls();
    StoreCalculationSwitches();
    TProjectReadError error;
    if (!LoadProjectIntoScene(FileName.toStdString(), *Szene, SceneControls, error)) {
        LastLoadError = QString::fromStdString(error.Text());
        return false;
    }
    CheckListBox1->clear();
    if (Form12)
        Form12->SetGroupNumbers(SceneControls.GroupPanels);
    ShowToggleControls();
    ShowCalculationSwitches();
    Splitter1->SetLeft(SplitterLeftForWindow(SceneControls.SplitterLeft, Width()));
    return true;
}

void TForm1::StoreCalculationSwitches()
{
    SceneControls.WakeCorrection = CheckBox1->Checked();
    SceneControls.WakeCorrectionComplete = CheckBox5->Checked();
    SceneControls.BubbleDrag = CheckBox6->Checked();
}

void TForm1::ShowCalculationSwitches()
{
    CheckBox1->SetChecked(SceneControls.WakeCorrection);
    CheckBox5->SetChecked(SceneControls.WakeCorrectionComplete);
    CheckBox6->SetChecked(SceneControls.BubbleDrag);
    BubbleDragEnabled = CheckBox6->Checked();
}

// ---------------------------------------------------------------- window-opening commands

void TForm1::Info1Click() { Form2->Show(); }
void TForm1::Verzeichnisse1Click() { Form3->ShowModal(); }
void TForm1::MenuItem1Click() { Form23->ShowModal(); }
void TForm1::MenuItem14Click() { Form24->Show(); }

void TForm1::Klappenfarben1Click()
{
    Form10->Mode = QStringLiteral("zuordnen");
    Form10->ShowModal();
}

void TForm1::FarbenGesamtpolaren1Click()
{
    Form10->Mode = QStringLiteral("gesamtpolaren_zuordnen");
    Form10->ShowModal();
}

void TForm1::DXFExport1Click() { Form13->ShowModal(); }
void TForm1::STLExport1Click() { Form20->ShowModal(); }
void TForm1::FormatierterGeometrieExport1Click() { Form17->ShowModal(); }
void TForm1::FormatierterExportBerechneteDaten1Click() { Form18->ShowModal(); }
void TForm1::FormatierterExportGesamtpolaren1Click() { Form19->ShowModal(); }
void TForm1::Button3Click() { Form7->Show(); }
void TForm1::Button5Click() { Form11->Show(); }

// The scaling window fills itself for its mode when it is shown; already
// open, it is only brought to the front, so it is filled for the new mode here.
static void ShowScalingWindow(bool currentWingOnly)
{
    const bool switching = Form14->isVisible() && Form14->CurrentWingOnly != currentWingOnly;
    Form14->CurrentWingOnly = currentWingOnly;
    if (switching) {
        // A span typed for the other mode would scale by the wrong reference.
        Form14->Edit2->SetModified(false);
        Form14->FormShow();
    }
    Form14->Show();
}

void TForm1::Button25Click() { ShowScalingWindow(false); }

void TForm1::Button37Click() { ShowScalingWindow(true); }

void TForm1::Button49Click() { Form12->Show(); }
void TForm1::Button48Click() { Form4->Show(); }
void TForm1::Button47Click() { Form22->Show(); }
void TForm1::Programmbeenden1Click() { Close(); }

// ---------------------------------------------------------------- status bar

void TForm1::Timer2Timer()
{
    // Each repaint of the status bar composes the whole window with its 3D
    // view again; ten of them a second kept an untouched window busy. So the
    // load is measured over a second and shown once a second, and the panel
    // is repainted only when its text changed, with the window's next paint
    // (painted at once as well, it was composed twice).
    const quint64 now = GetTickCount64();
    if (LoadText.isEmpty() || now - LoadTicks >= 1000) {
        LoadText = CpuUsageText(CpuUsagePercent());
        LoadTicks = now;
    }
    if (CalculationRunning) {
        CurrentTicks = std::uint32_t(now);
        ElapsedTimeText = ElapsedText(OutputText(240), CalcStartTicks, CurrentTicks);
    }
    const QString text = LoadText + ElapsedTimeText;
    if (StatusBar1->PanelText(1) == text)
        return;
    StatusBar1->SetPanelText(1, text);
}

// ---------------------------------------------------------------- services

QString TForm1::OutputText(int n)
{
    return NumberedOutputText(n);
}

int TForm1::ShowTextDialog(int n, QWidget *over)
{
    QWidget *parent = over ? over->window() : this;
    // A message that a key or press in a window staying on top brought up
    // (the values window commits a field of this window first) stands over
    // that window: under it, it could be answered only by the keyboard.
    if (auto *active = QApplication::activeWindow();
        !over && active && active != this && qobject_cast<TForm *>(active) &&
        active->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        parent = active;
    return ShowNumberedTextDialog(n, parent);
}

void TForm1::UpdateCaption()
{
    const bool hasAircraft = Szene && Szene->Aircraft;
    SetCaption(QString::fromStdString(
        MainWindowCaption(VersionText.toStdString(), hasAircraft, Szene ? Szene->Name : std::string())));
}

void TForm1::RedrawViews()
{
    // A calculation asks for a redraw after every run and step; the window
    // shows them at the pace it serves its events, which is all a user can
    // follow, and the calculation does not wait for pictures nobody sees.
    if (CalculationActive()) {
        if (!FRedrawPending) {
            FRedrawPending = true;
            QTimer::singleShot(0, this, [this] { FlushRedraw(); });
        }
        return;
    }
    DrawViews();
}

void TForm1::FlushRedraw()
{
    if (FRedrawPending)
        DrawViews();
}

void TForm1::DrawViews()
{
    FRedrawPending = false;
    // Called after a change, never from a paint event: asking for a paint
    // from inside one repaints in an endless loop.
    // The panel around the picture in the picture's background colour.
    QPalette panel = Panel2->palette();
    panel.setColor(QPalette::Window, QColorFromTColor(GLColorToColor(BackgroundColour)));
    Panel2->setPalette(panel);
    Panel2->setAutoFillBackground(true);
    Prepare3DView();
    OpenGLControl1->Invalidate();
    Render2D();
    // The scaling window follows the aircraft.
    if (Form14)
        Form14->RefreshAfterRedraw();
}
