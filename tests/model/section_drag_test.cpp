// Vortex-panel analysis, its LU solver, pressure sums and section drag.
#include "T_Profil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TProfil DefaultProfile()
{
    TProfil p;
    p.SetDefaultProfile();
    return p;
}

TEST(LUSolver, SolvesWithRowExchanges)
{
    // A zero first pivot forces an exchange; badly scaled rows test the
    // implicit pivoting.
    TLUMatrix a;
    a.Resize(4);
    const double m[4][4] = {{0, 2, 1, -1}, {1e6, 1e6, 0, 2e6}, {3, -1, 4, 1}, {1, 1, 1, 1}};
    const double x[4] = {1, -2, 0.5, 3};
    std::vector<double> b(4, 0.0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a(i, j) = m[i][j];
            b[i] += m[i][j] * x[j];
        }
    std::vector<int> perm;
    double parity = 0;
    EXPECT_TRUE(LUDecompose(a, perm, parity));
    EXPECT_TRUE(parity == 1.0 || parity == -1.0);
    LUBackSubstitute(a, perm, b);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(b[i], x[i], 1e-9) << i;

    // The determinant from the factors and the parity.
    double det = parity;
    for (int i = 0; i < 4; ++i)
        det *= a(i, i);
    EXPECT_NEAR(det, -2e6, 1e-6);
}

TEST(LUSolver, SingularMatrixIsReportedAndStaysFinite)
{
    const double cases[][9] = {
        {1, 2, 3, 2, 4, 6, 1, 0, 1}, // dependent rows
        {1, 2, 3, 0, 0, 0, 4, 5, 6}, // zero row
    };
    for (const auto &m : cases) {
        TLUMatrix a;
        a.Resize(3);
        for (int i = 0; i < 9; ++i)
            a(i / 3, i % 3) = m[i];
        std::vector<int> perm;
        double parity;
        EXPECT_FALSE(LUDecompose(a, perm, parity));
        for (double v : a.a)
            EXPECT_TRUE(std::isfinite(v));
    }
}

TEST(VortexPanel, DefaultProfileValues)
{
    TProfil p = DefaultProfile();
    const struct {
        double alpha, cl, cmC4, cdp;
    } cases[] = {{0.0, 0.0, 0.0, 0.0067}, {5.0, 0.576, -0.0076, 0.0159}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.alpha);
        ASSERT_TRUE(p.VortexPanelAnalysis(c.alpha));
        ASSERT_EQ(p.PanelRecords.size(), 34u);
        double cmLE, cmC4, cdp, cl;
        p.PressureSums(c.alpha, cmLE, cmC4, cdp, cl);
        EXPECT_NEAR(cl, c.cl, 5e-4);
        EXPECT_NEAR(cmC4, c.cmC4, 5e-5);
        EXPECT_NEAR(cdp, c.cdp, 5e-5);
        // The moment about the nose carries the lift at the quarter chord.
        EXPECT_NEAR(cmLE, cmC4 - 0.25 * cl * std::cos(c.alpha * M_PI / 180.0), 0.01);
    }
}

TEST(VortexPanel, RecordsInContourOrderAndSymmetricAtZero)
{
    TProfil p = DefaultProfile();
    ASSERT_TRUE(p.VortexPanelAnalysis(0.0));
    const auto &r = p.PanelRecords;
    const int m = static_cast<int>(r.size());
    // First record: the panel at the upper trailing edge, run against the
    // contour order (analysis order from the lower trailing edge).
    EXPECT_NEAR(r[0].X, 0.975, 1e-12);
    EXPECT_GT(r[0].Z, 0.0);
    EXPECT_NEAR(r[0].DX, 0.05, 1e-12);
    for (int i = 0; i < m; ++i) {
        EXPECT_NEAR(r[i].X, r[m - 1 - i].X, 1e-12);
        EXPECT_NEAR(r[i].Z, -r[m - 1 - i].Z, 1e-12);
        EXPECT_NEAR(r[i].Cp, r[m - 1 - i].Cp, 1e-9) << i;
        EXPECT_NEAR(r[i].Cp, 1 - r[i].Velocity * r[i].Velocity, 1e-15);
        EXPECT_NEAR(r[i].Length, std::hypot(r[i].DX, r[i].DZ), 1e-15);
    }
    // Stagnation at the nose, suction near the thickest point.
    EXPECT_GT(r[16].Cp, 0.5);
    EXPECT_LT(r[8].Cp, -0.1);
}

