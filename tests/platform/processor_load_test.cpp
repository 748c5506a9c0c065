#include "ProcessorLoad.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

TEST(ProcStat, SummaryLineGivesIdleKernelUser)
{
    // user nice system idle iowait irq softirq steal guest guest_nice
    const auto t = ParseProcStat("cpu  100 5 40 800 20 3 2 1 0 0\ncpu0 50 2 20 400 10 1 1 0 0 0\n");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->User, 105u);
    EXPECT_EQ(t->Idle, 820u);
    EXPECT_EQ(t->Kernel, 40u + 3u + 2u + 1u + 820u);
}

TEST(ProcStat, ShortAndBrokenLines)
{
    const auto four = ParseProcStat("cpu 1 2 3 4\n");
    ASSERT_TRUE(four.has_value());
    EXPECT_EQ(four->Idle, 4u);
    EXPECT_EQ(four->Kernel, 3u + 4u);
    EXPECT_FALSE(ParseProcStat("cpu 1 2 3\n").has_value());
    EXPECT_FALSE(ParseProcStat("cpu0 1 2 3 4 5\n").has_value());
    EXPECT_FALSE(ParseProcStat("cpu 1 x 3 4\n").has_value());
    EXPECT_FALSE(ParseProcStat("").has_value());
}

TEST(ProcStat, ReadsTheMachineAndFailsOnAMissingFile)
{
    EXPECT_TRUE(ReadProcessorTimes().has_value());
    EXPECT_FALSE(ReadProcessorTimes("/nonexistent/stat").has_value());
}

TEST(ProcessorLoad, LoadBetweenReadings)
{
    TProcessorLoad load;
    // From the machine's start: busy = kernel + user - idle = 300 of 1000.
    EXPECT_DOUBLE_EQ(load.Next(TProcessorTimes{700, 800, 200}), 30.0);
    // Next interval: idle +50, kernel +80, user +20 -> (100 - 50) / 100.
    EXPECT_DOUBLE_EQ(load.Next(TProcessorTimes{750, 880, 220}), 50.0);
    // No time passed: the previous value again.
    EXPECT_DOUBLE_EQ(load.Next(TProcessorTimes{750, 880, 220}), 50.0);
    // A failed reading gives 0 and keeps the stored times.
    EXPECT_DOUBLE_EQ(load.Next(std::nullopt), 0.0);
    EXPECT_EQ(load.Stored().Kernel, 880u);
    // Fully busy and fully idle intervals.
    EXPECT_DOUBLE_EQ(load.Next(TProcessorTimes{750, 980, 320}), 100.0);
    EXPECT_DOUBLE_EQ(load.Next(TProcessorTimes{850, 1080, 320}), 0.0);
}

TEST(ProcessorLoad, CountersThatGoBackStayWithinTheScale)
{
    // The kernel's iowait (part of idle, and so of kernel) may decrease
    // between two readings; the load must stay a percentage.
    TProcessorLoad load;
    EXPECT_DOUBLE_EQ(load.Next(TProcessorTimes{700, 800, 200}), 30.0);
    // idle -5, kernel +5 (system +10): busy 10 + user 10 of 15.
    const double backIdle = load.Next(TProcessorTimes{695, 805, 210});
    EXPECT_GE(backIdle, 0.0);
    EXPECT_LE(backIdle, 100.0);
    // idle -20, kernel -15 (system +5), user +5: no time passed on the whole.
    const double backAll = load.Next(TProcessorTimes{675, 790, 215});
    EXPECT_GE(backAll, 0.0);
    EXPECT_LE(backAll, 100.0);
    // Afterwards the load is measured from the new readings.
    EXPECT_DOUBLE_EQ(load.Next(TProcessorTimes{725, 870, 235}), 50.0);
}
