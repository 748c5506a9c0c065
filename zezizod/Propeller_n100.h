#pragma once
// The n100 dialog: where to find n100 values of propellers.
#include "Forms.h"

#include <QUrl>

class TDlg2 : public TForm {
    Q_OBJECT
public:
    TDlg2();
    TPanel *Panel1;
    TLabel *Label5;
    TLabel *Label1;
    TLabel *Label2;
    TLabel *Label4;
    TLabel *Label3;
    TLabel *Label6;
    TButton *Button1;
    void Button1Click();
    void Label2Click();
    void Label3Click();

    // The web pages of the two labels (fixed in the program).
    static QUrl PageOf(int label);
    // Opens a page with the desktop's default program; only https pages of
    // the two fixed addresses are handed on. Replaceable for tests.
    static inline bool (*OpenPage)(const QUrl &url) = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern TDlg2 *Dlg2;
