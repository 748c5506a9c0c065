/*
 * Computes the Kutta-Joukowski force on each panel's bound element and chordwise element, using
 * velocities found at all element midpoints in one pass over the vortex field. It then sums these
 * forces per strip into the wing's result table, per wing into the wing coefficients, and over the
 * aircraft into coefficients, flight speed, Reynolds numbers, lines of action and moment
 * coefficients. The free function works only on a TForceSetup and a TForceResult.
 * TSZENE::ComputeForces copies the aircraft's values in and the results back, and only on success.
 * Each of the three loops polls for a stop and returns false at once.
 */
#include "T_Szene_Kraefte.h"

#include "Numerik.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_LIST2D.h"
#include "T_PAN.h"
#include "T_Szene.h"
#include "T_Szene_Nachlauf.h"

#include <cmath>

bool ReynoldsInWater = false;

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DegPerRad = 57.29577951308232;

PUNKT3D Mid(const PUNKT3D &a, const PUNKT3D &b) { return (a + b) * 0.5; }

// Divisor of a line of action: kept away from 0 with its sign, so that a
// vanishing force puts the line far out instead of dividing by zero.
double ActionDivisor(double x)
{
    // Example: x = 0 gives 1e-7 and x = -3e-8 gives -1e-7, so a sum of about 1e-3 divided by it
    // puts the line about 1e4 m out.
    if (std::abs(x) <= 1e-7)
        return x >= 0.0 ? 1e-7 : -1e-7;
    return x;
}

void SetCell(TLIST2D &table, int row, int column, const TErgebnis &value)
{
    // The table holds its cells as raw pointers, and this function owns them; any old cell is
    // deleted before the new copy is stored.
    delete table.Get<TErgebnis>(row, column); // a table is filled once per run; never leak an old cell
    table.SetItem(row, column, new TErgebnis(value));
}

TErgebnis ValueCell(double v)
{
    TErgebnis e;
    e.Value = v;
    return e;
}

std::array<double, 3> MomentCoefficients(const TMoments &m, const TForceSetup &s)
{
    // Roll (x) and yaw (z) are referred to the total area and pitch (y) to the projected area,
    // each as 2 M / (S c).
    const double c = s.RefChord;
    return {Quotient(2.0 * m.x, s.TotalArea * c), Quotient(2.0 * m.y, s.TotalProjectedArea * c),
            Quotient(2.0 * m.z, s.TotalArea * c)};
}

} // namespace