TEST(VortexPanel, TooFewPointsKeepRecords)
{
    TProfil p = DefaultProfile();
    ASSERT_TRUE(p.VortexPanelAnalysis(2.0));
    const auto before = p.PanelRecords;
    p.Points.resize(2);
    EXPECT_FALSE(p.VortexPanelAnalysis(4.0));
    ASSERT_EQ(p.PanelRecords.size(), before.size());
    EXPECT_EQ(p.PanelRecords[5].Cp, before[5].Cp);
}

void ExpectSameRecords(const std::vector<TVP> &a, const std::vector<TVP> &b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].X, b[i].X) << i;
        EXPECT_EQ(a[i].Z, b[i].Z) << i;
        EXPECT_EQ(a[i].Length, b[i].Length) << i;
        EXPECT_EQ(a[i].Velocity, b[i].Velocity) << i;
        EXPECT_EQ(a[i].Cp, b[i].Cp) << i;
    }
}

// The boundary layer of each angle moves only the points of its separated
// region: analysed against the panel system of the displaced contour, every
// angle gives the numbers of a fresh analysis, bit for bit, and only the
// pairs of panels touching a moved point are computed again.
TEST(PanelSystem, ReferenceOfTheDisplacedContourGivesTheSameNumbers)
{
    const double Re = 200000.0, aNeg = -9.0, aPos = 10.0, t = 10.0;
    TProfil displaced = DefaultProfile();
    displaced.AddDisplacementThickness(Re);
    TPanelSystem reference;
    ASSERT_TRUE(reference.Build(displaced.Points));
    const int M = displaced.PointCount() - 1;
    EXPECT_EQ(reference.ComputedPairs(), static_cast<long>(M) * M);

    int withMovedPoints = 0;
    for (double alpha : {-14.0, -8.99, 0.0, 3.0, 9.99, 15.0}) {
        SCOPED_TRACE(alpha);
        TProfil c = displaced;
        int su, sl;
        c.ShapeSeparatedFlow(alpha, aPos, aNeg, Re, t, su, sl);
        // The same as the boundary layer added in one step.
        TProfil whole = DefaultProfile();
        int su2, sl2;
        whole.AddBoundaryLayer(alpha, aPos, aNeg, Re, t, su2, sl2);
        ASSERT_EQ(su, su2);
        ASSERT_EQ(sl, sl2);
        for (int k = 0; k < c.PointCount(); ++k)
            ASSERT_EQ(c.Points[k].Z, whole.Points[k].Z) << k;

        TProfil fresh = c;
        ASSERT_TRUE(fresh.VortexPanelAnalysis(alpha));
        ASSERT_TRUE(c.VortexPanelAnalysis(alpha, &reference));
        ExpectSameRecords(c.PanelRecords, fresh.PanelRecords);

        double r1[4], r2[4];
        bool b1[2], b2[2];
        ASSERT_TRUE(fresh.SectionDrag(alpha, aNeg, aPos, Re, su, sl, true, r1[0], r1[1], r1[2], r1[3], b1[0], b1[1]));
        ASSERT_TRUE(c.SectionDrag(alpha, aNeg, aPos, Re, su, sl, true, r2[0], r2[1], r2[2], r2[3], b2[0], b2[1],
                                  &reference));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(r1[i], r2[i]) << i;
        EXPECT_EQ(b1[0], b2[0]);
        EXPECT_EQ(b1[1], b2[1]);

        // Panels (analysis order runs against the contour) with a moved end point.
        int moved = 0;
        for (int i = 0; i < M; ++i)
            moved += c.Points[i].Z != displaced.Points[i].Z || c.Points[i + 1].Z != displaced.Points[i + 1].Z;
        TPanelSystem s;
        ASSERT_TRUE(s.Build(c.Points, &reference));
        EXPECT_EQ(s.ComputedPairs(), static_cast<long>(M) * M - static_cast<long>(M - moved) * (M - moved));
        withMovedPoints += moved > 0;
    }
    EXPECT_GE(withMovedPoints, 2); // the table reaches separated flow on both sides
}

