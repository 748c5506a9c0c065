#include "VortexLattice.h"

#include "AtomicFile.h"
#include "Parallel.h"
#include "T_LIST2D.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

constexpr double Pi = 3.14159265358979323846;

PUNKT3D Mid(const PUNKT3D &a, const PUNKT3D &b) { return (a + b) * 0.5; }

std::unique_ptr<TWirbel> MakeSegment(const PUNKT3D &start, const PUNKT3D &end, std::uint8_t kind)
{
    auto w = std::make_unique<TWirbel>();
    w->StartPoint = start;
    w->EndPoint = end;
    w->Kind = kind;
    w->UpdateGeometry();
    return w;
}

} // namespace

// ---------------------------------------------------------------------------
// Horseshoe system

void AddWakeElements(TPAN &panel, int side, const TWakeSettings &wake)
{
    auto &list = side == 0 ? panel.TrailingLeft : panel.TrailingRight;
    const int n = wake.ElementCount;
    PUNKT3D start = list.empty() ? (side == 0 ? panel.TrailCornerLeft : panel.TrailCornerRight)
                                 : list.back()->EndPoint;
    for (int i = 1; i <= n + 1; ++i) {
        const double len = i <= n ? wake.Length * (std::cos((i - 1) * Pi / (2.0 * n)) - std::cos(i * Pi / (2.0 * n)))
                                  : FarWakeLength;
        const PUNKT3D end = start + len * wake.Direction;
        list.push_back(MakeSegment(start, end, side == 0 ? 3 : 4));
        start = end;
    }
}

void BuildGridVortexSystem(TLIST2D &grid, const TWakeSettings &wake)
{
    const int strips = grid.RowCount();
    for (int j = 0; j < strips; ++j) {
        const int cols = grid.RowLength(j);
        for (int k = 0; k < cols; ++k) {
            TPAN *p = grid.Get<TPAN>(j, k);
            if (!p)
                continue;
            p->TrailingLeft.clear();
            p->TrailingRight.clear();
            TWirbel &b = *p->BoundVortex;
            b.StartPoint = p->BoundStart;
            b.EndPoint = p->BoundEnd;
            b.Kind = 0;
            b.UpdateGeometry();

            const bool last = k == cols - 1;
            TPAN *next = last ? nullptr : grid.Get<TPAN>(j, k + 1);
            // Left leg: on the panel's own edge in the first strip, else on the
            // edge shared with the previous strip, midway between both sides.
            TPAN *prev = j > 0 ? grid.Get<TPAN>(j - 1, k) : nullptr;
            if (j == 0 || !prev) {
                p->TrailingLeft.push_back(MakeSegment(p->BoundStart, p->TrailCornerLeft, 1));
                if (next)
                    p->TrailingLeft.push_back(MakeSegment(p->TrailCornerLeft, next->BoundStart, 1));
            } else {
                const PUNKT3D a = Mid(prev->BoundEnd, p->BoundStart);
                const PUNKT3D t = Mid(prev->TrailCornerRight, p->TrailCornerLeft);
                p->TrailingLeft.push_back(MakeSegment(a, t, 1));
                TPAN *prevNext = last ? nullptr : grid.Get<TPAN>(j - 1, k + 1);
                if (next && prevNext)
                    p->TrailingLeft.push_back(MakeSegment(t, Mid(prevNext->BoundEnd, next->BoundStart), 1));
                else if (next)
                    p->TrailingLeft.push_back(MakeSegment(t, next->BoundStart, 1));
            }
            if (last)
                AddWakeElements(*p, 0, wake);
            // Right leg: only in the last strip, on the panel's own edge.
            if (j == strips - 1) {
                p->TrailingRight.push_back(MakeSegment(p->BoundEnd, p->TrailCornerRight, 2));
                if (next)
                    p->TrailingRight.push_back(MakeSegment(p->TrailCornerRight, next->BoundEnd, 2));
                if (last)
                    AddWakeElements(*p, 1, wake);
            }
        }
    }
}

void AppendGridPanels(const TLIST2D &grid, std::vector<TPAN *> &panels)
{
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.RowLength(r); ++c)
            if (TPAN *p = grid.Get<TPAN>(r, c))
                panels.push_back(p);
}

void ComputeStartCirculation(const std::vector<TPAN *> &panels, const PUNKT3D &freeStream)
{
    for (TPAN *p : panels) {
        p->StartCirculation = Pi * p->Length * DotPunkt3D(freeStream, p->Normal);
        p->NormalVelocity = p->StartCirculation / p->Length / Pi;
    }
}

// ---------------------------------------------------------------------------
// Influence matrix

