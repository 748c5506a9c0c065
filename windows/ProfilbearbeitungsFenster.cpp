#include "ProfilbearbeitungsFenster.h"

#include "FormPositionStore.h"

TForm15 *Form15 = nullptr;

TForm15::TForm15() : TForm(QStringLiteral("Form15"))
{
    SetCaption(QStringLiteral("Profilbearbeitung"));
    resize(480, 360);
    UsePositionStorage(FormPositionFile);
}
