#include "DXF_Fenster.h"

#include "FormPositionStore.h"

TForm13 *Form13 = nullptr;

TForm13::TForm13() : TForm(QStringLiteral("Form13"))
{
    SetCaption(QStringLiteral("DXF-Export"));
    resize(480, 360);
    UsePositionStorage(FormPositionFile);
}
