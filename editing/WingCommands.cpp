/*
 * Edits the aircraft model for the wing tab, working directly on TFLUGZEUG, TFLAECHE and TSEGMENT.
 * RearmostWingIndex is the shared placement rule: AddAsNewestWing, CreateCopyBehindRearmost and
 * PlacementOffset all use it to put wings behind and above the rearmost one. New wings get their
 * halves from DefaultHalf, and the elliptic wing builds its left half and then mirrors it. The
 * deleting functions shrink the lists and then pull CurrentWing or CurrentSegment back into range.
 * Wings deleted through DeleteWingAt also pass through PolarRowsAfterDeletion.
 */
#include "WingCommands.h"

#include "PolarSweep.h"
#include "ProjectFile.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_LIST2D.h"
#include "T_PAN.h"
#include "T_PUNKT.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"

#include <cmath>
#include <cstdlib>

// ---------------------------------------------------------------- wings

int RearmostWingIndex(const TFLUGZEUG &a)
{
    int rearmost = -1;
    double maxX = -10000.0;
    for (int i = 0; i < a.WingCount(); ++i) {
        // The strict comparison keeps the earliest of equal positions: wings at x 0.3, 0.5, 0.5
        // give index 1.
        if (a.GetWing(i)->Position.x > maxX) {
            maxX = a.GetWing(i)->Position.x;
            rearmost = i;
        }
    }
    return rearmost;
}

void PlaceBehind(const TFLAECHE &rearmost, TFLAECHE &wing)
{
    // Example: a rearmost wing at x 0.8, z 0.05 puts the wing at x 1.0, z 0.15.
    wing.Position.x = rearmost.Position.x + 0.2;
    wing.Position.z = rearmost.Position.z + 0.1;
}

void PlacementOffset(const TFLUGZEUG &a, double &dx, double &dz)
{
    // The offset is zeroed first, so an aircraft without wings leaves imported coordinates
    // unchanged.
    dx = 0.0;
    dz = 0.0;
    const int r = RearmostWingIndex(a);
    if (r < 0)
        return;
    dx = a.GetWing(r)->Position.x + 0.2;
    dz = a.GetWing(r)->Position.z + 0.1;
}

namespace {

TSEGMENT *DefaultHalf(double width)
{
    // The sign of `width` chooses the half: a negative width makes a left segment, a positive one
    // a right segment.
    auto *s = new TSEGMENT;
    s->Width = width;
    s->Chord = 0.2;
    s->Twist = 0.0;
    s->Dihedral = 0.0;
    s->Sweep = 0.0;
    s->SpanwisePanels = 1;
    s->FlapChordLeft = 25.0;
    s->FlapChordRight = 25.0;
    s->FlapAngle = 0.0;
    s->FlapGroup = 0;
    s->Profile->SetDefaultProfile();
    return s;
}

}  // namespace

TFLAECHE *CreateDefaultWing()
{
    auto *w = new TFLAECHE(0);
    w->Position = {0.0, 0.0, 0.0};
    w->RootChord = 0.2;
    w->ChordwisePanels = 4;
    w->RootProfile->SetDefaultProfile();
    // The left half is added before the right, because segment lists run from the left tip to the
    // right tip.
    w->AddSegment(DefaultHalf(-0.5));
    w->AddSegment(DefaultHalf(0.5));
    return w;
}

void AddAsNewestWing(TFLUGZEUG &a, TFLAECHE *wing)
{
    a.AddWing(wing);
    // The wing is already in the list when the rearmost wing is searched. Example: an existing
    // wing at x 0 and a new wing at x 0.5 make the new wing the rearmost, so it moves to x 0.7.
    a.CurrentWing = a.WingCount() - 1;
    if (a.WingCount() > 1)
        PlaceBehind(*a.GetWing(RearmostWingIndex(a)), *wing);
}

TFLAECHE *CreateCopyBehindRearmost(const TFLUGZEUG &a, const TFLAECHE &source)
{
    // The search runs over the aircraft only; `source` counts in it only if it belongs to the
    // aircraft.
    const int r = RearmostWingIndex(a);
    TFLAECHE *copy = source.Clone();
    if (r >= 0)
        PlaceBehind(*a.GetWing(r), *copy);
    return copy;
}

