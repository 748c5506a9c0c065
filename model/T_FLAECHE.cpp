// The lifting surface: construction, cloning and freeing, the segment list,
// the edge rule for segment values, the sweep of chord lines, the section
// lookup and the geometry sums. The section geometry, the mirroring and the
// splitting are in T_FLAECHE_Geometrie.cpp.
#include "T_FLAECHE.h"

#include "Routinen.h"
#include "T_FLAECHE_Sections.h"
#include "T_Profil.h"

#include <algorithm>
#include <cmath>

namespace {
// Degrees per radian, 180 / pi; segment sweep and dihedral are stored in degrees and converted
// with it.
constexpr double kDegPerRad = 57.29577951308232;
// Edge sources of the edge rule: a segment index, or one of these.
constexpr int kEdgeStart = -2; // the rule gives nothing: keep the start value
constexpr int kEdgeRoot = -1;  // the root section
} // namespace

// A new surface already owns a root profile, which Clone relies on when it assigns into the copy's
// profile.
TFLAECHE::TFLAECHE(std::uint8_t kind) : Kind(kind), RootProfile(std::make_unique<TProfil>()) {}

TFLAECHE::~TFLAECHE()
{
    // Panels are freed before the results are cleared; the segments and the root profile are then
    // released by their owning pointers.
    FreePanels();
    ClearResults();
}

TFLAECHE *TFLAECHE::Clone() const
{
    // The caller owns the returned surface. Results, panels and the computed sums such as Area and
    // Span are not copied.
    auto *f = new TFLAECHE(Kind);
    f->Position = Position;
    f->RootTwist = RootTwist;
    f->SetAngle = SetAngle;
    f->RootChord = RootChord;
    f->ChordwisePanels = ChordwisePanels;
    f->Distribution = Distribution;
    // The source's root profile is assigned into the copy's own profile, so the two are not
    // shared.
    f->RootProfile->Assign(RootProfile.get());
    f->CurrentSegment = CurrentSegment;
    f->Mass = Mass;
    f->ManualCoefficients = ManualCoefficients;
    f->Alfa0Manual = Alfa0Manual;
    f->Cm0Manual = Cm0Manual;
    // The mean-line adaptation changes the computed lift: a copy that
    // dropped it would compute differently from its source.
    f->Alfa0Cm0Optimisation = Alfa0Cm0Optimisation;
    // Each segment is cloned, so the source and the copy share no segment.
    for (const auto &s : Segments)
        f->Segments.emplace_back(s->Clone());
    return f;
}

TSEGMENT *TFLAECHE::GetSegment(int index) const
{
    // An out-of-range index gives nullptr, and the methods below test for it before use.
    if (index < 0 || index >= SegmentCount())
        return nullptr;
    return Segments[static_cast<std::size_t>(index)].get();
}

int TFLAECHE::AddSegment(TSEGMENT *segment)
{
    // The surface takes ownership of the segment, and destroying the surface or deleting the
    // segment frees it.
    Segments.emplace_back(segment);
    return SegmentCount() - 1;
}

void TFLAECHE::InsertSegment(int index, TSEGMENT *segment)
{
    // Out-of-range indices are clamped: anything below 0 inserts first, anything past the end
    // appends.
    if (index < 0)
        index = 0;
    if (index > SegmentCount())
        index = SegmentCount();
    Segments.emplace(Segments.begin() + index, segment);
}

void TFLAECHE::DeleteSegment(int index)
{
    if (index < 0 || index >= SegmentCount())
        return;
    // Erasing destroys the segment, and shrink_to_fit also releases the spare capacity.
    Segments.erase(Segments.begin() + index);
    Segments.shrink_to_fit();
}

double TFLAECHE::GetSegmentWidth(int index) const
{
    const TSEGMENT *s = GetSegment(index);
    return s ? s->Width : 0.0;
}

void TFLAECHE::ClearResults()
{
    // Result cells are stored untyped, so each one is cast back to TErgebnis so that its
    // destructor runs before the table is emptied.
    for (auto &row : Results.Rows)
        for (void *cell : row)
            delete static_cast<TErgebnis *>(cell);
    Results.Clear();
}

int TFLAECHE::LeftSegmentCount() const
{
    int l = 0;
    // A negative width marks a segment on the left side.
    for (const auto &s : Segments)
        if (s->Width < 0.0)
            ++l;
    return l;
}

// ---------------------------------------------------------------------------
// Edge rule: which value stands at the left and the right edge of a segment.

