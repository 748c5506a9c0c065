#pragma once
// The vortex-lattice core on computation grids and flat panel lists: the
// horseshoe system of a grid, the influence matrix, its solution, the
// trailing-leg strengths and the dump of the equation system. The scene and
// the aircraft call these with their own panels, grids and flow vectors.
#include "CalcObserver.h"
#include "LinearSystem.h"
#include "T_PAN.h"

#include <array>
#include <string>
#include <vector>

class TLIST2D;

// Length of the last element of every trailing leg, standing in for the rest
// of the infinite wake.
constexpr double FarWakeLength = 99999.0;
// 4 pi of the right-hand side.
constexpr double FourPi = 12.566370614359172;

struct TWakeSettings {
    PUNKT3D Direction{1.0, 0.0, 0.0}; // initial direction of every wake element
    int ElementCount = 10;            // aligned elements per leg; one far element follows
    double Length = 1.0;              // total length of the aligned elements
};

// Bound vortices, trailing-leg pieces and straight wakes of every panel of a
// computation grid (strip = row, column 0 = leading panel). Existing legs of
// the panels are replaced.
void BuildGridVortexSystem(TLIST2D &grid, const TWakeSettings &wake);
// Appends the wake of one trailing leg to the left (side 0) or right (side 1)
// list of the panel, starting where the list ends.
void AddWakeElements(TPAN &panel, int side, const TWakeSettings &wake);

// Appends the panels of a grid strip by strip, column by column.
void AppendGridPanels(const TLIST2D &grid, std::vector<TPAN *> &panels);

// Start circulation pi * length * (v . n) and normal velocity of every panel.
void ComputeStartCirculation(const std::vector<TPAN *> &panels, const PUNKT3D &freeStream);

// Writes the equation system of the panels into sys, row i for panel i
// (row by row, reusing sys's storage): n coefficients and the right-hand side
// -4 pi (v . n). Unknown j is the horseshoe of panel j: its bound vortex plus
// the chordwise pieces and wake downstream of it on both strip edges. Rows
// are independent and built in parallel. Status text 60. Returns false when a
// stop was requested; the system is then marked incomplete.
bool BuildInfluenceMatrix(const std::vector<TPAN *> &panels, const PUNKT3D &freeStream, TCalcObserver &observer,
                          TDenseSystem &sys);

// The same system, but written plainly segment by segment, single-threaded:
// the reference for checks.
void BuildInfluenceMatrixPlain(const std::vector<TPAN *> &panels, const PUNKT3D &freeStream, TDenseSystem &sys);

// Solves the system of the panels in place (sys then holds the factors and
// the solution) and writes each panel's bound-vortex strength. Status text
// 61. On a singular, non-finite or incomplete system the strengths are left
// as they were.
TSolveStatus SolveLinearSystem(const std::vector<TPAN *> &panels, TDenseSystem &sys, TCalcObserver &observer);

// The equation system of a lattice kept from run to run, with what a later
// system of the same lattice can reuse when only wake elements moved (the
// passes of the wake alignment) or only the wake and the free stream changed
// (the points of an angle sweep): the factors of the last full system, and
// how far the wake's share of the rows has moved away from the factored one.
// Such a later system is solved from those factors by iterative refinement;
// its build computes only the kernels of the wake elements that moved since
// the previous build (at their new place, and at their old one unless the
// previous build moved them too). Where refinement
// does not converge within a few sweeps, the system is built in full and
// factored again.
struct TLatticeSystem {
    TDenseSystem Sys;                 // the last full system as built, then its factors
    std::vector<double> Signature;    // the lattice without its wake, for the comparison
    std::vector<std::array<int, 2>> WakeRange; // per leg with wake: its wake segments in the table
    std::vector<std::array<int, 2>> ColumnLegs; // per unknown: leg whose wake it subtracts, adds (-1: none)
    std::vector<double> WakeGeometry; // the wake segments at the last build: start, end, direction
    std::vector<double> WakeChange;   // per row and leg: the wake's kernel sum now minus factored (empty: 0)
    // The wake segments the last update moved (per segment, in WakeGeometry's
    // order; empty: none), and per row and leg the sum of their kernels at
    // their place now: a later update takes the kernels of those that move
    // again at their old place from these sums instead of computing them.
    std::vector<char> LastMoved;
    std::vector<double> LastMovedSum;
    std::vector<double> Rhs;          // right-hand sides of a pending update
    std::vector<double> StartRhs, StartSolution; // a right-hand side solved from the factors, and its solution
    bool Reusable = false;            // Sys holds the factors of a full system of this kind
    bool UpdatePending = false;       // the last build computed the wake's share only
    int Legs = 0;
    int FullBuilds = 0, Updates = 0;  // counts, for checks
    long MovedWakeSegments = 0;       // wake segments moved at updates (for checks)
    long WakeKernels = 0;             // wake kernels computed by updates, per row (for checks)
    int StartsReused = 0;             // updates started from the kept A0^-1 b (for checks)
};

// As BuildInfluenceMatrix, but on a kept system: only the wake's share when
// the lattice without its wake is the one of the factored system, else in full.
bool BuildInfluenceMatrix(const std::vector<TPAN *> &panels, const PUNKT3D &freeStream, TCalcObserver &observer,
                          TLatticeSystem &system);
// As SolveLinearSystem, on a kept system: from the factors where the build
// left an update, else by a new factorisation.
TSolveStatus SolveLinearSystem(const std::vector<TPAN *> &panels, const PUNKT3D &freeStream, TLatticeSystem &system,
                               TCalcObserver &observer);

// Strengths of the trailing legs of one grid from the summed bound strengths
// of the neighbouring strips.
void SetTrailingVortexStrengths(TLIST2D &grid);

// Writes the equation system of the panels: "DIM=", "EINFLUSSMATRIX_A" (the
// rows of asBuilt, the system as built, not as factored), "ZIELVEKTOR_B",
// "LOESUNGSVEKTOR_X" (the panels' bound strengths) sections, CR LF lines,
// numbers with 16 decimals and ".". Replaces the file only when written
// completely; throws std::runtime_error when it cannot be written.
void WriteLinearSystemFile(const std::string &fileName, const std::vector<TPAN *> &panels,
                           const TDenseSystem &asBuilt, TCalcObserver &observer);

// One number of the dump: at least one integer digit, exactly 16 decimals.
std::string FormatDumpNumber(double value);