TEST(PanelSystem, ReferenceOfAnotherContourIsNotTakenOver)
{
    TProfil p = DefaultProfile();
    TProfil fresh = p;
    ASSERT_TRUE(fresh.VortexPanelAnalysis(4.0));

    // Every point moved, another point count, a failed build: all pairs anew.
    TProfil shifted = p;
    for (TKoordinate &k : shifted.Points)
        k.Z += 0.001;
    TProfil shorter = p;
    shorter.Points.erase(shorter.Points.begin() + 3);
    TProfil broken = p;
    broken.Points[4] = broken.Points[5]; // a panel of zero length
    for (const TProfil *other : {&shifted, &shorter, &broken}) {
        TPanelSystem reference;
        reference.Build(other->Points);
        TPanelSystem s;
        ASSERT_TRUE(s.Build(p.Points, &reference));
        EXPECT_EQ(s.ComputedPairs(), 34L * 34L);
        TProfil q = p;
        ASSERT_TRUE(q.VortexPanelAnalysis(4.0, &reference));
        ExpectSameRecords(q.PanelRecords, fresh.PanelRecords);
    }

    // A contour with a zero-length panel fails with a reference, records emptied.
    TPanelSystem reference;
    ASSERT_TRUE(reference.Build(p.Points));
    TProfil b = broken;
    b.PanelRecords = fresh.PanelRecords;
    EXPECT_FALSE(b.VortexPanelAnalysis(4.0, &reference));
    EXPECT_TRUE(b.PanelRecords.empty());
}

// Every invalid section gives false and zeros, never NaN or infinities.
TEST(SectionDrag, InvalidSectionsGiveNoNumbers)
{
    TProfil duplicate = DefaultProfile();
    duplicate.Points.insert(duplicate.Points.begin() + 5, duplicate.Points[5]);
    TProfil folded; // both sides on the chord: singular panel system
    for (double x : {1.0, 0.5, 0.0, 0.5, 1.0})
        folded.AddPoint(x, 0, 0);
    const struct {
        const char *what;
        TProfil p;
        double Re;
    } cases[] = {
        {"Re 0", DefaultProfile(), 0.0},
        {"Re negative", DefaultProfile(), -5000.0},
        {"Re NaN", DefaultProfile(), std::nan("")},
        {"zero-length panel", duplicate, 200000.0},
        {"folded contour", folded, 200000.0},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        double cmLE = 1, cmC4 = 1, cd = 1, cl = 1;
        bool bu = true, bl = true;
        EXPECT_FALSE(c.p.SectionDrag(3.0, -9.0, 9.0, c.Re, 0, c.p.PointCount() - 1, true, cmLE, cmC4, cd, cl, bu, bl));
        EXPECT_EQ(cd, 0.0);
        EXPECT_EQ(cl, 0.0);
        EXPECT_EQ(cmLE, 0.0);
        EXPECT_EQ(cmC4, 0.0);
        EXPECT_FALSE(bu);
        EXPECT_FALSE(bl);
    }
}

// Friction and pressure parts of the drag of the default profile at 2 degrees.
struct DragParts {
    double cd, cl, cdp;
    bool bu, bl;
};

DragParts Drag(double alphaNeg, double alphaPos, double Re, int su, int sl, bool bubble)
{
    TProfil p = DefaultProfile();
    DragParts d{};
    double cmLE, cmC4;
    EXPECT_TRUE(p.SectionDrag(2.0, alphaNeg, alphaPos, Re, su, sl, bubble, cmLE, cmC4, d.cd, d.cl, d.bu, d.bl));
    double cl;
    p.PressureSums(2.0, cmLE, cmC4, d.cdp, cl);
    return d;
}

// Flat-plate friction of the points first..last (one side, nose excluded)
// with the given coefficient law.
double SideFriction(int from, int to, double Re, bool laminar)
{
    TProfil p = DefaultProfile();
    double f = 0;
    const int step = to > from ? 1 : -1;
    for (int k = from; k != to + step; k += step) {
        const double dx = std::fabs(p.Points[k].X - p.Points[k - step].X);
        const double rex = p.Points[k].X * Re;
        f += dx * (laminar ? 0.8 * 1.328 / std::sqrt(rex) : 0.8 * 0.074 / std::pow(rex, 0.2));
    }
    return f;
}

TEST(SectionDrag, AllLaminarAndTurbulentParts)
{
    const double Re = 300000.0;
    const int last = 34, nose = 17;
    const DragParts lam = Drag(-9, 9, Re, 0, last, false);
    const double laminar = SideFriction(nose - 1, 0, Re, true) + SideFriction(nose + 1, last, Re, true);
    EXPECT_NEAR(lam.cd, std::fabs(lam.cdp / 4) + laminar, 1e-12);

    // Separation at x = 0.5 on both sides: turbulent behind it.
    const int su = 6, sl = 28;
    const DragParts mixed = Drag(-9, 9, Re, su, sl, false);
    const double upperTurb = SideFriction(su - 1, 0, Re, false);
    const double lowerTurb = SideFriction(sl + 1, last, Re, false);
    const double expected = std::fabs(mixed.cdp / 4) + SideFriction(nose - 1, su, Re, true) + upperTurb +
                            SideFriction(nose + 1, sl, Re, true) + lowerTurb;
    EXPECT_NEAR(mixed.cd, expected, 1e-12);

    // Beyond a stall angle that side's turbulent part counts three times;
    // exactly at the angle already.
    const struct {
        double neg, pos, extra;
    } stall[] = {{-9, 2.0, 2 * upperTurb}, {-9, 1.5, 2 * upperTurb}, {2.0, 9, 2 * lowerTurb}, {2.5, 1.0, 2 * (upperTurb + lowerTurb)}};
    for (const auto &s : stall) {
        SCOPED_TRACE(::testing::Message() << s.neg << " / " << s.pos);
        EXPECT_NEAR(Drag(s.neg, s.pos, Re, su, sl, false).cd - mixed.cd, s.extra, 1e-12);
    }
}

