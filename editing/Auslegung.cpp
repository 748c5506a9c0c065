#include "Auslegung.h"

#include "CalcObserver.h"
#include "Numerik.h"
#include "Routinen.h"
#include "T_FLUGZEUG.h"
#include "T_Szene.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

constexpr double K = 57.29577951308232;  // degrees per radian
constexpr double DerivativeStep = 0.01;
constexpr double Gravity = 9.8065;
constexpr double ReynoldsFactor = 69930.0;
constexpr int AbortWaitMs = 150;

bool WithinAngleLimits(double a) { return a >= -90.0 && a <= 90.0; }

// How a step of the calculation ended. StoppedClose: a stop that still goes
// on to the closing steps (mode 1, and the last runs of mode 2).
enum class TStep { Ok, Stopped, StoppedClose, Failed };

class TDesignCalculation {
public:
    TDesignCalculation(TSZENE &scene, const TDesignInputs &in, TDesignHost &host)
        : Scene(scene), A(*scene.Aircraft), In(in), Host(host), SavedAlpha(in.Alpha)
    {
    }

    TDesignResult Execute(bool writeLinearSystem);

private:
    TSZENE &Scene;
    TFLUGZEUG &A;
    const TDesignInputs &In;
    TDesignHost &Host;
    double SavedAlpha;
    int I = 0;

    void Show(int i)
    {
        I = i;
        Host.ShowIteration(i);
    }
    TStep RunAtAngle(double a);
    TStep RunWithDerivatives(double a);
    void Abort();
    TStep Fail(int message);
    void ClosingSteps(bool writeLinearSystem);

    TStep Mode2();
    TStep Mode3();
    TStep Mode4();
    TStep Mode5();
};

void TDesignCalculation::Abort()
{
    Host.Wait(AbortWaitMs);
    A.Alpha = SavedAlpha;
    A.CA = In.CA;
    A.StaticMargin = In.StaticMargin;
    A.CgPosition.x = In.CgX;
    A.FlightSpeed = In.Speed;
    A.PreparePanelSystem();
    Host.PushUndoSnapshot();
    ResultsValid = false;
    CalculationRunning = false;
    Host.RefreshControls();
    Host.RedrawViews();
}

TStep TDesignCalculation::Fail(int message)
{
    Host.ShowMessage(message);
    Abort();
    return TStep::Failed;
}

TStep TDesignCalculation::RunAtAngle(double a)
{
    // An angle that is no number would only feed NaN into the lattice.
    if (!std::isfinite(a))
        return Fail(24);
    A.Alpha = a;
    const bool completed = Host.Run();
    if (StopRequested) {
        Abort();
        return TStep::Stopped;
    }
    if (!completed) {
        // The run's equation system was refused (the run said why): its
        // values must not feed the iteration.
        Abort();
        return TStep::Failed;
    }
    return TStep::Ok;
}

// The coefficient of the body-axis normal force, on the pitching moment's
// area. The moments are those of the force vectors about body axes, so the
// point on the x axis about which the pitching moment does not change with the
// angle divides the moment's change by this force's change. Divided by the
// lift's change instead, the neutral point would not move with the aircraft
// when the whole aircraft is moved along x (at 8 degrees a move of 1 m put it
// 1.7 cm astray), and the margin would depend on where the origin lies.
double NormalForceCoefficient(const TFLUGZEUG &a) { return Quotient(2.0 * a.TotalForce.z, a.TotalProjectedArea); }

TStep TDesignCalculation::RunWithDerivatives(double a)
{
    if (TStep s = RunAtAngle(a + DerivativeStep); s != TStep::Ok)
        return s;
    const double caPlus = A.CA, cmPlus = A.MomentCoeffOrigin[1], czPlus = NormalForceCoefficient(A);
    if (TStep s = RunAtAngle(a - DerivativeStep); s != TStep::Ok)
        return s;
    const double caMinus = A.CA, cmMinus = A.MomentCoeffOrigin[1], czMinus = NormalForceCoefficient(A);
    // Equal lift coefficients leave slope and neutral point undetermined.
    if (!(caMinus != caPlus))
        return Fail(24);
    A.LiftSlopeAngle = K * std::atan((caMinus - caPlus) / ((a - DerivativeStep) - (a + DerivativeStep)));
    A.NeutralPointX = -(cmMinus - cmPlus) / (czMinus - czPlus) * A.RefChord;
    if (!std::isfinite(A.NeutralPointX))
        return Fail(24);
    if (TStep s = RunAtAngle(a); s != TStep::Ok)
        return s;
    A.StaticMargin = (A.NeutralPointX - A.CgPosition.x) / A.RefChord * 100.0;
    A.MomentDirections[0] = 1;
    return TStep::Ok;
}

