#include "ProjectSession.h"

#include "NumberedTexts.h"
#include "Routinen.h"
#include "SettingsFile.h"
#include "TextFiles.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace {

constexpr int kSaveQuestion = 6;
constexpr int kProjectUnreadable = 51;
constexpr int kSnapshotUnreadable = 50;

std::string Std(const QString &s)
{
    return s.toStdString();
}

QString QStr(const std::string &s)
{
    return QString::fromStdString(s);
}

QString QStr(const std::filesystem::path &p)
{
    return QString::fromStdString(p.string());
}

} // namespace

bool TProjectSession::CreateUndoFolderIn(const QString &parent)
{
    const auto name = Ring.ClaimFolder(std::filesystem::path(Std(parent)));
    if (!name)
        return false;
    UndoFolderName = QStr(*name);
    DeleteUndoFiles(); // snapshots of an instance that ended without cleaning up
    return true;
}

void TProjectSession::RemoveUndoFolder()
{
    Ring.RemoveFolder();
    ReportUndoButtons();
}

void TProjectSession::LoadRecentFiles(const QString &fileName)
{
    HistoryFile = fileName;
    RecentFiles.Load(std::filesystem::path(Std(fileName)));
    Host.RecentFilesChanged();
}

QString TProjectSession::FolderChoice() const
{
    return QStr(ProjectFolderChoice(Std(CurrentProjectFolder), Std(ProjectsFolder), Std(ProgramFolder)));
}

TSaveAnswer TProjectSession::AskToSave()
{
    if (!SceneModified)
        return TSaveAnswer::GoOn;
    return SaveAnswerOf(Host.ShowTextDialog(kSaveQuestion));
}

bool TProjectSession::Open()
{
    if (Host.CalculationRunning())
        return false;
    Host.ClearFieldModifiedMarks();
    switch (AskToSave()) {
    case TSaveAnswer::Save:
        // As the menu's "save": what a tool window holds typed goes in.
        Save(); // the user opens again afterwards
        return false;
    case TSaveAnswer::Stop:
        return false;
    case TSaveAnswer::GoOn:
        break;
    }
    const std::optional<QString> file = Host.ChooseFileToOpen(FolderChoice());
    if (!file)
        return false;
    return OpenFile(*file, true, true);
}

bool TProjectSession::OpenRecent(const QString &fileName)
{
    if (Host.CalculationRunning())
        return false;
    Host.ClearFieldModifiedMarks();
    switch (AskToSave()) {
    case TSaveAnswer::Save:
        Save();
        return false;
    case TSaveAnswer::Stop:
        return false;
    case TSaveAnswer::GoOn:
        break;
    }
    return OpenFile(fileName, false, false);
}

bool TProjectSession::LoadNamedAfterFile(const QString &fileName)
{
    bool loaded = false;
    try {
        loaded = Host.LoadProject(fileName, QStr(ProjectNameOf(Std(fileName))));
    } catch (const std::exception &) {
        loaded = false;
    }
    if (!loaded) {
        // The current project stays as it was, with its undo ring.
        Host.ReportReadFailure(kProjectUnreadable);
        return false;
    }
    CurrentProjectFolder = QStr(FolderOf(Std(fileName)));
    ProjectFile = fileName;
    return true;
}

bool TProjectSession::OpenFile(const QString &fileName, bool fromOpenCommand, bool addToRecentFiles)
{
    if (!LoadNamedAfterFile(fileName))
        return false;
    Host.DropToolWindowEntries();
    Host.SceneReplaced(fromOpenCommand);
    DeleteUndoFiles();
    PushUndoSnapshot();
    SceneModified = false;
    if (addToRecentFiles)
        AddRecentFile(fileName);
    return true;
}

bool TProjectSession::OpenCommandLine(const QString &fileName)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return false;
    if (!LoadNamedAfterFile(fileName))
        return false;
    PushUndoSnapshot();
    SceneModified = false;
    AddRecentFile(fileName);
    return true;
}

void TProjectSession::New()
{
    if (Host.CalculationRunning())
        return;
    switch (AskToSave()) {
    case TSaveAnswer::Save:
        // A save that did not happen (cancelled, failed, an entry refused)
        // keeps the project.
        if (!SaveAs())
            return;
        break;
    case TSaveAnswer::Stop:
        return;
    case TSaveAnswer::GoOn:
        break;
    }
    Host.MakeNewScene();
    Host.DropToolWindowEntries();
    Host.UpdateCaption();
    PushUndoSnapshot();
    Host.SceneReplaced(false);
}

bool TProjectSession::WriteProject(const QString &fileName)
{
    try {
        Host.SaveProject(fileName);
    } catch (const std::exception &e) {
        Host.ShowError(QString::fromStdString(ExceptionText(e)));
        return false;
    }
    SceneModified = false;
    return true;
}

bool TProjectSession::Save() { return Host.CommitPendingEntry() && SaveCurrent(); }

bool TProjectSession::SaveAs() { return Host.CommitPendingEntry() && SaveChosen(); }

