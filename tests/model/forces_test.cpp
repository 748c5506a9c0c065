// Forces and moments of solved lattices: symmetry, signs at negative lift,
// Reynolds numbers, degenerate strips, two physical checks against
// lifting-surface theory on a flat rectangular wing of aspect ratio 8, and
// moments that do not depend on where the aircraft sits in its frame.
#include "Routinen.h"
#include "wing_lattice_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

struct ForceRun {
    TForceResult res;
    bool ok = false;
};

ForceRun Forces(const std::vector<TFLAECHE *> &wings, const TForceSetup &setup)
{
    TSilentObserver quiet;
    ForceRun r;
    r.ok = ComputeForces(wings, setup, r.res, quiet);
    return r;
}

// A rectangular wing of aspect ratio 8 (span 1.6 m, chord 0.2 m), spanwise
// cosine spacing so that the tips are resolved.
void AspectRatio8(TestWing &t, const Flow &flow)
{
    WingShape s;
    s.span = 1.6;
    s.y0 = -0.8;
    s.chord = 0.2;
    s.strips = 40;
    s.cols = 6;
    std::vector<double> edges;
    for (int j = 0; j <= s.strips; ++j)
        edges.push_back(-0.8 * std::cos(M_PI * j / s.strips));
    MakeWing(t, s, flow.wake, 0, edges);
}

TEST(Forces, MirroredPairHasNoSideForceRollOrLateralLiftCentre)
{
    const Flow flow(5.0);
    TestWing right, left;
    WingShape s;
    s.dihedralDeg = 8.0;
    s.strips = 8;
    s.y0 = 0.05;
    s.span = 0.75;
    MakeWing(right, s, flow.wake, 0);
    s.y0 = -0.8;
    MakeWing(left, s, flow.wake, 1);
    const std::vector<TFLAECHE *> wings{&left.wing, &right.wing};
    ASSERT_TRUE(Solve(wings, flow.free));
    const ForceRun r = Forces(wings, SetupFor(wings, flow));
    ASSERT_TRUE(r.ok);

    // Each half pushes sideways on its own; together they cancel.
    EXPECT_GT(std::abs(right.wing.CQ), 1e-3);
    EXPECT_NEAR(left.wing.CQ, -right.wing.CQ, 1e-9);
    EXPECT_GT(r.res.CA, 0.1);
    EXPECT_NEAR(r.res.CQ, 0.0, 1e-9);
    EXPECT_NEAR(r.res.LiftCentreY, 0.0, 1e-9);
    EXPECT_NEAR(r.res.MomentCoeffOrigin[0], 0.0, 1e-9);
    EXPECT_NEAR(r.res.MomentCoeffRef[0], 0.0, 1e-9);
    EXPECT_NEAR(r.res.MomentCoeffOrigin[2], 0.0, 1e-9);
    EXPECT_NEAR(r.res.TotalForce.y, 0.0, 1e-9);
}

TEST(Forces, NegativeAngleKeepsInducedDragPositive)
{
    const Flow flow(-4.0);
    TestWing t;
    WingShape s;
    MakeWing(t, s, flow.wake);
    const std::vector<TFLAECHE *> wings{&t.wing};
    ASSERT_TRUE(Solve(wings, flow.free));
    const ForceRun r = Forces(wings, SetupFor(wings, flow));
    ASSERT_TRUE(r.ok);

    EXPECT_LT(r.res.CA, 0.0);
    EXPECT_GT(r.res.CWi, 0.0);
    EXPECT_LT(t.wing.CA, 0.0);
    EXPECT_GT(t.wing.CWi, 0.0);
    EXPECT_GT(t.wing.CWiProjected, 0.0);
    EXPECT_GT(t.wing.InducedDragFactor, 0.0);
    for (int j = 0; j < s.strips; ++j) {
        EXPECT_LT(Cell(t.wing, j, ColLiftCoeff), 0.0) << j;
        EXPECT_GT(Cell(t.wing, j, ColInducedDrag), 0.0) << j;
        // The induced angle is formed before the rule: positive drag over
        // negative lift.
        EXPECT_LT(Cell(t.wing, j, ColInducedAngle), 0.0) << j;
    }
}