namespace {

struct TSegGeom {
    PUNKT3D s, e, d;
};

// The segments as separate coordinate arrays, so that the kernels of one row
// are computed in a loop the compiler can vectorise.
struct TSegArrays {
    std::vector<double> sx, sy, sz, ex, ey, ez, dx, dy, dz;
    explicit TSegArrays(const std::vector<TSegGeom> &segs)
    {
        for (auto *v : {&sx, &sy, &sz, &ex, &ey, &ez, &dx, &dy, &dz})
            v->resize(segs.size());
        for (std::size_t m = 0; m < segs.size(); ++m) {
            sx[m] = segs[m].s.x, sy[m] = segs[m].s.y, sz[m] = segs[m].s.z;
            ex[m] = segs[m].e.x, ey[m] = segs[m].e.y, ez[m] = segs[m].e.z;
            dx[m] = segs[m].d.x, dy[m] = segs[m].d.y, dz[m] = segs[m].d.z;
        }
    }
};

// The unit-strength normal-velocity kernels of every segment at the control
// point p with normal n, as SegmentNormalKernel computes them: the same
// values (the unit is compiled without contraction into fused multiply-adds,
// so each machine version gives the same values too). One version per vector
// width, chosen when the program starts.
__attribute__((target_clones("avx512f", "avx2", "default"))) void
NormalKernels(const TSegArrays &a, const PUNKT3D &p, const PUNKT3D &n, double *__restrict k)
{
    const std::size_t count = a.sx.size();
    const double *__restrict Sx = a.sx.data(), *__restrict Sy = a.sy.data(), *__restrict Sz = a.sz.data();
    const double *__restrict Ex = a.ex.data(), *__restrict Ey = a.ey.data(), *__restrict Ez = a.ez.data();
    const double *__restrict Dx = a.dx.data(), *__restrict Dy = a.dy.data(), *__restrict Dz = a.dz.data();
    for (std::size_t m = 0; m < count; ++m) {
        k[m] = LaneNormalKernel(
            SegmentLane(p.x, p.y, p.z, Sx[m], Sy[m], Sz[m], Ex[m], Ey[m], Ez[m], Dx[m], Dy[m], Dz[m]), n);
    }
}

// Index ranges into the flat segment table for one grid cell.
struct TCell {
    int bound = -1;
    int leftBegin = 0, leftEnd = 0;
    int rightBegin = 0, rightEnd = 0;
    int leftWake = 0, rightWake = 0; // first wake element of each leg (its end when none)
};

// Every segment of every grid that the panels belong to, flattened so that a
// matrix row evaluates each segment once. Unknown j is its bound vortex minus
// the left leg pieces of its strip from its column on, plus those of the next
// strip (or, in the last strip, its own right leg pieces): per row these leg
// sums come from suffix sums along each strip, formed once per row.
struct TLatticeTable {
    std::vector<TSegGeom> segs;
    std::vector<TCell> cells; // every cell of every grid, strip by strip; a panel without grid has its own
    std::vector<int> next;    // the cell downstream in the same strip, -1 at the strip's end
    struct TColumn {
        int bound = -1;
        int left = -1;          // cell whose left suffix is subtracted; -1: the coefficient is 0
        int other = -1;         // cell whose suffix is added; -1: none
        bool otherLeft = false; // left suffix of the next strip, else the right suffix
    };
    std::vector<TColumn> columns;

    int Add(const TWirbel &w)
    {
        segs.push_back({w.StartPoint, w.EndPoint, w.Direction});
        return static_cast<int>(segs.size()) - 1;
    }
    bool wakeAtStripEnds = true; // wake elements only at the end of the legs of each strip's last cell

    // Adds the leg's segments; returns where its wake elements start (they
    // must be the last ones of the leg).
    int AddLeg(const std::vector<std::unique_ptr<TWirbel>> &leg)
    {
        int wake = -1;
        for (auto &w : leg) {
            const bool isWake = w->Kind == 3 || w->Kind == 4;
            const int m = Add(*w);
            if (isWake && wake < 0)
                wake = m;
            if (!isWake && wake >= 0)
                wakeAtStripEnds = false;
        }
        return wake < 0 ? static_cast<int>(segs.size()) : wake;
    }
    int AddCell(const TPAN *p, bool hasNext)
    {
        TCell c;
        if (p) {
            c.bound = Add(*p->BoundVortex);
            c.leftBegin = static_cast<int>(segs.size());
            c.leftWake = AddLeg(p->TrailingLeft);
            c.leftEnd = c.rightBegin = static_cast<int>(segs.size());
            c.rightWake = AddLeg(p->TrailingRight);
            c.rightEnd = static_cast<int>(segs.size());
            if (hasNext && (c.leftWake < c.leftEnd || c.rightWake < c.rightEnd))
                wakeAtStripEnds = false;
        }
        cells.push_back(c);
        const int index = static_cast<int>(cells.size()) - 1;
        next.push_back(hasNext ? index + 1 : -1);
        return index;
    }

