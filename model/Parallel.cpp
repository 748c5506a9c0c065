#include "Parallel.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include <dirent.h>
#include <sched.h>

namespace {
std::atomic<int> Limit{0};

// Set on the pool's own threads: work they run never waits for the pool.
thread_local bool OnPoolThread = false;

// Threads that wait on a condition for the next job. One job at a time: the
// job's helpers take it one each, the caller waits until all have finished.
class TPool {
public:
    bool TryRun(int helpers, const std::function<void()> &work, const std::function<void()> &caller)
    {
        {
            std::lock_guard<std::mutex> lock(M);
            if (Busy || OnPoolThread)
                return false;
            // A thread that cannot be started throws here, before the pool
            // counts as busy: it stays usable for the next calculation.
            while (static_cast<int>(Threads.size()) < helpers)
                Threads.emplace_back([this] { Loop(); });
            Busy = true;
            Job = &work;
            Waiting = helpers;
            Running = helpers;
        }
        Wake.notify_all();
        std::exception_ptr error;
        try {
            caller();
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::unique_lock<std::mutex> lock(M);
            Done.wait(lock, [this] { return Running == 0; });
            Job = nullptr;
            Busy = false;
        }
        if (error)
            std::rethrow_exception(error);
        return true;
    }

private:
    void Loop()
    {
        OnPoolThread = true;
        std::unique_lock<std::mutex> lock(M);
        for (;;) {
            Wake.wait(lock, [this] { return Waiting > 0; });
            --Waiting;
            const std::function<void()> *job = Job;
            lock.unlock();
            (*job)();
            lock.lock();
            if (--Running == 0)
                Done.notify_all();
        }
    }

    std::mutex M;
    std::condition_variable Wake, Done;
    std::vector<std::thread> Threads;
    const std::function<void()> *Job = nullptr;
    int Waiting = 0;  // helpers of the job that have not taken it yet
    int Running = 0;  // helpers of the job that have not finished it
    bool Busy = false;
};

// Never destroyed: its threads wait until the process ends.
TPool &Pool()
{
    static TPool *pool = new TPool;
    return *pool;
}

// A pool of one thread, for the work that RunOnKeptThread hands out.
TPool &KeptThread()
{
    static TPool *pool = new TPool;
    return *pool;
}
} // namespace

void RunOnKeptThread(const std::function<void()> &work, const std::function<void()> &callerWork)
{
    if (!KeptThread().TryRun(1, work, callerWork))
        RunBeside(1, work, callerWork);
}

void RunBeside(int helpers, const std::function<void()> &helperWork, const std::function<void()> &callerWork)
{
    if (helpers <= 0) {
        callerWork();
        return;
    }
    if (Pool().TryRun(helpers, helperWork, callerWork))
        return;
    std::vector<std::thread> threads;
    try {
        for (int t = 0; t < helpers; ++t)
            threads.emplace_back(helperWork);
        callerWork();
    } catch (...) {
        for (auto &t : threads)
            t.join();
        throw;
    }
    for (auto &t : threads)
        t.join();
}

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

namespace {
// Threads of this process that are runnable at this moment (the calling one
// included), from the state letter of each /proc/self/task/<tid>/stat.
int OwnRunnableThreads()
{
    DIR *dir = opendir("/proc/self/task");
    if (!dir)
        return 1;
    int running = 0;
    while (const dirent *e = readdir(dir)) {
        if (e->d_name[0] < '0' || e->d_name[0] > '9')
            continue;
        char path[300], buf[512];
        std::snprintf(path, sizeof path, "/proc/self/task/%s/stat", e->d_name);
        FILE *f = std::fopen(path, "re");
        if (!f)
            continue; // the thread has ended
        const std::size_t len = std::fread(buf, 1, sizeof buf - 1, f);
        std::fclose(f);
        buf[len] = '\0';
        // "tid (name) S ...": the name may hold spaces and parentheses.
        const char *close = std::strrchr(buf, ')');
        if (close && close[1] == ' ' && close[2] == 'R')
            ++running;
    }
    closedir(dir);
    return std::max(running, 1);
}
} // namespace

int IdleCoresFromReadings(int cores, std::vector<int> others)
{
    if (others.empty())
        return std::max(cores, 1);
    std::sort(others.begin(), others.end());
    return std::clamp(cores - others[(others.size() - 1) / 2], 1, std::max(cores, 1));
}

int IdleCores(int readings)
{
    const int cores = WorkerCount();
    if (cores == 1)
        return 1;
    // /proc/loadavg: "1.00 0.50 0.25 running/total lastpid"; running counts
    // every runnable thread of the machine. This process's own runnable
    // threads are taken off it, as they are no load for the work that
    // follows: the loop that has just ended left some of them runnable on
    // their way back to waiting, and the cores they held are free.
    const int count = std::max(readings, 1);
    std::vector<int> others;
    others.reserve(count);
    for (int reading = 0; reading < count; ++reading) {
        if (reading > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::ifstream in("/proc/loadavg");
        double l1 = 0, l5 = 0, l15 = 0;
        int running = 0;
        char slash = 0;
        if (!(in >> l1 >> l5 >> l15 >> running >> slash) || slash != '/')
            return cores;
        others.push_back(std::max(running - OwnRunnableThreads(), 0));
    }
    return IdleCoresFromReadings(cores, std::move(others));
}
