#pragma once
// Forces and moments of a solved vortex lattice: the Kutta-Joukowski force on
// every bound and chordwise vortex element, summed per strip, per wing and for
// the aircraft, with the inviscid coefficients, the flight speed for the
// current lift coefficient, the section Reynolds numbers, the lines of action
// and the moment coefficients. Fills the inviscid columns of every wing's
// spanwise result table.
//
// Forces are per unit dynamic quantity (circulations in units of the free-
// stream speed); only ratios and coefficients are formed from them.
#include "CalcObserver.h"
#include "T_PUNKT.h"

#include <array>
#include <vector>

class TFLAECHE;

// Columns of the spanwise result table written by the force computation.
enum TForceColumn : int {
    ColCirculation = 0,   // ca_l * c / 2 [m]
    ColLiftCoeff = 1,     // ca_l
    ColInducedDrag = 2,   // cwi_l
    ColInducedAngle = 3,  // [deg]
    ColChord = 4,         // [m]
    ColStripWidth = 5,    // in the y-z plane [m]
    ColReynolds = 9,
    ColStripForce = 10,   // Vector
    ColStripNormal = 11,  // Vector
    ColSegmentIndex = 12,
    ColLeadingEdge = 27,  // Point
    ColTrailingEdge = 28, // Point
};

// The main window's "Wasser / Luft" switch: Reynolds numbers for water.
extern bool ReynoldsInWater;

// Reynolds number per metre of chord and metre per second.
constexpr double ReynoldsFactorAir = 69930.0;
constexpr double ReynoldsFactorWater = 909090.0;
constexpr double StandardGravity = 9.8065;

// Moment sums of forces at positions relative to a reference point. Each
// force contributes its moment r x F with the body-axis components of the
// force, so the sums do not depend on where the aircraft sits in its frame.
// The signs are those of the drag/side-force/lift form at zero angle of
// attack and sideslip (drag along +x, side force along +y, lift along +z):
// x and z are the negated components of r x F, y is its own component.
struct TMoments {
    double x = 0.0, y = 0.0, z = 0.0;
    void Add(const PUNKT3D &f, const PUNKT3D &at)
    {
        x += f.y * at.z - f.z * at.y;
        y += f.x * at.z - f.z * at.x;
        z += f.x * at.y - f.y * at.x;
    }
};

// What the force computation needs of the aircraft.
struct TForceSetup {
    PUNKT3D FreeStream; // unit free-stream vector
    PUNKT3D LiftDir;
    PUNKT3D SideDir;
    double TotalMass = 0.0;
    double AirDensity = 0.0;
    double TotalProjectedArea = 0.0; // S1: lift and pitch
    double TotalArea = 0.0;          // S2: drag, roll and yaw
    double TotalSideArea = 0.0;      // Ss: side force
    double RefChord = 0.0;
    bool Water = false; // Reynolds numbers for water instead of air
};

// The aircraft results of the force computation.
struct TForceResult {
    PUNKT3D TotalForce;
    double CA = 0.0, CQ = 0.0, CWi = 0.0;
    double FlightSpeed = 0.0; // 0 where it has no meaning (no lift, no area, no density)
    double LiftCentreX = 0.0; // x of the lift's line of action
    double DragCentreZ = 0.0; // z of the induced drag's line of action
    double LiftCentreY = 0.0;
    std::array<double, 2> SideForceCentre{}; // z, x
    double DragCentre = 0.0;                 // y of the induced drag's line of action
    std::array<double, 3> MomentCoeffOrigin{};
    PUNKT3D MomentReference;
    std::array<double, 3> MomentCoeffRef{};
};

// Computes every panel's forces, the wings' forces and coefficients and their
// result-table columns, and the aircraft results. Status text 63. Returns
// false when a stop was requested (what was written so far stays; res is
// then incomplete).
//
// Where a quotient has no meaning (a strip of zero chord or width, a zero
// local lift coefficient for the induced angle, a zero area, chord, density
// or aircraft lift for the flight speed) the value is 0, never an infinity.
bool ComputeForces(const std::vector<TFLAECHE *> &wings, const TForceSetup &setup, TForceResult &res,
                   TCalcObserver &observer);
