// Brent's zero finder and the two searches of the stability test, on margins
// given as functions of the angle.
#include "StabiSuche.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Host whose margin is a plain function; it records each angle asked for, each margin shown and
// each message, and sets Red when the limit is passed, so the tests can check what a search did.
class FunctionHost : public TStabilitySearchHost {
public:
    explicit FunctionHost(std::function<double(double)> margin) : Margin(std::move(margin)) {}
    double MarginAt(double alpha) override
    {
        Angles.push_back(alpha);
        return Margin(alpha);
    }
    // A StopAfter of -1 never stops; with 3, the stop is reported from the third MarginAt call on.
    bool StopRequested() override { return StopAfter >= 0 && int(Angles.size()) >= StopAfter; }
    void ShowInterval(double, double) override {}
    void ShowRun(int) override {}
    void ShowMargin(double margin, double) override { Shown.push_back(margin); }
    void ShowBracket(double, double) override {}
    void ShowStatus(std::int32_t) override {}
    void LimitPassed() override { Red = true; }
    void Message(const std::string &text) override { Messages.push_back(text); }

    std::function<double(double)> Margin;
    std::vector<double> Angles;
    std::vector<std::string> Messages;
    std::vector<double> Shown;
    bool Red = false;
    int StopAfter = -1;
};

// The margin falls as the angle grows: 13 % at 0°, 7 % at 6°.
double FallingMargin(double alpha) { return 13.0 - alpha; }

TEST(BrentZeroStep, FindsAKnownRootByReverseCommunication)
{
    TBrentState s;
    std::int32_t status = 0;
    double arg = 0.0, value = 0.0;
    int calls = 0;
    // Reverse communication: each call sets arg to the next point, and the caller passes the
    // function's value there with the following call; a status above 0 asks for another value, 0
    // means arg is the root.
    do {
        BrentZeroStep(s, 0.0, 2.0, 1e-12, arg, status, value);
        value = arg * arg - 2.0;
        // Bounds the loop, so a status that never drops to 0 or below fails the test instead of
        // hanging.
        ASSERT_LT(++calls, 100);
    } while (status > 0);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(arg, std::sqrt(2.0), 1e-10);
}

TEST(BrentZeroStep, SameSignAtBothEndsGivesMinusOne)
{
    TBrentState s;
    std::int32_t status = 0;
    double arg = 0.0;
    BrentZeroStep(s, 0.0, 2.0, 1e-12, arg, status, 0.0);
    // The first call takes no value; 1.0 is the value at 0, and the search then asks for the other
    // end.
    BrentZeroStep(s, 0.0, 2.0, 1e-12, arg, status, 1.0);
    EXPECT_EQ(arg, 2.0);
    // 3.0 at 2 has the sign of 1.0 at 0, so no root is bracketed and the status becomes -1.
    BrentZeroStep(s, 0.0, 2.0, 1e-12, arg, status, 3.0);
    EXPECT_EQ(status, -1);
}

TEST(StabilitySearch, NestedIntervalsEndAtTheFirstMidpoint)
{
    FunctionHost host(FallingMargin);
    // The midpoint of 0 and 12 is 6, where 13 - 6 = 7 is the wanted margin, so the first
    // calculation ends the search.
    EXPECT_EQ(NestedIntervalSearch({1e-6, 7.0, 0.0, 12.0, 30}, host), TSearchEnd::Reached);
    EXPECT_EQ(host.Angles, std::vector<double>{6.0});
}

TEST(StabilitySearch, NestedIntervalsHalveTowardsTheWantedMargin)
{
    FunctionHost host(FallingMargin);
    // Margin 9.5 lies at 3.5, which is no midpoint of a halved 0..12 interval (3.5/12 = 7/24), so
    // the search needs many of its 60 passes to come within the tolerance.
    EXPECT_EQ(NestedIntervalSearch({1e-6, 9.5, 0.0, 12.0, 60}, host), TSearchEnd::Reached);
    EXPECT_NEAR(host.Angles.back(), 3.5, 1e-6);
}

