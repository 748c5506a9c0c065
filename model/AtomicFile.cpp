#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

void WriteFileAtomically(const std::filesystem::path &fileName, std::string_view bytes)
{
    static std::atomic<unsigned> counter{0};
    // A link is followed: the file it names gets the new content, the link stays.
    std::filesystem::path target = fileName;
    std::error_code linkError;
    if (std::filesystem::is_symlink(fileName, linkError)) {
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(fileName, linkError);
        if (!linkError)
            target = resolved;
    }
    // An existing file keeps its permissions, and one the user may not write
    // to is not replaced behind its protection.
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && ::access(target.c_str(), W_OK) != 0)
        throw EFileWriteError("Die Datei " + fileName.string() +
                              " ist schreibgeschützt und kann nicht überschrieben werden (" + std::strerror(errno) +
                              "). Bitte unter einem anderen Namen speichern.");
    std::filesystem::path temp = target;
    temp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    const std::string tempName = temp.string();
    FILE *f = std::fopen(tempName.c_str(), "wb");
    if (!f)
        throw EFileWriteError("Die Datei " + fileName.string() + " kann nicht erstellt werden: " +
                              std::strerror(errno));
    bool ok = !exists || ::fchmod(::fileno(f), existing.st_mode & 07777) == 0;
    ok = (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size()) && ok;
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        const int err = errno;
        std::remove(tempName.c_str());
        throw EFileWriteError("Die Datei " + fileName.string() + " kann nicht geschrieben werden: " +
                              std::strerror(err));
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::remove(tempName.c_str());
        throw EFileWriteError("Die Datei " + fileName.string() + " kann nicht geschrieben werden: " + ec.message());
    }
}
