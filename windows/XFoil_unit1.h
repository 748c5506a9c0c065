// The profile coefficient window: for one surface, switches the manual
// zero-lift angle and moment coefficient on or off everywhere at once, fills
// them from the profiles' mean lines, or starts the design calculation.
#pragma once

#include "Forms.h"
#include "MoreControls.h"

#include <functional>

class TFLAECHE;
class TFLUGZEUG;

// Inverts the manual-coefficient flag of the root and of every segment, each
// on its own.
void InvertManualCoefficients(TFLAECHE &wing);
// Sets the manual zero-lift angle and moment coefficient of the root and of
// every segment to what its profile's mean line gives; the flags stay.
void CoefficientsFromProfiles(TFLAECHE &wing);

class TForm4 : public TForm {
    Q_OBJECT
public:
    TForm4();

    TButton *Button1;  // "Berechnung starten"
    TLabel *Label1;    // "Flügelnummer"
    TEdit *Edit1;
    TButton *Button2;  // "Checkbox Manuelle Beiwerte , FLG_Wurzel"
    TButton *Button3;  // "Set Beiwerte auf TAT"
    TSpeedButton *SpeedButton1;

    void Button1Click();
    void Button2Click();
    void Button3Click();

    std::function<void(const QString &text)> ShowError;

private:
    // The surface Edit1 names; nullptr, after a message, when the text is no
    // integer or names no surface.
    TFLAECHE *ChosenSurface();
    // Rebuild, panel system, undo snapshot, refresh and redraw.
    void Finish(TFLAECHE &wing);
};

extern TForm4 *Form4;
