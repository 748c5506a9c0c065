#include "T_Szene.h"

#include "Atmosphaere.h"
#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_Szene_Nachlauf.h"
#include "VortexLattice.h"

#include <cmath>
#include <new>
#include <stdexcept>
#include <system_error>

TSZENE *Szene = nullptr;

TSZENE::TSZENE() { SegmentIdCounter = 0; }

TSZENE::~TSZENE() = default;

PUNKT3D TSZENE::InducedVelocity(const TWirbel &segment, const PUNKT3D &p) { return SegmentInducedVelocity(segment, p); }

void TSZENE::InducedVelocityAt(const PUNKT3D &p, PUNKT3D &v) const
{
    if (!Aircraft)
        return;
    for (const auto &w : Aircraft->Wings)
        for (const auto &row : w->Panels.Rows)
            for (void *item : row) {
                if (!item)
                    continue;
                const TPAN &pan = *static_cast<TPAN *>(item);
                v = v - SegmentInducedVelocity(*pan.BoundVortex, p);
                for (const auto &s : pan.TrailingLeft)
                    v = v - SegmentInducedVelocity(*s, p);
                for (const auto &s : pan.TrailingRight)
                    v = v - SegmentInducedVelocity(*s, p);
            }
}

double TSZENE::BoundVortexInfluence(const TWirbel &segment, const TPAN &panel)
{
    return SegmentNormalKernel(segment, panel.ControlPoint, panel.Normal);
}

double TSZENE::LeftLegInfluence(const TWirbel &segment, const TPAN &panel)
{
    return -SegmentNormalKernel(segment, panel.ControlPoint, panel.Normal);
}

double TSZENE::RightLegInfluence(const TWirbel &segment, const TPAN &panel)
{
    return SegmentNormalKernel(segment, panel.ControlPoint, panel.Normal);
}

void TSZENE::CollectPanels()
{
    Panels.clear();
    if (Aircraft)
        for (const auto &w : Aircraft->Wings)
            AppendGridPanels(w->Panels, Panels);
}

void TSZENE::CollectVolumePanels()
{
    VolumePanels.clear();
    if (Aircraft)
        for (const auto &w : Aircraft->Wings)
            AppendGridPanels(w->VolumePanels, VolumePanels);
}

void TSZENE::ComputeStartCirculation() { ::ComputeStartCirculation(Panels, Aircraft->FreeStreamDir); }

bool TSZENE::BuildInfluenceMatrix()
{
    return ::BuildInfluenceMatrix(Panels, Aircraft->FreeStreamDir, CalcObserver(), System);
}

TSolveStatus TSZENE::SolveLinearSystem()
{
    return ::SolveLinearSystem(Panels, Aircraft->FreeStreamDir, System, CalcObserver());
}

void TSZENE::SetTrailingVortexStrengths()
{
    for (const auto &w : Aircraft->Wings)
        ::SetTrailingVortexStrengths(w->Panels);
}

double TSZENE::DensityAtAltitude(double h) { return ::DensityAtAltitude(h); }

double TSZENE::AltitudeAtDensity(double rho) { return ::AltitudeAtDensity(rho); }

void TSZENE::WriteLinearSystem(const std::string &fileName) const
{
    TCalcObserver &observer = CalcObserver();
    if (observer.IsStopRequested())
        return;
    TDenseSystem asBuilt;
    TSilentObserver quiet;
    if (Aircraft && !Panels.empty() && !::BuildInfluenceMatrix(Panels, Aircraft->FreeStreamDir, quiet, asBuilt))
        return;
    WriteLinearSystemFile(fileName, Panels, asBuilt, observer);
}

void TSZENE::EndRun()
{
    TCalcObserver &obs = CalcObserver();
    CalculationRunning = false;
    obs.RefreshControls();
    obs.RedrawViews();
    obs.ClearStatus();
}

void TSZENE::ResetRows()
{
    for (TPAN *p : Panels)
        p->BoundVortex->Strength = 99999.0;
}

bool TSZENE::SolveAndCheck()
{
    // A singular or non-finite system leaves nothing to show; the solver has
    // reported why. A stop lets the run go on to its end.
    const TSolveStatus st = SolveLinearSystem();
    return st != TSolveStatus::Singular && st != TSolveStatus::NotFinite;
}

bool TSZENE::Run(bool alignEachElement, bool alignComplete)
{
    bool reachedEnd = false;
    if (WithinMemory([&] { reachedEnd = RunSteps(alignEachElement, alignComplete); }))
        return reachedEnd;
    EndRun();
    return false;
}

bool TSZENE::WithinMemory(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const std::bad_alloc &) {
    } catch (const std::length_error &) {
    } catch (const std::system_error &) { // no thread could be started
    }
    EndWithoutMemory();
    return false;
}

void TSZENE::EndWithoutMemory()
{
    // As a system that cannot be solved: no results, and the calculation
    // ends as after a stop, so that a sweep or search does not go on with
    // the values of a run that did not take place.
    TCalcObserver &obs = CalcObserver();
    System = TLatticeSystem{};
    ResultsValid = false;
    StopRequested = true;
    AbandonCalculation(obs);
    obs.SolverFailed(TSolverFailure::OutOfMemory);
}

bool TSZENE::RunSteps(bool alignEachElement, bool alignComplete)
{
    TCalcObserver &obs = CalcObserver();
    TFLUGZEUG &a = *Aircraft;
    CalculationRunning = true;
    a.PreparePanelSystem();
    if (!DensityIsEntered(a.Altitude))
        a.AirDensity = DensityAtAltitude(a.Altitude);
    if (a.WingCount() == 0) {
        EndRun();
        return false;
    }
    a.UpdateReferenceValues();
    CollectPanels();
    CollectVolumePanels();
    ComputeStartCirculation();

    if (!alignEachElement && !alignComplete) {
        obs.RefreshControls();
        a.FindPenetrationPoints();
        obs.RedrawViews();
    } else {
        // Each pass solves the system and turns wake elements into the local
        // flow: element l only, or (complete alignment) elements l .. N.
        const int passes = alignEachElement ? a.WakeElementCount : 1;
        // After the first test of the run only wake elements move.
        bool tested = false;
        for (int l = 1; l <= passes; ++l) {
            obs.RefreshControls();
            obs.RedrawViews();
            if (!BuildInfluenceMatrix() || !SolveAndCheck()) {
                EndRun();
                return false;
            }
            SetTrailingVortexStrengths();
            // The strengths stay until the next solve: one field for the
            // elements of this pass, only its wake places follow the moves.
            TVortexField field(WingList(a));
            for (int k = l; k <= (alignComplete ? a.WakeElementCount : l); ++k) {
                AlignWakeElement(k, &field);
                a.FindPenetrationPoints(tested);
                tested = true;
                obs.RedrawViews();
            }
        }
    }
    ResetRows();
    if (!BuildInfluenceMatrix() || !SolveAndCheck()) {
        EndRun();
        return false;
    }
    SetTrailingVortexStrengths();
    if (!obs.IsStopRequested())
        ComputeForces();

    obs.ClearStatus();
    if (!obs.IsStopRequested())
        ResultsValid = true;
    else
        a.MomentDirections = {1, 1, 1};
    obs.RefreshControls();
    obs.RedrawViews();
    return true;
}
