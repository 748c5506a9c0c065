// Panels of a lifting surface: the computation grid from the deflected camber
// sections and the volume grid from the deflected contour sections.
#include "T_FLAECHE.h"

#include "Routinen.h"
#include "T_FLAECHE_Sections.h"
#include "T_PAN.h"

#include <algorithm>

namespace {

void FreeGrid(TLIST2D &grid)
{
    for (auto &row : grid.Rows)
        for (void *item : row)
            delete static_cast<TPAN *>(item);
    grid.Clear();
}

PUNKT3D Rounded8(const PUNKT3D &p) { return {RoundToDigits(p.x, 8), RoundToDigits(p.y, 8), RoundToDigits(p.z, 8)}; }

// A new panel with the corners a0, b0 (trailing side), b1, a1 (leading side)
// and the values every panel of a surface carries.
TPAN *MakePanel(const PUNKT3D &a0, const PUNKT3D &b0, const PUNKT3D &b1, const PUNKT3D &a1, int wingIndex,
                int segmentIndex, int segmentStrip, int row, int column, const TSEGMENT &segment, TLIST2D &grid)
{
    auto *p = new TPAN;
    p->SetCorner(0, a0.x, a0.y, a0.z);
    p->SetCorner(1, b0.x, b0.y, b0.z);
    p->SetCorner(2, b1.x, b1.y, b1.z);
    p->SetCorner(3, a1.x, a1.y, a1.z);
    p->WingIndex = wingIndex;
    p->SegmentIndex = segmentIndex;
    p->SegmentStripIndex = segmentStrip;
    p->ChordIndex = column;
    p->StripIndex = row;
    p->Side = segment.Width >= 0.0 ? 1 : -1;
    p->BoundVortex->Strength = 99999.0;
    p->Grid = &grid;
    p->SetCornerColors(PanelColour);
    p->ComputeGeometry(segment.FuselageOverlap, segment.ControlPointPos);
    p->DisplayFlags[0] = 2;
    return p;
}

} // namespace

void TFLAECHE::FreePanels()
{
    FreeGrid(Panels);
    FreeGrid(VolumePanels);
}

void TFLAECHE::CreatePanels(int wingIndex)
{
    FreePanels();

    // Computation grid: one row per strip over all segments from the left
    // tip, column 0 at the leading edge. Section points run from the trailing
    // edge (point 0) to the nose.
    const int n = ChordwisePanels;
    int row = -1;
    for (int k = 0; k < SegmentCount(); ++k) {
        const TSEGMENT &seg = *Segments[k];
        for (int j = 0; j + 1 < static_cast<int>(seg.CamberSections.size()); ++j) {
            const TProfil &a = *seg.CamberSections[j];
            const TProfil &b = *seg.CamberSections[j + 1];
            ++row;
            for (int d = n - 1; d >= 0; --d) {
                if (d + 1 >= SectionPointCount(a) || d + 1 >= SectionPointCount(b))
                    continue;
                const int column = n - 1 - d;
                TPAN *p = MakePanel(Rounded8(SectionPoint(a, d) + Position), Rounded8(SectionPoint(b, d) + Position),
                                    Rounded8(SectionPoint(b, d + 1) + Position),
                                    Rounded8(SectionPoint(a, d + 1) + Position), wingIndex, k, j, row, column, seg,
                                    Panels);
                Panels.SetItem(row, column, p);
            }
        }
    }

    // Volume grid: one row per segment between its two contour sections;
    // columns run around the contour from the end of its point list.
    row = -1;
    for (int k = 0; k < SegmentCount(); ++k) {
        const TSEGMENT &seg = *Segments[k];
        for (int j = 0; j + 1 < static_cast<int>(seg.VolumeSections.size()); ++j) {
            const TProfil &a = *seg.VolumeSections[j];
            const TProfil &b = *seg.VolumeSections[j + 1];
            ++row;
            const int count = std::min(SectionPointCount(a), SectionPointCount(b));
            for (int d = count - 1; d >= 1; --d) {
                const int column = count - 1 - d;
                TPAN *p = MakePanel(SectionPoint(a, d - 1) + Position, SectionPoint(b, d - 1) + Position,
                                    SectionPoint(b, d) + Position, SectionPoint(a, d) + Position, wingIndex, k, j,
                                    row, column, seg, VolumePanels);
                VolumePanels.SetItem(row, column, p);
            }
        }
    }
}
