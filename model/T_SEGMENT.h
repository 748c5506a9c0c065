#pragma once
// One segment of a lifting surface: the values of its outer edge (width,
// chord, twist, dihedral, sweep, profile, flap, paneling) and the five lists
// of 3D sections that the surface's geometry rebuild fills from them.
//
// The sign of Width gives the side: positive builds towards +y (right),
// negative towards -y (left). The inner-edge values come from the neighbour
// nearer the root or from the root itself (TFLAECHE::GetSegmentChords etc.).
#include <cstdint>
#include <memory>
#include <vector>

class TProfil;

// An owned list of sections (profiles used as 3D point lists).
using TSectionList = std::vector<std::unique_ptr<TProfil>>;

class TSEGMENT {
public:
    // Defaults, a new id from NextSegmentId, an empty profile, empty lists.
    TSEGMENT();
    virtual ~TSEGMENT();
    TSEGMENT(const TSEGMENT &) = delete;
    TSEGMENT &operator=(const TSEGMENT &) = delete;

    // A new segment (new id) with the stored values and a copy of the
    // profile; the section lists stay empty until the surface is rebuilt.
    TSEGMENT *Clone() const;

    bool FuselageOverlap = false;
    double ControlPointPos = 75.0;    // % of panel chord, used with FuselageOverlap
    double SweepDepthAbs = 0.0;       // derived by the rebuild
    double SweepDepthRel = 0.0;       // derived by the rebuild
    std::int32_t Id = 0;
    double Width = 0.0;               // m, sign = side
    double Chord = 0.0;               // m, outer edge
    double ChordRefPoint = 0.0;       // % of chord, editing only
    double Sweep = 0.0;               // deg, leading edge, positive backwards
    double SweepRefPoint = 0.0;       // % of chord, editing only
    double Twist = 0.0;               // deg, outer edge, positive nose up
    double Dihedral = 0.0;            // deg, positive raises the outer edge
    std::int32_t SpanwisePanels = 1;  // 0 and 1 both give one strip
    double FlapChordLeft = 25.0;      // % of chord at the left edge (smaller y)
    double FlapChordRight = 25.0;     // % of chord at the right edge (larger y)
    double FlapAngle = 0.0;           // deg, positive trailing edge down
    double SavedFlapAngle = 0.0;      // kept by the total-polar sweep
    std::int32_t FlapGroup = 0;
    bool FlapInverse = false;
    std::unique_ptr<TProfil> Profile; // outer-edge profile; file name "strak": blended
    bool ManualCoefficients = false;
    double Alfa0Manual = 0.0;         // deg
    double Cm0Manual = 0.0;
    std::uint8_t Distribution = 3;    // spanwise: 0 SIN_L, 1 SIN_R, 2 COS, 3 LINEAR

    TSectionList SectionProfiles;     // mean lines per station, flap undeflected
    TSectionList CamberSections;      // mean lines per station, flap deflected
    TSectionList DrawSections;        // plan-view stations (before twist, dihedral, setting angle)
    TSectionList SurfaceSections;     // the two edge contours, flap undeflected
    TSectionList VolumeSections;      // the two edge contours, flap deflected
};
