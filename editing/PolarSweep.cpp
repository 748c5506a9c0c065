/*
 * Takes the texts of the two polar-setup grids into the aircraft's four flap-group rows and four
 * incidence rows, and runs a polar sweep that adds one TPolarzeile per step to a TPolargruppe. A
 * commit parses each row's object number, clears rows that name a missing or repeated object, then
 * reads the first and last angles. It reports the first bad cell as a TGridCommit with message
 * number, column and row. RunPolarSweep saves the design state, lets the host select a design
 * mode, then steps the rows' flap or incidence angles, or the angle of attack, over N+1 points,
 * running the host's design at each. Whether the sweep finishes or is stopped, the saved state is
 * restored and the geometry rebuilt.
 */
#include "PolarSweep.h"

#include "CalcObserver.h"
#include "FieldCommit.h"
#include "NumberedTexts.h"
#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_SEGMENT.h"

#include <algorithm>

namespace {

// True as soon as any segment of any wing uses the group; false for an aircraft without segments.
bool GroupCarried(const TFLUGZEUG &a, int group)
{
    for (int w = 0; w < a.WingCount(); ++w) {
        const TFLAECHE *wing = a.GetWing(w);
        for (int s = 0; s < wing->SegmentCount(); ++s)
            if (wing->GetSegment(s)->FlapGroup == group)
                return true;
    }
    return false;
}

// A failed commit with its message number and cell; col and row -1 mean no cell is marked.
TGridCommit Stop(int message, int col, int row) { return {false, message, col, row}; }

// Columns 1 and 2 of every row: the first and last angle, -45..45.
bool ReadAngles(const TGridRowTexts &cells, char separator, std::array<double, 4> &from,
                std::array<double, 4> &to, TGridCommit &stop)
{
    // Column 1 is read for all four rows before column 2. Example: if row 2's end angle is 50,
    // from[0..3] and to[0..1] are already stored and the result is message 13 at column 2, row 3.
    for (int col = 1; col <= 2; ++col)
        for (int r = 0; r < 4; ++r) {
            double v = 0.0;
            if (!ParsePlatformNumber(cells[size_t(r)][size_t(col)], separator, v)) {
                stop = Stop(2, col, r + 1);
                return false;
            }
            // Both limits are inclusive: 45 passes, 45.1 stops with message 13.
            if (v < -45.0 || v > 45.0) {
                stop = Stop(13, col, r + 1);
                return false;
            }
            (col == 1 ? from : to)[size_t(r)] = v;
        }
    return true;
}

// The common end of both grids' commits, on rows that name an object each
// (`none`: no object): a row naming the object of an earlier row is cleared
// (with `repeatsOfNone` also a row naming none), then the angle cells are
// read (those read before a failing cell are kept, as one cell at a time is
// stored), and rows naming none get angles 0.
TGridCommit SettleRows(std::array<std::int32_t, 4> &objects, std::array<double, 4> &from,
                       std::array<double, 4> &to, std::int32_t none, bool repeatsOfNone,
                       const TGridRowTexts &cells, char separator)
{
    // Repeats are cleared before the angles are read, but ReadAngles then overwrites every row's
    // angles. A cleared row only ends at 0 through the loop below, which runs only if all cells
    // parse.
    ClearRepeatedRows(objects, from, to, none, repeatsOfNone);
    TGridCommit stop;
    if (!ReadAngles(cells, separator, from, to, stop))
        return stop;
    for (std::size_t r = 0; r < objects.size(); ++r)
        if (objects[r] == none)
            from[r] = to[r] = 0.0;
    // Success carries message 0 and no cell; only the first flag tells it from the Stop(0, -1, -1)
    // of the commits.
    return {true, 0, -1, -1};
}

}  // namespace

// Each row is compared with all earlier rows, so the first occurrence stays. Example with none=-1:
// {3,5,3,3} becomes {3,5,-1,-1}, and the cleared rows' angles become 0. Without repeatsOfNone,
// rows already naming none are skipped.
void ClearRepeatedRows(std::array<std::int32_t, 4> &objects, std::array<double, 4> &from,
                       std::array<double, 4> &to, std::int32_t none, bool repeatsOfNone)
{
    for (std::size_t r = 1; r < objects.size(); ++r)
        for (std::size_t p = 0; p < r; ++p)
            if ((repeatsOfNone || objects[r] != none) && objects[r] == objects[p]) {
                objects[r] = none;
                from[r] = to[r] = 0.0;
                break;
            }
}

