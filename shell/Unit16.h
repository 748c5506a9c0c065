// An empty window without function; it exists and is never shown.
#pragma once

#include "Forms.h"

class TForm16 : public TForm {
    Q_OBJECT
public:
    TForm16();
};

extern TForm16 *Form16;