    explicit TLatticeTable(const std::vector<TPAN *> &panels)
    {
        std::vector<const TLIST2D *> known;
        std::vector<std::vector<int>> firstCell; // per known grid: cell index of (strip, 0)
        columns.reserve(panels.size());
        for (TPAN *p : panels) {
            TColumn col;
            if (!p->Grid) {
                wakeAtStripEnds = false; // no strips to share wake legs
                col.left = col.other = AddCell(p, false);
                col.bound = cells[col.left].bound;
                columns.push_back(col);
                continue;
            }
            int g = 0;
            while (g < static_cast<int>(known.size()) && known[g] != p->Grid)
                ++g;
            if (g == static_cast<int>(known.size())) {
                known.push_back(p->Grid);
                const TLIST2D &grid = *p->Grid;
                std::vector<int> first(grid.RowCount());
                for (int r = 0; r < grid.RowCount(); ++r) {
                    first[r] = static_cast<int>(cells.size());
                    const int len = grid.RowLength(r);
                    for (int c = 0; c < len; ++c)
                        AddCell(grid.Get<TPAN>(r, c), c + 1 < len);
                }
                firstCell.push_back(std::move(first));
            }
            const TLIST2D &grid = *p->Grid;
            const int s = p->StripIndex, c = p->ChordIndex;
            if (s >= 0 && s < grid.RowCount() && c >= 0 && c < grid.RowLength(s)) {
                col.left = firstCell[g][s] + c;
                col.bound = cells[col.left].bound;
                if (s + 1 < grid.RowCount()) {
                    col.otherLeft = true;
                    if (c < grid.RowLength(s + 1))
                        col.other = firstCell[g][s + 1] + c;
                } else {
                    col.other = col.left;
                }
            }
            columns.push_back(col);
        }
    }

    // Left and right leg sums of every cell from the cell to the end of its
    // strip, from the kernels k: each cell's pieces summed in order, then
    // added to the sum of the cells downstream.
    void Suffixes(const double *k, double *L, double *R) const
    {
        for (int c = static_cast<int>(cells.size()) - 1; c >= 0; --c) {
            const TCell &cell = cells[c];
            double l = 0.0, r = 0.0;
            for (int m = cell.leftBegin; m < cell.leftEnd; ++m)
                l += k[m];
            for (int m = cell.rightBegin; m < cell.rightEnd; ++m)
                r += k[m];
            L[c] = next[c] >= 0 ? L[next[c]] + l : l;
            R[c] = next[c] >= 0 ? R[next[c]] + r : r;
        }
    }

    int LastOf(int cell) const
    {
        while (next[cell] >= 0)
            cell = next[cell];
        return cell;
    }

    // The legs with wake elements (left leg of each strip's last cell, right
    // leg of the last strip's), their segment ranges, and per column the leg
    // whose wake it subtracts and the one it adds (-1: none).
    void WakeLegs(std::vector<std::array<int, 2>> &ranges, std::vector<std::array<int, 2>> &columnLegs) const
    {
        ranges.clear();
        std::vector<int> leftLeg(cells.size(), -1), rightLeg(cells.size(), -1);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (cells[c].leftWake < cells[c].leftEnd) {
                leftLeg[c] = static_cast<int>(ranges.size());
                ranges.push_back({cells[c].leftWake, cells[c].leftEnd});
            }
            if (cells[c].rightWake < cells[c].rightEnd) {
                rightLeg[c] = static_cast<int>(ranges.size());
                ranges.push_back({cells[c].rightWake, cells[c].rightEnd});
            }
        }
        columnLegs.assign(columns.size(), {-1, -1});
        for (std::size_t j = 0; j < columns.size(); ++j) {
            const TColumn &col = columns[j];
            if (col.left < 0)
                continue;
            columnLegs[j][0] = leftLeg[LastOf(col.left)];
            if (col.other >= 0)
                columnLegs[j][1] = col.otherLeft ? leftLeg[LastOf(col.other)] : rightLeg[LastOf(col.other)];
        }
    }

    // The lattice without its wake: every other segment, the wake's layout,
    // and every row's control point and normal.
    std::vector<double> Signature(const std::vector<TPAN *> &panels,
                                  const std::vector<std::array<int, 2>> &ranges) const
    {
        std::vector<double> sig;
        sig.reserve(segs.size() * 6 + panels.size() * 6 + ranges.size() * 2);
        std::size_t r = 0;
        for (std::size_t m = 0; m < segs.size(); ++m) {
            while (r < ranges.size() && static_cast<int>(m) >= ranges[r][1])
                ++r;
            if (r < ranges.size() && static_cast<int>(m) >= ranges[r][0])
                continue;
            for (const PUNKT3D *q : {&segs[m].s, &segs[m].e})
                sig.insert(sig.end(), {q->x, q->y, q->z});
        }
        for (const auto &range : ranges)
            sig.insert(sig.end(), {double(range[0]), double(range[1])});
        for (const TPAN *p : panels)
            sig.insert(sig.end(), {p->ControlPoint.x, p->ControlPoint.y, p->ControlPoint.z, p->Normal.x, p->Normal.y,
                                   p->Normal.z});
        return sig;
    }

    // Coefficient of column j from the kernels and the suffix sums.
    double Coefficient(int j, const double *k, const double *L, const double *R) const
    {
        const TColumn &col = columns[j];
        if (col.left < 0)
            return 0.0;
        double v = col.bound >= 0 ? k[col.bound] : 0.0;
        v += -L[col.left];
        if (col.other >= 0)
            v += col.otherLeft ? L[col.other] : R[col.other];
        return v;
    }
};

} // namespace