// Flap rows whose group no segment carries any more are reset to group 0 with angles 0. Wing rows
// above deletedWing shift down one, and a row naming it gets -1: deleting wing 1 turns {0,1,2,-1}
// into {0,-1,1,-1}. A negative deletedWing leaves the wing rows as they are.
void PolarRowsAfterDeletion(TFLUGZEUG &a, int deletedWing)
{
    for (size_t r = 0; r < 4; ++r) {
        if (a.PolarFlapGroup[r] > 0 && !GroupCarried(a, a.PolarFlapGroup[r])) {
            a.PolarFlapGroup[r] = 0;
            a.PolarFlapFrom[r] = a.PolarFlapTo[r] = 0.0;
        }
        int &w = a.PolarEwdWing[r];
        if (deletedWing >= 0 && w > deletedWing)
            --w;
        else if (deletedWing >= 0 && w == deletedWing) {
            w = -1;
            a.PolarEwdFrom[r] = a.PolarEwdTo[r] = 0.0;
        }
    }
}

// Returns false and changes nothing when the mirror image lies on the kept half. Otherwise it
// mirrors, then rechecks the flap rows without shifting any wing index.
bool MirrorSurface(TFLUGZEUG &a, TFLAECHE &surface)
{
    // A fin on the centre line mirrored onto itself: with "immer Spiegeln"
    // (set in the example) any change of the fin doubled it, and every later
    // calculation failed as singular.
    if (surface.MirrorLiesOnKeptHalf())
        return false;
    surface.Mirror();
    PolarRowsAfterDeletion(a);
    return true;
}

// Group numbers run 0..99, where 0 means no group; a non-integer or out-of-range text stops with
// message 39 in column 0. A group that no segment carries clears its row and stops with message 0
// and no cell, leaving earlier rows set and later rows unchanged.
TGridCommit CommitFlapRows(TFLUGZEUG &a, const TGridRowTexts &cells, char separator)
{
    for (int r = 0; r < 4; ++r) {
        int g = 0;
        if (!ParseInteger(cells[size_t(r)][0], g) || g < 0 || g > 99)
            return Stop(39, 0, r + 1);
        if (g > 0 && !GroupCarried(a, g)) {
            a.PolarFlapGroup[size_t(r)] = 0;
            a.PolarFlapFrom[size_t(r)] = 0.0;
            a.PolarFlapTo[size_t(r)] = 0.0;
            return Stop(0, -1, -1);
        }
        a.PolarFlapGroup[size_t(r)] = g;
    }
    return SettleRows(a.PolarFlapGroup, a.PolarFlapFrom, a.PolarFlapTo, 0, true, cells, separator);
}

// -1 means no wing and clears the row; a non-integer stops with 23, values below -1 stop with 41.
// With three wings, 0..2 are kept, while 3 clears its row and stops with message 0.
TGridCommit CommitWingRows(TFLUGZEUG &a, const TGridRowTexts &cells, char separator)
{
    auto clear = [&a](int r) {
        a.PolarEwdWing[size_t(r)] = -1;
        a.PolarEwdFrom[size_t(r)] = 0.0;
        a.PolarEwdTo[size_t(r)] = 0.0;
    };
    for (int r = 0; r < 4; ++r) {
        int w = 0;
        if (!ParseInteger(cells[size_t(r)][0], w))
            return Stop(23, 0, r + 1);
        if (w == -1) {
            clear(r);
            continue;
        }
        if (w < -1)
            return Stop(41, 0, r + 1);
        if (w > a.WingCount() - 1) {
            clear(r);
            return Stop(0, -1, -1);
        }
        a.PolarEwdWing[size_t(r)] = w;
    }
    return SettleRows(a.PolarEwdWing, a.PolarEwdFrom, a.PolarEwdTo, -1, false, cells, separator);
}

