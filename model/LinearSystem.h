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
#include <functional>
#include <vector>

enum class TSolveStatus { Solved, Stopped, Singular, NotFinite };

// Column-major n x n matrix (element (i, j) at a[i + j * n]).
struct TDenseSystem {
    int n = 0;
    std::vector<double> a;
    std::vector<double> b;
    double &A(int i, int j) { return a[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * n]; }
    double A(int i, int j) const { return a[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * n]; }
};

// Called before the factorisation and then every interval while it runs
// (with 0 and n); returns true to stop. May be empty.
using TSolveProgress = std::function<bool(int done, int total)>;

// Solves in place: a is overwritten by its factors, b by the solution x.
// With a progress callback the factorisation runs on a helper thread while
// the calling thread reports; a stop requested meanwhile is returned as
// Stopped once the library call is back.
TSolveStatus SolveDense(TDenseSystem &sys, const TSolveProgress &progress = {},
                        std::chrono::milliseconds interval = std::chrono::milliseconds(30));

// Elimination without pivoting and back substitution; b becomes x. Returns
// Singular on a zero pivot (the plain method would divide by it).
TSolveStatus SolveDenseReference(TDenseSystem &sys);

// LAPACK's driver on the same storage (for comparison only).
TSolveStatus SolveDenseLapackDriver(TDenseSystem &sys);