namespace {

// The rows of the system from the lattice table.
bool BuildRows(const std::vector<TPAN *> &panels, const PUNKT3D &freeStream, TCalcObserver &observer,
               TDenseSystem &sys, const TLatticeTable &table)
{
    const int n = static_cast<int>(panels.size());
    observer.ShowStatus(60);
    observer.SetProgressRange(0, n - 1);
    observer.SetProgress(0);

    const TSegArrays arrays(table.segs);
    const std::size_t segCount = table.segs.size(), cellCount = table.cells.size();
    sys.ResizeRowMajor(n);
    std::atomic<int> rowsDone{0};
    TPollThrottle throttle(observer);

    struct TScratch {
        std::vector<double> k, L, R;
    };
    // Small systems are built on one thread: starting threads costs more than it saves.
    const bool parallel = static_cast<double>(n) * static_cast<double>(segCount) >= 1.0e6;
    const bool done = ParallelFor(
        n, parallel ? WorkerCount() : 1,
        [&] { return TScratch{std::vector<double>(segCount), std::vector<double>(cellCount),
                              std::vector<double>(cellCount)}; },
        [&](int i, TScratch &t) {
            const TPAN &row = *panels[i];
            const PUNKT3D nrm = row.Normal;
            NormalKernels(arrays, row.ControlPoint, nrm, t.k.data());
            table.Suffixes(t.k.data(), t.L.data(), t.R.data());
            double *out = &sys.a[static_cast<std::size_t>(i) * static_cast<std::size_t>(n)];
            for (int j = 0; j < n; ++j)
                out[j] = table.Coefficient(j, t.k.data(), t.L.data(), t.R.data());
            sys.b[i] = -FourPi * DotPunkt3D(freeStream, nrm);
            rowsDone.fetch_add(1, std::memory_order_relaxed);
        },
        [&] { return throttle.Poll(rowsDone.load(std::memory_order_relaxed)); });
    if (!done || observer.IsStopRequested()) {
        AbandonCalculation(observer);
        return false;
    }
    sys.Complete = true;
    return true;
}

} // namespace

bool BuildInfluenceMatrix(const std::vector<TPAN *> &panels, const PUNKT3D &freeStream, TCalcObserver &observer,
                          TDenseSystem &sys)
{
    return BuildRows(panels, freeStream, observer, sys, TLatticeTable(panels));
}

void BuildInfluenceMatrixPlain(const std::vector<TPAN *> &panels, const PUNKT3D &freeStream, TDenseSystem &sys)
{
    const int n = static_cast<int>(panels.size());
    sys.ResizeRowMajor(n);
    for (int i = 0; i < n; ++i) {
        const TPAN &row = *panels[i];
        const PUNKT3D p = row.ControlPoint, nrm = row.Normal;
        auto legSum = [&](const std::vector<std::unique_ptr<TWirbel>> &leg) {
            double sum = 0.0;
            for (auto &w : leg)
                sum += SegmentNormalKernel(*w, p, nrm);
            return sum;
        };
        // Sum of one leg side of strip s from column c to the strip's end,
        // accumulated from the end.
        auto stripSum = [&](const TLIST2D &g, int s, int c, bool left) {
            const int last = g.RowLength(s) - 1;
            double acc = 0.0;
            for (int q = last; q >= c; --q) {
                const TPAN *cell = g.Get<TPAN>(s, q);
                const double piece = cell ? legSum(left ? cell->TrailingLeft : cell->TrailingRight) : 0.0;
                acc = q == last ? piece : acc + piece;
            }
            return acc;
        };
        for (int j = 0; j < n; ++j) {
            const TPAN &col = *panels[j];
            double v = 0.0;
            const TLIST2D *g = col.Grid;
            if (!g) {
                v = SegmentNormalKernel(*col.BoundVortex, p, nrm);
                v += -legSum(col.TrailingLeft);
                v += legSum(col.TrailingRight);
            } else {
                const int s = col.StripIndex, c = col.ChordIndex;
                if (s >= 0 && s < g->RowCount() && c >= 0 && c < g->RowLength(s)) {
                    v = SegmentNormalKernel(*col.BoundVortex, p, nrm);
                    v += -stripSum(*g, s, c, true);
                    if (s + 1 < g->RowCount()) {
                        if (c < g->RowLength(s + 1))
                            v += stripSum(*g, s + 1, c, true);
                    } else {
                        v += stripSum(*g, s, c, false);
                    }
                }
            }
            sys.A(i, j) = v;
        }
        sys.b[i] = -FourPi * DotPunkt3D(freeStream, nrm);
    }
    sys.Complete = true;
}

// ---------------------------------------------------------------------------
// Solution

TSolveStatus SolveLinearSystem(const std::vector<TPAN *> &panels, TDenseSystem &sys, TCalcObserver &observer)
{
    const int n = static_cast<int>(panels.size());
    observer.ShowStatus(61);
    observer.SetProgressRange(0, n - 1);
    observer.SetProgress(0);

    TSolveStatus status = TSolveStatus::NotFinite; // rows incomplete
    if (sys.Complete && sys.n == n && sys.a.size() == static_cast<std::size_t>(n) * n &&
        sys.b.size() == static_cast<std::size_t>(n)) {
        TPollThrottle throttle(observer);
        status = SolveDense(sys, [&](int done, int) { return throttle.Poll(done - 1); });
    }
    switch (status) {
    case TSolveStatus::Solved:
        for (int i = 0; i < n; ++i)
            panels[i]->BoundVortex->Strength = sys.b[i];
        observer.SetProgressRange(0, 0);
        observer.SetProgress(0);
        break;
    case TSolveStatus::Stopped:
        AbandonCalculation(observer);
        break;
    case TSolveStatus::Singular:
    case TSolveStatus::NotFinite:
        // No results: the calculation ends as after a stop, with a message.
        StopRequested = true;
        AbandonCalculation(observer);
        observer.SolverFailed(status == TSolveStatus::Singular ? TSolverFailure::Singular : TSolverFailure::NotFinite);
        break;
    }
    return status;
}

