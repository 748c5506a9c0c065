// The information window: the version text and the disclaimer.
#pragma once

#include "Forms.h"

class TForm2 : public TForm {
    Q_OBJECT
public:
    TForm2();
    TMemo *Memo1;
    void FormCreate();
    void FormShow();
};

extern TForm2 *Form2;
