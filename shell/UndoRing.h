#pragma once
// The undo ring: after every change the whole project is written as snapshot
// "undo<k>.zor" into this instance's undo folder; undo and redo read an
// earlier or later snapshot back. Snapshot 1 is the oldest one kept; those
// above the current position are the redo tail.
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLockFile;

// Name of this instance's undo folder (inside the program folder).
extern QString UndoFolderName;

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

    TUndoRing();
    ~TUndoRing();
    TUndoRing(const TUndoRing &) = delete;
    TUndoRing &operator=(const TUndoRing &) = delete;

    // Takes an undo folder in `parent` for this instance and returns its
    // name. The names "UNDO_REDO", "UNDO_REDO0" ... "UNDO_REDO50" are tried
    // in turn, then further numbers. A folder belongs to the instance that
    // holds the lock file in it; the lock is taken atomically, so two
    // instances never share a folder, and the folder of an instance that
    // ended without removing it (a crash) is taken over (DeleteUndoFiles
    // then clears what it left, temporaries of a cut-off write too). The
    // snapshots in the other folders of instances that are gone are deleted.
    // nullopt when no folder can be made in `parent`.
    std::optional<std::string> ClaimFolder(const std::filesystem::path &parent);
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
    // Deletes every snapshot, gives up the folder and removes it (it stays
    // when other files remain in it).
    void RemoveFolder();

    int UndoPosition = 0; // snapshot holding the current state; 0 = empty
    bool UndoEnabled = false;
    bool RedoEnabled = false;

private:
    TStepResult ReadSnapshot(int k, const TReadSnapshot &read) const;
    void DeleteAbove(int k);
    std::filesystem::path Folder;
    std::unique_ptr<QLockFile> FLock;
};