TStep TDesignCalculation::Mode2()
{
    Show(0);
    Show(1);
    double a0 = 0.0;
    if (TStep s = RunAtAngle(a0); s != TStep::Ok)
        return s;
    double ca0 = A.CA;
    Show(2);
    double a1 = 10.0 * (In.CA - ca0);
    if (TStep s = RunAtAngle(a1); s != TStep::Ok)
        return s;
    double ca1 = A.CA;
    double d = In.CA - A.CA;
    double slope = K * std::atan((ca1 - ca0) / (a1 - a0));
    do {
        Show(I + 1);
        a0 = a1;
        ca0 = ca1;
        a1 = A.Alpha + K * std::asin(d / slope);
        if (TStep s = RunAtAngle(a1); s != TStep::Ok)
            return s;
        ca1 = A.CA;
        slope = K * std::atan((ca1 - ca0) / (a1 - a0));
        d = In.CA - A.CA;
    } while (I <= A.MaxIterations && std::abs(d) >= 0.000001 && WithinAngleLimits(A.Alpha));

    // The final derivative runs go on to the closing steps even after a stop.
    const TStep last = RunWithDerivatives(a1);
    if (last == TStep::Stopped)
        return TStep::StoppedClose;
    if (last == TStep::Failed)
        return last;
    if (!WithinAngleLimits(A.Alpha))
        return Fail(28);
    // Ended by the iteration limit plainly short of the given coefficient
    // (a miss the CA field shows in its third decimal), as modes 3 and 4
    // end: with a limit of 1 a given CA of 3.5 ended at 3.18, shown as a
    // result. A limit of 1 or 2 that leaves a miss of some 1e-5 ends with
    // the last angle, as it always did.
    if (!(std::abs(d) < 0.001))
        return Fail(34);
    return TStep::Ok;
}

TStep TDesignCalculation::Mode3()
{
    Show(0);
    SavedAlpha = A.Alpha;
    double a0 = 0.0;
    if (TStep s = RunAtAngle(a0); s != TStep::Ok)
        return s;
    Show(1);
    const double ca0 = A.CA, cm0 = A.MomentCoeffOrigin[1], cz0 = NormalForceCoefficient(A);
    const double a1 = 10.0;
    Show(2);
    if (TStep s = RunAtAngle(a1); s != TStep::Ok)
        return s;
    const double ca1 = A.CA, cm1 = A.MomentCoeffOrigin[1], cz1 = NormalForceCoefficient(A);
    const double x1 = A.CgPosition.x, v1 = A.FlightSpeed;
    const double L = std::log(std::sqrt(ca1) * A.RefChord * v1 * ReynoldsFactor);
    // The start estimate of the neutral point, over the normal force as in
    // the derivative runs: over the lift it moved against the aircraft when
    // the aircraft was moved, and whether the iteration converged then
    // depended on where the origin lies.
    const double xN = -A.RefChord * (cm0 - cm1) / (cz0 - cz1);
    const double alpha0 = ca0 == ca1 ? a0 : LinearInterpolate(ca0, ca1, a0, a1, 0.0);
    const double k = (xN - x1) * ca1 / A.RefChord;
    const double s = (ca0 - ca1) / (a0 - a1) * K;
    const double limit = 360.0 * k / L / (2.0 * std::numbers::pi * s) * 100.0 - alpha0;
    if (In.StaticMargin < limit && Host.ShowMessage(48) == 7) {
        Abort();
        return TStep::Failed;
    }
    auto angleFor = [&](double m) { return 360.0 * k / ((m / 100.0) * 2.0 * std::numbers::pi * s) + alpha0; };

    // The last four points (margin, angle): the first three stay, the
    // fourth slot takes every later one.
    TVector margins, angles;
    auto record = [&](double angle) {
        if (margins.size() < 4) {
            margins.push_back(A.StaticMargin);
            angles.push_back(angle);
        } else {
            margins[3] = A.StaticMargin;
            angles[3] = angle;
        }
    };
    auto nextAngle = [&] {
        TVector c;
        PolyThroughPoints(c, margins, angles);
        return PolyEval(In.StaticMargin, c);
    };

    Show(3);
    double angle = angleFor(In.StaticMargin + 0.25);
    if (TStep st = RunWithDerivatives(angle); st != TStep::Ok)
        return st;
    record(angle);
    double m2 = In.StaticMargin - 0.25;
    if (m2 < 1.0)
        m2 = 1.0;
    Show(4);
    angle = angleFor(m2);
    if (TStep st = RunWithDerivatives(angle); st != TStep::Ok)
        return st;
    record(angle);
    double next = nextAngle();
    do {
        Show(I + 1);
        angle = next;
        if (TStep st = RunWithDerivatives(angle); st != TStep::Ok)
            return st;
        record(angle);
        next = nextAngle();
    } while (std::abs(A.StaticMargin - In.StaticMargin) >= 0.000005 && I <= A.MaxIterations &&
             WithinAngleLimits(A.Alpha) && !std::isnan(next));

    if (I > A.MaxIterations)
        return Fail(26);
    if (!WithinAngleLimits(A.Alpha) || std::isnan(next))
        return Fail(24);
    return TStep::Ok;
}

