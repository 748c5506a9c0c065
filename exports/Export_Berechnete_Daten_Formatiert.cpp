#include "Export_Berechnete_Daten_Formatiert.h"

#include "FormPositionStore.h"

TForm18 *Form18 = nullptr;

TForm18::TForm18() : TForm(QStringLiteral("Form18"))
{
    SetCaption(QStringLiteral("Formatierter Export, Berechnete Werte"));
    resize(480, 360);
    UsePositionStorage(FormPositionFile);
}
