// Starting other programs and opening documents.
//
// A program is always started by its absolute path with an argument list,
// never through a shell and never looked up on PATH, so that what runs is
// exactly the file that was tested. The started program runs on its own:
// nothing waits for it and nothing tracks it.
#pragma once

#include <QString>
#include <QStringList>

// The program file `name` in `folder`: "<name>" when it exists and may be
// executed, else "<name>.exe" under the same condition; empty when neither.
QString FindProgram(const QString &folder, const QString &name);

// Starts the program at the absolute path `program` with `arguments` (each
// handed over as one argument, blanks and quotes included), in the current
// folder, without waiting. False when the path is not absolute or the start
// failed.
bool StartProgramDetached(const QString &program, const QStringList &arguments);

// Opens an existing document with the user's default program for it; false
// when the file is missing or nothing could open it.
bool OpenDocument(const QString &path);
