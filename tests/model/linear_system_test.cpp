// Dense solver: blocked LU with pivoting against the plain elimination.
#include "LinearSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <thread>

#include <time.h>

namespace {

TDenseSystem RandomDominant(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    TDenseSystem s;
    s.n = n;
    s.a.resize(static_cast<std::size_t>(n) * n);
    s.b.resize(n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            s.A(i, j) = u(rng) + (i == j ? 0.5 * n : 0.0);
    for (double &v : s.b)
        v = u(rng);
    return s;
}

double MaxResidual(const TDenseSystem &orig, const std::vector<double> &x)
{
    double worst = 0.0;
    for (int i = 0; i < orig.n; ++i) {
        double r = -orig.b[i];
        for (int j = 0; j < orig.n; ++j)
            r += orig.A(i, j) * x[j];
        worst = std::max(worst, std::abs(r));
    }
    return worst;
}

TEST(LinearSystem, BlockedLuAgreesWithPlainEliminationAndLapackDriver)
{
    for (int n : {1, 2, 7, 191, 193, 450}) { // around and across the block width
        const TDenseSystem orig = RandomDominant(n, 17u + n);
        TDenseSystem fast = orig, plain = orig, driver = orig;
        ASSERT_EQ(SolveDense(fast), TSolveStatus::Solved) << n;
        ASSERT_EQ(SolveDenseReference(plain), TSolveStatus::Solved) << n;
        ASSERT_EQ(SolveDenseLapackDriver(driver), TSolveStatus::Solved) << n;
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(fast.b[i], plain.b[i], 1e-12 * (1 + std::abs(plain.b[i]))) << n << " " << i;
            EXPECT_NEAR(fast.b[i], driver.b[i], 1e-12 * (1 + std::abs(plain.b[i]))) << n << " " << i;
        }
        EXPECT_LT(MaxResidual(orig, fast.b), 1e-11) << n;
    }
}

TEST(LinearSystem, PivotingSolvesWhatThePlainEliminationCannot)
{
    TDenseSystem s;
    s.n = 2;
    s.a = {0.0, 1.0, 1.0, 0.0}; // [[0 1] [1 0]]
    s.b = {2.0, 3.0};
    TDenseSystem plain = s;
    ASSERT_EQ(SolveDense(s), TSolveStatus::Solved);
    EXPECT_DOUBLE_EQ(s.b[0], 3.0);
    EXPECT_DOUBLE_EQ(s.b[1], 2.0);
    EXPECT_EQ(SolveDenseReference(plain), TSolveStatus::Singular);
}

TEST(LinearSystem, SingularAndNonFiniteSystemsAreRefused)
{
    TDenseSystem zeroRow = RandomDominant(300, 5);
    for (int j = 0; j < 300; ++j)
        zeroRow.A(123, j) = 0.0;
    zeroRow.b[123] = 0.0;
    EXPECT_EQ(SolveDense(zeroRow), TSolveStatus::Singular);

    for (int n : {40, 600}) { // row 3 = row 9: rank deficient, not exactly zero after rounding
        TDenseSystem twin = RandomDominant(n, 6);
        for (int j = 0; j < n; ++j)
            twin.A(3, j) = twin.A(9, j);
        EXPECT_EQ(SolveDense(twin), TSolveStatus::Singular) << n;
    }

    TDenseSystem nan = RandomDominant(10, 7);
    nan.A(4, 2) = std::nan("");
    EXPECT_EQ(SolveDense(nan), TSolveStatus::NotFinite);
    TDenseSystem inf = RandomDominant(10, 8);
    inf.b[0] = INFINITY;
    EXPECT_EQ(SolveDense(inf), TSolveStatus::NotFinite);
}

TEST(LinearSystem, ProgressIsCalledWhileSolvingAndCanStop)
{
    const TDenseSystem orig = RandomDominant(500, 9);
    TDenseSystem first = orig;
    EXPECT_EQ(SolveDense(first, [](int, int) { return true; }), TSolveStatus::Stopped);
    EXPECT_EQ(first.b, orig.b); // stopped before anything was touched

    TDenseSystem watched = orig, plain = orig;
    int calls = 0;
    ASSERT_EQ(SolveDense(watched, [&](int, int total) { EXPECT_EQ(total, 500); ++calls; return false; },
                         std::chrono::milliseconds(1)),
              TSolveStatus::Solved);
    EXPECT_GE(calls, 1);
    ASSERT_EQ(SolveDense(plain), TSolveStatus::Solved);
    EXPECT_EQ(watched.b, plain.b);

    TDenseSystem late = RandomDominant(1000, 10); // takes well over a millisecond
    calls = 0;
    EXPECT_EQ(SolveDense(late, [&](int, int) { return ++calls == 2; }, std::chrono::milliseconds(1)),
              TSolveStatus::Stopped);
}

bool SameToRounding(const std::vector<double> &x, const std::vector<double> &y)
{
    double largest = 0.0, worst = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        largest = std::max(largest, std::abs(y[i]));
        worst = std::max(worst, std::abs(x[i] - y[i]));
    }
    return x.size() == y.size() && worst <= 1e-12 * largest;
}

