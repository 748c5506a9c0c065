#pragma once
// Plain 3D vectors (PUNKT3D) with their free routines, and the coloured,
// owned points (TPUNKT) that form panel corners and penetration markers.
#include <array>
#include <cmath>
#include <cstdint>

class TPAN;

struct PUNKT3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

using Farbe4 = std::array<float, 4>;

// The vector routines are inline: the lattice kernels call them per segment.
inline void AddPunkt3D(PUNKT3D &r, const PUNKT3D &a, const PUNKT3D &b) { r = {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline void SubPunkt3D(PUNKT3D &r, const PUNKT3D &a, const PUNKT3D &b) { r = {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline void ScalePunkt3D(PUNKT3D &r, const PUNKT3D &a, double s) { r = {s * a.x, s * a.y, s * a.z}; }
inline double DotPunkt3D(const PUNKT3D &a, const PUNKT3D &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline void CrossPunkt3D(PUNKT3D &r, const PUNKT3D &a, const PUNKT3D &b)
{
    r = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double LengthPunkt3D(const PUNKT3D &a) { return std::sqrt(DotPunkt3D(a, a)); }
inline double DistancePunkt3D(const PUNKT3D &a, const PUNKT3D &b)
{
    return LengthPunkt3D({a.x - b.x, a.y - b.y, a.z - b.z});
}
// No test for length 0: callers pass vectors that cannot vanish for valid
// geometry. A zero vector gives NaN components.
inline void NormalizePunkt3D(PUNKT3D &r, const PUNKT3D &a)
{
    const double l = LengthPunkt3D(a);
    r = {a.x / l, a.y / l, a.z / l};
}

// line = {point A, direction B}; plane = {point P, spanning directions U, W}.
// Returns false and leaves p untouched when the line is parallel to the plane.
bool IntersectLinePlane(const PUNKT3D line[2], const PUNKT3D plane[3], PUNKT3D &p);

// Value-returning conveniences for the model code.
inline PUNKT3D operator+(const PUNKT3D &a, const PUNKT3D &b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline PUNKT3D operator-(const PUNKT3D &a, const PUNKT3D &b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline PUNKT3D operator*(double s, const PUNKT3D &a) { return {s * a.x, s * a.y, s * a.z}; }
inline PUNKT3D operator*(const PUNKT3D &a, double s) { return {s * a.x, s * a.y, s * a.z}; }

class TPUNKT {
public:
    explicit TPUNKT(TPAN *owner = nullptr);

    void GetPosition(PUNKT3D &p) const { p = {X, Y, Z}; }
    PUNKT3D Position() const { return {X, Y, Z}; }

    std::uint8_t MarkerKind = 0;     // 0 panel corner, 1 or 2 penetration marker
    TPUNKT *MirrorPartner = nullptr; // itself on creation; nil: no partner found
    TPAN *Owner = nullptr;
    std::int32_t PickName = 0;
    bool Pickable = false;
    bool Highlighted = false;
    double X = 0.0, Y = 0.0, Z = 0.0;
    Farbe4 Color{0.5f, 0.5f, 0.5f, 1.0f};
    Farbe4 DrawColor{0.5f, 0.5f, 0.5f, 1.0f};
    Farbe4 HighlightColor{0.6f, 0.6f, 0.0f, 1.0f};
};
