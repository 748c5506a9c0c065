#pragma once
// Dense linear systems A x = b of the vortex-lattice run.
//
// SolveDense factors with LAPACK's blocked LU with partial pivoting (through
// the system's multi-threaded BLAS) and checks the pivots: a zero pivot, a
// pivot that is mere rounding noise next to the largest (a numerically
// singular matrix) or values that are not finite are reported, never solved
// into NaN.
//
// SolveDenseReference is the textbook elimination without pivoting, in the
// natural order of the diagonal, kept as the reference the fast path is
// checked against.
#include "CalcObserver.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <new>
#include <utility>
#include <vector>

// Storage of a dense matrix. Growing it does not zero the new elements (the
// builders write every one, in parallel, so that the pages are also first
// touched by many threads), and a large block is asked for in huge pages
// where the kernel gives them on request: a 4000-panel matrix is 128 MB, and
// zero-filling it page by page on one thread (32768 page faults) took longer
// than building it.
void *AllocateMatrixBlock(std::size_t bytes);
void FreeMatrixBlock(void *p) noexcept;

template <class T> struct TMatrixAllocator {
    using value_type = T;
    TMatrixAllocator() = default;
    template <class U> TMatrixAllocator(const TMatrixAllocator<U> &) noexcept {}
    T *allocate(std::size_t n) { return static_cast<T *>(AllocateMatrixBlock(n * sizeof(T))); }
    void deallocate(T *p, std::size_t) noexcept { FreeMatrixBlock(p); }
    template <class U, class... Args> void construct(U *p, Args &&...args)
    {
        if constexpr (sizeof...(Args) == 0)
            ::new (static_cast<void *>(p)) U; // left unset
        else
            ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }
    template <class U> bool operator==(const TMatrixAllocator<U> &) const noexcept { return true; }
};
using TMatrixStorage = std::vector<double, TMatrixAllocator<double>>;

enum class TSolveStatus { Solved, Stopped, Singular, NotFinite };

// n x n matrix, column-major (element (i, j) at a[i + j * n]) or, with
// RowMajor, row by row (at a[i * n + j]: the rows of the vortex lattice are
// written where they are built; the library then factors the transpose and
// solves with it).
struct TDenseSystem {
    int n = 0;
    bool RowMajor = false;
    bool Complete = true;    // false while rows are missing (a build that was stopped)
    bool Factored = false;   // a holds the factors of SolveDense, with their row interchanges:
    std::vector<int> Pivots; // row i was interchanged with row Pivots[i] - 1
    TMatrixStorage a; // see ResizeRowMajor: elements are not zeroed when it grows
    std::vector<double> b;
    std::size_t Index(int i, int j) const
    {
        const std::size_t r = static_cast<std::size_t>(i), c = static_cast<std::size_t>(j), N = n;
        return RowMajor ? r * N + c : r + c * N;
    }
    double &A(int i, int j) { return a[Index(i, j)]; }
    double A(int i, int j) const { return a[Index(i, j)]; }
    // n x n row by row, reusing the storage of an earlier system: no fresh
    // allocation or fill when the size is the same, and new elements are
    // left unset (every element is then written by the caller).
    void ResizeRowMajor(int size)
    {
        n = size;
        RowMajor = true;
        Complete = false;
        Factored = false;
        a.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
        b.resize(static_cast<std::size_t>(size));
    }
};

// Called before the factorisation and then every interval while it runs
// (with 0 and n); returns true to stop. May be empty.
using TSolveProgress = std::function<bool(int done, int total)>;

// Solves in place: a is overwritten by its factors, b by the solution x;
// the row interchanges are kept in Pivots for later right-hand sides.
// With a progress callback the factorisation runs on a helper thread while
// the calling thread reports; a stop requested meanwhile is returned as
// Stopped once the library call is back.
TSolveStatus SolveDense(TDenseSystem &sys, const TSolveProgress &progress = {},
                        std::chrono::milliseconds interval = std::chrono::milliseconds(30));

// With the factors that SolveDense left in sys: x := A^-1 x.
void SolveFactored(const TDenseSystem &sys, std::vector<double> &x);
// y := A x from the factors that SolveDense left in sys (A as it was before
// the factorisation, to rounding).
void MultiplyFactored(const TDenseSystem &sys, const std::vector<double> &x, std::vector<double> &y);

// Elimination without pivoting and back substitution; b becomes x. Returns
// Singular on a zero pivot (the plain method would divide by it).
TSolveStatus SolveDenseReference(TDenseSystem &sys);

// LAPACK's driver on the same storage (for comparison only).
TSolveStatus SolveDenseLapackDriver(TDenseSystem &sys);
