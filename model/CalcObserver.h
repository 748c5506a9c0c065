#pragma once
// How a running vortex-lattice calculation talks to whoever shows it.
//
// The model never touches a window: it reports its status texts (by number),
// the progress bars and the moments when pending events may be processed, and
// asks whether a stop was requested, all through this interface. The main
// window implements it; tests and benchmarks use the silent default.
#include <atomic>
#include <chrono>
#include <string>

// Global state of the current calculation, shared by the model and the window.
extern bool ResultsValid;        // the last run matches the model
extern bool SectionResultsValid; // the spanwise section results of the last design calculation
extern bool CalculationRunning;
extern std::atomic<bool> StopRequested; // set by the stop buttons, polled by every calculation loop

// Why a solution was refused.
enum class TSolverFailure {
    None,
    Singular,   // zero pivot or numerically singular system (degenerate lattice)
    NotFinite,  // the system or its solution holds infinities or NaN
    OutOfMemory, // the memory for the system or the threads did not suffice
};

class TCalcObserver {
public:
    virtual ~TCalcObserver() = default;
    // Status text by number (60 matrix, 61 solution, 62 wake element with the
    // element number in suffix, 63 forces, 64 spanwise results).
    virtual void ShowStatus(int /*textNumber*/, int /*suffix*/ = -1) {}
    virtual void ClearStatus() {}
    // Both progress bars get the same range and position.
    virtual void SetProgressRange(int /*minimum*/, int /*maximum*/) {}
    virtual void SetProgress(int /*position*/) {}
    // Pending events may be processed now. The model calls this from the
    // thread that started the calculation, at most about every 30 ms.
    virtual void ProcessMessages() {}
    virtual bool IsStopRequested() const { return StopRequested.load(std::memory_order_relaxed); }
    virtual void RefreshControls() {}
    virtual void RedrawViews() {}
    // The panel system was rebuilt: marks of an earlier symmetry check no
    // longer apply.
    virtual void SymmetryCheckOff() {}
    // The equation system could not be solved; the run ends without results.
    virtual void SolverFailed(TSolverFailure /*why*/) {}
    // After the spanwise results: strips whose section analysis gave no
    // usable numbers (their values are marked not valid) and strips whose
    // flapped contour could not be built (analysed without the flap).
    virtual void SectionProblems(int /*invalidStrips*/, int /*unflappedStrips*/) {}
};

// Reports nothing and never stops on its own: for tests, benchmarks and
// calculations without a window.
class TSilentObserver final : public TCalcObserver {};

// The observer every calculation reports to; a silent one unless the window
// installs its own. SetCalcObserver(nullptr) restores the silent one.
TCalcObserver &CalcObserver();
void SetCalcObserver(TCalcObserver *observer);

// A calculation step that saw a stop request hands the window back: both
// progress bars to 0, calculation flag off, views redrawn, status cleared.
void AbandonCalculation(TCalcObserver &observer);

// A clear German text for a refused solution.
std::string SolverFailureText(TSolverFailure why);

// Lets a loop hand control to the observer at most every interval. The
// interval runs from the last hand-over of any throttle, not from the start
// of this loop: a calculation made of many loops shorter than the interval
// (the runs of a design calculation or sweep on a small aircraft) still lets
// pending events, among them a stop click, through at the interval.
class TPollThrottle {
public:
    explicit TPollThrottle(TCalcObserver &observer, std::chrono::milliseconds interval = std::chrono::milliseconds(30))
        : Observer(observer), Interval(interval)
    {
    }
    // When the interval has passed: sets the progress position (when one is
    // given) and processes messages. Returns whether a stop is requested.
    bool Poll(int progress = -1)
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        if (now - std::chrono::steady_clock::duration(LastHandOver.load(std::memory_order_relaxed)) >= Interval) {
            LastHandOver.store(now.count(), std::memory_order_relaxed);
            if (progress >= 0)
                Observer.SetProgress(progress);
            Observer.ProcessMessages();
        }
        return Observer.IsStopRequested();
    }

private:
    TCalcObserver &Observer;
    std::chrono::milliseconds Interval;
    inline static std::atomic<std::chrono::steady_clock::rep> LastHandOver{0};
};
