// The main window: the frame with both views, the tool panel, the editing
// tabs, the main menu, the status bar and the timers, and the program-wide
// state every window shares.
#pragma once

#include "CalcObserver.h"
#include "Controls.h"
#include "FieldCommit.h"
#include "Forms.h"
#include "MoreControls.h"
#include "NumberedTexts.h"
#include "OpenGLControl.h"
#include "ProcessorLoad.h"
#include "ProjectCommands.h"
#include "ProjectFile.h"
#include "ProjectSession.h"
#include "SettingsFile.h"
#include "SimpleIPC.h"
#include "UndoRing.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QMimeData;
class QTimer;
class TFLAECHE;
class TProfil;

// ---------------------------------------------------------------- program state

extern QString ProgramFolder;         // folder of the executable, trailing '/'; current folder
extern QString DataFolder;            // where the program writes its own files (see ProgramFolders.h)
extern QString StartFolder;           // the current folder when the program started
extern QString HelpPage;
extern QString DisclaimerText;
// The disclaimer in German for "DEUTSCH" (any case), else in English.
QString DisclaimerFor(const QString &language);
// Opens a help page with the desktop's viewer; false when it cannot. Tests
// put a recorder in its place.
extern std::function<bool(const QString &path)> HelpPageOpener;

// StopRequested, CalculationRunning, ResultsValid, SectionResultsValid: the
// calculation's global flags, kept by the model (CalcObserver.h).
extern bool PolarSweepRunning;
extern bool LetteringAvailable;       // the letters' font file could be read

extern std::uint32_t CalcStartTicks;  // low 32 bits of the tick count at a calculation's start
extern std::uint32_t CurrentTicks;
extern QString ElapsedTimeText;
extern double SpinStep;
extern int MarkerX;
extern int MarkerY;

extern QStringList ScreenElements;

// The boss key closed the main window: the close question does not ask.
extern bool BossKeyUsed;

// The text in front of the scene name in the main window's caption, and the
// first line of the information window.
extern const QString VersionText;
// The font file of the 3D letters, in the program folder.
extern const QString LetteringFontFile;
// A stale error log deleted at start from the current folder.
extern const QString StaleLogFile;

// A calculation handler is under way: CalculationRunning, or a run still
// unwinding after a stop button cleared that flag (also one step of a sweep).
extern int CalculationHandlerDepth;
bool RunActive();
// A calculation handler, a total-polar sweep or a stability search is under
// way, also between the sweep's or the search's steps. Controls and commands
// that could change or replace the model stay disabled while this holds: the
// sweep or search would go on with a model it did not start from.
bool CalculationActive();

// ---------------------------------------------------------------- status bar

// Processor load of the whole machine in percent since the previous call.
double CpuUsagePercent();
// The status-bar text of a load: "CPU_Usage=", the load rounded half to even
// with at least three digits, "%".
QString CpuUsageText(double loadPercent);
// The elapsed-time part: "  /  ", the label, " ", whole seconds, " sec".
QString ElapsedText(const QString &label, std::uint32_t startTicks, std::uint32_t nowTicks);

// ---------------------------------------------------------------- refresh helpers

// The wing and segment being edited: -1 each where the aircraft, its current
// wing or that wing's current segment is missing.
void CurrentSelection(const TFLUGZEUG *aircraft, int &CW, int &CS);
// A number as the main window's fields show it: fixed decimals with the
// user's decimal separator.
QString FieldNumberText(double value, int decimals = 5);
// Light red of computed values that do not belong to the model as it is.
constexpr int InvalidValueColour = 0xA8A8FF;
// The name of a distribution code; `current` for an unknown code.
QString DistributionName(int code, const QString &current);
// A flap group's name; empty for a number outside the 100 groups.
QString FlapGroupName(const TFLUGZEUG &aircraft, int group);

// ---------------------------------------------------------------- the window

class TForm1 : public TForm {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    // Views
    TSplitter *Splitter1;
    TPanel *Panel2;
    TPaintBox *PaintBox2;
    TPanel *Panel3;
    TOpenGLControl *OpenGLControl1;
    TEdit *Edit43;

    // Tool panel
    TPanel *Panel1;
    TGroupBox *GroupBox6;
    TButton *Button3;
    TButton *Button5;
    TButton *Button49;
    TLabel *Label14;  // above the wing list
    TCheckListBox *CheckListBox1;
    TButton *Button32;
    TButton *Button27;
    TGroupBox *GroupBox5;
    // The 3D group (views/Hauptfenster_3D.cpp)
    TSpeedButton *SpeedButton10, *SpeedButton11, *SpeedButton15, *SpeedButton13, *SpeedButton4,
        *SpeedButton14, *SpeedButton12, *SpeedButton25, *SpeedButton21, *SpeedButton20, *SpeedButton1,
        *SpeedButton6;
    TButton *Button24;   // "L": length of the marking lines
    TCheckBox *CheckBox9;  // "Symmetrie Check"
    TCheckBox *CheckBox16; // "Durchdringungspunkte anzeigen"

