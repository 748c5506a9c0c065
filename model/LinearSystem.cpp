#include "LinearSystem.h"

#include "Parallel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include <sys/mman.h>

extern "C" {
void dgetrf_(const int *m, const int *n, double *a, const int *lda, int *ipiv, int *info);
void dgetrs_(const char *trans, const int *n, const int *nrhs, const double *a, const int *lda, const int *ipiv,
             double *b, const int *ldb, int *info, std::size_t);
// OpenBLAS's thread control, when the BLAS is OpenBLAS (weak: absent elsewhere).
void openblas_set_num_threads(int) __attribute__((weak));
int openblas_get_num_threads() __attribute__((weak));
void blas_thread_shutdown_() __attribute__((weak));
void openblas_read_env() __attribute__((weak));
void dtrmv_(const char *uplo, const char *trans, const char *diag, const int *n, const double *a, const int *lda,
            double *x, const int *incx, std::size_t, std::size_t, std::size_t);
void dgesv_(const int *n, const int *nrhs, double *a, const int *lda, int *ipiv, double *b, const int *ldb,
            int *info);
}

namespace {
// Blocks from this size on are aligned to and asked for in huge pages.
constexpr std::size_t HugePage = std::size_t{2} << 20;
} // namespace

void *AllocateMatrixBlock(std::size_t bytes)
{
    void *p = nullptr;
    if (bytes >= 2 * HugePage) {
        const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
        p = std::aligned_alloc(HugePage, rounded);
        if (p)
            madvise(p, rounded, MADV_HUGEPAGE); // a hint: without it the block is used as it comes
    } else {
        p = std::malloc(bytes == 0 ? 1 : bytes);
    }
    if (!p)
        throw std::bad_alloc();
    return p;
}

void FreeMatrixBlock(void *p) noexcept { std::free(p); }

