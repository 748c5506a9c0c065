#pragma once
// Straight vortex segments and the Biot-Savart routines built on them.
//
// The whole vortex system of the aircraft is made of these segments: the bound
// vortex of every panel, the chordwise pieces of the trailing legs and the wake
// elements behind the trailing edge. Strengths are circulations in units of the
// free-stream speed.
#include "T_PUNKT.h"
#include "ViewColours.h"

#include <array>
#include <cmath>
#include <cstdint>

class TPAN;

class TWirbel {
public:
    TWirbel();
    virtual ~TWirbel() = default;
    TWirbel(const TWirbel &) = delete;
    TWirbel &operator=(const TWirbel &) = delete;

    // A new segment with the same points, colour, length, strength, kind,
    // direction and local velocity; Source names this segment. The box, the
    // panel and the exclusion flag start empty.
    TWirbel *Clone() const;
    // Makes w such a copy of this segment, in place.
    void CloneInto(TWirbel &w) const;
    // Length and unit direction from the two end points; every writer of the
    // end points calls it afterwards.
    void UpdateGeometry();
    // Box := per-axis minimum and maximum of the two end points.
    void UpdateBox();

    TPAN *Panel = nullptr;      // wake element of a trailing leg: the panel owning the leg
    TWirbel *Source = nullptr;  // copy: the segment copied
    std::array<double, 6> Box{}; // min x, max x, min y, max y, min z, max z
    std::int32_t Excluded = 0;  // 1: takes no part in the penetration test
    Farbe4 Color;
    double Length = 0.0;
    PUNKT3D StartPoint;
    PUNKT3D EndPoint;
    double Strength = 0.0;
    // 0 bound, 1 chordwise piece of a left leg, 2 of a right leg,
    // 3 wake element of a left leg, 4 of a right leg.
    std::uint8_t Kind = 0;
    PUNKT3D Direction;
    PUNKT3D LocalVelocity;
};

// A field point whose direction cosine to a segment's line exceeds this lies
// on that line (or its extension) and receives nothing from the segment.
constexpr double VortexOnLineLimit = 0.99999999999;
// 4 pi as the induced velocity uses it, cut to ten digits.
constexpr double VortexFourPiShort = 12.56637061;

// Where a field point p lies relative to the line of a segment (start s, end
// e, unit direction dir): the difference of the direction cosines at both
// ends, the distance h from the line and the unit vector hn from the line
// to p. A point whose cosine at the start exceeds VortexOnLineLimit lies on
// the line (or its extension) and gets onLine; NaN (p on the start point, a
// segment of zero length) counts as on the line too.
struct TSegmentView {
    bool onLine = true;
    double cosDiff = 0.0;
    double h = 0.0;
    PUNKT3D hn;
};

inline TSegmentView ViewOfSegment(const PUNKT3D &s, const PUNKT3D &e, const PUNKT3D &dir, const PUNKT3D &p)
{
    TSegmentView v;
    const PUNKT3D r1 = p - s;
    const double d = DotPunkt3D(r1, dir);
    const double cos1 = d / LengthPunkt3D(r1);
    if (!(std::abs(cos1) <= VortexOnLineLimit))
        return v;
    const PUNKT3D r2 = p - e;
    const double r2Len = LengthPunkt3D(r2);
    const double cos2 = r2Len == 0.0 ? 0.0 : DotPunkt3D(r2, dir) / r2Len;
    const PUNKT3D hv = r1 - d * dir;
    v.onLine = false;
    v.cosDiff = cos1 - cos2;
    v.h = LengthPunkt3D(hv);
    v.hn = hv * (1.0 / v.h);
    return v;
}

