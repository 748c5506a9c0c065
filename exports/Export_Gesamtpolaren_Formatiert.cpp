#include "Export_Gesamtpolaren_Formatiert.h"

#include "FormPositionStore.h"

TForm19 *Form19 = nullptr;

TForm19::TForm19() : TForm(QStringLiteral("Form19"))
{
    SetCaption(QStringLiteral("Formatierter Export, Gesamtpolaren"));
    resize(480, 360);
    UsePositionStorage(FormPositionFile);
}
