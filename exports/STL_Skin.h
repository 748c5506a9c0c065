// The skin of the chosen surfaces as STL facets: ribs from every segment
// edge, rebuilt with the export's point count, joined by two triangles per
// pair of neighbouring contour points. No window is involved; the STL
// export window fills a TStlRun and calls these.
#pragma once

#include "T_Profil.h"

#include <functional>
#include <memory>
#include <vector>

class STL_Koerper;
class TFLUGZEUG;
struct STL_Vektor;

struct TStlRun {
    // Copies of the surface sections, surface index in StlWing.
    std::vector<std::unique_ptr<TProfil>> StlRibList;
    // The ribs of the surface being skinned (not owned).
    std::vector<const TProfil *> StlWingRibs;
    double StlScale = 1.0;  // output units per m
    int StlPointCount = 120;
    std::function<void()> ProcessMessages;

    void Poll() const
    {
        if (ProcessMessages)
            ProcessMessages();
    }
};

// Fills StlRibList anew from every surface with ExportStl set. A surface
// without segments or sections gives no ribs.
void BuildStlRibList(TStlRun &run, const TFLUGZEUG &aircraft);

// Replaces the body's facets by the skin of the same surfaces. Each quad
// P1 = A[m], P2 = B[m], P3 = B[m+1], P4 = A[m+1] of neighbouring ribs A, B
// gives two facets: (P1, P2, P3), (P4, P1, P3) when the y of its corners add
// up to less than 0, else (P1, P2, P4), (P2, P3, P4).
void BuildStlSkin(TStlRun &run, const TFLUGZEUG &aircraft, STL_Koerper &body);

// Appends the two facets of one quad whose corners are already in file units.
void AppendStlQuad(STL_Koerper &body, const STL_Vektor &p1, const STL_Vektor &p2, const STL_Vektor &p3,
                   const STL_Vektor &p4);
