#pragma once
// One quadrilateral cell of a lifting surface's vortex lattice.
//
// Corners 3 and 2 lie on the panel's leading side, 0 and 1 on its trailing
// side; the edge 3-0 is the left edge (towards the previous strip), 2-1 the
// right edge. A panel owns its corners, its bound vortex, the segments of its
// two trailing legs and its row of the equation system.
#include "T_LIST2D.h"
#include "T_PUNKT.h"
#include "T_Wirbel.h"
#include "ViewColours.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TLIST2D;

class TPAN {
public:
    TPAN();
    virtual ~TPAN();
    TPAN(const TPAN &) = delete;
    TPAN &operator=(const TPAN &) = delete;

    TPUNKT *GetCorner(int index) const;
    void SetCorner(int index, double x, double y, double z);
    void SetCornerColors(const Farbe4 &rgba);
    void UpdateBox();
    // Normal, area and extents, vortex points and control point; called once
    // all four corners are set. The control point lies at controlPointPos per
    // cent of the chord where the owning segment overlaps a fuselage, else at
    // three quarters of the chord.
    void ComputeGeometry(bool fuselageOverlap, double controlPointPos);
    // The same with the rule of the owning segment: segment SegmentIndex of
    // wing WingIndex of the current scene's aircraft (three quarters when
    // there is no such segment).
    void ComputeGeometry();

    std::array<double, 6> Box{};
    PUNKT3D BoundVector;
    PUNKT3D BoundMid;
    PUNKT3D ChordVector;
    PUNKT3D ChordMid;
    double BoundStrength = 0.0;
    double ChordStrength = 0.0;
    PUNKT3D BoundForce;
    PUNKT3D ChordForce;
    double StartCirculation = 0.0;
    double NormalVelocity = 0.0;
    double Area = 0.0;
    double Length = 0.0;
    double Width = 0.0;
    std::int32_t Number = 0;
    std::int32_t WingIndex = 0;
    std::int32_t SegmentIndex = 0;
    std::int32_t SegmentStripIndex = 0;
    std::int32_t ChordIndex = 0;
    std::int32_t StripIndex = 0;
    std::int32_t Side = 1;
    TLIST2D *Grid = nullptr;
    std::unique_ptr<TWirbel> BoundVortex;
    std::vector<std::unique_ptr<TWirbel>> TrailingLeft;
    std::vector<std::unique_ptr<TWirbel>> TrailingRight;
    PUNKT3D ControlPoint;
    PUNKT3D LeadCornerLeft, LeadCornerRight;
    PUNKT3D BoundStart, BoundEnd;
    PUNKT3D RearPointLeft, RearPointRight;
    PUNKT3D TrailCornerLeft, TrailCornerRight;
    bool Checkered = false;
    std::vector<std::unique_ptr<TPUNKT>> Corners;
    PUNKT3D Normal;
    PUNKT3D ForceVector;
    // [0] filled, [1] and [2] drawing state, [3] hidden lines, [4] trailing
    // vortices, [5] bound vortex, [6] normal vector, [7] force vector.
    std::array<std::uint8_t, 8> DisplayFlags{};
};

// The number the next panel will take; it only ever grows.
std::int32_t NextPanelNumber();

// Unit normal of a panel with the corners p0..p3: the mean of
// (p0 - p1) x (p1 - p2) and (p2 - p3) x (p3 - p0), normalised; the zero
// vector for a degenerate panel. Needs no panel object (and takes no number).
PUNKT3D PanelNormal(const PUNKT3D &p0, const PUNKT3D &p1, const PUNKT3D &p2, const PUNKT3D &p3);

// Calls fn with every panel of a panel grid (rows of panels, gaps skipped).
template <class Fn> void ForEachPanel(const TLIST2D &grid, Fn &&fn)
{
    for (const auto &row : grid.Rows)
        for (void *item : row)
            if (item)
                fn(*static_cast<TPAN *>(item));
}
