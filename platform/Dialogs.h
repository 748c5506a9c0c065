// Message boxes.
#pragma once

#include <QString>

enum class TMsgDlgType { mtInformation, mtWarning, mtError, mtConfirmation };

enum TMsgDlgBtn : unsigned {
    mbYes = 1,
    mbNo = 2,
    mbOK = 4,
    mbCancel = 8,
    mbAbort = 16,
};

// A modal message box; returns the modal result of the button pressed
// (mrYes, mrNo, mrOK, mrCancel, mrAbort), mrCancel when closed otherwise.
int MessageDlg(const QString &text, TMsgDlgType type, unsigned buttons);

// A modal box with the text and an OK button.
void ShowMessage(const QString &text);
