#pragma once
// The undo ring: after every change the whole project is written as snapshot
// "undo<k>.zor" into this instance's undo folder; undo and redo read an
// earlier or later snapshot back. Snapshot 1 is the oldest one kept; those
// above the current position are the redo tail.
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Name of this instance's undo folder (inside the program folder).
extern QString UndoFolderName;

// Creates a new undo folder in `parent` and returns its name. The names
// "UNDO_REDO", "UNDO_REDO0" ... "UNDO_REDO50" are tried in turn; creation
// fails when the folder exists, so two instances never share one. When all
// of them exist, the numbering goes on past 50 until a new folder is made.
// nullopt when no folder can be created at all.
std::optional<std::string> CreateUndoFolder(const std::filesystem::path &parent);

// The dialog for the ring's capacity: asks (preset with `current`) until the
// answer is an integer of at least 5. A text that is no integer shows message
// 23, a number below 5 message 22, and the question comes again. nullopt
// when the user cancels.
std::optional<int> AskUndoFileCount(int current,
                                    const std::function<std::optional<std::string>(const std::string &preset)> &ask,
                                    const std::function<void(int number)> &ShowTextDialog);

class TUndoRing {
public:
    // Writes the current project to the file; throws on failure.
    using TWriteSnapshot = std::function<void(const std::filesystem::path &)>;
    // Reads the project of the file into a new scene and puts it in place of
    // the current one only when the whole file was read; false otherwise
    // (the current scene then stays untouched).
    using TReadSnapshot = std::function<bool(const std::filesystem::path &)>;

    enum class TStepResult { Moved, NoSnapshot, ReadFailed };

    void SetFolder(const std::filesystem::path &folder) { Folder = folder; }
    const std::filesystem::path &GetFolder() const { return Folder; }
    std::filesystem::path SnapshotPath(int k) const;
    bool SnapshotExists(int k) const;
    // Highest snapshot number present in the folder (0 when none).
    int HighestSnapshot() const;

    // Writes the current project as the next snapshot with `capacity` places.
    // A full ring drops its oldest snapshots; the redo tail is deleted.
    // Failures are swallowed (false): editing must go on.
    bool Push(int capacity, const TWriteSnapshot &write);
    TStepResult Undo(const TReadSnapshot &read);
    TStepResult Redo(const TReadSnapshot &read);
    // Deletes every snapshot and empties the ring.
    void DeleteUndoFiles();
    // Deletes every snapshot and the folder itself (left when other files remain).
    void RemoveFolder();

    int UndoPosition = 0; // snapshot holding the current state; 0 = empty
    bool UndoEnabled = false;
    bool RedoEnabled = false;

private:
    TStepResult ReadSnapshot(int k, const TReadSnapshot &read) const;
    void DeleteAbove(int k);
    std::filesystem::path Folder;
};
