#pragma once
// The total-polar sweep without its window: the commits of the two row grids
// of its set-up, the step schedules, the warning codes of a point, and the
// state a sweep saves and puts back.
#include "PolarStore.h"

#include <array>
#include <string>
#include <vector>

class TFLAECHE;
class TFLUGZEUG;

// The texts of columns 0, 1 and 2 of the four data rows of a set-up grid.
using TGridRowTexts = std::array<std::array<std::string, 3>, 4>;

// How a grid commit ended. A commit that stopped names the cell to select
// (column, grid row 1..4) and the numbered message to show (0: none); the
// caller refreshes in every case and writes an undo snapshot only when the
// commit completed.
struct TGridCommit {
    bool Completed = false;
    int Message = 0;
    int Col = -1;
    int Row = -1;
};

// The flap rows: group numbers 0..99 of groups some segment carries, angles
// -45..45 in the platform's notation. A later row repeating a group is
// cleared, as is every row of group 0.
TGridCommit CommitFlapRows(TFLUGZEUG &aircraft, const TGridRowTexts &cells, char separator);
// The setting-angle rows: surface indices (-1 clears the row), same angles.
TGridCommit CommitWingRows(TFLUGZEUG &aircraft, const TGridRowTexts &cells, char separator);

// A later row naming the object of an earlier row is cleared (object `none`,
// angles 0); with `repeatsOfNone` also a later row naming none after
// another. The grids' commits and the project reader keep one row per flap
// group or surface this way.
void ClearRepeatedRows(std::array<std::int32_t, 4> &objects, std::array<double, 4> &from,
                       std::array<double, 4> &to, std::int32_t none, bool repeatsOfNone = false);

// After segments or a whole surface were deleted: flap rows whose group no
// segment carries any more are cleared; with `deletedWing` (the index the
// surface had) the setting-angle rows of later surfaces follow them to their
// new index, and a row of the deleted surface is cleared. Otherwise a sweep
// moved another surface than the one the user chose, or nothing at all.
void PolarRowsAfterDeletion(TFLUGZEUG &aircraft, int deletedWing = -1);

// Mirrors the surface (the half of its current segment onto the other half);
// the other half's segments go, and the flap rows of groups gone with them.
// False, and nothing changed, where the new half would lie on the kept one.
bool MirrorSurface(TFLUGZEUG &aircraft, TFLAECHE &surface);

// The four row values of every point of a flap or setting-angle sweep, in
// sweep order: each active row runs from the larger of its two angles down
// to the smaller in steps of (start - end) / n; inactive rows stay at their
// start value. n below 1 counts as 1.
std::vector<std::array<double, 4>> RowSchedule(const std::array<double, 4> &from, const std::array<double, 4> &to,
                                               const std::array<bool, 4> &active, int n);
// The angles of attack of an angle sweep: first to last in n steps, in the
// order given. n below 1 counts as 1.
std::vector<double> AlphaSchedule(double first, double last, int n);

// The warning codes of the aircraft's state after a step: per surface "FL"k
// " ABO"x " " and "ABU"x " " for the share of area whose strips went beyond
// their limits on the upper and lower side, then "NRF " for negative lift and
// "ISF " for a static margin of 0 or less.
std::string PointWarningCodes(const TFLUGZEUG &aircraft, char separator);

// Design mode, flight state, every setting angle and flap deflection into the
// saved fields and back.
void SaveSweepState(TFLUGZEUG &aircraft);
void RestoreSweepState(TFLUGZEUG &aircraft);

// ---------------------------------------------------------------- the sweep

// What the sweep needs of the window.
class TSweepHost {
public:
    virtual ~TSweepHost() = default;
    // Lets the window serve pending events (where the stop button is served).
    virtual void ProcessMessages() = 0;
    // Writes every control from the model (the design calculation reads the
    // angle of attack from its field).
    virtual void RefreshControls() = 0;
    // Selects the design mode as its radio button would.
    virtual void SelectDesignMode(int mode) = 0;
    // One design calculation, as the button "Berechnung starten" runs it.
    virtual void RunDesign() = 0;
    // The sweep-step progress bar.
    virtual void Progress(int position, int maximum) = 0;
    // A numbered message appeared during the step: message 42, its answer
    // (6 go on and mark the point, 7 stop).
    virtual int AskGoOn() = 0;
    // Closes the total-polar window (the user chose to stop).
    virtual void CloseResultWindow() = 0;
    // After the state was put back: undo snapshot, refresh, redraw.
    virtual void StateRestored() = 0;
    // After a stop: a short pause, then refresh and redraw.
    virtual void Stopped() = 0;
};

// The kind of sweep, the quantity held fixed and the remark.
struct TSweepSetup {
    int Kind = PolarKindAlpha;         // PolarKindFlap, PolarKindIncidence, PolarKindAlpha
    int FixedQuantity = PolarFixedCG;  // flap and setting-angle sweeps: 1 alpha, 2 CG, 3 CA
    QString Remark;
    QString SceneName;                 // with the project extension
};

// Runs one sweep on the aircraft: saves its state, steps it n + 1 times with
// a design calculation each, records a point per step, and puts the state
// back. Returns true with the finished polar, or false when it was stopped
// (stop request, or No to message 42); the state is put back in both cases.
bool RunPolarSweep(TFLUGZEUG &aircraft, const TSweepSetup &setup, TSweepHost &host, TPolargruppe &polar);