// ---------------------------------------------------------------------------
// Kept system: reuse of the factors while only the wake changes

namespace {

// The wake segments of the legs in the table, in leg order: start, end and
// direction of each.
std::vector<double> WakeGeometryOf(const TLatticeTable &table, const std::vector<std::array<int, 2>> &ranges)
{
    std::vector<double> g;
    for (const auto &range : ranges)
        for (int m = range[0]; m < range[1]; ++m) {
            const TSegGeom &w = table.segs[m];
            g.insert(g.end(), {w.s.x, w.s.y, w.s.z, w.e.x, w.e.y, w.e.z, w.d.x, w.d.y, w.d.z});
        }
    return g;
}

TSegGeom SegmentAt(const std::vector<double> &geometry, std::size_t m)
{
    const double *g = &geometry[9 * m];
    return {{g[0], g[1], g[2]}, {g[3], g[4], g[5]}, {g[6], g[7], g[8]}};
}

// The full build of a kept system: the rows, and the wake as it stands, the
// starting point of later updates.
bool BuildFull(const std::vector<TPAN *> &panels, const PUNKT3D &freeStream, TCalcObserver &observer,
               TLatticeSystem &ls, const TLatticeTable &table, std::vector<double> &&signature)
{
    ls.Reusable = ls.UpdatePending = false;
    ls.Signature.clear();
    // Emptied, but their memory kept for the next run's updates: fresh
    // pages would cost more than filling them with zeros.
    ls.WakeChange.clear();
    ls.LastMovedSum.clear();
    ls.LastMoved.clear();
    ls.StartRhs.clear();
    ls.WakeGeometry.clear();
    if (!BuildRows(panels, freeStream, observer, ls.Sys, table))
        return false;
    ++ls.FullBuilds;
    if (table.wakeAtStripEnds) {
        ls.Signature = std::move(signature);
        ls.WakeGeometry = WakeGeometryOf(table, ls.WakeRange);
    }
    return true;
}

} // namespace

