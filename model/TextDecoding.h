#pragma once
// Text files as the program reads them: UTF-8 with or without byte-order
// mark, or else Windows-1252; lines ended by CR LF, LF or CR.
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// Reads a whole file; false when it cannot be opened or read, or is no
// ordinary file (a folder, a named pipe, a device), or has more than
// maxSize bytes.
bool ReadWholeFile(const std::string &fileName, std::string &bytes,
                   long long maxSize = std::numeric_limits<long long>::max());

bool IsValidUtf8(std::string_view s);

// Windows-1252 to UTF-8; the five unassigned bytes keep their Latin-1 code points.
std::string Cp1252ToUtf8(std::string_view s);

// File bytes to UTF-8 text: a UTF-8 byte-order mark is dropped, valid UTF-8
// is kept as it is, a line that is not valid UTF-8 is read as Windows-1252.
// The one rule of every reader of text files.
std::string BytesToUtf8(std::string_view bytes);

// Splits at CR LF, LF or CR. A final line break does not start another line.
std::vector<std::string> SplitLines(std::string_view text);