// Segment and field point in the branch-free form of the vectorised loops
// over many segments, with two square roots and one division: with
// r1 = p - s, r2 = p - e, l1 = |r1|, l2 = |r2| and d1 = r1 . dir, the
// Biot-Savart factor of SegmentInducedVelocity,
//   (cos1 - cos2) / h (hn x dir) = q c,
//   c = r1 x r2,  q = -(l1 + l2) / (l1 l2 (l1 l2 + r1 . r2))
// (|r1 x r2| = L h, r1 . r2 / (l1 l2) = cos of the angle under which p sees
// the segment). Every lane computes everything; keep is false where p lies
// on the segment's line or its extension (|cos1| = |d1| / l1 >
// VortexOnLineLimit, or p on the start point), and the caller then takes
// nothing from the segment.
struct TSegmentLane {
    bool keep;
    double q;
    double cx, cy, cz;
};

inline TSegmentLane SegmentLane(double px, double py, double pz, double sx, double sy, double sz, double ex,
                                double ey, double ez, double dx, double dy, double dz)
{
    const double r1x = px - sx, r1y = py - sy, r1z = pz - sz;
    const double r2x = px - ex, r2y = py - ey, r2z = pz - ez;
    const double d1 = r1x * dx + r1y * dy + r1z * dz;
    const double l1 = std::sqrt(r1x * r1x + r1y * r1y + r1z * r1z);
    const double l2 = std::sqrt(r2x * r2x + r2y * r2y + r2z * r2z);
    const double l12 = l1 * l2;
    const double dot = r1x * r2x + r1y * r2y + r1z * r2z;
    const bool keep = std::islessequal(std::abs(d1), VortexOnLineLimit * l1) & (l1 > 0.0);
    return {keep, -(l1 + l2) / (l12 * (l12 + dot)), r1y * r2z - r1z * r2y, r1z * r2x - r1x * r2z,
            r1x * r2y - r1y * r2x};
}

// The unit-strength normal kernel of a lane (see SegmentNormalKernel).
inline double LaneNormalKernel(const TSegmentLane &l, const PUNKT3D &n)
{
    // e x h^ = -(h^ x e); the negation is exact.
    const double value = -(l.q * (l.cx * n.x + l.cy * n.y + l.cz * n.z));
    return l.keep ? value : 0.0;
}

// Velocity induced at p by the segment with strength g. Oriented as h^ x e,
// so that a caller subtracting it gets the usual Biot-Savart velocity of
// positive circulation along dir.
inline PUNKT3D SegmentInducedVelocity(const PUNKT3D &s, const PUNKT3D &e, const PUNKT3D &dir, double g,
                                      const PUNKT3D &p)
{
    const TSegmentView v = ViewOfSegment(s, e, dir, p);
    if (v.onLine)
        return {0.0, 0.0, 0.0};
    PUNKT3D c;
    CrossPunkt3D(c, v.hn, dir);
    return (g * v.cosDiff / (VortexFourPiShort * v.h)) * c;
}

// Unit-strength normal-velocity kernel (cos1 - cos2) / h * ((e x h^) . n) of
// the segment at the point p with normal n, computed as the lanes of the
// vectorised matrix rows compute it (the same values). Control points on the
// segment's line get 0, as in SegmentInducedVelocity: without that cut-off a
// fuselage control point under a trailing leg, or a wing and a tail in one
// plane, would make the whole equation system NaN.
inline double SegmentNormalKernel(const PUNKT3D &s, const PUNKT3D &e, const PUNKT3D &dir, const PUNKT3D &p,
                                  const PUNKT3D &n)
{
    return LaneNormalKernel(SegmentLane(p.x, p.y, p.z, s.x, s.y, s.z, e.x, e.y, e.z, dir.x, dir.y, dir.z), n);
}

inline PUNKT3D SegmentInducedVelocity(const TWirbel &w, const PUNKT3D &p)
{
    return SegmentInducedVelocity(w.StartPoint, w.EndPoint, w.Direction, w.Strength, p);
}
inline double SegmentNormalKernel(const TWirbel &w, const PUNKT3D &p, const PUNKT3D &n)
{
    return SegmentNormalKernel(w.StartPoint, w.EndPoint, w.Direction, p, n);
}
