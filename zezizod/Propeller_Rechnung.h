#pragma once
// The operating point of a propeller drive: the motor current and rpm at which
// the electrical motor power matches the shaft power the propeller needs,
// optionally with the throttle lowered until the thrust only just exceeds the
// required thrust; and the result text.
#include "Propeller_Eingaben.h"
#include "Propeller_Modell.h"

#include <string>
#include <vector>

namespace zezizod {

inline constexpr const char *MsgSlipNotSolved =
    "Achtung: Steigung des Props oder Drehzahl zu gering für die Fluggeschwindigkeit!";
inline constexpr const char *MsgPitchSlightlyLow =
    "Achtung: Steigung des Props etwas zu gering für die gewählte Fluggeschwindigkeit!";
inline constexpr const char *MsgAborted = "Abbruch!";
inline constexpr const char *MsgMaxCurrent = "Achtung! Max. Strom überschritten.";
inline constexpr const char *MsgCalcFailed = "Fehler während Rechnung";
inline constexpr const char *MsgError = "Fehler";

// Caps that make every loop end; a run that reaches one ends with MsgAborted.
inline constexpr int CurrentRoundLimit = 300;
inline constexpr int ThrottleRoundLimit = 200;

// A spanwise series recorded during a calculation for the distribution window.
struct RecordedSeries {
    static constexpr std::size_t Capacity = 400;
    std::vector<double> Values;
    double Maximum = 0; // starts at 0: stays 0 without a positive value
    void Reset()
    {
        Values.clear();
        Maximum = 0;
    }
    void Add(double v)
    {
        if (Values.size() < Capacity)
            Values.push_back(v);
        if (v > Maximum)
            Maximum = v;
    }
};

struct Distributions {
    RecordedSeries Thrust; // dF/dr at 100 radii
    RecordedSeries Power;  // induced speed × dF/dr at 200 radii
};

// The blade integrals of one evaluation round (the slip table solved first).
// The shaft power takes the torque at the model's rpm times 2π shaftRps.
struct BladeIntegrals {
    bool Solved = false;  // the slip table was solved
    bool Stopped = false; // the stop was requested
    double P_ind = 0;     // Σ induced speed × thrust, W
    double P_shaft = 0;   // shaft power, W
    double F = 0;         // thrust, N
    double v_mean = 0;    // mean induced axial speed, m/s
    bool HubThrustNegative = false; // dF/dr < 0 at the hub radius
};

BladeIntegrals EvaluateBlade(const BladeModel &model, double shaftRps, CalcObserver &observer, int &progress,
                             Distributions *curves);

// Current adjustment of one round: when the motor power lies outside 100 …
// 110 % of the shaft power and 0 < I <= Imax, moves I towards the match (by at
// least 1 %) and returns true; otherwise leaves I and returns false.
bool AdjustCurrent(double P_motor, double P_shaft, double Imax, double &I);

// The thrust ratio F / F_req that ends the throttle minimisation: (1, 1.2].
bool ThrustMatched(double ratio);

// The throttle step (per cent, subtracted from the position) for a thrust
// ratio: the integer part of (ratio - 1) × 20, limited to -10 … +10.
int ThrottleStep(double ratio);

// The operating point that the result text shows.
struct OperatingPoint {
    double I = 0;       // motor current, A
    double N = 0;       // revolutions per second
    double P_ind = 0;   // W
    double P_shaft = 0; // W
    double P_motor = 0; // W
    double Eta = 0;     // motor efficiency used, %
    double F = 0;       // thrust, N
    double v_mean = 0;  // m/s
};

// The fourteen lines of the result text.
std::vector<std::string> ResultText(const FieldTexts &f, const Inputs &in, const OperatingPoint &op);

struct CalculationResult {
    bool Ok = false;                // a complete result and no stop
    InputCheck Check;               // the input check's outcome (message box)
    std::vector<std::string> Memo;  // the final result memo
    OperatingPoint Point;           // the last evaluation
    bool StromWarning = false;      // colour Edit_Strom light red
    bool KraftWarning = false;      // colour Edit_Kraft light red
    bool DistributionEnabled = false; // enable "relative Werteverteilung"
    bool HandOver = false;          // write the hand-over files now
    Distributions Curves;
    int EvaluationRounds = 0;
    int ThrottleRounds = 0;
};

// One calculation. Updates the rpm, the operating current and (when the
// minimisation is requested) the throttle in `f`, fills the slip table, and
// returns the result text. Never runs unbounded: a failed slip solve, zero or
// negative shaft power, the lowest throttle and the round caps all end it.
CalculationResult Calculate(FieldTexts &f, SlipTable &table, CalcObserver &observer);

// Calculate plus the failure lines of the result memo ("Fehler während
// Rechnung" after a failed calculation, "Fehler" after an unexpected error).
CalculationResult RunCalculation(FieldTexts &f, SlipTable &table, CalcObserver &observer);

} // namespace zezizod