    // Editing tabs (their fields come with the tabs themselves)
    TPageControl *PageControl2;
    TTabSheet *TabSheet5;   // "Flugzeug"
    TTabSheet *TabSheet6;   // "Flügel"
    TTabSheet *TabSheet3;   // "Auslegungsberechnung"
    TTabSheet *TabSheet17;  // "Hilfsprogramme"
    TTabSheet *TabSheet18;  // "Gesamtpolaren berechnen"
    TPageControl *PageControl1;
    TTabSheet *TabSheet1, *TabSheet2, *TabSheet14, *TabSheet15, *TabSheet16;
    TPageControl *PageControl3;
    TTabSheet *TabSheet4, *TabSheet7, *TabSheet8, *TabSheet9, *TabSheet10, *TabSheet11;
    TPageControl *PageControl4;
    TTabSheet *TabSheet19, *TabSheet20, *TabSheet21;
    TButton *Button25;  // "Skalierung " (whole aircraft)
    TButton *Button37;  // "Skalierung" (current wing)
    TButton *Button50;  // "K-G-M" on the flap fields
    TButton *Button48;  // "XF", hidden
    TButton *Button47;  // "Formular Stabi-Versuche", never visible
    TListBox *ListBox2; // hidden: lines of the transfer file

    // ------------------------------------------------ tabs "Flugzeug", "Flügel",
    // "Gesamtpolaren berechnen" and the group "2D" (built in
    // editing/Hauptfenster_Reiter.cpp and shell/Hauptfenster_Gruppe2D.cpp;
    // the editing and view handlers are added by their own units)
    // Tab "Flugzeug": group "Aktuelles Flugzeug"
    TGroupBox *GroupBox15;
    TLabel *Label24, *Label25, *Label36, *Label37, *Label38, *Label1, *Label2, *Label7;
    TEdit *Edit34, *Edit4, *Edit5, *Edit32, *Edit33, *Edit3, *Edit14, *Edit21;
    TUpDown *UpDown3, *UpDown4, *UpDown5, *UpDown6, *UpDown7, *UpDown1;
    // Tab "Flügel": group "Wurzel" with PageControl1
    TGroupBox *GroupBox10;
    TLabel *Label22;
    TEdit *Edit17;
    TButton *Button11, *Button26, *Button16, *Button31, *Button14, *Button2, *Button42;
    TLabel *Label23, *Label17, *Label33, *Label34, *Label35, *Label16, *Label81, *Label4, *Label5,
        *Label45, *Label40, *Label39, *Label82, *Label83;
    TEdit *Edit16, *Edit24, *Edit29, *Edit30, *Edit31, *Edit23, *Edit48, *Edit7, *Edit68, *Edit69, *Edit8,
        *Edit22, *Edit44, *Edit41, *Edit39;
    TUpDown *UpDown18, *UpDown15, *UpDown16, *UpDown17, *UpDown13, *UpDown14, *UpDown10, *UpDown11,
        *UpDown12, *UpDown8, *UpDown9;
    TButton *Button10, *Button21, *Button38;
    TCheckBox *CheckBox11, *CheckBox3;
    // group "Segment" with PageControl3
    TGroupBox *GroupBox4;
    TTabSheet *TabSheet12;  // "Klappen"
    TTabSheet *TabSheet13;  // "Splitten"
    TLabel *Label3, *Label80;
    TEdit *Edit2, *Edit74;
    TButton *Button17, *Button8, *Button1, *Button18, *Button12;
    TCheckBox *CheckBox14;
    TLabel *Label10, *Label9, *Label46, *Label47, *Label84, *Label85, *Label11, *Label12, *Label49, *Label86,
        *Label13, *Label6, *Label27, *Label18, *Label15, *Label87, *Label88, *Label65, *Label8, *Label20;
    TEdit *Edit10, *Edit6, *Edit46, *Edit20, *Edit70, *Edit71, *Edit19, *Edit11, *Edit49, *Edit64, *Edit13,
        *Edit9, *Edit27, *Edit18, *Edit1, *Edit62, *Edit63, *Edit12, *Edit61, *Edit15;
    TUpDown *UpDown19, *UpDown20, *UpDown21, *UpDown22, *UpDown23, *UpDown24, *UpDown25, *UpDown26,
        *UpDown27, *UpDown28, *UpDown29, *UpDown30, *UpDown33, *UpDown34, *UpDown31, *UpDown32;
    TButton *Button9, *Button20, *Button22, *Button39, *Button13, *Button15, *Button4, *Button40;
    TCheckBox *CheckBox12, *CheckBox4;
    TRadioButton *RadioButton11, *RadioButton12, *RadioButton6, *RadioButton7;
    TImage *Image1, *Image2;
    TComboBox *ComboBox1;
    TSpeedButton *SpeedButton26;
    TScrollBar *ScrollBar1;
    // group "Flügelhälfte"
    TGroupBox *GroupBox1;
    TButton *Button19, *Button23;
    TCheckBox *CheckBox2;
    // The wing list and the commands of the tab "Flügel" (editing/Hauptfenster_Fluegel.cpp)
    TPopupMenu *PopupMenu1;
    TMenuItem *MenuItem2, *MenuItem3;
    void BuildWingCommands();
    // The profile buttons of the root and segment pages "Profil / Tiefe"
    // (editing/Hauptfenster_Profile.cpp).
    void BuildProfileCommands();
    void Button9Click();
    void Button10Click();
    void Button20Click();
    void Button21Click();
    void Button22Click();
    void Button38Click();
    void Button39Click();
    // Writes a profile as a ".dat" file under a name the user chooses.
    void SaveProfileAs(const TProfil &profile);
    // The save dialog for profiles (folder, proposed name); empty when
    // cancelled. Tests put their own answer in.
    std::function<QString(const QString &folder, const QString &proposedName)> AskProfileSaveName;
    void CheckListBox1ClickCheck();
    void CheckListBox1MouseUp();
    void CheckListBox1KeyUp();
    void Button11Click();
    void Button26Click();
    void Button16Click();
    void Button31Click();
    void MenuItem2Click();
    void MenuItem3Click();
    void Button14Click();
    void Button19Click();
    void Button23Click();
    void CheckBox2MouseUp();
    void PageControl1Change();
    void Button17Click();
    void Button8Click();
    void Button1Click();
    void Button18Click();
    void Button12Click();
    void Button13Click();
    void Button4Click();
    void Button40Click();
    void Button42Click();
    void Button2Click();
    // The import's file dialog (start folder); empty when cancelled. Tests
    // put their own answer in.
    std::function<QString(const QString &folder)> ChooseImportFile;
    // Tab "Gesamtpolaren berechnen"
    TStringGrid *StringGrid1, *StringGrid2;
    TComboBox *ComboBox2, *ComboBox3;  // in-place editors of StringGrid1, hidden
    TLabel *Label89, *Label90, *Label91, *Label92, *Label93;
    TEdit *Edit66, *Edit67, *Edit60;
    TUpDown *UpDown50, *UpDown51;
    TRadioButton *RadioButton8, *RadioButton9, *RadioButton10;
    TCheckBox *CheckBox7;
    TButton *Button35, *Button34;
    TProgressBar *ProgressBar1;
    // Group "2D" under the 2D view
    // Section lines and panel grid of the plan view, read by the 2D drawing.
    TSpeedButton *SpeedButton17 = nullptr, *SpeedButton18 = nullptr;
    TSpeedButton *SpeedButton35, *SpeedButton36, *SpeedButton22,
        *SpeedButton23, *SpeedButton24, *SpeedButton3, *SpeedButton44, *SpeedButton45, *SpeedButton5,
        *SpeedButton2, *SpeedButton39, *SpeedButton40, *SpeedButton16, *SpeedButton19, *SpeedButton43,
        *SpeedButton41, *SpeedButton42, *SpeedButton28, *SpeedButton29, *SpeedButton30, *SpeedButton31,
        *SpeedButton32, *SpeedButton33, *SpeedButton34;
    TCheckBox *CheckBox8, *CheckBox10, *CheckBox13;
    TEdit *Edit65;
    TUpDown *UpDown2;

