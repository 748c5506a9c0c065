#include "T_Pan2D.h"

#include <cmath>

void tpan2D::SetGeometry(const PUNKT3D &start, const PUNKT3D &end)
{
    Start = {start.x, 0.0, start.z};
    End = {end.x, 0.0, end.z};
    MidPoint = {(Start.x + End.x) / 2.0, 0.0, (Start.z + End.z) / 2.0};
    QuarterPoint = {(Start.x + MidPoint.x) / 2.0, 0.0, (Start.z + MidPoint.z) / 2.0};
    ThreeQuarterPoint = {(MidPoint.x + End.x) / 2.0, 0.0, (MidPoint.z + End.z) / 2.0};
    Length = std::hypot(End.x - Start.x, End.z - Start.z);
    ComputeNormal();
}

void tpan2D::ComputeNormal()
{
    // Normalised (Start - End) x (End - (End.x, 1, End.z)); a panel of length 0
    // keeps a zero normal.
    const double nx = Start.z - End.z;
    const double nz = End.x - Start.x;
    double l = std::sqrt(nx * nx + nz * nz);
    if (l == 0.0)
        l = 1.0;
    Normal = {nx / l, 0.0, nz / l};
}

double Pan2DInfluence(const tpan2D &v, const tpan2D &c)
{
    const double dx = c.ThreeQuarterPoint.x - v.QuarterPoint.x;
    const double dz = c.ThreeQuarterPoint.z - v.QuarterPoint.z;
    const double r = std::sqrt(dx * dx + dz * dz);
    // Unit tangent of the vortex's velocity at the control point: (-dz, 0, dx) / r.
    const double tn = (-dz * c.Normal.x + dx * c.Normal.z) / r;
    return -tn / r;
}
