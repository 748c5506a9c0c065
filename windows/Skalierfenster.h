// The scaling window.
#pragma once

#include "Forms.h"

class TForm14 : public TForm {
    Q_OBJECT
public:
    TForm14();
    // Scale only the current surface (else the whole aircraft); set by the
    // caller before the window is shown.
    bool CurrentWingOnly = false;
};

extern TForm14 *Form14;