    // ------------------------------------------------ tab "Auslegungsberechnung"
    // (editing/Hauptfenster_Berechnung.cpp, Hauptfenster_Felder.cpp,
    // Hauptfenster_Auslegung.cpp)
    TGroupBox *GroupBox2;   // "Auslegungsberechnung für den stationären Flug"
    TRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButton5;
    TLabel *Label19, *Label21, *Label26, *Label28, *Label29;
    TEdit *Edit25, *Edit26, *Edit28, *Edit35, *Edit36;
    TUpDown *UpDown35, *UpDown36, *UpDown37, *UpDown38, *UpDown39;
    TLabel *Label55, *Label58, *Label32, *Label51, *Label56, *Label30, *Label31;
    TEdit *Edit50, *Edit72, *Edit40, *Edit45, *Edit47, *Edit37, *Edit38;
    TUpDown *UpDown40, *UpDown41, *UpDown42, *UpDown43, *UpDown44, *UpDown45;
    TCheckBox *CheckBox1, *CheckBox5, *CheckBox15;
    TLabel *Label59, *Label60, *Label61, *Label62, *Label63, *Label64;
    TEdit *Edit42, *Edit56, *Edit57, *Edit58, *Edit59, *Edit73;
    TProgressBar *ProgressBar2;
    TButton *Button33, *Button30, *Button29, *Button28;
    TGroupBox *GroupBox7;   // "Einstellungen Widerstandsberechnung"
    TLabel *Label66, *Label67, *Label68, *Label69;
    TEdit *Edit52, *Edit53, *Edit51;
    TUpDown *UpDown46, *UpDown47, *UpDown48;
    TCheckBox *CheckBox6;
    TSpinEdit *SpinEdit1;
    TPopupMenu *PopupMenu2, *PopupMenu4, *PopupMenu5;
    TMenuItem *N0000011, *N000011, *N11, *N1, *N1001, *N10001;
    TMenuItem *Tropfenrumpfcw0081, *Tubusrumpfcw011, *Kastenrumpfcw0121;
    TMenuItem *FliessenderRumpfFlchenbergangcwint00051, *TragflchenaufdemRumpfohnebergangcwint00061,
        *Tiefdeckercwint00071, *TragflcheninderMittecwint00081;
    // On the tab "Gesamtpolaren berechnen": the sweep's stop and run progress.
    TButton *Button36;
    TProgressBar *ProgressBar3;

