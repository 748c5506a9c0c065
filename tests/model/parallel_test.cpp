// The model's parallel loops: worker counts from the CPU affinity, every
// index exactly once, and a stop that ends the loop.
#include "Parallel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sched.h>
#include <stdexcept>
#include <vector>

namespace {

TEST(Parallel, WorkerCountFollowsTheAffinityAndTheLimit)
{
    const int all = WorkerCount();
    ASSERT_GE(all, 1);
    // A thread pinned to one core (threads it starts inherit the mask) runs one worker.
    int pinned = 0, idle = 0;
    std::thread([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        if (sched_setaffinity(0, sizeof one, &one) == 0) {
            pinned = WorkerCount();
            idle = IdleCores();
        }
    }).join();
    EXPECT_EQ(pinned, 1);
    EXPECT_EQ(idle, 1);
    SetWorkerLimit(1);
    EXPECT_EQ(WorkerCount(), 1);
    SetWorkerLimit(0);
    EXPECT_EQ(WorkerCount(), all);
    EXPECT_GE(IdleCores(), 1);
    EXPECT_LE(IdleCores(), all);
}

TEST(Parallel, IdleCoresTakeTheMiddleReading)
{
    // Readings of the other runnable tasks' count, 8 cores.
    const struct {
        std::vector<int> others;
        int idle;
    } cases[] = {
        {{4, 4, 4}, 4},
        {{2, 4, 4}, 4}, // own settling threads taken off a count that did not hold them
        {{4, 9, 4}, 4}, // a task that ran only for a moment
        {{0, 1, 0}, 8},
        {{12, 11, 13}, 1}, // more load than cores: still one thread
        {{3}, 5},
        {{5, 3}, 5}, // an even number: the lower middle one
        {{}, 8},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IdleCoresFromReadings(8, c.others), c.idle) << ::testing::PrintToString(c.others);
}

TEST(Parallel, EveryIndexOnceAndAStopEndsTheLoop)
{
    const int n = 1000;
    std::vector<std::atomic<int>> seen(n);
    EXPECT_TRUE(ParallelFor(
        n, 4, [] { return 0; }, [&](int i, int) { seen[i].fetch_add(1); }, [] { return false; }));
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(seen[i].load(), 1) << i;

    // Indices that take a while: the stop seen at the fourth poll leaves most undone.
    std::atomic<int> done{0};
    int polls = 0;
    EXPECT_FALSE(ParallelFor(
        200, 4, [] { return 0; },
        [&](int, int) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            done.fetch_add(1);
        },
        [&] { return ++polls > 3; }));
    EXPECT_LT(done.load(), 100);
}

// The helper threads wait between loops and are used again; a loop started
// inside another one's work, or by another thread meanwhile, still runs on
// threads of its own instead of waiting for the busy ones.
TEST(Parallel, LoopsInsideLoopsAndFromTwoThreadsAllFinish)
{
    const int n = 64;
    std::vector<std::atomic<int>> inner(n * n);
    auto nested = [&] {
        return ParallelFor(
            n, 4, [] { return 0; },
            [&](int i, int) {
                ParallelFor(
                    n, 3, [] { return 0; }, [&](int j, int) { inner[i * n + j].fetch_add(1); },
                    [] { return false; });
            },
            [] { return false; });
    };
    std::thread other([&] { EXPECT_TRUE(nested()); });
    EXPECT_TRUE(nested());
    other.join();
    for (int k = 0; k < n * n; ++k)
        ASSERT_EQ(inner[k].load(), 2) << k;

    // A failure of the caller's part comes out after the helpers are done.
    std::atomic<int> helped{0};
    EXPECT_THROW(RunBeside(
                     3,
                     [&] {
                         std::this_thread::sleep_for(std::chrono::milliseconds(5));
                         helped.fetch_add(1);
                     },
                     [] { throw std::runtime_error("caller"); }),
                 std::runtime_error);
    EXPECT_EQ(helped.load(), 3);
}

} // namespace
