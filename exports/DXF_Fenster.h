// The DXF export window: which layer families to draw, which surfaces, the
// unit, the number of profile points, the text height and the strak ribs;
// "DXF-Datei speichern unter" runs the export.
#pragma once

#include "DXF_Layer.h"
#include "Forms.h"

#include <QRadioButton>

class TForm13 : public TForm {
    Q_OBJECT
public:
    TForm13();

    TGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4, *GroupBox5, *GroupBox6, *GroupBox7, *GroupBox8,
        *GroupBox9;
    TCheckBox *CheckBox1, *CheckBox2, *CheckBox6, *CheckBox5, *CheckBox16;  // 3D layers
    TCheckBox *CheckBox4, *CheckBox3, *CheckBox14;                          // three-side view
    TCheckBox *CheckBox11, *CheckBox13, *CheckBox19, *CheckBox20;           // build plan
    TCheckBox *CheckBox9, *CheckBox10, *CheckBox15;                         // profile sections
    TCheckBox *CheckBox12;                                                  // strak ribs
    TButton *Button3, *Button4, *Button5, *Button6;                         // "alle an / aus"
    TCheckListBox *CheckListBox1;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    TEdit *Edit3, *Edit2, *Edit1;
    TButton *Button1, *Button2;
    TProgressBar *ProgressBar1;
    TTimer *Timer1;

    void FormShow();
    void CheckListBox1ClickCheck();
    void Button1Click();
    void Button2Click();
    void Timer1Timer();

    // The values and ribs of the last run.
    TDxfRun Run;

private:
    TDxfLayerChoice ChosenLayers() const;
    bool FRunning = false;  // a run has begun: a second click does nothing
    bool FDrawing = false;  // the file is being made: the window stays open
};

extern TForm13 *Form13;
