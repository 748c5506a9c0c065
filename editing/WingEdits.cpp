#include "WingEdits.h"

#include "T_FLAECHE.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double DegPerRad = 57.29577951308232;
constexpr double MaxSweepRad = 1.5533430342749532;  // 89 degrees

// Moves the outer leading point of a segment by `shift` in x while its inner
// edge stays: a new sweep. Width 0 has no angle that could do it.
void Reangle(TSEGMENT &s, double shift)
{
    const double w = std::fabs(s.Width);
    if (w == 0.0)
        return;
    s.Sweep = std::atan((w * std::tan(s.Sweep / DegPerRad) + shift) / w) * DegPerRad;
}

}  // namespace

void ChangeRootChord(TFLAECHE &wing, double chord)
{
    const double p = wing.ChordRefPoint;
    const double x0 = wing.Position.x;
    const double x1 = x0 + p * wing.RootChord / 100.0 - p * chord / 100.0;
    const double shift = x0 - x1;
    // Left segments come first in the list, outermost first.
    const int left = int(std::count_if(wing.Segments.begin(), wing.Segments.end(),
                                       [](const auto &s) { return s->Width < 0.0; }));
    if (TSEGMENT *s = wing.GetSegment(left - 1); s && left > 0)
        Reangle(*s, shift);
    if (TSEGMENT *s = wing.GetSegment(left))
        Reangle(*s, shift);
    wing.Position.x = x1;
    wing.RootChord = chord;
}

void ChangeSegmentChord(TFLAECHE &wing, int index, double chord)
{
    TSEGMENT *s = wing.GetSegment(index);
    if (!s)
        return;
    const double w = std::fabs(s->Width);
    const double p = s->ChordRefPoint;
    double shift = 0.0;
    if (w != 0.0) {
        const double l = w * std::tan(s->Sweep / DegPerRad);
        const double m = l + p * s->Chord / 100.0 - p * chord / 100.0;
        shift = m - l;
        s->Sweep = std::atan(m / w) * DegPerRad;
    }
    s->Chord = chord;
    TSEGMENT *outer = nullptr;
    if (s->Width > 0.0)
        outer = wing.GetSegment(index + 1);
    else if (s->Width < 0.0 && index >= 1)
        outer = wing.GetSegment(index - 1);
    if (outer && shift != 0.0)
        Reangle(*outer, -shift);
}

bool SweepFromDepth(const TFLAECHE &wing, int index, double value, int variant, double &angle)
{
    const TSEGMENT *s = wing.GetSegment(index);
    if (!s || s->Width == 0.0 || s->DrawSections.empty())
        return false;
    // The inner edge is the first section of a right segment, the last of a left one.
    const TProfil &inner = s->Width > 0.0 ? *s->DrawSections.front() : *s->DrawSections.back();
    if (inner.PointCount() == 0)
        return false;
    const double xi = inner.GetPoint(inner.PointCount() - 1)->X;
    const double depth = variant == 2 ? value : value - xi;
    angle = std::atan(depth / std::fabs(s->Width)) * DegPerRad;
    return angle >= -89.0 && angle <= 89.0;
}

double SweepDepthLimit(double width)
{
    return std::fabs(width) * std::tan(MaxSweepRad);
}

int CycleDistribution(int code, bool up)
{
    // Codes in the order of the upward cycle.
    static const int order[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i)
        if (order[i] == code)
            return order[(i + (up ? 1 : 3)) % 4];
    return code;
}
