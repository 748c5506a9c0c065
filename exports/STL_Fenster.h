// The STL export window: which surfaces, the unit and the number of profile
// points; "STL-Datei speichern unter" writes the skin as binary STL.
#pragma once

#include "Forms.h"
#include "STL.h"
#include "STL_Skin.h"

#include <QRadioButton>

class TForm20 : public TForm {
    Q_OBJECT
public:
    TForm20();

    TLabel *Label4, *Label3, *Label5;
    TCheckListBox *CheckListBox1;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    TEdit *Edit3;
    TButton *Button1, *Button2;
    TProgressBar *ProgressBar1;
    TTimer *Timer1;

    void FormShow();
    void CheckListBox1ClickCheck();
    void Button1Click();
    void Button2Click();
    void Timer1Timer();

    // The ribs and the body of the last export.
    TStlRun Run;
    STL_Koerper StlBody;

private:
    bool FRunning = false;  // a run has begun: a second click does nothing
    bool FDrawing = false;  // the file is being made: the window stays open
};

extern TForm20 *Form20;
