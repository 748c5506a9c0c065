#include "UndoRing.h"

#include "AtomicFile.h"
#include "SettingsFile.h"

#include <QLockFile>
#include <QString>

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

QString UndoFolderName;

namespace fs = std::filesystem;

namespace {

constexpr int kNamedFolders = 51;      // "UNDO_REDO0" ... "UNDO_REDO50"
constexpr int kFurtherFolders = 10000; // numbers tried past 50
constexpr const char *kLockFileName = "undo.lock";

// Snapshot number of a file name "undo<k>.zor", or 0.
int SnapshotNumber(const std::string &name)
{
    if (name.size() < 9 || name.compare(0, 4, "undo") != 0 || name.compare(name.size() - 4, 4, ".zor") != 0)
        return 0;
    const char *first = name.data() + 4;
    const char *last = name.data() + name.size() - 4;
    if (*first == '0')
        return 0;
    int k = 0;
    const auto [end, ec] = std::from_chars(first, last, k);
    return ec == std::errc() && end == last && k > 0 ? k : 0;
}

// The snapshot a file of the undo folder belongs to: the snapshot itself
// or a temporary of it (left when a write was cut off); 0 for other files.
int SnapshotOrTemporaryNumber(const fs::path &file)
{
    const std::string name = file.filename().string();
    if (const int k = SnapshotNumber(name))
        return k;
    const std::size_t tag = name.find(".zor.");
    if (tag == std::string::npos)
        return 0;
    const std::string snapshot = name.substr(0, tag + 4);
    const int k = SnapshotNumber(snapshot);
    return k > 0 && TAtomicFile::IsTemporaryOf(file, file.parent_path() / snapshot) ? k : 0;
}

// Deletes the snapshots above `k` in `folder`, with their temporaries.
void DeleteSnapshotsAbove(const fs::path &folder, int k)
{
    std::error_code ec;
    std::vector<fs::path> doomed;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (SnapshotOrTemporaryNumber(it->path()) > k)
            doomed.push_back(it->path());
    for (const fs::path &file : doomed) {
        std::error_code rm;
        fs::remove(file, rm);
    }
}

// Clears the undo folders in `parent` besides `own` whose instance is gone:
// their snapshots would otherwise stay until that name is taken again.
void ClearFoldersLeftBehind(const fs::path &parent, const fs::path &own)
{
    std::error_code ec;
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool undoName = name.rfind("UNDO_REDO", 0) == 0 &&
                              std::all_of(name.begin() + 9, name.end(), [](char c) { return c >= '0' && c <= '9'; });
        // A link of such a name leads elsewhere: not a folder of the program's.
        std::error_code dir, link;
        if (undoName && it->path() != own && !it->is_symlink(link) && it->is_directory(dir))
            folders.push_back(it->path());
    }
    for (const fs::path &folder : folders) {
        // Only a folder with a lock file: one without may have just been made
        // by an instance starting beside this one, about to lock it.
        std::error_code exists;
        if (!fs::exists(folder / kLockFileName, exists))
            continue;
        QLockFile lock(QString::fromStdString((folder / kLockFileName).string()));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue; // a live instance's, or not ours to clear
        DeleteSnapshotsAbove(folder, 0);
        lock.unlock();
        std::error_code rm;
        fs::remove(folder, rm); // stays when other files remain in it
    }
}

} // namespace

std::optional<int> AskUndoFileCount(int current,
                                    const std::function<std::optional<std::string>(const std::string &preset)> &ask,
                                    const std::function<void(int number)> &ShowTextDialog)
{
    for (;;) {
        const std::optional<std::string> answer = ask(std::to_string(current));
        if (!answer)
            return std::nullopt;
        std::string_view text = *answer;
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        if (!text.empty() && text.front() == '+')
            text.remove_prefix(1);
        int value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // A whole number beyond the int's range is still one: told to
        // enter a whole number, the user had typed one.
        const bool whole = ec == std::errc() || ec == std::errc::result_out_of_range;
        if (text.empty() || !whole || end != text.data() + text.size()) {
            ShowTextDialog(23);
            continue;
        }
        if (ec == std::errc::result_out_of_range)
            value = text.front() == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
        if (value < 5) {
            ShowTextDialog(22);
            continue;
        }
        // The settings keep at most this many (each step of the ring may
        // touch every snapshot name); a larger one would be lost at the
        // next start.
        return std::min(value, MaxUndoFileCount);
    }
}

TUndoRing::TUndoRing() = default;
TUndoRing::~TUndoRing() = default;

