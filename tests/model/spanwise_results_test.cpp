// Section columns of the spanwise result table and the aircraft totals, on
// wings whose force columns are filled by hand.
#include "surface_fixture.h"

#include "CalcObserver.h"
#include "T_FLUGZEUG.h"
#include "T_PAN.h"
#include "T_Szene.h"
#include "T_Szene_Ergebnisse.h"
#include "T_Szene_Kraefte.h"

#include <cmath>

namespace {

class Recorder : public TCalcObserver {
public:
    void ShowStatus(int number, int) override { Status.push_back(number); }
    void SetProgressRange(int, int maximum) override { Maximum = maximum; }
    void SetProgress(int position) override { Position = position; }
    bool IsStopRequested() const override { return --PollsLeft < 0; }
    void SectionProblems(int invalid, int unflapped) override
    {
        Invalid = invalid;
        Unflapped = unflapped;
    }
    std::vector<int> Status;
    int Maximum = -1, Position = -1;
    mutable int PollsLeft = 1 << 30;
    int Invalid = -1, Unflapped = -1;
};

void SetCell(TFLAECHE &w, int row, int column, TErgebnis *e)
{
    delete w.Results.Get<TErgebnis>(row, column);
    w.Results.SetItem(row, column, e);
}

void SetValue(TFLAECHE &w, int row, int column, double v)
{
    auto *e = new TErgebnis;
    e->Value = v;
    SetCell(w, row, column, e);
}

const TErgebnis &Cell(const TFLAECHE &w, int row, int column)
{
    const TErgebnis *e = w.Results.Get<TErgebnis>(row, column);
    EXPECT_TRUE(e) << row << "/" << column;
    static const TErgebnis none;
    return e ? *e : none;
}

double Value(const TFLAECHE &w, int row, int column) { return Cell(w, row, column).Value; }

// The force columns a force computation would have written: local ca, no
// induced angle, chord, width, Reynolds number and trailing-edge point.
void FillForceColumns(TFLAECHE &w, double ca, double Re, double trailingZ = 0.0)
{
    for (int j = 0; j < w.Panels.RowCount(); ++j) {
        const TPAN *lead = w.Panels.Get<TPAN>(j, 0);
        const TPAN *last = w.Panels.Get<TPAN>(j, w.Panels.RowLength(j) - 1);
        SetValue(w, j, 1, ca);
        SetValue(w, j, 3, 0.0);
        SetValue(w, j, 4, last->TrailCornerLeft.x - lead->LeadCornerLeft.x);
        SetValue(w, j, 5, std::fabs(lead->GetCorner(2)->Y - lead->GetCorner(3)->Y));
        SetValue(w, j, 9, Re);
        auto *te = new TErgebnis;
        te->Point = (last->TrailCornerLeft + last->TrailCornerRight) * 0.5;
        te->Point.z = trailingZ;
        SetCell(w, j, 28, te);
    }
}

// An aircraft with one wing of two segments (chord 0.2 m, 1 m each side)
// at 4 degrees, 10 m/s, its force columns filled.
struct Plane {
    explicit Plane(std::initializer_list<SegSpec> segments = {{.width = -1.0, .strips = 3}, {.width = 1.0, .strips = 3}},
                   double ca = 0.4, double Re = 140000.0)
    {
        auto w = MakeSurface(0.2, segments);
        w->ChordwisePanels = 4;
        w->RebuildGeometry();
        w->CreatePanels(0);
        FillForceColumns(*w, ca, Re);
        wing = w.get();
        scene.Aircraft = std::make_unique<TFLUGZEUG>();
        TFLUGZEUG &ac = *scene.Aircraft;
        ac.AddWing(w.release());
        const double a = 4.0 * M_PI / 180.0;
        ac.FreeStreamDir = {std::cos(a), 0.0, std::sin(a)};
        ac.TotalArea = ac.TotalProjectedArea = wing->Area;
        ac.TotalSideArea = wing->SideArea;
        ac.AirDensity = 1.2;
        ac.FlightSpeed = 10.0;
        ac.RefChord = 0.2;
        ac.TotalMass = 1.0;
        ac.CA = wing->CA = ca;
        ac.CWi = wing->CWi = 0.01;
    }
    bool Run(bool bubble = false, int threads = 0)
    {
        return ComputeSpanwiseResults(ac(), bubble, observer, report, threads);
    }
    TSZENE scene;
    TFLUGZEUG &ac() { return *scene.Aircraft; }
    TFLAECHE *wing = nullptr;
    Recorder observer;
    TSectionReport report;
};

TEST(SpanwiseResults, SectionColumnsOfAPlainWing)
{
    Plane p;
    ASSERT_TRUE(p.Run());
    EXPECT_TRUE(SectionResultsValid);
    EXPECT_EQ(p.observer.Status, std::vector<int>{64});
    EXPECT_EQ(p.observer.Maximum, 0); // both bars back to 0
    EXPECT_EQ(p.observer.Position, 0);
    const double limit = (M_PI * 0.10004 + 0.5) * std::log(140000.0);
    for (int j = 0; j < 6; ++j) {
        SCOPED_TRACE(j);
        // Flat untwisted wing: the geometric angle is the angle of attack.
        EXPECT_NEAR(Value(*p.wing, j, ColGeometricAngle), 4.0, 1e-9);
        EXPECT_NEAR(Value(*p.wing, j, ColEffectiveAngle), 4.0, 1e-9);
        // The re-panelled NACA 0010 is symmetric: limits, lift limits and
        // crests mirror each other.
        EXPECT_NEAR(Value(*p.wing, j, ColStallPos), limit, 0.05);
        EXPECT_NEAR(Value(*p.wing, j, ColStallNeg), -Value(*p.wing, j, ColStallPos), 1e-6);
        EXPECT_NEAR(Value(*p.wing, j, ColClMin), -Value(*p.wing, j, ColClMax), 1e-3);
        EXPECT_GT(Value(*p.wing, j, ColClMax), 0.7);
        EXPECT_NEAR(Value(*p.wing, j, ColCrestUpper), Value(*p.wing, j, ColCrestLower), 1e-6);
        EXPECT_GT(Value(*p.wing, j, ColViscousDrag), 0.005);
        EXPECT_LT(Value(*p.wing, j, ColViscousDrag), 0.03);
        // ca 0.4 lies between the lift limits; the bubble columns stay 0.
        for (int c : {ColStallWarnPos, ColStallWarnNeg, ColBubbleUpper, ColBubbleLower}) {
            EXPECT_EQ(Value(*p.wing, j, c), 0.0) << c;
            EXPECT_TRUE(Cell(*p.wing, j, c).Valid);
        }
        EXPECT_FALSE(p.wing->Results.Get<TErgebnis>(j, 22)); // never written
    }
    EXPECT_EQ(p.report.InvalidStrips, 0);
    EXPECT_EQ(p.report.UnflappedStrips, 0);
}

TEST(SpanwiseResults, StallWarnings)
{
    const struct {
        double ca;
        double pos, neg;
    } cases[] = {{0.4, 0, 0}, {1.5, 1, 0}, {-1.5, 0, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ca);
        Plane p({{.width = 1.0, .strips = 1}}, c.ca);
        ASSERT_TRUE(p.Run());
        EXPECT_EQ(Value(*p.wing, 0, ColStallWarnPos), c.pos);
        EXPECT_EQ(Value(*p.wing, 0, ColStallWarnNeg), c.neg);
    }
}

TEST(SpanwiseResults, FlapAndInverseFlap)
{
    // A flap down raises the section lift at both stall limits; an inverse
    // flap deflects the other way, which mirrors the section (to the small
    // asymmetry of the re-panelled contour and its hinge arc).
    Plane plain({{.width = 1.0, .strips = 1}});
    Plane down({{.width = 1.0, .strips = 1, .flapAngle = 8.0}});
    Plane inverse({{.width = 1.0, .strips = 1, .flapAngle = 8.0}});
    inverse.wing->GetSegment(0)->FlapInverse = true;
    ASSERT_TRUE(plain.Run() && down.Run() && inverse.Run());
    EXPECT_GT(Value(*down.wing, 0, ColClMax), Value(*plain.wing, 0, ColClMax) + 0.1);
    EXPECT_GT(Value(*down.wing, 0, ColClMin), Value(*plain.wing, 0, ColClMin) + 0.1);
    EXPECT_NEAR(Value(*inverse.wing, 0, ColStallPos), -Value(*down.wing, 0, ColStallNeg), 0.03);
    EXPECT_NEAR(Value(*inverse.wing, 0, ColClMax), -Value(*down.wing, 0, ColClMin), 0.003);
    EXPECT_EQ(down.report.UnflappedStrips, 0);
}

TEST(SpanwiseResults, FlapContourImpossibleFallsBackAndIsReported)
{
    // A flap chord beyond the whole chord has no flapped contour: the strip
    // is analysed without the flap and the window is told.
    Plane plain({{.width = 1.0, .strips = 2}});
    ASSERT_TRUE(plain.Run());

    Plane odd({{.width = 1.0, .strips = 2, .flapAngle = 8.0, .flapLeft = 150.0, .flapRight = 150.0}});
    SetCalcObserver(&odd.observer);
    odd.scene.ComputeResults();
    SetCalcObserver(nullptr);
    EXPECT_EQ(odd.observer.Unflapped, 2);
    EXPECT_EQ(odd.observer.Invalid, 0);
    for (int c : {ColStallPos, ColClMax, ColViscousDrag})
        EXPECT_EQ(Value(*odd.wing, 1, c), Value(*plain.wing, 1, c)) << c;
}

TEST(SpanwiseResults, StripsWithoutReynoldsNumberAreMarkedInvalid)
{
    Plane p;
    // Strip 2 has no Reynolds number, strip 4 a negative one.
    SetValue(*p.wing, 2, 9, 0.0);
    SetValue(*p.wing, 4, 9, -10.0);
    ASSERT_TRUE(p.Run());
    EXPECT_EQ(p.report.InvalidStrips, 2);
    for (int j : {2, 4}) {
        for (int c : {ColStallNeg, ColStallPos, ColClMin, ColClMax, ColViscousDrag, ColCrestUpper, ColCrestLower,
                      ColStallWarnPos, ColStallWarnNeg, ColBubbleUpper, ColBubbleLower}) {
            EXPECT_FALSE(Cell(*p.wing, j, c).Valid) << j << "/" << c;
            EXPECT_EQ(Value(*p.wing, j, c), 0.0);
        }
        EXPECT_TRUE(Cell(*p.wing, j, ColGeometricAngle).Valid); // the geometry still holds
    }
    // The viscous drag counts the valid strips only, and stays a number.
    double sum = 0;
    for (int j : {0, 1, 3, 5})
        sum += Value(*p.wing, j, ColViscousDrag) * Value(*p.wing, j, 5) * Value(*p.wing, j, 4);
    EXPECT_NEAR(p.wing->CWv, sum / p.wing->Area, 1e-15);
    EXPECT_TRUE(std::isfinite(p.ac().CW));
}

TEST(SpanwiseResults, BubbleColumnsFollowTheSwitch)
{
    // At Re 60000 the laminar run ends in the bubble range on the suction side.
    Plane off({{.width = 1.0, .strips = 2}}, 0.4, 60000.0);
    Plane on({{.width = 1.0, .strips = 2}}, 0.4, 60000.0);
    ASSERT_TRUE(off.Run(false) && on.Run(true));
    double flags = 0;
    for (int j = 0; j < 2; ++j) {
        EXPECT_EQ(Value(*off.wing, j, ColBubbleUpper), 0.0);
        EXPECT_EQ(Value(*off.wing, j, ColBubbleLower), 0.0);
        flags += Value(*on.wing, j, ColBubbleUpper) + Value(*on.wing, j, ColBubbleLower);
        EXPECT_GT(Value(*on.wing, j, ColViscousDrag), Value(*off.wing, j, ColViscousDrag));
    }
    EXPECT_GT(flags, 0.0);
}

TEST(SpanwiseResults, OneThreadAndAllCoresAgree)
{
    Plane a, b;
    ASSERT_TRUE(a.Run(true, 1));
    ASSERT_TRUE(b.Run(true, 8));
    for (int j = 0; j < 6; ++j)
        for (int c = ColGeometricAngle; c <= ColBubbleLower; ++c) {
            const TErgebnis *x = a.wing->Results.Get<TErgebnis>(j, c);
            const TErgebnis *y = b.wing->Results.Get<TErgebnis>(j, c);
            ASSERT_EQ(!x, !y);
            if (x) {
                EXPECT_EQ(x->Value, y->Value) << j << "/" << c;
            }
        }
}

// Mirror-image strips share their section analysis, and every angle is
// analysed against the panel system of the displaced contour: the columns
// are those of the plain chain run strip by strip, bit for bit.
TEST(SpanwiseResults, SharedSectionAnalysisMatchesThePlainChain)
{
    // Flaps on both tips (mirror images) and on one inner segment only.
    Plane p({{.width = -0.5, .strips = 2, .flapAngle = 4.0},
             {.width = -0.5, .strips = 2},
             {.width = 0.5, .strips = 2, .flapAngle = -3.0},
             {.width = 0.5, .strips = 2, .flapAngle = 4.0}});
    TFLAECHE &w = *p.wing;
    // Thicker tips: the strips' contours differ in thickness along the span.
    for (int k : {0, 3})
        for (TKoordinate &c : w.GetSegment(k)->Profile->Points)
            c.Z *= 1.4;
    w.RebuildGeometry();
    w.CreatePanels(0);
    FillForceColumns(w, 0.4, 140000.0);
    for (int j = 0; j < 8; ++j)
        SetValue(w, j, 3, 0.2 * (j % 4)); // induced angles: mirror strips meet other angles
    ASSERT_TRUE(p.Run(false, 4));

    const double Re = 140000.0;
    for (int j = 0; j < 8; ++j) {
        SCOPED_TRACE(j);
        std::unique_ptr<TProfil> P;
        PUNKT3D n;
        double fa, fc;
        ASSERT_TRUE(w.GetStripSection(*w.Panels.Get<TPAN>(j, 0), P, n, fa, fc));
        const auto f = P->MakeFlappedProfile(fa, fc, 50.0);
        ASSERT_TRUE(f);
        double aNeg, aPos, t;
        f->StallAngles(Re, aNeg, aPos, t);
        const auto analyse = [&](double alpha, double &cl, double &cd) {
            TProfil T;
            T.Assign(f.get());
            int su, sl;
            T.AddBoundaryLayer(alpha, aPos, aNeg, Re, t, su, sl);
            double cmLE, cmC4;
            bool bu, bl;
            return T.SectionDrag(alpha, aNeg, aPos, Re, su, sl, false, cmLE, cmC4, cd, cl, bu, bl);
        };
        double clMax, clMin, cl, cd, drag;
        ASSERT_TRUE(analyse(aPos - 0.01, clMax, cd));
        ASSERT_TRUE(analyse(aNeg + 0.01, clMin, cd));
        ASSERT_TRUE(analyse(Value(w, j, ColEffectiveAngle), cl, drag));
        EXPECT_EQ(Value(w, j, ColStallNeg), aNeg);
        EXPECT_EQ(Value(w, j, ColStallPos), aPos);
        EXPECT_EQ(Value(w, j, ColClMax), clMax);
        EXPECT_EQ(Value(w, j, ColClMin), clMin);
        EXPECT_EQ(Value(w, j, ColViscousDrag), drag);
    }
}

TEST(SpanwiseResults, StopDuringStripAnalysis)
{
    Plane p;
    p.observer.PollsLeft = 0; // the first test already sees the stop
    CalculationRunning = true;
    SectionResultsValid = true;
    EXPECT_FALSE(p.Run());
    EXPECT_FALSE(SectionResultsValid);
    EXPECT_FALSE(CalculationRunning);
    EXPECT_EQ(p.observer.Position, 0);
    EXPECT_EQ(p.ac().CWv, 0.0);
    EXPECT_FALSE(p.wing->Results.Get<TErgebnis>(0, ColViscousDrag));
}

TEST(SpanwiseResults, WingAndAircraftTotals)
{
    Plane p;
    p.ac().CwFuselage = 0.2;
    p.ac().FuselageCrossSection = 0.01;
    p.ac().CwInterference = 0.002;
    p.ac().CQ = 0.05;
    p.ac().TotalSideArea = 0.1;
    ASSERT_TRUE(p.Run());
    const TFLAECHE &w = *p.wing;
    double sum = 0;
    for (int j = 0; j < 6; ++j)
        sum += Value(w, j, ColViscousDrag) * Value(w, j, 5) * Value(w, j, 4);
    const double S = 0.4, q = 0.6 * 100.0;
    ASSERT_NEAR(w.Area, S, 1e-12);
    EXPECT_NEAR(w.CWv, sum / S, 1e-15);
    EXPECT_NEAR(w.CW, 0.01 + sum / S, 1e-15);
    EXPECT_NEAR(w.GlideRatio, 0.4 / w.CW, 1e-12);
    EXPECT_NEAR(w.ClimbFactor, std::pow(0.4, 1.5) / w.CW, 1e-12);

    const double cw = (0.2 * 0.01 + 0.002 * S + sum + 0.01 * S) / S;
    EXPECT_NEAR(p.ac().CWv, sum / S, 1e-15);
    EXPECT_NEAR(p.ac().CW, cw, 1e-15);
    EXPECT_NEAR(p.ac().GlideRatio, 0.4 / cw, 1e-12);
    EXPECT_NEAR(p.ac().ClimbFactor, std::pow(0.4, 1.5) / cw, 1e-12);
    // Sink rate = flight speed for this ca over the glide ratio.
    EXPECT_NEAR(p.ac().SinkRate, std::sqrt(2 * 9.8065 / 1.2 / S / 0.4) * cw / 0.4, 1e-12);
    EXPECT_NEAR(p.ac().GlideAngle, std::atan(cw / 0.4) * 180 / M_PI, 1e-12);
    EXPECT_NEAR(p.ac().LiftForce, 0.4 * S * q, 1e-12);
    EXPECT_NEAR(p.ac().DragForce, cw * S * q, 1e-12);
    EXPECT_NEAR(p.ac().SideForce, 0.05 * 0.1 * q, 1e-12);
    EXPECT_NEAR(p.ac().RequiredThrust, p.ac().DragForce, 1e-12);
}

TEST(SpanwiseResults, NegativeLiftSignRules)
{
    Plane p({{.width = -1.0, .strips = 2}, {.width = 1.0, .strips = 2}}, -0.3);
    p.ac().CA = p.wing->CA = -0.3;
    ASSERT_TRUE(p.Run());
    EXPECT_LT(p.ac().ClimbFactor, 0.0);
    EXPECT_LT(p.ac().SinkRate, 0.0);
    EXPECT_GT(p.wing->ClimbFactor, 0.0);
    EXPECT_LT(p.ac().GlideRatio, 0.0);
}

TEST(SpanwiseResults, ViscousMomentsAndRounding)
{
    // Projected area half the total area (as with a fin of the same size):
    // the viscous pitching moment in N m must not depend on that ratio.
    Plane p;
    FillForceColumns(*p.wing, 0.4, 140000.0, 0.05); // trailing edges 5 cm up
    const double S2 = p.wing->Area, S1 = S2 / 2;
    p.ac().TotalProjectedArea = S1;
    p.ac().MomentReference = {0.1, 0.0, 0.02};
    p.ac().MomentCoeffOrigin = {0.0, 0.0, 0.0};
    p.ac().MomentCoeffRef = {0.0, 0.0, 0.0};
    ASSERT_TRUE(p.Run());
    // Pitching moment of the strips' drag along the free stream (4 degrees)
    // at their trailing edges: z Fx - x Fz, about the origin and about the
    // reference point.
    const double a = 4.0 * M_PI / 180.0;
    double origin = 0, about = 0;
    for (int j = 0; j < 6; ++j) {
        const double dA = Value(*p.wing, j, ColViscousDrag) * Value(*p.wing, j, 5) * Value(*p.wing, j, 4);
        const PUNKT3D te = Cell(*p.wing, j, ColTrailingEdge).Point;
        origin += dA * (std::cos(a) * te.z - std::sin(a) * te.x);
        about += dA * (std::cos(a) * (te.z - 0.02) - std::sin(a) * (te.x - 0.1));
    }
    const double q = 60.0, cref = 0.2;
    EXPECT_NEAR(p.ac().ViscousMomentCoeffOrigin[1], origin / S1 / cref, 1e-15);
    EXPECT_NEAR(p.ac().ViscousMomentCoeffRef[1], about / S1 / cref, 1e-15);
    EXPECT_NEAR(p.ac().ViscousMomentCoeffOrigin[2], 0.0, 1e-15); // symmetric wing: no yaw
    EXPECT_NEAR(p.ac().ViscousMomentCoeffOrigin[0], 0.0, 1e-15); // and no roll
    EXPECT_EQ(p.ac().MomentCoeffOrigin[1], p.ac().ViscousMomentCoeffOrigin[1]);
    // In N m: the moment of the strips' drag force, to the coefficient's 4
    // decimals.
    EXPECT_NEAR(p.ac().MomentOrigin[1], q * origin, S1 * cref * q * 0.00005);

    // A coefficient of 0.00004 gives exactly 0 N m. The free stream along x
    // and the trailing edges at z = 0 add no viscous pitching moment.
    Plane r;
    r.ac().FreeStreamDir = {1.0, 0.0, 0.0};
    r.ac().MomentCoeffRef = {0.00004, 0.00004 - 1e-9, -0.00004};
    r.ac().MomentCoeffOrigin = {0.00004, 0.0, 0.00004};
    ASSERT_TRUE(r.Run());
    EXPECT_EQ(r.ac().MomentRef[0], 0.0);
    EXPECT_EQ(r.ac().MomentRef[1], 0.0);
    EXPECT_EQ(r.ac().MomentRef[2], 0.0);
    EXPECT_EQ(r.ac().MomentOrigin[0], 0.0);
}

// The viscous drag of a strip acts along the free stream, so its moments
// belong to the aircraft, not to its coordinates: moving the aircraft by
// (dx, 0, dz) shifts each viscous moment about the origin by exactly the
// lever arm times the body-axis components of the total viscous drag, and
// leaves the moments about a reference point moved with it unchanged.
TEST(SpanwiseResults, MovingTheAircraftShiftsViscousMomentsByLeverArmTimesForce)
{
    const struct {
        double alpha, beta, dx, dz;
    } cases[] = {{5.0, 0.0, 0.0, 0.3}, {5.0, 0.0, 0.4, 0.0}, {0.0, 3.0, 0.0, 0.3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << " beta " << c.beta << " dx " << c.dx << " dz " << c.dz);
        const double a = c.alpha * M_PI / 180.0, b = c.beta * M_PI / 180.0;
        const PUNKT3D stream{std::cos(a) * std::cos(b), std::cos(a) * std::sin(b), std::sin(a)};
        const PUNKT3D shift{c.dx, 0.0, c.dz}, ref{0.1, 0.0, 0.02};
        Plane base, moved;
        base.ac().FreeStreamDir = moved.ac().FreeStreamDir = stream;
        base.ac().MomentReference = ref;
        moved.ac().MomentReference = ref + shift;
        for (int j = 0; j < 6; ++j) {
            TErgebnis *te = moved.wing->Results.Get<TErgebnis>(j, ColTrailingEdge);
            te->Point = te->Point + shift;
        }
        ASSERT_TRUE(base.Run());
        ASSERT_TRUE(moved.Run());

        double drag = 0.0; // total viscous drag, coefficient times area
        for (int j = 0; j < 6; ++j) {
            ASSERT_EQ(Value(*moved.wing, j, ColViscousDrag), Value(*base.wing, j, ColViscousDrag));
            drag += Value(*base.wing, j, ColViscousDrag) * Value(*base.wing, j, 5) * Value(*base.wing, j, 4);
        }
        const PUNKT3D F = drag * stream;
        const double cref = 0.2, kRoll = 1.0 / (base.ac().TotalArea * cref),
                     kPitch = 1.0 / (base.ac().TotalProjectedArea * cref);
        const double originShift[3] = {kRoll * F.y * c.dz, kPitch * (F.x * c.dz - F.z * c.dx),
                                       -kRoll * F.y * c.dx};
        // The case exercises the components: along z at an angle of attack,
        // along x, and sideways with sideslip.
        EXPECT_GT(std::abs(originShift[0]) + std::abs(originShift[1]), 5e-4);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(moved.ac().ViscousMomentCoeffOrigin[i] - base.ac().ViscousMomentCoeffOrigin[i],
                        originShift[i], 1e-15)
                << i;
            EXPECT_NEAR(moved.ac().ViscousMomentCoeffRef[i], base.ac().ViscousMomentCoeffRef[i], 1e-15) << i;
        }
    }
}

TEST(SpanwiseResults, ZeroAreasAndSpeedGiveZeros)
{
    Plane p;
    p.ac().TotalArea = p.ac().TotalProjectedArea = p.ac().TotalSideArea = 0.0;
    p.ac().FlightSpeed = 0.0;
    p.ac().CA = 0.0;
    ASSERT_TRUE(p.Run());
    for (double v : {p.ac().CWv, p.ac().CW, p.ac().GlideRatio, p.ac().ClimbFactor, p.ac().SinkRate, p.ac().GlideAngle,
                     p.ac().LiftForce, p.ac().DragForce, p.ac().CgPosition.z, p.ac().ViscousMomentCoeffOrigin[1]})
        EXPECT_EQ(v, 0.0);
}

} // namespace
