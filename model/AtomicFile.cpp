#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

void WriteFileAtomically(const std::filesystem::path &fileName, std::string_view bytes)
{
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = fileName;
    temp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    const std::string tempName = temp.string();
    FILE *f = std::fopen(tempName.c_str(), "wb");
    if (!f)
        throw EFileWriteError("Die Datei " + fileName.string() + " kann nicht erstellt werden: " +
                              std::strerror(errno));
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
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
    std::filesystem::rename(temp, fileName, ec);
    if (ec) {
        std::remove(tempName.c_str());
        throw EFileWriteError("Die Datei " + fileName.string() + " kann nicht geschrieben werden: " + ec.message());
    }
}