long long PanelsAfterMirror(const TFLAECHE &wing)
{
    const std::optional<std::pair<int, int>> kept = wing.MirrorKeptSegments();
    if (!kept)
        return LatticePanelCount(wing);
    // Built strips are counted once over the inclusive index range of the kept half, then doubled
    // for the two halves. Example: 4 chordwise panels and kept segments of 3 and 5 strips give 4 *
    // 2 * 8 = 64.
    long long strips = 0;
    for (int i = kept->first; i <= kept->second; ++i)
        strips += BuiltStrips(wing.GetSegment(i)->SpanwisePanels);
    return static_cast<long long>(wing.ChordwisePanels) * 2 * strips;
}

bool CrossesXZPlane(const TFLAECHE &wing)
{
    int below = 0;
    int above = 0;
    ForEachPanel(wing.Panels, [&](const TPAN &p) {
        // Missing corners are skipped. A corner at exactly y = 0 counts on neither side, so a wing
        // that only touches the plane does not cross it.
        for (int k = 0; k < 4; ++k)
            if (const TPUNKT *corner = p.GetCorner(k)) {
                below += corner->Y < 0.0;
                above += corner->Y > 0.0;
            }
    });
    return below > 0 && above > 0;
}

bool HasPanelInXZPlane(const TFLAECHE &wing)
{
    bool found = false;
    ForEachPanel(wing.Panels, [&](const TPAN &p) {
        bool inPlane = true;
        for (int k = 0; k < 4; ++k) {
            const TPUNKT *corner = p.GetCorner(k);
            // A missing corner disqualifies the panel; every panel is visited, because
            // ForEachPanel has no early stop.
            inPlane = inPlane && corner && std::abs(corner->Y) <= 1e-9;
        }
        found = found || inPlane;
    });
    return found;
}

TFLAECHE *CreateMirrorCopy(const TFLAECHE &source)
{
    auto *m = new TFLAECHE(source.Kind);
    m->Name = source.Name + "_Kopie";
    m->Position = source.Position;
    m->RootTwist = source.RootTwist;
    m->SetAngle = source.SetAngle;
    m->RootChord = source.RootChord;
    m->ChordwisePanels = source.ChordwisePanels;
    m->Distribution = source.Distribution;
    m->RootProfile->Assign(source.RootProfile.get());
    m->Mass = source.Mass;
    m->ManualCoefficients = source.ManualCoefficients;
    m->Alfa0Manual = source.Alfa0Manual;
    m->Cm0Manual = source.Cm0Manual;
    // As a copy keeps it: the mean-line adaptation changes the computed
    // lift, and the mirror image must compute as its source does.
    m->Alfa0Cm0Optimisation = source.Alfa0Cm0Optimisation;
    // From the right tip back to the left tip, so the mirrored list runs
    // from the (new) left tip to the right tip again.
    for (int i = source.SegmentCount() - 1; i >= 0; --i) {
        TSEGMENT *s = source.GetSegment(i)->Clone();
        // Negating the width moves the segment to the other half. The one-sided distribution codes
        // 0 and 1 swap so the spacing follows the edge it belonged to, and other codes stay. The
        // left and right flap chords swap for the same reason.
        s->Width = -s->Width;
        if (s->Distribution == 0)
            s->Distribution = 1;
        else if (s->Distribution == 1)
            s->Distribution = 0;
        std::swap(s->FlapChordLeft, s->FlapChordRight);
        m->AddSegment(s);
    }
    // Only y changes sign; x and z stay as copied from the source's Position above.
    m->Position.y = -source.Position.y;
    return m;
}

void DeleteWingAt(TFLUGZEUG &a, int index)
{
    a.DeleteWing(index);
    // Runs after the deletion and is given the removed index.
    PolarRowsAfterDeletion(a, index);
    // With no wings left, WingCount() - 1 sets CurrentWing to -1.
    if (a.CurrentWing > a.WingCount() - 1)
        a.CurrentWing = a.WingCount() - 1;
}

