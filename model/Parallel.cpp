#include "Parallel.h"

#include <fstream>
#include <sched.h>

namespace {
std::atomic<int> Limit{0};
} // namespace

int WorkerCount()
{
    int cores = 0;
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        cores = CPU_COUNT(&set);
    if (cores <= 0)
        cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int limit = Limit.load(std::memory_order_relaxed);
    return limit > 0 ? std::min(cores, limit) : cores;
}

void SetWorkerLimit(int limit) { Limit.store(std::max(0, limit), std::memory_order_relaxed); }

int IdleCores()
{
    const int cores = WorkerCount();
    // /proc/loadavg: "1.00 0.50 0.25 running/total lastpid"; running
    // includes the reading thread.
    std::ifstream in("/proc/loadavg");
    double l1 = 0, l5 = 0, l15 = 0;
    int running = 0;
    char slash = 0;
    if (!(in >> l1 >> l5 >> l15 >> running >> slash) || slash != '/')
        return cores;
    return std::clamp(cores - (running - 1), 1, cores);
}
