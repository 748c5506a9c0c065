#pragma once
// Reading and writing the program's text files.
//
// Readers take UTF-8 with or without byte-order mark and fall back to
// Windows-1252 for text that is not valid UTF-8; line ends may be CR LF, LF
// or CR (TextDecoding.h).
// Writers replace a file only when the new content is complete on disk
// (written under a temporary name, then renamed over the old one).
#include "AtomicFile.h" // WriteFileAtomically, EFileWriteError
#include "TextDecoding.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// All lines of a text file. False (and no lines) when it cannot be read.
bool ReadTextLines(const std::filesystem::path &fileName, std::vector<std::string> &lines);

// The same as UTF-16 lines; empty when the file cannot be read.
QStringList ReadTextLines(const QString &fileName);

// Writes Text (UTF-8) to FileName in the named encoding: "utf8bom" puts the
// byte-order mark EF BB BF before the text, "utf8" writes it unchanged. Other
// encodings throw std::invalid_argument; write failures throw EFileWriteError.
void SaveTextEncoded(const std::filesystem::path &FileName, std::string_view Text, std::string_view Encoding);

// Lines joined with CR LF, without a line end after the last one.
std::string JoinLinesCRLF(const std::vector<std::string> &lines);
