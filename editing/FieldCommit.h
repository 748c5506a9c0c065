#pragma once
// How a value field of the main window takes its text into the model, and how
// its spin button steps it. Every field is one table entry; the commit and the
// spin step below are the same for all of them. The functions here work on
// texts and the model only, so they run without a window.
#include <functional>
#include <limits>
#include <string>
#include <vector>

class TSZENE;
class TFLUGZEUG;
class TFLAECHE;
class TSEGMENT;

enum class TFieldKind { Real, Integer, Text };
// What a field belongs to: its entry is only committed while that exists.
enum class TFieldOwner { Aircraft, Surface, Segment };

// What follows a successful write. Each named ending is a fixed list of steps
// (EndingSteps); `Protocol` takes the steps from the entry's flags instead.
enum class TFieldEnding {
    Protocol,
    Name,       // snapshot only
    View,       // snapshot, refresh, redraw
    Mass,       // total mass, panel system, snapshot, refresh, redraw
    Wing,       // rebuild, panel system, snapshot, refresh, redraw
    Root,       // the same steps as Wing, for the root's coefficients
    Panel,      // panel system, snapshot, refresh, redraw (no rebuild)
    Record,     // snapshot, refresh, redraw (no rebuild, no mirroring)
    SegmentSelection,  // wing or segment chosen: marker on the segment, refresh, redraw; no snapshot
    Segment,    // rebuild, mirror with "immer Spiegeln", panel system, snapshot, refresh, redraw
    Overlap,    // mirror with "immer Spiegeln", snapshot, marker, refresh, redraw
    WingName,   // snapshot when the text changed; wing list emptied, refresh, redraw
};

enum class TEndingStep {
    Rebuild,       // the current surface's geometry
    Mirror,        // only while "immer Spiegeln" is checked
    TotalMass,
    PreparePanels, // also clears the results
    Snapshot,
    ClearResults,
    CenterMarker,
    ClearWingList,
    Refresh,
    Redraw,
};

// The model objects a commit writes into.
struct TFieldTarget {
    TSZENE *Scene = nullptr;
    TFLUGZEUG *Aircraft = nullptr;
    TFLAECHE *Wing = nullptr;
    TSEGMENT *Segment = nullptr;
    int SegmentIndex = -1;
    // What the sweep-depth field means: 1 an absolute x position, 2 the depth
    // itself (the window's two radio buttons).
    int SweepDepthVariant = 1;
};

struct TFieldEntry {
    const char *Field = "";  // component name of the edit field
    TFieldKind Kind = TFieldKind::Real;
    TFieldOwner Owner = TFieldOwner::Aircraft;
    // Accepted range; a strict bound excludes its own value.
    double Min = -std::numeric_limits<double>::infinity();
    double Max = std::numeric_limits<double>::infinity();
    bool MinStrict = false;
    bool MaxStrict = false;
    int RangeMessage = 0;      // 0: no range check
    int MaxMessage = 0;        // a value above Max: this message instead (0: RangeMessage)
    int AcceptMessage = 0;     // a value Accept refuses: this message instead (0: RangeMessage)
    int ConvertMessage = 2;
    int Decimals = 5;          // real fields are rounded to this many decimals; -1: not rounded
    TFieldEnding Ending = TFieldEnding::Protocol;
    // A check that depends on the model, after the range check; false shows
    // AcceptMessage (or the range message).
    std::function<bool(const TFieldTarget &, double)> Accept;
    bool Prepare = false;      // rebuild the lattice (clears the results too)
    bool ClearResults = true;  // results no longer valid
    bool Redraw = true;
    // Writes the checked, rounded value (with its derived updates).
    std::function<void(TFieldTarget &, double)> Store;
    // Text fields: the stored text, and how a new one is written.
    std::function<std::string(const TFieldTarget &)> StoredText;
    std::function<void(TFieldTarget &, const std::string &)> StoreText;
};

