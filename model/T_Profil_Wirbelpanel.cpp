// Linear-strength vortex-panel analysis of a closed section contour, its
// pressure sums and the section drag with friction and laminar bubbles.
#include "T_Profil.h"

#include "Routinen.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// ---------------------------------------------------------------- LU solver

namespace {

// s_r = col[i + r] - sum over k < len of a(i + r, k) * col[k] for the rows
// i .. i + 3, each sum in the order k = 0, 1, ... (four independent chains
// keep the processor's adders busy; the result is that of one row at a time).
void SubtractFourRows(const TLUMatrix &a, const std::vector<double> &col, int i, int len, double &s0, double &s1,
                      double &s2, double &s3)
{
    const double *r0 = a.Row(i), *r1 = a.Row(i + 1), *r2 = a.Row(i + 2), *r3 = a.Row(i + 3);
    // Local sums: the outputs might alias the inputs, locals stay in registers.
    double t0 = col[i], t1 = col[i + 1], t2 = col[i + 2], t3 = col[i + 3];
    for (int k = 0; k < len; ++k) {
        const double c = col[k];
        t0 -= r0[k] * c;
        t1 -= r1[k] * c;
        t2 -= r2[k] * c;
        t3 -= r3[k] * c;
    }
    s0 = t0, s1 = t1, s2 = t2, s3 = t3;
}

// col[i] - sum over k < len of a(i, k) * col[k].
double SubtractRow(const TLUMatrix &a, const std::vector<double> &col, int i, int len)
{
    const double *ri = a.Row(i);
    double sum = col[i];
    for (int k = 0; k < len; ++k)
        sum -= ri[k] * col[k];
    return sum;
}

} // namespace

bool LUDecompose(TLUMatrix &a, std::vector<int> &permutation, double &parity)
{
    const int n = a.n;
    permutation.assign(static_cast<std::size_t>(n), 0);
    parity = 1.0;
    bool regular = true;
    std::vector<double> scale(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        double big = 0.0;
        for (int j = 0; j < n; ++j)
            big = std::max(big, std::fabs(a(i, j)));
        scale[i] = big == 0.0 ? 1.0 : 1.0 / big;
    }
    // Column j is worked on in a contiguous copy so that the inner sums run
    // along rows of a and along that copy, four rows side by side.
    std::vector<double> col(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        for (int r = 0; r < n; ++r)
            col[r] = a(r, j);
        // Above the diagonal: row i needs the finished entries k < i of the column.
        int i = 0;
        for (; i + 3 < j; i += 4) {
            const double *r1 = a.Row(i + 1), *r2 = a.Row(i + 2), *r3 = a.Row(i + 3);
            double s0, s1, s2, s3;
            SubtractFourRows(a, col, i, i, s0, s1, s2, s3);
            col[i] = s0;
            s1 -= r1[i] * col[i];
            col[i + 1] = s1;
            s2 -= r2[i] * col[i];
            s2 -= r2[i + 1] * col[i + 1];
            col[i + 2] = s2;
            s3 -= r3[i] * col[i];
            s3 -= r3[i + 1] * col[i + 1];
            s3 -= r3[i + 2] * col[i + 2];
            col[i + 3] = s3;
        }
        for (; i < j; ++i)
            col[i] = SubtractRow(a, col, i, i);
        // On and below the diagonal: independent sums over k < j.
        for (i = j; i + 3 < n; i += 4) {
            double s0, s1, s2, s3;
            SubtractFourRows(a, col, i, j, s0, s1, s2, s3);
            col[i] = s0;
            col[i + 1] = s1;
            col[i + 2] = s2;
            col[i + 3] = s3;
        }
        for (; i < n; ++i)
            col[i] = SubtractRow(a, col, i, j);
        double big = -1.0;
        int pivot = j;
        for (i = j; i < n; ++i) {
            const double merit = scale[i] * std::fabs(col[i]);
            if (merit > big) {
                big = merit;
                pivot = i;
            }
        }
        for (int r = 0; r < n; ++r)
            a(r, j) = col[r];
        if (pivot != j) {
            double *rp = &a(pivot, 0);
            double *rj = &a(j, 0);
            std::swap_ranges(rp, rp + n, rj);
            parity = -parity;
            scale[pivot] = scale[j];
        }
        permutation[j] = pivot;
        if (a(j, j) == 0.0) {
            a(j, j) = 1e-20;
            regular = false;
        }
        if (j < n - 1) {
            const double d = 1.0 / a(j, j);
            for (int i = j + 1; i < n; ++i)
                a(i, j) *= d;
        }
    }
    return regular;
}