bool BuildInfluenceMatrix(const std::vector<TPAN *> &panels, const PUNKT3D &freeStream, TCalcObserver &observer,
                          TLatticeSystem &ls)
{
    const TLatticeTable table(panels);
    std::vector<std::array<int, 2>> ranges, columnLegs;
    table.WakeLegs(ranges, columnLegs);
    std::vector<double> signature = table.Signature(panels, ranges);
    const int n = static_cast<int>(panels.size());
    // An update keeps two numbers per row and leg. With about a leg per
    // panel (surfaces of one panel per strip) that is twice the matrix
    // again, 10 GB beside it at the largest lattice. An update is kept where
    // its numbers take no more room than the matrix, or 256 MB at most.
    const double updateBytes = 2.0 * n * static_cast<double>(ranges.size()) * sizeof(double);
    const double matrixBytes = static_cast<double>(n) * n * sizeof(double);
    const bool affordable = updateBytes <= std::max(matrixBytes, 256.0 * 1024 * 1024);
    const bool reuse = ls.Reusable && table.wakeAtStripEnds && ls.Sys.n == n && ranges == ls.WakeRange &&
                       columnLegs == ls.ColumnLegs && signature == ls.Signature && affordable;
    if (!reuse) {
        ls.WakeRange = std::move(ranges);
        ls.ColumnLegs = std::move(columnLegs);
        ls.Legs = static_cast<int>(ls.WakeRange.size());
        return BuildFull(panels, freeStream, observer, ls, table, std::move(signature));
    }

    // Only the wake's share changes, and only by the elements that moved
    // since the last build: their kernels at every control point at the new
    // place minus those at the old one, added to each leg's change. The
    // kernels at the old place of the elements the last update moved as well
    // come from that update's sums per leg (its moved elements at their place
    // now), minus the kernels of those that stay this time; this pays where
    // most elements move again (the passes of the alignment, a sweep).
    observer.ShowStatus(60);
    observer.SetProgressRange(0, n - 1);
    observer.SetProgress(0);
    const int L = ls.Legs;
    std::vector<double> geometry = WakeGeometryOf(table, ls.WakeRange);
    const std::size_t wakeCount = geometry.size() / 9;
    std::vector<char> movedNow(wakeCount, 0);
    std::size_t moved = 0, lastMoved = 0, stays = 0, fresh = 0;
    const bool hadLast = ls.LastMoved.size() == wakeCount && ls.LastMovedSum.size() == std::size_t(n) * L;
    for (std::size_t m = 0; m < wakeCount; ++m) {
        movedNow[m] = !std::equal(&geometry[9 * m], &geometry[9 * m + 9], &ls.WakeGeometry[9 * m]);
        moved += movedNow[m];
        if (hadLast && ls.LastMoved[m]) {
            ++lastMoved;
            stays += !movedNow[m];
        } else {
            fresh += movedNow[m];
        }
    }
    // From the sums: kernels of the moved ones (new place), of those that
    // stay, and of the others moved (old place); else new and old places.
    const bool fromSums = moved > 0 && hadLast && lastMoved > 0 && moved + stays + fresh < 2 * moved;
    // Kernel table: the moved segments at their new place first (added to
    // the change and to the new sums), then those subtracted from the change
    // (at their old place), then, from the sums, those added to it (the last
    // update's moved ones that stay).
    std::vector<TSegGeom> segs, subtracted, added;
    std::vector<int> legOf, legSubtracted, legAdded;
    std::size_t m = 0;
    for (int leg = 0; leg < L; ++leg)
        for (int q = ls.WakeRange[leg][0]; q < ls.WakeRange[leg][1]; ++q, ++m) {
            const bool last = fromSums && ls.LastMoved[m];
            if (movedNow[m]) {
                segs.push_back(table.segs[q]);
                legOf.push_back(leg);
                if (!last) {
                    subtracted.push_back(SegmentAt(ls.WakeGeometry, m));
                    legSubtracted.push_back(leg);
                }
            } else if (last) {
                added.push_back(table.segs[q]);
                legAdded.push_back(leg);
            }
        }
    const std::size_t newCount = segs.size(), subtractedEnd = newCount + subtracted.size();
    segs.insert(segs.end(), subtracted.begin(), subtracted.end());
    segs.insert(segs.end(), added.begin(), added.end());
    legOf.insert(legOf.end(), legSubtracted.begin(), legSubtracted.end());
    legOf.insert(legOf.end(), legAdded.begin(), legAdded.end());
    // Each group's segments come leg by leg: runs of one leg each.
    struct TRun {
        int leg;
        std::size_t begin, end;
    };
    auto runsOf = [&legOf](std::size_t begin, std::size_t end) {
        std::vector<TRun> runs;
        for (std::size_t j = begin; j < end; ++j)
            if (runs.empty() || runs.back().leg != legOf[j])
                runs.push_back({legOf[j], j, j + 1});
            else
                runs.back().end = j + 1;
        return runs;
    };
    const std::vector<TRun> newRuns = runsOf(0, newCount), subtractedRuns = runsOf(newCount, subtractedEnd),
                            addedRuns = runsOf(subtractedEnd, segs.size());
    const TSegArrays arrays(segs);
    if (moved > 0 && ls.WakeChange.empty())
        ls.WakeChange.assign(static_cast<std::size_t>(n) * L, 0.0);
    if (moved > 0 && ls.LastMovedSum.size() != std::size_t(n) * L)
        ls.LastMovedSum.assign(static_cast<std::size_t>(n) * L, 0.0);
    ls.Rhs.resize(n);
    // A stop part way leaves the change of some rows behind the moved wake:
    // the next build is then a full one.
    ls.Reusable = false;
    std::atomic<int> rowsDone{0};
    TPollThrottle throttle(observer);
    const bool done = ParallelFor(
        n, static_cast<double>(n) * segs.size() >= 1.0e6 ? WorkerCount() : 1,
        [&] { return std::vector<double>(segs.size()); },
        [&](int i, std::vector<double> &k) {
            const TPAN &row = *panels[i];
            if (moved > 0) {
                NormalKernels(arrays, row.ControlPoint, row.Normal, k.data());
                double *dw = &ls.WakeChange[static_cast<std::size_t>(i) * L];
                double *sum = &ls.LastMovedSum[static_cast<std::size_t>(i) * L];
                for (int leg = 0; leg < L; ++leg) {
                    if (fromSums)
                        dw[leg] -= sum[leg];
                    sum[leg] = 0.0;
                }
                auto runSum = [&k](const TRun &r) {
                    double v = 0.0;
                    for (std::size_t j = r.begin; j < r.end; ++j)
                        v += k[j];
                    return v;
                };
                for (const TRun &r : newRuns) {
                    const double v = runSum(r);
                    dw[r.leg] += v;
                    sum[r.leg] += v;
                }
                for (const TRun &r : subtractedRuns)
                    dw[r.leg] -= runSum(r);
                for (const TRun &r : addedRuns)
                    dw[r.leg] += runSum(r);
            }
            ls.Rhs[i] = -FourPi * DotPunkt3D(freeStream, row.Normal);
            rowsDone.fetch_add(1, std::memory_order_relaxed);
        },
        [&] { return throttle.Poll(rowsDone.load(std::memory_order_relaxed)); });
    if (!done || observer.IsStopRequested()) {
        ls.UpdatePending = false;
        AbandonCalculation(observer);
        return false;
    }
    if (moved > 0)
        ls.LastMoved = std::move(movedNow);
    ls.WakeKernels += static_cast<long>(segs.size());
    ls.Reusable = true;
    ls.WakeGeometry = std::move(geometry);
    ls.UpdatePending = true;
    ls.MovedWakeSegments += static_cast<long>(moved);
    ++ls.Updates;
    return true;
}

