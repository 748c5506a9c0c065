/*
 * Reads text files into lists of UTF-8 lines and writes UTF-8 text with or without a byte-order
 * mark. The QString reader only wraps the std::filesystem reader and converts each line. Both
 * writers hand their bytes to WriteFileAtomically.
 */
#include "TextFiles.h"

bool ReadTextLines(const std::filesystem::path &fileName, std::vector<std::string> &lines)
{
    // Cleared first, so a failed read leaves no lines behind.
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
    // A file that cannot be read gives an empty list, the same as an empty file.
    if (!ReadTextLines(std::filesystem::path(fileName.toStdString()), lines))
        return result;
    result.reserve(static_cast<qsizetype>(lines.size()));
    for (const auto &line : lines)
        result.append(QString::fromStdString(line));
    return result;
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
        // Any other name, "UTF8" too, throws before the file is touched.
        throw std::invalid_argument("SaveTextEncoded: unsupported encoding " + std::string(Encoding));
    }
}

std::string JoinLinesCRLF(const std::vector<std::string> &lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The separator goes only between lines: {"a","b"} gives "a\r\nb", and an empty vector
        // gives "".
        if (i > 0)
            text += "\r\n";
        text += lines[i];
    }
    return text;
}
