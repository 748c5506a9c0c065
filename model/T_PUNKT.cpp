/*
 * Intersects a line with a plane, and builds points that start as their own mirror partner.
 */
#include "T_PUNKT.h"

bool IntersectLinePlane(const PUNKT3D line[2], const PUNKT3D plane[3], PUNKT3D &p)
{
    PUNKT3D n;
    CrossPunkt3D(n, plane[1], plane[2]);
    const double d = DotPunkt3D(n, line[1]);
    if (d == 0.0)
        return false;
    // Solves n·(A + tB) = n·P for t, with n = U x W.
    const double t = (DotPunkt3D(n, plane[0]) - DotPunkt3D(n, line[0])) / d;
    p = line[0] + t * line[1];
    return true;
}

TPUNKT::TPUNKT(TPAN *owner) : MirrorPartner(this), Owner(owner) {}
