#pragma once
// Parallel loops of the model, on as many threads as the cores this process
// may run on. The helper threads wait blocked between loops (none is left
// spinning beside the BLAS threads of a solve); starting fresh threads for
// every loop cost more than the work of a small lattice.
#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>

// Cores this process may run on (its CPU affinity mask, so that a process
// limited to one core runs one thread), at most the limit set below; >= 1.
int WorkerCount();
// Caps WorkerCount (0 lifts the cap); for benchmarks and tests.
void SetWorkerLimit(int limit);
// Of WorkerCount's cores, those not taken by other runnable tasks (the
// kernel's count of runnable tasks, less this process's own threads); >= 1.
// With several readings 0.2 ms apart, the middle one counts. A single
// reading can be off either way: it can catch a task that runs only for a
// moment, and it can take off own threads that are settling into their wait
// but were not yet in the kernel's count, read a moment before (four busy
// processes then read as two, and a factorisation on six threads beside them
// took twice as long as on four).
int IdleCores(int readings = 1);
// The rule of IdleCores for given readings of the other tasks' count: cores
// less the middle reading (the lower middle one of an even number), at least 1.
int IdleCoresFromReadings(int cores, std::vector<int> others);

// Runs helperWork on `helpers` threads while the calling thread runs
// callerWork, and returns when all of them have returned. The helpers are the
// waiting threads of a pool; a call while the pool is busy (from another
// thread, or nested in its own work) gets threads of its own.
void RunBeside(int helpers, const std::function<void()> &helperWork, const std::function<void()> &callerWork);
// As RunBeside with one helper, but the work runs on one thread kept for such
// work, the same each time, as long as that thread is free (otherwise as
// RunBeside). For library calls that keep working memory per calling thread.
void RunOnKeptThread(const std::function<void()> &work, const std::function<void()> &callerWork);

// Runs body(i, scratch) for i = 0 .. n-1 on `threads` threads (the calling one
// included), handing out one index at a time. Each thread gets its own scratch
// from makeScratch(). The calling thread calls poll() before each of its
// indices; once poll() returns true no further index is started. Returns
// false when stopped.
template <class MakeScratch, class Body, class Poll>
bool ParallelFor(int n, int threads, MakeScratch makeScratch, Body body, Poll poll)
{
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    auto work = [&](bool caller) {
        auto scratch = makeScratch();
        for (;;) {
            if (caller && !stop.load(std::memory_order_relaxed) && poll())
                stop.store(true, std::memory_order_relaxed);
            if (stop.load(std::memory_order_relaxed))
                break;
            const int i = next.fetch_add(1, std::memory_order_relaxed);
            if (i >= n)
                break;
            body(i, scratch);
        }
    };
    const int count = std::max(1, std::min(threads, n));
    RunBeside(count - 1, [&] { work(false); }, [&] { work(true); });
    return !stop.load();
}
