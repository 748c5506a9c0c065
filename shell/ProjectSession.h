#pragma once
// The project commands of the main window (new, open, open recent, the
// command-line project, save, save as, the close question) and the undo ring
// they keep in step. The main window supplies dialogs, the project file and
// the scene through TProjectHost, so the commands run without a window in
// tests.
#include "ProjectCommands.h"
#include "UndoRing.h"

#include <QString>

#include <optional>
#include <vector>

// What undo and redo keep beside each snapshot: the aircraft's values that the
// project file has no key for.
struct TBesideSnapshot {
    double ClimbAngle = 0.0;
    double PolarAlphaFirst = 0.0;
    double PolarAlphaLast = 5.0;
};

class TProjectHost {
public:
    virtual ~TProjectHost() = default;
    // The numbered dialog (message box by number); returns the modal result.
    virtual int ShowTextDialog(int number) = 0;
    // Tells that a project file (message 51) or an undo snapshot (50) could
    // not be read; the window may add the reason it knows.
    virtual void ReportReadFailure(int number) { ShowTextDialog(number); }
    // The platform's error dialog with a plain text.
    virtual void ShowError(const QString &text) = 0;
    // File dialogs; nullopt when cancelled. proposedFile is a file name with
    // its extension.
    virtual std::optional<QString> ChooseFileToOpen(const QString &folder) = 0;
    virtual std::optional<QString> ChooseFileToSave(const QString &folder, const QString &proposedFile) = 0;
    // Reads a project file into a new scene named sceneName and puts it in
    // place of the current scene only when the whole file was read (clearing
    // the results and the flap-group manager). False, with the current scene
    // untouched, when it could not be read. May throw: counts as false.
    virtual bool LoadProject(const QString &fileName, const QString &sceneName) = 0;
    // Writes the current scene as a project file; throws when it cannot.
    virtual void SaveProject(const QString &fileName) = 0;
    // Values of the scene that the project file does not hold, kept beside
    // each undo snapshot and given back when undo or redo reads it.
    virtual TBesideSnapshot ValuesBesideSnapshot() const { return {}; }
    virtual void RestoreValuesBesideSnapshot(const TBesideSnapshot &) {}
    // Replaces the scene by a new one with a new aircraft at (0, 0, 2) seen
    // from (20, 20, 0), origin shown, named "Noname".
    virtual void MakeNewScene() = 0;
    virtual QString SceneName() const = 0;
    virtual void SetSceneName(const QString &name) = 0;
    // After a new scene: caption, marker, every control, both views. The
    // open command also asks the 3D view to ignore its next mouse move.
    virtual void SceneReplaced(bool fromOpenCommand) = 0;
    virtual void UpdateCaption() = 0;
    // Drops the modified mark of every single-line field, so that a value
    // typed but not committed does not go into the next project.
    virtual void ClearFieldModifiedMarks() = 0;
    // The same for the tool windows' fields, once another project has
    // replaced the scene: they keep typed text while the user works in the
    // main window, and until then it belongs to the project on screen.
    virtual void DropToolWindowEntries() {}
    // Commits the entry being typed (the field or table cell with the focus)
    // as leaving it would; false when it was refused (its message shown).
    virtual bool CommitPendingEntry() { return true; }
    virtual void UndoButtonsChanged(bool undoEnabled, bool redoEnabled) = 0;
    virtual void RecentFilesChanged() = 0;
    // True while a calculation runs: the scene must not be replaced then.
    virtual bool CalculationRunning() const = 0;
};

class TProjectSession {
public:
    // sceneModified: the main window's modified flag, which the session keeps.
    TProjectSession(TProjectHost &host, bool &sceneModified) : SceneModified(sceneModified), Host(host) {}

    // Creates this instance's undo folder in `parent` (UndoFolderName) and
    // empties the ring; false when no folder could be made.
    bool CreateUndoFolderIn(const QString &parent);
    // Deletes the snapshots and the undo folder (kept when other files remain).
    void RemoveUndoFolder();
    // Reads the recent-files list from `fileName` and keeps it there.
    void LoadRecentFiles(const QString &fileName);

    bool Open();
    bool OpenRecent(const QString &fileName);
    // The project named on the command line; nothing when no such file exists.
    bool OpenCommandLine(const QString &fileName);
    void New();
    // True when the file was written. Both commands, and the close question,
    // first commit the entry being typed, so that the file holds what the
    // window shows; a refused entry writes nothing and keeps the window open.
    bool Save();
    bool SaveAs();
    // The close question; true when the window may close.
    bool CloseQuery(bool bossKeyUsed, bool &stopRequested);

    void PushUndoSnapshot();
    void DeleteUndoFiles();
    void Undo();
    void Redo();
    // The capacity dialog; `ask` shows the input box with the preset text
    // and returns the entry, or nullopt when cancelled.
    void ChangeUndoFileCount(const std::function<std::optional<QString>(const QString &preset)> &ask);

    QString FolderChoice() const;

    bool &SceneModified;
    QString ProgramFolder; // with a trailing separator
    TUndoRing Ring;
    // The host's values beside each snapshot, snapshot k at k - 1.
    std::vector<TBesideSnapshot> BesideSnapshots;
    TRecentFileList RecentFiles;

private:
    // Asks message 6 when the scene has unsaved changes.
    TSaveAnswer AskToSave();
    // Reads the file as the project named after it; reports a failure.
    bool LoadNamedAfterFile(const QString &fileName);
    bool OpenFile(const QString &fileName, bool fromOpenCommand, bool addToRecentFiles);
    bool WriteProject(const QString &fileName);
    // Save and save as without the commit: the close question has made it
    // already, and the open commands and "new" keep their own handling of a
    // value typed but not committed.
    bool SaveCurrent();
    bool SaveChosen();
    void StepUndoRing(bool undo);
    void AddRecentFile(const QString &fileName);
    void ReportUndoButtons();

    TProjectHost &Host;
    QString HistoryFile;
    // The project file last opened or saved under a chosen name; "save"
    // writes it back while the scene still carries its name and folder.
    QString ProjectFile;
};
