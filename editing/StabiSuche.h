#pragma once
// The search for the angle of attack at which the stability margin reaches a
// wanted value: nested intervals, or Brent's zero finder in reverse
// communication. The margin at an angle comes from the host (a design
// calculation in the main window), so the searches run without a window.
#include <cstdint>
#include <string>

// The state Brent's method keeps between its steps.
struct TBrentState {
    double sa = 0, sb = 0, c = 0, d = 0, e = 0, fa = 0, fb = 0, fc = 0, machep = 0;
};

// One step of Brent's method. Start with status 0; after every call evaluate
// the function at arg and pass the value back in the next call. Returns in
// status: > 0 evaluate at arg and call again; 0 arg is the root estimate;
// -1 the function has the same sign at a and b.
void BrentZeroStep(TBrentState &s, double a, double b, double t, double &arg, std::int32_t &status,
                   double value);

// What a search needs of its window.
class TStabilitySearchHost {
public:
    virtual ~TStabilitySearchHost() = default;
    // The stability margin after a design calculation at the angle.
    virtual double MarginAt(double alpha) = 0;
    // Serves the window; true when the user asked to stop.
    virtual bool StopRequested() = 0;
    virtual void ShowInterval(double left, double right) = 0;
    virtual void ShowRun(int i) = 0;
    virtual void ShowMargin(double margin, double alpha) = 0;
    virtual void ShowBracket(double minimum, double maximum) = 0;
    virtual void ShowStatus(std::int32_t status) = 0;
    // The iteration limit was passed: the limit field turns red.
    virtual void LimitPassed() = 0;
    virtual void Message(const std::string &text) = 0;
};

struct TNestedIntervalInput {
    double Tolerance = 0.000001;
    double Wanted = 7.0;
    double Left = 0.0, Right = 12.0;
    int Limit = 30;
};

struct TBrentInput {
    double Tolerance = 0.000001;
    double Wanted = 7.0;
    double A = 0.0, B = 12.0;
    double T = 1e-10;  // angle tolerance of the method
    int Limit = 30;
    bool StopOnConvergenceLoss = true;
};

// How a search ended.
enum class TSearchEnd { Reached, Stopped, LimitPassed, ConvergenceLost };

// Bisection on the angle; assumes the margin falls as the angle grows.
TSearchEnd NestedIntervalSearch(const TNestedIntervalInput &in, TStabilitySearchHost &host);
TSearchEnd BrentSearch(const TBrentInput &in, TStabilitySearchHost &host, TBrentState &state);

inline const char *const LimitPassedText = "Max-Iter überschritten !";
inline const char *const ConvergenceLostText =
    "Konvergenzverlust ! , Gewünschtes Stabimaß liegt außerhalb der Grenzen !!";
