/*
 * Builds the warning about a very low flight speed: a stay-on-top window with a picture panel, a
 * read-only explanation and one button that closes it. TWin1::WarnOfLowSpeed places it, shows it
 * without activating it, and shows it only when it is not already visible.
 */
#include "Propelle_vWarnung.h"

#include "Propeller_Dialogteile.h"

TDlg4 *Dlg4 = nullptr;

TDlg4::TDlg4() : TForm(QStringLiteral("Dlg4"))
{
    SetCaption(QStringLiteral("Geschwindigkeitsinfo"));
    setFont(WindowFont());
    // Staying on top keeps the warning in view while the main window keeps the focus.
    SetStayOnTop(true);
    setFixedSize(498, 347);
    AddPicturePanel(this, 56, 48);
    Memo1 = new TMemo(this, QStringLiteral("Memo1"));
    Memo1->SetReadOnly(true);
    Memo1->SetText(QStringLiteral("Achtung:\n"
                                  "\n"
                                  "Die eingegebene Geschwindigkeit ist sehr klein.\n"
                                  "In einem solchen Fall kann es sein, dass in Realität bereits\n"
                                  "Strömungsabrisse am Propellerblatt auf treten, die wegen des\n"
                                  "stark nicht linearen Verhaltensnicht mit simuliert werden können.\n"
                                  "\n"
                                  "Daher können die Ergebnisse der Simulation bei sehr kleinen\n"
                                  "Geschwindigkeiten stark von realen Messwerten abweichen\n"
                                  "und gerade für den Motor-Strom zu hohe Werte ergeben."));
    Memo1->setGeometry(8, 64, 482, 234);
    Button1 = new TButton(this, QStringLiteral("Button1"), QStringLiteral("&Weiter..."));
    Button1->setGeometry(398, 311, 92, 28);
    Button1->OnClick = [this] { Button1Click(); };
    UseDefaultButton(this, Button1);
}

void TDlg4::Button1Click()
{
    // Once closed the window is no longer visible, so the next low speed entered can show it
    // again.
    Close();
}
