/*
 * Builds and measures the quadrilateral lattice panels: each new panel takes its number from a
 * file-wide counter and creates four non-pickable corners and a bound vortex. Once SetCorner has
 * placed the corners, ComputeGeometry derives normal, length, width, area, the quarter-chord
 * vortex line, the rear points and the control point. The no-argument form finds the owning
 * segment through the scene to pick the control-point rule.
 */
#include "T_PAN.h"

#include "T_FLAECHE.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"

#include <algorithm>
#include <cmath>

namespace {
std::int32_t PanelCounter = 0;

// Heron's formula; a product that rounding makes slightly negative (three
// nearly collinear points) gives area 0 instead of NaN.
double TriangleArea(const PUNKT3D &a, const PUNKT3D &b, const PUNKT3D &c)
{
    const double la = DistancePunkt3D(a, b);
    const double lb = DistancePunkt3D(b, c);
    const double lc = DistancePunkt3D(c, a);
    const double s = (la + lb + lc) / 2.0;
    return std::sqrt(std::max(0.0, s * (s - la) * (s - lb) * (s - lc)));
}

PUNKT3D Mid(const PUNKT3D &a, const PUNKT3D &b) { return (a + b) * 0.5; }
} // namespace

std::int32_t NextPanelNumber() { return PanelCounter; }

// Number is read before the increment, so the first panel gets 0 and the counter then stands at 1.
TPAN::TPAN() : Number(PanelCounter++), BoundVortex(std::make_unique<TWirbel>())
{
    DisplayFlags[0] = DisplayFlags[1] = DisplayFlags[2] = 1;
    Corners.reserve(4);
    for (int i = 0; i < 4; ++i) {
        Corners.push_back(std::make_unique<TPUNKT>(this));
        Corners.back()->Pickable = false;
    }
}

TPAN::~TPAN() = default;

TPUNKT *TPAN::GetCorner(int index) const
{
    if (index < 0 || index >= static_cast<int>(Corners.size()))
        return nullptr;
    return Corners[index].get();
}

void TPAN::SetCorner(int index, double x, double y, double z)
{
    if (TPUNKT *p = GetCorner(index)) {
        p->X = x;
        p->Y = y;
        p->Z = z;
    }
}

void TPAN::SetCornerColors(const Farbe4 &rgba)
{
    for (auto &c : Corners)
        c->Color = rgba;
}

void TPAN::UpdateBox()
{
    // Starting at plus and minus 1e300 lets the first corner replace every bound.
    Box = {1e300, -1e300, 1e300, -1e300, 1e300, -1e300};
    for (auto &c : Corners) {
        Box[0] = std::min(Box[0], c->X);
        Box[1] = std::max(Box[1], c->X);
        Box[2] = std::min(Box[2], c->Y);
        Box[3] = std::max(Box[3], c->Y);
        Box[4] = std::min(Box[4], c->Z);
        Box[5] = std::max(Box[5], c->Z);
    }
}

PUNKT3D PanelNormal(const PUNKT3D &p0, const PUNKT3D &p1, const PUNKT3D &p2, const PUNKT3D &p3)
{
    PUNKT3D na, nb;
    // Corners (1,0,0), (1,1,0), (0,1,0), (0,0,0) give (0,0,1) for both cross products, so the
    // normal is +z.
    CrossPunkt3D(na, p0 - p1, p1 - p2);
    CrossPunkt3D(nb, p2 - p3, p3 - p0);
    const PUNKT3D n = (na + nb) * 0.5;
    double len = LengthPunkt3D(n);
    if (len == 0.0)
        len = 1.0;
    return {n.x / len, n.y / len, n.z / len};
}

void TPAN::ComputeGeometry(bool fuselageOverlap, double controlPointPos)
{
    const PUNKT3D p0 = Corners[0]->Position(), p1 = Corners[1]->Position();
    const PUNKT3D p2 = Corners[2]->Position(), p3 = Corners[3]->Position();

    Normal = PanelNormal(p0, p1, p2, p3);

    // Length runs between the trailing-edge and leading-edge midpoints, Width between the
    // midpoints of the right and left edges.
    Length = DistancePunkt3D(Mid(p0, p1), Mid(p2, p3));
    Width = DistancePunkt3D(Mid(p1, p2), Mid(p3, p0));
    // Split along the diagonal p2-p0; a unit square gives 0.5 + 0.5 = 1.
    Area = TriangleArea(p0, p1, p2) + TriangleArea(p2, p3, p0);

    // With p3 = (0,0,0) and p0 = (1,0,0), BoundStart is (0.25,0,0) and RearPointLeft is
    // (0.75,0,0).
    BoundStart = p3 + (p0 - p3) * 0.25;
    BoundEnd = p2 + (p1 - p2) * 0.25;
    RearPointLeft = p3 + (p0 - p3) * 0.75;
    RearPointRight = p2 + (p1 - p2) * 0.75;
    LeadCornerLeft = p3;
    LeadCornerRight = p2;
    TrailCornerLeft = p0;
    TrailCornerRight = p1;

    if (fuselageOverlap) {
        const PUNKT3D lead = Mid(p3, p2);
        const PUNKT3D trail = Mid(p0, p1);
        // A value of 75 gives the same point as the other branch: both reduce to 0.125(p3 + p2) +
        // 0.375(p0 + p1).
        ControlPoint = lead + (trail - lead) * (controlPointPos / 100.0);
    } else {
        ControlPoint = Mid(RearPointLeft, RearPointRight);
    }
}

void TPAN::ComputeGeometry()
{
    const TFLAECHE *wing = Szene && Szene->Aircraft ? Szene->Aircraft->GetWing(WingIndex) : nullptr;
    const TSEGMENT *seg = wing ? wing->GetSegment(SegmentIndex) : nullptr;
    if (seg)
        ComputeGeometry(seg->FuselageOverlap, seg->ControlPointPos);
    else
        ComputeGeometry(false, 75.0);
}
