/*
 * Declares the save prompt. Its buttons end it with mrOK, mrCancel or mrAbort, and any other close
 * gives mrAbort.
 */
#pragma once
// The save prompt before open and close.
#include "Forms.h"

class TDlg5 : public TForm {
    Q_OBJECT
public:
    TDlg5();
    TPanel *Panel1;
    TLabel *Label1;
    TButton *Button2;
    TButton *Button3;
    TButton *Button1;
    void Button2Click();
    void Button3Click();
    void Button1Click();
    void FormActivate();

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
};

extern TDlg5 *Dlg5;
