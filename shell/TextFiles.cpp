#include "TextFiles.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

bool IsValidUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int follow;
        unsigned min;
        unsigned cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            follow = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            follow = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            follow = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + follow >= s.size())
            return false;
        for (int k = 1; k <= follow; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += follow + 1;
    }
    return true;
}

// Unicode code points of the Windows-1252 bytes 0x80..0x9F (0 = unassigned,
// taken as the C1 control of the same number).
constexpr unsigned short kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

void AppendUtf8(std::string &out, unsigned cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string BytesToUtf8(std::string_view bytes)
{
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return std::string(bytes.substr(3));
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        unsigned cp = c;
        if (c >= 0x80 && c <= 0x9F && kCp1252High[c - 0x80] != 0)
            cp = kCp1252High[c - 0x80];
        AppendUtf8(out, cp);
    }
    return out;
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

bool ReadTextLines(const std::filesystem::path &fileName, std::vector<std::string> &lines)
{
    lines.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec))
        return false;
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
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
