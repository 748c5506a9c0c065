/*
 * Keeps the aircraft's wings, turns the flight state into flow unit vectors and reference values,
 * and rebuilds the vortex lattice. PreparePanelSystem fixes the order of a rebuild. It clears the
 * scene's panel lists, then remakes each wing's panels, area and span. Next it sets the flow and
 * drag directions, and last it builds the vortices from each wing's computation grid. WakeOf reads
 * WakeDir, so the flow direction must be set before any vortex or wake is built.
 */
#include "T_FLUGZEUG.h"

#include "Atmosphaere.h"
#include "CalcObserver.h"
#include "Numerik.h"
#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_PAN.h"
#include "T_Szene.h"
#include "T_Szene_Nachlauf.h"
#include "VortexLattice.h"

#include <algorithm>
#include <cmath>

namespace {
// Dividing by this turns degrees into radians.
constexpr double DegPerRad = 57.29577951308232;

// One place to gather the wake settings, so that BuildVortexSystem and AddWakeElements pass the
// same direction, element count and length.
TWakeSettings WakeOf(const TFLUGZEUG &a)
{
    TWakeSettings wake;
    wake.Direction = a.WakeDir;
    wake.ElementCount = a.WakeElementCount;
    wake.Length = a.WakeLength;
    return wake;
}
} // namespace

TFLUGZEUG::TFLUGZEUG() : PenetrationCache(std::make_unique<TPenetrationCache>())
{
    // Index 0 gets its own name; every other group starts as "leer".
    FlapGroupNames[0] = "Klappe ohne Funktion";
    for (std::size_t i = 1; i < FlapGroupNames.size(); ++i)
        FlapGroupNames[i] = "leer";
}

TFLUGZEUG::~TFLUGZEUG() = default;

int TFLUGZEUG::AddWing(TFLAECHE *wing)
{
    // The vector takes ownership of the pointer; the returned index is the new count minus one.
    Wings.emplace_back(wing);
    return WingCount() - 1;
}

void TFLUGZEUG::DeleteWing(int index)
{
    if (index < 0 || index >= WingCount())
        return;
    // Erasing destroys the wing, and every later wing moves down one index.
    Wings.erase(Wings.begin() + index);
    Wings.shrink_to_fit();
}

TFLAECHE *TFLUGZEUG::GetWing(int index) const
{
    if (index < 0 || index >= WingCount())
        return nullptr;
    return Wings[index].get();
}

void TFLUGZEUG::ClearPenetrationPoints() { PenetrationPoints.clear(); }

void TFLUGZEUG::ClearTrailingVortexCopies() { TrailingVortexCopies.clear(); }

void TFLUGZEUG::SetFlowDirection(double alpha, double beta)
{
    const double a = alpha / DegPerRad, b = beta / DegPerRad;
    // Example: alpha 0 and beta 0 give a free stream of (1, 0, 0) and a lift direction of (0, 0,
    // 1).
    FreeStreamDir = {std::cos(a) * std::cos(b), std::cos(a) * std::sin(b), std::sin(a)};
    LiftDir = {-std::sin(a) * std::cos(b), -std::sin(a) * std::sin(b), std::cos(a)};
    CrossPunkt3D(SideDir, LiftDir, FreeStreamDir);
    // The wake runs at half of both angles: alpha 10 degrees tilts it 5 degrees.
    WakeDir = {std::cos(a / 2) * std::cos(b / 2), std::cos(a / 2) * std::sin(b / 2), std::sin(a / 2)};
    BodyAxis = {1.0, 0.0, 0.0};
}

void TFLUGZEUG::SetDragDirection(double a, double b)
{
    const double ar = a / DegPerRad, br = b / DegPerRad;
    // Unlike the free-stream vector, the y and z parts are negated.
    DragDir = {std::cos(ar) * std::cos(br), -std::cos(ar) * std::sin(br), -std::sin(ar)};
}

// Under the default rounding mode, -1.4 rounds to -1 and counts as entered, while -1.6 rounds to
// -2 and does not.
bool DensityIsEntered(double altitude) { return std::nearbyint(altitude) == -1.0; }

