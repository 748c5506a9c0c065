// The one-line input box. The caller sets the caption and Edit1's text, shows
// the window modally, and acts on Edit1's text only when Cancelled is False.
#pragma once

#include "Forms.h"

class TForm6 : public TForm {
    Q_OBJECT
public:
    TForm6();
    TEdit *Edit1;
    TButton *Button1;
    TButton *Button2;
    bool Cancelled = false;

    void FormShow();
    void Edit1KeyDown(int &Key, TShiftState Shift);
    void Button1Click();
    void Button2Click();

private:
    bool FAccepted = false;
};

extern TForm6 *Form6;