    // One vortex-lattice run, and the stop of any running calculation.
    // RunOnce: the run of Button28; false when it did not reach its end.
    bool RunOnce();
    void Button28Click();
    void Button30Click();
    void Button36Click();
    // The design calculation.
    void Button33Click();
    void Button29Click();

    // The field protocol: every value field is bound to its table entry.
    // BindFieldTables binds every field and spin button of the tables that
    // the window has (run once all controls exist).
    void BindFieldTables();
    void BindField(TEdit *edit, const TFieldEntry &entry);
    void BindSpin(TUpDown *upDown, TEdit *edit, const TSpinEntry &spin);
    // False when the typed text was refused (message shown, focus kept).
    bool FieldExit(TEdit *edit);
    // Commits what is being typed into the field or the polar table cell that
    // has the focus, as leaving it would: menu commands leave the focus where
    // it is. False when the entry was refused.
    bool CommitPendingEntry();
    // Whether a mouse press on `target` may go on: a press on a control of
    // this window that takes no focus (a spin button, a speed button, the
    // views) first commits the typed field, as a press on any other control
    // does through the field's focus loss; a refused value keeps the field
    // and the press goes nowhere. The field's own spin button steps from the
    // typed text itself. A press in one of the program's other windows does
    // the same: the field keeps the window's focus there, and what that
    // window changes refreshes this one over the typed text.
    bool CommitBeforePress(QWidget *target);
    // The same for a key that turns the page under the field being typed in.
    bool CommitBeforePageKey(TEdit *edit);
    // The wake-alignment and bubble-drag boxes of the calculation tab to and
    // from the project's keys; the bubble box also switches the section
    // results' laminar-bubble drag.
    void StoreCalculationSwitches();
    void ShowCalculationSwitches();
    bool CommitPendingGridEdit(QWidget *focus);
    void FieldKeyDown(TEdit *edit, int &Key);
    void SpinClick(TUpDown *upDown, TUDBtnType Button);
    void StepMenuClick(TMenuItem *item, double step);
    TFieldTarget CurrentFieldTarget() const;
    // Runs an ending of the field protocol on the current surface and segment
    // (for the check boxes and the distribution spins, which write the model
    // themselves).
    void RunFieldEnding(TFieldEnding ending);

    void Edit25Exit() { FieldExit(Edit25); }
    void Edit26Exit() { FieldExit(Edit26); }
    void Edit28Exit() { FieldExit(Edit28); }
    void Edit35Exit() { FieldExit(Edit35); }
    void Edit36Exit() { FieldExit(Edit36); }
    void Edit37Exit() { FieldExit(Edit37); }
    void Edit38Exit() { FieldExit(Edit38); }
    void Edit40Exit() { FieldExit(Edit40); }
    void Edit45Exit() { FieldExit(Edit45); }
    void Edit50Exit() { FieldExit(Edit50); }
    void Edit51Exit() { FieldExit(Edit51); }
    void Edit52Exit() { FieldExit(Edit52); }
    void Edit53Exit() { FieldExit(Edit53); }
    void Edit72Exit() { FieldExit(Edit72); }
    void UpDown35Click(TUDBtnType b) { SpinClick(UpDown35, b); }
    void UpDown36Click(TUDBtnType b) { SpinClick(UpDown36, b); }
    void UpDown37Click(TUDBtnType b) { SpinClick(UpDown37, b); }
    void UpDown38Click(TUDBtnType b) { SpinClick(UpDown38, b); }
    void UpDown39Click(TUDBtnType b) { SpinClick(UpDown39, b); }
    void UpDown40Click(TUDBtnType b) { SpinClick(UpDown40, b); }
    void UpDown41Click(TUDBtnType b) { SpinClick(UpDown41, b); }
    void UpDown42Click(TUDBtnType b) { SpinClick(UpDown42, b); }
    void UpDown43Click(TUDBtnType b) { SpinClick(UpDown43, b); }
    void UpDown44Click(TUDBtnType b) { SpinClick(UpDown44, b); }
    void UpDown45Click(TUDBtnType b) { SpinClick(UpDown45, b); }
    void UpDown46Click(TUDBtnType b) { SpinClick(UpDown46, b); }
    void UpDown47Click(TUDBtnType b) { SpinClick(UpDown47, b); }
    void UpDown48Click(TUDBtnType b) { SpinClick(UpDown48, b); }

