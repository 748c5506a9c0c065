#include "Fenster_Nullpunktverschiebung.h"

#include "FormPositionStore.h"

TForm11 *Form11 = nullptr;

TForm11::TForm11() : TForm(QStringLiteral("Form11"))
{
    SetCaption(QStringLiteral("Nullpunktverschiebung"));
    SetStayOnTop(true);
    resize(480, 360);
    UsePositionStorage(FormPositionFile);
}
