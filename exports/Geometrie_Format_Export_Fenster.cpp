#include "Geometrie_Format_Export_Fenster.h"

#include "FormPositionStore.h"

TForm17 *Form17 = nullptr;

TForm17::TForm17() : TForm(QStringLiteral("Form17"))
{
    SetCaption(QStringLiteral("Formatierter Geometrie-Export"));
    resize(480, 360);
    UsePositionStorage(FormPositionFile);
}
