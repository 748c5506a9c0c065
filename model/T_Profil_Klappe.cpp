// Section contours of a strip: the flap deflected, the stall angles, the
// crest positions and the boundary-layer shape the section drag runs on.
#include "T_Profil.h"

#include <cmath>

namespace {

// Degrees per radian used when the flap turns a contour.
constexpr double kFlapDegPerRad = 57.3;

// Rounds to 5 decimals with std::nearbyint, so halves follow the current rounding mode
// (round-half-to-even by default). For example, 12.3456789 becomes 12.34568.
double RoundTo5(double v) { return std::nearbyint(v * 100000.0) / 100000.0; }

// Inclusive range test that accepts the bounds in either order.
bool Between(double v, double a, double b) { return (a <= v && v <= b) || (b <= v && v <= a); }

// Crossing point s of the segments (p1, p2) and (p3, p4), end points included.
bool SegmentsCross(const TKoordinate &p1, const TKoordinate &p2, const TKoordinate &p3, const TKoordinate &p4,
                   TKoordinate &s)
{
    // A vertical segment gets dx = 1e-9 instead of 0, so its slope is huge but finite and the
    // crossing lies next to that vertical line.
    double dx1 = p2.X - p1.X;
    double dx2 = p4.X - p3.X;
    if (dx1 == 0.0)
        dx1 = 1e-9;
    if (dx2 == 0.0)
        dx2 = 1e-9;
    const double m1 = (p2.Z - p1.Z) / dx1;
    const double m2 = (p4.Z - p3.Z) / dx2;
    // Equal slopes (parallel, collinear, or both vertical) report no crossing, even where
    // collinear segments overlap.
    if (m1 == m2)
        return false;
    const double b1 = p1.Z - m1 * p1.X;
    const double b2 = p3.Z - m2 * p3.X;
    const double x = (b1 - b2) / (m2 - m1);
    const double z = m1 * x + b1;
    // The crossing must lie within both segments' x and z ranges, end points included.
    if (!Between(x, p1.X, p2.X) || !Between(x, p3.X, p4.X) || !Between(z, p1.Z, p2.Z) || !Between(z, p3.Z, p4.Z))
        return false;
    s = {x, 0.0, z};
    return true;
}

// Eight points on the circle of radius r about the hinge, at k/8 of the flap
// angle for k in the given order.
void AddHingeArc(std::vector<TKoordinate> &out, double xh, double zh, double r, double flapAngle, bool upward)
{
    // Upward runs k = 1..8 and downward runs 8..1, so the arc goes toward the full flap angle or
    // back from it. phi = 0 points straight above the hinge for r > 0; for flapAngle = -16, k = 1
    // gives -2 degrees.
    for (int step = 1; step <= 8; ++step) {
        const int k = upward ? step : 9 - step;
        const double phi = k * (flapAngle / 8.0) * M_PI / 180.0;
        out.push_back({xh + std::sin(phi) * r, 0.0, zh + std::cos(phi) * r});
    }
}

} // namespace

