// The colour chooser of flap groups and total polars.
#pragma once

#include "Forms.h"

class TForm10 : public TForm {
    Q_OBJECT
public:
    TForm10();
    // "zuordnen" (flap groups) or "gesamtpolaren_zuordnen" (total polars),
    // set by the caller before the window is shown.
    QString Mode;
};

extern TForm10 *Form10;
