#pragma once
// Lifting surfaces with hand-made flat (or inclined, or dihedral) panel grids
// and their horseshoe system, solved with the vortex-lattice core: for the
// wake-alignment, penetration and force tests.
#include "T_FLAECHE.h"
#include "T_LIST2D.h"
#include "T_PAN.h"
#include "T_Szene_Kraefte.h"
#include "VortexLattice.h"

#include <cmath>
#include <memory>
#include <vector>

struct WingShape {
    double x0 = 0.0, y0 = -0.5, z0 = 0.0; // leading edge of the first (-y) strip edge
    double span = 1.0, chord = 0.2;
    int strips = 10, cols = 4;
    double dihedralDeg = 0.0;  // z rises by |y| tan(dihedral) from y = 0
    double incidenceDeg = 0.0; // nose up about the chord point at pivot
    double pivot = 0.0;        // fraction of the chord that stays at z0
    double rollDeg = 0.0;      // the whole shape turned about the x-parallel line y = 0, z = z0
                               // (90 with y0 = 0: a fin standing on z0, incidence turning it to +y)
};

// A surface whose grids hold panels owned by the test (never by the surface).
struct TestWing {
    TFLAECHE wing{0};
    std::vector<std::unique_ptr<TPAN>> owned;
    ~TestWing()
    {
        wing.Panels.Clear();
        wing.VolumePanels.Clear();
    }
    TPAN *At(int strip, int col) const { return wing.Panels.Get<TPAN>(strip, col); }
};

inline PUNKT3D ShapePoint(const WingShape &s, double y, double f, double dz = 0.0)
{
    const double i = s.incidenceDeg * M_PI / 180.0;
    const double xc = (f - s.pivot) * s.chord;
    const PUNKT3D p{s.x0 + s.pivot * s.chord + xc * std::cos(i), y,
                    s.z0 + std::abs(y) * std::tan(s.dihedralDeg * M_PI / 180.0) - xc * std::sin(i) + dz};
    if (s.rollDeg == 0.0)
        return p;
    const double r = s.rollDeg * M_PI / 180.0, h = p.z - s.z0;
    return {p.x, p.y * std::cos(r) - h * std::sin(r), s.z0 + p.y * std::sin(r) + h * std::cos(r)};
}

// Fills grid with the shape's panels (strips from -y to +y, column 0 at the
// leading edge); yEdges, when given, replaces the even spanwise spacing.
inline void FillGrid(TestWing &t, TLIST2D &grid, const WingShape &s, int wingIndex, double dz = 0.0,
                     const std::vector<double> &yEdges = {})
{
    for (int j = 0; j < s.strips; ++j) {
        const double ya = yEdges.empty() ? s.y0 + s.span * j / s.strips : yEdges[j];
        const double yb = yEdges.empty() ? s.y0 + s.span * (j + 1) / s.strips : yEdges[j + 1];
        for (int k = 0; k < s.cols; ++k) {
            const double fa = double(k) / s.cols, fb = double(k + 1) / s.cols;
            auto p = std::make_unique<TPAN>();
            const PUNKT3D c0 = ShapePoint(s, ya, fb, dz), c1 = ShapePoint(s, yb, fb, dz),
                          c2 = ShapePoint(s, yb, fa, dz), c3 = ShapePoint(s, ya, fa, dz);
            p->SetCorner(0, c0.x, c0.y, c0.z);
            p->SetCorner(1, c1.x, c1.y, c1.z);
            p->SetCorner(2, c2.x, c2.y, c2.z);
            p->SetCorner(3, c3.x, c3.y, c3.z);
            p->WingIndex = wingIndex;
            p->SegmentIndex = j < s.strips / 2 ? 0 : 1;
            p->StripIndex = j;
            p->ChordIndex = k;
            p->Grid = &grid;
            p->BoundVortex->Strength = 99999.0;
            p->ComputeGeometry(false, 75.0);
            grid.SetItem(j, k, p.get());
            t.owned.push_back(std::move(p));
        }
    }
}

// The computation grid of the shape with its areas, span and horseshoes.
inline void MakeWing(TestWing &t, const WingShape &s, const TWakeSettings &wake, int wingIndex = 0,
                     const std::vector<double> &yEdges = {})
{
    FillGrid(t, t.wing.Panels, s, wingIndex, 0.0, yEdges);
    const double d = (s.dihedralDeg + s.rollDeg) * M_PI / 180.0;
    double area = 0.0;
    for (const auto &p : t.owned)
        area += p->Area;
    // A fin (turned by 90 degrees) has no projected area, not a rounding residue of one.
    const double c = std::abs(std::cos(d)) < 1e-12 ? 0.0 : std::cos(d);
    t.wing.Area = area;
    t.wing.ProjectedArea = area * std::abs(c);
    t.wing.SideArea = area * std::abs(std::sin(d));
    t.wing.Span = s.span;
    BuildGridVortexSystem(t.wing.Panels, wake);
}

// Flow vectors as the aircraft sets them from alpha and beta [deg].
struct Flow {
    PUNKT3D free, lift, side;
    TWakeSettings wake;
    Flow(double alphaDeg, double betaDeg = 0.0, int elements = 10, double length = 1.0)
    {
        const double a = alphaDeg * M_PI / 180.0, b = betaDeg * M_PI / 180.0;
        free = {std::cos(a) * std::cos(b), std::cos(a) * std::sin(b), std::sin(a)};
        lift = {-std::sin(a) * std::cos(b), -std::sin(a) * std::sin(b), std::cos(a)};
        CrossPunkt3D(side, lift, free);
        wake.Direction = {std::cos(a / 2) * std::cos(b / 2), std::cos(a / 2) * std::sin(b / 2), std::sin(a / 2)};
        wake.ElementCount = elements;
        wake.Length = length;
    }
};

inline std::vector<TPAN *> CollectPanels(const std::vector<TFLAECHE *> &wings)
{
    std::vector<TPAN *> out;
    for (TFLAECHE *w : wings)
        AppendGridPanels(w->Panels, out);
    return out;
}

// Builds and solves the system of the wings and sets the leg strengths.
inline bool Solve(const std::vector<TFLAECHE *> &wings, const PUNKT3D &free)
{
    TSilentObserver quiet;
    const auto panels = CollectPanels(wings);
    if (!BuildInfluenceMatrix(panels, free, quiet))
        return false;
    if (SolveLinearSystem(panels, quiet) != TSolveStatus::Solved)
        return false;
    for (TFLAECHE *w : wings)
        SetTrailingVortexStrengths(w->Panels);
    return true;
}

inline TForceSetup SetupFor(const std::vector<TFLAECHE *> &wings, const Flow &flow, double mass = 1.0,
                            double density = 1.225)
{
    TForceSetup s;
    s.FreeStream = flow.free;
    s.LiftDir = flow.lift;
    s.SideDir = flow.side;
    s.TotalMass = mass;
    s.AirDensity = density;
    double chordSum = 0.0;
    for (TFLAECHE *w : wings) {
        s.TotalProjectedArea += w->ProjectedArea;
        s.TotalArea += w->Area;
        s.TotalSideArea += w->SideArea;
        chordSum += w->Span > 0 ? w->Area / w->Span : 0.0;
    }
    s.RefChord = wings.empty() ? 0.0 : chordSum / wings.size();
    return s;
}

inline double Cell(const TFLAECHE &w, int strip, int column)
{
    const TErgebnis *e = w.Results.Get<TErgebnis>(strip, column);
    return e ? e->Value : NAN;
}
