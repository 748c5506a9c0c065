#include "VortexLattice.h"

#include "AtomicFile.h"
#include "T_LIST2D.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <thread>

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

// Runs rows 0 .. n-1 on every core: plain threads that end with the work
// (no pool left spinning beside the BLAS threads of the solve that follows).
// The calling thread takes part and calls poll() before each of its rows;
// once poll() returns true no further row is started. Each thread gets its
// own scratch from makeScratch(). Returns false when stopped.
template <class MakeScratch, class Body, class Poll>
bool ParallelRows(int n, bool parallel, MakeScratch makeScratch, Body body, Poll poll)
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
    std::vector<std::thread> helpers;
    const unsigned cores = parallel ? std::max(1u, std::thread::hardware_concurrency()) : 1u;
    for (unsigned t = 1; t < cores; ++t)
        helpers.emplace_back(work, false);
    work(true);
    for (auto &t : helpers)
        t.join();
    return !stop.load();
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
// are computed in a loop the compiler can vectorise. Every operation is the
// one of SegmentNormalKernel in the same order, so the values are identical.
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

    void Kernels(const PUNKT3D &p, const PUNKT3D &n, double *__restrict k) const
    {
        const std::size_t count = sx.size();
        const double *__restrict Sx = sx.data(), *__restrict Sy = sy.data(), *__restrict Sz = sz.data();
        const double *__restrict Ex = ex.data(), *__restrict Ey = ey.data(), *__restrict Ez = ez.data();
        const double *__restrict Dx = dx.data(), *__restrict Dy = dy.data(), *__restrict Dz = dz.data();
        for (std::size_t m = 0; m < count; ++m) {
            const TSegmentLane l =
                SegmentLane(p.x, p.y, p.z, Sx[m], Sy[m], Sz[m], Ex[m], Ey[m], Ez[m], Dx[m], Dy[m], Dz[m]);
            // The kernel uses e x h^ = -(h^ x e); the negation is exact.
            const double value = -(l.cosDiff / l.h * (l.cx * n.x + l.cy * n.y + l.cz * n.z));
            k[m] = std::islessequal(std::abs(l.cos1), VortexOnLineLimit) ? value : 0.0; // quiet test: NaN is "on the line"
        }
    }
};

// Index ranges into the flat segment table for one grid cell.
struct TCell {
    int bound = -1;
    int leftBegin = 0, leftEnd = 0;
    int rightBegin = 0, rightEnd = 0;
};

// Every segment of every grid that the panels belong to, flattened so that a
// matrix row evaluates each segment once and then sums the horseshoes from
// the cached kernels in the same order as the segment-by-segment build.
struct TLatticeTable {
    std::vector<TSegGeom> segs;
    std::vector<std::vector<std::vector<TCell>>> grids; // grid, strip, column
    struct TColumn {
        int grid = -1, strip = 0, col = 0;
        TCell own; // a panel without grid acts alone
    };
    std::vector<TColumn> columns;

    int Add(const TWirbel &w)
    {
        segs.push_back({w.StartPoint, w.EndPoint, w.Direction});
        return static_cast<int>(segs.size()) - 1;
    }
    TCell AddPanel(const TPAN &p)
    {
        TCell c;
        c.bound = Add(*p.BoundVortex);
        c.leftBegin = static_cast<int>(segs.size());
        for (auto &w : p.TrailingLeft)
            Add(*w);
        c.leftEnd = c.rightBegin = static_cast<int>(segs.size());
        for (auto &w : p.TrailingRight)
            Add(*w);
        c.rightEnd = static_cast<int>(segs.size());
        return c;
    }

