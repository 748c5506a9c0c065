#pragma once
// The propeller program's data file (".fap" propeller data, ".fad" template,
// ".far" data handed back, ".fav" data handed in): twenty "key= value" entries
// in a fixed order, each followed by an empty line. And the result files, which
// are plain copies of the result memo.
#include "AtomicFile.h"
#include "Propeller_Eingaben.h"

#include <string>
#include <string_view>
#include <vector>

namespace zezizod {

inline constexpr const char *VersionText = "QX-Zezizod 2.093 Beta";

inline constexpr const char *OldFileTitle = "alte Dateiversion";
inline constexpr const char *OldFileMessage =
    "Die eingelesene Datei ist veraltet. Sie beinhaltet keine Motordaten. Diese werden durch Defaults ersetzt.";
inline constexpr const char *NoResultTitle = "kein Ergebnis";
inline constexpr const char *NoResultExportMessage =
    "Es liegt kein gültiges Ergebnis vor. Ein Export der Daten ist daher nicht möglich.";
inline constexpr const char *NoResultSaveMessage =
    "Es liegt kein gültiges Ergebnis vor. Eine Speicherung ist daher nicht möglich.";

// What the data-file commands remember for the program run.
class DataFileState {
public:
    // The path of the current ".fap" file; empty until one is opened or saved.
    std::string SavePath;
    // Stores `name` unless it is "?" and returns the stored name.
    std::string LastFileName(const std::string &name);

private:
    std::string lastFileName_;
};

// The file's text: the twenty entries with CR LF line ends. Empty fields are
// first set to "(?)" (the window shows that).
std::string DataFileText(FieldTexts &f);

struct SaveResult {
    bool Ok = false;       // a target was chosen (and, when writing, written)
    bool Document = false; // a ".fap" file was written: clear the modified flag
    std::string Caption;   // window caption after a ".fap" file, else empty
    std::string Error;     // the file could not be written
};

// Chooses the target and, when `write` is set, writes it:
// - a name containing ".far" or ".fad" is written as given (not remembered);
// - an empty name means the remembered ".fap" path, if that file exists;
// - otherwise an absolute path containing ".fap" becomes the remembered path.
// Without a target nothing is written and Ok is false. Only the file's own
// name counts, not the names of its folders. The hand-over files written by
// the program itself replace a link of their name (links).
SaveResult SaveData(FieldTexts &f, DataFileState &state, const std::string &fileName, bool write,
                    TLinkHandling links = TLinkHandling::Follow);

// Whether the file's own name contains ".fap", ".fad" or ".far", the names
// SaveData writes.
bool HasDataFileExtension(const std::string &fileName);

struct LoadResult {
    bool Ok = false;          // the fields were taken over
    bool OldVersion = false;  // show OldFileMessage (titled OldFileTitle)
    bool Document = false;    // a ".fap" file: caption and remembered path set
    std::string Caption;      // window caption after a ".fap" file, else empty
    std::string Error;        // why nothing was taken over
};

// Reads the entries of a data-file text into `f`. The propeller entries (D to
// mittel) must all be present and be numbers, else `f` stays as it was; motor
// entries that are missing keep their fields, and a motor value that is no
// number ends the motor entries. Applies the type switch and the motor's rpm
// estimate like a load does.
LoadResult ReadDataText(FieldTexts &f, std::string_view text);

// Reads a data file (any encoding: UTF-8 with or without byte-order mark, else
// Windows-1252).
LoadResult LoadData(FieldTexts &f, DataFileState &state, const std::string &fileName);

// Writes the memo lines, each ended by CR LF, as UTF-8 with byte-order mark;
// the file is replaced only when the new one is complete. False on failure,
// with the writer's message in `reason` when given.
bool WriteResultFile(const std::string &path, const std::vector<std::string> &lines,
                     TLinkHandling links = TLinkHandling::Follow, std::string *reason = nullptr);

// The file name proposed for a result export: the last data file's name and
// the extension (".txt" or ".RtvOut"); empty while no data file has a name.
std::string ProposedResultName(DataFileState &state, const std::string &extension);

// Internal helpers shared by the readers and writers of this folder.
std::string DecodeText(std::string_view bytes);
// False when the file could not be written; `reason`, when given, then
// holds the writer's message.
bool WriteFileAtomically(const std::string &path, std::string_view content,
                         TLinkHandling links = TLinkHandling::Follow, std::string *reason = nullptr);
bool ContainsNoCase(std::string_view text, std::string_view part);

} // namespace zezizod