static void EdgeSources(const TFLAECHE &f, int index, int &left, int &right)
{
    // Take widths -1, -2, 3, 4. Segment 0 gets edges 0 and 1, segment 1 gets 1 and root, segment 2
    // gets root and 2, and segment 3 gets 2 and 3. Each segment's own value stands at its outer
    // edge, and its neighbour's or the root's at the inner one.
    left = right = kEdgeStart;
    const TSEGMENT *s = f.GetSegment(index);
    if (!s)
        return;
    // A single segment touches the root on its inner side; here zero width counts as the right
    // side.
    if (f.SegmentCount() == 1) {
        if (s->Width >= 0.0) {
            left = kEdgeRoot;
            right = index;
        } else {
            left = index;
            right = kEdgeRoot;
        }
        return;
    }
    // With several segments, a zero-width one matches neither branch and keeps kEdgeStart at both
    // edges.
    if (s->Width < 0.0) {
        left = index;
        const TSEGMENT *next = f.GetSegment(index + 1);
        right = (next && next->Width < 0.0) ? index + 1 : kEdgeRoot;
    } else if (s->Width > 0.0) {
        right = index;
        const TSEGMENT *prev = f.GetSegment(index - 1);
        left = (prev && prev->Width > 0.0) ? index - 1 : kEdgeRoot;
    }
}

// A number at both edges: the segment's own member, the root value, or the
// start value where the rule gives nothing.
static void EdgeNumbers(const TFLAECHE &f, int index, double TSEGMENT::*own, double root, double start,
                        double &left, double &right)
{
    int l, r;
    EdgeSources(f, index, l, r);
    auto value = [&](int src) {
        if (src == kEdgeStart)
            return start;
        // EdgeSources yields only indices whose segment exists, so the dereference here always has
        // a segment.
        return src == kEdgeRoot ? root : f.GetSegment(src)->*own;
    };
    left = value(l);
    right = value(r);
}

void TFLAECHE::GetSegmentChords(int index, double &left, double &right) const
{
    // A chord that the rule cannot place falls back to 0.2, and a twist falls back to 0.
    EdgeNumbers(*this, index, &TSEGMENT::Chord, RootChord, 0.2, left, right);
}

void TFLAECHE::GetSegmentTwists(int index, double &left, double &right) const
{
    EdgeNumbers(*this, index, &TSEGMENT::Twist, RootTwist, 0.0, left, right);
}

void TFLAECHE::GetSegmentProfiles(int index, TProfil *&left, TProfil *&right) const
{
    int l, r;
    EdgeSources(*this, index, l, r);
    auto value = [&](int src) {
        return src == kEdgeRoot ? RootProfile.get() : Segments[static_cast<std::size_t>(src)]->Profile.get();
    };
    // Where the rule gives nothing, the caller's pointer is left as it was passed in. The pointers
    // are borrowed from the surface and its segments, not owned by the caller.
    if (l != kEdgeStart)
        left = value(l);
    if (r != kEdgeStart)
        right = value(r);
}

// Inner and outer chord of a segment by the edge rule.
static void InnerOuterChords(const TFLAECHE &f, int index, double &inner, double &outer)
{
    double l, r;
    f.GetSegmentChords(index, l, r);
    const TSEGMENT *s = f.GetSegment(index);
    // On the left side the inner edge is the right one, so inner and outer come out swapped
    // relative to left and right.
    if (s && s->Width < 0.0) {
        inner = r;
        outer = l;
    } else {
        inner = l;
        outer = r;
    }
}

double TFLAECHE::GetLineSweep(int index, double percent) const
{
    const TSEGMENT *s = GetSegment(index);
    if (!s)
        return 0.0;
    // The sign of the width only marks the side; the span is its magnitude.
    const double w = std::fabs(s->Width);
    if (w == 0.0)
        return s->Sweep; // no span to measure a line's sweep over
    double ci, co;
    InnerOuterChords(*this, index, ci, co);
    // Sweep is the leading-edge sweep in degrees, and a line at percent of the chord shifts by
    // percent * (co - ci) over the span. With sweep 0, inner chord 0.3, outer chord 0.2, width 1
    // and 100 %, this gives atan(-0.1), about -5.7 degrees.
    return std::atan(std::tan(s->Sweep / kDegPerRad) + (percent / 100.0) * (co - ci) / w) * kDegPerRad;
}

void TFLAECHE::SetSweepFromLine(int index, double percent, double angle)
{
    TSEGMENT *s = GetSegment(index);
    if (!s)
        return;
    const double w = std::fabs(s->Width);
    if (w == 0.0)
        return;
    double ci, co;
    InnerOuterChords(*this, index, ci, co);
    // This inverts GetLineSweep: it finds the leading-edge sweep that puts the line at percent on
    // the given angle. A zero-width segment keeps its sweep.
    s->Sweep = std::atan(std::tan(angle / kDegPerRad) - (percent / 100.0) * (co - ci) / w) * kDegPerRad;
}

void TFLAECHE::ComputeSweepDepths(int index)
{
    TSEGMENT *s = GetSegment(index);
    if (!s || s->Width == 0.0 || s->DrawSections.empty())
        return;
    // This reads the leading edges of the first and last draw section, so DrawSections has to be
    // built before the call.
    const double xL = LeadingEdge(*s->DrawSections.front()).x;
    const double xR = LeadingEdge(*s->DrawSections.back()).x;
    // A right-hand segment takes the last section's x as its absolute depth and the difference
    // from the first section as its relative depth; a left-hand segment does the same from the
    // first section.
    if (s->Width > 0.0) {
        s->SweepDepthAbs = xR;
        s->SweepDepthRel = xR - xL;
    } else {
        s->SweepDepthAbs = xL;
        s->SweepDepthRel = xL - xR;
    }
}

