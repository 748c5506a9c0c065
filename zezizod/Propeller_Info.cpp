/*
 * Builds the info dialog: a fixed-size window with a picture panel and heading at the top, a
 * read-only memo holding a fixed text, and a close button. The constructor places every control at
 * absolute pixel positions and wires the button to Button1Click, which only closes the form.
 */
#include "Propeller_Info.h"

#include "Propeller_Dialogteile.h"

// Global instance pointer, null until other code creates the dialog.
TDlg1 *Dlg1 = nullptr;

namespace {

// The literal contains umlauts and ß and is stored as UTF-8, so the constructor converts it with
// QString::fromUtf8 rather than a plain QString conversion.
const char *const InfoText =
    "Die Benutzung des Programms erfolgt auf eigene Gefahr. Für Schäden, die aus der Verwendung der "
    "Ergebnisse entstehen, wird keine Haftung übernommen.\n"
    "\n"
    "Wer Fehler findet oder unsinnige Ergebnisse erhält, wird gebeten, dies mit den verwendeten "
    "Eingaben zu melden.\n"
    "\n"
    "Wozu das Programm dient: Es hilft, eine passende Kombination aus Propeller, Motor und Akku zu "
    "wählen. Die Steigung des Propellers muss zur Fluggeschwindigkeit passen, der Durchmesser zur "
    "verfügbaren Leistung.\n"
    "\n"
    "n100-Werte: Der n100-Wert ist die Drehzahl, die ein Propeller bei 100 W Wellenleistung erreicht. "
    "Er beschreibt, wie viel Leistung ein bestimmter Propeller aufnimmt, und erlaubt den Vergleich "
    "mit der Rechnung. Das Modell rechnet mit einem Propeller durchschnittlicher Güte; eine Korrektur "
    "wirkt auf den Profilwiderstand.\n"
    "\n"
    "Relative Werteverteilung: Sie zeigt, ob ein innerer Teil des Blattes zu wenig oder sogar "
    "negativen Auftrieb liefert. Dann muss der profillose Bereich größer gewählt werden, etwa bei "
    "Spinnern und Mittelstücken von Klapppropellern, bei denen der tragende Teil des Blattes nicht "
    "am Mittelstück beginnt (zum Beispiel 50 mm statt 42 mm).\n"
    "\n"
    "Das Modell berücksichtigt, dass sich die Reynoldszahl entlang des Blattes ändert.";

} // namespace

TDlg1::TDlg1() : TForm(QStringLiteral("Dlg1"))
{
    SetCaption(QStringLiteral("Info"));
    setFont(WindowFont());
    setFixedSize(495, 350);
    Panel1 = AddPicturePanel(this, 56, 48);
    Label1 = AddHeading(Panel1, QStringLiteral("Label1"), QStringLiteral("Informationen zu Zezizod"));
    Memo1 = new TMemo(this, QStringLiteral("Memo1"));
    Memo1->SetReadOnly(true);
    // The memo shows its scroll bar at all times because the text is longer than the
    // 240-pixel-high box.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->SetText(QString::fromUtf8(InfoText));
    // The memo spans x 8 to 487 within the fixed width of 495, leaving an 8-pixel margin on each
    // side.
    Memo1->setGeometry(8, 64, 479, 240);
    Button1 = new TButton(this, QStringLiteral("Button1"), QStringLiteral("&Schließen"));
    // The button ends at x 487 and y 342, aligned with the memo's right edge and 8 pixels above
    // the bottom of the 350-pixel window.
    Button1->setGeometry(395, 314, 92, 28);
    Button1->OnClick = [this] { Button1Click(); };
    UseDefaultButton(this, Button1);
    CenterOnScreen(this);
}

void TDlg1::Button1Click()
{
    Close();
}