bool ComputeForces(const std::vector<TFLAECHE *> &wings, const TForceSetup &setup, TForceResult &res,
                   TCalcObserver &observer)
{
    // Cleared here because the section columns and totals depend on the forces written below;
    // ComputeSpanwiseResults must run again.
    SectionResultsValid = false;
    observer.ShowStatus(63);
    res = TForceResult{};
    const PUNKT3D vInf = setup.FreeStream, eL = setup.LiftDir, eS = setup.SideDir;

    // Geometry of every panel's two force elements, then the local flow at
    // all their midpoints at once (the velocities depend only on the solved
    // vortex system, not on anything summed below).
    std::vector<TPAN *> panels;
    // Two points per panel, bound midpoint first, then chord midpoint. The force loop below reads
    // velocities with a running index in the same order. Both loops must skip the same null wings
    // and panels, or every later panel gets another panel's flow.
    std::vector<PUNKT3D> points;
    for (TFLAECHE *w : wings) {
        if (!w)
            continue;
        const TLIST2D &grid = w->Panels;
        for (int j = 0; j < grid.RowCount(); ++j) {
            const int cols = grid.RowLength(j);
            for (int k = 0; k < cols; ++k) {
                TPAN *p = grid.Get<TPAN>(j, k);
                if (!p)
                    continue;
                const TWirbel &b = *p->BoundVortex;
                // Start minus end fixes the sign of the bound force; reversing it flips every
                // lift.
                p->BoundVector = b.StartPoint - b.EndPoint;
                p->BoundMid = Mid(b.StartPoint, b.EndPoint);
                const TPAN *next = k + 1 < cols ? grid.Get<TPAN>(j, k + 1) : nullptr;
                // The chordwise element runs from this bound midpoint to the next panel's bound
                // midpoint. On the last panel of a row it runs to the midpoint of the trailing
                // corners.
                const PUNKT3D end =
                    next ? Mid(next->BoundStart, next->BoundEnd) : Mid(p->TrailCornerLeft, p->TrailCornerRight);
                p->ChordVector = p->BoundMid - end;
                p->ChordMid = Mid(p->BoundMid, end);
                panels.push_back(p);
                points.push_back(p->BoundMid);
                points.push_back(p->ChordMid);
            }
        }
    }
    TPollThrottle throttle(observer);
    std::vector<PUNKT3D> velocities;
    // All velocities come from the solved vortex system, so they can be computed before anything
    // is summed; a stop during this call ends the run with false.
    if (!TVortexField(wings).VelocitiesAt(points, vInf, velocities, [&](int) { return throttle.Poll(); })) {
        AbandonCalculation(observer);
        return false;
    }

    double Ltot = 0.0, Stot = 0.0, Dtot = 0.0;
    // Only used to judge whether Ltot is a rounding remainder. Example: forces of +5 and -5 give
    // Ltot about 1e-15 and magnitudes 10, and 1e-15 <= 1e-9 makes Ltot 0.
    double liftMagnitudes = 0.0; // the sum of every force's lift share, each as a positive amount
    double Lx = 0.0, Ly = 0.0, Sz = 0.0, Sx = 0.0, Dz = 0.0, Dy = 0.0;
    TMoments origin;
    std::size_t at = 0; // index into velocities, in the order collected above
    // Each element force is split into lift, side and drag shares. Their position-weighted sums
    // give the lines of action, and origin gathers the moments about (0, 0, 0).
    auto addForce = [&](const PUNKT3D &f, const PUNKT3D &pos) {
        const double L = DotPunkt3D(f, eL), Sd = DotPunkt3D(f, eS), D = DotPunkt3D(f, vInf);
        Ltot += L;
        liftMagnitudes += std::abs(L);
        Stot += Sd;
        Dtot += D;
        Lx += L * pos.x;
        Ly += L * pos.y;
        Sz += Sd * pos.z;
        Sx += Sd * pos.x;
        Dz += D * pos.z;
        Dy += D * pos.y;
        origin.Add(f, pos);
    };
    auto firstStrength = [](const std::vector<std::unique_ptr<TWirbel>> &list) {
        return list.empty() ? 0.0 : list.front()->Strength;
    };

    for (TFLAECHE *w : wings) {
        if (!w)
            continue;
        TLIST2D &grid = w->Panels;
        w->CWiProjected = 0.0;
        w->Force = {0.0, 0.0, 0.0};
        PUNKT3D wingForce;
        const int strips = grid.RowCount();
        for (int j = 0; j < strips; ++j) {
            const int cols = grid.RowLength(j);
            PUNKT3D normalSum, stripForce;
            for (int k = 0; k < cols; ++k) {
                TPAN *p = grid.Get<TPAN>(j, k);
                if (!p)
                    continue;
                if (throttle.Poll()) {
                    AbandonCalculation(observer);
                    return false;
                }
                normalSum = normalSum + p->Normal;
                // Consumes the bound and chord velocities of this panel, in the order they were
                // collected.
                const PUNKT3D v1 = velocities[at++], v2 = velocities[at++];
                const double gb = p->BoundVortex->Strength;
                const TPAN *right = j + 1 < strips ? grid.Get<TPAN>(j + 1, k) : nullptr;
                // Strength on the chordwise element: the mean of this panel's first left trailing
                // strength and the first left one of the same column in the next strip. On the
                // last strip the panel's own right list is used instead. Example: 2 and 4 give 3.
                const double gNeighbour = right ? firstStrength(right->TrailingLeft) : firstStrength(p->TrailingRight);
                const double gc = (firstStrength(p->TrailingLeft) + gNeighbour) / 2.0;
                p->BoundStrength = gb;
                p->ChordStrength = gc;
                PUNKT3D fb, fc;
                CrossPunkt3D(fb, p->BoundVector, v1);
                CrossPunkt3D(fc, p->ChordVector, v2);
                fb = gb * fb;
                fc = gc * fc;
                p->BoundForce = fb;
                p->ChordForce = fc;
                p->ForceVector = fb + fc;
                stripForce = stripForce + p->ForceVector;
                addForce(fb, p->BoundMid);
                addForce(fc, p->ChordMid);
            }
            // Without a first or last panel the strip gets no table cells, and its force is left
            // out of wingForce. Its element forces are already in the aircraft sums through
            // addForce.
            TPAN *first = grid.Get<TPAN>(j, 0);
            TPAN *last = grid.Get<TPAN>(j, cols - 1);
            if (!first || !last)
                continue;

            PUNKT3D normal;
            VecNormalize(normal, normalSum); // a strip without normals keeps the zero vector
            PUNKT3D eLocal, minusD;
            ScalePunkt3D(minusD, first->BoundVortex->Direction, -1.0);
            // Local lift direction: the negated bound direction crossed with the free stream,
            // normalised.
            CrossPunkt3D(eLocal, minusD, vInf);
            VecNormalize(eLocal, eLocal);
            if (!std::isfinite(eLocal.x) || !std::isfinite(eLocal.y) || !std::isfinite(eLocal.z))
                eLocal = {0.0, 0.0, 0.0}; // bound vortex of zero length: no lift direction

            const PUNKT3D le = Mid(first->Corners[2]->Position(), first->Corners[3]->Position());
            const PUNKT3D te = Mid(last->Corners[0]->Position(), last->Corners[1]->Position());
            const double c = DistancePunkt3D(te, le);
            const PUNKT3D a = Mid(first->Corners[1]->Position(), first->Corners[2]->Position());
            const PUNKT3D b = Mid(first->Corners[0]->Position(), first->Corners[3]->Position());
            // Width uses only y and z, so sweep along x does not widen the strip.
            const double width = std::hypot(a.y - b.y, a.z - b.z);

            // A strip of zero chord or width has no coefficients: f := 0.
            const double f = Quotient(2.0, width * c);
            // f turns a force into a strip coefficient. Example: width 0.5 and chord 0.2 give f =
            // 20.
            double cwi = f != 0.0 ? DotPunkt3D(stripForce, vInf) * f : 0.0;
            const double ca = f != 0.0 ? DotPunkt3D(stripForce, eLocal) * f : 0.0;
            const double inducedAngle = Quotient(cwi, ca) * DegPerRad;
            // The sign of cwi is flipped only after the induced angle is formed, so the angle
            // keeps its sign.
            if (ca < 0.0 && cwi < 0.0)
                cwi = std::abs(cwi);
            // Only strips with a lift share add their raw drag share; the sum becomes a
            // coefficient over the projected area further down.
            if (DotPunkt3D(stripForce, eL) * f != 0.0)
                w->CWiProjected += DotPunkt3D(stripForce, vInf);

            TLIST2D &table = w->Results;
            // Stores ca_l * c / 2. Example: ca_l 0.8 and chord 0.2 give 0.08.
            SetCell(table, j, ColCirculation, ValueCell(ca * c / 2.0));
            SetCell(table, j, ColLiftCoeff, ValueCell(ca));
            SetCell(table, j, ColInducedDrag, ValueCell(cwi));
            SetCell(table, j, ColInducedAngle, ValueCell(inducedAngle));
            SetCell(table, j, ColChord, ValueCell(c));
            SetCell(table, j, ColStripWidth, ValueCell(width));
            TErgebnis cell;
            cell.Vector = stripForce;
            SetCell(table, j, ColStripForce, cell);
            cell.Vector = normal;
            SetCell(table, j, ColStripNormal, cell);
            SetCell(table, j, ColSegmentIndex, ValueCell(first->SegmentIndex));
            cell = TErgebnis{};
            cell.Point = le;
            SetCell(table, j, ColLeadingEdge, cell);
            cell.Point = te;
            SetCell(table, j, ColTrailingEdge, cell);
            wingForce = wingForce + stripForce;
        }

        // Wing coefficients.
        w->Force = wingForce;
        // Each coefficient uses its own area: projected area for lift, side area for side force,
        // total area for induced drag.
        w->CA = Quotient(2.0 * DotPunkt3D(eL, wingForce), w->ProjectedArea);
        w->CQ = Quotient(2.0 * DotPunkt3D(eS, wingForce), w->SideArea);
        w->CWi = Quotient(2.0 * DotPunkt3D(vInf, wingForce), w->Area);
        if (w->CA < 0.0 && w->CWi < 0.0)
            w->CWi = std::abs(w->CWi);
        w->CWiProjected = Quotient(2.0 * w->CWiProjected, w->ProjectedArea);
        if (w->CWiProjected < 0.0 && w->CA < 0.0)
            w->CWiProjected = std::abs(w->CWiProjected);
        res.TotalForce = res.TotalForce + w->Force;
        w->AspectRatio = Quotient(w->Span * w->Span, w->ProjectedArea);
        // Elliptic reference CA^2 / (pi AR). The factor is the actual projected induced drag over
        // that reference and is 0 where the reference is 0.
        w->CWiElliptic = Quotient(w->CA * w->CA / Pi, w->AspectRatio);
        w->InducedDragFactor = Quotient(w->CWiProjected, w->CWiElliptic);
    }

    // Lift that cancels out (ailerons on a symmetric wing at 0°) sums to a
    // rounding remainder rather than to 0, and that remainder gave flight
    // speeds of 1e9 m/s. A total below the sums' rounding is no lift.
    if (std::abs(Ltot) <= 1e-10 * liftMagnitudes)
        Ltot = 0.0;

    // Aircraft coefficients and flight speed.
    const double S1 = setup.TotalProjectedArea, S2 = setup.TotalArea, Ss = setup.TotalSideArea;
    // A lift zeroed by the rounding test just above gives CA = 0 and so a flight speed of 0.
    res.CA = Quotient(2.0 * Ltot, S1);
    res.CQ = Quotient(2.0 * Stot, Ss);
    res.CWi = Quotient(2.0 * Dtot, S2);
    if (res.CA < 0.0 && res.CWi < 0.0)
        res.CWi = std::abs(res.CWi);
    // No lift, area or density: no speed carries the weight; 0 marks that.
    const double speedSquared =
        Quotient(setup.TotalMass * 2.0 * StandardGravity, std::abs(res.CA) * setup.AirDensity * S1);
    // From m g = 1/2 rho v^2 S1 |CA|. Example: 1 kg, CA 0.5, rho 1.225 and S1 0.5 give v^2 =
    // 19.613 / 0.30625 = 64.0, so v = 8.0 m/s.
    res.FlightSpeed = speedSquared > 0.0 ? std::sqrt(speedSquared) : 0.0;

    // Section Reynolds numbers.
    const double kRe = setup.Water ? ReynoldsFactorWater : ReynoldsFactorAir;
    for (TFLAECHE *w : wings) {
        if (!w)
            continue;
        // Written only for strips with a chord cell. Example: chord 0.2 m at 8 m/s in air gives
        // 0.2 * 8 * 69930 = 111888.
        for (int j = 0; j < w->Panels.RowCount(); ++j)
            if (const TErgebnis *chord = w->Results.Get<TErgebnis>(j, ColChord))
                SetCell(w->Results, j, ColReynolds, ValueCell(chord->Value * res.FlightSpeed * kRe));
    }

    // Lines of action.
    res.LiftCentreX = Lx / ActionDivisor(Ltot);
    res.DragCentreZ = Dz / ActionDivisor(Dtot);
    res.LiftCentreY = Ly / ActionDivisor(Ltot);
    res.SideForceCentre[0] = Sz / ActionDivisor(Stot);
    res.DragCentre = Dy / ActionDivisor(Dtot);
    res.SideForceCentre[1] = Sx / ActionDivisor(Stot);

    res.MomentCoeffOrigin = MomentCoefficients(origin, setup);
    // The reference point lies on the lift's line of action in x, with y and z zero, so the pitch
    // sum there holds only what the lift's line of action does not carry.
    res.MomentReference = {res.LiftCentreX, 0.0, 0.0};

    // Moments about the reference point on the lift's line of action.
    TMoments ref;
    // Second pass over every panel in collection order: the same element forces as above, with
    // positions taken relative to the reference point.
    for (TPAN *p : panels) {
        if (throttle.Poll()) {
            AbandonCalculation(observer);
            return false;
        }
        ref.Add(p->BoundForce, p->BoundMid - res.MomentReference);
        ref.Add(p->ChordForce, p->ChordMid - res.MomentReference);
    }
    res.MomentCoeffRef = MomentCoefficients(ref, setup);
    return true;
}