// What the commit needs of the window.
class TFieldHost {
public:
    virtual ~TFieldHost() = default;
    // The numbered message; its answer is not used here.
    virtual void ShowMessage(int number) = 0;
    virtual void PushUndoSnapshot() = 0;
    virtual void RefreshControls() = 0;
    virtual void RedrawViews() = 0;
    // "immer Spiegeln": segment fields mirror the surface after the rebuild.
    virtual bool MirrorAlways() const { return false; }
    // Whether the mirrored surface keeps the aircraft within the panel
    // limit; tells the user why not when it does not.
    virtual bool MirrorFits(const TFLAECHE &) { return true; }
    // The 2D marker to the middle of the current segment.
    virtual void CenterMarkerOnSegment() {}
    // Empties the wing list, so that the refresh fills it again.
    virtual void ClearWingList() {}
};

// The steps of a named ending, in their order.
const std::vector<TEndingStep> &EndingSteps(TFieldEnding ending);
// Runs an ending on the current surface and segment of `target`.
void RunEnding(TFieldEnding ending, TFieldTarget &target, TFieldHost &host);

enum class TCommitResult {
    NotModified,     // the field was not edited: nothing happens
    Committed,
    TextUnchanged,   // a text field whose text equals the stored one
    NotANumber,      // message shown, model unchanged
    OutOfRange,      // message shown, model unchanged
    NoTarget,        // no current surface or segment: model unchanged
};

// Reads a whole number as the platform does: optional blanks and sign, then
// decimal digits only, within the 32-bit range.
bool ParseInteger(std::string_view text, int &value);
// Reads a number written with the given decimal separator only (the notation
// the refresh writes); the other separator makes it fail.
bool ParsePlatformNumber(std::string_view text, char separator, double &value);
// A real number in its shortest general form (up to 15 significant digits)
// with the given decimal separator, as a spin step writes it.
std::string ShortestNumberText(double x, char separator);

// The commit of a field: convert, check, round, store, rebuild, snapshot,
// refresh and redraw as its entry says. Messages go through the host.
TCommitResult CommitField(const TFieldEntry &entry, const std::string &text, bool modified,
                          TFieldTarget target, TFieldHost &host);

// The spin button of a field.
struct TSpinEntry {
    const char *UpDown;  // component name of the spin button
    const char *Field;
    double FixedStep = 0.0;  // 0: the step menu's SpinStep
    bool UsesStepMenu() const { return FixedStep == 0.0; }
    // Applied to the stepped value after a step down: clamps it, or leaves it.
    std::function<double(double value, double step)> ClampDown;
    int Preamble = 0;  // design mode the click selects first; 0: none
    // Applied to the stepped value after a step up, when set.
    std::function<double(double value, double step)> ClampUp;
    // A limit that depends on the model, applied after a step down only.
    std::function<double(const TFieldTarget &, double value)> ClampDownToModel;
    // A limit that depends on the model, applied after a step up only.
    std::function<double(const TFieldTarget &, double value)> ClampUpToModel = nullptr;
};

// Down-clamps of the spin entries: "a result below `limit` becomes `to`",
// "a result of `limit` or less becomes `to`", "below the step becomes the
// step" and "0 or less becomes the step".
std::function<double(double, double)> ClampBelow(double limit, double to);
std::function<double(double, double)> ClampAtOrBelow(double limit, double to);
std::function<double(double, double)> ClampBelowStep();
std::function<double(double, double)> ClampNotPositiveToStep();
// Up-clamps: "a result above `limit` becomes `to`", "`limit` or more becomes `to`".
std::function<double(double, double)> ClampAbove(double limit, double to);
std::function<double(double, double)> ClampAtOrAbove(double limit, double to);
// Angles kept in [0, 360): below 0 adds 360 (down), 360 or more subtracts 360 (up).
std::function<double(double, double)> WrapBelowZero();
std::function<double(double, double)> WrapFromFullCircle();

// The text a spin click writes into its field, or false when the field's
// text does not read as a number in the platform's notation.
bool SpinText(const TSpinEntry &spin, TFieldKind kind, const std::string &text, bool up, double spinStep,
              char separator, std::string &stepped, const TFieldTarget *target = nullptr);