bool TProjectSession::SaveCurrent()
{
    const QString name = Host.SceneName();
    if (name.isEmpty() || name == QLatin1StringView(NewProjectName))
        return SaveChosen();
    // The file that was opened or last saved, even where another file
    // differs from its name only in the case of the extension, and even when
    // the folder choice has moved on (closing the folder settings empties
    // the project's folder): saving there would leave the opened file
    // unchanged and could replace another project of the same name.
    if (!ProjectFile.isEmpty() && ProjectNameOf(Std(ProjectFile)) == Std(name))
        return WriteProject(ProjectFile);
    const auto path = ProjectSavePath(std::filesystem::path(Std(FolderChoice())), Std(name));
    return WriteProject(QStr(path));
}

bool TProjectSession::SaveChosen()
{
    // The opened file's own name while the scene carries it: "glider.zor"
    // proposed as "glider.ZOR" would save a second project beside it. A file
    // of another extension ("glider.bak") is saved with the extension added,
    // so its name is not proposed (the dialog would ask to replace it and
    // then write "glider.bak.ZOR").
    const QString scene = Host.SceneName();
    QString proposed = scene + QLatin1StringView(ProjectExtension);
    if (!ProjectFile.isEmpty() && HasProjectExtension(Std(ProjectFile)) &&
        ProjectNameOf(Std(ProjectFile)) == Std(scene))
        proposed = QFileInfo(ProjectFile).fileName();
    const std::optional<QString> chosen = Host.ChooseFileToSave(FolderChoice(), proposed);
    if (!chosen || chosen->isEmpty())
        return false;
    const QString fileName = QStr(WithProjectExtension(Std(*chosen)));
    if (!WriteProject(fileName))
        return false;
    Host.SetSceneName(QStr(ProjectNameOf(Std(fileName))));
    CurrentProjectFolder = QStr(FolderOf(Std(fileName)));
    ProjectFile = fileName;
    Host.UpdateCaption();
    return true;
}

bool TProjectSession::CloseQuery(bool bossKeyUsed, bool &stopRequested)
{
    if (!bossKeyUsed && !Host.CommitPendingEntry())
        return false;
    return DecideCloseQuery(
        bossKeyUsed, stopRequested, [this] { return SceneModified; },
        [this] { return Host.ShowTextDialog(kSaveQuestion); }, [this] { SaveCurrent(); });
}

void TProjectSession::PushUndoSnapshot()
{
    SceneModified = true;
    const int before = Ring.UndoPosition;
    Ring.Push(UndoFileCount, [this](const std::filesystem::path &file) { Host.SaveProject(QStr(file)); });
    // The kept values follow the snapshots: when the ring dropped its oldest
    // ones and renumbered the rest, theirs move down the same way.
    const int shift = before + 1 - Ring.UndoPosition;
    if (shift > 0)
        BesideSnapshots.erase(BesideSnapshots.begin(),
                              BesideSnapshots.begin() + std::min<std::size_t>(std::size_t(shift), BesideSnapshots.size()));
    BesideSnapshots.resize(std::size_t(std::max(Ring.UndoPosition, 0)));
    if (Ring.UndoPosition >= 1)
        BesideSnapshots.back() = Host.ValuesBesideSnapshot();
    ReportUndoButtons();
}

void TProjectSession::DeleteUndoFiles()
{
    Ring.DeleteUndoFiles();
    BesideSnapshots.clear();
    ReportUndoButtons();
}

void TProjectSession::StepUndoRing(bool undo)
{
    if (Host.CalculationRunning())
        return;
    const QString name = Host.SceneName(); // undo and redo keep the project's name
    const TUndoRing::TReadSnapshot read = [&](const std::filesystem::path &file) {
        return Host.LoadProject(QStr(file), name);
    };
    const TUndoRing::TStepResult result = undo ? Ring.Undo(read) : Ring.Redo(read);
    if (result == TUndoRing::TStepResult::Moved) {
        const std::size_t k = std::size_t(Ring.UndoPosition - 1);
        if (Ring.UndoPosition >= 1 && k < BesideSnapshots.size())
            Host.RestoreValuesBesideSnapshot(BesideSnapshots[k]);
        // After a save the window now shows what the file does not hold:
        // closing or replacing the project asks first.
        SceneModified = true;
        Host.SceneReplaced(false);
    }
    else if (result == TUndoRing::TStepResult::ReadFailed)
        Host.ReportReadFailure(kSnapshotUnreadable);
    ReportUndoButtons();
}

void TProjectSession::Undo()
{
    StepUndoRing(true);
}

void TProjectSession::Redo()
{
    StepUndoRing(false);
}

void TProjectSession::ChangeUndoFileCount(const std::function<std::optional<QString>(const QString &preset)> &ask)
{
    const auto count = AskUndoFileCount(
        UndoFileCount,
        [&](const std::string &preset) -> std::optional<std::string> {
            const auto answer = ask(QStr(preset));
            if (!answer)
                return std::nullopt;
            return Std(*answer);
        },
        [this](int number) { Host.ShowTextDialog(number); });
    if (count)
        UndoFileCount = *count;
}

void TProjectSession::AddRecentFile(const QString &fileName)
{
    RecentFiles.Add(Std(fileName));
    if (!HistoryFile.isEmpty()) {
        try {
            RecentFiles.Save(std::filesystem::path(Std(HistoryFile)));
        } catch (const std::exception &) {
            // The list still works for this run; it is not worth a message.
        }
    }
    Host.RecentFilesChanged();
}

void TProjectSession::ReportUndoButtons()
{
    Host.UndoButtonsChanged(Ring.UndoEnabled, Ring.RedoEnabled);
}
