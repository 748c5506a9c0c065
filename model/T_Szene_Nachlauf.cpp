#include "T_Szene_Nachlauf.h"

#include "Numerik.h"
#include "Parallel.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_LIST2D.h"
#include "T_Szene.h"
#include "ViewColours.h"
#include "VortexLattice.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {
// Pair evaluations (points times segments, panels times copies) below which
// a loop runs on one thread.
constexpr double ParallelWork = 200000.0;
} // namespace

// ---------------------------------------------------------------------------
// Induced-velocity field

TVortexField::TVortexField(const std::vector<TFLAECHE *> &wings)
{
    for (const TFLAECHE *w : wings)
        if (w)
            AddGrid(w->Panels);
}

TVortexField::TVortexField(const std::vector<const TLIST2D *> &grids)
{
    for (const TLIST2D *g : grids)
        if (g)
            AddGrid(*g);
}

void TVortexField::Add(const TWirbel &w)
{
    // A segment without strength induces nothing; leaving it out changes no
    // sum.
    if (w.Strength == 0.0)
        return;
    Sx.push_back(w.StartPoint.x), Sy.push_back(w.StartPoint.y), Sz.push_back(w.StartPoint.z);
    Ex.push_back(w.EndPoint.x), Ey.push_back(w.EndPoint.y), Ez.push_back(w.EndPoint.z);
    Dx.push_back(w.Direction.x), Dy.push_back(w.Direction.y), Dz.push_back(w.Direction.z);
    G.push_back(w.Strength);
}

void TVortexField::AddGrid(const TLIST2D &grid)
{
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.RowLength(r); ++c)
            if (const TPAN *p = grid.Get<TPAN>(r, c)) {
                if (p->BoundVortex)
                    Add(*p->BoundVortex);
                for (const auto &w : p->TrailingLeft)
                    Add(*w);
                for (const auto &w : p->TrailingRight)
                    Add(*w);
            }
}

namespace {

// The velocity of every segment at p (without the on-line cut-off) and
// whether the segment counts (1) or p lies on its line (0). Every operation
// is the one of SegmentInducedVelocity in the same order, so the values are
// identical (the unit is compiled without contraction into fused
// multiply-adds, so each machine version gives the same values too). One
// select per lane keeps the loop vectorised; one version per vector width,
// chosen when the program starts.
__attribute__((target_clones("avx512f", "avx2", "default"))) void
SegmentVelocities(const PUNKT3D &p, std::size_t count, const double *__restrict sx, const double *__restrict sy,
                  const double *__restrict sz, const double *__restrict ex, const double *__restrict ey,
                  const double *__restrict ez, const double *__restrict dx, const double *__restrict dy,
                  const double *__restrict dz, const double *__restrict g, double *__restrict Wx,
                  double *__restrict Wy, double *__restrict Wz, double *__restrict keep)
{
    for (std::size_t m = 0; m < count; ++m) {
        const TSegmentLane l =
            SegmentLane(p.x, p.y, p.z, sx[m], sy[m], sz[m], ex[m], ey[m], ez[m], dx[m], dy[m], dz[m]);
        const double f = g[m] * l.cosDiff / (VortexFourPiShort * l.h);
        keep[m] = std::islessequal(std::abs(l.cos1), VortexOnLineLimit) ? 1.0 : 0.0;
        Wx[m] = f * l.cx;
        Wy[m] = f * l.cy;
        Wz[m] = f * l.cz;
    }
}

} // namespace

PUNKT3D TVortexField::VelocityAt(const PUNKT3D &p, PUNKT3D v) const
{
    // The velocity of every segment first, vectorised; then the plain sum in
    // segment order over the segments that count.
    const std::size_t count = G.size();
    thread_local std::vector<double> wx, wy, wz, keep;
    wx.resize(count), wy.resize(count), wz.resize(count), keep.resize(count);
    SegmentVelocities(p, count, Sx.data(), Sy.data(), Sz.data(), Ex.data(), Ey.data(), Ez.data(), Dx.data(),
                      Dy.data(), Dz.data(), G.data(), wx.data(), wy.data(), wz.data(), keep.data());
    for (std::size_t m = 0; m < count; ++m)
        if (keep[m] != 0.0) {
            v.x -= wx[m];
            v.y -= wy[m];
            v.z -= wz[m];
        }
    return v;
}

