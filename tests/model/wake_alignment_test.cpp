// Wake alignment: the induced-velocity field, element k laid into the local
// flow behind a lifting wing, the chain kept connected, zero local flow and
// stop requests.
#include "T_Szene_Nachlauf.h"
#include "wing_lattice_fixture.h"

#include <gtest/gtest.h>

namespace {

double AngleDeg(const PUNKT3D &d) { return std::atan2(d.z, d.x) * 180.0 / M_PI; }

// The legs aligned by the wake alignment: trailing lists of every strip's
// last panel, plus the right list of the last strip.
std::vector<const std::vector<std::unique_ptr<TWirbel>> *> Legs(const TestWing &t, int strips, int cols)
{
    std::vector<const std::vector<std::unique_ptr<TWirbel>> *> legs;
    for (int j = 0; j < strips; ++j)
        legs.push_back(&t.At(j, cols - 1)->TrailingLeft);
    legs.push_back(&t.At(strips - 1, cols - 1)->TrailingRight);
    return legs;
}

TEST(VortexField, AgreesWithTheSegmentSumAndSkipsNothingThatMatters)
{
    const Flow flow(5.0);
    TestWing t;
    WingShape s;
    s.strips = 4;
    s.cols = 2;
    MakeWing(t, s, flow.wake);
    ASSERT_TRUE(Solve({&t.wing}, flow.free));
    const TVortexField field(std::vector<TFLAECHE *>{&t.wing});
    // A point behind the wing, the start of a bound vortex (NaN for that
    // segment) and a point on the line of the bound vortices further out.
    const TWirbel &b = *t.At(1, 0)->BoundVortex;
    const PUNKT3D points[] = {{0.4, 0.13, -0.02}, b.StartPoint, b.StartPoint + 7.0 * (b.EndPoint - b.StartPoint)};
    std::vector<PUNKT3D> expected;
    for (const PUNKT3D &p : points) {
        PUNKT3D expect = flow.free;
        for (const auto &q : t.owned) {
            auto sub = [&](const TWirbel &w) { expect = expect - SegmentInducedVelocity(w, p); };
            sub(*q->BoundVortex);
            for (const auto &w : q->TrailingLeft)
                sub(*w);
            for (const auto &w : q->TrailingRight)
                sub(*w);
        }
        // The same velocities, summed in another order and with the cosines
        // combined: equal to rounding.
        const PUNKT3D v = field.VelocityAt(p, flow.free);
        EXPECT_NEAR(v.x, expect.x, 1e-14);
        EXPECT_NEAR(v.y, expect.y, 1e-14);
        EXPECT_NEAR(v.z, expect.z, 1e-14);
        expected.push_back(v);
    }
    // Behind a lifting wing the flow goes down.
    EXPECT_LT(expected[0].z, flow.free.z);

    std::vector<PUNKT3D> many;
    field.VelocitiesAt({points[0], {1, 0, 0}, points[0]}, flow.free, many);
    ASSERT_EQ(many.size(), 3u);
    EXPECT_EQ(many[0].z, expected[0].z);
    EXPECT_EQ(many[2].z, expected[0].z);

    // Points computed together give each the velocity it gets alone, for any
    // count of points.
    std::vector<PUNKT3D> line;
    for (int i = 0; i < 11; ++i)
        line.push_back({0.05 * i - 0.1, 0.3 - 0.07 * i, 0.01 * (i % 3) - 0.01});
    line.push_back(b.StartPoint);
    field.VelocitiesAt(line, flow.free, many);
    ASSERT_EQ(many.size(), line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const PUNKT3D alone = field.VelocityAt(line[i], flow.free);
        EXPECT_EQ(many[i].x, alone.x) << i;
        EXPECT_EQ(many[i].y, alone.y) << i;
        EXPECT_EQ(many[i].z, alone.z) << i;
    }
}

TEST(WakeAlignment, FirstElementFollowsTheDownwashAndTheChainFollows)
{
    const Flow flow(5.0);
    TestWing t;
    WingShape s;
    s.strips = 8;
    s.cols = 3;
    MakeWing(t, s, flow.wake);
    ASSERT_TRUE(Solve({&t.wing}, flow.free));

    const auto legs = Legs(t, s.strips, s.cols);
    std::vector<std::vector<double>> lengths;
    for (const auto *leg : legs) {
        std::vector<double> l;
        for (const auto &w : *leg)
            l.push_back(w->Length);
        lengths.push_back(l);
    }
    const double wakeAngle = AngleDeg(flow.wake.Direction); // 2.5 degrees

    ASSERT_TRUE(AlignWakeElement({&t.wing}, flow.free, 1, CalcObserver()));

    for (std::size_t i = 0; i < legs.size(); ++i) {
        SCOPED_TRACE(i);
        const auto &leg = *legs[i];
        ASSERT_EQ(leg.size(), 12u);
        const TWirbel &e1 = *leg[1];
        // Along the local flow, which the wing's downwash turns below the
        // free stream; the length is kept.
        EXPECT_LT(e1.LocalVelocity.z, flow.free.z);
        EXPECT_LT(AngleDeg(e1.Direction), 5.0);
        EXPECT_NEAR(AngleDeg(e1.Direction), AngleDeg(e1.LocalVelocity), 1e-9);
        EXPECT_NEAR(e1.Length, lengths[i][1], 1e-12);
        // The piece on the wing is untouched; every later element keeps
        // length and direction and hangs on to the previous one.
        EXPECT_NEAR(leg[0]->Length, lengths[i][0], 1e-15);
        for (std::size_t m = 1; m < leg.size(); ++m) {
            EXPECT_EQ(leg[m]->StartPoint.x, leg[m - 1]->EndPoint.x);
            EXPECT_EQ(leg[m]->StartPoint.z, leg[m - 1]->EndPoint.z);
        }
        for (std::size_t m = 2; m + 1 < leg.size(); ++m) {
            EXPECT_NEAR(leg[m]->Length, lengths[i][m], 1e-12);
            EXPECT_NEAR(AngleDeg(leg[m]->Direction), wakeAngle, 1e-9);
        }
        // The far element now lies along the free stream.
        EXPECT_NEAR(AngleDeg(leg.back()->Direction), 5.0, 1e-9);
        EXPECT_NEAR(leg.back()->Length, FarWakeLength, 1e-6);
    }
    // The downwash is strongest in the middle of the span: the inner legs
    // bend further down than the tip legs.
    EXPECT_LT(AngleDeg((*legs[4])[1]->Direction), AngleDeg((*legs[0])[1]->Direction));
}

TEST(WakeAlignment, AligningEveryElementInTurnBendsTheWholeWake)
{
    const Flow flow(6.0, 0.0, 4, 1.0);
    TestWing t;
    WingShape s;
    s.strips = 6;
    s.cols = 2;
    MakeWing(t, s, flow.wake);
    ASSERT_TRUE(Solve({&t.wing}, flow.free));
    for (int k = 1; k <= 4; ++k)
        ASSERT_TRUE(AlignWakeElement({&t.wing}, flow.free, k, CalcObserver()));
    const auto &leg = t.At(3, 1)->TrailingLeft; // a leg near mid-span
    ASSERT_EQ(leg.size(), 6u);
    for (int m = 1; m <= 4; ++m) {
        // Each element lies along the flow at its own midpoint as it was
        // when it was aligned, below the free-stream angle.
        EXPECT_NEAR(AngleDeg(leg[m]->Direction), AngleDeg(leg[m]->LocalVelocity), 1e-9) << m;
        EXPECT_LT(AngleDeg(leg[m]->Direction), 6.0) << m;
        EXPECT_NE(AngleDeg(leg[m]->Direction), AngleDeg(flow.wake.Direction)) << m;
    }
    EXPECT_NEAR(AngleDeg(leg[5]->Direction), 6.0, 1e-9);
}

// A field built once for all elements of a pass, its wake brought up to the
// moves before each element, gives the very wake that a new field per element
// gives (two equal wings, one aligned each way).
TEST(WakeAlignment, OneFieldPerPassGivesTheWakeOfAFreshFieldPerElement)
{
    const Flow flow(6.0, 0.0, 5, 1.0);
    TestWing fresh, kept;
    WingShape s;
    s.strips = 5;
    s.cols = 3;
    MakeWing(fresh, s, flow.wake);
    MakeWing(kept, s, flow.wake);
    ASSERT_TRUE(Solve({&fresh.wing}, flow.free));
    ASSERT_TRUE(Solve({&kept.wing}, flow.free));
    TVortexField field(std::vector<TFLAECHE *>{&kept.wing});
    for (int k = 1; k <= 5; ++k) {
        ASSERT_TRUE(AlignWakeElement({&fresh.wing}, flow.free, k, CalcObserver()));
        ASSERT_TRUE(AlignWakeElement({&kept.wing}, flow.free, k, CalcObserver(), &field));
    }
    const auto a = Legs(fresh, s.strips, s.cols), b = Legs(kept, s.strips, s.cols);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t m = 0; m < a[i]->size(); ++m) {
            const TWirbel &x = *(*a[i])[m], &y = *(*b[i])[m];
            EXPECT_EQ(x.EndPoint.x, y.EndPoint.x) << i << ' ' << m;
            EXPECT_EQ(x.EndPoint.y, y.EndPoint.y) << i << ' ' << m;
            EXPECT_EQ(x.EndPoint.z, y.EndPoint.z) << i << ' ' << m;
        }
    // The elements moved: the test compares aligned wakes.
    EXPECT_NE(AngleDeg((*b[2])[3]->Direction), AngleDeg(flow.wake.Direction));
}

