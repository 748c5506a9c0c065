// Message boxes.
#pragma once

#include "ModalResults.h"

#include <QString>

enum class TMsgDlgType { mtInformation, mtWarning, mtError, mtConfirmation };

// A modal message box; returns the modal result of the button pressed
// (mrYes, mrNo, mrOK, mrCancel, mrAbort), mrCancel when closed otherwise.
int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons);

// A modal box with the text and an OK button.
void ShowMessage(const QString &text);
