// The program folder and where the program may write next to it.
//
// The program keeps its settings, window positions and similar files in the
// folder of its executable. When that folder is not writable (an installation
// owned by another user), the same names go into a per-user folder,
// $XDG_DATA_HOME/<application name>, instead; files written there are then
// also read from there first.
#pragma once

#include <QString>

// The folder of the running executable, with a trailing '/'.
QString ExecutableFolder();

// Whether the executable's folder is known. Qt names files by Unicode text:
// a path whose bytes are not valid UTF-8 (a folder unpacked from an old
// archive in Latin-1) has no such name, and Qt then gives no executable path
// at all. The program cannot work there: every file it keeps beside itself
// would be looked for, and written, in the root folder.
bool ExecutableFolderKnown();

// When the executable's folder is not known, says so in a message box and
// returns false; the program should then end.
bool CheckExecutableFolder();

// Whether a file can be created in the folder (tried, not guessed).
bool IsFolderWritable(const QString &folder);

// The per-user folder for the application name, with a trailing '/'
// ($XDG_DATA_HOME/<name>/, default ~/.local/share/<name>/); created on demand.
QString PerUserDataFolder(const QString &applicationName);

// The folder the program writes its files to: programFolder when it is
// writable, else the per-user folder. Both with a trailing '/'.
QString WritableDataFolder(const QString &programFolder, const QString &applicationName);

// Where a program-folder file is written.
QString WritableDataFile(const QString &programFolder, const QString &applicationName,
                         const QString &fileName);

// Where a program-folder file is read: the per-user copy when the program
// folder is not writable and such a copy exists, else the program folder's.
QString ReadableDataFile(const QString &programFolder, const QString &applicationName,
                         const QString &fileName);

// A program-folder file the program reads and writes again (window
// positions, recent projects): where it is written. When that is the per-user
// folder and the per-user copy does not exist yet, the copy starts as the
// program folder's file, so what was kept there before the folder became
// read-only, or was shipped with the program, carries over.
QString SeededDataFile(const QString &programFolder, const QString &applicationName,
                       const QString &fileName);

// An absolute, clean path for a name given relative to the folder that was
// current when the program started (resolve command-line names with it
// before the current folder changes). A name with ".." is resolved through
// the links on its way, as the system resolves it.
QString AbsolutePathFrom(const QString &baseFolder, const QString &path);
