// The flap-group manager.
#pragma once

#include "Forms.h"

class TForm12 : public TForm {
    Q_OBJECT
public:
    TForm12();
};

extern TForm12 *Form12;