    explicit TLatticeTable(const std::vector<TPAN *> &panels)
    {
        std::vector<const TLIST2D *> known;
        columns.reserve(panels.size());
        for (TPAN *p : panels) {
            TColumn col;
            if (!p->Grid) {
                col.own = AddPanel(*p);
                columns.push_back(col);
                continue;
            }
            int g = 0;
            while (g < static_cast<int>(known.size()) && known[g] != p->Grid)
                ++g;
            if (g == static_cast<int>(known.size())) {
                known.push_back(p->Grid);
                const TLIST2D &grid = *p->Grid;
                std::vector<std::vector<TCell>> rows(grid.RowCount());
                for (int r = 0; r < grid.RowCount(); ++r) {
                    rows[r].resize(grid.RowLength(r));
                    for (int c = 0; c < grid.RowLength(r); ++c)
                        if (const TPAN *q = grid.Get<TPAN>(r, c))
                            rows[r][c] = AddPanel(*q);
                }
                grids.push_back(std::move(rows));
            }
            col.grid = g;
            col.strip = p->StripIndex;
            col.col = p->ChordIndex;
            columns.push_back(col);
        }
    }

    // Coefficient of column j from the kernels k of all segments, summed in
    // the order bound, left leg pieces from column c on, right leg pieces.
    double Coefficient(int j, const double *k) const
    {
        const TColumn &col = columns[j];
        if (col.grid < 0) {
            const TCell &o = col.own;
            double v = k[o.bound];
            for (int m = o.leftBegin; m < o.leftEnd; ++m)
                v += -k[m];
            for (int m = o.rightBegin; m < o.rightEnd; ++m)
                v += k[m];
            return v;
        }
        const auto &rows = grids[col.grid];
        const int s = col.strip, c = col.col;
        if (s < 0 || s >= static_cast<int>(rows.size()) || c < 0 || c >= static_cast<int>(rows[s].size()))
            return 0.0;
        const auto &strip = rows[s];
        double v = strip[c].bound >= 0 ? k[strip[c].bound] : 0.0;
        for (std::size_t q = c; q < strip.size(); ++q)
            for (int m = strip[q].leftBegin; m < strip[q].leftEnd; ++m)
                v += -k[m];
        if (s + 1 < static_cast<int>(rows.size())) {
            const auto &next = rows[s + 1];
            for (std::size_t q = c; q < next.size(); ++q)
                for (int m = next[q].leftBegin; m < next[q].leftEnd; ++m)
                    v += k[m];
        } else {
            for (std::size_t q = c; q < strip.size(); ++q)
                for (int m = strip[q].rightBegin; m < strip[q].rightEnd; ++m)
                    v += k[m];
        }
        return v;
    }
};

} // namespace

bool BuildInfluenceMatrix(const std::vector<TPAN *> &panels, const PUNKT3D &freeStream, TCalcObserver &observer)
{
    const int n = static_cast<int>(panels.size());
    observer.ShowStatus(60);
    observer.SetProgressRange(0, n - 1);
    observer.SetProgress(0);

    const TLatticeTable table(panels);
    const TSegArrays arrays(table.segs);
    const std::size_t segCount = table.segs.size();
    std::atomic<int> rowsDone{0};
    TPollThrottle throttle(observer);

    // Small systems are built on one thread: starting threads costs more than it saves.
    const bool parallel = static_cast<double>(n) * static_cast<double>(segCount) >= 1.0e6;
    const bool done = ParallelRows(
        n, parallel, [segCount] { return std::vector<double>(segCount); },
        [&](int i, std::vector<double> &k) {
            TPAN &row = *panels[i];
            const PUNKT3D p = row.ControlPoint, nrm = row.Normal;
            arrays.Kernels(p, nrm, k.data());
            auto &coef = row.Coefficients;
            coef.clear();
            coef.resize(static_cast<std::size_t>(n) + 1);
            for (int j = 0; j < n; ++j)
                coef[j].Value = table.Coefficient(j, k.data());
            coef[n].Value = -FourPi * DotPunkt3D(freeStream, nrm);
            rowsDone.fetch_add(1, std::memory_order_relaxed);
        },
        [&] { return throttle.Poll(rowsDone.load(std::memory_order_relaxed)); });
    if (!done || observer.IsStopRequested()) {
        AbandonCalculation(observer);
        return false;
    }
    return true;
}