void LUBackSubstitute(const TLUMatrix &a, const std::vector<int> &permutation, std::vector<double> &b)
{
    const int n = a.n;
    int first = -1;
    for (int i = 0; i < n; ++i) {
        const int p = permutation[i];
        double sum = b[p];
        b[p] = b[i];
        if (first >= 0) {
            for (int j = first; j < i; ++j)
                sum -= a(i, j) * b[j];
        } else if (sum != 0.0) {
            first = i;
        }
        b[i] = sum;
    }
    for (int i = n - 1; i >= 0; --i) {
        double sum = b[i];
        for (int j = i + 1; j < n; ++j)
            sum -= a(i, j) * b[j];
        b[i] = sum / a(i, i);
    }
}

// ---------------------------------------------------------------- panel analysis

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

bool TPanelSystem::Build(const std::vector<TKoordinate> &contour, const TPanelSystem *reference)
{
    Regular = false;
    Computed = 0;
    const int N = static_cast<int>(contour.size());
    if (N <= 2)
        return false;
    M = N - 1;
    if (reference == this || (reference && (!reference->Regular || reference->M != M)))
        reference = nullptr;

    // Nodes from the lower trailing edge round the nose to the upper one.
    XB.resize(N);
    YB.resize(N);
    for (int i = 0; i < N; ++i) {
        XB[i] = contour[static_cast<std::size_t>(N - 1 - i)].X;
        YB[i] = contour[static_cast<std::size_t>(N - 1 - i)].Z;
    }
    for (auto *v : {&X, &Y, &DX, &DY, &S, &Theta, &Sn, &Cs, &Sn2, &Cs2})
        v->resize(M);
    for (int i = 0; i < M; ++i) {
        X[i] = (XB[i] + XB[i + 1]) / 2.0;
        Y[i] = (YB[i] + YB[i + 1]) / 2.0;
        DX[i] = XB[i + 1] - XB[i];
        DY[i] = YB[i + 1] - YB[i];
        S[i] = std::sqrt(DX[i] * DX[i] + DY[i] * DY[i]);
        Theta[i] = std::atan2(DY[i], DX[i]);
        Sn[i] = std::sin(Theta[i]);
        Cs[i] = std::cos(Theta[i]);
        Sn2[i] = std::sin(2.0 * Theta[i]);
        Cs2[i] = std::cos(2.0 * Theta[i]);
    }
    for (int i = 0; i < M; ++i)
        if (!(S[i] > 0.0) || !std::isfinite(S[i]))
            return false; // coincident nodes: the influence of that panel is 0/0

    // A panel keeps its influences when both its end points are unchanged.
    std::vector<char> kept(static_cast<std::size_t>(M), 0);
    if (reference)
        for (int i = 0; i < M; ++i)
            kept[i] = SameBits(XB[i], reference->XB[i]) && SameBits(YB[i], reference->YB[i]) &&
                      SameBits(XB[i + 1], reference->XB[i + 1]) && SameBits(YB[i + 1], reference->YB[i + 1]);

    const std::size_t pairs = static_cast<std::size_t>(M) * M;
    if (PairCapacity < pairs) {
        for (auto *v : {&CN1, &CN2, &CT1, &CT2})
            *v = std::make_unique_for_overwrite<double[]>(pairs);
        PairCapacity = pairs;
    }
    for (int i = 0; i < M; ++i) {
        for (int j = 0; j < M; ++j) {
            const std::size_t k = static_cast<std::size_t>(i) * M + j;
            if (kept[i] && kept[j]) {
                CN1[k] = reference->CN1[k];
                CN2[k] = reference->CN2[k];
                CT1[k] = reference->CT1[k];
                CT2[k] = reference->CT2[k];
                continue;
            }
            ++Computed;
            if (i == j) {
                CN1[k] = -1.0;
                CN2[k] = 1.0;
                CT1[k] = CT2[k] = M_PI / 2.0;
                continue;
            }
            const double dx = X[i] - XB[j];
            const double dy = Y[i] - YB[j];
            const double A = -dx * Cs[j] - dy * Sn[j];
            const double B = dx * dx + dy * dy;
            // Sines and cosines of angle differences from those of the panel
            // angles (the pair loop then needs only ln and atan2).
            const double C = Sn[i] * Cs[j] - Cs[i] * Sn[j];
            const double D = Cs[i] * Cs[j] + Sn[i] * Sn[j];
            const double E = dx * Sn[j] - dy * Cs[j];
            const double Fv = std::log(1.0 + S[j] * (S[j] + 2.0 * A) / B);
            const double G = std::atan2(E * S[j], B + A * S[j]);
            const double s2 = Sn[i] * Cs2[j] - Cs[i] * Sn2[j]; // sin(theta_i - 2 theta_j)
            const double c2 = Cs[i] * Cs2[j] + Sn[i] * Sn2[j]; // cos(theta_i - 2 theta_j)
            const double P = dx * s2 + dy * c2;
            const double Q = dx * c2 - dy * s2;
            CN2[k] = D + 0.5 * Q * Fv / S[j] - (A * C + D * E) * G / S[j];
            CN1[k] = 0.5 * D * Fv + C * G - CN2[k];
            CT2[k] = C + 0.5 * P * Fv / S[j] + (A * D - C * E) * G / S[j];
            CT1[k] = 0.5 * C * Fv - D * G - CT2[k];
        }
    }

    // Normal (AN) and tangential (AT) influence of the node strengths: the
    // share of panel j's start node goes to column j, that of its end node to
    // column j + 1. Row M is the trailing-edge condition.
    const int n = M + 1;
    AN.Resize(n);
    AT.assign(static_cast<std::size_t>(M) * n, 0.0);
    for (int i = 0; i < M; ++i) {
        double *atRow = &AT[static_cast<std::size_t>(i) * n];
        for (int j = 0; j < M; ++j) {
            const std::size_t k = static_cast<std::size_t>(i) * M + j;
            AN(i, j) += CN1[k];
            AN(i, j + 1) += CN2[k];
            atRow[j] += CT1[k];
            atRow[j + 1] += CT2[k];
        }
    }
    AN(M, 0) = 1.0;
    AN(M, M) = 1.0;
    double parity;
    Regular = LUDecompose(AN, Perm, parity);
    return Regular;
}

