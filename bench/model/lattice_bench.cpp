// Vortex-lattice run on a wing-and-tail aircraft of about 500 to 4000
// computation panels: matrix build, solution and one whole run, each on its
// own (every whole run builds and factors its system afresh, as the first run
// of a lattice does; only the angle sweep solves from kept factors); the
// solution also with LAPACK's dgesv and with the plain elimination
// (single-threaded) on the same matrix. The whole run also on one core, beside
// four busy processes, with wake alignment, in an angle sweep, and its peak
// memory.
#include "../../tests/model/aircraft_fixture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A tapered wing with dihedral (8 chordwise panels) and a tail (4 chordwise
// panels) built by the surfaces' own geometry rebuild; n is about the number
// of computation panels.
struct Lattice {
    SceneFixture fixture;
    TSZENE &scene = fixture.Scene;

    explicit Lattice(int n)
    {
        const int wingStrips = std::max(1, n / 18);
        const int tailStrips = std::max(1, wingStrips / 4);
        TFLUGZEUG &a = fixture.Aircraft();
        a.AddWing(RealSurface(0, 1.25, 0.25, 0.15, wingStrips, 8, {0, 0, 0}, 3.0, 1.0));
        a.AddWing(RealSurface(0, 0.3, 0.12, 0.08, tailStrips, 4, {0.9, 0, 0.05}));
        a.Alpha = 4;
        a.PreparePanelSystem();
        scene.CollectPanels();
        scene.ComputeStartCirculation();
    }

