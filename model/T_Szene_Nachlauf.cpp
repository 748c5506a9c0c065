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
#include <cstring>
#include <optional>

namespace {
// Pair evaluations (points times segments, panels times copies) below which
// a loop runs on one thread.
constexpr double ParallelWork = 200000.0;
// The induced velocity sums the segments side by side: partial sum j takes
// segments j, j + Lanes, j + 2 Lanes, ..., and the partial sums are added in
// order at the end. The segment arrays are padded to a multiple of Lanes with
// segments without strength.
constexpr std::size_t Lanes = 8;
} // namespace

// ---------------------------------------------------------------------------
// Induced-velocity field

namespace {
std::vector<const TLIST2D *> GridsOf(const std::vector<TFLAECHE *> &wings)
{
    std::vector<const TLIST2D *> grids;
    for (const TFLAECHE *w : wings)
        if (w)
            grids.push_back(&w->Panels);
    return grids;
}

// How many segments the panels of the grids have (with those without
// strength), for the arrays' room.
std::size_t SegmentsOf(const std::vector<const TLIST2D *> &grids)
{
    std::size_t count = 0;
    for (const TLIST2D *g : grids)
        if (g)
            for (int r = 0; r < g->RowCount(); ++r)
                for (int c = 0; c < g->RowLength(r); ++c)
                    if (const TPAN *p = g->Get<TPAN>(r, c))
                        count += 1 + p->TrailingLeft.size() + p->TrailingRight.size();
    return count;
}
} // namespace

TVortexField::TVortexField(const std::vector<TFLAECHE *> &wings) : TVortexField(GridsOf(wings)) {}

TVortexField::TVortexField(const std::vector<const TLIST2D *> &grids)
{
    const std::size_t room = SegmentsOf(grids) + Lanes;
    for (auto *v : {&Sx, &Sy, &Sz, &Ex, &Ey, &Ez, &Dx, &Dy, &Dz, &G})
        v->reserve(room);
    for (const TLIST2D *g : grids)
        if (g)
            AddGrid(*g);
    Pad();
}

void TVortexField::Pad()
{
    // Segments without strength up to a multiple of the lanes summed side by
    // side: a unit segment on the x axis, which adds 0 (or nothing, where p
    // lies on its line).
    while (G.size() % Lanes != 0) {
        Sx.push_back(0.0), Sy.push_back(0.0), Sz.push_back(0.0);
        Ex.push_back(1.0), Ey.push_back(0.0), Ez.push_back(0.0);
        Dx.push_back(1.0), Dy.push_back(0.0), Dz.push_back(0.0);
        G.push_back(0.0);
    }
}

void TVortexField::Add(const TWirbel &w)
{
    // A segment without strength induces nothing; leaving it out changes no
    // sum.
    if (w.Strength == 0.0)
        return;
    if (w.Kind == 3 || w.Kind == 4)
        Wake.push_back({&w, G.size()});
    Sx.push_back(w.StartPoint.x), Sy.push_back(w.StartPoint.y), Sz.push_back(w.StartPoint.z);
    Ex.push_back(w.EndPoint.x), Ey.push_back(w.EndPoint.y), Ez.push_back(w.EndPoint.z);
    Dx.push_back(w.Direction.x), Dy.push_back(w.Direction.y), Dz.push_back(w.Direction.z);
    G.push_back(w.Strength);
}

