// The profile-section window.
#pragma once

#include "Forms.h"

class TForm7 : public TForm {
    Q_OBJECT
public:
    TForm7();
};

extern TForm7 *Form7;