    // Tab "Flügel": the root and segment controls beyond their field rows
    // (editing/Hauptfenster_Flaechenfelder.cpp).
    void BindWingTabHandlers();
    void UpDown11Click(TUDBtnType b);  // chordwise distribution
    void UpDown28Click(TUDBtnType b);  // spanwise distribution
    void CheckBox11Click();            // "man. Beiwerte" of the root
    void CheckBox12Click();            // "man. Beiwerte" of the segment
    void CheckBox3MouseUp();           // "Alfa0,cm0 Optimierung"
    void CheckBox14Change();           // "Segment mit Rumpfüberlappung", the user's click only
    void RadioButton11Click() { RefreshControls(); }
    void RadioButton12Click() { RefreshControls(); }
    // Reference-point presets of the right-button menu of Edit46, Edit48, Edit49.
    TPopupMenu *PopupMenu3 = nullptr;
    TMenuItem *N01 = nullptr, *N251 = nullptr, *N501 = nullptr, *N751 = nullptr, *N1002 = nullptr;
    void N01Click(TMenuItem *Sender);

    // Design mode: by its radio button, or by a click into its field.
    void SelectDesignMode(int mode);
    void RadioButtonModeClick(int mode);
    void DesignFieldClick(TEdit *edit, int mode);
    TRadioButton *DesignModeButton(int mode) const;
    void RadioButton1Click() { RadioButtonModeClick(1); }
    void RadioButton2Click() { RadioButtonModeClick(2); }
    void RadioButton3Click() { RadioButtonModeClick(3); }
    void RadioButton4Click() { RadioButtonModeClick(4); }
    void RadioButton5Click() { RadioButtonModeClick(5); }
    void Edit25Click() { DesignFieldClick(Edit25, 1); }
    void Edit26Click() { DesignFieldClick(Edit26, 2); }
    void Edit28Click() { DesignFieldClick(Edit28, 3); }
    void Edit35Click() { DesignFieldClick(Edit35, 4); }
    void Edit36Click() { DesignFieldClick(Edit36, 5); }

    // Drag presets and the water/air switch.
    void DragPresetClick(double TFLUGZEUG::*member, double value);
    void CheckBox15Click();

    // Writes the tab's controls from the model (part of RefreshControls).
    void RefreshCalculationTab();

    // Tab "Gesamtpolaren berechnen": the sweep set-up and the sweep
    // (editing/Hauptfenster_Gesamtpolaren.cpp).
    // Page "Klappen": inverse flag and flap group (editing/Hauptfenster_Klappen.cpp).
    void BuildFlapPage();
    void ArrangeTabOrder();
    void CheckBox4Click();
    void ComboBox1Change();
    void BuildPolarTab();
    // Watches the two polar grids; removed before the window's children go,
    // since it calls into this window.
    QObject *PolarTabFilter = nullptr;
    // Commits a typed field before a press on a control that takes no focus.
    QObject *PendingEntryFilter = nullptr;
    // False when a row was refused (message shown).
    bool StringGrid1Exit();
    bool StringGrid2Exit();
    void StringGrid1SelectCell(int col, int row);
    // Makes the row's group the current item of a group list lying over the
    // flap grid's column `col` (groups can share a name: "leer").
    void ShowRowGroupInList(TComboBox *box, int col, int row);
    void StringGrid2SelectCell(int col, int row);
    void ComboBox2Change();
    void ComboBox3Change();
    // A segment dragged over or dropped onto a grid; the point is in the
    // grid's viewport. DragOver answers whether the drop is taken.
    bool StringGridDragOver(TStringGrid *grid, const QPoint &at, void *segment);
    void StringGridDragDrop(TStringGrid *grid, const QPoint &at, void *segment);
    void PageControl4Change();
    void Button34Click();
    // The sweep: asks for the remark, sweeps as the active page says and
    // hands the polar to the total-polar window. SweepActivePage is the
    // sweep itself; false when it was stopped.
    void Button35Click();
    bool SweepActivePage(const QString &remark, class TPolargruppe &polar);

    TStatusBar *StatusBar1;

    // Menu
    TMainMenu *MainMenu1;
    TMenuItem *Datei1, *Flugzeugladen1, *Flugzeugspeichern1, *Flugzeugspeichernunter1, *DXFExport1,
        *STLExport1, *AndereExporte1, *FormatierterGeometrieExport1,
        *FormatierterExportBerechneteDaten1, *FormatierterExportGesamtpolaren1, *Programmbeenden1;
    TMenuItem *Einstellungen1, *Verzeichnisse1, *Farbeinstellungen1, *Hintergrundfarbe1, *Panelfarbe1,
        *Markierungsfarbe1, *FarbenSymmetrieCheck1, *Klappenfarben1, *FarbenGesamtpolaren1,
        *Farben2DGrafikKurven1, *GammaKurve1, *GammaVorgabeKurve1, *CaKurve1, *CaminmaxKurve1,
        *ReKurve1, *Ai1, *cwiKurve1, *cwvKurve1, *cwgKurve1, *StroemungsabrissFarbe1,
        *Blasenwarungoben1, *Blasenwarungunten1, *AnzahlUndoFiles1, *MarkierungsbalkenalsKreuz1,
        *N3DZoominvertieren1, *MenuItem1;
    TMenuItem *MenuItem4, *MenuItem5, *MenuItem10, *MenuItem11, *MenuItem6, *MenuItem7, *MenuItem23,
        *MenuItem8, *MenuItem14, *MenuItem16, *MenuItem17, *MenuItem18, *MenuItem19, *MenuItem21,
        *MenuItem22, *MenuItem9, *MenuItem20;
    TMenuItem *Sprachen1;
    TMenuItem *Hilfe1, *hilfe2, *Schnellhilfe1, *Info1;

