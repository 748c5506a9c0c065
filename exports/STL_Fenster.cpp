/*
 * Builds the STL export window and runs the export. The user ticks surfaces in the list, picks a
 * unit and a profile point count, and Button1Click then builds ribs and skin into Run and StlBody
 * and saves them. Two flags guard a run: FRunning drops further clicks while an export is under
 * way, and FDrawing keeps the window from closing while the file is made. Timer1 drives the
 * progress bar through AdvanceExportProgress, and the list's ticks are kept with
 * TFLAECHE::ExportStl as the flag.
 */
#include "STL_Fenster.h"

#include "ExportWindowSupport.h"
#include "FormPositionStore.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Szene.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TForm20 *Form20 = nullptr;

TForm20::TForm20() : TForm(QStringLiteral("Form20"))
{
    SetCaption(QStringLiteral("STL-Export"));
    Label4 = new TLabel(this, QStringLiteral("Label4"), QStringLiteral("Zu zeichnende Flächen"));
    CheckListBox1 = new TCheckListBox(this, QStringLiteral("CheckListBox1"));
    Label3 = new TLabel(this, QStringLiteral("Label3"), QStringLiteral("Ausgabeeinheit"));
    RadioButton1 = NewRadioButton(this, QStringLiteral("RadioButton1"), QStringLiteral("Meter [m]  Faktor 1"));
    RadioButton2 = NewRadioButton(this, QStringLiteral("RadioButton2"), QStringLiteral("Millimeter [mm]  Faktor 1000"));
    RadioButton3 = NewRadioButton(this, QStringLiteral("RadioButton3"), QStringLiteral("Zoll [inch] Faktor 39,37"));
    // Millimetres are the default unit.
    RadioButton2->setChecked(true);
    Label5 = new TLabel(this, QStringLiteral("Label5"), QStringLiteral("Anzahl Profilkoordinaten"));
    // The default of 120 profile points matches TStlRun's StlPointCount default, and
    // ReadExportPointCount decides which input is accepted.
    Edit3 = new TEdit(this, QStringLiteral("Edit3"), QStringLiteral("120"));
    Button1 = new TButton(this, QStringLiteral("Button1"), QStringLiteral("STL-Datei speichern unter"));
    Button2 = new TButton(this, QStringLiteral("Button2"), QStringLiteral("Fenster schließen"));
    ProgressBar1 = new TProgressBar(this, QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->SetPosition(0);
    Timer1 = new TTimer(this, QStringLiteral("Timer1"), 50, false);

    // The surface list on the left, unit, point count and buttons on the right.
    auto *grid = new QGridLayout(this);
    auto *left = new QVBoxLayout();
    left->addWidget(Label4);
    left->addWidget(CheckListBox1, 1);
    auto *right = new QVBoxLayout();
    for (QWidget *w : {(QWidget *)Label3, (QWidget *)RadioButton1, (QWidget *)RadioButton2, (QWidget *)RadioButton3})
        right->addWidget(w);
    right->addSpacing(8);
    right->addWidget(Label5);
    right->addWidget(Edit3);
    right->addStretch(1);
    right->addWidget(Button1);
    right->addWidget(Button2);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->addWidget(ProgressBar1, 1, 0, 1, 2);
    resize(480, 320);
    UsePositionStorage(FormPositionFile);

    OnShow = [this] { FormShow(); };
    // Closing is refused for as long as FDrawing is set.
    OnCloseQuery = [this](bool &canClose) { canClose = !FDrawing; };
    CheckListBox1->OnClickCheck = [this] { CheckListBox1ClickCheck(); };
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    Timer1->OnTimer = [this] { Timer1Timer(); };
}

void TForm20::FormShow() { FillExportSurfaceList(CheckListBox1, Button1, &TFLAECHE::ExportStl); }

void TForm20::CheckListBox1ClickCheck() { StoreExportSurfaceChecks(CheckListBox1, &TFLAECHE::ExportStl); }

void TForm20::Button2Click() { Close(); }

void TForm20::Timer1Timer() { AdvanceExportProgress(ProgressBar1); }

void TForm20::Button1Click()
{
    TFLUGZEUG *aircraft = SceneAircraft();
    // With no aircraft or no surfaces nothing happens, and no message is shown.
    if (FRunning || !aircraft || aircraft->WingCount() == 0)
        return;
    const std::optional<int> count = ReadExportPointCount(Edit3);
    // An unreadable count ends the export here, before FRunning is set, so nothing has to be
    // reset.
    if (!count)
        return;

    FRunning = true;
    Run.StlPointCount = *count;
    // Message processing is throttled so the window stays responsive during the long rib and facet
    // loops, which call Run.Poll. FRunning exists because clicks can arrive during those loops.
    Run.ProcessMessages = [] { Application().ProcessMessagesThrottled(); };
    RunExportFrame(this, aircraft, *count, [this, aircraft] {
        const std::optional<QString> file = ChooseExportFile(this, QStringLiteral(".STL"));
        if (!file)
            return;
        MakeExportFile(this, Timer1, ProgressBar1, FDrawing, [&] {
            // The scale is read only at save time. The labels give 1 for metres, 1000 for
            // millimetres and 39.37 for inches, so a 1.5 m span in millimetres becomes 1500 units.
            Run.StlScale = ExportUnitFactor(RadioButton1, RadioButton2, RadioButton3);
            // Ribs must come first because BuildStlSkin only reads Run.StlRibList.
            BuildStlRibList(Run, *aircraft);
            BuildStlSkin(Run, *aircraft, StlBody);
            // The scene's name heads the file; the name itself stays as it is.
            StlBody.SetHeader(Szene->Name);
            StlBody.SaveToFile(file->toStdString());
        });
    });
    // FRunning is reset once RunExportFrame returns, also when no file was chosen.
    FRunning = false;
}