void BuildInfluenceMatrixPlain(const std::vector<TPAN *> &panels, const PUNKT3D &freeStream)
{
    const int n = static_cast<int>(panels.size());
    for (int i = 0; i < n; ++i) {
        TPAN &row = *panels[i];
        const PUNKT3D p = row.ControlPoint, nrm = row.Normal;
        row.Coefficients.clear();
        for (int j = 0; j < n; ++j) {
            const TPAN &col = *panels[j];
            double v = SegmentNormalKernel(*col.BoundVortex, p, nrm);
            const TLIST2D *g = col.Grid;
            if (!g) {
                for (auto &w : col.TrailingLeft)
                    v += -SegmentNormalKernel(*w, p, nrm);
                for (auto &w : col.TrailingRight)
                    v += SegmentNormalKernel(*w, p, nrm);
            } else {
                const int s = col.StripIndex, c = col.ChordIndex;
                for (int k = c; k < g->RowLength(s); ++k)
                    if (const TPAN *q = g->Get<TPAN>(s, k))
                        for (auto &w : q->TrailingLeft)
                            v += -SegmentNormalKernel(*w, p, nrm);
                if (s < g->RowCount() - 1) {
                    for (int k = c; k < g->RowLength(s + 1); ++k)
                        if (const TPAN *q = g->Get<TPAN>(s + 1, k))
                            for (auto &w : q->TrailingLeft)
                                v += SegmentNormalKernel(*w, p, nrm);
                } else {
                    for (int k = c; k < g->RowLength(s); ++k)
                        if (const TPAN *q = g->Get<TPAN>(s, k))
                            for (auto &w : q->TrailingRight)
                                v += SegmentNormalKernel(*w, p, nrm);
                }
            }
            row.Coefficients.push_back({v});
        }
        row.Coefficients.push_back({-FourPi * DotPunkt3D(freeStream, nrm)});
    }
}

// ---------------------------------------------------------------------------
// Solution

bool GatherLinearSystem(const std::vector<TPAN *> &panels, TDenseSystem &sys)
{
    const int n = static_cast<int>(panels.size());
    sys.n = n;
    sys.a.assign(static_cast<std::size_t>(n) * n, 0.0);
    sys.b.assign(n, 0.0);
    for (TPAN *p : panels)
        if (static_cast<int>(p->Coefficients.size()) != n + 1)
            return false;
    // One column per task; the bigger systems on every core.
    ParallelRows(
        n, n >= 512, [] { return 0; },
        [&](int j, int) {
            for (int i = 0; i < n; ++i)
                sys.A(i, j) = panels[i]->Coefficients[j].Value;
        },
        [] { return false; });
    for (int i = 0; i < n; ++i)
        sys.b[i] = panels[i]->Coefficients[n].Value;
    return true;
}

TSolveStatus SolveLinearSystem(const std::vector<TPAN *> &panels, TCalcObserver &observer)
{
    const int n = static_cast<int>(panels.size());
    observer.ShowStatus(61);
    observer.SetProgressRange(0, n - 1);
    observer.SetProgress(0);

    TDenseSystem sys;
    TSolveStatus status = TSolveStatus::NotFinite; // rows incomplete
    if (GatherLinearSystem(panels, sys)) {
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

void WriteLinearSystemFile(const std::string &fileName, const std::vector<TPAN *> &panels, TCalcObserver &observer)
{
    if (observer.IsStopRequested())
        return;
    const std::size_t n = panels.size();
    // Line by line into the atomic writer: the matrix can be far larger than
    // what should be built in memory first.
    TAtomicFile out(fileName);
    TPollThrottle throttle(observer);
    const char *eol = "\r\n";
    std::string line = "DIM=" + std::to_string(n) + eol + "EINFLUSSMATRIX_A" + eol;
    out.Write(line);
    for (TPAN *p : panels) {
        throttle.Poll();
        line.clear();
        const std::size_t count = std::min(n, p->Coefficients.size());
        for (std::size_t j = 0; j < count; ++j) {
            if (j)
                line += ';';
            AppendDumpNumber(line, p->Coefficients[j].Value);
        }
        line += eol;
        out.Write(line);
    }
    line = std::string("ZIELVEKTOR_B") + eol;
    for (std::size_t i = 0; i < n; ++i) {
        if (i)
            line += ';';
        if (!panels[i]->Coefficients.empty())
            AppendDumpNumber(line, panels[i]->Coefficients.back().Value);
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
