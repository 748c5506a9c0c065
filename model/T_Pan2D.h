#pragma once
// Panels of the two-dimensional lumped-vortex analysis of a camber line: a
// vortex at the quarter point and the control point at the three-quarter
// point of each panel.
#include "T_PUNKT.h"

#include <vector>

struct TEinfluss {
    double Value = 0.0;
};

class tpan2D {
public:
    PUNKT3D Start;             // end nearer the nose
    PUNKT3D QuarterPoint;      // vortex position
    PUNKT3D MidPoint;
    PUNKT3D ThreeQuarterPoint; // control point
    PUNKT3D End;               // end nearer the trailing edge
    double Gamma = 0.0;
    double Length = 0.0;
    double RightHandSide = 0.0; // free stream along the normal
    // One coefficient per panel of the analysis, in panel order: entry k is
    // the influence of vortex panel k on this panel's control point.
    std::vector<TEinfluss> Influences;
    PUNKT3D Normal; // unit normal, up for a panel running front to back

    // Sets Start/End-derived points, Length and Normal from Start and End.
    void SetGeometry(const PUNKT3D &start, const PUNKT3D &end);
    void ComputeNormal();
};

// Influence of the vortex of panel v on the control point of panel c.
double Pan2DInfluence(const tpan2D &v, const tpan2D &c);
