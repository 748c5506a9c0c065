// The STL export window.
#pragma once

#include "Forms.h"

class TForm20 : public TForm {
    Q_OBJECT
public:
    TForm20();
};

extern TForm20 *Form20;
