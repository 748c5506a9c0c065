/*
 * Turns the text of a main-window value field into a model value and carries out what follows the
 * write, and computes the text a spin click puts into a field. CommitField reads the text
 * strictly, checks the entry's range and its model check, rounds and stores the value, then hands
 * a list of steps to RunSteps. That list comes from the entry's flags (ProtocolSteps) or from the
 * fixed list of its named ending (EndingSteps). Model and window work is done only through the
 * target objects and the host, and the ClearResults step resets the shared ResultsValid flag. The
 * clamp factories build the limit functions the spin tables hold, and SpinText applies them after
 * each step.
 */
#include "FieldCommit.h"

#include "CalcObserver.h"
#include "Numerik.h"
#include "PolarSweep.h"
#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"

#include <algorithm>
#include <charconv>
#include <cmath>

// Blanks and tabs are stripped at both ends and one leading '+' is dropped, because from_chars
// reads a '-' but not a '+'. The remaining text must then be consumed completely: " +12 " gives
// 12, while "12a" or "12,5" stop early and fail. "2147483648" fails on overflow. On failure, value
// is left untouched.
bool ParseInteger(std::string_view text, int &value)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    int v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // ec reports overflow or the absence of digits; the pointer check catches trailing characters.
    if (ec != std::errc() || ptr != text.data() + text.size())
        return false;
    value = v;
    return true;
}

bool ParsePlatformNumber(std::string_view text, char separator, double &value)
{
    // A text holding the separator that is not in use is refused before it is converted, so with
    // ',' as separator "1.5" fails. Only the given notation reaches StrToFloatAny, and its
    // EConvertError becomes false.
    const char other = separator == ',' ? '.' : ',';
    if (text.find(other) != std::string_view::npos)
        return false;
    try {
        value = StrToFloatAny(text);
        return true;
    } catch (const EConvertError &) {
        return false;
    }
}

std::string ShortestNumberText(double x, char separator)
{
    // FloatToStrComma writes ',' as the decimal sign, so only the other separators need the
    // replacement.
    std::string s = FloatToStrComma(x);
    if (separator != ',')
        std::replace(s.begin(), s.end(), ',', separator);
    return s;
}

static bool InRange(const TFieldEntry &e, double v)
{
    // A strict bound refuses its own value: with Min 0 strict, 0 fails and 0.00001 passes. The
    // negated comparisons also make a NaN fail both checks.
    if (e.MinStrict ? !(v > e.Min) : !(v >= e.Min))
        return false;
    if (e.MaxStrict ? !(v < e.Max) : !(v <= e.Max))
        return false;
    return true;
}

const std::vector<TEndingStep> &EndingSteps(TFieldEnding ending)
{
    using S = TEndingStep;
    // Each list is built once and returned by reference. Root reuses the wing list and Record
    // reuses the view list, so changing one of those lists changes both endings.
    static const std::vector<TEndingStep> none;
    static const std::vector<TEndingStep> name{S::Snapshot};
    static const std::vector<TEndingStep> view{S::Snapshot, S::Refresh, S::Redraw};
    static const std::vector<TEndingStep> mass{S::TotalMass, S::PreparePanels, S::Snapshot, S::Refresh, S::Redraw};
    static const std::vector<TEndingStep> wing{S::Rebuild, S::PreparePanels, S::Snapshot, S::Refresh, S::Redraw};
    static const std::vector<TEndingStep> panel{S::PreparePanels, S::Snapshot, S::Refresh, S::Redraw};
    static const std::vector<TEndingStep> segmentSelection{S::CenterMarker, S::Refresh, S::Redraw};
    static const std::vector<TEndingStep> segment{S::Rebuild,  S::Mirror,  S::PreparePanels,
                                                  S::Snapshot, S::Refresh, S::Redraw};
    // The overlap moves the segment's control points (and the mirror may
    // change the other half): the panels are prepared again, which also
    // marks the results as no longer valid.
    static const std::vector<TEndingStep> overlap{S::Mirror,       S::PreparePanels, S::Snapshot,
                                                  S::CenterMarker, S::Refresh,       S::Redraw};
    static const std::vector<TEndingStep> wingName{S::ClearWingList, S::Refresh, S::Redraw};
    switch (ending) {
    case TFieldEnding::Protocol: return none;
    case TFieldEnding::Name: return name;
    case TFieldEnding::View: return view;
    case TFieldEnding::Mass: return mass;
    case TFieldEnding::Wing:
    case TFieldEnding::Root: return wing;
    case TFieldEnding::Panel: return panel;
    case TFieldEnding::Record: return view;
    case TFieldEnding::SegmentSelection: return segmentSelection;
    case TFieldEnding::Segment: return segment;
    case TFieldEnding::Overlap: return overlap;
    case TFieldEnding::WingName: return wingName;
    }
    // Reached only for a value outside the named enumerators; nothing runs.
    return none;
}

