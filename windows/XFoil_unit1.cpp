/*
 * Handlers of the profile coefficient window. Each surface action reads a number from Edit1 and
 * looks that surface up in the scene's aircraft. It then changes the root and all segments through
 * one of the two free functions, and Finish rebuilds the geometry and panel system and updates the
 * main window. Button1 only forwards to a button of the main window. The free functions use no
 * state of the window, so they work on any surface passed in.
 */
#include "XFoil_unit1.h"

#include "Dialogs.h"
#include "FormPositionStore.h"
#include "Hauptfenster.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"

#include <QGridLayout>

TForm4 *Form4 = nullptr;

void InvertManualCoefficients(TFLAECHE &wing)
{
    // Each flag is negated on its own, so a root and segments that differed before still differ
    // afterwards; nothing brings them to one common value.
    wing.ManualCoefficients = !wing.ManualCoefficients;
    for (const auto &s : wing.Segments)
        s->ManualCoefficients = !s->ManualCoefficients;
}

void CoefficientsFromProfiles(TFLAECHE &wing)
{
    // Profile data is computed before the coefficients are read. Index 4 feeds Alfa0Manual and
    // index 5 feeds Cm0Manual, for the root as for every segment.
    wing.RootProfile->ComputeProfileData();
    wing.Alfa0Manual = wing.RootProfile->GetCoefficient(4);
    wing.Cm0Manual = wing.RootProfile->GetCoefficient(5);
    for (const auto &s : wing.Segments) {
        s->Profile->ComputeProfileData();
        s->Alfa0Manual = s->Profile->GetCoefficient(4);
        s->Cm0Manual = s->Profile->GetCoefficient(5);
    }
}

TForm4::TForm4() : TForm(QStringLiteral("Form4"))
{
    SetCaption(QStringLiteral("XFOIL Steuerung"));
    Button1 = new TButton(this, QStringLiteral("Button1"), QStringLiteral("Berechnung starten"));
    Label1 = new TLabel(this, QStringLiteral("Label1"), QStringLiteral("Flügelnummer"));
    Edit1 = new TEdit(this, QStringLiteral("Edit1"), QStringLiteral("0"));
    Button2 = new TButton(this, QStringLiteral("Button2"), QStringLiteral("Checkbox Manuelle Beiwerte , FLG_Wurzel"));
    Button3 = new TButton(this, QStringLiteral("Button3"), QStringLiteral("Set Beiwerte auf TAT"));
    SpeedButton1 = new TSpeedButton(this, QStringLiteral("SpeedButton1"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(Button1, 0, 0, 1, 2);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Edit1, 1, 1);
    grid->addWidget(Button2, 2, 0, 1, 2);
    grid->addWidget(Button3, 3, 0, 1, 2);
    grid->addWidget(SpeedButton1, 4, 0);
    grid->setRowStretch(5, 1);

    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    Button3->OnClick = [this] { Button3Click(); };
    // SpeedButton1 has no action.
    ShowError = [](const QString &text) { MessageDlg(text, TMsgDlgType::mtError, mbOK); };
    resize(320, 200);
    UsePositionStorage(FormPositionFile);
}

void TForm4::Button1Click()
{
    // Without a main window the click does nothing.
    if (Form1)
        Form1->Button33->Click();
}

TFLAECHE *TForm4::ChosenSurface()
{
    bool ok = false;
    // Blanks around the number are ignored; "1.5" or an empty text fails toInt and gives the
    // message, so no surface is touched.
    const int n = Edit1->Text().trimmed().toInt(&ok);
    if (!ok) {
        ShowError(QStringLiteral("\"%1\" ist keine ganze Zahl.").arg(Edit1->Text()));
        return nullptr;
    }
    TFLUGZEUG *a = SceneAircraft();
    // A missing aircraft ends like a number that names no surface: with the same message and
    // nullptr.
    TFLAECHE *wing = a ? a->GetWing(n) : nullptr;
    if (!wing)
        ShowError(QStringLiteral("Es gibt keine Fläche mit der Nummer %1.").arg(n));
    return wing;
}

void TForm4::Finish(TFLAECHE &wing)
{
    // Geometry is rebuilt first because the aircraft's panel system is prepared from it; the undo
    // snapshot is taken after the change.
    wing.RebuildGeometry();
    Szene->Aircraft->PreparePanelSystem();
    // Without a main window the model is still rebuilt, but no undo snapshot is taken and nothing
    // is redrawn.
    if (!Form1)
        return;
    Form1->PushUndoSnapshot();
    Form1->RefreshControls();
    Form1->RedrawViews();
}

void TForm4::Button2Click()
{
    if (TFLAECHE *wing = ChosenSurface()) {
        InvertManualCoefficients(*wing);
        Finish(*wing);
    }
}

void TForm4::Button3Click()
{
    if (TFLAECHE *wing = ChosenSurface()) {
        CoefficientsFromProfiles(*wing);
        Finish(*wing);
    }
}
