/*
 * Finds the angle of attack at which the host's stability margin equals a wanted value, either by
 * bisection or by Brent's zero finder run one step at a time. BrentZeroStep never evaluates
 * anything itself: it keeps its bracket and interpolation points in a TBrentState, returns in arg
 * the angle it wants next, and takes that angle's value in the following call. BrentSearch
 * therefore alternates it with host.MarginAt and passes it margin minus wanted, so the root is the
 * wanted margin. Both searches check StopRequested after every margin, report progress through the
 * host's Show calls and end with one TSearchEnd.
 */
#include "StabiSuche.h"

#include <algorithm>
#include <cmath>

void BrentZeroStep(TBrentState &s, double a, double b, double t, double &arg, std::int32_t &status, double value)
{
    // Status 0 starts a search: the bracket ends are copied in, both remembered steps are set to
    // the bracket's width, and the caller is asked for the value at a.
    if (status == 0) {
        s.machep = 2.220446049250313e-16;
        s.sa = a;
        s.sb = b;
        s.e = s.d = s.sb - s.sa;
        status = 1;
        arg = a;
        return;
    }
    // Status 1 carries f(a), and the value at b is asked for next.
    if (status == 1) {
        s.fa = value;
        status = 2;
        arg = s.sb;
        return;
    }
    // Status 2 carries f(b). With the same sign at both ends nothing is bracketed (status -1);
    // otherwise c starts at a, the end opposite sb.
    if (status == 2) {
        s.fb = value;
        if (s.fa * s.fb > 0.0) {
            status = -1;
            return;
        }
        s.c = s.sa;
        s.fc = s.fa;
    } else {
        // Later calls carry the value at the last step's point, now sb. If it has fc's sign, the
        // bracket is rebuilt from sa; zero counts as negative here.
        s.fb = value;
        if ((s.fb > 0.0 && s.fc > 0.0) || (s.fb <= 0.0 && s.fc <= 0.0)) {
            s.c = s.sa;
            s.fc = s.fa;
            s.e = s.d = s.sb - s.sa;
        }
    }
    // After this swap sb holds the smaller residual, sa its predecessor, and c the point on the
    // other side of the root.
    if (std::abs(s.fc) < std::abs(s.fb)) {
        s.sa = s.sb;
        s.sb = s.c;
        s.c = s.sa;
        s.fa = s.fb;
        s.fb = s.fc;
        s.fc = s.fa;
    }
    // tol grows with |sb|; t is its floor when sb is near 0.
    const double tol = 2.0 * s.machep * std::abs(s.sb) + t;
    const double m = 0.5 * (s.c - s.sb);
    if (std::abs(m) <= tol || s.fb == 0.0) {
        status = 0;
        arg = s.sb;
        return;
    }
    // The method bisects when the step before last was already below tol or the last step did not
    // shrink the residual.
    if (std::abs(s.e) < tol || std::abs(s.fa) <= std::abs(s.fb)) {
        s.e = s.d = m;
    } else {
        double sv = s.fb / s.fa;
        double p, q;
        // With only two distinct points the secant is used, with three inverse quadratic
        // interpolation; p/q is the step from sb.
        if (s.sa == s.c) {
            p = 2.0 * m * sv;
            q = 1.0 - sv;
        } else {
            q = s.fa / s.fc;
            const double r = s.fb / s.fc;
            p = sv * (2.0 * m * q * (q - r) - (s.sb - s.sa) * (r - 1.0));
            q = (q - 1.0) * (r - 1.0) * (sv - 1.0);
        }
        if (p > 0.0)
            q = -q;
        else
            p = -p;
        sv = s.e;
        s.e = s.d;
        // The interpolated step is kept only if it stays within three quarters of the way to c and
        // is under half the step before last; otherwise it bisects.
        if (2.0 * p < 3.0 * m * q - std::abs(tol * q) && p < std::abs(0.5 * sv * q))
            s.d = p / q;
        else
            s.e = s.d = m;
    }
    s.sa = s.sb;
    s.fa = s.fb;
    // A step below tol is stretched to tol toward c, so the next point always differs from sb.
    if (std::abs(s.d) > tol)
        s.sb += s.d;
    else if (m > 0.0)
        s.sb += tol;
    else
        s.sb -= tol;
    arg = s.sb;
    // Status counts the calls: 3 after the first interpolation step, then one more each time.
    ++status;
}