static void RunSteps(const std::vector<TEndingStep> &steps, TFieldTarget &t, TFieldHost &host)
{
    // The steps run in list order, and that order matters. Rebuild comes before Mirror, so the
    // mirror works on the new geometry. PreparePanels comes after the geometry is final. Refresh
    // and Redraw come last, so they show the stored state.
    for (TEndingStep step : steps) {
        switch (step) {
        case TEndingStep::Rebuild:
            if (t.Wing)
                t.Wing->RebuildGeometry();
            break;
        case TEndingStep::Mirror:
            // Mirroring also needs the host's fit check; MirrorFits itself tells the user when the
            // mirrored surface would exceed the panel limit.
            if (t.Wing && host.MirrorAlways() && host.MirrorFits(*t.Wing))
                MirrorSurface(*t.Aircraft, *t.Wing);
            break;
        case TEndingStep::TotalMass: t.Aircraft->ComputeTotalMass(); break;
        case TEndingStep::PreparePanels: t.Aircraft->PreparePanelSystem(); break;
        case TEndingStep::Snapshot: host.PushUndoSnapshot(); break;
        // Only this step resets the flag directly; PreparePanels is noted to clear the results as
        // well.
        case TEndingStep::ClearResults: ResultsValid = false; break;
        case TEndingStep::CenterMarker: host.CenterMarkerOnSegment(); break;
        case TEndingStep::ClearWingList: host.ClearWingList(); break;
        case TEndingStep::Refresh: host.RefreshControls(); break;
        case TEndingStep::Redraw: host.RedrawViews(); break;
        }
    }
}

void RunEnding(TFieldEnding ending, TFieldTarget &target, TFieldHost &host)
{
    // Without an aircraft nothing runs. A missing wing only skips Rebuild and Mirror, because the
    // other steps need only the aircraft or the host.
    if (target.Aircraft)
        RunSteps(EndingSteps(ending), target, host);
}

// The steps 7 to 12 of the commit as an entry's flags give them.
static std::vector<TEndingStep> ProtocolSteps(const TFieldEntry &e)
{
    // A segment entry with Prepare set gives Rebuild, Mirror, PreparePanels, Snapshot,
    // ClearResults, Refresh, Redraw. A default aircraft entry gives Snapshot, ClearResults,
    // Refresh, Redraw. Snapshot and Refresh are always included.
    std::vector<TEndingStep> steps;
    if (e.Owner != TFieldOwner::Aircraft)
        steps.push_back(TEndingStep::Rebuild);
    if (e.Owner == TFieldOwner::Segment)
        steps.push_back(TEndingStep::Mirror);
    if (e.Prepare)
        steps.push_back(TEndingStep::PreparePanels);
    steps.push_back(TEndingStep::Snapshot);
    if (e.ClearResults)
        steps.push_back(TEndingStep::ClearResults);
    steps.push_back(TEndingStep::Refresh);
    if (e.Redraw)
        steps.push_back(TEndingStep::Redraw);
    return steps;
}

TCommitResult CommitField(const TFieldEntry &e, const std::string &text, bool modified, TFieldTarget t,
                          TFieldHost &host)
{
    // An untouched field commits nothing and shows no message.
    if (!modified)
        return TCommitResult::NotModified;
    // An aircraft entry needs only the aircraft, a surface entry also needs the current wing, and
    // a segment entry needs both the wing and the segment.
    if (!t.Aircraft || (e.Owner != TFieldOwner::Aircraft && !t.Wing) ||
        (e.Owner == TFieldOwner::Segment && !t.Segment))
        return TCommitResult::NoTarget;

    if (e.Kind == TFieldKind::Text) {
        // Without a StoredText hook every commit counts as a change and pushes a snapshot.
        const bool unchanged = e.StoredText && e.StoredText(t) == text;
        if (!unchanged) {
            e.StoreText(t, text);
            host.PushUndoSnapshot();
        }
        // A wing's name also reaches the wing list, changed or not.
        if (e.Ending == TFieldEnding::WingName)
            RunSteps(EndingSteps(e.Ending), t, host);
        return unchanged ? TCommitResult::TextUnchanged : TCommitResult::Committed;
    }

    double v = 0.0;
    // Integer fields use the strict whole-number reader; real fields go through StrToFloatAny,
    // whose EConvertError shows the entry's ConvertMessage.
    if (e.Kind == TFieldKind::Integer) {
        int i = 0;
        if (!ParseInteger(text, i)) {
            host.ShowMessage(e.ConvertMessage);
            return TCommitResult::NotANumber;
        }
        v = i;
    } else {
        try {
            v = StrToFloatAny(text);
        } catch (const EConvertError &) {
            host.ShowMessage(e.ConvertMessage);
            return TCommitResult::NotANumber;
        }
    }
    // A RangeMessage of 0 turns the check off. For the wake count (1 to MaxWakeElements, messages
    // 15 and 16), a value above the maximum shows 16 and a value of 0 shows 15.
    const auto outOfRange = [&e, &host](double value) {
        if (e.RangeMessage == 0 || InRange(e, value))
            return false;
        const bool aboveMax = e.MaxStrict ? value >= e.Max : value > e.Max;
        host.ShowMessage(aboveMax && e.MaxMessage != 0 ? e.MaxMessage : e.RangeMessage);
        return true;
    };
    if (outOfRange(v))
        return TCommitResult::OutOfRange;
    // Accept runs only on a value that passed the range check, and it runs before rounding.
    if (e.Accept && !e.Accept(t, v)) {
        host.ShowMessage(e.AcceptMessage != 0 ? e.AcceptMessage : e.RangeMessage);
        return TCommitResult::OutOfRange;
    }
    if (e.Kind == TFieldKind::Real && e.Decimals >= 0) {
        v = RoundDecimals(v, e.Decimals);
        // A value inside a strict bound only before rounding (0.000001 m for
        // a length that must be above 0) would be stored on the bound. An
        // inclusive bound is checked on the value as typed: 6.2831853 is
        // within 2 pi and is stored as 6.28319.
        const bool onStrictBound = (e.MinStrict && !(v > e.Min)) || (e.MaxStrict && !(v < e.Max));
        if (onStrictBound && outOfRange(v))
            return TCommitResult::OutOfRange;
    }

    // Store receives the rounded value; for integer fields v already holds a whole number.
    e.Store(t, v);
    // Protocol entries build their steps from their own flags, and every other entry takes the
    // fixed list of its ending.
    RunSteps(e.Ending == TFieldEnding::Protocol ? ProtocolSteps(e) : EndingSteps(e.Ending), t, host);
    return TCommitResult::Committed;
}

