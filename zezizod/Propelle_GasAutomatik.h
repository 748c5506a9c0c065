#pragma once
// Confirmation of the automatic throttle minimisation.
#include "Forms.h"

class TDlg3 : public TForm {
    Q_OBJECT
public:
    TDlg3();
    TPanel *Panel1;
    TLabel *Label1;
    TMemo *Memo1;
    TButton *Button1;
    TButton *Button2;
    void Button1Click();
    void Button2Click();
};

extern TDlg3 *Dlg3;