TEST(Forces, StripCellsDescribeTheStrip)
{
    const Flow flow(4.0);
    TestWing t;
    WingShape s;
    s.strips = 4;
    s.cols = 3;
    MakeWing(t, s, flow.wake);
    const std::vector<TFLAECHE *> wings{&t.wing};
    ASSERT_TRUE(Solve(wings, flow.free));
    const ForceRun r = Forces(wings, SetupFor(wings, flow));
    ASSERT_TRUE(r.ok);

    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        const double y = -0.5 + 0.25 * (j + 0.5);
        EXPECT_NEAR(Cell(t.wing, j, ColChord), 0.2, 1e-12);
        EXPECT_NEAR(Cell(t.wing, j, ColStripWidth), 0.25, 1e-12);
        EXPECT_NEAR(Cell(t.wing, j, ColCirculation), Cell(t.wing, j, ColLiftCoeff) * 0.1, 1e-12);
        EXPECT_EQ(Cell(t.wing, j, ColSegmentIndex), j < 2 ? 0 : 1);
        const TErgebnis *le = t.wing.Results.Get<TErgebnis>(j, ColLeadingEdge);
        const TErgebnis *te = t.wing.Results.Get<TErgebnis>(j, ColTrailingEdge);
        const TErgebnis *n = t.wing.Results.Get<TErgebnis>(j, ColStripNormal);
        const TErgebnis *f = t.wing.Results.Get<TErgebnis>(j, ColStripForce);
        ASSERT_TRUE(le && te && n && f);
        EXPECT_NEAR(le->Point.x, 0.0, 1e-12);
        EXPECT_NEAR(te->Point.x, 0.2, 1e-12);
        EXPECT_NEAR(le->Point.y, y, 1e-12);
        EXPECT_NEAR(n->Vector.z, 1.0, 1e-12);
        // ca_l from the strip force: 2 F.e_l / (w c), e_l = up for an unswept wing
        const double ca = 2.0 * (f->Vector.z * std::cos(4 * M_PI / 180) - f->Vector.x * std::sin(4 * M_PI / 180)) /
                          (0.25 * 0.2);
        EXPECT_NEAR(Cell(t.wing, j, ColLiftCoeff), ca, 1e-9);
    }
    // Never written by the force computation.
    EXPECT_EQ(t.wing.Results.Get<TErgebnis>(0, 6), nullptr);
    EXPECT_EQ(t.wing.Results.Get<TErgebnis>(0, 13), nullptr);
    // The lift of a flat wing acts close to its quarter chord, and the
    // pitching moment about that point is then free of lift: in the plane
    // z = 0 only the drag's component along z remains, -sin(alpha) times the
    // drag's first moment about the lift's line of action.
    EXPECT_GT(r.res.LiftCentreX, 0.2 * 0.2);
    EXPECT_LT(r.res.LiftCentreX, 0.3 * 0.2);
    EXPECT_DOUBLE_EQ(r.res.MomentReference.x, r.res.LiftCentreX);
    double dragMoment = 0.0;
    for (const auto &p : t.owned)
        dragMoment += DotPunkt3D(p->BoundForce, flow.free) * (p->BoundMid.x - r.res.LiftCentreX) +
                      DotPunkt3D(p->ChordForce, flow.free) * (p->ChordMid.x - r.res.LiftCentreX);
    const double kPitch = 2.0 / (t.wing.ProjectedArea * 0.2);
    EXPECT_NEAR(r.res.MomentCoeffRef[1], -std::sin(4 * M_PI / 180) * kPitch * dragMoment, 1e-12);
    EXPECT_LT(std::abs(r.res.MomentCoeffRef[1]), 1e-3);
    EXPECT_LT(r.res.MomentCoeffOrigin[1], -0.01); // lift behind the origin pitches nose down
}

