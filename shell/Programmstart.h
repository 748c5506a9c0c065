// The program's start: prepares the platform, creates every window once,
// reads the font settings, opens a project named on the command line and
// runs the message loop until the main window has closed.
#pragma once

#include <QString>
#include <QStringList>

class QApplication;

// Deletes a stale error log from the current folder; one that cannot be
// deleted stays, and start goes on.
void DeleteStaleLog();

// Loads the translations of Qt's own dialog texts for the user's language
// (full code first, then the short one) from the folder "languages" of the
// program folder; missing files leave the built-in texts.
void TranslatePlatformTexts(QApplication &app);

// Creates the windows in their fixed order; the main window first.
void CreateAllForms();

// The whole start; returns the exit code.
int RunZavidedu(int argc, char **argv);