void TSZENE::ComputeForces()
{
    // Without an aircraft nothing is computed, and the aircraft's results keep their old values.
    if (!Aircraft)
        return;
    TFLUGZEUG &a = *Aircraft;
    TForceSetup s;
    s.FreeStream = a.FreeStreamDir;
    s.LiftDir = a.LiftDir;
    s.SideDir = a.SideDir;
    s.TotalMass = a.TotalMass;
    s.AirDensity = a.AirDensity;
    s.TotalProjectedArea = a.TotalProjectedArea;
    s.TotalArea = a.TotalArea;
    s.TotalSideArea = a.TotalSideArea;
    s.RefChord = a.RefChord;
    s.Water = ReynoldsInWater;
    TForceResult r;
    // On a stop the aircraft keeps its previous totals, while the strip cells already written stay
    // in the tables.
    if (!::ComputeForces(WingList(a), s, r, CalcObserver()))
        return;
    a.TotalForce = r.TotalForce;
    a.CA = r.CA;
    a.CQ = r.CQ;
    a.CWi = r.CWi;
    a.FlightSpeed = r.FlightSpeed;
    // Only x and z of CgPosition are set here, from the lift and drag lines of action; y is left
    // as it was.
    a.CgPosition.x = r.LiftCentreX;
    a.CgPosition.z = r.DragCentreZ;
    a.LiftCentreY = r.LiftCentreY;
    a.SideForceCentre = r.SideForceCentre;
    a.DragCentre = r.DragCentre;
    a.MomentCoeffOrigin = r.MomentCoeffOrigin;
    a.MomentReference = r.MomentReference;
    a.MomentCoeffRef = r.MomentCoeffRef;
}