THalfDeleted DeleteHalfOfCurrentSegment(TFLUGZEUG &a)
{
    TFLAECHE *w = a.GetWing(a.CurrentWing);
    const TSEGMENT *current = w ? w->GetSegment(w->CurrentSegment) : nullptr;
    // A segment of width 0 belongs to neither half, so nothing is deleted.
    if (!current || current->Width == 0.0)
        return THalfDeleted::Nothing;
    if (current->Width > 0.0) {
        // Right segments sit at the end of the list, so they are removed from the back until a
        // width that is not positive appears. Example: widths -0.3, -0.2, 0.2, 0.3 with index 3
        // current delete indices 3 and 2, and index 1 becomes current.
        while (w->SegmentCount() > 0 && w->GetSegment(w->SegmentCount() - 1)->Width > 0.0)
            w->DeleteSegment(w->SegmentCount() - 1);
        w->CurrentSegment = w->SegmentCount() - 1;
    } else {
        while (w->SegmentCount() > 0 && w->GetSegment(0)->Width < 0.0)
            w->DeleteSegment(0);
        w->CurrentSegment = 0;
    }
    if (w->SegmentCount() > 0)
        return THalfDeleted::Segments;
    // The empty wing goes through DeleteWingAt so that the polar rows and CurrentWing follow the
    // deletion.
    DeleteWingAt(a, a.CurrentWing);
    return THalfDeleted::Wing;
}

// ---------------------------------------------------------------- segments

bool InsertSegmentBeside(TFLAECHE &wing, bool left)
{
    const int i = wing.CurrentSegment;
    const TSEGMENT *current = wing.GetSegment(i);
    if (!current)
        return false;
    auto *n = new TSEGMENT;
    n->ChordRefPoint = current->ChordRefPoint;
    n->SweepRefPoint = current->SweepRefPoint;

    const double w = current->Width;
    const TSEGMENT *neighbour = wing.GetSegment(left ? i - 1 : i + 1);
    const double wn = neighbour ? neighbour->Width : 0.0;

    // Which section becomes the new segment's inner neighbour: the root,
    // the current segment or its neighbour. Next to a segment of width 0
    // none matches and the new segment keeps the constructor's values.
    enum class TSource { None, Root, Current, Neighbour } source = TSource::None;
    // Index i - 1 lies further left. Example for the right side: current width 0.3 at index 2 with
    // a neighbour of width 0.4 gives Current, so the new index 3 copies chord and profile from
    // index 2. The copied width gives the new segment the sign of the current one, so it lands in
    // the same half.
    if (left) {
        if (wn <= 0.0 && w > 0.0)
            source = TSource::Root;
        else if (wn <= 0.0 && w < 0.0)
            source = TSource::Current;
        else if (wn > 0.0 && w > 0.0)
            source = TSource::Neighbour;
    } else {
        if (wn >= 0.0 && w < 0.0)
            source = TSource::Root;
        else if (wn >= 0.0 && w > 0.0)
            source = TSource::Current;
        else if (wn < 0.0 && w < 0.0)
            source = TSource::Neighbour;
    }
    if (source != TSource::None) {
        n->Width = current->Width;
        n->Dihedral = current->Dihedral;
        n->Sweep = current->Sweep;
        n->Twist = 0.0;
    }
    if (source == TSource::Root) {
        n->Chord = wing.RootChord;
        n->Profile->Assign(wing.RootProfile.get());
        n->ManualCoefficients = wing.ManualCoefficients;
        n->Alfa0Manual = wing.Alfa0Manual;
        n->Cm0Manual = wing.Cm0Manual;
    } else if (source != TSource::None) {
        const TSEGMENT *from = source == TSource::Current ? current : neighbour;
        n->Chord = from->Chord;
        n->Profile->Assign(from->Profile.get());
        n->ManualCoefficients = from->ManualCoefficients;
        n->Alfa0Manual = from->Alfa0Manual;
        n->Cm0Manual = from->Cm0Manual;
    }
    if (left) {
        // Inserting at i pushes the current segment to i + 1, so CurrentSegment, still i, now
        // names the new segment; the right side needs i + 1 set explicitly.
        wing.InsertSegment(i, n);
    } else {
        wing.InsertSegment(i + 1, n);
        wing.CurrentSegment = i + 1;
    }
    return true;
}

int DeleteCurrentSegment(TFLAECHE &wing)
{
    // Without a current segment nothing is deleted, and the unchanged count is returned.
    if (!wing.GetSegment(wing.CurrentSegment))
        return wing.SegmentCount();
    wing.DeleteSegment(wing.CurrentSegment);
    const int count = wing.SegmentCount();
    if (count == 0)
        return 0;
    if (wing.CurrentSegment > count - 1)
        wing.CurrentSegment = count - 1;
    // A tip cannot blend: it has no outer neighbour.
    TSEGMENT *first = wing.GetSegment(0);
    // The width sign is checked because, without a left half, the first segment is a right one and
    // is no tip.
    if (first->Profile->FileName == "strak" && first->Width < 0.0)
        first->Profile->SetDefaultProfile();
    TSEGMENT *last = wing.GetSegment(count - 1);
    if (last->Profile->FileName == "strak" && last->Width > 0.0)
        last->Profile->SetDefaultProfile();
    return count;
}

