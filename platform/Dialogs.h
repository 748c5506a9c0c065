// Message boxes.
#pragma once

#include "ModalResults.h"

#include <QString>

enum class TMsgDlgType { mtInformation, mtWarning, mtError, mtConfirmation };

// A modal message box; returns the modal result of the button pressed
// (mrYes, mrNo, mrOK, mrCancel, mrAbort), mrCancel when closed otherwise.
// `defaultButton` (one of the buttons) is the one Enter presses; without it
// the box's own choice.
int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, TMsgDlgButtons defaultButton = 0);

// A modal box with the text and an OK button.
void ShowMessage(const QString &text);

class QWidget;
// Whether a window of the program that stays on top is shown (not minimised),
// other than the one given.
bool StayOnTopWindowShown(const QWidget *besides);
// Keeps a message box above the program's windows that stay on top while
// one of them is shown (under one it could be neither seen nor answered);
// otherwise the box layers as any window of the program.
void KeepAboveStayOnTopWindows(QWidget *box);

class QDialog;
// Runs a modal dialog (a file or colour chooser) as a message box runs:
// above a shown window that stays on top, which would hide its buttons.
int ExecDialog(QDialog &dialog);

// The question before a file is replaced, as every save asks it.
QString ReplaceQuestion(const QString &file);

// A save dialog asks about the name as typed. Where the program then gives
// the name its extension (`final` differs from `typed`) and that file
// exists, asks whether to replace it; true to go on with the save.
bool ConfirmReplaceOfChangedName(const QString &typed, const QString &final);