namespace {

template <class Vector> bool AllFinite(const Vector &v)
{
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

// Below this size one thread factors faster than many: the work per
// synchronisation is too small, and on a busy machine spinning worker
// threads cost far more than they bring.
constexpr int SingleThreadBelow = 512;

// OpenBLAS's worker threads wait for the next call spinning, by default for
// 2^28 cycles (about 0.1 s), which takes the cores from whatever runs next.
// Unless the user has chosen otherwise, they spin 2^18 cycles (about 0.1 ms)
// and then sleep until the next call, so that they can stay alive between
// solves (starting them afresh for each one cost milliseconds, and fresh
// threads beside a busy machine's other work first land on busy cores). The
// library reads its environment when it is loaded, so this reads it again
// and restarts the workers, before main and so before any thread of ours.
struct TShortBlasSpin {
    TShortBlasSpin()
    {
        if (!openblas_read_env || !blas_thread_shutdown_ || std::getenv("OPENBLAS_THREAD_TIMEOUT"))
            return;
        setenv("OPENBLAS_THREAD_TIMEOUT", "18", 0);
        openblas_read_env();
        unsetenv("OPENBLAS_THREAD_TIMEOUT");
        blas_thread_shutdown_();
    }
} ShortBlasSpin;

// Sets the library's thread count for one call from the cores that are free
// at its start.
class TBlasThreads {
public:
    // For a factorisation of order n; one thread for the work of one
    // right-hand side (its triangular steps are too small to share).
    explicit TBlasThreads(int n, bool factor = true)
    {
        if (!openblas_set_num_threads || !openblas_get_num_threads)
            return;
        Saved = openblas_get_num_threads(); // the library's own count: its cores or OPENBLAS_NUM_THREADS
        openblas_set_num_threads(!factor || n < SingleThreadBelow ? 1 : std::min(Saved, IdleCores(n < 1000 ? 1 : 3)));
    }
    ~TBlasThreads()
    {
        if (Saved > 0)
            openblas_set_num_threads(Saved);
    }
    TBlasThreads(const TBlasThreads &) = delete;
    TBlasThreads &operator=(const TBlasThreads &) = delete;

private:
    int Saved = 0;
};

// LU with partial pivoting, condition check and solution, all by the library.
TSolveStatus FactorAndSolve(TDenseSystem &sys)
{
    const int n = sys.n;
    const TBlasThreads threads(n);
    std::vector<int> ipiv(n);
    int info = 0;
    dgetrf_(&n, &n, sys.a.data(), &n, ipiv.data(), &info);
    if (info > 0)
        return TSolveStatus::Singular; // exact zero pivot

    // A pivot that is only rounding noise next to the largest one means a
    // numerically singular matrix (two identical rows, a panel without
    // area): its solution would be noise. The pivots come with the factors;
    // a condition estimate would cost several passes over the matrix.
    double smallest = INFINITY, largest = 0.0;
    for (int i = 0; i < n; ++i) {
        const double u = std::abs(sys.A(i, i));
        smallest = std::min(smallest, u);
        largest = std::max(largest, u);
    }
    if (!(smallest > largest * n * DBL_EPSILON))
        return TSolveStatus::Singular;

    // Stored row by row, the factors are those of the transpose.
    const int nrhs = 1;
    dgetrs_(sys.RowMajor ? "T" : "N", &n, &nrhs, sys.a.data(), &n, ipiv.data(), sys.b.data(), &n, &info, 1);
    sys.Pivots = std::move(ipiv);
    sys.Factored = true;
    return AllFinite(sys.b) ? TSolveStatus::Solved : TSolveStatus::NotFinite;
}

} // namespace

TSolveStatus SolveDense(TDenseSystem &sys, const TSolveProgress &progress, std::chrono::milliseconds interval)
{
    const int n = sys.n;
    if (n == 0)
        return TSolveStatus::Solved;
    if (progress && progress(0, n))
        return TSolveStatus::Stopped;
    if (!AllFinite(sys.a) || !AllFinite(sys.b))
        return TSolveStatus::NotFinite;
    if (!progress || n < SingleThreadBelow)
        return FactorAndSolve(sys);

    // The factorisation runs on another thread (itself using every core)
    // while the calling thread keeps reporting, so that the window stays
    // responsive. A stop is honoured once the factorisation has returned.
    // That thread is the same each time: handed to whichever pool thread was
    // free, the library's factorisation of 1992 unknowns took 20 to 75 ms,
    // half of the time more than 38 ms, against 21 to 27 ms on a thread that
    // calls it every time.
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    TSolveStatus result = TSolveStatus::NotFinite;
    std::exception_ptr error;
    bool stop = false;
    const std::function<void()> factor = [&] {
        TSolveStatus r = TSolveStatus::NotFinite;
        try {
            r = FactorAndSolve(sys);
        } catch (...) {
            error = std::current_exception();
        }
        std::lock_guard<std::mutex> lock(m);
        result = r;
        done = true;
        cv.notify_one();
    };
    const std::function<void()> report = [&] {
        std::unique_lock<std::mutex> lock(m);
        while (!cv.wait_for(lock, interval, [&] { return done; })) {
            lock.unlock();
            stop = progress(0, n) || stop;
            lock.lock();
        }
    };
    RunOnKeptThread(factor, report);
    if (error)
        std::rethrow_exception(error);
    return stop ? TSolveStatus::Stopped : result;
}

void SolveFactored(const TDenseSystem &sys, std::vector<double> &x)
{
    const int n = sys.n, nrhs = 1;
    if (n == 0)
        return;
    const TBlasThreads threads(n, false);
    int info = 0;
    dgetrs_(sys.RowMajor ? "T" : "N", &n, &nrhs, sys.a.data(), &n, sys.Pivots.data(), x.data(), &n, &info, 1);
}

void MultiplyFactored(const TDenseSystem &sys, const std::vector<double> &x, std::vector<double> &y)
{
    const int n = sys.n, one = 1;
    y = x;
    if (n == 0)
        return;
    const TBlasThreads threads(n, false);
    const auto swap = [&](int i) { std::swap(y[i], y[sys.Pivots[i] - 1]); };
    if (sys.RowMajor) {
        // The factors are those of the transpose, A^T = P L U: A y = U^T (L^T (P^T y)).
        for (int i = 0; i < n; ++i)
            swap(i);
        dtrmv_("L", "T", "U", &n, sys.a.data(), &n, y.data(), &one, 1, 1, 1);
        dtrmv_("U", "T", "N", &n, sys.a.data(), &n, y.data(), &one, 1, 1, 1);
    } else {
        // A = P L U: A y = P (L (U y)).
        dtrmv_("U", "N", "N", &n, sys.a.data(), &n, y.data(), &one, 1, 1, 1);
        dtrmv_("L", "N", "U", &n, sys.a.data(), &n, y.data(), &one, 1, 1, 1);
        for (int i = n - 1; i >= 0; --i)
            swap(i);
    }
}

TSolveStatus SolveDenseReference(TDenseSystem &sys)
{
    const int n = sys.n;
    // Row-major copy with the right-hand side as column n, as the elimination
    // is written row by row.
    const std::size_t w = static_cast<std::size_t>(n) + 1;
    std::vector<double> m(static_cast<std::size_t>(n) * w);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            m[i * w + j] = sys.A(i, j);
        m[i * w + n] = sys.b[i];
    }
    for (int k = 0; k < n - 1; ++k) {
        const double pivot = m[k * w + k];
        if (pivot == 0.0)
            return TSolveStatus::Singular;
        for (int i = k + 1; i < n; ++i) {
            const double f = -m[i * w + k] / pivot;
            for (int c = k; c <= n; ++c)
                m[i * w + c] += f * m[k * w + c];
        }
    }
    for (int i = n - 1; i >= 0; --i) {
        double x = m[i * w + n];
        for (int c = i + 1; c < n; ++c)
            x -= m[i * w + c] * sys.b[c];
        if (m[i * w + i] == 0.0)
            return TSolveStatus::Singular;
        sys.b[i] = x / m[i * w + i];
    }
    return AllFinite(sys.b) ? TSolveStatus::Solved : TSolveStatus::NotFinite;
}

TSolveStatus SolveDenseLapackDriver(TDenseSystem &sys)
{
    const int n = sys.n, nrhs = 1;
    if (n == 0)
        return TSolveStatus::Solved;
    if (sys.RowMajor) { // the driver has no transposed form: store by columns first
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                std::swap(sys.a[static_cast<std::size_t>(i) * n + j], sys.a[static_cast<std::size_t>(j) * n + i]);
        sys.RowMajor = false;
    }
    const TBlasThreads threads(n);
    std::vector<int> ipiv(n);
    int info = 0;
    dgesv_(&n, &nrhs, sys.a.data(), &n, ipiv.data(), sys.b.data(), &n, &info);
    if (info > 0)
        return TSolveStatus::Singular;
    return AllFinite(sys.b) ? TSolveStatus::Solved : TSolveStatus::NotFinite;
}
