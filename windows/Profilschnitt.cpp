#include "Profilschnitt.h"

#include "FormPositionStore.h"

TForm7 *Form7 = nullptr;

TForm7::TForm7() : TForm(QStringLiteral("Form7"))
{
    SetCaption(QStringLiteral("Profilschnitt"));
    SetStayOnTop(true);
    resize(480, 360);
    UsePositionStorage(FormPositionFile);
}