    TTimer *Timer1;
    TTimer *Timer2;
    TTimer *Timer3;

    bool SceneModified = false;

    // Project commands, undo and redo
    TButton *Button6;       // "Neu" on the tab "Flugzeug"
    // The value of the thread-count field, kept for the settings file.
    int ThreadCount = 1;
    std::unique_ptr<TProjectSession> Project;
    void Button6Click();
    void Flugzeugladen1Click();
    void OpenRecentProject(const QString &FileName);
    void Flugzeugspeichern1Click();
    void Flugzeugspeichernunter1Click();
    void PushUndoSnapshot();
    void DeleteUndoFiles();
    void Button32Click();
    void Button27Click();
    void AnzahlUndoFiles1Click();
    // Undo, redo, open and new wait while a calculation runs.
    void UpdateProjectCommandStates();
    void RebuildRecentFilesMenuFromHost();

    // Settings menu
    void Hintergrundfarbe1Click();
    void Panelfarbe1Click();
    void Markierungsfarbe1Click();
    void FarbenSymmetrieCheck1Click();
    void GammaKurve1Click();
    void GammaVorgabeKurve1Click();
    void CaKurve1Click();
    void CaminmaxKurve1Click();
    void ReKurve1Click();
    void Ai1Click();
    void cwiKurve1Click();
    void cwvKurve1Click();
    void cwgKurve1Click();
    void StroemungsabrissFarbe1Click();
    void Blasenwarungoben1Click();
    void Blasenwarungunten1Click();
    void MarkierungsbalkenalsKreuz1Click();
    void N3DZoominvertieren1Click();
    void LanguageMenuClick(TMenuItem *Sender);

    // Life cycle
    void FormCreate();
    void FormShow();
    // Set when a project opened before the window was first shown.
    bool CenterMarkerWhenShown = false;
    void FormResize();
    // No paint handler: the caption follows the scene's name where it
    // changes, and the views repaint themselves when they are uncovered.
    void FormClose();
    void FormCloseQuery(bool &CanClose);
    // A close waits for the calculation, stability search or sweep under way.
    bool CloseWaitsForCalculation() const;
    void FormDestroy();

    // Window-opening commands
    void Info1Click();
    void Verzeichnisse1Click();
    void MenuItem1Click();
    void MenuItem14Click();
    void Klappenfarben1Click();
    void FarbenGesamtpolaren1Click();
    void DXFExport1Click();
    void STLExport1Click();
    void FormatierterGeometrieExport1Click();
    void FormatierterExportBerechneteDaten1Click();
    void FormatierterExportGesamtpolaren1Click();
    void Button3Click();
    void Button5Click();
    void Button25Click();
    void Button37Click();
    void Button49Click();
    void Button48Click();
    void Button47Click();
    void Programmbeenden1Click();

    // Status bar
    void Timer2Timer();
    // The processor load on show and when it was last measured.
    QString LoadText;
    quint64 LoadTicks = 0;

    // Services of the main window used by every window
    QString OutputText(int n);
    // A numbered message over the main window, or over the window of `over`
    // (the field whose value it refuses): closed, it gives that window the
    // keyboard back, so the correction goes into the field.
    int ShowTextDialog(int n, QWidget *over = nullptr);
    void UpdateCaption();
    // Redraws both views. While a calculation or a sweep runs, the redraw
    // waits for the window's next event pass and serves every change since
    // the last one; FlushRedraw draws a waiting one at once.
    void RedrawViews();
    void FlushRedraw();
    // The closing steps of a wing, segment or profile command, run in the
    // order of the letters of `steps`: R rebuild the geometry of `wing` (the
    // current wing when none is given), M mirror the current wing when
    // "immer Spiegeln" is checked (with a message instead when that would
    // pass the panel limit), P prepare the panel system, U write an
    // undo snapshot, S request a stop of any calculation, C put the 2D marker
    // on the current segment, F refresh every control, D redraw both views,
    // W show the current wing in the computed-values window. Steps that need
    // an aircraft or a wing are skipped without one.
    void RunClosingSteps(const char *steps, TFLAECHE *wing = nullptr);
    // Whether `added` more lattice panels keep the aircraft within what a
    // calculation can take (and a project file may hold to open again);
    // otherwise an error message that begins with `cause` ("Mit ...").
    bool PanelTotalFits(double added, const std::string &cause);
    // PanelTotalFits for mirroring the wing (`TFLAECHE::Mirror`).
    bool MirrorFits(const TFLAECHE &w);
    void LoadLanguage();

