#pragma once
// Blade-element model of one propeller blade: chord, blade angle, speeds,
// angle of attack, lift and drag laws and the forces per span of all blades,
// with the induced axial speed kept as a slip per tenth of the blade span.
#include "Propeller_Eingaben.h"

#include <array>
#include <string>
#include <vector>

namespace zezizod {

// x rounded to `digits` decimals (negative counts round to tens, hundreds …).
// The added constant is 5/9, not 1/2: a fraction of 4/9 or more rounds up.
// Counts of 18 and more (either sign) leave x unchanged.
long double RoundDigits(signed char digits, long double x);

// One slip (induced axial speed / (local pitch × revolutions per second)) per
// tenth of the blade span. Lives as long as the program: the distribution
// window and the next calculation read what the last solve left.
struct SlipTable {
    std::array<double, 10> Entry{};
};

// What a calculation reports while it runs and what it asks of the window.
// The window's implementation processes pending messages in the polls (at most
// every ~30 ms); tests and benchmarks use the silent default.
class CalcObserver {
public:
    virtual ~CalcObserver() = default;
    // The stop toggle ("Rechnung stoppen").
    virtual bool StopRequested() { return false; }
    // The throttle-minimisation toggle ("min. Gas...").
    virtual bool MinimiseRequested() { return false; }
    // Progress bar position, 0 … ProgressMaximum.
    virtual void Progress(int /*position*/) {}
    // The slip of the last solved station, already rounded (Label_f).
    virtual void SlipShown(double /*slip*/) {}
    // The status lines that replace the result memo during a run.
    virtual void StatusText(const std::vector<std::string> & /*lines*/) {}
    // A warning line appended to the result memo during a run.
    virtual void Warning(const std::string & /*line*/) {}
    // The fields a run has written (rpm, operating current, throttle).
    virtual void FieldsWritten(const FieldTexts & /*fields*/) {}
};

inline constexpr int ProgressMaximum = 18;

class BladeModel {
public:
    BladeModel(const Inputs &in, SlipTable &table);

    double TipRadius() const { return R_; }
    double HubRadius() const { return R0_; }
    double RevolutionsPerSecond() const { return in_.N; }
    const Inputs &Input() const { return in_; }
    SlipTable &Table() const { return table_; }

    // Percentage of the blade span at radius r, 0 … 99.
    int SpanPosition(double r) const;

    double Chord(double r) const;
    double BladeAngle(double r) const;
    double TangentialSpeed(double r) const;
    double LocalPitch(double r) const;
    // s > -10 stores s as the slip of r's tenth of the span; s <= -10 reads the
    // slip interpolated between neighbouring tenths. Returns slip × local
    // pitch × revolutions per second, m/s.
    double SlipSpeed(double s, double r) const;
    double AxialSpeed(double r) const;
    double ResultantSpeed(double r) const;
    double AngleOfAttack(double r) const;
    double ReynoldsFactor(double r) const;
    double LiftCurve(double alpha, double r) const;
    double LiftCoefficient(double r) const;
    double AspectRatio() const { return lambda_; }
    double InducedDrag(double r) const;
    double DragCurve(double alpha, double r) const;
    double DragCoefficient(double r) const;
    double LiftPerSpan(double r) const;
    double DragPerSpan(double r) const;
    double ThrustPerSpan(double r) const;
    double LiftMomentPerSpan(double r) const;
    double DragMomentPerSpan(double r) const;
    double TorquePerSpan(double r) const;
    double InducedSpeed(double r) const;

private:
    double ChordFromForm(double r) const;

    Inputs in_;
    SlipTable &table_;
    double R_ = 0;      // tip radius
    double R0_ = 0;     // hub radius
    double lambda_ = 0; // blade aspect ratio
    double k_ = 1;      // induced-drag factor of the blade form
};

// Iterations allowed per station before the solve counts as failed, and a
// generous wall-clock guard that only a hung machine reaches.
inline constexpr int SlipIterationLimit = 100000;
inline constexpr int SlipTimeGuardMs = 10000;

// Fills the slip table station by station (13 stations from hub to tip). True
// when every station was solved or the stop was requested; false when a
// station did not meet the tolerance (m/s) within the iteration limit. Each
// solved station advances `progress` by one.
bool SolveSlipTable(const BladeModel &model, double tolerance, CalcObserver &observer, int &progress);

} // namespace zezizod