std::unique_ptr<TProfil> TProfil::MakeFlappedProfile(double flapAngle, double flapChord, double hingeHeight) const
{
    // Inputs are rounded first, so values below 0.000005 count as zero and return an unchanged
    // copy.
    flapChord = RoundTo5(flapChord);
    flapAngle = RoundTo5(flapAngle);
    auto result = std::make_unique<TProfil>();
    result->Assign(this);
    if (flapChord == 0.0 || flapAngle == 0.0)
        return result;
    if (flapChord < 0.0 || flapChord > 100.0)
        return nullptr;

    // The hinge height is a percentage kept strictly inside (0, 100), so the hinge always lies
    // between the two sides.
    if (hingeHeight == 100.0)
        hingeHeight = 99.99999;
    if (hingeHeight == 0.0)
        hingeHeight = 0.00001;

    // Hinge points on both sides.
    TProfil W;
    W.Points = Points;
    // Flap chord is in percent of chord: 25 gives a hinge at x = 0.75.
    const double xh = 1.0 - flapChord / 100.0;
    int u1, u2, l1, l2;
    // The upper side is searched first. If the returned bracket indices differ, a point at xh is
    // inserted. The lower search then runs on the contour with that point already in it, so l1 and
    // l2 already allow for the shift.
    const double zu = W.ZAtX(xh, 0, u1, u2);
    if (u1 != u2 && xh > 0.0)
        W.InsertPoint(u2, {xh, 0.0, zu});
    const double zl = W.ZAtX(xh, 1, l1, l2);
    if (l1 != l2 && xh > 0.0)
        W.InsertPoint(l1, {xh, 0.0, zl});
    // Interpolates between the sides: zu = 0.02, zl = -0.01 and a height of 30 give zh = -0.01 +
    // 0.03 * 0.3 = -0.001.
    const double zh = zl + (zu - zl) * hingeHeight / 100.0;

    const std::vector<TKoordinate> &F = W.Points;
    TProfil Dp;
    Dp.Points = W.Points;
    // The whole contour is turned about the hinge, and only pieces of it are kept below. The angle
    // is in degrees, divided by 57.3 to get radians.
    Dp.RotatePoints(xh, zh, flapAngle / kFlapDegPerRad, 0, Dp.PointCount() - 1);
    const std::vector<TKoordinate> &D = Dp.Points;
    const int N = static_cast<int>(F.size());

    std::vector<TKoordinate> R;
    R.reserve(static_cast<std::size_t>(N) + 10);
    bool found = false;
    TKoordinate S;
    // A flap of the full chord is the turned contour as it stands.
    if (flapChord == 100.0) {
        R = D;
        found = true;
    } else if (flapAngle < 0.0) {
        // Flap up: the deflected upper side meets the fixed one ahead of the hinge.
        for (int i = 0; i + 1 < N && !found; ++i) {
            // j <= i pairs each fixed upper segment with turned segments no further from index 0.
            // The first crossing found ends both loops.
            for (int j = 0; j <= i && !found; ++j) {
                if (!SegmentsCross(F[i], F[i + 1], D[j], D[j + 1], S))
                    continue;
                found = true;
                // The result is the turned points up to the crossing, then S, then the fixed
                // points after i at or ahead of the hinge. Next comes an arc whose radius comes
                // from the last fixed point's height above zh, then the turned points from l1 on.
                // std::max guards a negative l1.
                R.assign(D.begin(), D.begin() + j + 1);
                R.push_back(S);
                for (int k = i + 1; k < N; ++k)
                    if (F[k].X <= xh)
                        R.push_back(F[k]);
                if (S.Z > 0.0)
                    AddHingeArc(R, xh, zh, R.back().Z - zh, flapAngle, true);
                for (int k = std::max(l1, 0); k < N; ++k)
                    R.push_back(D[k]);
            }
        }
    } else {
        // Flap down: the deflected lower side meets the fixed one ahead of the hinge.
        for (int v = N - 1; v >= 1 && !found; --v) {
            // This mirrors the upward case from the last point backward.
            for (int w = N - 1; w >= v && !found; --w) {
                if (!SegmentsCross(F[v], F[v - 1], D[w], D[w - 1], S))
                    continue;
                found = true;
                std::vector<TKoordinate> fixedPart;
                for (int k = 0; k <= v - 1; ++k)
                    if (F[k].X <= xh)
                        fixedPart.push_back(F[k]);
                // The turned points up to u1 come first, clamped into range. The arc, if any,
                // follows and starts at the height of the first kept fixed point; then come the
                // fixed part, the crossing and the turned points from w onward.
                R.assign(D.begin(), D.begin() + std::min(std::max(u1, 0), N - 1) + 1);
                if (S.Z < 0.0 && !fixedPart.empty())
                    AddHingeArc(R, xh, zh, fixedPart.front().Z - zh, flapAngle, false);
                R.insert(R.end(), fixedPart.begin(), fixedPart.end());
                R.push_back(S);
                R.insert(R.end(), D.begin() + w, D.end());
            }
        }
    }
    // If the sides never cross, no flapped profile is returned.
    if (!found)
        return nullptr;

    // Drop points that share their x (to 5 decimals) with the next point.
    for (int i = static_cast<int>(R.size()) - 2; i >= 0; --i)
        if (std::nearbyint(R[i].X * 100000.0) == std::nearbyint(R[i + 1].X * 100000.0))
            R.erase(R.begin() + i);
    result->Points = std::move(R);
    return result;
}

void TProfil::StallAngles(double Re, double &alphaNeg, double &alphaPos, double &thickness) const
{
    TProfil C;
    C.Points = Points;
    double theta = 0.0;
    if (!C.Points.empty()) {
        const int n = C.NoseIndex();
        // theta is the angle from the nose to the trailing-edge midpoint. Turning by it levels
        // that chord line before the contour is scaled to unit chord. An empty contour keeps theta
        // = 0.
        theta = std::atan2((C.Points.front().Z + C.Points.back().Z) / 2.0, C.Points.front().X - C.Points[n].X);
        C.RotatePoints(0.0, 0.0, theta, 0, C.PointCount() - 1);
        C.ScaleToUnitChord();
    }
    C.ComputeProfileData();
    const double alpha0 = C.Coefficients[4];
    thickness = C.Coefficients[0];
    // For thickness 12, Re = 1e6 and alpha0 = 0: g = 0.877 and ln Re = 13.816, so alphaPos is
    // about 12.1 and alphaNeg is about -12.1 degrees, each plus thetaDeg.
    const double g = M_PI * thickness / 100.0 + 0.5;
    const double L = std::log(Re);
    const double thetaDeg = theta * 180.0 / M_PI;
    alphaPos = g * (L - alpha0) + thetaDeg;
    alphaNeg = -g * (L + alpha0) + thetaDeg;
}

