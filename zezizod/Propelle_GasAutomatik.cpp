/*
 * Builds the fixed-size confirmation shown before the automatic throttle minimisation. It has a
 * picture panel with a heading, a read-only memo and two buttons. The memo says when the
 * minimisation is worth running and that it can take long. The caller reads only the modal result:
 * mrOK from Button1 starts the run and mrCancel from Button2 declines it. No field is read
 * afterwards, so nothing carries over between showings.
 */
#include "Propelle_GasAutomatik.h"

#include "Propeller_Dialogteile.h"

TDlg3 *Dlg3 = nullptr;

TDlg3::TDlg3() : TForm(QStringLiteral("Dlg3"))
{
    SetCaption(QStringLiteral("automatische Gas-Minimierung"));
    setFont(WindowFont());
    setFixedSize(498, 350);
    Panel1 = AddPicturePanel(this, 56, 48);
    Label1 = AddHeading(Panel1, QStringLiteral("Label1"), QStringLiteral("Automatische Gas-Minimierung"));
    Memo1 = new TMemo(this, QStringLiteral("Memo1"));
    Memo1->SetReadOnly(true);
    // The line breaks belong to the text: within the memo's fixed width they lay out the
    // paragraphs and the hyphenated word breaks as written.
    Memo1->SetText(QStringLiteral("Die automatische Gas-Minimierung sollte erst angewendet \n"
                                  "werden, wenn ein Antrieb bereits für 100% Gas dimensi-\n"
                                  "oniert wurde. Es lässt sich von diesem Ergebnis aus dann\n"
                                  "eine  Gasstellung für andere Steigwinkel bei der selben\n"
                                  "Antriebskonfiguration bestimmen. Bei geringeren Steig-\n"
                                  "winkeln verringert sich die benötigte Antriebskraft\n"
                                  "(->Zavidedu).\n"
                                  "\n"
                                  "Besonders relevant ist dies im Hinblick auf die Gasstellung\n"
                                  "für den Reiseflug bei einem Steigwinkel von 0°.\n"
                                  "\n"
                                  "\n"
                                  "\n"
                                  "Die Berechnung kann recht lange dauern. Man kann je-\n"
                                  "doch die Gasstellung auch manuell vorgeben.\n"
                                  "\n"
                                  "Soll dennoch eine Berechnung erfolgen?"));
    Memo1->setGeometry(8, 64, 482, 240);
    Button1 = new TButton(this, QStringLiteral("Button1"), QStringLiteral("&Weiter..."));
    Button1->setGeometry(298, 314, 92, 28);
    Button1->OnClick = [this] { Button1Click(); };
    Button2 = new TButton(this, QStringLiteral("Button2"), QStringLiteral("&Abbruch"));
    Button2->setGeometry(398, 314, 92, 28);
    Button2->OnClick = [this] { Button2Click(); };
    UseDefaultButton(this, Button1, Button2);
    CenterOnScreen(this);
}

void TDlg3::Button1Click()
{
    // Ending with mrOK is what TWin1::SpeedButton_minGasClick waits for before it lowers the
    // throttle and starts the calculation.
    SetModalResult(mrOK);
}

void TDlg3::Button2Click()
{
    // On mrCancel the caller releases the minimisation toggle again, so no run follows.
    SetModalResult(mrCancel);
}
