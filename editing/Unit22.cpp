#include "Unit22.h"

#include "FormPositionStore.h"

TForm22 *Form22 = nullptr;

TForm22::TForm22() : TForm(QStringLiteral("Form22"))
{
    SetCaption(QStringLiteral("Stabi Testform"));
    SetStayOnTop(true);
    resize(480, 360);
    UsePositionStorage(FormPositionFile);
}