TEST(Forces, ReynoldsNumberInAirAndWater)
{
    const Flow flow(5.0);
    TestWing t;
    WingShape s; // chord 0.2 m
    MakeWing(t, s, flow.wake);
    const std::vector<TFLAECHE *> wings{&t.wing};
    ASSERT_TRUE(Solve(wings, flow.free));
    TForceSetup setup = SetupFor(wings, flow);
    const ForceRun first = Forces(wings, setup);
    ASSERT_TRUE(first.ok);
    // The mass that 10 m/s carries at this lift coefficient.
    setup.TotalMass = 100.0 * first.res.CA * setup.AirDensity * setup.TotalProjectedArea / (2.0 * 9.8065);

    const struct {
        bool water;
        double reynolds;
    } cases[] = {{false, 139860.0}, {true, 13.0 * 139860.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.water);
        setup.Water = c.water;
        const ForceRun r = Forces(wings, setup);
        ASSERT_TRUE(r.ok);
        EXPECT_NEAR(r.res.FlightSpeed, 10.0, 1e-9);
        for (int j = 0; j < s.strips; ++j)
            EXPECT_NEAR(Cell(t.wing, j, ColReynolds), c.reynolds, 1e-6 * c.reynolds) << j;
    }
}

// Ailerons on a symmetric wing at 0°: the halves' lift cancels, but its sum
// is left with a rounding remainder. That is no lift (speed 0 marks it, as
// for none at all), while a small real lift still gives its speed.
TEST(Forces, LiftThatCancelsToARoundingRemainderIsNoLift)
{
    const Flow flow(0.0);
    TestWing t;
    WingShape s;
    s.strips = 10;
    s.cols = 4;
    MakeWing(t, s, flow.wake);
    const std::vector<TFLAECHE *> wings{&t.wing};
    auto circulate = [&](double extra) {
        for (int j = 0; j < s.strips; ++j) {
            const int mirror = std::min(j, s.strips - 1 - j);
            for (int k = 0; k < s.cols; ++k)
                t.wing.Panels.Get<TPAN>(j, k)->BoundVortex->Strength =
                    (j < s.strips / 2 ? -1.0 : 1.0) * (0.37 + 0.11 * k + 0.013 * mirror) + (j == 0 ? extra : 0.0);
        }
        SetTrailingVortexStrengths(t.wing.Panels);
        return Forces(wings, SetupFor(wings, flow));
    };
    ForceRun r = circulate(0.0);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.res.CA, 0.0);
    EXPECT_EQ(r.res.FlightSpeed, 0.0);
    EXPECT_GT(std::abs(r.res.MomentCoeffOrigin[0]), 1e-3) << "the halves still roll";

    r = circulate(1e-6);
    ASSERT_TRUE(r.ok);
    EXPECT_GT(r.res.CA, 0.0);
    EXPECT_GT(r.res.FlightSpeed, 100.0);
    EXPECT_TRUE(std::isfinite(r.res.FlightSpeed));
}

// A strip without width and a lattice without circulation: every quotient
// without meaning gives 0, nothing infinite or undefined reaches the table.
TEST(Forces, DegenerateStripsAndZeroLiftGiveZeroNotInfinity)
{
    const Flow flow(3.0);
    TestWing t;
    WingShape s;
    s.strips = 3;
    s.cols = 2;
    MakeWing(t, s, flow.wake, 0, {-0.5, 0.0, 0.0, 0.5}); // middle strip of zero width
    const std::vector<TFLAECHE *> wings{&t.wing};

    auto allFinite = [&t] {
        for (int j = 0; j < 3; ++j)
            for (int col : {0, 1, 2, 3, 4, 5, 9})
                if (!std::isfinite(Cell(t.wing, j, col)))
                    return false;
        return true;
    };

    // Unit circulation on every bound vortex.
    for (auto &p : t.owned)
        p->BoundVortex->Strength = 1.0;
    SetTrailingVortexStrengths(t.wing.Panels);
    ForceRun r = Forces(wings, SetupFor(wings, flow));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(allFinite());
    EXPECT_EQ(Cell(t.wing, 1, ColStripWidth), 0.0);
    EXPECT_EQ(Cell(t.wing, 1, ColLiftCoeff), 0.0);
    EXPECT_EQ(Cell(t.wing, 1, ColInducedAngle), 0.0);
    EXPECT_GT(Cell(t.wing, 0, ColLiftCoeff), 0.0);
    EXPECT_TRUE(std::isfinite(r.res.FlightSpeed));

    // No circulation at all: no lift, so no flight speed and no induced angle.
    for (auto &p : t.owned)
        p->BoundVortex->Strength = 0.0;
    SetTrailingVortexStrengths(t.wing.Panels);
    r = Forces(wings, SetupFor(wings, flow));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(allFinite());
    EXPECT_EQ(r.res.CA, 0.0);
    EXPECT_EQ(r.res.FlightSpeed, 0.0);
    EXPECT_EQ(Cell(t.wing, 0, ColInducedAngle), 0.0);
    EXPECT_EQ(Cell(t.wing, 0, ColReynolds), 0.0);
    EXPECT_EQ(t.wing.InducedDragFactor, 0.0);
    EXPECT_TRUE(std::isfinite(r.res.LiftCentreX) && std::isfinite(r.res.DragCentre));

    // A surface without any area: coefficients 0.
    TestWing flat;
    TForceSetup none = SetupFor(wings, flow);
    none.TotalArea = none.TotalProjectedArea = none.TotalSideArea = none.RefChord = 0.0;
    r = Forces({&flat.wing}, none);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.res.CA, 0.0);
    EXPECT_EQ(r.res.MomentCoeffOrigin[1], 0.0);
    EXPECT_EQ(flat.wing.CA, 0.0);
}

