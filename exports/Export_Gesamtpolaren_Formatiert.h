// The formatted export of the total polars.
#pragma once

#include "Forms.h"

class TForm19 : public TForm {
    Q_OBJECT
public:
    TForm19();
};

extern TForm19 *Form19;