TStep TDesignCalculation::Mode4()
{
    Show(0);
    SavedAlpha = A.Alpha;
    Show(1);
    if (TStep s = RunWithDerivatives(0.0); s != TStep::Ok)
        return s;
    double a = 5.0;
    double delta = 0.0;
    do {
        Show(I + 1);
        if (TStep s = RunWithDerivatives(a); s != TStep::Ok)
            return s;
        const double alpha0 = a - K * std::asin(A.CA / A.LiftSlopeAngle);
        const double m = (A.NeutralPointX - A.CgPosition.x) * A.CA / A.RefChord;
        a = alpha0 + K * std::asin(A.RefChord * m / (A.LiftSlopeAngle * (A.NeutralPointX - In.CgX)));
        delta = A.CgPosition.x - In.CgX;
    } while (I <= A.MaxIterations && std::abs(delta) >= 0.000001 && WithinAngleLimits(A.Alpha) &&
             !std::isnan(a));

    A.MomentDirections[0] = 1;
    if (I > A.MaxIterations)
        return Fail(27);
    if (!WithinAngleLimits(A.Alpha) || std::isnan(a))
        return Fail(24);
    return TStep::Ok;
}

TStep TDesignCalculation::Mode5()
{
    Show(1);
    if (TStep s = RunWithDerivatives(0.0); s != TStep::Ok)
        return s;
    const double caNeeded =
        2.0 * A.TotalMass * Gravity / (In.Speed * In.Speed * A.AirDensity * A.TotalProjectedArea);
    Show(2);
    if (A.CA != caNeeded) {
        if (TStep s = RunWithDerivatives(10.0 * (caNeeded - A.CA)); s != TStep::Ok)
            return s;
        double d = caNeeded - A.CA;
        double dv = 0.0;
        do {
            Show(I + 1);
            const double a = A.Alpha + K * std::asin(d / A.LiftSlopeAngle);
            if (TStep s = RunWithDerivatives(a); s != TStep::Ok)
                return s;
            d = caNeeded - A.CA;
            dv = In.Speed - A.FlightSpeed;
        } while (I <= A.MaxIterations && std::abs(dv) >= 0.000001 && WithinAngleLimits(A.Alpha));
    }
    A.MomentDirections[0] = 1;
    // Past ±90° the speed is not reached: told and put back as modes 3 and 4
    // do, not shown as a result.
    if (!WithinAngleLimits(A.Alpha))
        return Fail(24);
    return TStep::Ok;
}

void TDesignCalculation::ClosingSteps(bool writeLinearSystem)
{
    A.SetFlowDirection(A.Alpha, A.Beta);
    Host.RedrawViews();
    if (!StopRequested)
        Scene.ComputeResults();
    A.UpdateStabilityFlags();
    const std::string transferFault = Host.WriteTransferFile();
    if (writeLinearSystem) {
        Host.ShowStatus("Schreibe LGS-Datei");
        try {
            Scene.WriteLinearSystem(LinearSystemDumpFile);
        } catch (const std::exception &e) {
            Host.ShowText(ExceptionText(e));
        }
    }
    // The status panel is cleared at the end; a transfer file that could not
    // be written stays told there.
    Host.ShowStatus(transferFault);
    CalculationRunning = false;
    Host.RefreshControls();
    Host.RedrawViews();
}

TDesignResult TDesignCalculation::Execute(bool writeLinearSystem)
{
    A.ComputeTotalMass();
    if (A.TotalMass < MinimumDesignMass) {
        Host.ShowMessage(33);
        return TDesignResult::NoMass;
    }
    StopRequested = false;
    A.MomentDirections = {1, 1, 1};
    Host.RedrawViews();

    TStep step = TStep::Ok;
    switch (In.Mode) {
    case 1:
        Show(0);
        step = RunWithDerivatives(In.Alpha);
        if (step == TStep::Stopped)
            step = TStep::StoppedClose;
        break;
    case 2:
        step = Mode2();
        break;
    case 3:
        step = Mode3();
        break;
    case 4:
        step = Mode4();
        break;
    case 5:
        step = Mode5();
        break;
    default:
        break;
    }
    if (step == TStep::Failed)
        return TDesignResult::Failed;
    if (step == TStep::Stopped)
        return TDesignResult::Stopped;
    ClosingSteps(writeLinearSystem);
    return StopRequested ? TDesignResult::Stopped : TDesignResult::Completed;
}

} // namespace

double DesignValueFromText(const std::string &text)
{
    try {
        return StrToFloatAny(text);
    } catch (const EConvertError &) {
        return 0.0;
    }
}

TDesignResult RunDesignCalculation(TSZENE &scene, const TDesignInputs &in, TDesignHost &host,
                                   bool writeLinearSystem)
{
    TDesignCalculation calc(scene, in, host);
    return calc.Execute(writeLinearSystem);
}