// The second argument (the step) is ignored here. ClampBelow(1, 1) turns a stepped 0 into 1 and
// leaves 2 as it is.
std::function<double(double, double)> ClampBelow(double limit, double to)
{
    return [limit, to](double v, double) { return v < limit ? to : v; };
}

std::function<double(double, double)> ClampAtOrBelow(double limit, double to)
{
    // This differs from ClampBelow only when the result equals limit: ClampAtOrBelow(0, 0) also
    // maps an exact 0 to 0, and a -0.5 to 0.
    return [limit, to](double v, double) { return v <= limit ? to : v; };
}

std::function<double(double, double)> ClampBelowStep()
{
    // Any result under one step becomes the step. From 0.5 with step 1, a step down gives -0.5 and
    // this returns 1, so the value stays at least one step.
    return [](double v, double step) { return v < step ? step : v; };
}

std::function<double(double, double)> ClampNotPositiveToStep()
{
    // From 1 with step 1, a step down gives 0 and this returns 1; a positive result such as 0.5 is
    // kept.
    return [](double v, double step) { return v <= 0.0 ? step : v; };
}

std::function<double(double, double)> ClampAbove(double limit, double to)
{
    return [limit, to](double v, double) { return v > limit ? to : v; };
}

std::function<double(double, double)> ClampAtOrAbove(double limit, double to)
{
    return [limit, to](double v, double) { return v >= limit ? to : v; };
}

std::function<double(double, double)> WrapBelowZero()
{
    // From 10 stepped down by 15, the result -5 becomes 355.
    return [](double v, double) { return v < 0.0 ? v + 360.0 : v; };
}

std::function<double(double, double)> WrapFromFullCircle()
{
    // From 355 stepped up by 10, the result 365 becomes 5.
    return [](double v, double) { return v >= 360.0 ? v - 360.0 : v; };
}

bool SpinText(const TSpinEntry &spin, TFieldKind kind, const std::string &text, bool up, double spinStep,
              char separator, std::string &stepped, const TFieldTarget *target)
{
    // A FixedStep of 0 means the step menu's current value is used.
    const double step = spin.UsesStepMenu() ? spinStep : spin.FixedStep;
    if (kind == TFieldKind::Integer) {
        int i = 0;
        if (!ParseInteger(text, i))
            return false;
        // The integer path steps and clamps in double and then rounds to the nearest whole number.
        // "3" stepped down by 1 under ClampBelow(1, 1) gives "2", and "1" gives "1".
        double v = double(i) + (up ? step : -step);
        if (!up && spin.ClampDown)
            v = spin.ClampDown(v, step);
        if (up && spin.ClampUp)
            v = spin.ClampUp(v, step);
        // Stays a whole number; beyond the 32-bit range the commit refuses it.
        stepped = std::to_string(static_cast<long long>(std::llround(v)));
        return true;
    }
    double v = 0.0;
    // A text in the other notation fails here, and stepped stays untouched.
    if (!ParsePlatformNumber(text, separator, v))
        return false;
    v += up ? step : -step;
    if (!up && spin.ClampDown)
        v = spin.ClampDown(v, step);
    if (up && spin.ClampUp)
        v = spin.ClampUp(v, step);
    // The model limits apply only when a target is given, and they apply after the plain clamps.
    if (!up && spin.ClampDownToModel && target)
        v = spin.ClampDownToModel(*target, v);
    if (up && spin.ClampUpToModel && target)
        v = spin.ClampUpToModel(*target, v);
    stepped = ShortestNumberText(v, separator);
    return true;
}
