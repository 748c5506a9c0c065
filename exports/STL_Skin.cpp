/*
 * Turns the ticked surfaces of an aircraft into STL facets in two passes. BuildStlRibList copies
 * each surface's section profiles into owned ribs tagged with the surface index. BuildStlSkin then
 * joins consecutive ribs of each surface by quads of two triangles each. The rib list must be
 * built first, and StlWingRibs only borrows from it and is emptied at the end. Both passes call
 * run.Poll so a caller can keep its window responsive.
 */
#include "STL_Skin.h"

#include "STL.h"
#include "T_FLAECHE.h"
#include "T_FLAECHE_Sections.h"
#include "T_FLUGZEUG.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"

#include <algorithm>

void BuildStlRibList(TStlRun &run, const TFLUGZEUG &aircraft)
{
    run.StlRibList.clear();
    for (int i = 0; i < aircraft.WingCount(); ++i) {
        const TFLAECHE *f = aircraft.GetWing(i);
        if (!f || !f->ExportStl)
            continue;
        // The geometry of a clone is rebuilt, so the aircraft itself is not changed.
        // VolumePanelCount is carried over before RebuildGeometry.
        std::unique_ptr<TFLAECHE> copy(f->Clone());
        copy->VolumePanelCount = f->VolumePanelCount;
        copy->RebuildGeometry();
        auto append = [&](const TProfil &section) {
            run.Poll();
            std::unique_ptr<TProfil> rib = CopySection(section);
            rib->StlWing = i;
            run.StlRibList.push_back(std::move(rib));
        };
        const TSEGMENT *last = nullptr;
        for (int j = 0; j < copy->SegmentCount(); ++j) {
            const TSEGMENT *s = copy->GetSegment(j);
            // Each segment gives all its sections but the last, and only the final segment's last
            // section is added after the loop. For example, two segments of 3 sections each give 2
            // + 2 + 1 = 5 ribs.
            for (std::size_t k = 0; k + 1 < s->SurfaceSections.size(); ++k)
                append(*s->SurfaceSections[k]);
            last = s;
        }
        if (last && !last->SurfaceSections.empty())
            append(*last->SurfaceSections.back());
    }
}

void AppendStlQuad(STL_Koerper &body, const STL_Vektor &p1, const STL_Vektor &p2, const STL_Vektor &p3,
                   const STL_Vektor &p4)
{
    const float ySum = p1.y + p2.y + p3.y + p4.y;
    STL_Dreieck a, b;
    // The side decides the diagonal: with a y sum below 0 the quad is cut along P1–P3, otherwise
    // along P2–P4.
    if (ySum < 0.0f) {
        a.Vertex1 = p1, a.Vertex2 = p2, a.Vertex3 = p3;
        b.Vertex1 = p4, b.Vertex2 = p1, b.Vertex3 = p3;
    } else {
        a.Vertex1 = p1, a.Vertex2 = p2, a.Vertex3 = p4;
        b.Vertex1 = p2, b.Vertex2 = p3, b.Vertex3 = p4;
    }
    a.ComputeNormal();
    b.ComputeNormal();
    body.Facets.push_back(a);
    body.Facets.push_back(b);
}

void BuildStlSkin(TStlRun &run, const TFLUGZEUG &aircraft, STL_Koerper &body)
{
    body.Facets.clear();
    // f is in output units per metre and scales the rib points and the surface position alike.
    const double f = run.StlScale;
    for (int j = 0; j < aircraft.WingCount(); ++j) {
        const TFLAECHE *w = aircraft.GetWing(j);
        if (!w || !w->ExportStl)
            continue;
        run.StlWingRibs.clear();
        // The ribs keep the order in which BuildStlRibList added them, so neighbours in the list
        // are neighbouring sections.
        for (const auto &rib : run.StlRibList)
            if (rib->StlWing == j)
                run.StlWingRibs.push_back(rib.get());
        // Scaled first, then moved by the scaled position, each rounded to
        // 32 bits as the file holds it.
        auto corner = [&](const TProfil &rib, int m) {
            const TKoordinate &k = rib.Points[static_cast<std::size_t>(m)];
            const float x = static_cast<float>(k.X * f), y = static_cast<float>(k.Y * f),
                        z = static_cast<float>(k.Z * f);
            return STL_Vektor{static_cast<float>(x + w->Position.x * f), static_cast<float>(y + w->Position.y * f),
                              static_cast<float>(z + w->Position.z * f)};
        };
        for (std::size_t l = 0; l + 1 < run.StlWingRibs.size(); ++l) {
            const TProfil &a = *run.StlWingRibs[l], &b = *run.StlWingRibs[l + 1];
            // Ribs with different point counts are joined only up to the smaller count, so 120 and
            // 118 points give 117 quads.
            const int n = std::min(a.PointCount(), b.PointCount());
            for (int m = 0; m + 1 < n; ++m) {
                run.Poll();
                AppendStlQuad(body, corner(a, m), corner(b, m), corner(b, m + 1), corner(a, m + 1));
            }
        }
    }
    // The list is cleared so that no borrowed pointer into StlRibList stays in the run.
    run.StlWingRibs.clear();
}
