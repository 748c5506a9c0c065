// The drive-design window: the main window's drive-design box as a window of
// its own, for starting the propeller program.
#pragma once

#include "Forms.h"

class TForm24 : public TForm {
    Q_OBJECT
public:
    TForm24();
    TLabel *Label42;
    TLabel *Label1;
    TEdit *Edit54;
    TUpDown *UpDown49;
    TLabel *Label2;
    TEdit *Edit55;
    TButton *Button7;
    TButton *Button1;
    // Everything is done by the main window's drive-design box.
    // False when the typed angle was refused.
    bool Edit54Exit();
    bool CommitTypedEntry() override;
    void Edit54KeyDown(int &Key, TShiftState Shift);
    void UpDown49Click(TUDBtnType Button);
    void Button7Click();
    void Button1Click();
};

extern TForm24 *Form24;