namespace {

// The wake change times v: per row the change of each leg times the sum of
// the unknowns that carry the leg (subtracted or added).
void WakeChangeTimes(const TLatticeSystem &ls, const std::vector<double> &v, std::vector<double> &legSum,
                     std::vector<double> &out)
{
    const int n = ls.Sys.n, L = ls.Legs;
    std::fill(legSum.begin(), legSum.end(), 0.0);
    for (int j = 0; j < n; ++j) {
        if (ls.ColumnLegs[j][0] >= 0)
            legSum[ls.ColumnLegs[j][0]] -= v[j];
        if (ls.ColumnLegs[j][1] >= 0)
            legSum[ls.ColumnLegs[j][1]] += v[j];
    }
    if (ls.WakeChange.empty()) {
        std::fill(out.begin(), out.end(), 0.0);
        return;
    }
    // Eight rows side by side, each summed over the legs in order: eight
    // independent sums instead of one chain of additions. Groups of rows in
    // parallel where the change is large.
    constexpr int Rows = 8;
    const int groups = (n + Rows - 1) / Rows;
    const bool parallel = static_cast<double>(n) * L >= 1.0e6;
    ParallelFor(
        groups, parallel ? WorkerCount() : 1, [] { return 0; },
        [&](int group, int) {
            const int first = group * Rows, rows = std::min(Rows, n - first);
            const double *dw = &ls.WakeChange[static_cast<std::size_t>(first) * L];
            double change[Rows] = {};
            if (rows == Rows) {
                for (int leg = 0; leg < L; ++leg)
                    for (int r = 0; r < Rows; ++r)
                        change[r] += dw[static_cast<std::size_t>(r) * L + leg] * legSum[leg];
            } else {
                for (int leg = 0; leg < L; ++leg)
                    for (int r = 0; r < rows; ++r)
                        change[r] += dw[static_cast<std::size_t>(r) * L + leg] * legSum[leg];
            }
            for (int r = 0; r < rows; ++r)
                out[first + r] = change[r];
        },
        [] { return false; });
}

// Iterative refinement of the updated system A x = b, A = A0 + W (W: the
// wake change), with the factors of A0: x := x + A0^-1 (b - A x). While it
// contracts, the residual of each sweep is taken from the last correction d
// alone: b - A (x + d) = (b - A x - A0 d) - W d, and A0 d is the residual it
// was solved from, so only -W d remains (no product with the factors). What
// the shortcut leaves out is the rounding of each correction's solve, so the
// x it converges to solves A x = b as closely as a solve with factors of A
// would (its backward error is that of those solves); it ends once the next
// correction would be at the rounding floor. Only when the shortcut stalls
// above the floor do further sweeps take the whole residual b - A0 x - W x
// (a product with the factors each), until the correction is at the floor.
// Returns false when it does not converge within a few sweeps.
bool RefineFromFactors(TLatticeSystem &ls, std::vector<double> &x, TPollThrottle &throttle, bool &stopped)
{
    constexpr int MaxSweeps = 12;
    const int n = ls.Sys.n;
    // The start A0^-1 b: kept for the next update with the same right-hand
    // side (every pass of the wake alignment).
    const bool sameRhs = ls.StartRhs.size() == ls.Rhs.size() &&
                         (ls.Rhs.empty() ||
                          std::memcmp(ls.StartRhs.data(), ls.Rhs.data(), ls.Rhs.size() * sizeof(double)) == 0);
    if (!sameRhs) {
        ls.StartRhs = ls.Rhs;
        ls.StartSolution = ls.Rhs;
        SolveFactored(ls.Sys, ls.StartSolution);
    } else {
        ++ls.StartsReused;
    }
    x = ls.StartSolution;
    std::vector<double> ax(n), w(n), r(n), legSum(ls.Legs);
    // The first residual: b - A0 x is rounding only.
    bool whole = false;
    WakeChangeTimes(ls, x, legSum, w);
    for (int i = 0; i < n; ++i)
        r[i] = -w[i];
    double previous = INFINITY;
    for (int sweep = 0; sweep < MaxSweeps; ++sweep) {
        if (throttle.Poll()) {
            stopped = true;
            return false;
        }
        if (whole) {
            MultiplyFactored(ls.Sys, x, ax);
            WakeChangeTimes(ls, x, legSum, w);
            for (int i = 0; i < n; ++i)
                r[i] = ls.Rhs[i] - ax[i] - w[i];
        }
        SolveFactored(ls.Sys, r);
        double step = 0.0, size = 0.0;
        bool finite = true;
        for (int i = 0; i < n; ++i) {
            x[i] += r[i];
            step = std::max(step, std::abs(r[i]));
            size = std::max(size, std::abs(x[i]));
            // std::max passes a NaN over: it was taken as solved.
            finite = finite && std::isfinite(x[i]);
        }
        if (!finite || !std::isfinite(step) || !std::isfinite(size))
            return false;
        const bool floor = step <= 1e-13 * size;
        const bool stalled = step > 0.5 * previous; // at the rounding floor, or diverging
        // The next correction, at the contraction of the last two, would be
        // at the floor: a sweep for it would change x by rounding only.
        const bool floorNext = previous < INFINITY && step * (step / previous) <= 1e-13 * size;
        if (whole) {
            if (floor)
                return true;
            if (stalled)
                return previous <= 1e-12 * size;
        } else if (floor || floorNext) {
            return true;
        } else if (stalled) {
            // From here on the whole residual, from a fresh start of the
            // contraction test.
            whole = true;
            previous = INFINITY;
            continue;
        }
        previous = step;
        if (!whole) {
            WakeChangeTimes(ls, r, legSum, w);
            for (int i = 0; i < n; ++i)
                r[i] = -w[i];
        }
    }
    return false;
}

} // namespace

