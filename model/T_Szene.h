#pragma once
// The scene: the aircraft, the scene's name and the flat lists of all
// computation and volume panels one vortex-lattice run works on, with the
// solver steps and the order of a run. The program holds one scene in the
// global Szene.
#include "CalcObserver.h"
#include "LinearSystem.h"
#include "T_FLUGZEUG.h"
#include "T_PAN.h"
#include "VortexLattice.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TVortexField;

class TSZENE {
public:
    // Empty lists, name "Noname"; segment numbers of the new scene start at 1.
    // The caller assigns the aircraft.
    TSZENE();
    virtual ~TSZENE();
    TSZENE(const TSZENE &) = delete;
    TSZENE &operator=(const TSZENE &) = delete;

    // Biot-Savart (see T_Wirbel.h). InducedVelocityAt subtracts the velocity
    // of every segment of the aircraft from v, which the caller presets to
    // the free-stream direction.
    static PUNKT3D InducedVelocity(const TWirbel &segment, const PUNKT3D &p);
    void InducedVelocityAt(const PUNKT3D &p, PUNKT3D &v) const;
    static double BoundVortexInfluence(const TWirbel &segment, const TPAN &panel);
    static double LeftLegInfluence(const TWirbel &segment, const TPAN &panel);
    static double RightLegInfluence(const TWirbel &segment, const TPAN &panel);

    // The solver steps, reporting to CalcObserver().
    void CollectPanels();
    void CollectVolumePanels();
    void ComputeStartCirculation();
    // Status 60; false when a stop was requested.
    bool BuildInfluenceMatrix();
    // Status 61; writes every bound strength when Solved.
    TSolveStatus SolveLinearSystem();
    void SetTrailingVortexStrengths();

    // One vortex-lattice run in the order the run driver needs: rebuild,
    // density, reference values, panels, start circulation, the optional
    // wake-alignment passes (element by element and/or complete), the final
    // system, its solution, the trailing strengths and the forces. Sets
    // ResultsValid unless stopped; leaves CalculationRunning set when it
    // runs to the end. Returns whether the run reached its end.
    // Memory that does not suffice (for the influence matrix or the threads)
    // ends the run as a failed solve does: told to the observer, no results,
    // stop requested, the system's memory handed back.
    bool Run(bool alignEachElement, bool alignComplete);

    // Wake alignment and forces of a run.
    void AlignWakeElement(int element, TVortexField *field = nullptr);
    void ComputeForces();
    // Section analysis of every strip and the aircraft totals after the last
    // run of a design calculation (T_Szene_Ergebnisse.cpp). Memory that does
    // not suffice ends it as it ends a run.
    void ComputeResults();

    static double DensityAtAltitude(double h);
    static double AltitudeAtDensity(double rho);

    // The equation system of the last run as text (nothing when a stop was
    // requested); throws std::runtime_error when the file cannot be written.
    // The run keeps only the factored matrix, so the matrix as built is
    // built again for the file from the vortex system as the run left it.
    void WriteLinearSystem(const std::string &fileName) const;

    // The equation system kept from run to run, and a way to make the next
    // run build and factor it afresh (the comparison of the angle-sweep
    // benchmark).
    const TLatticeSystem &KeptSystem() const { return System; }
    void DiscardFactors() { System.Reusable = false; }

    std::vector<TPAN *> VolumePanels; // not owned
    std::vector<TPAN *> Panels;       // not owned; one per unknown
    std::string Name = "Noname";
    std::unique_ptr<TFLUGZEUG> Aircraft;
    bool ShowAxes = false;

private:
    // The equation system of the runs: its storage and its factors kept from
    // run to run, so that alignment passes and angle sweeps reuse them.
    TLatticeSystem System;
    bool RunSteps(bool alignEachElement, bool alignComplete);
    // Runs the work; memory (or a thread) it could not have ends the
    // calculation with EndWithoutMemory, and the result is false.
    bool WithinMemory(const std::function<void()> &work);
    void EndWithoutMemory();
    // Ends a run early: calculation flag off, window refreshed, status cleared.
    void EndRun();
    void ResetRows();
    // Solves; false when the system could not be solved (not on a stop).
    bool SolveAndCheck();
};

// The current scene.
extern TSZENE *Szene;

// The current scene's aircraft; nullptr when there is no scene or no aircraft.
inline TFLUGZEUG *SceneAircraft() { return Szene ? Szene->Aircraft.get() : nullptr; }

// That aircraft's current wing; nullptr when there is none.
inline TFLAECHE *SceneCurrentWing()
{
    TFLUGZEUG *a = SceneAircraft();
    return a ? a->GetWing(a->CurrentWing) : nullptr;
}