void TFLUGZEUG::UpdateReferenceValues()
{
    if (!DensityIsEntered(Altitude))
        AirDensity = DensityAtAltitude(Altitude);

    if (Wings.empty()) {
        // No surface left: no area, no reference chord.
        LargestWingArea = RefChord = 0.0;
        TotalProjectedArea = TotalSideArea = TotalArea = 0.0;
        return;
    }
    // Starts from the first wing; the strict greater-than keeps the earlier wing on a tie.
    const TFLAECHE *largest = Wings[0].get();
    LargestWingArea = largest->ProjectedArea;
    RefChord = largest->MeanChord;
    for (std::size_t i = 1; i < Wings.size(); ++i)
        if (Wings[i]->ProjectedArea > LargestWingArea) {
            LargestWingArea = Wings[i]->ProjectedArea;
            largest = Wings[i].get();
        }

    double num = 0.0, den = 0.0;
    TotalProjectedArea = TotalSideArea = TotalArea = 0.0;
    for (const auto &w : Wings) {
        // Weight is span^2.5 times area. Two wings of equal area with spans 2 and 1 weigh about
        // 5.66 to 1, so the reference chord lies close to the first wing's chord.
        const double weight = RealPower(w->Span, 2.5) * w->Area;
        num += weight * w->MeanChord;
        den += weight;
        TotalProjectedArea += w->ProjectedArea;
        TotalSideArea += w->SideArea;
        TotalArea += w->Area;
    }
    // The sum of weights is zero only when every wing has zero span or zero area; the largest
    // wing's mean chord is used then.
    RefChord = den == 0.0 ? largest->MeanChord : num / den;
}

void TFLUGZEUG::ComputeTotalMass()
{
    TotalMass = ExtraMass;
    for (const auto &w : Wings)
        TotalMass += w->Mass;
}

void TFLUGZEUG::ComputeWingLoading() { WingLoading = TotalMass / TotalProjectedArea; }

void TFLUGZEUG::ComputeRequiredThrust()
{
    // Climb angle is in degrees and 9.81 is gravity; at a climb angle of 0 the thrust equals the
    // drag.
    RequiredThrust = std::sin(ClimbAngle / DegPerRad) * TotalMass * 9.81 + DragForce;
}

void TFLUGZEUG::UpdateStabilityFlags()
{
    MomentDirections[1] = MomentDirections[2] = 1;
    // Rounding to four decimals makes a coefficient such as 0.00004 count as zero, which leaves
    // its flag at 1, undetermined.
    const double c0 = RoundDecimals(MomentCoeffRef[0], 4);
    const double c2 = RoundDecimals(MomentCoeffRef[2], 4);
    if (c2 < 0)
        MomentDirections[2] = 0;
    else if (c2 > 0)
        MomentDirections[2] = 2;
    if (c0 < 0)
        MomentDirections[1] = 0;
    else if (c0 > 0)
        MomentDirections[1] = 2;
}

void TFLUGZEUG::GetBoundingBox(PUNKT3D &minCorner, PUNKT3D &maxCorner) const
{
    minCorner = {10000.0, 10000.0, 10000.0};
    maxCorner = {-10000.0, -10000.0, -10000.0};
    for (const auto &w : Wings)
        for (const auto &row : w->Panels.Rows)
            for (void *item : row) {
                // Grid cells can be empty where a section has too few points.
                if (!item)
                    continue;
                for (const auto &c : static_cast<TPAN *>(item)->Corners) {
                    minCorner = {std::min(minCorner.x, c->X), std::min(minCorner.y, c->Y), std::min(minCorner.z, c->Z)};
                    maxCorner = {std::max(maxCorner.x, c->X), std::max(maxCorner.y, c->Y), std::max(maxCorner.z, c->Z)};
                }
            }
}

void TFLUGZEUG::PreparePanelSystem()
{
    CalcObserver().SymmetryCheckOff();
    ResultsValid = false;
    ClearPenetrationPoints();
    // The scene's flat panel lists would point at the panels freed below;
    // they are gathered again by the next run.
    if (Szene && Szene->Aircraft.get() == this) {
        Szene->Panels.clear();
        Szene->VolumePanels.clear();
    }
    for (int i = 0; i < WingCount(); ++i) {
        TFLAECHE &w = *Wings[i];
        w.ClearResults();
        // CreatePanels frees the wing's old panels first.
        w.CreatePanels(i);
        w.ComputeArea();
        w.ComputeSpan();
    }
    // Must come before BuildVortexSystem, which reads WakeDir through WakeOf.
    SetFlowDirection(Alpha, Beta);
    SetDragDirection(0.0, 0.0);
    BuildVortexSystem();
}

void TFLUGZEUG::BuildVortexSystem()
{
    const TWakeSettings wake = WakeOf(*this);
    for (const auto &w : Wings)
        BuildGridVortexSystem(w->Panels, wake);
}

void TFLUGZEUG::AddWakeElements(TPAN *panel, int side)
{
    ::AddWakeElements(*panel, side, WakeOf(*this));
}