    // The refresh (Hauptfenster_Refresh.cpp). GetCurrentSelection gives the
    // wing and segment being edited, -1 where there is none (or a stored
    // index does not name one). RefreshControls rewrites every control of the
    // window from the model and greys out what cannot be used; the other
    // units write their own controls in a RefreshXxx of theirs, called from
    // here.
    void GetCurrentSelection(int &CW, int &CS);
    void RefreshControls();
    // The column titles of both polar tables in the current language.
    void SetPolarGridTitles();
    // The marker readout of the 2D view (views/Hauptfenster_2DBedienung.cpp).
    void UpdateMarkerReadout();
    // Rebuilds the visible values window and selects the line of the strip
    // under the 2D marker when the results are valid.
    void RebuildValueListAtMarker();

    // Language, help pages, hints and the boss key (Hauptfenster_Sprache.cpp)
    void BuildHelpAndLanguage();
    void OpenHelpPage();
    void hilfe2Click();
    void Schnellhilfe1Click();
    void FormKeyDown(int &Key, TShiftState Shift);
    void BossKeyClose();
    // The session ends (a termination or hang-up signal): unsaved work goes
    // where the boss key puts it, and the program ends without questions.
    void EndOfSession();
    // Closes the window as the boss key does, without the close question.
    void CloseWithoutQuestion();
    // The mouse moved over `control`: a listed control's page becomes the help page.
    void ControlMouseMove(QWidget *control);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void LoadSettings();
    void SaveSettings();

    // The project named on the command line: the arguments joined with
    // blanks, made absolute against the folder current at start.
    QString CommandLineProject;
    void OpenCommandLineProject();

    // Project file. The window state stored with a project (display toggles,
    // calculation check boxes, splitter, flap-group rows) is kept here for
    // the controls that show it.
    TSceneControls SceneControls;
    // Writes the current scene; throws EFileWriteError when it cannot.
    void SaveScene(const QString &FileName);
    // Reads the file into a new aircraft and, only when the whole file was
    // read, puts it in place of the scene's aircraft (panel system prepared)
    // together with the window state read. Otherwise returns false, leaves
    // the scene untouched and puts the reason into LastLoadError. The caller
    // sets the scene name, refreshes and shows the message.
    bool LoadScene(const QString &FileName);
    QString LastLoadError;

    // 2D view (views/Hauptfenster_2D.cpp, Hauptfenster_2DBedienung.cpp)
    QImage Picture2D;            // the picture the paint box shows
    void Build2DView();
    void Connect2DGroup();
    void Render2D();
    void PaintBox2Paint(QPainter &p);
    // The current wing's view geometry for the paint box's size, without
    // drawing; null when there is no wing.
    TFLAECHE *Compute2DViewGeometry();
    void Apply2DViewToAllWings();
    void MoveMarkerTo(int X, int Y, int &segment);
    // The right button's press before its drag: moves the bar to (X, Y) and
    // holds the segment at the marker as the dragged object; returns the
    // drag's data (null without a wing). EndObjectDrag releases the segment.
    QMimeData *BeginSegmentDrag(int X, int Y);
    void PaintBox2MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void PaintBox2MouseMove(TShiftState Shift, int X, int Y);
    void PaintBox2DblClick();
    // False when a typed position was refused (the field keeps the focus).
    bool Edit65Exit();
    void Edit65KeyDown(int &Key, TShiftState Shift);
    void UpDown2Click(TUDBtnType Button);
    void SpeedButton45Click();
    void Toggle2DClick();
    void SpeedButton19Click();
    void SpeedButton28Click();
    void SpeedButton29Click();
    void SpeedButton30Click();
    void SpeedButton31Click();
    void SpeedButton32Click();
    void SpeedButton33Click();
    void SpeedButton34Click();
    void SpeedButton32MouseDown(TSpeedButton *Sender);
    void SpeedButton32MouseUp(TSpeedButton *Sender);
    void Timer1Timer();
    void CheckBox8Click();
    // Pictures of both views: into a file or onto the clipboard.
    TSpeedButton *SpeedButton37, *SpeedButton38;
    void SpeedButton37Click();
    void SpeedButton38Click();
    void SpeedButton41Click();
    void SpeedButton42Click();
    QImage CaptureOpenGLView();
    QImage Capture2DView() const;
    // The picture's file dialog: the chosen name and filter index (1..3), or
    // an empty name when cancelled. Tests put their own answer in.
    std::function<QString(const QString &folder, const QString &proposedName, int &filterIndex)> AskPictureFileName;
    void SavePicture(const QImage &picture, const QString &suffix);

    // 3D view (views/Hauptfenster_3D.cpp)
    void Build3DGroup();
    void Render3D();
    int GLPickObject(int X, int Y);
    // Copies the 3D switches and the current-segment colours into the model
    // before the view is drawn again or picked in.
    void Prepare3DView();
    void Refresh3DControls();
    void OpenGLControl1Init();
    void OpenGLControl1MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void OpenGLControl1MouseMove(TShiftState Shift, int X, int Y);
    void OpenGLControl1MouseWheelUp();
    void OpenGLControl1MouseWheelDown();
    void OpenGLControl1DblClick();
    void SpeedButton10Click();
    void SpeedButton20Click();
    void SpeedButton25Click();
    void SpeedButton6Click();
    void SpeedButton21Click();
    void SpeedButton1Click();
    void CheckBox16Click();
    void CheckBox9Click();
    void Button24Click();
    // Puts the 2D marker on the current segment (filled by the 2D view).
    void CenterMarkerOnSegment();
    // The display toggles of the project file to and from their controls.
    void StoreToggleControls();
    void ShowToggleControls();

