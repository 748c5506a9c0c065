#pragma once
// The warning about a very low flight speed.
#include "Forms.h"

class TDlg4 : public TForm {
    Q_OBJECT
public:
    TDlg4();
    TMemo *Memo1;
    TButton *Button1;
    void Button1Click();
};

extern TDlg4 *Dlg4;
