#include "AtomicFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTag = ".zav-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kBufferSize = 1 << 20;
// A file name has at most 255 bytes; a temporary adds the tag, up to ten
// digits of process id, a dash, twelve random characters and the suffix.
constexpr std::size_t kNameMax = 255;
constexpr std::size_t kTemporaryExtra = kTag.size() + 10 + 1 + 12 + kSuffix.size();

// The part of the file's name a temporary begins with: the whole name, or
// for a name too long to take the additions, its beginning, cut before a
// UTF-8 continuation byte so that the temporary's name stays readable.
std::string TemporaryBase(const fs::path &fileName)
{
    std::string name = fileName.filename().string();
    if (name.size() + kTemporaryExtra <= kNameMax)
        return name;
    std::size_t cut = kNameMax - kTemporaryExtra;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    name.resize(cut);
    return name;
}

std::string RandomPart()
{
    static thread_local std::mt19937_64 engine{std::random_device{}() ^
                                               static_cast<std::uint64_t>(::getpid()) << 32 ^
                                               static_cast<std::uint64_t>(
                                                   std::chrono::steady_clock::now().time_since_epoch().count())};
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string s(12, '0');
    for (char &c : s)
        c = digits[engine() % 36];
    return s;
}

bool ProcessIsGone(long pid)
{
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Temporaries of this file whose writer was killed (its process is gone) or
// that have lain there for more than a day.
void RemoveStaleTemporaries(const fs::path &target)
{
    std::error_code ec;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    fs::directory_iterator it(folder, ec), end;
    const auto dayAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (; !ec && it != end; it.increment(ec)) {
        long pid = 0;
        if (!TAtomicFile::IsTemporaryOf(it->path(), target, &pid) || pid == ::getpid())
            continue;
        std::error_code statError;
        if (!it->is_regular_file(statError) || it->is_symlink(statError))
            continue;
        const auto written = it->last_write_time(statError);
        if (ProcessIsGone(pid) || (!statError && written < dayAgo))
            fs::remove(it->path(), statError);
    }
}

void SyncFolder(const fs::path &folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool TAtomicFile::IsTemporaryOf(const fs::path &candidate, const fs::path &fileName, long *writerPid)
{
    const std::string name = candidate.filename().string();
    const std::string base = TemporaryBase(fileName) + std::string(kTag);
    if (name.size() <= base.size() + kSuffix.size() || name.compare(0, base.size(), base) != 0 ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return false;
    const std::string middle = name.substr(base.size(), name.size() - base.size() - kSuffix.size());
    const std::size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size())
        return false;
    long pid = 0;
    for (std::size_t i = 0; i < dash; ++i) {
        if (middle[i] < '0' || middle[i] > '9' || pid > 100000000)
            return false;
        pid = pid * 10 + (middle[i] - '0');
    }
    if (writerPid)
        *writerPid = pid;
    return true;
}

TAtomicFile::TAtomicFile(const fs::path &fileName, TLinkHandling links) : FName(fileName), FTarget(fileName)
{
    // A link is followed: the file it names gets the new content, the link
    // stays. Or the new file takes the link's place, and the file it named
    // stays as it was.
    std::error_code linkError;
    const bool link = fs::is_symlink(fileName, linkError);
    if (link && links == TLinkHandling::Follow) {
        const fs::path resolved = fs::weakly_canonical(fileName, linkError);
        if (!linkError)
            FTarget = resolved;
    }
    // An existing file keeps its permissions, and one the user may not write
    // to is not replaced behind its protection.
    struct stat existing {};
    const bool exists = !(link && links == TLinkHandling::ReplaceLink) && ::stat(FTarget.c_str(), &existing) == 0;
    // Only a plain file is replaced: renaming over a device, a pipe or a
    // socket would put a file in its place instead of writing to it.
    if (exists && !S_ISREG(existing.st_mode))
        throw EFileWriteError("Die Datei " + FName.string() +
                              " ist keine gewöhnliche Datei und kann nicht überschrieben werden. Bitte unter "
                              "einem anderen Namen speichern.");
    if (exists && ::access(FTarget.c_str(), W_OK) != 0)
        throw EFileWriteError("Die Datei " + FName.string() +
                              " ist schreibgeschützt und kann nicht überschrieben werden (" + std::strerror(errno) +
                              "). Bitte unter einem anderen Namen speichern.");
    RemoveStaleTemporaries(FTarget);

    // Created exclusively and never through a link, so a name planted in a
    // shared folder cannot redirect the write.
    const std::string prefix =
        (FTarget.parent_path() / TemporaryBase(FTarget)).string() + std::string(kTag) + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100 && FFd < 0; ++attempt) {
        FTemp = prefix + RandomPart() + std::string(kSuffix);
        FFd = ::open(FTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (FFd < 0 && errno != EEXIST)
            break;
    }
    const int openError = errno;
    if (FFd < 0 && exists && (openError == EACCES || openError == EPERM || openError == EROFS))
        // The file itself may be writable, but it is only ever replaced by a
        // complete new one beside it, so a folder that takes no new file
        // stops the save: the message names the folder, not the file.
        throw EFileWriteError("Die Datei " + FName.string() + " kann nicht gespeichert werden: Im Ordner " +
                              FTarget.parent_path().string() + " kann keine neue Datei angelegt werden (" +
                              std::strerror(openError) +
                              "). Die Datei wird nur durch eine vollständig geschriebene neue ersetzt, damit sie "
                              "nie halb geschrieben zurückbleibt. Bitte in einem anderen Ordner speichern.");
    if (FFd < 0)
        throw EFileWriteError("Die Datei " + FName.string() + " kann nicht erstellt werden: " + std::strerror(openError));
    if (exists && ::fchmod(FFd, existing.st_mode & 07777) != 0)
        Fail("geschrieben", errno);
    FBuffer.reserve(kBufferSize);
}

TAtomicFile::~TAtomicFile()
{
    if (FFd >= 0)
        ::close(FFd);
    if (!FDone && !FTemp.empty())
        ::unlink(FTemp.c_str());
}

void TAtomicFile::Fail(const std::string &what, int err)
{
    if (FFd >= 0)
        ::close(FFd);
    FFd = -1;
    ::unlink(FTemp.c_str());
    FDone = true;
    throw EFileWriteError("Die Datei " + FName.string() + " kann nicht " + what + " werden: " + std::strerror(err));
}

void TAtomicFile::FlushBuffer()
{
    std::size_t done = 0;
    while (done < FBuffer.size()) {
        const ssize_t n = ::write(FFd, FBuffer.data() + done, FBuffer.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Fail("geschrieben", n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    FBuffer.clear();
}

void TAtomicFile::Write(std::string_view bytes)
{
    if (FDone)
        throw EFileWriteError("Die Datei " + FName.string() + " ist bereits geschrieben.");
    if (FBuffer.size() + bytes.size() > kBufferSize) {
        FlushBuffer();
        if (bytes.size() > kBufferSize) {
            FBuffer.assign(bytes);
            FlushBuffer();
            return;
        }
    }
    FBuffer.append(bytes);
}

void TAtomicFile::Commit()
{
    if (FDone)
        throw EFileWriteError("Die Datei " + FName.string() + " ist bereits geschrieben.");
    FlushBuffer();
    if (::fsync(FFd) != 0)
        Fail("geschrieben", errno);
    const int fd = FFd;
    FFd = -1;
    if (::close(fd) != 0)
        Fail("geschrieben", errno);
    if (::rename(FTemp.c_str(), FTarget.c_str()) != 0)
        Fail("geschrieben", errno);
    FDone = true;
    // The rename itself reaches the disk only with its folder.
    SyncFolder(FTarget.parent_path());
}

void WriteFileAtomically(const fs::path &fileName, std::string_view bytes, TLinkHandling links)
{
    TAtomicFile file(fileName, links);
    file.Write(bytes);
    file.Commit();
}

namespace {
void NoteFileSizeLimit(int) {}
} // namespace

void TakeFileSizeLimitAsWriteError()
{
    // Caught, not ignored: the write fails with EFBIG all the same, and the
    // programs started from here (whose exec puts caught signals back to
    // their default) keep the signal as the user's shell gave it. Ignored
    // there already, it stays so, for our writes and theirs.
    struct sigaction action {};
    if (::sigaction(SIGXFSZ, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
        return;
    action = {};
    action.sa_handler = NoteFileSizeLimit;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGXFSZ, &action, nullptr);
}
