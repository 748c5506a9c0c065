#include "XFoil_unit1.h"

#include "FormPositionStore.h"

TForm4 *Form4 = nullptr;

TForm4::TForm4() : TForm(QStringLiteral("Form4"))
{
    SetCaption(QStringLiteral("XFOIL Steuerung"));
    resize(480, 360);
    UsePositionStorage(FormPositionFile);
}