void TVortexField::UpdateWakePlaces()
{
    for (const auto &[w, m] : Wake) {
        Sx[m] = w->StartPoint.x, Sy[m] = w->StartPoint.y, Sz[m] = w->StartPoint.z;
        Ex[m] = w->EndPoint.x, Ey[m] = w->EndPoint.y, Ez[m] = w->EndPoint.z;
        Dx[m] = w->Direction.x, Dy[m] = w->Direction.y, Dz[m] = w->Direction.z;
    }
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

// Points whose velocities one call computes together: the segments of a
// block are read from memory once for all of them.
constexpr int PointsTogether = 4;

// The induced velocity of every segment at each of the points p[0 ..
// points-1] (at most PointsTogether), subtracted from v: per segment the
// Biot-Savart velocity of SegmentInducedVelocity in the form of SegmentLane,
// g q / (4 pi) c, nothing where p lies on the segment's line. Each point's
// sum is formed as if it were alone. One select per lane keeps the loop
// vectorised, and without contraction into fused multiply-adds every machine
// version gives the same values; one version per vector width, chosen when
// the program starts.
__attribute__((target_clones("avx512f", "avx2", "default"))) void
SubtractVelocities(const PUNKT3D *p, PUNKT3D *v, int points, std::size_t count, const double *__restrict sx,
                   const double *__restrict sy, const double *__restrict sz, const double *__restrict ex,
                   const double *__restrict ey, const double *__restrict ez, const double *__restrict dx,
                   const double *__restrict dy, const double *__restrict dz, const double *__restrict g)
{
    // Block by block (small enough to stay in the first-level cache), point
    // by point: the velocities of the block's segments (vectorised), then
    // added to the point's partial sums.
    constexpr std::size_t Block = 128;
    constexpr double InverseFourPi = 1.0 / VortexFourPiShort;
    double wx[Block], wy[Block], wz[Block];
    double ax[PointsTogether][Lanes] = {}, ay[PointsTogether][Lanes] = {}, az[PointsTogether][Lanes] = {};
    for (std::size_t b = 0; b < count; b += Block) {
        const std::size_t len = std::min(Block, count - b);
        for (int k = 0; k < points; ++k) {
            const double px = p[k].x, py = p[k].y, pz = p[k].z;
            for (std::size_t q = 0; q < len; ++q) {
                const std::size_t m = b + q;
                const TSegmentLane l =
                    SegmentLane(px, py, pz, sx[m], sy[m], sz[m], ex[m], ey[m], ez[m], dx[m], dy[m], dz[m]);
                const double f = g[m] * l.q * InverseFourPi;
                wx[q] = l.keep ? f * l.cx : 0.0;
                wy[q] = l.keep ? f * l.cy : 0.0;
                wz[q] = l.keep ? f * l.cz : 0.0;
            }
            for (std::size_t q = 0; q < len; q += Lanes)
                for (std::size_t j = 0; j < Lanes; ++j) {
                    ax[k][j] += wx[q + j];
                    ay[k][j] += wy[q + j];
                    az[k][j] += wz[q + j];
                }
        }
    }
    for (int k = 0; k < points; ++k) {
        double sumX = 0.0, sumY = 0.0, sumZ = 0.0;
        for (std::size_t j = 0; j < Lanes; ++j) {
            sumX += ax[k][j];
            sumY += ay[k][j];
            sumZ += az[k][j];
        }
        v[k] = {v[k].x - sumX, v[k].y - sumY, v[k].z - sumZ};
    }
}

} // namespace

PUNKT3D TVortexField::VelocityAt(const PUNKT3D &p, PUNKT3D v) const
{
    SubtractVelocities(&p, &v, 1, G.size(), Sx.data(), Sy.data(), Sz.data(), Ex.data(), Ey.data(), Ez.data(),
                       Dx.data(), Dy.data(), Dz.data(), G.data());
    return v;
}

