// The main window's project commands, undo and redo, settings file and
// settings menu. The commands themselves are TProjectSession's; this file
// gives them the window's dialogs, the scene and the project file.
#include "Hauptfenster.h"

#include "Colors.h"
#include "Dialogs.h"
#include "Eingabeformular.h"
#include "Klappengruppen_Manager_Fenster.h"
#include "ProjectCommands.h"
#include "Routinen.h"
#include "T_Szene.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>

// Global flag that SaveSettings reads: while it is set, a failed save of the settings shows no
// message.
bool BossKeyUsed = false;

namespace {

// Serves TProjectHost's requests from the main window: each override passes the project session's
// request on to the window, its dialogs or the global scene Szene.
class TMainWindowProjectHost : public TProjectHost {
public:
    explicit TMainWindowProjectHost(TForm1 &form) : F(form) {}

    int ShowTextDialog(int number) override { return F.ShowTextDialog(number); }

    void ReportReadFailure(int number) override
    {
        // MessageShown is set before the dialog opens; the error text for number is followed by
        // the window's last load error, if there is one, ending with '\r'.
        MessageShown = true;
        TTextDialogContent content = DialogContentFor(ErrorTexts, number);
        if (!F.LastLoadError.isEmpty())
            content.Message += F.LastLoadError + QLatin1Char('\r');
        ExecTextDialog(content, &F);
    }
    void ShowError(const QString &text) override { ShowMessage(text); }

