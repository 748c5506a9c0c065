// The scaling window: enlarges or shrinks the whole aircraft or the current
// surface by one factor, given as a percentage or as a new span.
#pragma once

#include "Forms.h"
#include "MoreControls.h"

class TFLUGZEUG;

// What follows the factor.
struct TScaleOptions {
    bool Chords = true;        // root and segment chords
    bool Widths = true;        // segment widths (the span)
    bool PositionX = true;     // surface positions (whole aircraft only)
    bool PositionY = true;
    bool PositionZ = true;
    bool CrossSection = true;  // fuselage cross-section (whole aircraft only)
    bool WakeLength = true;    // wake element length (whole aircraft only)
    int Masses = 0;            // 0 unchanged, 1 times f, 2 times f²
};

// Scales the aircraft, or only its current surface, by f and rebuilds the
// surfaces scaled. The fuselage cross-section is an area: it goes with f².
void ScaleAircraft(TFLUGZEUG &aircraft, double f, const TScaleOptions &options, bool currentWingOnly);

// The span the factor refers to: the largest surface span (the first of equal
// ones; `largest` its index) or the current surface's span.
double ReferenceSpan(const TFLUGZEUG &aircraft, bool currentWingOnly, int &largest);

// A factor that keeps the geometry usable: finite and above 0, its square
// (the factor of every area) too.
bool UsableScaleFactor(double f);

// Whether every value the scaling multiplies stays a finite number: a factor
// of 1e200 % made the masses infinite, and the project file, which writes
// such a number as 0, stored an aircraft without masses.
bool ScaledAircraftStaysFinite(const TFLUGZEUG &aircraft, double f, const TScaleOptions &options,
                               bool currentWingOnly);

// Reads a number written with the given decimal separator only: with ','
// a '.' is refused and the other way round. False when it is no number.
bool ReadLocaleNumber(const QString &text, char separator, double &value);

class TForm14 : public TForm {
    Q_OBJECT
public:
    TForm14();
    // Scale only the current surface (else the whole aircraft); set by the
    // caller before the window is shown.
    bool CurrentWingOnly = false;

    TLabel *Label2;  // names the span shown in Edit2
    TEdit *Edit2;
    TUpDown *UpDown1;
    TLabel *Label1;  // "Prozentuale Skalierung [%]"
    TEdit *Edit1;
    TUpDown *UpDown2;
    TButton *Button1;  // "übernehmen"
    TRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    TCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6, *CheckBox7;
    TButton *Button2;  // "Schließen"

    // Fills the window for its mode from the model; reads the model only.
    void FormShow();
    // After every redraw of the main window's views while the window is
    // shown: closes it without surfaces, fills it otherwise.
    void RefreshAfterRedraw();
    // False when the typed span was refused.
    bool Edit2Exit();
    bool CommitTypedEntry() override;
    void Button1Click();
    void UpDown1Click(TUDBtnType b);
    void UpDown2Click(TUDBtnType b);
    void CheckBox2Click();
    void Button2Click();

    double ReferenceSpanValue() const { return FReferenceSpan; }
    TScaleOptions Options() const;

private:
    void ScaleBy(double f);
    // False, with a message, when the factor would take a value beyond the
    // largest number.
    bool FactorStaysFinite(double f);
    double FReferenceSpan = 0.0;
    int FLargestSurface = 0;
    // The surface whose span the span field shows, and in which mode.
    int FSpanSurface = -1;
    bool FSpanOfCurrentWing = false;
};

extern TForm14 *Form14;
