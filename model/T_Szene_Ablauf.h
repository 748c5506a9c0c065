#pragma once
// The solver passes of one vortex-lattice run, from the prepared and collected
// panel system to the forces, with the two wake-alignment switches:
//
// - neither: penetration test, one matrix build;
// - element by element (`single`): one pass per wake element l, each building
//   and solving the system and then aligning element l;
// - complete (`complete`): one pass that solves once and then aligns every
//   element in turn;
// - both: one pass per wake element l, each re-aligning elements l .. N.
//
// Every alignment is followed by the penetration test and a redraw. After the
// passes the system is built and solved once more with the final wake, and
// the forces follow unless a stop was requested.
//
// The steps themselves are supplied by the caller (the scene), so that the
// order can be checked on its own.
class TLatticeRunSteps {
public:
    virtual ~TLatticeRunSteps() = default;
    virtual void RefreshControls() = 0;
    virtual void RedrawViews() = 0;
    virtual void ClearCoefficients() = 0;
    virtual void PresetBoundStrengths() = 0; // every bound strength := 99999
    // Returns false when a stop was requested.
    virtual bool BuildInfluenceMatrix() = 0;
    virtual void SolveLinearSystem() = 0;
    virtual void SetTrailingVortexStrengths() = 0;
    virtual void AlignWakeElement(int k) = 0;
    virtual void FindPenetrationPoints() = 0;
    virtual void ComputeForces() = 0;
    virtual bool StopRequested() const = 0;
};

enum class TRunEnd {
    Completed,     // forces computed
    Stopped,       // a matrix build saw a stop: the run ended there
    StoppedLater,  // a stop during the final solution: no forces
};

TRunEnd RunLatticePasses(TLatticeRunSteps &steps, int wakeElementCount, bool single, bool complete);
