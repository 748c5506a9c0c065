/*
 * Builds a 320 by 240 form named Form16 with stored position.
 */
#include "Unit16.h"

#include "FormPositionStore.h"

TForm16 *Form16 = nullptr;

TForm16::TForm16() : TForm(QStringLiteral("Form16"))
{
    resize(320, 240);
    UsePositionStorage(FormPositionFile);
}
