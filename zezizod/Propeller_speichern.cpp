/*
 * Builds the modal save prompt with three answers: save gives mrOK, discard gives mrCancel and
 * cancel gives mrAbort. The focus goes to the save button when the dialog is shown and again
 * whenever its window is activated. A close without a button counts as cancel.
 */
#include "Propeller_speichern.h"

#include "Propeller_Dialogteile.h"

#include <QEvent>

TDlg5 *Dlg5 = nullptr;

TDlg5::TDlg5() : TForm(QStringLiteral("Dlg5"))
{
    SetCaption(QStringLiteral("Zezizod - Speichern?"));
    setFont(WindowFont());
    SetBorderIcons(false);
    SetStayOnTop(true);
    setFixedSize(383, 122);
    Panel1 = AddPicturePanel(this, 80, 72);
    Label1 = new TLabel(Panel1, QStringLiteral("Label1"),
                        QStringLiteral("Die aktuellen Änderungen sind nicht gespeichert. Sollen sie nun "
                                       "gespeichert werden?"));
    Label1->setWordWrap(true);
    Label1->setGeometry(92, 12, 280, 56);
    Button2 = new TButton(this, QStringLiteral("Button2"), QStringLiteral("&Speichern..."));
    Button2->setGeometry(88, 88, 92, 26);
    Button2->OnClick = [this] { Button2Click(); };
    Button3 = new TButton(this, QStringLiteral("Button3"), QStringLiteral("&verwerfen"));
    Button3->setGeometry(186, 88, 92, 26);
    Button3->OnClick = [this] { Button3Click(); };
    Button1 = new TButton(this, QStringLiteral("Button1"), QStringLiteral("&Abbruch"));
    Button1->setGeometry(284, 88, 92, 26);
    Button1->OnClick = [this] { Button1Click(); };
    UseDefaultButton(this, Button2, Button1);
    CenterOnScreen(this);
    // Each showing starts on "&Speichern...", whatever had the focus before.
    OnShow = [this] { FormActivate(); };
}

void TDlg5::Button2Click()
{
    SetModalResult(mrOK);
}

void TDlg5::Button3Click()
{
    SetModalResult(mrCancel);
}

void TDlg5::Button1Click()
{
    SetModalResult(mrAbort);
}

void TDlg5::FormActivate()
{
    Button2->setFocus();
}

bool TDlg5::event(QEvent *e)
{
    // The base class handles the event first. Then, on every activation and not only when shown,
    // the focus returns to the save button.
    const bool done = TForm::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return done;
}

// Closed without a button (the window manager's close): nothing is decided,
// so neither saved nor discarded.
void TDlg5::closeEvent(QCloseEvent *e)
{
    // A result already set by a button is kept, and only an undecided close becomes mrAbort.
    if (ModalResult() == mrNone)
        SetModalResult(mrAbort);
    TForm::closeEvent(e);
}