std::optional<double> AutoSpanwiseCount(const TFLAECHE &wing, int index)
{
    const TSEGMENT *s = wing.GetSegment(index);
    if (!s)
        return std::nullopt;
    double ca, cb;
    wing.GetSegmentChords(index, ca, cb);
    const double w = s->Width;
    if (w == 0.0 || ca + cb == 0.0)
        return std::nullopt;
    // span² over the trapezoid's area, eight times; nearbyint rounds half to even.
    const double n = std::nearbyint(8.0 * w * w / ((ca + cb) * w / 2.0));
    if (std::isnan(n))
        return std::nullopt;
    return std::fabs(n) + 1.0;
}

bool MarkerSplitFractions(const TFLAECHE &wing, int index, double yM, double &h, double &k)
{
    const TSEGMENT *s = wing.GetSegment(index);
    if (!s || s->Width == 0.0 || s->DrawSections.empty())
        return false;
    const TProfil &first = *s->DrawSections.front();
    const TProfil &last = *s->DrawSections.back();
    if (first.PointCount() == 0 || last.PointCount() == 0)
        return false;
    // Edge y values are taken from the last point of the first and last plan-view section.
    // Example: ya 0.1, yb 0.4, width 0.3 and yM 0.2 give h 1/3 and k 2/3.
    const double ya = first.Points.back().Y;
    const double yb = last.Points.back().Y;
    // On an edge nothing would be split off; outside the segment the parts'
    // widths would not add up to the segment.
    if (!(yM > ya && yM < yb))
        return false;
    const double w = std::fabs(s->Width);
    h = (yM - ya) / w;
    k = (yb - yM) / w;
    return true;
}

// ---------------------------------------------------------------- elliptic wing

namespace {

constexpr double EllipticSpan = 1.0;
constexpr double EllipticPi = 3.14159265358979323846;

// The left station t of n: -(b/2) sin(t 90 deg / n).
double EllipticStation(int t, int n)
{
    // Station 0 lies at the root and station n at -b/2. Sine spacing crowds stations towards the
    // tip. Example with n = 2: stations at -0.3536 and -0.5, giving a tip width of 0.1464.
    return -(EllipticSpan / 2.0) * std::sin(t * (EllipticPi / 2.0) / n);
}

}  // namespace

double EllipticTipWidth(int n)
{
    return n < 1 ? 0.0 : std::fabs(EllipticStation(n, n) - EllipticStation(n - 1, n));
}

int MaxEllipticSegments()
{
    int n = 1;
    // The tip width shrinks as n grows, so the loop stops at the last n still at or above 0.00001
    // m.
    while (EllipticTipWidth(n + 1) >= 0.00001)
        ++n;
    return n;
}

TFLAECHE *CreateEllipticWing(int n)
{
    constexpr double b = EllipticSpan;
    constexpr double c0 = 0.2;
    constexpr double minChord = 1e-5;
    auto *w = new TFLAECHE(0);
    w->Position = {0.0, 0.0, 0.0};
    w->RootChord = c0;
    w->ChordwisePanels = 4;
    w->RootProfile->SetDefaultProfile();
    double yPrev = 0.0;
    // The left half is built outward, each width y - yPrev being negative. InsertSegment(0) puts
    // each outer segment first, so the list runs tip to root. Example with n = 2 and t = 1: y
    // -0.3536, r 0.7071, chord 0.2 * sqrt(0.5) = 0.1414. At the tip r = 1 gives 0, which is raised
    // to 1e-5.
    for (int t = 1; t <= n; ++t) {
        const double y = EllipticStation(t, n);
        const double r = 2.0 * std::fabs(y) / b;
        double chord = c0 * std::sqrt(std::fmax(0.0, 1.0 - r * r));
        if (chord < minChord)
            chord = minChord;
        TSEGMENT *s = DefaultHalf(y - yPrev);
        s->Chord = chord;
        w->InsertSegment(0, s);
        yPrev = y;
    }
    for (int i = 0; i < w->SegmentCount(); ++i)
        w->SetSweepFromLine(i, 25.0, 0.0);
    // Segment 0 is a left segment, so Mirror builds the right half from the left one.
    w->CurrentSegment = 0;
    w->Mirror();
    return w;
}
