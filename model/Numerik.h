#pragma once
// The numeric unit: vector algebra, polynomial interpolation, triangle,
// segment, line-plane and box tests. Vectors are PUNKT3D values.
#include "Routinen.h" // LinearInterpolate, RoundToDigits
#include "T_PUNKT.h"

#include <array>
#include <vector>

using TVector = std::vector<double>;

struct TLine {
    PUNKT3D P0; // a point on the line
    PUNKT3D d;  // its direction (for segments: from P0 to P0 + d)
};

struct TPlane {
    PUNKT3D Q;    // a point in the plane
    PUNKT3D u, w; // two spanning directions
};

// x min, x max, y min, y max, z min, z max
using TBox = std::array<double, 6>;

PUNKT3D VecSet(PUNKT3D &r, double x, double y, double z);
void VecAdd(PUNKT3D &r, const PUNKT3D &a, const PUNKT3D &b);
void VecSub(PUNKT3D &r, const PUNKT3D &a, const PUNKT3D &b);
void VecScale(PUNKT3D &r, const PUNKT3D &a, double s);
double VecDot(const PUNKT3D &a, const PUNKT3D &b);
void VecCross(PUNKT3D &r, const PUNKT3D &a, const PUNKT3D &b);
double VecLength(const PUNKT3D &a);
// a / |a|; a zero vector stays zero.
void VecNormalize(PUNKT3D &r, const PUNKT3D &a);

double TriangleArea(const PUNKT3D &a, const PUNKT3D &b, const PUNKT3D &c);
// Points on the edges count as inside (areas compared to 8 decimals).
bool PointInTriangle(const PUNKT3D &a, const PUNKT3D &b, const PUNKT3D &c, const PUNKT3D &p);
bool VectorsParallel(const PUNKT3D &a, const PUNKT3D &b);
bool PointOnLine(const PUNKT3D &p, const TLine &line);
bool PointOnSegment(const PUNKT3D &p, const TLine &line);
// False (X untouched) when the line is parallel to the plane.
bool LinePlaneIntersection(const TLine &line, const TPlane &plane, PUNKT3D &X);
bool BoxesOverlap(const TBox &a, const TBox &b);

// Same as RoundToDigits: x rounded to `digits` decimals.
double RoundDecimals(double x, int digits);

// Horner value of c[0] + c[1] x + ... ; c must not be empty.
double PolyEval(double x, const TVector &c);
// Coefficients (constant term first) of the polynomial of degree N-1 through
// the N points (xs[i], ys[i]).
void PolyThroughPoints(TVector &c, const TVector &xs, const TVector &ys);