TEST(StabilitySearch, LimitZeroTurnsTheFieldRed)
{
    FunctionHost nested(FallingMargin);
    // A limit of 0 allows no pass, so no angle is calculated.
    EXPECT_EQ(NestedIntervalSearch({1e-6, 7.0, 0.0, 12.0, 0}, nested), TSearchEnd::LimitPassed);
    EXPECT_TRUE(nested.Angles.empty());
    EXPECT_TRUE(nested.Red);

    FunctionHost brent(FallingMargin);
    TBrentState s;
    TBrentInput in;
    in.Limit = 0;
    EXPECT_EQ(BrentSearch(in, brent, s), TSearchEnd::LimitPassed);
    // Brent calculates both ends before it checks the limit.
    EXPECT_EQ(brent.Angles, (std::vector<double>{0.0, 12.0}));
    EXPECT_TRUE(brent.Red);
    EXPECT_EQ(brent.Messages, std::vector<std::string>{LimitPassedText});
}

TEST(StabilitySearch, BrentReachesTheWantedMargin)
{
    // The margins 13 at 0 and -1.88 at 12 bracket the wanted 8, which lies near 4.58, where a +
    // 0.02a² = 5.
    FunctionHost host([](double a) { return 13.0 - a - 0.02 * a * a; });
    TBrentState s;
    TBrentInput in;
    in.Wanted = 8.0;
    EXPECT_EQ(BrentSearch(in, host, s), TSearchEnd::Reached);
    const double a = host.Angles.back();
    EXPECT_NEAR(13.0 - a - 0.02 * a * a, 8.0, 1e-6);
}

TEST(StabilitySearch, UnbracketedMarginEndsWithConvergenceLossWhetherOrNotAsked)
{
    for (bool stopOnLoss : {true, false}) {
        FunctionHost host(FallingMargin);
        TBrentState s;
        TBrentInput in;
        in.Wanted = 30.0;  // above the margin at both ends
        in.StopOnConvergenceLoss = stopOnLoss;
        // FallingMargin gives 13 and 1 at the ends, both below 30, so the search ends after these
        // two calculations either way.
        EXPECT_EQ(BrentSearch(in, host, s), TSearchEnd::ConvergenceLost) << stopOnLoss;
        EXPECT_EQ(host.Angles.size(), 2u);
        EXPECT_EQ(host.Messages, std::vector<std::string>{ConvergenceLostText});
    }
}

TEST(StabilitySearch, StopEndsTheSearch)
{
    FunctionHost host(FallingMargin);
    host.StopAfter = 3;
    EXPECT_EQ(NestedIntervalSearch({1e-9, 9.4, 0.0, 12.0, 60}, host), TSearchEnd::Stopped);
    EXPECT_EQ(host.Angles.size(), 3u);
    // A stop that came during the third calculation: that calculation put
    // the previous margin back, which is not the third angle's to show.
    EXPECT_EQ(host.Shown.size(), 2u);

    // Brent's two first calculations stand before its loop.
    for (int stopAfter : {1, 2, 3, 4}) {
        SCOPED_TRACE(stopAfter);
        FunctionHost brent([](double a) { return 13.0 - a - 0.02 * a * a; });
        brent.StopAfter = stopAfter;
        TBrentState state;
        TBrentInput in;
        in.Wanted = 8.0;
        EXPECT_EQ(BrentSearch(in, brent, state), TSearchEnd::Stopped);
        EXPECT_EQ(brent.Angles.size(), std::size_t(stopAfter));
        // The two end calculations show no margin, and the calculation during which the stop came
        // shows none either: 4 leaves one shown margin, and 1 to 3 leave none.
        EXPECT_EQ(brent.Shown.size(), std::size_t(std::max(stopAfter - 3, 0)));
    }
}

} // namespace
