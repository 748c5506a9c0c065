#include "T_Szene_Ergebnisse.h"

#include "Parallel.h"

#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_PAN.h"
#include "T_Profil.h"
#include "T_Szene.h"
#include "T_Szene_Kraefte.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

bool BubbleDragEnabled = false;

namespace {

constexpr double DegPerRad = 57.29577951308232;
// Hinge of a strip's flap, in per cent of the local thickness above the lower side.
constexpr double HingeHeight = 50.0;
// The section lift limits are taken this far inside the stall angles [deg].
constexpr double StallMargin = 0.01;

double RoundTo4(double x) { return std::nearbyint(x * 10000.0) / 10000.0; }

// One computed cell: its value and whether it means anything.
struct TCell {
    double Value = 0.0;
    bool Valid = false;
    void Set(double v)
    {
        Valid = std::isfinite(v);
        Value = Valid ? v : 0.0;
    }
};

// Inputs and results of one strip.
struct TStripJob {
    const TFLAECHE *Wing = nullptr;
    const TPAN *Lead = nullptr; // the strip's leading panel
    int Row = 0;
    double Ca = 0.0;           // local lift coefficient
    double InducedAngle = 0.0; // [deg]
    double Re = 0.0;           // section Reynolds number

    TCell Geometric, Effective, StallNeg, StallPos, ClMin, ClMax, Drag, CrestUpper, CrestLower, WarnPos, WarnNeg,
        BubbleUpper, BubbleLower;
    bool Unflapped = false;
};

double CellValue(const TFLAECHE &w, int row, int column)
{
    const TErgebnis *e = w.Results.Get<TErgebnis>(row, column);
    return e && e->Valid ? e->Value : 0.0;
}

// The analysis of a flapped strip section that depends on nothing but its
// contour and Reynolds number: stall angles, crests, the section lift
// limits, and the panel system of the contour with its displacement
// thickness, the reference of the analysis at every angle (the boundary
// layer of an angle moves only the points of its separated region). The
// mirror-image strips of a symmetric wing share one.
struct TSectionLimits {
    std::once_flag Once;
    TCell StallNeg, StallPos, CrestUpper, CrestLower;
    double Thickness = 0.0;
    bool HasMax = false, HasMin = false;
    double ClMax = 0.0, ClMin = 0.0;
    TProfil Displaced;
    TPanelSystem Panels;
};

// Boundary layer and section drag at alpha on a copy of the displaced
// contour (the displacement thickness is already there).
bool EvaluateSection(const TSectionLimits &s, double alpha, double Re, bool withBubble, double &cl, double &cd,
                     bool &bubbleUpper, bool &bubbleLower)
{
    TProfil T;
    T.Assign(&s.Displaced);
    int sepUpper, sepLower;
    const double aNeg = s.StallNeg.Value, aPos = s.StallPos.Value;
    T.ShapeSeparatedFlow(alpha, aPos, aNeg, Re, s.Thickness, sepUpper, sepLower);
    double cmLE, cmC4;
    return T.SectionDrag(alpha, aNeg, aPos, Re, sepUpper, sepLower, withBubble, cmLE, cmC4, cd, cl, bubbleUpper,
                         bubbleLower, &s.Panels);
}

void ComputeLimits(TSectionLimits &s, const TProfil &flapped, double Re, bool withBubble)
{
    double aNeg, aPos;
    flapped.StallAngles(Re, aNeg, aPos, s.Thickness);
    s.StallNeg.Set(aNeg);
    s.StallPos.Set(aPos);
    if (!s.StallNeg.Valid || !s.StallPos.Valid)
        return;

    double xUpper, xLower, unused;
    int iUpper, iLower;
    flapped.CrestPositions(aPos, xUpper, unused, iUpper, iLower);
    s.CrestUpper.Set(xUpper);
    flapped.CrestPositions(aNeg, unused, xLower, iUpper, iLower);
    s.CrestLower.Set(xLower);

    s.Displaced.Assign(&flapped);
    s.Displaced.AddDisplacementThickness(Re);
    s.Panels.Build(s.Displaced.Points); // a failed build is simply not used as a reference
    double cd;
    bool bu, bl;
    s.HasMax = EvaluateSection(s, aPos - StallMargin, Re, withBubble, s.ClMax, cd, bu, bl);
    s.HasMin = EvaluateSection(s, aNeg + StallMargin, Re, withBubble, s.ClMin, cd, bu, bl);
}

// Section analyses shared by the strips of one computation, found by the
// exact bits of the flapped contour's chordwise and thickness coordinates
// (the spanwise one plays no part in the analysis) and the Reynolds number.
class TSectionCache {
public:
    const TSectionLimits &Limits(const TProfil &flapped, double Re, bool withBubble)
    {
        std::vector<std::uint64_t> key;
        key.reserve(1 + 2 * flapped.Points.size());
        const auto add = [&key](double v) { key.push_back(std::bit_cast<std::uint64_t>(v)); };
        add(Re);
        for (const TKoordinate &p : flapped.Points) {
            add(p.X);
            add(p.Z);
        }
        TSectionLimits *entry;
        {
            std::lock_guard<std::mutex> lock(Lock);
            std::unique_ptr<TSectionLimits> &e = Entries[std::move(key)];
            if (!e)
                e = std::make_unique<TSectionLimits>();
            entry = e.get();
        }
        // A strip whose twin is being analysed on another thread waits for it.
        std::call_once(entry->Once, [&]() { ComputeLimits(*entry, flapped, Re, withBubble); });
        return *entry;
    }
    TStripEdges Edges;

private:
    std::mutex Lock;
    std::map<std::vector<std::uint64_t>, std::unique_ptr<TSectionLimits>> Entries;
};

void AnalyseStrip(TStripJob &job, const PUNKT3D &freeStream, bool withBubble, TSectionCache &cache)
{
    std::unique_ptr<TProfil> P;
    PUNKT3D n;
    double flapAngle, flapChord;
    if (!job.Lead || !job.Wing->GetStripSection(*job.Lead, P, n, flapAngle, flapChord, &cache.Edges) ||
        P->PointCount() < 3)
        return; // no section: every cell stays not valid
    const TSEGMENT *seg = job.Wing->GetSegment(job.Lead->SegmentIndex);
    if (seg && seg->FlapInverse)
        flapAngle = -flapAngle;

    std::unique_ptr<TProfil> Pf = P->MakeFlappedProfile(flapAngle, flapChord, HingeHeight);
    if (!Pf) {
        // The flap never meets the fixed part (or its chord is out of range):
        // the strip is analysed without the flap and reported.
        Pf = std::make_unique<TProfil>();
        Pf->Assign(P.get());
        job.Unflapped = true;
    }

    job.Geometric.Set(std::asin(std::clamp(DotPunkt3D(freeStream, n), -1.0, 1.0)) * DegPerRad);
    job.Effective.Set(job.Geometric.Value - job.InducedAngle);

    const double Re = job.Re;
    if (!(Re > 0.0) || !std::isfinite(Re))
        return; // no flow over the section: no limits, no drag
    const TSectionLimits &s = cache.Limits(*Pf, Re, withBubble);
    job.StallNeg = s.StallNeg;
    job.StallPos = s.StallPos;
    if (!job.StallNeg.Valid || !job.StallPos.Valid)
        return;
    job.CrestUpper = s.CrestUpper;
    job.CrestLower = s.CrestLower;
    if (s.HasMax) {
        job.ClMax.Set(s.ClMax);
        job.WarnPos.Set(job.Ca > s.ClMax ? 1.0 : 0.0);
    }
    if (s.HasMin) {
        job.ClMin.Set(s.ClMin);
        job.WarnNeg.Set(s.ClMin > job.Ca ? 1.0 : 0.0);
    }
    double cl, cd;
    bool bu, bl;
    if (job.Effective.Valid && EvaluateSection(s, job.Effective.Value, Re, withBubble, cl, cd, bu, bl)) {
        job.Drag.Set(cd);
        job.BubbleUpper.Set(bu ? 1.0 : 0.0);
        job.BubbleLower.Set(bl ? 1.0 : 0.0);
    }
}

void SetCell(TLIST2D &table, int row, int column, const TCell &c)
{
    delete table.Get<TErgebnis>(row, column); // never leak a cell of an earlier computation
    auto *e = new TErgebnis;
    e->Value = c.Value;
    e->Valid = c.Valid;
    table.SetItem(row, column, e);
}

void WriteStrip(const TStripJob &job, TLIST2D &table)
{
    const std::pair<int, const TCell *> cells[] = {
        {ColGeometricAngle, &job.Geometric}, {ColEffectiveAngle, &job.Effective}, {ColStallNeg, &job.StallNeg},
        {ColStallPos, &job.StallPos},        {ColClMin, &job.ClMin},              {ColClMax, &job.ClMax},
        {ColViscousDrag, &job.Drag},         {ColCrestUpper, &job.CrestUpper},    {ColCrestLower, &job.CrestLower},
        {ColStallWarnPos, &job.WarnPos},     {ColStallWarnNeg, &job.WarnNeg},     {ColBubbleUpper, &job.BubbleUpper},
        {ColBubbleLower, &job.BubbleLower}};
    for (const auto &[column, cell] : cells)
        SetCell(table, job.Row, column, *cell);
}

// Runs every job on `threads` threads, the calling one included; the calling
// thread reports progress and processes messages between its strips and
// while it waits. Returns false when a stop was requested (the remaining
// strips are left undone).
bool RunJobs(std::vector<TStripJob> &jobs, const PUNKT3D &freeStream, bool withBubble, TCalcObserver &observer,
             int threads)
{
    const int count = static_cast<int>(jobs.size());
    std::atomic<int> next{0}, done{0};
    std::atomic<bool> cancel{false};
    std::mutex m;
    std::condition_variable finished;
    TSectionCache cache;
    // Analyses the next strip; false when none is left or a stop was seen.
    const auto work = [&]() {
        if (cancel.load(std::memory_order_relaxed))
            return false;
        const int i = next.fetch_add(1);
        if (i >= count)
            return false;
        AnalyseStrip(jobs[static_cast<std::size_t>(i)], freeStream, withBubble, cache);
        if (done.fetch_add(1) + 1 == count) {
            std::lock_guard<std::mutex> lock(m);
            finished.notify_all();
        }
        return true;
    };
    const int helperCount = std::max(0, std::min(threads, count) - 1);
    TPollThrottle throttle(observer);
    bool stopped = false;
    const auto poll = [&]() { return throttle.Poll(std::max(1, done.load())); };
    RunBeside(
        helperCount,
        [&]() {
            while (work()) {
            }
        },
        [&]() {
            while (!stopped && work())
                stopped = poll();
            while (!stopped && done.load() < count) {
                {
                    std::unique_lock<std::mutex> lock(m);
                    finished.wait_for(lock, std::chrono::milliseconds(10), [&]() { return done.load() >= count; });
                }
                stopped = poll();
            }
            if (stopped)
                cancel = true;
        });
    return !stopped;
}

} // namespace

