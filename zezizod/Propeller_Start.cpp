/*
 * Builds the start dialog, which shows the program's caption and version text and closes itself
 * after the timer's 2000 interval. FormShow counts each showing, fills in the version and enables
 * the timer. Timer1Timer then disables the timer before closing, so the dialog closes once per
 * showing.
 */
#include "Propeller_Start.h"

#include "Propeller_Daten.h"
#include "Propeller_Dialogteile.h"

TDlg0 *Dlg0 = nullptr;

TDlg0::TDlg0() : TForm(QStringLiteral("Dlg0"))
{
    SetCaption(QStringLiteral("QX-Zezizod"));
    setFont(WindowFont());
    SetBorderIcons(false);
    SetStayOnTop(true);
    setFixedSize(383, 138);
    Panel1 = AddPicturePanel(this, 138, 96);
    Label3 = new TLabel(Panel1, QStringLiteral("Label3"),
                        QStringLiteral("Berechnung von Antriebsdaten und Propellerwirkungsgrad"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setWordWrap(true);
    QFont big = font();
    big.setPointSize(12);
    big.setBold(true);
    Label3->setFont(big);
    Label3->setGeometry(116, 20, 255, 60);
    Label1 = new TLabel(Panel1, QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(116, 96, 255, 20);
    // FormShow enables the timer. Its 2000 interval is how long the dialog stays up.
    Timer1 = new TTimer(this, QStringLiteral("Timer1"), 2000, false);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    CenterOnScreen(this);
    OnShow = [this] { FormShow(); };
}

void TDlg0::FormShow()
{
    ++ShowCount;
    Timer1->SetEnabled(true);
    Label1->SetCaption(QString::fromUtf8(zezizod::VersionText));
}

void TDlg0::Timer1Timer()
{
    // The timer is disabled first, so it cannot fire again after the dialog is closed. The next
    // FormShow enables it again.
    Timer1->SetEnabled(false);
    Close();
}