TSearchEnd NestedIntervalSearch(const TNestedIntervalInput &in, TStabilitySearchHost &host)
{
    double left = in.Left, right = in.Right;
    for (int i = 1;; ++i) {
        if (host.StopRequested())
            return TSearchEnd::Stopped;
        host.ShowInterval(left, right);
        // Example: left 0 and right 12 give mid 6; a margin of 9 above a wanted 7 moves left to 6,
        // so the next mid is 9.
        const double mid = 0.5 * (left + right);
        // At most Limit margins are computed; the final bracket is still shown before the limit
        // ends the search.
        if (i > in.Limit) {
            host.LimitPassed();
            return TSearchEnd::LimitPassed;
        }
        host.ShowRun(i);
        const double margin = host.MarginAt(mid);
        // A calculation stopped inside has put the last margin back: it is
        // not this angle's and is neither shown nor used.
        if (host.StopRequested())
            return TSearchEnd::Stopped;
        host.ShowMargin(margin, mid);
        if (std::abs(margin - in.Wanted) < in.Tolerance)
            return TSearchEnd::Reached;
        if (margin >= in.Wanted)
            left = mid;
        else
            right = mid;
    }
}

TSearchEnd BrentSearch(const TBrentInput &in, TStabilitySearchHost &host, TBrentState &state)
{
    auto showBracket = [&] { host.ShowBracket(std::min(state.sa, state.sb), std::max(state.sa, state.sb)); };
    host.ShowRun(0);
    std::int32_t status = 0;
    host.ShowStatus(status);
    double arg = 0.0;
    // The two start calls only ask for the values at A and B; those margins are neither shown nor
    // tested against the tolerance.
    BrentZeroStep(state, in.A, in.B, in.T, arg, status, 0.0);
    showBracket();
    double value = host.MarginAt(arg) - in.Wanted;
    if (host.StopRequested())
        return TSearchEnd::Stopped;
    host.ShowStatus(status);
    BrentZeroStep(state, in.A, in.B, in.T, arg, status, value);
    showBracket();
    value = host.MarginAt(arg) - in.Wanted;
    if (host.StopRequested())
        return TSearchEnd::Stopped;

    // After ++i, status equals i + 1 while the method is still running, because each pass adds one
    // to both.
    for (int i = 0;;) {
        host.ShowRun(i);
        host.ShowStatus(status);
        if (host.StopRequested())
            return TSearchEnd::Stopped;
        ++i;
        if (i > in.Limit) {
            host.LimitPassed();
            host.Message(LimitPassedText);
            return TSearchEnd::LimitPassed;
        }
        // Status -1 (no sign change between a and b) or 0 (converged in the
        // angle while the margin is still off) leave no state to go on from,
        // whether or not the user asked to stop on a loss of convergence.
        if ((in.StopOnConvergenceLoss && status < i) || status <= 0) {
            host.Message(ConvergenceLostText);
            return TSearchEnd::ConvergenceLost;
        }
        BrentZeroStep(state, in.A, in.B, in.T, arg, status, value);
        showBracket();
        // No sign change between a and b: the wanted margin lies outside.
        if (status < 0) {
            host.ShowStatus(status);
            host.Message(ConvergenceLostText);
            return TSearchEnd::ConvergenceLost;
        }
        const double margin = host.MarginAt(arg);
        if (host.StopRequested())
            return TSearchEnd::Stopped;
        host.ShowMargin(margin, arg);
        // The tolerance applies to the margin, not the angle: a converged angle whose margin
        // misses it ends the search on the next pass.
        if (std::abs(in.Wanted - margin) < in.Tolerance)
            return TSearchEnd::Reached;
        value = margin - in.Wanted;
    }
}
