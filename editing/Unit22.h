// The stability test window.
#pragma once

#include "Forms.h"

class TForm22 : public TForm {
    Q_OBJECT
public:
    TForm22();
};

extern TForm22 *Form22;