TEST(Forces, StopRequestEndsTheComputation)
{
    const Flow flow(5.0);
    TestWing t;
    MakeWing(t, WingShape{}, flow.wake);
    const std::vector<TFLAECHE *> wings{&t.wing};
    ASSERT_TRUE(Solve(wings, flow.free));
    struct Stopper : TCalcObserver {
        bool IsStopRequested() const override { return true; }
        void ShowStatus(int n, int) override { status = n; }
        void ClearStatus() override { cleared = true; }
        int status = 0;
        bool cleared = false;
    } stopper;
    CalculationRunning = true;
    SectionResultsValid = true;
    TForceResult res;
    EXPECT_FALSE(ComputeForces(wings, SetupFor(wings, flow), res, stopper));
    EXPECT_EQ(stopper.status, 63);
    EXPECT_TRUE(stopper.cleared);
    EXPECT_FALSE(CalculationRunning);
    EXPECT_FALSE(SectionResultsValid);
}

// Lifting-surface theory for a flat rectangular wing of aspect ratio 8: the
// induced drag follows CL^2 / (pi A e) with a span efficiency close to the
// lifting-line value (about 0.94), and the lift-curve slope is close to
// Helmbold's 2 pi A / (2 + sqrt(A^2 + 4)).
TEST(Forces, AspectRatio8WingAgreesWithLiftingSurfaceTheory)
{
    const double A = 8.0;
    double ca[2] = {0, 0};
    const double alphas[2] = {2.0, 6.0};
    for (int i = 0; i < 2; ++i) {
        const Flow flow(alphas[i]);
        TestWing t;
        AspectRatio8(t, flow);
        const std::vector<TFLAECHE *> wings{&t.wing};
        ASSERT_TRUE(Solve(wings, flow.free));
        const ForceRun r = Forces(wings, SetupFor(wings, flow));
        ASSERT_TRUE(r.ok);
        ca[i] = r.res.CA;
        const double e = r.res.CA * r.res.CA / (M_PI * A * r.res.CWi);
        EXPECT_GT(e, 0.85) << alphas[i];
        EXPECT_LT(e, 1.05) << alphas[i];
        EXPECT_NEAR(t.wing.AspectRatio, A, 1e-9);
        EXPECT_NEAR(t.wing.InducedDragFactor, 1.0 / e, 0.05);
        std::printf("alpha %.0f: CA %.5f CWi %.6f e %.4f\n", alphas[i], r.res.CA, r.res.CWi, e);
    }
    const double slope = (ca[1] - ca[0]) / ((alphas[1] - alphas[0]) * M_PI / 180.0);
    const double helmbold = 2 * M_PI * A / (2 + std::sqrt(A * A + 4));
    std::printf("slope %.4f Helmbold %.4f ratio %.4f\n", slope, helmbold, slope / helmbold);
    EXPECT_GT(slope, 0.9 * helmbold);
    EXPECT_LT(slope, 1.02 * helmbold);
}