// Always runs from the larger angle down to the smaller, whatever the entry order, in n equal
// steps; inactive rows stay at their start. Example: from -5, to 10, n=3 gives 10, 5, 0, -5. It
// returns n+1 points, and n below 1 counts as 1.
std::vector<std::array<double, 4>> RowSchedule(const std::array<double, 4> &from, const std::array<double, 4> &to,
                                               const std::array<bool, 4> &active, int n)
{
    n = std::max(1, n);
    std::array<double, 4> start{}, end{}, current{};
    for (size_t i = 0; i < 4; ++i) {
        start[i] = std::max(from[i], to[i]);
        end[i] = std::min(from[i], to[i]);
        current[i] = start[i];
    }
    std::vector<std::array<double, 4>> points;
    for (int s = 1; s <= n + 1; ++s) {
        points.push_back(current);
        for (size_t i = 0; i < 4; ++i)
            if (active[i])
                current[i] -= (start[i] - end[i]) / n;
        // Clamps rounding drift so the last point equals the smaller angle exactly.
        for (size_t i = 0; i < 4; ++i)
            if (current[i] < end[i])
                current[i] = end[i];
    }
    return points;
}

// Adds the step n times by repeated addition; first 0, last 10, n=4 gives 0, 2.5, 5, 7.5, 10.
std::vector<double> AlphaSchedule(double first, double last, int n)
{
    n = std::max(1, n);
    std::vector<double> alphas;
    double alpha = first;
    for (int s = 1; s <= n + 1; ++s) {
        alphas.push_back(alpha);
        alpha += (last - first) / n;
    }
    return alphas;
}

// For each wing, sums c4*c5 of the result rows whose column 24 (or 25) holds exactly 1.0 and shows
// the sum as a percentage of the wing area with one decimal. Example: wing 1 with area 2.0 and sum
// 0.3 gives "FL1 ABO" plus 15.0 padded to 8 characters. NRF follows when CA<0, ISF when the static
// margin is zero or below.
std::string PointWarningCodes(const TFLUGZEUG &a, char separator)
{
    std::string codes;
    for (int w = 0; w < a.WingCount(); ++w) {
        const TFLAECHE &wing = *a.GetWing(w);
        double upper = 0.0, lower = 0.0;
        bool anyUpper = false, anyLower = false;
        for (int r = 0; r < wing.Results.RowCount(); ++r) {
            const auto *u = wing.Results.Get<TErgebnis>(r, 24);
            const auto *l = wing.Results.Get<TErgebnis>(r, 25);
            const auto *c4 = wing.Results.Get<TErgebnis>(r, 4);
            const auto *c5 = wing.Results.Get<TErgebnis>(r, 5);
            // A row missing column 4 or 5 adds 0 but still sets the flag, so the code appears with
            // 0.0.
            const double share = c4 && c5 ? c4->Value * c5->Value : 0.0;
            if (u && u->Value == 1.0) {
                upper += share;
                anyUpper = true;
            }
            if (l && l->Value == 1.0) {
                lower += share;
                anyLower = true;
            }
        }
        auto percent = [&wing, separator](double area) {
            // A wing with zero area reports 0.0 rather than dividing by zero.
            return FloatToStrFixed(wing.Area != 0.0 ? area / wing.Area * 100.0 : 0.0, 8, 1, separator);
        };
        if (anyUpper)
            codes += "FL" + std::to_string(w) + " ABO" + percent(upper) + " ";
        if (anyLower)
            codes += "FL" + std::to_string(w) + " ABU" + percent(lower) + " ";
    }
    if (a.CA < 0.0)
        codes += "NRF ";
    if (a.StaticMargin <= 0.0)
        codes += "ISF ";
    return codes;
}

// Copies the values the sweep changes into the Saved fields, for each wing and segment present at
// the time; RestoreSweepState copies them back.
void SaveSweepState(TFLUGZEUG &a)
{
    a.SavedDesignMode = a.DesignMode;
    a.SavedAlpha = a.Alpha;
    a.SavedCA = a.CA;
    a.SavedStaticMargin = a.StaticMargin;
    a.SavedCgPosition = a.CgPosition;
    a.SavedFlightSpeed = a.FlightSpeed;
    for (int w = 0; w < a.WingCount(); ++w) {
        TFLAECHE *wing = a.GetWing(w);
        wing->SavedSetAngle = wing->SetAngle;
        for (int s = 0; s < wing->SegmentCount(); ++s)
            wing->GetSegment(s)->SavedFlapAngle = wing->GetSegment(s)->FlapAngle;
    }
}

