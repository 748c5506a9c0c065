#include "Werteausgabe.h"

#include "FormPositionStore.h"

TForm8 *Form8 = nullptr;

TForm8::TForm8() : TForm(QStringLiteral("Form8"))
{
    SetCaption(QStringLiteral("Berechnete Werte"));
    SetStayOnTop(true);
    resize(480, 360);
    UsePositionStorage(FormPositionFile);
}
