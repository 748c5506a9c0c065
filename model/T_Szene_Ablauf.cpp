/*
 * Drives one lattice run through the caller's steps: optional alignment passes, then a final build
 * and solve with the wake as it lies, then the forces.
 */
#include "T_Szene_Ablauf.h"

TRunEnd RunLatticePasses(TLatticeRunSteps &steps, int wakeElementCount, bool single, bool complete)
{
    if (!single && !complete) {
        steps.RefreshControls();
        steps.FindPenetrationPoints();
        steps.RedrawViews();
    } else {
        // With 4 wake elements, single gives 4 passes, and complete alone gives 1 pass aligning
        // elements 1 to 4.
        const int passes = single ? wakeElementCount : 1;
        for (int l = 1; l <= passes; ++l) {
            steps.RefreshControls();
            steps.RedrawViews();
            steps.ClearCoefficients();
            // A false build means a stop was seen, so the run ends before solving and no forces
            // follow.
            if (!steps.BuildInfluenceMatrix())
                return TRunEnd::Stopped;
            steps.SolveLinearSystem();
            steps.SetTrailingVortexStrengths();
            // Complete alignment re-aligns every element from l on; element-
            // by-element alignment only element l.
            const int last = complete ? wakeElementCount : l;
            for (int k = l; k <= last; ++k) {
                steps.AlignWakeElement(k);
                steps.FindPenetrationPoints();
                steps.RedrawViews();
            }
        }
    }
    // The final system with the wake as it now lies.
    steps.ClearCoefficients();
    // Only the final system presets the bound strengths before its build; the passes do not.
    steps.PresetBoundStrengths();
    if (!steps.BuildInfluenceMatrix())
        return TRunEnd::Stopped;
    steps.SolveLinearSystem();
    steps.SetTrailingVortexStrengths();
    // A stop after the final solve skips the forces, and a stop during them still ends as
    // StoppedLater.
    if (steps.StopRequested())
        return TRunEnd::StoppedLater;
    steps.ComputeForces();
    return steps.StopRequested() ? TRunEnd::StoppedLater : TRunEnd::Completed;
}