// Zero local flow (no free stream, no circulation): the element has no
// direction to follow and keeps its place instead of growing to infinity.
TEST(WakeAlignment, ZeroLocalVelocityLeavesTheElement)
{
    const Flow flow(0.0, 0.0, 3);
    TestWing t;
    WingShape s;
    s.strips = 2;
    s.cols = 1;
    MakeWing(t, s, flow.wake);
    for (auto &p : t.owned)
        p->BoundVortex->Strength = 0.0;
    SetTrailingVortexStrengths(t.wing.Panels);
    const PUNKT3D still{0.0, 0.0, 0.0};
    const auto &leg = t.At(0, 0)->TrailingLeft;
    const PUNKT3D start = leg[2]->StartPoint, end = leg[2]->EndPoint;
    ASSERT_TRUE(AlignWakeElement({&t.wing}, still, 2, CalcObserver()));
    EXPECT_EQ(leg[2]->LocalVelocity.x, 0.0);
    EXPECT_EQ(leg[2]->StartPoint.x, start.x);
    EXPECT_EQ(leg[2]->EndPoint.x, end.x);
    EXPECT_EQ(leg[2]->EndPoint.z, end.z);
    EXPECT_TRUE(std::isfinite(leg[2]->Length));
    EXPECT_NEAR(leg[3]->StartPoint.x, end.x, 0.0);
}