void RestoreSweepState(TFLUGZEUG &a)
{
    a.DesignMode = a.SavedDesignMode;
    a.Alpha = a.SavedAlpha;
    a.CA = a.SavedCA;
    a.StaticMargin = a.SavedStaticMargin;
    a.CgPosition = a.SavedCgPosition;
    a.FlightSpeed = a.SavedFlightSpeed;
    for (int w = 0; w < a.WingCount(); ++w) {
        TFLAECHE *wing = a.GetWing(w);
        wing->SetAngle = wing->SavedSetAngle;
        for (int s = 0; s < wing->SegmentCount(); ++s)
            wing->GetSegment(s)->FlapAngle = wing->GetSegment(s)->SavedFlapAngle;
    }
}

// ---------------------------------------------------------------- the sweep

namespace {

// Thrown by CheckStop and by AddPoint to leave the nested step loops in one jump; only Run catches
// it.
struct TSweepStopped {};

class TSweepRun {
public:
    // N is at least 1, so every sweep computes at least two points.
    TSweepRun(TFLUGZEUG &a, const TSweepSetup &setup, TSweepHost &host, TPolargruppe &polar)
        : A(a), Setup(setup), Host(host), Polar(polar), N(std::max<int>(1, a.PolarSteps))
    {
    }

    bool Run()
    {
        MessageShown = false;
        SaveSweepState(A);
        StopRequested = false;
        MakePolar();
        // An alpha polar always designs in mode 1. The other kinds map the fixed quantity: angle
        // of attack to 1, CA to 2, anything else to 4.
        if (Setup.Kind == PolarKindAlpha)
            Host.SelectDesignMode(1);
        else
            Host.SelectDesignMode(Setup.FixedQuantity == PolarFixedAlpha ? 1
                                  : Setup.FixedQuantity == PolarFixedCA ? 2
                                                                        : 4);
        Host.Progress(0, N);
        // A stop restores the state like a normal end, but also marks the results invalid, clears
        // the running flag, tells the host and returns false.
        try {
            if (Setup.Kind == PolarKindFlap)
                RowSweep(true);
            else if (Setup.Kind == PolarKindIncidence)
                RowSweep(false);
            else
                AlphaSweep();
        } catch (const TSweepStopped &) {
            Host.Progress(0, N);
            Restore();
            ResultsValid = false;
            CalculationRunning = false;
            Host.Stopped();
            return false;
        }
        Restore();
        Host.Progress(0, N);
        return true;
    }

private:
    void MakePolar()
    {
        // The polar is replaced as a whole. Each slot takes the row's group number and name, or
        // the wing index and name; alpha polars mark all four slots as 0 and n.u.
        Polar = TPolargruppe();
        Polar.Kind = Setup.Kind;
        Polar.SceneName = Setup.SceneName;
        Polar.FixedQuantity = Setup.Kind == PolarKindAlpha ? PolarFixedNothing : Setup.FixedQuantity;
        Polar.Remark = Setup.Remark;
        Polar.Visible = true;
        for (size_t i = 0; i < 4; ++i) {
            TPolarGroupSlot &slot = Polar.FlapGroups[i];
            if (Setup.Kind == PolarKindFlap) {
                slot.Number = A.PolarFlapGroup[i];
                if (slot.Number > 0 && slot.Number <= 99)
                    slot.Name = QString::fromStdString(A.FlapGroupNames[size_t(slot.Number)]);
            } else if (Setup.Kind == PolarKindIncidence) {
                const int w = A.PolarEwdWing[i];
                if (w >= 0 && w < A.WingCount()) {
                    slot.Number = w;
                    slot.Name = QString::fromStdString(A.GetWing(w)->Name);
                }
            } else {
                slot = {0, QStringLiteral("n.u.")};
            }
        }
    }

    void CheckStop()
    {
        if (StopRequested)
            throw TSweepStopped();
    }

