#pragma once
// Small hand-made lattices for the solver tests: flat rectangular grids of
// panels with their horseshoe system, without the surface geometry.
#include "T_LIST2D.h"
#include "T_PAN.h"
#include "VortexLattice.h"

#include <cmath>
#include <memory>
#include <vector>

struct TestGrid {
    TLIST2D grid;
    std::vector<std::unique_ptr<TPAN>> owned;
    TPAN *At(int strip, int col) const { return grid.Get<TPAN>(strip, col); }
};

// A flat rectangular grid in the plane z = z0 from y = y0 to y0 + span, x from
// x0 to x0 + chord; strips from -y to +y, column 0 at the leading edge.
inline void MakeFlatGrid(TestGrid &g, double x0, double y0, double z0, double span, double chord, int strips,
                         int cols, int wingIndex = 0)
{
    for (int s = 0; s < strips; ++s) {
        const double ya = y0 + span * s / strips, yb = y0 + span * (s + 1) / strips;
        for (int c = 0; c < cols; ++c) {
            const double xa = x0 + chord * c / cols, xb = x0 + chord * (c + 1) / cols;
            auto p = std::make_unique<TPAN>();
            p->SetCorner(0, xb, ya, z0);
            p->SetCorner(1, xb, yb, z0);
            p->SetCorner(2, xa, yb, z0);
            p->SetCorner(3, xa, ya, z0);
            p->WingIndex = wingIndex;
            p->StripIndex = s;
            p->ChordIndex = c;
            p->Grid = &g.grid;
            p->BoundVortex->Strength = 99999.0;
            p->ComputeGeometry(false, 75.0);
            g.grid.SetItem(s, c, p.get());
            g.owned.push_back(std::move(p));
        }
    }
}

inline TWakeSettings WakeFor(double alphaDeg, int elements = 10, double length = 1.0)
{
    const double a = alphaDeg * M_PI / 180.0;
    TWakeSettings w;
    w.Direction = {std::cos(a / 2), 0.0, std::sin(a / 2)};
    w.ElementCount = elements;
    w.Length = length;
    return w;
}

inline PUNKT3D FreeStream(double alphaDeg)
{
    const double a = alphaDeg * M_PI / 180.0;
    return {std::cos(a), 0.0, std::sin(a)};
}