bool TPanelSystem::BuiltFrom(const std::vector<TKoordinate> &contour) const
{
    const int N = static_cast<int>(contour.size());
    if (!Regular || N != M + 1)
        return false;
    for (int i = 0; i < N; ++i) {
        const TKoordinate &p = contour[static_cast<std::size_t>(N - 1 - i)];
        if (!SameBits(p.X, XB[i]) || !SameBits(p.Z, YB[i]))
            return false;
    }
    return true;
}

bool TPanelSystem::Solve(double alpha, std::vector<TVP> &records) const
{
    if (!Regular)
        return false;
    const double a = alpha * M_PI / 180.0;
    const int n = M + 1;
    std::vector<double> gamma(static_cast<std::size_t>(n));
    for (int i = 0; i < M; ++i)
        gamma[i] = std::sin(Theta[i] - a);
    gamma[M] = 0.0;
    LUBackSubstitute(AN, Perm, gamma);

    std::vector<TVP> out(static_cast<std::size_t>(M));
    for (int i = 0; i < M; ++i) {
        const double *atRow = &AT[static_cast<std::size_t>(i) * n];
        double v = std::cos(Theta[i] - a);
        for (int j = 0; j < n; ++j)
            v += atRow[j] * gamma[j];
        if (!std::isfinite(v))
            return false;
        // Panel i of the analysis order is record M - 1 - i of the contour order.
        out[static_cast<std::size_t>(M - 1 - i)] = {X[i], Y[i], DX[i], DY[i], S[i], v, 1.0 - v * v};
    }
    records = std::move(out);
    return true;
}

bool TProfil::VortexPanelAnalysis(double alpha, const TPanelSystem *reference)
{
    if (PointCount() <= 2)
        return false;
    PanelRecords.clear();
    if (reference && reference->BuiltFrom(Points))
        return reference->Solve(alpha, PanelRecords);
    TPanelSystem system;
    return system.Build(Points, reference) && system.Solve(alpha, PanelRecords);
}

