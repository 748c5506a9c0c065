#include "Propeller_Rechnung.h"

#include "Routinen.h"

#include <algorithm>
#include <cmath>

namespace zezizod {

namespace {

// Induced speed for a known thrust per span (the same law as
// BladeModel::InducedSpeed, without evaluating the thrust twice).
double InducedSpeedOfThrust(double f, double r)
{
    if (f >= 0)
        return std::sqrt(f / (2 * Pi * AirDensity * r));
    return -std::sqrt(-f / (2 * Pi * AirDensity * r));
}

// A rounded number as the result text shows it.
std::string Num(signed char digits, double x) { return FloatToText(static_cast<double>(RoundDigits(digits, x))); }

} // namespace

bool AdjustCurrent(double P_motor, double P_shaft, double Imax, double &I)
{
    // A motor at standstill at its starting current (battery voltage equal
    // to the internal resistance times the current) gives and takes no
    // power: 0/0 counted as matched, and the run ended with a message about
    // pitch and speed. The current is lowered by the smallest step.
    const bool standstill = P_motor == 0 && P_shaft == 0;
    const double q = P_motor / P_shaft;
    if (!((standstill || q < 1 || q > 1.1) && I > 0 && I <= Imax))
        return false;
    double dI = standstill ? -0.01 * I : 0.5 * I * (P_shaft / P_motor - 1);
    // Every step moves the current by at least 1 %; a zero step counts as an
    // increase.
    if (dI >= 0 && dI < 0.01 * I)
        dI = 0.01 * I;
    else if (dI > -0.01 * I && dI <= 0)
        dI = -0.01 * I;
    I += dI;
    return true;
}

bool ThrustMatched(double ratio) { return ratio > 1 && ratio <= 1.2; }

int ThrottleStep(double ratio)
{
    double s = std::trunc((ratio - 1) * 20);
    if (!(s >= -10))
        s = -10;
    if (!(s <= 10))
        s = 10;
    return static_cast<int>(s);
}

BladeIntegrals EvaluateBlade(const BladeModel &model, double shaftRps, CalcObserver &observer, int &progress,
                             Distributions *curves)
{
    BladeIntegrals b;
    progress = 0;
    observer.Progress(progress);
    if (!SolveSlipTable(model, 0.4, observer, progress))
        return b;
    b.Solved = true;
    if (curves) {
        curves->Thrust.Reset();
        curves->Power.Reset();
    }
    observer.Progress(++progress);
    if (observer.StopRequested()) {
        b.Stopped = true;
        return b;
    }
    const double R0 = model.HubRadius(), R = model.TipRadius();

    // Left sums of n equal steps. The radius is counted from the step number:
    // added up step by step it could end just below R and sum one step more.
    const auto radius = [R0, R](int k, int n) { return R0 + k * (R - R0) / n; };
    double h = (R - R0) / 200;
    for (int k = 0; k < 200; ++k) {
        const double r = radius(k, 200);
        if (observer.StopRequested()) {
            b.Stopped = true;
            break;
        }
        const double f = model.ThrustPerSpan(r);
        const double v = f * InducedSpeedOfThrust(f, r);
        b.P_ind += v * h;
        if (curves)
            curves->Power.Add(v);
    }
    observer.Progress(++progress);

    for (int k = 0; k < 200; ++k) {
        const double r = radius(k, 200);
        if (observer.StopRequested()) {
            b.Stopped = true;
            break;
        }
        b.P_shaft += model.TorquePerSpan(r) * 2 * Pi * shaftRps * h;
    }
    observer.Progress(++progress); // the motor step of the caller

    h = (R - R0) / 100;
    for (int k = 0; k < 100; ++k) {
        const double r = radius(k, 100);
        if (observer.StopRequested()) {
            b.Stopped = true;
            break;
        }
        const double f = model.ThrustPerSpan(r);
        b.F += f * h;
        if (curves)
            curves->Thrust.Add(f);
    }

    h = (R - R0) / 50;
    double sum = 0;
    for (int k = 0; k < 50; ++k)
        sum += model.SlipSpeed(-10, radius(k, 50)) * h;
    b.v_mean = sum / (R - R0);
    progress += 2;
    observer.Progress(progress);

    b.HubThrustNegative = model.ThrustPerSpan(R0) < 0;
    progress = ProgressMaximum;
    observer.Progress(progress);
    return b;
}

std::vector<std::string> ResultText(const FieldTexts &f, const Inputs &in, const OperatingPoint &op)
{
    std::vector<std::string> lines;
    switch (in.Type) {
    case PropType::Normal:
        lines.push_back("Propeller (+ Mittelstück):   " + f.Edit_D + "\"x" + f.Edit_H + "\"( " + f.Edit_Mittel +
                        "° )");
        break;
    case PropType::Impeller:
        lines.push_back("Impeller :                   " + f.Edit_D + "\" x " + f.Edit_H + "\"");
        break;
    case PropType::Heli:
        lines.push_back("Rotor :                      ø " + f.Edit_D + "cm bei " + f.Edit_H + "° Pitch");
        break;
    }
    lines.push_back("Blattzahl :                  " + f.Edit_B);
    lines.push_back((in.Type == PropType::Heli ? "Steiggeschwindigkeit :       " : "Fluggeschwindigkeit :        ") +
                    f.Edit_vf + " m/s");
    lines.push_back("induz. Strahlgeschw.:        " + Num(3, op.v_mean / (1 - in.Kappa)) + " m/s");
    lines.push_back("Drehzahl :                   " + f.Edit_n + " upm (1/min)");
    lines.push_back("nötige Wellenleistung :      " + Num(3, op.P_shaft) + " W");
    lines.push_back("tatsächliche Motorleistung : " + Num(3, op.P_motor) + " W " + "(" +
                    Num(0, 100 * op.P_motor / op.P_shaft) + " %)");
    lines.push_back("benötigter Strom :           " + Num(1, op.I) + " A");
    lines.push_back("Motorwirkungsgrad :          " + Num(0, op.Eta) + " %");
    lines.push_back("Motorlaufzeit :              " +
                    Num(0, (std::exp(-op.I / (in.Kap * in.LR)) + 1) * in.Kap / 2 / op.I * 60) + " min");
    lines.push_back("Schubkraft :                 " + Num(3, op.F) + " N " + "(" + Num(0, 100 * op.F / in.Kraft) +
                    " %)");
    lines.push_back("Schub-Leistungs-Verhältnis : " + Num(3, 1000 * op.F / op.P_shaft) + " mN/W");
    const double X = 2 * Pi * op.N * in.D * 0.25;
    const double q = op.P_shaft / X;
    lines.push_back("Propellersteigzahl :         " + Num(3, op.F * op.F * op.F / (q * q)));
    lines.push_back("Wirkungsgrad :               " + Num(1, 100 * op.P_ind / op.P_shaft) + " %");
    return lines;
}

CalculationResult Calculate(FieldTexts &f, SlipTable &table, CalcObserver &observer)
{
    CalculationResult res;
    res.Check = CheckInputs(f);
    if (!res.Check.Ok)
        return res;

    bool ok = false;      // a complete evaluation exists
    bool stop = false;    // the user stopped
    bool aborted = false; // a loop had to end without a result
    bool stalled = false; // the current step left the motor no voltage
    std::vector<std::string> warnings; // of the last evaluation round
    auto warn = [&](const char *line) {
        if (std::find(warnings.begin(), warnings.end(), line) == warnings.end()) {
            warnings.emplace_back(line);
            observer.Warning(line);
        }
    };
    try {
        const Inputs in = ConvertInputs(f);
        OperatingPoint &op = res.Point;
        double I = in.I; // the current as adjusted; op.I is the one evaluated last
        // A current of 0 is never adjusted (each step is a share of it): the
        // run printed 0 A, 0 W and an infinite run time beside the thrust.
        // The last run can leave it there (a rotor whose current fell below
        // 0.05 A); the adjustment then starts from the maximum current, the
        // start value the fields get whenever the maximum changes.
        if (!(I > 0))
            I = in.Imax;
        double N = in.N; // revolutions per second of the shaft power
        for (;;) {
            if (res.ThrottleRounds >= ThrottleRoundLimit) {
                aborted = true;
                break;
            }
            ++res.ThrottleRounds;
            const double g = f.TrackBar_Gas / 100.0;
            for (int round = 0;; ++round) {
                if (round >= CurrentRoundLimit) {
                    aborted = true;
                    break;
                }
                warnings.clear();
                // The blade works at the rpm the last round wrote into the field.
                const BladeModel model(ConvertInputs(f), table);
                int progress = 0;
                const BladeIntegrals b = EvaluateBlade(model, N, observer, progress, &res.Curves);
                ++res.EvaluationRounds;
                if (!b.Solved) {
                    // No slip solution: the pitch or rpm cannot drive at this
                    // speed.
                    ok = false;
                    aborted = true;
                    warn(MsgSlipNotSolved);
                    break;
                }
                if (b.Stopped) {
                    ok = false;
                    stop = true;
                    break;
                }
                op.P_ind = b.P_ind;
                op.P_shaft = b.P_shaft;
                op.F = b.F;
                op.v_mean = b.v_mean;
                const double gU = g * in.U;
                if (in.EtaM / 100 > (gU - in.Ri / 1000 * I) / gU)
                    op.Eta = (gU - in.Ri / 1000 * g * I) * 100 / gU;
                else
                    op.Eta = in.EtaM;
                op.P_motor = I * (gU - in.Ri / 1000 * I) * op.Eta / 100;
                op.I = I;
                op.N = N;
                ok = true;

                // Current adjustment: the motor power shall lie within 100 … 110 %
                // of the shaft power.
                const bool converged = !AdjustCurrent(op.P_motor, op.P_shaft, in.Imax, I);
                const bool currentLost = !converged && (!(I > 0) || !std::isfinite(I));
                if (!(op.P_shaft > 0) && (converged || currentLost)) {
                    // A windmilling propeller that a lower current (a higher
                    // rpm) cannot make draw power: the pitch or rpm cannot
                    // drive at this speed. While the current can still fall,
                    // the next round tries the higher rpm.
                    ok = false;
                    aborted = true;
                    warn(MsgSlipNotSolved);
                    break;
                }
                if (b.HubThrustNegative)
                    warn(MsgPitchSlightlyLow);
                if (!converged) {
                    if (currentLost) {
                        // The motor cannot deliver the shaft power at any current.
                        ok = false;
                        aborted = true;
                        break;
                    }
                    N = (in.U - in.Ri / 1000 * I) * g * in.kv / 60;
                    if (!(N > 0)) {
                        // The voltage drop eats the whole battery voltage: the
                        // motor stalls. Beyond the maximum current that is the
                        // maximum-current result, below it no result.
                        stalled = true;
                        if (!(I >= in.Imax)) {
                            ok = false;
                            aborted = true;
                        }
                        break;
                    }
                    f.Edit_n = Num(0, N * 60);
                    f.Edit_Strom_akt = Num(1, I);
                    observer.FieldsWritten(f);
                }
                const std::vector<std::string> all = ResultText(f, in, op);
                observer.StatusText({all[5], all[6], all[4], all[10], all[4]});
                if (observer.StopRequested()) {
                    stop = true;
                    break;
                }
                if (converged)
                    break;
            }
            if (aborted || stop || stalled)
                break;

            // Throttle step: lower the throttle while the thrust exceeds the
            // required thrust by more than 20 %, raise it while it falls short.
            const double ratio = op.F / in.Kraft;
            int step = 0;
            if (!ThrustMatched(ratio) && observer.MinimiseRequested()) {
                step = ThrottleStep(ratio);
                const int before = f.TrackBar_Gas;
                f.TrackBar_Gas = std::clamp(before - step, 1, 100);
                if (f.TrackBar_Gas == before) {
                    step = 0; // at the end of the throttle range: nothing left to try
                } else {
                    // The throttle handler rewrites the rpm field from the maximum
                    // current; the shaft power follows the same rpm.
                    f.Edit_n = UpdateMotorRpm(f).Edit_n;
                    N = ParseNumber(f.Edit_n) / 60;
                    observer.FieldsWritten(f);
                }
            }
            if (ThrustMatched(ratio))
                break;
            // A throttle that moved is computed again, also when it reached full
            // throttle: otherwise the result would show the operating point of
            // the old position beside the new throttle and its rpm estimate. At
            // the end of the range the step above is 0 and the rounds end.
            if (!(step != 0 && observer.MinimiseRequested() && !observer.StopRequested()))
                break;
        }
        if (observer.StopRequested())
            stop = true;

        res.Memo.clear();
        if (!ok || stop || aborted) {
            res.Memo.emplace_back(MsgAborted);
        } else {
            res.StromWarning = op.P_motor / op.P_shaft < 1;
            res.KraftWarning = op.F / in.Kraft < 1;
            if (I >= in.Imax) {
                res.Memo.emplace_back(MsgMaxCurrent);
            } else {
                res.DistributionEnabled = true;
                res.Memo = ResultText(f, in, op);
            }
            res.HandOver = true;
        }
        res.Memo.insert(res.Memo.end(), warnings.begin(), warnings.end());
        res.Ok = ok && !stop && !aborted;
    } catch (const std::exception &) {
        res.Memo.clear();
        res.Ok = false;
        res.HandOver = false;
    }
    return res;
}

CalculationResult RunCalculation(FieldTexts &f, SlipTable &table, CalcObserver &observer)
{
    CalculationResult res;
    try {
        res = Calculate(f, table, observer);
        if (!res.Ok)
            res.Memo.emplace_back(MsgCalcFailed);
    } catch (const std::exception &) {
        res = CalculationResult{};
        res.Memo = {MsgError};
    }
    return res;
}

} // namespace zezizod
