#include "Profilauswahl.h"

#include "FormPositionStore.h"

TForm5 *Form5 = nullptr;

TForm5::TForm5() : TForm(QStringLiteral("Form5"))
{
    SetCaption(QStringLiteral("Profilauswahl"));
    resize(480, 360);
    UsePositionStorage(FormPositionFile);
}