    // Returns nullopt when the dialog is cancelled or nothing is selected, otherwise the first
    // selected file.
    std::optional<QString> ChooseFileToOpen(const QString &folder) override
    {
        QFileDialog dialog(&F, QStringLiteral("Flugzeug laden"), folder, QStringLiteral("ZOR (*.zor *.ZOR)"));
        dialog.setObjectName(QStringLiteral("OpenDialog1"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Saving ends the same way on cancel; an accepted name then still passes the two steps
        // below.
        if (ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().front();
    }

    std::optional<QString> ChooseFileToSave(const QString &folder, const QString &proposedFile) override
    {
        QFileDialog dialog(&F, QStringLiteral("Flugszene speichern unter"), folder,
                           QStringLiteral("ZOR (*.zor *.ZOR)"));
        dialog.setObjectName(QStringLiteral("SaveDialog1"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.selectFile(proposedFile);
        if (ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString chosen = dialog.selectedFiles().front();
        // The chosen name goes through WithProjectExtension; ConfirmReplaceOfChangedName gets both
        // the typed and the resulting name, and a refusal ends the save just as a cancel does.
        const QString name = QString::fromStdString(WithProjectExtension(chosen.toStdString()));
        if (!ConfirmReplaceOfChangedName(chosen, name))
            return std::nullopt;
        return name;
    }

    bool LoadProject(const QString &fileName, const QString &sceneName) override
    {
        // The file goes into a new scene; the current one is freed only when
        // the whole file was read, and comes back untouched otherwise.
        auto *fresh = new TSZENE();
        fresh->Name = sceneName.toStdString();
        fresh->Aircraft = std::make_unique<TFLUGZEUG>();
        // Kept so that a failed load leaves the segment id counter as it was before the attempt.
        const std::int32_t segmentIds = SegmentIdCounter;
        TSZENE *current = Szene;
        // LoadScene reads into the global Szene, so the fresh scene must be in place before the
        // call.
        Szene = fresh;
        bool loaded = false;
        try {
            loaded = F.LoadScene(fileName);
        } catch (...) {
            loaded = false;
        }
        if (!loaded) {
            delete fresh;
            Szene = current;
            SegmentIdCounter = segmentIds;
            return false;
        }
        delete current;
        // The results belonged to the old scene, so both are marked invalid once it is gone.
        ResultsValid = false;
        SectionResultsValid = false;
        return true;
    }

    void SaveProject(const QString &fileName) override { F.SaveScene(fileName); }

    // The climb angle typed for the drive and the angle range of the polar
    // sweep have no key in the project file; they are kept beside each
    // snapshot, so that undo and redo neither reset them nor lose them.
    TBesideSnapshot ValuesBesideSnapshot() const override
    {
        // Without a scene or an aircraft the values are default-constructed, and a restore then
        // does nothing.
        if (!Szene || !Szene->Aircraft)
            return {};
        const TFLUGZEUG &a = *Szene->Aircraft;
        return {a.ClimbAngle, a.PolarAlphaFirst, a.PolarAlphaLast};
    }
    void RestoreValuesBesideSnapshot(const TBesideSnapshot &kept) override
    {
        if (!Szene || !Szene->Aircraft)
            return;
        TFLUGZEUG &a = *Szene->Aircraft;
        a.ClimbAngle = kept.ClimbAngle;
        a.PolarAlphaFirst = kept.PolarAlphaFirst;
        a.PolarAlphaLast = kept.PolarAlphaLast;
    }

    void MakeNewScene() override
    {
        // The new scene is built in full before the old one is deleted, so Szene never points at
        // freed memory.
        auto *fresh = new TSZENE();
        fresh->Aircraft = std::make_unique<TFLUGZEUG>();
        fresh->Aircraft->Position = {0.0, 0.0, 2.0};
        fresh->Aircraft->ViewAngles = {20.0, 20.0, 0.0};
        fresh->Aircraft->OriginVisible = true;
        fresh->Name = NewProjectName;
        delete Szene;
        Szene = fresh;
        // The flap-group manager starts over: the old project's rows would
        // otherwise be saved with the new one.
        F.SceneControls.ClearGroupPanels();
        // Form12's panels are cleared only if that window exists.
        if (Form12)
            Form12->ClearGroupPanels();
        ResultsValid = false;
        SectionResultsValid = false;
    }

    QString SceneName() const override { return Szene ? QString::fromStdString(Szene->Name) : QString(); }
    void SetSceneName(const QString &name) override
    {
        if (Szene)
            Szene->Name = name.toStdString();
    }

    void SceneReplaced(bool fromOpenCommand) override
    {
        // Caption, marker, controls, then the redraw, so the views are drawn with the refreshed
        // controls.
        F.UpdateCaption();
        // The new wings' markers stand at their roots while the bar keeps its
        // old column: both go to the current segment.
        F.CenterMarkerOnSegment();
        F.RefreshControls();
        if (fromOpenCommand)
            F.OpenGLControl1->SetTag(1); // the 3D view ignores its next mouse move
        F.RedrawViews();
    }

    void UpdateCaption() override { F.UpdateCaption(); }

    // Entries typed but not committed are dropped, so the field marks go with them.
    void ClearFieldModifiedMarks() override { F.DropTypedEntries(); }

    // Every other form drops its typed entries; the main window is left out because
    // ClearFieldModifiedMarks handles it.
    void DropToolWindowEntries() override
    {
        for (TForm *form : Application().Forms())
            if (form != &F)
                form->DropTypedEntries();
    }

    bool CommitPendingEntry() override { return F.CommitPendingEntry(); }
    // Both flags are ignored: UpdateProjectCommandStates reads them from the session's Ring
    // itself.
    void UndoButtonsChanged(bool, bool) override { F.UpdateProjectCommandStates(); }
    void RecentFilesChanged() override { F.RebuildRecentFilesMenuFromHost(); }
    bool CalculationRunning() const override { return CalculationActive(); }

private:
    TForm1 &F;
};

} // namespace

void TForm1::BuildProjectCommands()
{
    // The host is made first, because the session is built with a reference to it.
    FProjectHost = std::make_unique<TMainWindowProjectHost>(*this);
    Project = std::make_unique<TProjectSession>(*FProjectHost, SceneModified);

    Button6 = new TButton(TabSheet5, QStringLiteral("Button6"), QStringLiteral("Neu"));
    Button6->SetHint(QStringLiteral("Neues Flugzeug"));
    Button6->setGeometry(116, 8, 100, 25);
    Button6->OnClick = [this] { Button6Click(); };
    Button32->OnClick = [this] { Button32Click(); };
    Button27->OnClick = [this] { Button27Click(); };
    // Undo and redo start disabled; UpdateProjectCommandStates enables them once the ring allows
    // it.
    Button32->setEnabled(false);
    Button27->setEnabled(false);

    Flugzeugladen1->OnClick = [this] { Flugzeugladen1Click(); };
    Flugzeugspeichern1->OnClick = [this] { Flugzeugspeichern1Click(); };
    Flugzeugspeichernunter1->OnClick = [this] { Flugzeugspeichernunter1Click(); };
    AnzahlUndoFiles1->OnClick = [this] { AnzahlUndoFiles1Click(); };

    Hintergrundfarbe1->OnClick = [this] { Hintergrundfarbe1Click(); };
    Panelfarbe1->OnClick = [this] { Panelfarbe1Click(); };
    Markierungsfarbe1->OnClick = [this] { Markierungsfarbe1Click(); };
    FarbenSymmetrieCheck1->OnClick = [this] { FarbenSymmetrieCheck1Click(); };
    GammaKurve1->OnClick = [this] { GammaKurve1Click(); };
    GammaVorgabeKurve1->OnClick = [this] { GammaVorgabeKurve1Click(); };
    CaKurve1->OnClick = [this] { CaKurve1Click(); };
    CaminmaxKurve1->OnClick = [this] { CaminmaxKurve1Click(); };
    ReKurve1->OnClick = [this] { ReKurve1Click(); };
    Ai1->OnClick = [this] { Ai1Click(); };
    cwiKurve1->OnClick = [this] { cwiKurve1Click(); };
    cwvKurve1->OnClick = [this] { cwvKurve1Click(); };
    cwgKurve1->OnClick = [this] { cwgKurve1Click(); };
    StroemungsabrissFarbe1->OnClick = [this] { StroemungsabrissFarbe1Click(); };
    Blasenwarungoben1->OnClick = [this] { Blasenwarungoben1Click(); };
    Blasenwarungunten1->OnClick = [this] { Blasenwarungunten1Click(); };
    MarkierungsbalkenalsKreuz1->OnClick = [this] { MarkierungsbalkenalsKreuz1Click(); };
    N3DZoominvertieren1->OnClick = [this] { N3DZoominvertieren1Click(); };
}

// ---------------------------------------------------------------- project commands

void TForm1::Button6Click() { Project->New(); }
void TForm1::Flugzeugladen1Click() { Project->Open(); }
void TForm1::OpenRecentProject(const QString &FileName) { Project->OpenRecent(FileName); }
void TForm1::Flugzeugspeichern1Click() { Project->Save(); }
void TForm1::Flugzeugspeichernunter1Click() { Project->SaveAs(); }
void TForm1::PushUndoSnapshot() { Project->PushUndoSnapshot(); }
void TForm1::DeleteUndoFiles() { Project->DeleteUndoFiles(); }
void TForm1::Button32Click() { Project->Undo(); }
void TForm1::Button27Click() { Project->Redo(); }

void TForm1::AnzahlUndoFiles1Click()
{
    // The callback shows Form6 with the preset count and returns the typed text, or nullopt when
    // the dialog was cancelled.
    Project->ChangeUndoFileCount([](const QString &preset) -> std::optional<QString> {
        Form6->SetCaption(Form1->OutputText(2));
        Form6->Edit1->SetText(preset);
        Form6->ShowModal();
        if (Form6->Cancelled)
            return std::nullopt;
        return Form6->Edit1->Text();
    });
    // Form6's caption is cleared afterwards, so its next use does not show this one.
    Form6->SetCaption(QString());
}

void TForm1::UpdateProjectCommandStates()
{
    // While a calculation runs, every project command is disabled; undo and redo further need
    // their ring flag.
    const bool idle = !CalculationActive();
    Button32->setEnabled(idle && Project->Ring.UndoEnabled);
    Button27->setEnabled(idle && Project->Ring.RedoEnabled);
    Button6->setEnabled(idle);
    Flugzeugladen1->SetEnabled(idle);
    for (TMenuItem *item : FRecentFileItems)
        item->SetEnabled(idle);
}

void TForm1::RebuildRecentFilesMenuFromHost() { RebuildRecentFilesMenu(); }

void TForm1::RebuildRecentFilesMenu()
{
    // deleteLater defers each deletion to the event loop, so an item whose own click led here is
    // not deleted while its handler runs.
    for (TMenuItem *item : FRecentFileItems) {
        Datei1->Remove(item);
        item->deleteLater();
    }
    FRecentFileItems.clear();
    // Only files that still exist are listed; with none, no separator is added either.
    const std::vector<std::string> files = Project->RecentFiles.ExistingFiles();
    if (files.empty())
        return;
    // After the seven fixed items of "Datei", under a separator line.
    auto *separator = new TMenuItem(this, QStringLiteral("RecentFilesSeparator"), QString());
    separator->setSeparator(true);
    Datei1->Add(separator);
    FRecentFileItems.push_back(separator);
    for (size_t i = 0; i < files.size(); ++i) {
        const QString file = QString::fromStdString(files[i]);
        // "&" marks a shortcut key in a menu text; a path shows its own doubled.
        QString shown = file;
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // For a first file C:/A&B.zor the text becomes "&1 C:/A&&B.zor": key 1 opens it and the
        // menu shows the path with a single &.
        auto *item = new TMenuItem(this, QStringLiteral("RecentFile%1").arg(i + 1),
                                   QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        // The path is captured by value for each item, so every item opens its own file.
        item->OnClick = [this, file] { OpenRecentProject(file); };
        item->SetEnabled(!CalculationActive());
        Datei1->Add(item);
        FRecentFileItems.push_back(item);
    }
}

// ---------------------------------------------------------------- settings

void TForm1::LoadSettings()
{
    // The controls start from the current menu checks and thread count and are handed to
    // LoadSettingsFile, which fills them from the file.
    TSettingsControls controls{MarkierungsbalkenalsKreuz1->Checked(), N3DZoominvertieren1->Checked(), ThreadCount};
    QString file = DataFolder + QLatin1StringView(SettingsFileName);
    // A per-user folder without settings yet starts from the ones shipped
    // in the program folder.
    if (!QFileInfo::exists(file))
        file = ProgramFolder + QLatin1StringView(SettingsFileName);
    const bool read = LoadSettingsFile(file, controls);
    // The thread-count field is read and written with the file, but the
    // calculations run with one thread whatever it says.
    ThreadCount = 1;
    SpinEdit1->setValue(ThreadCount);
    // After a failed read the menu checks and the language menu stay as they were, while the
    // thread count is still set to 1.
    if (!read)
        return;
    MarkierungsbalkenalsKreuz1->SetChecked(controls.MarkerBarAsCross);
    N3DZoominvertieren1->SetChecked(controls.Invert3DZoom);
    RebuildLanguageMenu();
}

void TForm1::SaveSettings()
{
    const TSettingsControls controls{MarkierungsbalkenalsKreuz1->Checked(), N3DZoominvertieren1->Checked(),
                                     ThreadCount};
    try {
        // Always written to the data folder, even when the settings were read from the program
        // folder.
        SaveSettingsFile(DataFolder + QLatin1StringView(SettingsFileName), controls);
    } catch (const std::exception &e) {
        // The program still closes; the settings of this run are lost, and
        // the user is told, unless the boss key closes it: that closes at
        // once, without a window left waiting on screen.
        if (!BossKeyUsed)
            ShowMessage(QString::fromStdString(ExceptionText(e)));
    }
}

void TForm1::RebuildLanguageMenu()
{
    // Removes the first item until none is left.
    while (Sprachen1->Count() > 0) {
        TMenuItem *item = Sprachen1->Items(0);
        Sprachen1->Remove(item);
        item->deleteLater();
    }
    for (const QString &language : AvailableLanguages) {
        // The names run Sprache1, Sprache2 and so on, counted from the items already added.
        auto *item = new TMenuItem(this, QStringLiteral("Sprache") + QString::number(Sprachen1->Count() + 1),
                                   language);
        item->OnClick = [this, item] { LanguageMenuClick(item); };
        Sprachen1->Add(item);
    }
}

void TForm1::LanguageMenuClick(TMenuItem *Sender)
{
    // The caption is upper-cased and a leading & is dropped: "&en" becomes "&EN" and then "EN". A
    // null Sender gives an empty name.
    QString language = Sender ? Sender->Caption().toUpper() : QString();
    if (language.startsWith(QLatin1Char('&')))
        language.remove(0, 1);
    // An invalid name, or a null Sender, changes nothing.
    if (!IsValidLanguageName(language.toStdString()))
        return;
    CurrentLanguage = language;
    LoadLanguage();
    RefreshControls();
    RedrawViews();
}

void TForm1::ColourItemClick(const char *itemName)
{
    // The first entry whose Name equals itemName is used; with no match nothing happens.
    for (const TColourMenuItem &item : ColourMenuItems()) {
        if (std::string_view(item.Name) != itemName)
            continue;
        // The colour dialog opens on the current colour; a cancel or an invalid colour returns
        // nullopt, and only a changed colour leads to the refresh and redraw.
        const bool changed = ChangeSettingColour(item, [this](TColor current) -> std::optional<TColor> {
            QColorDialog dialog(QColorFromTColor(current), this);
            if (ExecDialog(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
                return std::nullopt;
            return TColorFromQColor(dialog.selectedColor());
        });
        if (changed) {
            RefreshControls();
            RedrawViews();
        }
        return;
    }
}

// Each colour menu item's handler passes its own object name, which ColourItemClick looks up in
// ColourMenuItems.
void TForm1::Hintergrundfarbe1Click() { ColourItemClick("Hintergrundfarbe1"); }
void TForm1::Panelfarbe1Click() { ColourItemClick("Panelfarbe1"); }
void TForm1::Markierungsfarbe1Click() { ColourItemClick("Markierungsfarbe1"); }
void TForm1::FarbenSymmetrieCheck1Click() { ColourItemClick("FarbenSymmetrieCheck1"); }
void TForm1::GammaKurve1Click() { ColourItemClick("GammaKurve1"); }
void TForm1::GammaVorgabeKurve1Click() { ColourItemClick("GammaVorgabeKurve1"); }
void TForm1::CaKurve1Click() { ColourItemClick("CaKurve1"); }
void TForm1::CaminmaxKurve1Click() { ColourItemClick("CaminmaxKurve1"); }
void TForm1::ReKurve1Click() { ColourItemClick("ReKurve1"); }
void TForm1::Ai1Click() { ColourItemClick("Ai1"); }
void TForm1::cwiKurve1Click() { ColourItemClick("cwiKurve1"); }
void TForm1::cwvKurve1Click() { ColourItemClick("cwvKurve1"); }
void TForm1::cwgKurve1Click() { ColourItemClick("cwgKurve1"); }
void TForm1::StroemungsabrissFarbe1Click() { ColourItemClick("StroemungsabrissFarbe1"); }
void TForm1::Blasenwarungoben1Click() { ColourItemClick("Blasenwarungoben1"); }
void TForm1::Blasenwarungunten1Click() { ColourItemClick("Blasenwarungunten1"); }

void TForm1::MarkierungsbalkenalsKreuz1Click()
{
    // The check is toggled here, then the views are redrawn with it; SaveSettings writes it with
    // the other settings.
    MarkierungsbalkenalsKreuz1->SetChecked(!MarkierungsbalkenalsKreuz1->Checked());
    RedrawViews();
}

void TForm1::N3DZoominvertieren1Click()
{
    N3DZoominvertieren1->SetChecked(!N3DZoominvertieren1->Checked());
    RedrawViews();
}