    // A whole run that builds and factors its system afresh, with the wake
    // aligned (element by element and completely) or fixed; in seconds.
    double TimedRun(bool aligned = false)
    {
        scene.DiscardFactors();
        const auto start = std::chrono::steady_clock::now();
        scene.Run(aligned, aligned);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

// The peak resident size of this process so far, in MB.
double PeakResidentMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0.0;
}

void Args(benchmark::internal::Benchmark *b)
{
    for (int n : {500, 1000, 2000, 4000})
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

void BM_MatrixBuild(benchmark::State &state)
{
    Lattice l(int(state.range(0)));
    for (auto _ : state)
        l.scene.BuildInfluenceMatrix();
    state.counters["panels"] = double(l.scene.Panels.size());
}
BENCHMARK(BM_MatrixBuild)->Apply(Args);

void BM_MatrixBuildPlainSingleThread(benchmark::State &state)
{
    Lattice l(int(state.range(0)));
    TDenseSystem sys;
    for (auto _ : state)
        BuildInfluenceMatrixPlain(l.scene.Panels, l.scene.Aircraft->FreeStreamDir, sys);
    state.counters["panels"] = double(l.scene.Panels.size());
}
BENCHMARK(BM_MatrixBuildPlainSingleThread)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The system of the lattice as built, copied for each solution outside the timing.
struct Built {
    Lattice l;
    TDenseSystem built, sys;
    explicit Built(int n) : l(n)
    {
        TSilentObserver quiet;
        BuildInfluenceMatrix(l.scene.Panels, l.scene.Aircraft->FreeStreamDir, quiet, built);
    }
};

// Our solution step: blocked LU with pivoting, write the strengths.
void BM_Solve(benchmark::State &state)
{
    Built b(int(state.range(0)));
    TSilentObserver quiet;
    for (auto _ : state) {
        state.PauseTiming();
        b.sys = b.built;
        state.ResumeTiming();
        SolveLinearSystem(b.l.scene.Panels, b.sys, quiet);
    }
    state.counters["panels"] = double(b.l.scene.Panels.size());
}
BENCHMARK(BM_Solve)->Apply(Args);

// Another solver on the same system.
template <TSolveStatus (*Solver)(TDenseSystem &)> void SolveWith(benchmark::State &state)
{
    Built b(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        b.sys = b.built;
        state.ResumeTiming();
        Solver(b.sys);
    }
    state.counters["panels"] = double(b.l.scene.Panels.size());
}

// LAPACK's driver dgesv.
void BM_SolveLapackDgesv(benchmark::State &state) { SolveWith<SolveDenseLapackDriver>(state); }
BENCHMARK(BM_SolveLapackDgesv)->Apply(Args);

// The elimination as written plainly: no pivoting, one thread.
void BM_SolvePlainReference(benchmark::State &state) { SolveWith<SolveDenseReference>(state); }
BENCHMARK(BM_SolvePlainReference)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholeRun(benchmark::State &state)
{
    Lattice l(int(state.range(0)));
    for (auto _ : state) {
        l.scene.DiscardFactors();
        l.scene.Run(false, false);
    }
    state.counters["panels"] = double(l.scene.Panels.size());
}
BENCHMARK(BM_WholeRun)->Apply(Args);

// Sets the CPU affinity of every thread of this process: the threads that
// earlier benchmarks' runs started (the model's pool, the BLAS's workers)
// would otherwise keep running on every core.
void SetAffinityOfAllThreads(const cpu_set_t &set)
{
    DIR *dir = opendir("/proc/self/task");
    if (!dir)
        return;
    while (const dirent *e = readdir(dir))
        if (e->d_name[0] >= '0' && e->d_name[0] <= '9')
            sched_setaffinity(static_cast<pid_t>(std::atoi(e->d_name)), sizeof set, &set);
    closedir(dir);
}

// The whole run with the process (each of its threads, and so every thread
// the run starts) pinned to the core the calling thread is on.
void BM_WholeRunOneCore(benchmark::State &state)
{
    Lattice l(int(state.range(0)));
    cpu_set_t saved, one;
    sched_getaffinity(0, sizeof saved, &saved);
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    SetAffinityOfAllThreads(one);
    for (auto _ : state) {
        l.scene.DiscardFactors();
        l.scene.Run(false, false);
    }
    SetAffinityOfAllThreads(saved);
    state.counters["panels"] = double(l.scene.Panels.size());
}
BENCHMARK(BM_WholeRunOneCore)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Four processes that spin while they are let run (they start stopped) and
// until they are ended.
class BusyProcesses {
public:
    explicit BusyProcesses(int count)
    {
        for (int i = 0; i < count; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                // A process of its own, as another program is: a forked child
                // that kept running here would share this process's pages
                // copy-on-write, and every first write to a reused buffer
                // would then cost a page copy and a TLB flush on all cores.
                raise(SIGSTOP);
                execl("/bin/sh", "sh", "-c", "while :; do :; done", static_cast<char *>(nullptr));
                _exit(127);
            }
            if (pid > 0) {
                int status = 0;
                waitpid(pid, &status, WUNTRACED); // stopped before it spins
                Children.push_back(pid);
            }
        }
    }
    ~BusyProcesses()
    {
        for (pid_t pid : Children)
            kill(pid, SIGKILL);
        for (pid_t pid : Children)
            waitpid(pid, nullptr, 0);
    }
    void Spin(bool on)
    {
        for (pid_t pid : Children)
            kill(pid, on ? SIGCONT : SIGSTOP);
        // Give the scheduler a moment to spread the spinning processes
        // over the cores, as it has for a load that was there before.
        std::this_thread::sleep_for(std::chrono::milliseconds(on ? 300 : 5));
    }
    BusyProcesses(const BusyProcesses &) = delete;
    BusyProcesses &operator=(const BusyProcesses &) = delete;

private:
    std::vector<pid_t> Children;
};

// The whole run beside four busy processes, and in the same iteration the
// whole run with those processes stopped, for the ratio of the two (a run
// before the loop takes the first use of the matrix storage). The reported
// time is the run beside the busy processes.
void BM_WholeRunBesideFourBusyProcesses(benchmark::State &state)
{
    Lattice l(int(state.range(0)));
    BusyProcesses load(4);
    l.TimedRun();
    double quiet = 0.0, busy = 0.0;
    for (auto _ : state) {
        quiet += l.TimedRun();
        load.Spin(true);
        const double t = l.TimedRun();
        load.Spin(false);
        busy += t;
        state.SetIterationTime(t);
    }
    state.counters["panels"] = double(l.scene.Panels.size());
    state.counters["quiet_ms"] = 1000.0 * quiet / double(state.iterations());
    state.counters["busy_over_quiet"] = quiet > 0.0 ? busy / quiet : 0.0;
}
BENCHMARK(BM_WholeRunBesideFourBusyProcesses)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseManualTime();

// Whole runs with the wake aligned element by element and completely (both
// boxes), from the straight wake each time; in the same iteration a whole run
// with the fixed wake, for the ratio of the two. The reported time is the
// aligned run.
void BM_WholeRunAligned(benchmark::State &state)
{
    Lattice l(int(state.range(0)));
    double aligned = 0.0, fixed = 0.0;
    for (auto _ : state) {
        fixed += l.TimedRun(false);
        const double t = l.TimedRun(true);
        aligned += t;
        state.SetIterationTime(t);
    }
    state.counters["panels"] = double(l.scene.Panels.size());
    state.counters["fixed_ms"] = 1000.0 * fixed / double(state.iterations());
    state.counters["aligned_over_fixed"] = fixed > 0.0 ? aligned / fixed : 0.0;
}
BENCHMARK(BM_WholeRunAligned)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseManualTime();

// An angle sweep as the total polar runs it: whole runs at -4, -1, ... 11
// degrees on one lattice. Between the points only the wake and the free
// stream change, so each point after the first is solved from the factors of
// the first; the same sweep with a fresh factorisation at every point is timed
// in the same iteration. The reported time is the sweep with reuse; the
// counters give both sweeps and their ratio.
void BM_AngleSweepReuseVsFresh(benchmark::State &state)
{
    Lattice l(int(state.range(0)));
    TFLUGZEUG &a = *l.scene.Aircraft;
    const double alphas[] = {-4.0, -1.0, 2.0, 5.0, 8.0, 11.0};
    double reuse = 0.0, fresh = 0.0;
    int updates = 0;
    auto sweep = [&](bool factorEachPoint) {
        l.scene.DiscardFactors(); // every sweep starts without factors
        const int updatesBefore = l.scene.KeptSystem().Updates;
        const auto start = std::chrono::steady_clock::now();
        for (double alpha : alphas) {
            if (factorEachPoint)
                l.scene.DiscardFactors();
            a.Alpha = alpha;
            l.scene.Run(false, false);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!factorEachPoint)
            updates = l.scene.KeptSystem().Updates - updatesBefore;
        return seconds;
    };
    for (auto _ : state) {
        const double t = sweep(false);
        fresh += sweep(true);
        reuse += t;
        state.SetIterationTime(t);
    }
    const double runs = double(state.iterations());
    state.counters["panels"] = double(l.scene.Panels.size());
    state.counters["points"] = double(std::size(alphas));
    state.counters["solved_from_factors"] = double(updates);
    state.counters["fresh_ms"] = 1000.0 * fresh / runs;
    state.counters["fresh_over_reuse"] = reuse > 0.0 ? fresh / reuse : 0.0;
}
BENCHMARK(BM_AngleSweepReuseVsFresh)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// Peak resident memory of one run, in MB: a fresh process (this program
// again, started for this benchmark only, so that nothing earlier benchmarks
// left counts) builds the aircraft and runs it once; peak_MB is its peak
// resident size then, peak_MB_second_run after a second run of the same
// lattice (solved from the kept factors).
void BM_PeakMemoryOfOneRun(benchmark::State &state)
{
    const int panels = int(state.range(0));
    if (const char *fd = std::getenv("ZAV_PEAK_MEMORY_FD")) { // the measuring process
        Lattice l(panels);
        l.scene.Run(false, false);
        const double first = PeakResidentMB();
        l.scene.Run(false, false);
        dprintf(std::atoi(fd), "%f %f\n", first, PeakResidentMB());
        _exit(0);
    }
    double first = 0.0, second = 0.0;
    for (auto _ : state) {
        int fd[2];
        if (pipe(fd) != 0)
            break;
        const std::string filter = "--benchmark_filter=^BM_PeakMemoryOfOneRun/" + std::to_string(panels) + "/";
        const std::string fdVar = "ZAV_PEAK_MEMORY_FD=" + std::to_string(fd[1]);
        std::vector<char *> env;
        for (char **e = environ; *e; ++e)
            env.push_back(*e);
        env.push_back(const_cast<char *>(fdVar.c_str()));
        env.push_back(nullptr);
        char exe[] = "/proc/self/exe";
        char *argv[] = {exe, const_cast<char *>(filter.c_str()), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const bool started = posix_spawn(&pid, exe, &quiet, nullptr, argv, env.data()) == 0;
        posix_spawn_file_actions_destroy(&quiet);
        close(fd[1]);
        if (started) {
            FILE *in = fdopen(fd[0], "r");
            if (!in || std::fscanf(in, "%lf %lf", &first, &second) != 2)
                state.SkipWithError("the measuring process reported nothing");
            if (in)
                std::fclose(in);
            else
                close(fd[0]);
            waitpid(pid, nullptr, 0);
        } else {
            close(fd[0]);
            state.SkipWithError("the measuring process did not start");
        }
    }
    state.counters["peak_MB"] = first;
    state.counters["peak_MB_second_run"] = second;
}
BENCHMARK(BM_PeakMemoryOfOneRun)->Arg(2000)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A window-like observer: each event processing costs 1 ms, each progress
// update 0.1 ms. Compared with BM_WholeRun this shows what the throttled
// reporting costs a run.
class BusyWindow : public TCalcObserver {
public:
    void ProcessMessages() override
    {
        ++Calls;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void SetProgress(int) override
    {
        ++Calls;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    long Calls = 0;
};

void BM_WholeRunWithWindow(benchmark::State &state)
{
    Lattice l(int(state.range(0)));
    BusyWindow window;
    SetCalcObserver(&window);
    for (auto _ : state) {
        l.scene.DiscardFactors();
        l.scene.Run(false, false);
    }
    state.counters["panels"] = double(l.scene.Panels.size());
    state.counters["reports_per_run"] = double(window.Calls) / double(state.iterations());
}
BENCHMARK(BM_WholeRunWithWindow)->Apply(Args);

} // namespace