    void RowSweep(bool flaps)
    {
        std::array<double, 4> from{}, to{};
        std::array<bool, 4> active{};
        for (size_t i = 0; i < 4; ++i) {
            from[i] = flaps ? A.PolarFlapFrom[i] : A.PolarEwdFrom[i];
            to[i] = flaps ? A.PolarFlapTo[i] : A.PolarEwdTo[i];
            // A row takes part only with a group above 0 or a wing index above -1; inactive rows
            // keep their start value in the schedule.
            active[i] = flaps ? A.PolarFlapGroup[i] > 0 : A.PolarEwdWing[i] > -1;
        }
        const auto schedule = RowSchedule(from, to, active, N);
        for (int s = 1; s <= N + 1; ++s) {
            const std::array<double, 4> &current = schedule[size_t(s - 1)];
            Host.Progress(s - 1, N);
            // Messages are processed and the stop flag checked before each segment. A segment
            // whose group matches a row takes that row's current angle and has its section
            // geometry recomputed.
            if (flaps) {
                for (int w = 0; w < A.WingCount(); ++w) {
                    TFLAECHE *wing = A.GetWing(w);
                    for (int k = 0; k < wing->SegmentCount(); ++k) {
                        Host.ProcessMessages();
                        CheckStop();
                        TSEGMENT *seg = wing->GetSegment(k);
                        for (size_t i = 0; i < 4; ++i)
                            if (A.PolarFlapGroup[i] > 0 && A.PolarFlapGroup[i] == seg->FlapGroup) {
                                seg->FlapAngle = current[i];
                                wing->ComputeSectionGeometry(k);
                            }
                    }
                }
            } else {
                for (size_t i = 0; i < 4; ++i) {
                    const int w = A.PolarEwdWing[i];
                    if (w >= 0 && w < A.WingCount()) {
                        A.GetWing(w)->SetAngle = current[i];
                        A.GetWing(w)->RebuildGeometry();
                    }
                }
            }
            // After the angles are set, the panel system is prepared anew before the design runs.
            // Only the flap sweep refreshes the controls first.
            A.PreparePanelSystem();
            if (flaps)
                Host.RefreshControls();
            Host.RunDesign();
            CheckStop();
            AddPoint(current);
        }
    }

    void AlphaSweep()
    {
        // Starts from PolarAlphaFirst whatever Alpha was; the previous Alpha has already been
        // saved by Run.
        A.Alpha = A.PolarAlphaFirst;
        for (int s = 1; s <= N + 1; ++s) {
            Host.Progress(s - 1, N);
            Host.RefreshControls();
            A.PreparePanelSystem();
            Host.RunDesign();
            CheckStop();
            AddPoint({});
            // From the first angle, not from the last one: the calculation
            // takes the angle as the field shows it (five decimals), and
            // adding the step to that would drift away from the last angle.
            A.Alpha = A.PolarAlphaFirst + (A.PolarAlphaLast - A.PolarAlphaFirst) * s / N;
        }
    }

    // After a shown message the host is asked first. Answer 7 closes the result window and stops;
    // 6 clears the flag and prefixes this point's codes with "FB ". Any other answer keeps the
    // flag, so the next point asks again.
    void AddPoint(const std::array<double, 4> &rowValues)
    {
        std::string codes;
        if (MessageShown) {
            const int answer = Host.AskGoOn();
            if (answer == 7) {
                Host.CloseResultWindow();
                throw TSweepStopped();
            }
            if (answer == 6) {
                MessageShown = false;
                codes = "FB ";
            }
        }
        CheckStop();
        codes += PointWarningCodes(A, PlatformDecimalSeparator);
        TPolarzeile p;
        p.Alpha = A.Alpha;
        p.FlapAngles = rowValues;
        p.CA = A.CA;
        p.CW = A.CW;
        p.CM = A.MomentCoeffOrigin[1];
        p.Speed = A.FlightSpeed;
        p.SinkSpeed = A.SinkRate;
        p.GlideRatio = A.GlideRatio;
        p.ClimbRatio = A.ClimbFactor;
        p.GlideAngle = A.GlideAngle;
        p.CGPosition = A.CgPosition.x;
        p.StabilityMargin = A.StaticMargin;
        p.NeutralPoint = A.NeutralPointX;
        p.Drag = A.DragForce;
        p.Info = QString::fromStdString(codes);
        Polar.Rows.push_back(p);
    }

    // Used on both the normal and the stopped path: the saved values return, every wing is rebuilt
    // and the panel system prepared before the host is told.
    void Restore()
    {
        RestoreSweepState(A);
        for (int w = 0; w < A.WingCount(); ++w)
            A.GetWing(w)->RebuildGeometry();
        A.PreparePanelSystem();
        Host.StateRestored();
    }

    TFLUGZEUG &A;
    const TSweepSetup &Setup;
    TSweepHost &Host;
    TPolargruppe &Polar;
    const int N;
};

}  // namespace

// The run object lives only for this call; the result is true when all N+1 points were added.
bool RunPolarSweep(TFLUGZEUG &aircraft, const TSweepSetup &setup, TSweepHost &host, TPolargruppe &polar)
{
    return TSweepRun(aircraft, setup, host, polar).Run();
}