bool TVortexField::VelocitiesAt(const std::vector<PUNKT3D> &points, const PUNKT3D &free, std::vector<PUNKT3D> &v,
                                const std::function<bool(int done)> &poll) const
{
    const int n = static_cast<int>(points.size());
    v.resize(points.size());
    std::atomic<int> done{0};
    // Threads pay off only for real work; a few points on a small lattice
    // would mostly wait for each other.
    const bool parallel = static_cast<double>(n) * static_cast<double>(G.size()) >= ParallelWork;
    return ParallelFor(
        n, parallel ? WorkerCount() : 1, [] { return 0; },
        [&](int i, int) {
            v[i] = VelocityAt(points[i], free);
            done.fetch_add(1, std::memory_order_relaxed);
        },
        [&] { return poll && poll(done.load(std::memory_order_relaxed)); });
}

// ---------------------------------------------------------------------------
// Wake alignment

namespace {

// A stop seen by the wake alignment: the window is handed back, the status
// text stays.
void AbandonAlignment(TCalcObserver &observer)
{
    observer.SetProgressRange(0, 0);
    observer.SetProgress(0);
    CalculationRunning = false;
    observer.RedrawViews();
}

// The trailing list of the last panel of every strip, in wing and strip order;
// the right list of a wing's last strip follows its left list.
struct TLegRef {
    std::vector<std::unique_ptr<TWirbel>> *list;
    int strip; // running strip number over all wings, counted from 1
};

std::vector<TLegRef> TrailingLegs(const std::vector<TFLAECHE *> &wings, int &stripCount)
{
    std::vector<TLegRef> legs;
    stripCount = 0;
    for (TFLAECHE *w : wings) {
        if (!w)
            continue;
        TLIST2D &grid = w->Panels;
        const int strips = grid.RowCount();
        for (int j = 0; j < strips; ++j) {
            ++stripCount;
            TPAN *p = grid.Get<TPAN>(j, grid.RowLength(j) - 1);
            if (!p)
                continue;
            legs.push_back({&p->TrailingLeft, stripCount});
            if (j == strips - 1)
                legs.push_back({&p->TrailingRight, stripCount});
        }
    }
    return legs;
}

PUNKT3D Midpoint(const TWirbel &w) { return (w.StartPoint + w.EndPoint) * 0.5; }

} // namespace

bool AlignWakeElement(const std::vector<TFLAECHE *> &wings, const PUNKT3D &freeStream, int k,
                      TCalcObserver &observer)
{
    int strips = 0;
    const std::vector<TLegRef> legs = TrailingLegs(wings, strips);
    observer.ShowStatus(62, k);
    observer.SetProgressRange(0, strips);
    observer.SetProgress(0);

    // Velocity pass: every velocity is computed from the vortex system as it
    // stands, before anything moves.
    std::vector<TWirbel *> targets;
    std::vector<int> targetStrip;
    std::vector<PUNKT3D> mids;
    for (const TLegRef &leg : legs)
        if (k >= 0 && k < static_cast<int>(leg.list->size())) {
            TWirbel *w = (*leg.list)[k].get();
            targets.push_back(w);
            targetStrip.push_back(leg.strip);
            mids.push_back(Midpoint(*w));
        }
    TPollThrottle throttle(observer);
    std::vector<PUNKT3D> velocities;
    const bool complete = TVortexField(wings).VelocitiesAt(mids, freeStream, velocities, [&](int done) {
        return throttle.Poll(done > 0 ? targetStrip[done - 1] : 0);
    });
    if (!complete || observer.IsStopRequested()) {
        AbandonAlignment(observer);
        return false;
    }
    for (std::size_t i = 0; i < targets.size(); ++i)
        targets[i]->LocalVelocity = velocities[i];

    // Move pass: the chain of every leg stays connected.
    int lastStrip = -1;
    for (const TLegRef &leg : legs) {
        if (leg.strip != lastStrip) {
            lastStrip = leg.strip;
            if (throttle.Poll()) {
                AbandonAlignment(observer);
                return false;
            }
        }
        auto &list = *leg.list;
        const int count = static_cast<int>(list.size());
        for (int m = 1; m < count; ++m) {
            TWirbel &e = *list[m];
            const double len = DistancePunkt3D(e.StartPoint, e.EndPoint);
            e.StartPoint = list[m - 1]->EndPoint;
            if (m == count - 1) {
                e.EndPoint = e.StartPoint + FarWakeLength * freeStream;
            } else if (m == k) {
                const double speed = LengthPunkt3D(e.LocalVelocity);
                // Zero or undefined local flow: no direction to follow, the
                // element keeps its end.
                if (speed > 0.0 && std::isfinite(speed) && std::isfinite(len))
                    e.EndPoint = e.StartPoint + (len / speed) * e.LocalVelocity;
            } else if (m > k) {
                // An element of zero length (a wake of length 0) has no
                // direction; it stays a point at its new start.
                e.EndPoint = len > 0.0 ? e.StartPoint + len * e.Direction : e.StartPoint;
            }
            e.UpdateGeometry();
        }
    }
    observer.SetProgressRange(0, 0);
    observer.SetProgress(0);
    return true;
}

