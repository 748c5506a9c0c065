/*
 * Implements the blade-element model and the solver for its slip table. BladeModel derives chord,
 * blade angle, speeds, angle of attack, lift and drag coefficients, and thrust and torque per span
 * at a radius. It shares one SlipTable by reference: SlipSpeed writes it when given a slip above
 * -10 and reads an interpolated value otherwise. AxialSpeed, and everything built on it, therefore
 * depends on what was stored last. SolveSlipTable closes the loop by comparing InducedSpeed, taken
 * from thrust, with the speed of the slip it stores.
 */
#include "Propeller_Modell.h"

#include <chrono>
#include <cmath>

namespace zezizod {

long double RoundDigits(signed char digits, long double x)
{
    const int k = digits;
    if (k >= 18 || k <= -18)
        return x;
    const long double s = x < 0 ? -1.0L : 1.0L;
    const long double a = std::fabs(x);
    const long double c = 5.0L / 9.0L;
    if (k == 0)
        return s * std::floor(a + c);
    if (k > 0) {
        const long double p = std::pow(10.0L, k);
        return s * std::floor(a * p + c) / p;
    }
    const long double p = std::pow(10.0L, -k);
    return s * std::floor(a / p + c) * p;
}

// The aspect ratio is the span squared over the blade area. For the normal type, the area is a
// left sum of the chord in steps of a hundredth of the difference between the two diameters; other
// types use the constant chord t, so the ratio becomes span over t.
BladeModel::BladeModel(const Inputs &in, SlipTable &table) : in_(in), table_(table)
{
    R_ = in_.D / 2;
    R0_ = in_.D0 / 2;
    switch (in_.Form) {
    case FormCAM: k_ = 0.8; break;
    case FormKonvent: k_ = 1.1; break;
    case FormClassic: k_ = 0.8; break;
    default: k_ = 1.0; break;
    }
    // The blade aspect ratio depends on the inputs only; it is worked out once
    // per model instead of at every call of InducedDrag.
    if (in_.Type == PropType::Normal) {
        const double h = (in_.D - in_.D0) * 0.01;
        double area = 0;
        if (h > 0)
            for (double x = R0_; x < R_; x += h)
                area += Chord(x) * h;
        lambda_ = (R_ - R0_) * (R_ - R0_) / area;
    } else {
        lambda_ = (R_ - R0_) / in_.t;
    }
}

// Example: hub radius 0.02 and tip radius 0.15 put r = 0.085 at 50. The negated test also maps NaN
// to 0. The tip would give 100, so it is capped at 99 to keep the tenth index at 9.
int BladeModel::SpanPosition(double r) const
{
    const long double p = RoundDigits(0, (r - R0_) * 100 / (R_ - R0_));
    if (!(p > 0))
        return 0;
    if (p > 99)
        return 99;
    return static_cast<int>(p);
}

// x = r/D reaches 0.5 at the tip, where CAM gives 0.375 t and Classic 0.156 t. Elliptic peaks at
// 0.3 D and gives 0.4 t at the tip; Konvent peaks at 0.15 D and gives 0.686 t.
double BladeModel::ChordFromForm(double r) const
{
    const double t = in_.t, D = in_.D, x = r / D;
    switch (in_.Form) {
    case FormCAM: return t * (1 - 40 * std::pow(x, 6));
    case FormEllyptisch: {
        const double d = (r - 0.3 * D) / D;
        return t * (1 - 15 * d * d);
    }
    case FormKonvent: {
        const double d = (r - 0.15 * D) / D;
        return t * (1 - 2.56 * d * d);
    }
    case FormClassic: return t * (1 - 13.5 * std::pow(x, 4));
    default: return t;
    }
}

double BladeModel::Chord(double r) const
{
    return in_.Type == PropType::Normal ? ChordFromForm(r) : in_.t;
}

// phi is the geometric pitch angle. Mittel and a quarter degree are added as radians, then a phi⁴
// term scaled by D/(2H) is subtracted.
double BladeModel::BladeAngle(double r) const
{
    if (in_.Type == PropType::Heli)
        return in_.Theta;
    const double phi = std::atan(in_.H / (2 * Pi * r));
    return phi + in_.Mittel + 0.25 * Pi / 180 - std::pow(phi, 4) * 0.35 * in_.D / (2 * in_.H);
}

double BladeModel::TangentialSpeed(double r) const { return 2 * Pi * r * in_.N; }

double BladeModel::LocalPitch(double r) const { return std::tan(BladeAngle(r)) * 2 * Pi * r; }

// Slots are tenths (p/10). A read interpolates between the previous tenth and this one: p = 57
// takes Entry[4] plus 0.7 of the difference to Entry[5]. The method is const but writes through
// the shared table.
double BladeModel::SlipSpeed(double s, double r) const
{
    const int p = SpanPosition(r);
    const int i = p / 10;
    double slip;
    if (s > -10) {
        table_.Entry[i] = s;
        slip = s;
    } else if (i > 0) {
        const double lo = table_.Entry[i - 1], hi = table_.Entry[i];
        slip = lo + (hi - lo) * (p - 10 * i) / 10;
    } else {
        slip = table_.Entry[0];
    }
    return slip * LocalPitch(r) * in_.N;
}

// -10 is the read request, so the axial speed uses the stored slip.
double BladeModel::AxialSpeed(double r) const { return in_.vf + SlipSpeed(-10, r); }

double BladeModel::ResultantSpeed(double r) const
{
    const double U = TangentialSpeed(r), V = AxialSpeed(r);
    return std::sqrt(U * U + V * V);
}

// The angle is clamped to ±π/14, about 12.9°.
double BladeModel::AngleOfAttack(double r) const
{
    const double limit = Pi / 14;
    double alpha = BladeAngle(r) - std::atan(AxialSpeed(r) / TangentialSpeed(r));
    if (alpha > limit)
        alpha = limit;
    if (alpha < -limit)
        alpha = -limit;
    return alpha;
}

// The factor saturates towards 1. For chord 0.02 m at 20 m/s, tanh(0.4) = 0.38 and the root is
// 0.62.
double BladeModel::ReynoldsFactor(double r) const { return std::sqrt(std::tanh(Chord(r) * ResultantSpeed(r))); }

// For the normal type, RF shifts the sine's phase. At alpha 0 and RF 1 the result is 0.34 −
// 0.75·sin 0.2 ≈ 0.19.
double BladeModel::LiftCurve(double alpha, double r) const
{
    const double RF = ReynoldsFactor(r);
    if (in_.Type == PropType::Heli)
        return std::sin(6 * alpha) * RF * 0.75 * 1.1;
    return std::sin(6.5 * alpha - 0.2 / RF) * 0.75 + 0.34;
}

// The factor falls from 1.75 at r = 0 to 1.375 at the tip.
double BladeModel::LiftCoefficient(double r) const
{
    return LiftCurve(AngleOfAttack(r), r) * (1 + 0.75 * (1 - r / in_.D));
}

double BladeModel::InducedDrag(double r) const
{
    const double ca = LiftCoefficient(r);
    return k_ * ca * ca / (Pi * lambda_);
}

double BladeModel::DragCurve(double alpha, double r) const
{
    const double RF = ReynoldsFactor(r);
    if (in_.Type == PropType::Heli)
        return 0.8 * alpha * alpha + 0.008 / RF + InducedDrag(r);
    const double a2 = alpha * alpha;
    return 6 * a2 * a2 + alpha * 0.002 / RF + 0.01 / RF + InducedDrag(r);
}

double BladeModel::DragCoefficient(double r) const { return DragCurve(AngleOfAttack(r), r); }

double BladeModel::LiftPerSpan(double r) const
{
    const double W = ResultantSpeed(r);
    return Chord(r) * AirDensity / 2 * in_.B * W * W * LiftCoefficient(r);
}

double BladeModel::DragPerSpan(double r) const
{
    const double W = ResultantSpeed(r);
    return Chord(r) * AirDensity / 2 * in_.B * W * W * DragCoefficient(r);
}

// Lift and drag are resolved with the blade angle, not the inflow angle.
double BladeModel::ThrustPerSpan(double r) const
{
    const double beta = BladeAngle(r);
    return LiftPerSpan(r) * std::cos(beta) - DragPerSpan(r) * std::sin(beta);
}

double BladeModel::LiftMomentPerSpan(double r) const { return r * LiftPerSpan(r); }

double BladeModel::DragMomentPerSpan(double r) const { return r * DragPerSpan(r); }

double BladeModel::TorquePerSpan(double r) const
{
    const double beta = BladeAngle(r);
    return LiftMomentPerSpan(r) * std::sin(beta) + DragMomentPerSpan(r) * std::cos(beta);
}

// The sign of the thrust is kept, so negative thrust gives a negative induced speed.
double BladeModel::InducedSpeed(double r) const
{
    const double f = ThrustPerSpan(r);
    if (f >= 0)
        return std::sqrt(f / (2 * Pi * AirDensity * r));
    return -std::sqrt(-f / (2 * Pi * AirDensity * r));
}

bool SolveSlipTable(const BladeModel &model, double tolerance, CalcObserver &observer, int &progress)
{
    using Clock = std::chrono::steady_clock;
    const double R0 = model.HubRadius(), R = model.TipRadius();
    const double N = model.RevolutionsPerSecond();
    // The spacing of 1/11 span is less than a tenth, so every tenth is reset to slip 0 before
    // solving.
    for (int j = 0;; ++j) {
        const double r = R0 + j * (R - R0) / 11;
        if (!(r <= R))
            break;
        model.SlipSpeed(0, r);
    }
    const double h = (R - R0) / 12;
    bool stop = observer.StopRequested();
    for (double r = R0; r <= R && !stop; r += h) {
        const auto start = Clock::now();
        // Each station starts from slip 0. Storing s through SlipSpeed changes the axial speed,
        // the angle of attack and the thrust, and so changes the next vi.
        double s = 0;
        for (int iteration = 1;; ++iteration) {
            const double vi = model.InducedSpeed(r);
            double diff = 0;
            // In the other branch diff stays 0, which meets the tolerance test, so the station
            // ends after storing vi as a slip.
            if (vi >= 0 && s > -9 && s < 2) {
                diff = vi - model.SlipSpeed(s, r);
            } else {
                // The induced speed itself becomes the station's entry, stored
                // as a slip like every other entry (the table holds slips, not
                // speeds). Entries are written directly: a strongly negative
                // slip must not be taken for a read request.
                const double pitchSpeed = model.LocalPitch(r) * N;
                const double slip = pitchSpeed != 0 && std::isfinite(pitchSpeed) ? vi / pitchSpeed : 0.0;
                model.Table().Entry[model.SpanPosition(r) / 10] = std::isfinite(slip) ? slip : 0.0;
            }
            s += 0.015 * diff;
            if (iteration >= SlipIterationLimit)
                return false;
            // The clock is read only every 256th iteration.
            if (iteration % 256 == 0 &&
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count() >
                    SlipTimeGuardMs)
                return false;
            stop = observer.StopRequested();
            if ((diff >= 0 && diff < tolerance) || stop)
                break;
        }
        observer.SlipShown(static_cast<double>(RoundDigits(3, s)));
        observer.Progress(++progress);
    }
    return true;
}

} // namespace zezizod
