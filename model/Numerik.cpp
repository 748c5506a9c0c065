/*
 * Vector algebra handed on to the PUNKT3D helpers, geometric tests built on each other (parallel
 * means a cross product near zero, on a line means an offset parallel to the direction) and
 * polynomial interpolation.
 */
#include "Numerik.h"

#include <cmath>

PUNKT3D VecSet(PUNKT3D &r, double x, double y, double z)
{
    r = {x, y, z};
    return r;
}
void VecAdd(PUNKT3D &r, const PUNKT3D &a, const PUNKT3D &b) { r = a + b; }
void VecSub(PUNKT3D &r, const PUNKT3D &a, const PUNKT3D &b) { r = a - b; }
void VecScale(PUNKT3D &r, const PUNKT3D &a, double s) { r = s * a; }
double VecDot(const PUNKT3D &a, const PUNKT3D &b) { return DotPunkt3D(a, b); }
void VecCross(PUNKT3D &r, const PUNKT3D &a, const PUNKT3D &b) { CrossPunkt3D(r, a, b); }
double VecLength(const PUNKT3D &a) { return LengthPunkt3D(a); }
void VecNormalize(PUNKT3D &r, const PUNKT3D &a) { NormalizeVector(r, a); }

double TriangleArea(const PUNKT3D &a, const PUNKT3D &b, const PUNKT3D &c)
{
    PUNKT3D cr;
    CrossPunkt3D(cr, b - a, c - a);
    return LengthPunkt3D(cr) / 2.0;
}

bool VectorsParallel(const PUNKT3D &a, const PUNKT3D &b)
{
    PUNKT3D cr;
    CrossPunkt3D(cr, a, b);
    // The tolerance is absolute per component, so long vectors meet it less easily than short
    // ones.
    return std::fabs(cr.x) < 1e-12 && std::fabs(cr.y) < 1e-12 && std::fabs(cr.z) < 1e-12;
}

bool PointOnLine(const PUNKT3D &p, const TLine &line) { return VectorsParallel(line.d, p - line.P0); }

namespace {

// RoundDecimals(a, 8) == RoundDecimals(b, 8). Rounding goes through text, so
// it is done only where it can decide: equal numbers round alike, and two
// moderate numbers more than 1e-7 apart never do.
bool SameTo8Decimals(double a, double b)
{
    if (std::isfinite(a) && std::isfinite(b) && std::fabs(a) < 1e6 && std::fabs(b) < 1e6) {
        if (a == b)
            return true;
        if (std::fabs(a - b) > 1e-7)
            return false;
    }
    return RoundDecimals(a, 8) == RoundDecimals(b, 8);
}

} // namespace

bool PointInTriangle(const PUNKT3D &a, const PUNKT3D &b, const PUNKT3D &c, const PUNKT3D &p)
{
    const double T = TriangleArea(a, b, c);
    // An edge whose line passes through p counts as zero area: a=(0,0,0), b=(2,0,0), c=(0,2,0),
    // p=(1,1,0) gives T=2 against 1+0+1, so p is inside.
    const double Ta = PointOnLine(p, {a, a - b}) ? 0.0 : TriangleArea(a, b, p);
    const double Tb = PointOnLine(p, {b, b - c}) ? 0.0 : TriangleArea(b, c, p);
    const double Tc = PointOnLine(p, {c, c - a}) ? 0.0 : TriangleArea(c, a, p);
    return SameTo8Decimals(T, Ta + Tb + Tc);
}

bool PointOnSegment(const PUNKT3D &p, const TLine &line)
{
    if (!PointOnLine(p, line))
        return false;
    const PUNKT3D rel = p - line.P0;
    const double r[3] = {rel.x, rel.y, rel.z};
    const double d[3] = {line.d.x, line.d.y, line.d.z};
    for (int i = 0; i < 3; ++i) {
        // Components where the offset or the direction is zero are skipped: P0=(0,0,0), d=(2,0,0),
        // p=(3,0,0) gives t=1.5, so p is refused.
        const double t = (r[i] == 0.0 || d[i] == 0.0) ? 0.0 : r[i] / d[i];
        if (t < 0.0 || t > 1.0)
            return false;
    }
    return true;
}

bool LinePlaneIntersection(const TLine &line, const TPlane &plane, PUNKT3D &X)
{
    PUNKT3D n;
    CrossPunkt3D(n, plane.u, plane.w);
    VecNormalize(n, n);
    const double den = DotPunkt3D(n, line.d);
    if (den == 0.0)
        return false;
    // Solved from n·(P0 + t d) = n·Q; parallel u and w make n and den zero, so the line is
    // refused.
    const double t = (DotPunkt3D(n, plane.Q) - DotPunkt3D(n, line.P0)) / den;
    X = line.P0 + t * line.d;
    return true;
}

bool BoxesOverlap(const TBox &a, const TBox &b)
{
    for (int axis = 0; axis < 3; ++axis) {
        const double amin = a[2 * axis], amax = a[2 * axis + 1];
        const double bmin = b[2 * axis], bmax = b[2 * axis + 1];
        if (!(amin <= bmax && amax >= bmin))
            return false;
    }
    return true;
}

double RoundDecimals(double x, int digits) { return RoundToDigits(x, digits); }

double PolyEval(double x, const TVector &c)
{
    if (c.empty())
        return 0.0;
    double v = c.back();
    // k-- > 0 counts down to 0 without wrapping the unsigned index: c={1,2,3} at x=2 gives 3, then
    // 8, then 17.
    for (std::size_t k = c.size() - 1; k-- > 0;)
        v = v * x + c[k];
    return v;
}

void PolyThroughPoints(TVector &c, const TVector &xs, const TVector &ys)
{
    const int N = static_cast<int>(xs.size());
    c.assign(N, 0.0);
    if (N == 0)
        return;
    // s[k] becomes the x^k coefficient of the product of the factors (x - xs[i]), its leading 1
    // left implicit: xs={x0,x1} gives s={x0 x1, -(x0+x1)}.
    TVector s(N, 0.0);
    s[N - 1] = -xs[0];
    for (int i = 1; i <= N - 1; ++i) {
        for (int j = N - 1 - i; j <= N - 2; ++j)
            s[j] -= xs[i] * s[j + 1];
        s[N - 1] -= xs[i];
    }
    for (int j = 0; j < N; ++j) {
        // phi is that product's derivative at xs[j], which is the product of xs[j] - xs[k] for k ≠
        // j; repeated xs make it zero, and that point is then left out.
        double phi = N;
        for (int k = N - 1; k >= 1; --k)
            phi = k * s[k] + xs[j] * phi;
        const double f = phi == 0.0 ? 0.0 : ys[j] / phi;
        double b = 1.0;
        // Dividing the product by (x - xs[j]) puts the coefficients of the Lagrange basis
        // numerator in b, and each is added to c scaled by ys[j] / phi.
        for (int k = N - 1; k >= 0; --k) {
            c[k] += b * f;
            b = s[k] + xs[j] * b;
        }
    }
}
