#pragma once
// The info dialog: terms of use and notes on the model.
#include "Forms.h"

class TDlg1 : public TForm {
    Q_OBJECT
public:
    TDlg1();
    TPanel *Panel1;
    TLabel *Label1;
    TMemo *Memo1;
    TButton *Button1;
    void Button1Click();
};

extern TDlg1 *Dlg1;