    // Outside tools, the propeller program and the simulation companion
    // (tab "Hilfsprogramme" and menu "Tools").
    TGroupBox *GroupBox3;   // drive design
    TLabel *Label42;        // "Info !!"
    TLabel *Label43;
    TEdit *Edit54;          // wanted climb angle
    TUpDown *UpDown49;
    TLabel *Label44;
    TEdit *Edit55;          // required thrust, read-only
    TButton *Button7;       // "Zezizod starten"
    TGroupBox *GroupBox20;   // decalage calculator
    TButton *Button41;
    TGroupBox *GroupBox21;   // simulation companion
    TButton *Button43;
    TGroupBox *GroupBox22;   // unit converter
    TButton *Button44;
    TGroupBox *GroupBox23;  // model editor
    TButton *Button45;
    TButton *Button46;      // its manual
    TSimpleIPCServer *SimpleIPCServer1;
    TSimpleIPCClient *SimpleIPCClient1;
    // The companion id of the last link request of a tick, linked at its end.
    std::optional<QString> FCompanionToLink;
    void MenuItem10Click();
    void MenuItem11Click();
    void MenuItem23Click();
    void MenuItem8Click();
    void MenuItem16Click();
    void MenuItem18Click();
    void MenuItem19Click();
    void MenuItem22Click();
    void MenuItem20Click();
    void Button7Click();
    void Button41Click();
    void Button43Click();
    void Button44Click();
    void Button45Click();
    void Button46Click();
    // Commits the climb angle typed into Edit54. On a refused value the
    // message is shown and the focus goes back to focusBack (Edit54 when
    // none is given); returns whether the value was taken.
    bool Edit54Exit(TEdit *focusBack = nullptr);
    void Edit54KeyDown(int &Key, TShiftState Shift);
    void UpDown49Click(TUDBtnType Button);
    void SimpleIPCServer1Message();
    void SendCompanionMessage(const QString &Text);
    void Timer3Timer();
    // The server id of this window: its native window id in decimal, the
    // process id where the platform gives none.
    QString CompanionServerId();
    // Writes "transfer.txt" after a design calculation; a failure to write is
    // shown in the status bar and never thrown.
    QString WriteTransferFile();

    // Sets LetteringAvailable from the font file in the program folder; a
    // missing or unreadable file is reported once, and the program runs on
    // without 3D letters.
    void CheckLetteringFont();

private:
    // Steps of RefreshControls.
    void RefreshMemoryLine();
    void RefreshWingList();
    void RefreshDatumShiftWindow();
    void RefreshPolarTab(int CW);
    void RefreshViewButtons(int CW);
    void RefreshAircraftGroup();
    void RefreshWingGroup(int CW);
    void RefreshSweepPictures();
    void RefreshSegmentGroup(int CW, int CS);
    // The flap groups of the flap-group manager, in its order.
    std::vector<int> FlapGroupPanelNumbers() const;
    void BuildCalculationTab();
    std::map<TEdit *, const TFieldEntry *> FFieldEntries;
    std::map<TUpDown *, std::pair<TEdit *, const TSpinEntry *>> FSpinEntries;
    TEdit *FCommitting = nullptr;  // the field whose commit is under way
    std::unique_ptr<TCalcObserver> FCalcObserver;
    bool FRedrawPending = false;  // a redraw waits for the next event pass
    // A close asked for while a calculation ran: tried again once it has
    // ended (running only while such a close waits).
    QTimer *FCloseWhenIdle = nullptr;
    // The boss key was pressed while a calculation ran: its save waits for
    // the stopped calculation to put the aircraft back (running only then).
    QTimer *FBossKeyWhenIdle = nullptr;
    // Runs `then` once no calculation, sweep or search is under way any
    // more, asking every 50 ms; `timer` is made on first use.
    void WhenCalculationEnded(QTimer *&timer, const std::function<void()> &then);
    void DrawViews();
    void BuildLayout();
    void BuildMenu();
    void BuildProjectCommands();
    void BuildToolsTab();
    void BuildEditingTabs();
    void Build2DGroup();
    void StartCompanion(const QString &program);
    // The drive-design box here and in the drive-design window.
    void RefreshDriveDesign(int CW);
    void RebuildRecentFilesMenu();
    void RebuildLanguageMenu();
    void ColourItemClick(const char *itemName);
    std::unique_ptr<TProjectHost> FProjectHost;
    std::vector<TMenuItem *> FRecentFileItems;
};

extern TForm1 *Form1;

// The project named on the command line (arguments without the program's own
// name), made absolute against the folder that was current at start, before
// the program changes its current folder.
QString CommandLineProjectPath(const QStringList &arguments, const QString &currentFolder);