TEST(SectionDrag, LaminarBubble)
{
    // Upper separation indices of the default profile: 7 at x = 0.4, 6 at
    // x = 0.5, 5 at x = 0.6, 4 at x = 0.7. Bubbles form for 0.4 < x <= 0.6.
    const double recrit05 = 591836.73 * 0.25 - 414285.71 * 0.5 + 272500;
    const struct {
        const char *what;
        int su;
        double Re, added;
        bool flag;
    } cases[] = {
        {"x 0.5 at Re 100000", 6, 100000.0, 0.006, true},
        {"x 0.5 at its critical Re", 6, 213316.3, 0.0, true},
        {"x 0.5 above its critical Re", 6, 250000.0, 0.0, false},
        {"x 0.5 at Re 150000", 6, 150000.0, 0.006 * (1 - 50000 / (recrit05 - 100000)), true},
        {"x 0.6 at Re 100000", 5, 100000.0, 0.0, true}, // the flag is set, the drag 0.036 - 0.06 x is 0
        {"x 0.7 at Re 100000", 4, 100000.0, 0.0, false},
        {"x 0.4 at Re 100000", 7, 100000.0, 0.0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const DragParts without = Drag(-9, 9, c.Re, c.su, 34, false);
        const DragParts with = Drag(-9, 9, c.Re, c.su, 34, true);
        EXPECT_NEAR(with.cd - without.cd, c.added, 2e-7);
        EXPECT_EQ(with.bu, c.flag);
        EXPECT_FALSE(with.bl); // lower side laminar to the trailing edge: x = 1
        EXPECT_FALSE(without.bu);
    }
    // x = 0.65: between stations, so a contour with a point there.
    TProfil p = DefaultProfile();
    p.InsertPoint(5, {0.65, 0, 0.0345});
    double cmLE, cmC4, cd1, cd2, cl;
    bool bu, bl;
    ASSERT_TRUE(p.SectionDrag(2.0, -9, 9, 100000.0, 5, p.PointCount() - 1, false, cmLE, cmC4, cd1, cl, bu, bl));
    ASSERT_TRUE(p.SectionDrag(2.0, -9, 9, 100000.0, 5, p.PointCount() - 1, true, cmLE, cmC4, cd2, cl, bu, bl));
    EXPECT_EQ(cd2, cd1);
    EXPECT_FALSE(bu);
    // The same on the lower side.
    TProfil q = DefaultProfile();
    ASSERT_TRUE(q.SectionDrag(2.0, -9, 9, 100000.0, 0, 28, false, cmLE, cmC4, cd1, cl, bu, bl));
    ASSERT_TRUE(q.SectionDrag(2.0, -9, 9, 100000.0, 0, 28, true, cmLE, cmC4, cd2, cl, bu, bl));
    EXPECT_NEAR(cd2 - cd1, 0.006, 1e-12);
    EXPECT_TRUE(bl);
    EXPECT_FALSE(bu);
}

TEST(SectionDrag, WholeStripChainIsPlausible)
{
    // Flap, limits, boundary layer and drag as the strip analysis runs them:
    // a clean 10 % section at Re 200000 has a drag coefficient of about 0.01.
    TProfil p = DefaultProfile();
    const auto f = p.MakeFlappedProfile(0.0, 25.0, 50.0);
    double aNeg, aPos, t;
    f->StallAngles(200000.0, aNeg, aPos, t);
    TProfil c = *f;
    int su, sl;
    c.AddBoundaryLayer(2.0, aPos, aNeg, 200000.0, t, su, sl);
    double cmLE, cmC4, cd, cl;
    bool bu, bl;
    ASSERT_TRUE(c.SectionDrag(2.0, aNeg, aPos, 200000.0, su, sl, true, cmLE, cmC4, cd, cl, bu, bl));
    EXPECT_GT(cd, 0.005);
    EXPECT_LT(cd, 0.03);
    EXPECT_NEAR(cl, 0.23, 0.03);
}

} // namespace
