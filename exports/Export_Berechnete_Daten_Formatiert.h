// The formatted export of the computed values.
#pragma once

#include "Forms.h"

class TForm18 : public TForm {
    Q_OBJECT
public:
    TForm18();
};

extern TForm18 *Form18;
