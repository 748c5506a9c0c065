#pragma once
// The start dialog: the program's name and version for two seconds.
#include "Forms.h"

class TDlg0 : public TForm {
    Q_OBJECT
public:
    TDlg0();
    TPanel *Panel1;
    TLabel *Label3;
    TLabel *Label1;
    TTimer *Timer1;
    // How often the dialog was shown (the start logic shows it at most once).
    int ShowCount = 0;
    void FormShow();
    void Timer1Timer();
};

extern TDlg0 *Dlg0;
