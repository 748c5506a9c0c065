#include "Klappengruppen_Manager_Fenster.h"

#include "FormPositionStore.h"

TForm12 *Form12 = nullptr;

TForm12::TForm12() : TForm(QStringLiteral("Form12"))
{
    SetCaption(QStringLiteral("Klappengruppen-Manager"));
    resize(480, 360);
    UsePositionStorage(FormPositionFile);
}