// ---------------------------------------------------------------------------
// Penetration points

namespace {

struct THit {
    TWirbel *source;
    PUNKT3D point;
};

// The copies' boxes, and the copies in the order of their boxes' smallest x,
// so that a panel looks only at the copies that start before its end.
struct TCopyBoxes {
    std::vector<TBox> boxes;    // boxes[i] is the box of copy i
    std::vector<int> byStart;   // copies with a box, by smallest x
    std::vector<double> starts; // their smallest x, ascending
    explicit TCopyBoxes(const std::vector<std::unique_ptr<TWirbel>> &copies) : boxes(copies.size())
    {
        for (std::size_t i = 0; i < copies.size(); ++i) {
            boxes[i] = copies[i]->Box;
            if (boxes[i][0] <= boxes[i][1]) // a box with NaN overlaps nothing
                byStart.push_back(static_cast<int>(i));
        }
        std::stable_sort(byStart.begin(), byStart.end(), [&](int a, int b) { return boxes[a][0] < boxes[b][0]; });
        for (int i : byStart)
            starts.push_back(boxes[i][0]);
    }
};

// Hits of every copy on the panel: per overlapping box, triangle (0, 1, 2)
// first, then (0, 2, 3), the copies in their own order.
void PanelHits(TPAN &q, const std::vector<std::unique_ptr<TWirbel>> &copies, const TCopyBoxes &cb,
               std::vector<THit> &hits)
{
    q.UpdateBox();
    if (q.Corners.size() < 4)
        return;
    const double xMin = q.Box[0], xMax = q.Box[1];
    const std::size_t reach = std::upper_bound(cb.starts.begin(), cb.starts.end(), xMax) - cb.starts.begin();
    std::vector<int> overlapping;
    for (std::size_t t = 0; t < reach; ++t) {
        const int i = cb.byStart[t];
        const TBox &b = cb.boxes[i];
        if (b[1] < xMin || !BoxesOverlap(b, q.Box))
            continue;
        overlapping.push_back(i);
    }
    if (overlapping.empty())
        return;
    std::sort(overlapping.begin(), overlapping.end());
    const PUNKT3D c0 = q.Corners[0]->Position(), c1 = q.Corners[1]->Position(), c2 = q.Corners[2]->Position(),
                  c3 = q.Corners[3]->Position();
    const TPlane planes[2] = {{c0, c1 - c0, c2 - c0}, {c0, c2 - c0, c3 - c0}};
    const PUNKT3D tri[2][3] = {{c0, c1, c2}, {c0, c2, c3}};
    for (int i : overlapping) {
        const auto &c = copies[i];
        const TLine seg{c->StartPoint, c->EndPoint - c->StartPoint};
        for (int t = 0; t < 2; ++t) {
            PUNKT3D x;
            if (!LinePlaneIntersection(seg, planes[t], x))
                continue;
            if (PointOnSegment(x, seg) && PointInTriangle(tri[t][0], tri[t][1], tri[t][2], x) && c->Excluded == 0)
                hits.push_back({c->Source, x});
        }
    }
}

// Computation panels (markers of kind 1), then volume panels (kind 2), all
// tested in one parallel loop; markers and colours are then set in panel
// order, as a plain loop would set them.
void MarkHits(const std::vector<TPAN *> &panels, const std::vector<TPAN *> &volumePanels,
              const std::vector<std::unique_ptr<TWirbel>> &copies, std::vector<std::unique_ptr<TPUNKT>> &markers)
{
    std::vector<TPAN *> all(panels);
    all.insert(all.end(), volumePanels.begin(), volumePanels.end());
    const int n = static_cast<int>(all.size());
    const TCopyBoxes boxes(copies);
    std::vector<std::vector<THit>> hits(all.size());
    const bool parallel = static_cast<double>(n) * static_cast<double>(copies.size()) >= ParallelWork;
    ParallelFor(
        n, parallel ? WorkerCount() : 1, [] { return 0; },
        [&](int i, int) {
            if (all[i])
                PanelHits(*all[i], copies, boxes, hits[i]);
        },
        [] { return false; });
    for (std::size_t i = 0; i < hits.size(); ++i)
        for (const THit &h : hits[i]) {
            if (h.source)
                h.source->Color = MarkerColour;
            auto m = std::make_unique<TPUNKT>(nullptr);
            m->MarkerKind = i < panels.size() ? 1 : 2;
            m->Color = {1.0f, 0.0f, 0.0f, 1.0f};
            m->X = h.point.x;
            m->Y = h.point.y;
            m->Z = h.point.z;
            markers.push_back(std::move(m));
        }
}

} // namespace