void TProfil::PressureSums(double alpha, double &cmLE, double &cmC4, double &cdp, double &cl) const
{
    const double a = alpha * M_PI / 180.0;
    cmLE = cmC4 = 0.0;
    double Fn = 0.0, Fa = 0.0;
    for (const TVP &r : PanelRecords) {
        cmLE += (r.DZ * r.Z + r.DX * r.X) * r.Cp;
        cmC4 += (r.Z * r.DZ + (r.X - 0.25) * r.DX) * r.Cp;
        Fn -= r.Cp * r.DX;
        Fa += r.Cp * r.DZ;
    }
    cdp = std::sin(a) * Fn + std::cos(a) * Fa;
    cl = std::cos(a) * Fn - std::sin(a) * Fa;
}

// ---------------------------------------------------------------- section drag

namespace {

// Extra drag of a laminar separation bubble at transition position xt for the
// Reynolds number Re: from 0.036 - 0.06 xt at Re = 100000 falling linearly to
// 0 at the critical Reynolds number of xt; bubbles form for 0.4 < xt <= 0.6.
double BubbleDrag(double xt, double Re, bool &bubble)
{
    const double Recrit = 591836.73 * xt * xt - 414285.71 * xt + 272500.0;
    double d = 0.0;
    if (Re <= Recrit && xt >= 0.0 && xt <= 1.0) {
        if (xt > 0.4) {
            d = 0.036 - 0.06 * xt;
            bubble = true;
        }
        if (xt > 0.6) {
            d = 0.0;
            bubble = false;
        }
    }
    return d + (Re - 100000.0) * d / (100000.0 - Recrit);
}

} // namespace

bool TProfil::SectionDrag(double alpha, double alphaNeg, double alphaPos, double Re, int sepUpper, int sepLower,
                          bool withBubble, double &cmLE, double &cmC4, double &cd, double &cl, bool &bubbleUpper,
                          bool &bubbleLower, const TPanelSystem *reference)
{
    bubbleUpper = bubbleLower = false;
    cmLE = cmC4 = cd = cl = 0.0;
    const auto invalid = [&]() {
        cmLE = cmC4 = cd = cl = 0.0;
        bubbleUpper = bubbleLower = false;
        return false;
    };
    if (!(Re > 0.0) || !std::isfinite(Re))
        return invalid();
    if (!VortexPanelAnalysis(alpha, reference))
        return invalid();
    double cdp;
    PressureSums(alpha, cmLE, cmC4, cdp, cl);

    const int N = PointCount();
    const int n = NoseIndex();
    double friction = 0.0;
    bool ok = true;
    // The run lengths count from the nose, the foremost point (at x = 0 on
    // every contour but one turned whole: a flap of the full chord turned
    // by 23 degrees and more put a point of the lower side ahead of x = 0,
    // and the strip lost its profile drag).
    const double xNose = Points[static_cast<std::size_t>(n)].X;
    // Flat-plate friction of the segment from point `fore` to point `aft`,
    // laminar or turbulent (times `factor`).
    const auto segment = [&](int fore, int aft, bool laminar, double factor) {
        const double dx = std::fabs(Points[aft].X - Points[fore].X);
        const double Rex = (Points[aft].X - xNose) * Re;
        if (!(Rex > 0.0)) {
            // Only a segment without length may end at the nose itself.
            if (dx != 0.0)
                ok = false;
            return;
        }
        if (laminar)
            friction += 0.8 * 1.328 / std::sqrt(Rex) * dx;
        else
            friction += factor * 0.8 * 0.074 / RealPower(Rex, 0.2) * dx;
    };
    for (int k = n - 1; k >= 0; --k)
        segment(k + 1, k, k >= sepUpper, alpha < alphaPos ? 1.0 : 3.0);
    for (int k = n + 1; k <= N - 1; ++k)
        segment(k - 1, k, k <= sepLower, alpha > alphaNeg ? 1.0 : 3.0);

    if (withBubble) {
        if (sepUpper >= 0 && sepUpper < N)
            friction += BubbleDrag(Points[sepUpper].X, Re, bubbleUpper);
        if (sepLower >= 0 && sepLower < N)
            friction += BubbleDrag(Points[sepLower].X, Re, bubbleLower);
    }

    cd = std::fabs(cdp / 4.0) + friction;
    if (!ok || !std::isfinite(cd) || !std::isfinite(cl) || !std::isfinite(cmLE) || !std::isfinite(cmC4))
        return invalid();
    return true;
}
