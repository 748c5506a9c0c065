#include "Klappenfarbe_waehlen.h"

#include "FormPositionStore.h"

TForm10 *Form10 = nullptr;

TForm10::TForm10() : TForm(QStringLiteral("Form10"))
{
    SetCaption(QStringLiteral("Klappenfarbe wählen"));
    resize(480, 360);
    UsePositionStorage(FormPositionFile);
}
