#include "TextFiles.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

bool ReadTextLines(const std::filesystem::path &fileName, std::vector<std::string> &lines)
{
    lines.clear();
    std::string bytes;
    if (!ReadWholeFile(fileName.string(), bytes))
        return false;
    lines = SplitLines(BytesToUtf8(bytes));
    return true;
}

QStringList ReadTextLines(const QString &fileName)
{
    std::vector<std::string> lines;
    QStringList result;
    if (!ReadTextLines(std::filesystem::path(fileName.toStdString()), lines))
        return result;
    result.reserve(static_cast<qsizetype>(lines.size()));
    for (const auto &line : lines)
        result.append(QString::fromStdString(line));
    return result;
}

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

void SaveTextEncoded(const std::filesystem::path &FileName, std::string_view Text, std::string_view Encoding)
{
    if (Encoding == "utf8bom") {
        std::string bytes = "\xEF\xBB\xBF";
        bytes += Text;
        WriteFileAtomically(FileName, bytes);
    } else if (Encoding == "utf8") {
        WriteFileAtomically(FileName, Text);
    } else {
        throw std::invalid_argument("SaveTextEncoded: unsupported encoding " + std::string(Encoding));
    }
}

std::string JoinLinesCRLF(const std::vector<std::string> &lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines[i];
    }
    return text;
}
