// The computed-values window.
#pragma once

#include "Forms.h"

class TForm8 : public TForm {
    Q_OBJECT
public:
    TForm8();
};

extern TForm8 *Form8;
