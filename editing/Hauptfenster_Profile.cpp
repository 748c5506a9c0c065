// The profile buttons of the tab "Flügel": choose a profile file for the root
// or the current segment, make the segment's section a blended one, invert a
// profile, and save a profile as a coordinate file.
#include "Hauptfenster.h"

#include "Dialogs.h"
#include "Profilauswahl.h"
#include "ProfileChecks.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"

#include <QFileInfo>

#include <algorithm>

namespace {

TSEGMENT *CurrentSegment()
{
    TFLAECHE *w = SceneCurrentWing();
    return w ? w->GetSegment(w->CurrentSegment) : nullptr;
}

}  // namespace

void TForm1::BuildProfileCommands()
{
    Button9->OnClick = [this] { Button9Click(); };
    Button10->OnClick = [this] { Button10Click(); };
    Button20->OnClick = [this] { Button20Click(); };
    Button21->OnClick = [this] { Button21Click(); };
    Button22->OnClick = [this] { Button22Click(); };
    Button38->OnClick = [this] { Button38Click(); };
    Button39->OnClick = [this] { Button39Click(); };
    AskProfileSaveName = [this](const QString &folder, const QString &proposed) {
        return AskProfileFileToSave(this, folder, proposed);
    };
}

void TForm1::Button10Click()
{
    int CW, CS;
    GetCurrentSelection(CW, CS);
    if (CW < 0)
        return;
    // The choice window loads the file and finishes the change itself.
    Form5->TargetProfile = ProfileTargetAt(SceneAircraft(), CW, -1);
    Form5->Show();
}

void TForm1::Button9Click()
{
    int CW, CS;
    GetCurrentSelection(CW, CS);
    if (CW < 0 || CS < 0)
        return;
    Form5->TargetProfile = ProfileTargetAt(SceneAircraft(), CW, CS);
    Form5->Show();
}

void TForm1::Button20Click()
{
    TSEGMENT *s = CurrentSegment();
    if (!s)
        return;
    // The geometry builds a "strak" section from its neighbours; the points stay.
    s->Profile->FileName = "strak";
    RunClosingSteps("RMPUFD");
}

void TForm1::Button21Click()
{
    TFLAECHE *w = SceneCurrentWing();
    if (!w)
        return;
    w->RootProfile->Invert();
    RunClosingSteps("RPUFD");
}

void TForm1::Button22Click()
{
    TSEGMENT *s = CurrentSegment();
    if (!s)
        return;
    s->Profile->Invert();
    RunClosingSteps("RMPUFD");
}

void TForm1::Button38Click()
{
    if (TFLAECHE *w = SceneCurrentWing())
        SaveProfileAs(*w->RootProfile);
}

void TForm1::Button39Click()
{
    if (TSEGMENT *s = CurrentSegment())
        SaveProfileAs(*s->Profile);
}

void TForm1::SaveProfileAs(const TProfil &profile)
{
    const QString folder =
        !LastProfileFolder.isEmpty() && QFileInfo(LastProfileFolder).isDir() ? LastProfileFolder : ProgramFolder;
    // The name without any folder: a project file from elsewhere naming
    // "/some/folder/x.dat" moved the dialog into that folder, and Enter wrote
    // the profile there.
    QString proposed = QString::fromStdString(profile.FileName);
    proposed = proposed.mid(std::max(proposed.lastIndexOf(QLatin1Char('/')), proposed.lastIndexOf(QLatin1Char('\\'))) + 1);
    const QString chosen = AskProfileSaveName(folder, proposed);
    if (chosen.isEmpty())
        return;
    const QString fileName = ProfileSaveName(chosen);
    // The dialog asked about the name typed, not about the ".dat" name made of it.
    if (!ConfirmReplaceOfChangedName(chosen, fileName))
        return;
    try {
        profile.SaveToFile(fileName.toStdString());
    } catch (const EProfilFileError &e) {
        // Written under a temporary name first: nothing partial is left.
        MessageDlg(QString::fromStdString(e.what()), TMsgDlgType::mtError, mbOK);
        return;
    }
    LastProfileFolder = QFileInfo(fileName).absolutePath() + QLatin1Char('/');
}
