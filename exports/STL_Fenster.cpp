#include "STL_Fenster.h"

#include "FormPositionStore.h"

TForm20 *Form20 = nullptr;

TForm20::TForm20() : TForm(QStringLiteral("Form20"))
{
    SetCaption(QStringLiteral("STL-Export"));
    resize(480, 360);
    UsePositionStorage(FormPositionFile);
}