std::optional<std::string> TUndoRing::ClaimFolder(const fs::path &parent)
{
    for (int i = -1; i < kNamedFolders + kFurtherFolders; ++i) {
        const std::string name = i < 0 ? std::string("UNDO_REDO") : "UNDO_REDO" + std::to_string(i);
        const fs::path folder = parent / name;
        std::error_code ec;
        const bool created = fs::create_directory(folder, ec);
        if (ec && ec != std::errc::file_exists)
            return std::nullopt; // the parent folder refuses new folders
        if (!fs::is_directory(folder, ec))
            continue;
        auto lock = std::make_unique<QLockFile>(QString::fromStdString((folder / kLockFileName).string()));
        lock->setStaleLockTime(0); // only the lock of an instance that is gone is stale
        if (!lock->tryLock(0)) {
            const bool heldByAnother = lock->error() == QLockFile::LockFailedError;
            lock.reset();
            // A folder made here for nothing goes again.
            if (created)
                fs::remove(folder, ec);
            // No lock file in a folder just made (a full disk, no rights):
            // every further folder would fail the same way.
            if (created && !heldByAnother)
                return std::nullopt;
            continue;
        }
        FLock = std::move(lock);
        Folder = folder;
        ClearFoldersLeftBehind(parent, Folder);
        return name;
    }
    return std::nullopt;
}

fs::path TUndoRing::SnapshotPath(int k) const
{
    return Folder / ("undo" + std::to_string(k) + ".zor");
}

bool TUndoRing::SnapshotExists(int k) const
{
    std::error_code ec;
    return k >= 1 && !Folder.empty() && fs::is_regular_file(SnapshotPath(k), ec);
}

int TUndoRing::HighestSnapshot() const
{
    int highest = 0;
    std::error_code ec;
    for (fs::directory_iterator it(Folder, ec), end; !ec && it != end; it.increment(ec))
        highest = std::max(highest, SnapshotNumber(it->path().filename().string()));
    return highest;
}

void TUndoRing::DeleteAbove(int k)
{
    DeleteSnapshotsAbove(Folder, k);
}

bool TUndoRing::Push(int capacity, const TWriteSnapshot &write)
{
    capacity = std::max(capacity, 1);
    ++UndoPosition;
    // Without an undo folder (none could be made) nothing is written: the
    // snapshot names would otherwise point into the current folder.
    bool ok = !Folder.empty();
    if (ok) {
        try {
            if (UndoPosition > capacity) {
                // Drop the oldest snapshots so that the new one gets the last
                // place; after a lowered capacity this drops more than one.
                const int shift = UndoPosition - capacity;
                for (int k = 1; k <= shift; ++k) {
                    std::error_code ec;
                    fs::remove(SnapshotPath(k), ec);
                }
                for (int k = 1; k <= capacity - 1; ++k) {
                    if (SnapshotExists(k + shift)) {
                        std::error_code ec;
                        fs::rename(SnapshotPath(k + shift), SnapshotPath(k), ec);
                    }
                }
                UndoPosition = capacity;
            }
            write(SnapshotPath(UndoPosition));
        } catch (...) {
            // A file left at this number holds an older state (a redo step the
            // user undid); redo must not bring it back as the state just lost.
            ok = false;
            std::error_code ec;
            fs::remove(SnapshotPath(UndoPosition), ec);
        }
        DeleteAbove(UndoPosition);
    }
    RedoEnabled = false;
    UndoEnabled = UndoPosition >= 2;
    return ok;
}

TUndoRing::TStepResult TUndoRing::ReadSnapshot(int k, const TReadSnapshot &read) const
{
    if (!SnapshotExists(k))
        return TStepResult::NoSnapshot;
    bool ok = false;
    try {
        ok = read(SnapshotPath(k));
    } catch (...) {
        ok = false;
    }
    return ok ? TStepResult::Moved : TStepResult::ReadFailed;
}

TUndoRing::TStepResult TUndoRing::Undo(const TReadSnapshot &read)
{
    const int target = std::max(UndoPosition - 1, 1);
    const TStepResult result = ReadSnapshot(target, read);
    // A missing snapshot still lowers the position, so that the next undo
    // reaches the one below it; a snapshot that could not be read keeps the
    // position of the scene that stays.
    if (result != TStepResult::ReadFailed)
        UndoPosition = target;
    UndoEnabled = UndoPosition > 1;
    RedoEnabled = SnapshotExists(UndoPosition + 1);
    return result;
}

TUndoRing::TStepResult TUndoRing::Redo(const TReadSnapshot &read)
{
    const int target = UndoPosition + 1;
    const TStepResult result = ReadSnapshot(target, read);
    if (result == TStepResult::Moved)
        UndoPosition = target;
    if (UndoPosition > 1)
        UndoEnabled = true;
    RedoEnabled = SnapshotExists(UndoPosition + 1);
    return result;
}

void TUndoRing::DeleteUndoFiles()
{
    DeleteAbove(0);
    UndoPosition = 0;
    UndoEnabled = false;
    RedoEnabled = false;
}

void TUndoRing::RemoveFolder()
{
    DeleteUndoFiles();
    FLock.reset(); // unlocks: the lock file goes
    std::error_code ec;
    if (!Folder.empty())
        fs::remove(Folder, ec); // fails, and keeps the folder, when it is not empty
}