// ---------------------------------------------------------------------------
// Section lookup.

void TFLAECHE::FindSectionAt(double y, int &segmentIndex, int &stripIndex) const
{
    segmentIndex = 0;
    stripIndex = 0;
    // Positions are compared at four decimals, so a y that differs from a section edge only by
    // rounding still falls into the strip.
    const double yr = RoundToDigits(y, 4);
    int n = 0;
    for (int i = 0; i < SegmentCount(); ++i) {
        const TSectionList &d = Segments[static_cast<std::size_t>(i)]->DrawSections;
        // Strips are numbered across all segments in list order, one for each neighbouring pair of
        // draw sections, pairs with empty sections included. A y on a shared edge matches both
        // strips and the later one wins, because the search never stops early; with no match, both
        // indices stay 0.
        for (std::size_t j = 0; j + 1 < d.size(); ++j) {
            if (SectionPointCount(*d[j]) > 0 && SectionPointCount(*d[j + 1]) > 0 &&
                yr >= RoundToDigits(SectionPoint(*d[j], 0).y, 4) &&
                yr <= RoundToDigits(SectionPoint(*d[j + 1], 0).y, 4)) {
                segmentIndex = i;
                stripIndex = n;
            }
            ++n;
        }
    }
}

// ---------------------------------------------------------------------------
// Geometry sums.

void TFLAECHE::ComputeArea()
{
    double projected = 0.0, side = 0.0, area = 0.0, chordSquares = 0.0;
    // Each running sum drops to 0 whenever it falls below 1e-7, so rounding residue and negative
    // totals read as exactly zero.
    auto add = [](double &sum, double value) {
        sum += value;
        if (sum < 0.0000001)
            sum = 0.0;
    };
    for (int i = 0; i < SegmentCount(); ++i) {
        const TSEGMENT &s = *Segments[static_cast<std::size_t>(i)];
        double l, r;
        GetSegmentChords(i, l, r);
        const double ci = s.Width < 0.0 ? r : l;
        const double co = s.Width < 0.0 ? l : r;
        const double w = std::fabs(s.Width);
        // Trapezoid area: chords of 0.3 and 0.2 over a width of 1 give 0.25.
        const double a = (ci + co) * w / 2.0;
        const double d = s.Dihedral / kDegPerRad;
        // The dihedral splits the area into the part seen from above (cos) and the part seen from
        // the side (sin).
        add(projected, std::fabs(std::cos(d)) * a);
        add(side, std::fabs(std::sin(d)) * a);
        add(area, a);
        // Integral of c^2 over the trapezoid; a pointed inner edge (chord 0)
        // has no taper ratio to form.
        if (ci != 0.0) {
            const double lambda = co / ci;
            // With c running linearly from ci to co, the integral over the width is ci^2 w (lambda
            // + (1 - lambda)^2 / 3); a rectangle, where lambda is 1, gives ci^2 w.
            chordSquares += ((1.0 - lambda) * (1.0 - lambda) / 3.0 + lambda) * ci * ci * w;
        } else {
            chordSquares += co * co / 3.0 * w;
        }
    }
    ProjectedArea = projected;
    SideArea = side;
    Area = area;
    // MeanChord is the chord-squared integral divided by the area: a rectangle of chord 0.2 and
    // width 1 gives 0.04 / 0.2 = 0.2. With no area it is 0.
    MeanChord = area != 0.0 ? chordSquares / area : 0.0;
}

void TFLAECHE::ComputeSpan()
{
    // When no section has points, these start values end up in ViewExtents and Span is 0.
    double yMin = 10000000.0, yMax = -10000000.0;
    bool any = false;
    for (const auto &s : Segments)
        for (const auto &sec : s->SectionProfiles)
            if (sec->PointCount() > 0) {
                const double y = LeadingEdge(*sec).y;
                yMin = std::min(yMin, y);
                yMax = std::max(yMax, y);
                any = true;
            }
    ViewExtents[2] = yMin;
    ViewExtents[3] = yMax;
    // Span adds the magnitudes of the two extreme leading-edge y values, so sections from -1.5 to
    // 1.5 give 3.
    Span = any ? std::fabs(yMax) + std::fabs(yMin) : 0.0;
    // This uses ProjectedArea, so ComputeArea has to run first; a span of 3 over a projected area
    // of 0.6 gives 15.
    AspectRatio = ProjectedArea != 0.0 ? Span * Span / ProjectedArea : 0.0;
}

void TFLAECHE::GetProfileExtents(double &minX, double &maxX) const
{
    // Both extents start at 0, so the returned range always includes 0.
    minX = 0.0;
    maxX = 0.0;
    for (const auto &s : Segments)
        for (const auto &sec : s->DrawSections) {
            if (sec->PointCount() == 0)
                continue;
            minX = std::min(minX, sec->MinX());
            // maxX is taken from each section's first point, not found by searching all of its
            // points.
            maxX = std::max(maxX, sec->Points.front().X);
        }
}