// Moment coefficients of every force element of the wings about a point in
// the drag/side-force/lift form: each element's wind-axis components times
// its body-axis lever arms. Equal to the moment of the force only at zero
// angle of attack and sideslip.
std::array<double, 3> WindAxisMomentCoefficients(const std::vector<TFLAECHE *> &wings, const TForceSetup &s,
                                                 const PUNKT3D &about)
{
    double mx = 0.0, my = 0.0, mz = 0.0;
    auto add = [&](const PUNKT3D &f, const PUNKT3D &at) {
        const PUNKT3D r = at - about;
        const double L = DotPunkt3D(f, s.LiftDir), Sd = DotPunkt3D(f, s.SideDir), D = DotPunkt3D(f, s.FreeStream);
        mx += Sd * r.z - L * r.y;
        my += D * r.z - L * r.x;
        mz += D * r.y - Sd * r.x;
    };
    for (TPAN *p : CollectPanels(wings)) {
        add(p->BoundForce, p->BoundMid);
        add(p->ChordForce, p->ChordMid);
    }
    const double c = s.RefChord;
    return {Quotient(2.0 * mx, s.TotalArea * c), Quotient(2.0 * my, s.TotalProjectedArea * c),
            Quotient(2.0 * mz, s.TotalArea * c)};
}

// Wing, tail and fin of a small aircraft; the whole of it moved by (dx, 0, dz).
struct Aircraft {
    TestWing wing, tail, fin;
    std::vector<TFLAECHE *> wings{&wing.wing, &tail.wing, &fin.wing};
    Aircraft(const Flow &flow, double dx, double dz)
    {
        MakeWing(wing, {.x0 = dx, .z0 = dz, .strips = 8, .dihedralDeg = 6.0, .incidenceDeg = 2.0}, flow.wake, 0);
        MakeWing(tail,
                 {.x0 = 0.8 + dx, .y0 = -0.2, .z0 = 0.15 + dz, .span = 0.4, .chord = 0.12, .strips = 4, .cols = 3,
                  .incidenceDeg = -3.0},
                 flow.wake, 1);
        MakeWing(fin,
                 {.x0 = 0.82 + dx, .y0 = 0.0, .z0 = 0.17 + dz, .span = 0.2, .chord = 0.1, .strips = 3, .cols = 3,
                  .rollDeg = 90.0},
                 flow.wake, 2);
    }
};

// The moments of the forces belong to the aircraft, not to its coordinates:
// moving it changes each moment about the origin by exactly the lever arm
// times the body-axis force, and the moments about the reference point on
// the lift's line of action not at all by a move along x.
TEST(Forces, MovingTheAircraftShiftsEachMomentByLeverArmTimesForce)
{
    const struct {
        double alpha, beta, dx, dz;
    } cases[] = {{5.0, 0.0, 0.0, 0.3}, {5.0, 0.0, 0.4, 0.0}, {0.0, 3.0, 0.0, 0.3}, {0.0, 3.0, 0.4, 0.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << " beta " << c.beta << " dx " << c.dx << " dz " << c.dz);
        const Flow flow(c.alpha, c.beta);
        Aircraft base(flow, 0.0, 0.0), moved(flow, c.dx, c.dz);
        ASSERT_TRUE(Solve(base.wings, flow.free));
        ASSERT_TRUE(Solve(moved.wings, flow.free));
        const TForceSetup setup = SetupFor(base.wings, flow);
        const ForceRun a = Forces(base.wings, setup);
        const ForceRun b = Forces(moved.wings, setup);
        ASSERT_TRUE(a.ok && b.ok);

        const PUNKT3D F = a.res.TotalForce;
        EXPECT_NEAR(b.res.TotalForce.x, F.x, 1e-12);
        EXPECT_NEAR(b.res.TotalForce.z, F.z, 1e-12);
        const double kRoll = 2.0 / (setup.TotalArea * setup.RefChord);
        const double kPitch = 2.0 / (setup.TotalProjectedArea * setup.RefChord);
        // The yawing moment depends on the side force, the pitching moment
        // on the force along x and z; the case must exercise them.
        EXPECT_GT(c.beta != 0.0 ? std::abs(F.y) : std::abs(F.x * c.dz - F.z * c.dx), 1e-4);

        const std::array<double, 3> originShift = {kRoll * F.y * c.dz, kPitch * (F.x * c.dz - F.z * c.dx),
                                                   -kRoll * F.y * c.dx};
        const std::array<double, 3> refShift = {kRoll * F.y * c.dz, kPitch * F.x * c.dz, 0.0};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(b.res.MomentCoeffOrigin[i] - a.res.MomentCoeffOrigin[i], originShift[i], 1e-11) << i;
            EXPECT_NEAR(b.res.MomentCoeffRef[i] - a.res.MomentCoeffRef[i], refShift[i], 1e-11) << i;
        }
        EXPECT_NEAR(b.res.MomentReference.x - a.res.MomentReference.x, c.dx, 1e-12);
    }
}

