#pragma once
// Numbered texts of the current language and the message dialogs built from
// them.
//
// The language folder "DAZEZUVI_ZAD" in the program folder holds one folder
// per language; its "Fehlertexte/Fehlertexte.txt" holds the dialog texts and
// "Ausgabetexte/Ausgabetexte.txt" the output texts. Both use blocks:
//
//   [n]            opens block n (anything after "]" is a comment)
//   TEXT=line      one line of text (everything after the first "=")
//   BUTTON=YES     a button: YES, NO, OK or ABORT (dialog file only)
//   [ENDE]         closes the block (so does the end of the file)
//
// Every other line is ignored. Keys are case-sensitive and start in column 1.
#include <QString>
#include <QStringList>

class QWidget;

#include "ModalResults.h"  // mr* results and mb* button sets

inline const char *const LanguageFolderName = "DAZEZUVI_ZAD";

// Name of the current language = name of its folder ("DEUTSCH" at start).
extern QString CurrentLanguage;
// Lines of the current language's "Fehlertexte.txt" and "Ausgabetexte.txt".
extern QStringList ErrorTexts;
extern QStringList OutputTexts;
// Set by every numbered dialog; the polar sweep clears and tests it.
extern bool MessageShown;

struct TTextDialogContent {
    QString Message;          // the TEXT= lines, each followed by a carriage return
    TMsgDlgButtons Buttons = 0;
};

// True when line opens block `number` ("[n]" at the start of the line).
bool OpensTextBlock(QStringView line, int number);

// The text of the last "TEXT=" line of the last block `number`; empty when
// there is none.
QString LookupOutputText(const QStringList &lines, int number);

// Every "TEXT=" line of every block `number`, each followed by a carriage
// return, and the union of their "BUTTON=" lines.
TTextDialogContent LookupDialogText(const QStringList &lines, int number);

// Questions whose answer guards the user's data (save before replacing the
// project, delete, mirror, go on with a calculation). Their buttons are fixed
// by the program and they have a built-in text, so that a missing or broken
// language file can never turn one of them into a silent answer. The
// messages that report a project or snapshot that could not be read have a
// built-in text too.
bool IsGuardingQuestion(int number);
TTextDialogContent BuiltInText(int number);

// What the dialog for `number` shows: the language text, else the built-in
// one; a guarding question always with its own buttons. Message empty: no
// dialog is shown.
TTextDialogContent DialogContentFor(const QStringList &lines, int number);

// Shows a modal information dialog with the content and returns its modal
// result. An empty button set shows OK. A dialog closed without a button
// answers Cancel, unless it has only an OK button.
int ExecTextDialog(const TTextDialogContent &content, QWidget *parent);

// program folder / DAZEZUVI_ZAD / language / subFolder / fileName
QString LanguageFilePath(const QString &programFolder, const QString &language, const QString &subFolder,
                         const QString &fileName);

// Clears ErrorTexts and OutputTexts and loads them from the language's files;
// a file that cannot be read leaves its list empty.
void LoadNumberedTexts(const QString &programFolder, const QString &language);

// The output text `number` of the current language.
QString NumberedOutputText(int number);
// Shows the dialog `number` of the current language and returns the answer
// (0 when no dialog was shown); sets MessageShown.
int ShowNumberedTextDialog(int number, QWidget *parent);
