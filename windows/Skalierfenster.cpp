#include "Skalierfenster.h"

#include "FormPositionStore.h"

TForm14 *Form14 = nullptr;

TForm14::TForm14() : TForm(QStringLiteral("Form14"))
{
    SetCaption(QStringLiteral("Skalierung"));
    SetStayOnTop(true);
    resize(480, 360);
    UsePositionStorage(FormPositionFile);
}
