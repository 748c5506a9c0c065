#include "T_PUNKT.h"

#include <cmath>

void AddPunkt3D(PUNKT3D &r, const PUNKT3D &a, const PUNKT3D &b) { r = {a.x + b.x, a.y + b.y, a.z + b.z}; }
void SubPunkt3D(PUNKT3D &r, const PUNKT3D &a, const PUNKT3D &b) { r = {a.x - b.x, a.y - b.y, a.z - b.z}; }
void ScalePunkt3D(PUNKT3D &r, const PUNKT3D &a, double s) { r = {s * a.x, s * a.y, s * a.z}; }
double DotPunkt3D(const PUNKT3D &a, const PUNKT3D &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

void CrossPunkt3D(PUNKT3D &r, const PUNKT3D &a, const PUNKT3D &b)
{
    r = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double LengthPunkt3D(const PUNKT3D &a) { return std::sqrt(DotPunkt3D(a, a)); }

double DistancePunkt3D(const PUNKT3D &a, const PUNKT3D &b) { return LengthPunkt3D(a - b); }

void NormalizePunkt3D(PUNKT3D &r, const PUNKT3D &a)
{
    const double l = LengthPunkt3D(a);
    r = {a.x / l, a.y / l, a.z / l};
}

bool IntersectLinePlane(const PUNKT3D line[2], const PUNKT3D plane[3], PUNKT3D &p)
{
    PUNKT3D n;
    CrossPunkt3D(n, plane[1], plane[2]);
    const double d = DotPunkt3D(n, line[1]);
    if (d == 0.0)
        return false;
    const double t = (DotPunkt3D(n, plane[0]) - DotPunkt3D(n, line[0])) / d;
    p = line[0] + t * line[1];
    return true;
}

TPUNKT::TPUNKT(TPAN *owner) : MirrorPartner(this), Owner(owner) {}
