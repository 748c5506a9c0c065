#include "Gesamtpolarfenster.h"

#include "FormPositionStore.h"

TForm9 *Form9 = nullptr;

TForm9::TForm9() : TForm(QStringLiteral("Form9"))
{
    SetCaption(QStringLiteral("Gesamtpolaren"));
    resize(480, 360);
    UsePositionStorage(FormPositionFile);
}