bool TVortexField::VelocitiesAt(const std::vector<PUNKT3D> &points, const PUNKT3D &free, std::vector<PUNKT3D> &v,
                                const std::function<bool(int done)> &poll) const
{
    const int n = static_cast<int>(points.size());
    v.assign(points.size(), free);
    std::atomic<int> done{0};
    // Threads pay off only for real work; a few points on a small lattice
    // would mostly wait for each other.
    const bool parallel = static_cast<double>(n) * static_cast<double>(G.size()) >= ParallelWork;
    const int groups = (n + PointsTogether - 1) / PointsTogether;
    return ParallelFor(
        groups, parallel ? WorkerCount() : 1, [] { return 0; },
        [&](int group, int) {
            const int first = group * PointsTogether, count = std::min(PointsTogether, n - first);
            SubtractVelocities(&points[first], &v[first], count, G.size(), Sx.data(), Sy.data(), Sz.data(),
                               Ex.data(), Ey.data(), Ez.data(), Dx.data(), Dy.data(), Dz.data(), G.data());
            done.fetch_add(count, std::memory_order_relaxed);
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
                      TCalcObserver &observer, TVortexField *field)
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
    std::optional<TVortexField> own;
    if (field)
        field->UpdateWakePlaces();
    else
        field = &own.emplace(wings);
    const bool complete = field->VelocitiesAt(mids, freeStream, velocities, [&](int done) {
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

using THit = TPenetrationCache::THit;

// The copies' boxes, and the copies sorted into bands of y across the panels'
// span [lo, hi] (the outer bands reach on to infinity): a copy is listed in
// every band its box reaches, so that a panel looks only at the copies in the
// bands its own box reaches (any two boxes that overlap share a band), and
// there only at those that start before the panel ends in x. Only the copies
// marked in test (all, when null) are listed.
struct TCopyBoxes {
    std::vector<TBox> boxes; // boxes[i] is the box of copy i
    int bandCount = 0;
    std::vector<int> bandBegin;    // band b lists entries bandBegin[b] .. bandBegin[b + 1] - 1
    std::vector<int> copyOf;       // per entry: the copy, by smallest x within its band
    std::vector<double> startOf;   // per entry: the copy's smallest x
    double y0 = 0.0, bandWidth = 1.0;
    std::size_t listed = 0; // copies listed in at least one band

    TCopyBoxes(const std::vector<std::unique_ptr<TWirbel>> &copies, double lo, double hi,
               const std::vector<char> *test)
        : boxes(copies.size())
    {
        std::vector<int> usable;
        for (std::size_t i = 0; i < copies.size(); ++i) {
            boxes[i] = copies[i]->Box;
            const TBox &b = boxes[i];
            // A box with NaN overlaps nothing.
            if ((!test || (*test)[i]) && b[0] <= b[1] && b[2] <= b[3] && b[4] <= b[5])
                usable.push_back(static_cast<int>(i));
        }
        if (usable.empty() || !(lo <= hi))
            return;
        listed = usable.size();
        // Panels out at infinity: one band.
        const bool finite = std::isfinite(hi - lo);
        bandCount = finite ? std::clamp(static_cast<int>(usable.size() / 4), 1, 4096) : 1;
        y0 = finite ? lo : 0.0;
        bandWidth = finite && hi > lo ? (hi - lo) / bandCount : 1.0;
        // Entries counted per band, then placed band by band in copy order,
        // then each band sorted by smallest x (equal x: copy order).
        bandBegin.assign(bandCount + 1, 0);
        for (int i : usable) {
            const auto [first, last] = Bands(boxes[i][2], boxes[i][3]);
            for (int b = first; b <= last; ++b)
                ++bandBegin[b + 1];
        }
        for (int b = 0; b < bandCount; ++b)
            bandBegin[b + 1] += bandBegin[b];
        copyOf.resize(bandBegin[bandCount]);
        std::vector<int> next(bandBegin.begin(), bandBegin.end() - 1);
        for (int i : usable) {
            const auto [first, last] = Bands(boxes[i][2], boxes[i][3]);
            for (int b = first; b <= last; ++b)
                copyOf[next[b]++] = i;
        }
        for (int b = 0; b < bandCount; ++b)
            std::sort(copyOf.begin() + bandBegin[b], copyOf.begin() + bandBegin[b + 1], [&](int l, int r) {
                return boxes[l][0] < boxes[r][0] || (boxes[l][0] == boxes[r][0] && l < r);
            });
        startOf.resize(copyOf.size());
        for (std::size_t e = 0; e < copyOf.size(); ++e)
            startOf[e] = boxes[copyOf[e]][0];
    }

    // The bands from the one of y = lo to the one of y = hi (lo <= hi).
    std::pair<int, int> Bands(double lo, double hi) const
    {
        if (bandCount == 1)
            return {0, 0};
        const double last = static_cast<double>(bandCount - 1);
        auto band = [&](double y) { return static_cast<int>(std::clamp(std::floor((y - y0) / bandWidth), 0.0, last)); };
        return {band(lo), band(hi)};
    }
};

// Hits of the listed copies on the panel: per overlapping box, triangle
// (0, 1, 2) first, then (0, 2, 3), the copies in their own order. seen has
// one entry per copy, stamp is new for every panel. The panel's box is up to
// date.
void PanelHits(TPAN &q, const std::vector<std::unique_ptr<TWirbel>> &copies, const TCopyBoxes &cb,
               std::vector<int> &seen, int stamp, std::vector<THit> &hits)
{
    if (q.Corners.size() < 4 || cb.bandCount == 0 || !(q.Box[2] <= q.Box[3]))
        return;
    std::vector<int> overlapping;
    const auto [first, last] = cb.Bands(q.Box[2], q.Box[3]);
    for (int band = first; band <= last; ++band) {
        // Only the copies that start before the panel ends.
        const double *starts = cb.startOf.data() + cb.bandBegin[band];
        const double *ends = cb.startOf.data() + cb.bandBegin[band + 1];
        const int *listedCopies = cb.copyOf.data() + cb.bandBegin[band];
        const std::size_t reach = std::upper_bound(starts, ends, q.Box[1]) - starts;
        for (std::size_t t = 0; t < reach; ++t) {
            const int i = listedCopies[t];
            if (seen[i] == stamp)
                continue;
            seen[i] = stamp;
            if (BoxesOverlap(cb.boxes[i], q.Box))
                overlapping.push_back(i);
        }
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
        if (c->Excluded != 0)
            continue;
        const TLine seg{c->StartPoint, c->EndPoint - c->StartPoint};
        for (int t = 0; t < 2; ++t) {
            PUNKT3D x;
            if (!LinePlaneIntersection(seg, planes[t], x))
                continue;
            if (PointOnSegment(x, seg) && PointInTriangle(tri[t][0], tri[t][1], tri[t][2], x))
                hits.push_back({i, x});
        }
    }
}

// Corner count and corner positions of every panel, the panels' share of
// what decides the hits.
std::vector<double> PanelGeometry(const std::vector<TPAN *> &all)
{
    std::vector<double> g;
    g.reserve(13 * all.size());
    for (const TPAN *p : all) {
        if (!p) {
            g.push_back(-1.0);
            continue;
        }
        g.push_back(static_cast<double>(p->Corners.size()));
        for (const auto &c : p->Corners)
            g.insert(g.end(), {c->X, c->Y, c->Z});
    }
    return g;
}

bool SameBits(const void *a, const void *b, std::size_t bytes) { return std::memcmp(a, b, bytes) == 0; }

// Computation panels (markers of kind 1), then volume panels (kind 2), all
// tested in one parallel loop; markers and colours are then set in panel
// order, as a plain loop would set them. With retest, only the marked copies
// are tested and the hits of the others are taken from the cache. With
// panelsKept (the panels of the cache's last call, unchanged), their boxes,
// span and geometry are those of that call.
void MarkHits(const std::vector<TPAN *> &panels, const std::vector<TPAN *> &volumePanels,
              const std::vector<std::unique_ptr<TWirbel>> &copies, const std::vector<char> *retest,
              TPenetrationCache &cache, std::vector<std::unique_ptr<TPUNKT>> &markers, bool panelsKept)
{
    std::vector<TPAN *> all(panels);
    all.insert(all.end(), volumePanels.begin(), volumePanels.end());
    const int n = static_cast<int>(all.size());
    panelsKept = panelsKept && retest && cache.hits.size() == all.size();
    double lo = cache.spanLo, hi = cache.spanHi;
    std::vector<double> geometry;
    if (!panelsKept) {
        lo = INFINITY, hi = -INFINITY;
        for (TPAN *p : all)
            if (p) {
                p->UpdateBox();
                if (p->Corners.size() >= 4 && p->Box[2] <= p->Box[3])
                    lo = std::min(lo, p->Box[2]), hi = std::max(hi, p->Box[3]);
            }
        geometry = PanelGeometry(all);
        if (retest && !(cache.hits.size() == all.size() && geometry.size() == cache.panelGeometry.size() &&
                        SameBits(geometry.data(), cache.panelGeometry.data(), geometry.size() * sizeof(double))))
            retest = nullptr; // other panels: every copy is tested
    }
    const TCopyBoxes boxes(copies, lo, hi, retest);
    cache.retested = boxes.listed;
    std::vector<std::vector<THit>> found(all.size());
    // The work per panel: about the copies of one band, times the bands a
    // panel reaches.
    const double perPanel =
        boxes.bandCount == 0 ? 0.0 : 4.0 * double(boxes.copyOf.size()) / double(boxes.bandCount);
    const bool parallel = static_cast<double>(n) * perPanel >= ParallelWork;
    if (boxes.bandCount > 0)
        ParallelFor(
            n, parallel ? WorkerCount() : 1, [&] { return std::vector<int>(copies.size(), -1); },
            [&](int i, std::vector<int> &seen) {
                if (all[i])
                    PanelHits(*all[i], copies, boxes, seen, i, found[i]);
            },
            [] { return false; });
    if (retest)
        // The kept hits of the copies not tested again, merged by copy with
        // the new ones: the order a test of every copy gives.
        for (std::size_t i = 0; i < found.size(); ++i) {
            std::vector<THit> &kept = cache.hits[i];
            std::erase_if(kept, [&](const THit &h) { return (*retest)[h.copy] != 0; });
            if (kept.empty())
                continue;
            std::vector<THit> merged;
            merged.reserve(kept.size() + found[i].size());
            std::merge(kept.begin(), kept.end(), found[i].begin(), found[i].end(), std::back_inserter(merged),
                       [](const THit &l, const THit &r) { return l.copy < r.copy; });
            found[i] = std::move(merged);
        }
    for (std::size_t i = 0; i < found.size(); ++i)
        for (const THit &h : found[i]) {
            if (TWirbel *source = copies[h.copy]->Source)
                source->Color = MarkerColour;
            auto m = std::make_unique<TPUNKT>(nullptr);
            m->MarkerKind = i < panels.size() ? 1 : 2;
            m->Color = {1.0f, 0.0f, 0.0f, 1.0f};
            m->X = h.point.x;
            m->Y = h.point.y;
            m->Z = h.point.z;
            markers.push_back(std::move(m));
        }
    cache.hits = std::move(found);
    if (!panelsKept) {
        cache.panelGeometry = std::move(geometry);
        cache.spanLo = lo;
        cache.spanHi = hi;
    }
    cache.valid = true;
}

} // namespace

void FindPenetrationPoints(const std::vector<TPAN *> &panels, const std::vector<TPAN *> &volumePanels,
                           std::vector<std::unique_ptr<TWirbel>> &copies,
                           std::vector<std::unique_ptr<TPUNKT>> &markers, TPenetrationCache *cache,
                           bool onlyWakeMoved)
{
    markers.clear();
    TPenetrationCache own;
    const bool wakeOnly = onlyWakeMoved && cache && cache->valid;
    // The wake elements to copy, in panel and leg order, with their
    // exclusion: the first wake element starts on the wing's own trailing
    // edge and would always "pierce" its own panel there.
    std::vector<std::pair<TWirbel *, int>> listed;
    std::vector<std::pair<TWirbel *, int>> &sources = wakeOnly ? cache->sources : listed;
    if (!wakeOnly)
        for (TPAN *p : panels) {
            if (!p)
                continue;
            auto listLeg = [&sources, p](std::vector<std::unique_ptr<TWirbel>> &list, std::uint8_t kind) {
                for (std::size_t e = 0; e < list.size(); ++e) {
                    TWirbel &w = *list[e];
                    if (w.Kind != kind)
                        continue;
                    w.Panel = p;
                    sources.push_back({&w, e == 1 ? 1 : 0});
                }
            };
            listLeg(p->TrailingLeft, 3);
            listLeg(p->TrailingRight, 4);
        }
    bool keep = cache && cache->valid && copies.size() == sources.size();
    for (std::size_t i = 0; keep && i < copies.size(); ++i)
        keep = copies[i] && copies[i]->Source == sources[i].first;
    // A copy of the same element whose points and exclusion are those it had
    // keeps its hits: they depend on nothing else of the copy.
    std::vector<char> moved(sources.size(), 1);
    if (!keep) {
        copies.clear();
        for (std::size_t i = 0; i < sources.size(); ++i)
            copies.emplace_back(new TWirbel);
    }
    for (std::size_t i = 0; i < sources.size(); ++i) {
        TWirbel &c = *copies[i];
        const TWirbel &w = *sources[i].first;
        if (keep)
            moved[i] = !SameBits(&c.StartPoint, &w.StartPoint, sizeof(PUNKT3D)) ||
                       !SameBits(&c.EndPoint, &w.EndPoint, sizeof(PUNKT3D)) || c.Excluded != sources[i].second;
        w.CloneInto(c);
        c.UpdateBox();
        c.Excluded = sources[i].second;
    }
    MarkHits(panels, volumePanels, copies, keep ? &moved : nullptr, cache ? *cache : own, markers, wakeOnly);
    if (cache && !wakeOnly)
        cache->sources = std::move(listed);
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

void TSZENE::AlignWakeElement(int element, TVortexField *field)
{
    if (Aircraft)
        ::AlignWakeElement(WingList(*Aircraft), Aircraft->FreeStreamDir, element, CalcObserver(), field);
}

void TFLUGZEUG::FindPenetrationPoints(bool onlyWakeMoved)
{
    // The panels are taken from the wings themselves, in the order of the
    // scene's collected lists: between a rebuild and the next collection the
    // scene's lists may still name freed panels.
    std::vector<TPAN *> panels, volume;
    for (const auto &w : Wings) {
        AppendGridPanels(w->Panels, panels);
        AppendGridPanels(w->VolumePanels, volume);
    }
    ::FindPenetrationPoints(panels, volume, TrailingVortexCopies, PenetrationPoints, PenetrationCache.get(),
                            onlyWakeMoved);
}
