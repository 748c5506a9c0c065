/*
 * Holds the flags shared by model and window, the observer that calculations report to (the silent
 * one until it is replaced), the hand-back after a stop and the texts for refused solutions.
 */
#include "CalcObserver.h"

bool ResultsValid = false;
bool SectionResultsValid = false;
bool CalculationRunning = false;
std::atomic<bool> StopRequested{false};

namespace {
TSilentObserver SilentObserver;
TCalcObserver *CurrentObserver = &SilentObserver;
} // namespace

TCalcObserver &CalcObserver() { return *CurrentObserver; }

// A null pointer restores the silent observer, so CurrentObserver is never null.
void SetCalcObserver(TCalcObserver *observer) { CurrentObserver = observer ? observer : &SilentObserver; }

void AbandonCalculation(TCalcObserver &observer)
{
    observer.SetProgressRange(0, 0);
    observer.SetProgress(0);
    // The flag goes off before RedrawViews, so the redraw already sees the run as ended.
    CalculationRunning = false;
    observer.RedrawViews();
    observer.ClearStatus();
}

std::string SolverFailureText(TSolverFailure why)
{
    switch (why) {
    case TSolverFailure::Singular:
        return "Das Gleichungssystem ist singulär (entartetes Panelgitter, z. B. Panels ohne Fläche).\n"
               "Die Berechnung wurde abgebrochen; es liegen keine Ergebnisse vor.";
    case TSolverFailure::NotFinite:
        return "Das Gleichungssystem enthält ungültige Zahlen (unendlich oder nicht bestimmbar).\n"
               "Die Berechnung wurde abgebrochen; es liegen keine Ergebnisse vor.";
    case TSolverFailure::OutOfMemory:
        return "Für die Berechnung ist nicht genug Arbeitsspeicher frei.\n"
               "Die Berechnung wurde abgebrochen; es liegen keine Ergebnisse vor.";
    // None yields an empty string.
    case TSolverFailure::None:
        break;
    }
    return {};
}