TEST(LinearSystem, AFactorisationWithProgressMeanwhileIsSolvedAllTheSame)
{
    // One started from the first one's progress report (as a window's event
    // processing may start one), and two from two threads at once. Running
    // at the same time, the library may split the work differently, so the
    // solutions agree to rounding.
    const TDenseSystem orig = RandomDominant(1000, 11);
    TDenseSystem plain = orig;
    ASSERT_EQ(SolveDense(plain), TSolveStatus::Solved);

    TDenseSystem outer = orig, inner = orig;
    int calls = 0;
    TSolveStatus innerStatus = TSolveStatus::NotFinite;
    const auto report = [&](int, int) {
        if (++calls == 2) // the first report while the factorisation runs
            innerStatus = SolveDense(inner, [](int, int) { return false; }, std::chrono::milliseconds(1));
        return false;
    };
    ASSERT_EQ(SolveDense(outer, report, std::chrono::milliseconds(1)), TSolveStatus::Solved);
    ASSERT_GE(calls, 2);
    EXPECT_EQ(innerStatus, TSolveStatus::Solved);
    EXPECT_TRUE(SameToRounding(outer.b, plain.b));
    EXPECT_TRUE(SameToRounding(inner.b, plain.b));

    TDenseSystem one = orig, two = orig;
    TSolveStatus oneStatus = TSolveStatus::NotFinite, twoStatus = TSolveStatus::NotFinite;
    const auto quiet = [](int, int) { return false; };
    std::thread t1([&] { oneStatus = SolveDense(one, quiet, std::chrono::milliseconds(1)); });
    std::thread t2([&] { twoStatus = SolveDense(two, quiet, std::chrono::milliseconds(1)); });
    t1.join();
    t2.join();
    EXPECT_EQ(oneStatus, TSolveStatus::Solved);
    EXPECT_EQ(twoStatus, TSolveStatus::Solved);
    EXPECT_TRUE(SameToRounding(one.b, plain.b));
    EXPECT_TRUE(SameToRounding(two.b, plain.b));
}

// The factors kept by SolveDense give the product with the matrix as it was
// and further solutions, stored by columns and by rows (then the library
// factors the transpose), with row interchanges taking place.
TEST(LinearSystem, KeptFactorsGiveProductsAndFurtherSolutionsInBothLayouts)
{
    for (bool rowMajor : {false, true})
        for (int n : {5, 600}) {
            SCOPED_TRACE(testing::Message() << (rowMajor ? "rows " : "columns ") << n);
            std::mt19937 rng(31u + n);
            std::uniform_real_distribution<double> u(-1.0, 1.0);
            TDenseSystem orig;
            orig.n = n;
            orig.RowMajor = rowMajor;
            orig.a.resize(static_cast<std::size_t>(n) * n);
            for (double &v : orig.a)
                v = u(rng);
            orig.b.assign(n, 1.0);
            TDenseSystem sys = orig;
            ASSERT_EQ(SolveDense(sys), TSolveStatus::Solved);
            ASSERT_TRUE(sys.Factored);
            int swaps = 0;
            for (int i = 0; i < n; ++i)
                swaps += sys.Pivots[i] != i + 1;
            EXPECT_GT(swaps, 0);

            std::vector<double> x(n), y, expect(n, 0.0);
            for (double &v : x)
                v = u(rng);
            double scale = 0.0;
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j)
                    expect[i] += orig.A(i, j) * x[j];
                scale = std::max(scale, std::abs(expect[i]));
            }
            MultiplyFactored(sys, x, y);
            for (int i = 0; i < n; ++i)
                ASSERT_NEAR(y[i], expect[i], 1e-12 * n * scale) << i;
            SolveFactored(sys, y);
            for (int i = 0; i < n; ++i)
                ASSERT_NEAR(y[i], x[i], 1e-8) << i;
        }
}

} // namespace

// After a multi-threaded factorisation the library's worker threads stop
// spinning at once: the process takes (almost) no processor time while it
// waits afterwards. With fewer idle cores the factorisation runs on one
// thread and the check holds trivially.
TEST(LinearSystem, NoWorkerThreadKeepsSpinningAfterTheSolve)
{
    const auto cpuSeconds = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
    };
    for (int round = 0; round < 2; ++round) {
        TDenseSystem s = RandomDominant(800, 7 + round);
        ASSERT_EQ(SolveDense(s), TSolveStatus::Solved);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const double before = cpuSeconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_LT(cpuSeconds() - before, 0.03) << "round " << round;
    }
}
