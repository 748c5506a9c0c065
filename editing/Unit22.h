// The stability test window: searches the angle of attack at which the
// aircraft's stability margin reaches a wanted value, by nested intervals or
// by Brent's method, driving the main window's design calculation.
#pragma once

#include "Forms.h"
#include "StabiSuche.h"

class TForm22 : public TForm {
    Q_OBJECT
public:
    TForm22();

    TPageControl *PageControl1;
    TTabSheet *TabSheet1;  // "Schachltelungs-Verfahren"
    TTabSheet *TabSheet2;  // "Brent"
    TLabel *Label1, *Label2, *Label3, *Label4, *Label9;
    TEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    TCheckBox *CheckBox1;
    TButton *Button1, *Button2, *Button3;
    TLabel *Label7, *Label8;
    TLabel *Label10, *Label11, *Label12, *Label13, *Label14, *Label16, *Label17;
    TEdit *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11;
    TCheckBox *CheckBox2, *CheckBox3;
    TButton *Button4, *Button5, *Button6;
    TLabel *Label15, *Label18;
    TLabel *Label5, *Label6;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();

    // Whether a search or a start-angle proposal can start now; the refresh
    // greys their buttons when not for want of surfaces.
    static bool SearchCanStart();

private:
    // SearchCanStart, the typed entries committed, and an aircraft heavy
    // enough for a design calculation (else message 33, once).
    static bool SearchMayStart();
    // Start (and end) angle proposed from the main window's design calculation.
    void ProposeStartAngle(bool brentPage);
};

extern TForm22 *Form22;

// Set by both stop buttons, cleared when a search starts.
extern bool StabilityTestStop;
// Set while a search runs (between its design calculations as well).
extern bool StabilitySearchRunning;
// The state of Brent's method, kept between its steps.
extern TBrentState BrentState;