// At zero angle of attack and sideslip the body axes are the wind axes, and
// every moment equals the drag/side-force/lift form.
TEST(Forces, MomentsAtZeroAngleMatchTheWindAxisForm)
{
    const Flow flow(0.0);
    const WingShape wingShape{.dihedralDeg = 5.0, .incidenceDeg = 3.0};
    const WingShape tailShape{.x0 = 0.7, .y0 = -0.2, .z0 = 0.2, .span = 0.4, .strips = 4, .incidenceDeg = -2.0};
    // Turned to the side: side force, roll and yaw.
    const WingShape finShape{.x0 = 0.5, .y0 = 0.0, .span = 0.3, .strips = 5, .incidenceDeg = 4.0, .rollDeg = 90.0};
    const struct {
        const char *name;
        std::vector<WingShape> shapes;
    } cases[] = {{"wing", {wingShape}}, {"wing and tail", {wingShape, tailShape}}, {"fin", {finShape}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<TestWing>> parts;
        std::vector<TFLAECHE *> wings;
        for (const WingShape &s : c.shapes) {
            parts.push_back(std::make_unique<TestWing>());
            MakeWing(*parts.back(), s, flow.wake, int(wings.size()));
            wings.push_back(&parts.back()->wing);
        }
        ASSERT_TRUE(Solve(wings, flow.free));
        const TForceSetup setup = SetupFor(wings, flow);
        const ForceRun r = Forces(wings, setup);
        ASSERT_TRUE(r.ok);

        const auto origin = WindAxisMomentCoefficients(wings, setup, {0.0, 0.0, 0.0});
        const auto ref = WindAxisMomentCoefficients(wings, setup, r.res.MomentReference);
        double largest = 0.0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(r.res.MomentCoeffOrigin[i], origin[i], 1e-14) << i;
            EXPECT_NEAR(r.res.MomentCoeffRef[i], ref[i], 1e-14) << i;
            largest = std::max(largest, std::abs(origin[i]));
        }
        EXPECT_GT(largest, 1e-3);
    }
}

// One panel carries all the force on its bound vortex (a single horseshoe has
// no chordwise force: its two trailing legs cancel) at the panel's quarter
// chord, here (1.05, 0, 0.5). At 10 degrees the pitching moment is that of
// the force, z Fx - x Fz, about the origin and z Fx about the reference point
// on the lift's line of action (1.05, 0, 0).
TEST(Forces, PitchingMomentOfOneForceIsItsLeverArmsTimesItsBodyComponents)
{
    const Flow flow(10.0);
    TestWing t;
    MakeWing(t, {.x0 = 1.0, .z0 = 0.5, .strips = 1, .cols = 1}, flow.wake);
    const std::vector<TFLAECHE *> wings{&t.wing};
    ASSERT_TRUE(Solve(wings, flow.free));
    const TForceSetup setup = SetupFor(wings, flow);
    const ForceRun r = Forces(wings, setup);
    ASSERT_TRUE(r.ok);

    const PUNKT3D F = r.res.TotalForce;
    EXPECT_EQ(LengthPunkt3D(t.At(0, 0)->ChordForce), 0.0);
    EXPECT_GT(F.z, 0.01);
    EXPECT_GT(std::abs(F.x), 1e-3);
    const double k = 2.0 / (setup.TotalProjectedArea * setup.RefChord);
    EXPECT_NEAR(r.res.LiftCentreX, 1.05, 1e-12);
    EXPECT_NEAR(r.res.MomentCoeffOrigin[1], k * (0.5 * F.x - 1.05 * F.z), 1e-12);
    EXPECT_NEAR(r.res.MomentCoeffRef[1], k * 0.5 * F.x, 1e-12);
}

} // namespace