bool ComputeSpanwiseResults(TFLUGZEUG &ac, bool withBubble, TCalcObserver &observer, TSectionReport &report,
                            int threads)
{
    report = TSectionReport{};
    SectionResultsValid = false;
    observer.ShowStatus(64);

    // 1. Strip analysis.
    std::vector<TStripJob> jobs;
    for (const auto &w : ac.Wings) {
        if (!w)
            continue;
        for (int j = 0; j < w->Panels.RowCount(); ++j) {
            TStripJob job;
            job.Wing = w.get();
            job.Lead = w->Panels.Get<TPAN>(j, 0);
            job.Row = j;
            job.Ca = CellValue(*w, j, ColLiftCoeff);
            job.InducedAngle = CellValue(*w, j, ColInducedAngle);
            job.Re = CellValue(*w, j, ColReynolds);
            jobs.push_back(job);
        }
    }
    observer.SetProgressRange(0, static_cast<int>(jobs.size()));
    observer.SetProgress(1);
    if (threads <= 0)
        threads = WorkerCount();
    if (observer.IsStopRequested() || !RunJobs(jobs, ac.FreeStreamDir, withBubble, observer, threads)) {
        AbandonCalculation(observer);
        return false;
    }
    for (const TStripJob &job : jobs) {
        WriteStrip(job, const_cast<TFLAECHE *>(job.Wing)->Results);
        if (!job.Drag.Valid || !job.ClMin.Valid || !job.ClMax.Valid)
            ++report.InvalidStrips;
        if (job.Unflapped)
            ++report.UnflappedStrips;
    }

    // 2. Viscous drag of every wing: drag coefficient times strip area.
    const auto stripDrag = [](const TFLAECHE &w, int j) {
        return CellValue(w, j, ColViscousDrag) * CellValue(w, j, ColStripWidth) * CellValue(w, j, ColChord);
    };
    double aircraftSum = 0.0;
    for (const auto &w : ac.Wings) {
        if (!w)
            continue;
        double sum = 0.0;
        for (int j = 0; j < w->Panels.RowCount(); ++j)
            sum += stripDrag(*w, j);
        aircraftSum += sum;
        w->CWv = Quotient(sum, w->Area);
        w->CW = w->CWi + w->CWv;
        w->GlideRatio = Quotient(w->CA * w->ProjectedArea, w->CW * w->Area);
        w->ClimbFactor = Quotient(RealPower(std::fabs(Quotient(w->CA * w->ProjectedArea, w->Area)), 1.5), w->CW);
    }

    // 3. Aircraft totals.
    const double S1 = ac.TotalProjectedArea, S2 = ac.TotalArea, Ss = ac.TotalSideArea;
    const double rho = ac.AirDensity, v = ac.FlightSpeed, q = rho / 2.0 * v * v, cref = ac.RefChord;
    const double m = ac.TotalMass;
    ac.CWv = Quotient(aircraftSum, S2);
    ac.CW = Quotient(ac.CwFuselage * ac.FuselageCrossSection + ac.CwInterference * S2 + ac.CWv * S2 + ac.CWi * S2, S2);
    ac.GlideRatio = Quotient(ac.CA * S1, ac.CW * S2);
    ac.ClimbFactor = Quotient(RealPower(std::fabs(Quotient(ac.CA * S1, S2)), 1.5), ac.CW);
    if (ac.CA < 0.0)
        ac.ClimbFactor = -ac.ClimbFactor;
    const double speed = std::sqrt(Quotient(m * 2.0 * StandardGravity, rho * S1 * std::fabs(ac.CA)));
    ac.SinkRate = Quotient(ac.CW * S2 * speed, std::fabs(ac.CA * S1));
    if (ac.CA < 0.0)
        ac.SinkRate = -std::fabs(ac.SinkRate);
    ac.GlideAngle = std::atan(Quotient(ac.CW * S2, ac.CA * S1)) * DegPerRad;
    ac.LiftForce = ac.CA * S1 * q;
    ac.DragForce = ac.CW * S2 * q;
    ac.SideForce = ac.CQ * Ss * q;

    // 4. Moments of the viscous drag, taken at the strips' trailing edges. The
    // drag of a strip acts along the free stream; like the inviscid forces it
    // contributes its moment r x F with its body-axis components, so the
    // moments do not depend on where the aircraft sits in its frame. The
    // pitching share is referred to the projected area like the inviscid
    // pitching moment it is added to; roll and yaw to the total area.
    TMoments origin, about;
    const PUNKT3D ref = ac.MomentReference;
    for (const auto &w : ac.Wings) {
        if (!w)
            continue;
        for (int j = 0; j < w->Panels.RowCount(); ++j) {
            const PUNKT3D drag = stripDrag(*w, j) * ac.FreeStreamDir;
            const TErgebnis *te = w->Results.Get<TErgebnis>(j, ColTrailingEdge);
            const PUNKT3D p = te ? te->Point : PUNKT3D{};
            origin.Add(drag, p);
            about.Add(drag, p - ref);
        }
    }
    ac.ViscousMomentCoeffOrigin = {Quotient(origin.x, S2 * cref), Quotient(origin.y, S1 * cref),
                                   Quotient(origin.z, S2 * cref)};
    ac.ViscousMomentCoeffRef = {Quotient(about.x, S2 * cref), Quotient(about.y, S1 * cref),
                                Quotient(about.z, S2 * cref)};
    for (int i = 0; i < 3; ++i) {
        ac.MomentCoeffOrigin[i] += ac.ViscousMomentCoeffOrigin[i];
        ac.MomentCoeffRef[i] += ac.ViscousMomentCoeffRef[i];
    }

    // 5. Moments in newton metres from the rounded coefficients.
    for (int i = 0; i < 3; ++i) {
        const double area = i == 1 ? S1 : S2;
        ac.MomentRef[i] = RoundTo4(ac.MomentCoeffRef[i]) * area * cref * q;
        ac.MomentOrigin[i] = RoundTo4(ac.MomentCoeffOrigin[i]) * area * cref * q;
    }
    ac.CgPosition.z = Quotient(ac.MomentOrigin[1] + ac.CgPosition.x * ac.LiftForce, ac.DragForce);

    observer.SetProgressRange(0, 0);
    observer.SetProgress(0);
    SectionResultsValid = true;
    ac.ComputeRequiredThrust();
    return true;
}

std::string SectionProblemText(const TSectionReport &report)
{
    std::string text;
    if (report.InvalidStrips > 0)
        text += std::to_string(report.InvalidStrips) +
                " Streifen ohne gültige Profilwerte (kein Profilschnitt, Reynoldszahl nicht über 0 oder entartete "
                "Panels); ihre Werte sind als ungültig markiert und fehlen im Profilwiderstand.";
    if (report.UnflappedStrips > 0) {
        if (!text.empty())
            text += "\n";
        text += std::to_string(report.UnflappedStrips) +
                " Streifen: die Profilkontur mit ausgeschlagener Klappe ließ sich nicht bilden; diese Streifen "
                "wurden ohne Klappenausschlag gerechnet.";
    }
    return text;
}

void TSZENE::ComputeResults()
{
    if (!Aircraft)
        return;
    TCalcObserver &observer = CalcObserver();
    TSectionReport report;
    WithinMemory([&] {
        if (ComputeSpanwiseResults(*Aircraft, BubbleDragEnabled, observer, report) &&
            (report.InvalidStrips > 0 || report.UnflappedStrips > 0))
            observer.SectionProblems(report.InvalidStrips, report.UnflappedStrips);
    });
}