TEST(WakeAlignment, StopRequestLeavesTheWakeAndTheStatusText)
{
    const Flow flow(5.0);
    TestWing t;
    MakeWing(t, WingShape{}, flow.wake);
    ASSERT_TRUE(Solve({&t.wing}, flow.free));
    struct Recorder : TCalcObserver {
        bool IsStopRequested() const override { return true; }
        void ShowStatus(int n, int k) override
        {
            status = n;
            suffix = k;
        }
        void ClearStatus() override { cleared = true; }
        void RedrawViews() override { ++redraws; }
        int status = 0, suffix = 0, redraws = 0;
        bool cleared = false;
    } rec;
    const PUNKT3D before = t.At(0, 3)->TrailingLeft[3]->EndPoint;
    CalculationRunning = true;
    EXPECT_FALSE(AlignWakeElement({&t.wing}, flow.free, 3, rec));
    EXPECT_EQ(rec.status, 62);
    EXPECT_EQ(rec.suffix, 3);
    EXPECT_FALSE(rec.cleared);
    EXPECT_EQ(rec.redraws, 1);
    EXPECT_FALSE(CalculationRunning);
    EXPECT_EQ(t.At(0, 3)->TrailingLeft[3]->EndPoint.z, before.z);
}

} // namespace

// A wake of length 0 (a project file may hold it) has elements of zero length
// and no direction. Aligning must keep every point finite: the far element
// still starts at the trailing edge and runs along the free stream, instead
// of the chain turning NaN and silently dropping out of the next matrix.
TEST(WakeAlignment, ZeroLengthWakeStaysFinite)
{
    const Flow flow(5.0, 0.0, 3, 0.0);
    TestWing t;
    WingShape s;
    s.strips = 3;
    s.cols = 2;
    MakeWing(t, s, flow.wake);
    ASSERT_TRUE(Solve({&t.wing}, flow.free));
    for (int k = 1; k <= 3; ++k)
        ASSERT_TRUE(AlignWakeElement({&t.wing}, flow.free, k, CalcObserver()));
    for (const auto *leg : Legs(t, s.strips, s.cols)) {
        ASSERT_EQ(leg->size(), 5u);
        const PUNKT3D edge = (*leg)[0]->EndPoint;
        for (const auto &w : *leg) {
            EXPECT_TRUE(std::isfinite(w->StartPoint.x) && std::isfinite(w->StartPoint.z));
            EXPECT_TRUE(std::isfinite(w->EndPoint.x) && std::isfinite(w->EndPoint.z));
        }
        const TWirbel &far = *leg->back();
        EXPECT_EQ(far.StartPoint.x, edge.x);
        EXPECT_EQ(far.StartPoint.z, edge.z);
        EXPECT_NEAR(far.Direction.x, flow.free.x, 1e-12);
        EXPECT_NEAR(far.Direction.z, flow.free.z, 1e-12);
    }
    // The far wake still takes part: the re-solved lattice lifts as before.
    const double before = t.At(1, 0)->BoundVortex->Strength;
    ASSERT_TRUE(Solve({&t.wing}, flow.free));
    EXPECT_NEAR(t.At(1, 0)->BoundVortex->Strength, before, 0.05 * std::abs(before));
}