void FindPenetrationPoints(const std::vector<TPAN *> &panels, const std::vector<TPAN *> &volumePanels,
                           std::vector<std::unique_ptr<TWirbel>> &copies,
                           std::vector<std::unique_ptr<TPUNKT>> &markers)
{
    markers.clear();
    copies.clear();
    for (TPAN *p : panels) {
        if (!p)
            continue;
        auto copyLeg = [&copies, p](std::vector<std::unique_ptr<TWirbel>> &list, std::uint8_t kind) {
            for (std::size_t e = 0; e < list.size(); ++e) {
                TWirbel &w = *list[e];
                if (w.Kind != kind)
                    continue;
                std::unique_ptr<TWirbel> c(w.Clone());
                c->UpdateBox();
                w.Panel = p;
                // The first wake element starts on the wing's own trailing
                // edge and would always "pierce" its own panel there.
                c->Excluded = e == 1 ? 1 : 0;
                copies.push_back(std::move(c));
            }
        };
        copyLeg(p->TrailingLeft, 3);
        copyLeg(p->TrailingRight, 4);
    }
    MarkHits(panels, volumePanels, copies, markers);
}

// ---------------------------------------------------------------------------
// Scene and aircraft entry points

std::vector<TFLAECHE *> WingList(const TFLUGZEUG &aircraft)
{
    std::vector<TFLAECHE *> wings;
    for (const auto &w : aircraft.Wings)
        wings.push_back(w.get());
    return wings;
}

void TSZENE::AlignWakeElement(int element)
{
    if (Aircraft)
        ::AlignWakeElement(WingList(*Aircraft), Aircraft->FreeStreamDir, element, CalcObserver());
}

void TFLUGZEUG::FindPenetrationPoints()
{
    // The panels are taken from the wings themselves, in the order of the
    // scene's collected lists: between a rebuild and the next collection the
    // scene's lists may still name freed panels.
    std::vector<TPAN *> panels, volume;
    for (const auto &w : Wings) {
        AppendGridPanels(w->Panels, panels);
        AppendGridPanels(w->VolumePanels, volume);
    }
    ::FindPenetrationPoints(panels, volume, TrailingVortexCopies, PenetrationPoints);
}