TSolveStatus SolveLinearSystem(const std::vector<TPAN *> &panels, const PUNKT3D &freeStream, TLatticeSystem &ls,
                               TCalcObserver &observer)
{
    const int n = static_cast<int>(panels.size());
    if (ls.UpdatePending && ls.Sys.n == n) {
        ls.UpdatePending = false;
        observer.ShowStatus(61);
        observer.SetProgressRange(0, n - 1);
        observer.SetProgress(0);
        TPollThrottle throttle(observer);
        std::vector<double> x;
        bool stopped = false;
        if (RefineFromFactors(ls, x, throttle, stopped)) {
            for (int i = 0; i < n; ++i)
                panels[i]->BoundVortex->Strength = x[i];
            observer.SetProgressRange(0, 0);
            observer.SetProgress(0);
            return TSolveStatus::Solved;
        }
        if (stopped) {
            AbandonCalculation(observer);
            return TSolveStatus::Stopped;
        }
        // Too far from the factored system: build this one in full and factor it.
        ls.Reusable = false;
        const TLatticeTable table(panels);
        if (!BuildFull(panels, freeStream, observer, ls, table, table.Signature(panels, ls.WakeRange)))
            return TSolveStatus::Stopped;
    }
    const TSolveStatus status = SolveLinearSystem(panels, ls.Sys, observer);
    ls.Reusable = status == TSolveStatus::Solved && ls.Sys.Factored && !ls.Signature.empty();
    return status;
}

void SetTrailingVortexStrengths(TLIST2D &grid)
{
    const int strips = grid.RowCount();
    // cum(r, k): summed bound strengths of panels (r, 0) .. (r, k).
    auto cumulative = [&grid, strips](int r, int k) {
        if (r < 0 || r >= strips)
            return 0.0;
        double sum = 0.0;
        for (int q = 0; q <= k && q < grid.RowLength(r); ++q)
            if (TPAN *p = grid.Get<TPAN>(r, q))
                sum += p->BoundVortex->Strength;
        return sum;
    };
    for (int s = 0; s < strips; ++s) {
        for (int k = 0; k < grid.RowLength(s); ++k) {
            TPAN *p = grid.Get<TPAN>(s, k);
            if (!p)
                continue;
            const double here = cumulative(s, k);
            const double left = cumulative(s - 1, k) - here;
            const double right = here - cumulative(s + 1, k);
            for (auto &w : p->TrailingLeft)
                w->Strength = left;
            for (auto &w : p->TrailingRight)
                w->Strength = right;
        }
    }
}

// ---------------------------------------------------------------------------
// Dump of the equation system

namespace {
void AppendDumpNumber(std::string &line, double value)
{
    if (value == 0.0)
        value = 0.0; // no "-0.000..."
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 16);
    line.append(buf, r.ptr);
}
} // namespace

std::string FormatDumpNumber(double value)
{
    std::string s;
    AppendDumpNumber(s, value);
    return s;
}

void WriteLinearSystemFile(const std::string &fileName, const std::vector<TPAN *> &panels,
                           const TDenseSystem &asBuilt, TCalcObserver &observer)
{
    if (observer.IsStopRequested())
        return;
    const std::size_t n = panels.size();
    const std::size_t rows = std::min(n, static_cast<std::size_t>(std::max(0, asBuilt.n)));
    // Line by line into the atomic writer: the matrix can be far larger than
    // what should be built in memory first. The program names the file
    // itself: a link of that name is replaced, not written through.
    TAtomicFile out(fileName, TLinkHandling::ReplaceLink);
    TPollThrottle throttle(observer);
    const char *eol = "\r\n";
    std::string line = "DIM=" + std::to_string(n) + eol + "EINFLUSSMATRIX_A" + eol;
    out.Write(line);
    for (std::size_t i = 0; i < n; ++i) {
        throttle.Poll();
        line.clear();
        for (std::size_t j = 0; i < rows && j < rows; ++j) {
            if (j)
                line += ';';
            AppendDumpNumber(line, asBuilt.A(static_cast<int>(i), static_cast<int>(j)));
        }
        line += eol;
        out.Write(line);
    }
    line = std::string("ZIELVEKTOR_B") + eol;
    for (std::size_t i = 0; i < n; ++i) {
        if (i)
            line += ';';
        if (i < rows)
            AppendDumpNumber(line, asBuilt.b[i]);
    }
    line += std::string(eol) + "LOESUNGSVEKTOR_X" + eol;
    for (std::size_t i = 0; i < n; ++i) {
        if (i)
            line += ';';
        AppendDumpNumber(line, panels[i]->BoundVortex->Strength);
    }
    line += eol;
    out.Write(line);
    out.Commit();
}