void TProfil::CrestPositions(double alpha, double &xUpper, double &xLower, int &iUpper, int &iLower) const
{
    TProfil C;
    C.Points = Points;
    const int n = C.NoseIndex();
    C.RotatePoints(0.0, 0.0, alpha * M_PI / 180.0, 0, C.PointCount() - 1);
    xUpper = xLower = C.Points.empty() ? 0.0 : C.Points[n].X;
    iUpper = iLower = n;
    // The sentinels of plus and minus 1000 assume turned z stays within that range. Ties keep the
    // point nearest the nose, and iUpper and iLower stay at n if nothing beats it.
    double highest = -1000.0;
    for (int k = n; k >= 0 && !C.Points.empty(); --k)
        if (C.Points[k].Z > highest) {
            highest = C.Points[k].Z;
            xUpper = C.Points[k].X;
            iUpper = k;
        }
    double lowest = 1000.0;
    for (int k = n; k < C.PointCount(); ++k)
        if (C.Points[k].Z < lowest) {
            lowest = C.Points[k].Z;
            xLower = C.Points[k].X;
            iLower = k;
        }
}

void TProfil::AddBoundaryLayer(double alpha, double alphaPos, double alphaNeg, double Re, double thickness,
                               int &sepUpper, int &sepLower)
{
    // Thickening must come first, because the separation test reads the thickened slopes.
    AddDisplacementThickness(Re);
    ShapeSeparatedFlow(alpha, alphaPos, alphaNeg, Re, thickness, sepUpper, sepLower);
}

void TProfil::AddDisplacementThickness(double Re)
{
    const int N = PointCount();
    const int n = NoseIndex();
    if (N < 2)
        return;
    const auto X = [&](int k) { return Points[static_cast<std::size_t>(k)].X; };
    const auto Z = [&](int k) -> double & { return Points[static_cast<std::size_t>(k)].Z; };
    // Displacement thickness of a laminar flat plate.
    for (int k = n; k >= 0; --k)
        if (Re * X(k) > 0.0)
            Z(k) += 1.73 * X(k) / std::sqrt(Re * X(k));
    for (int k = n; k < N; ++k)
        if (Re * X(k) > 0.0)
            Z(k) -= 1.73 * X(k) / std::sqrt(Re * X(k));
}

void TProfil::ShapeSeparatedFlow(double alpha, double alphaPos, double alphaNeg, double Re, double thickness,
                                 int &sepUpper, int &sepLower)
{
    alpha *= M_PI / 180.0;
    alphaPos *= M_PI / 180.0;
    alphaNeg *= M_PI / 180.0;
    const int N = PointCount();
    const int n = NoseIndex();
    // With no separation found, the indices stay at the trailing-edge ends 0 and N-1.
    sepUpper = 0;
    sepLower = N - 1;
    if (N < 2)
        return;
    const auto X = [&](int k) { return Points[static_cast<std::size_t>(k)].X; };
    const auto Z = [&](int k) -> double & { return Points[static_cast<std::size_t>(k)].Z; };

    // Separation: where the contour falls away from the flow by more than the
    // angle the boundary layer can follow at that local Reynolds number, the
    // separated region continues as a straight line. Points with a local
    // Reynolds number not above 0 (ahead of the nose) are not tested.
    const double f = 0.5 + (M_PI / 2.0) * thickness / 100.0;
    bool upperFound = false;
    for (int k = n; k >= 1; --k) {
        const int l = k - 1;
        if (!(Re * X(l) > 0.0))
            continue;
        // m is the followable angle, f ln(Re x) in degrees. Thickness 12 and Re x = 5e5 give f =
        // 0.688 and m of about 9.0 degrees.
        const double m = f * std::log(Re * X(l)) * M_PI / 180.0;
        const double s = std::atan((Z(l) - Z(k)) / (X(l) - X(k)));
        if (alpha - s > m) {
            if (!upperFound) {
                upperFound = true;
                sepUpper = k;
            }
            // Each later point is only raised to the straight line from point k, at slope alpha -
            // m below alphaPos and alpha beyond it. The next segment's slope then uses the moved
            // point, so the line carries on.
            const double B = Z(k) + (X(l) - X(k)) * std::tan(alpha < alphaPos ? alpha - m : alpha);
            if (B > Z(l))
                Z(l) = B;
        }
    }
    bool lowerFound = false;
    for (int k = n; k <= N - 2; ++k) {
        const int l = k + 1;
        if (!(Re * X(l) > 0.0))
            continue;
        const double m = -f * std::log(Re * X(l)) * M_PI / 180.0;
        const double s = std::atan((Z(l) - Z(k)) / (X(l) - X(k)));
        if (alpha - s < m) {
            if (!lowerFound) {
                lowerFound = true;
                sepLower = k;
            }
            // This mirrors the upper side: points are only lowered, and the line's slope switches
            // at alphaNeg.
            const double B = Z(k) + (X(l) - X(k)) * std::tan(alpha > alphaNeg ? alpha - m : alpha);
            if (B < Z(l))
                Z(l) = B;
        }
    }
}
