/*
 * Turns the chosen surfaces of an aircraft into a DXF drawing with four families of layers laid
 * out side by side: 3D layers at the surfaces' true positions, a three-view of the rib contours,
 * an unrolled build plan for each surface, and one profile section per rib stacked upward.
 * DrawDxfExport first clears the run and builds the rib list, which holds copies of the sections
 * of each chosen surface with strak ribs cut in. It then writes the families in a fixed order.
 * TDxfRun carries the settings, the rib list, the placement offset, the rib counter and the
 * extents that all of these share. Every drawn point widens DxfExtents. The build plan and the
 * sections start to the right of the extents reached so far, so reordering the calls moves or
 * overlaps them. The final extents also set the view.
 */
#include "DXF_Layer.h"

#include "Dxfexport.h"
#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_FLAECHE_Sections.h"
#include "T_FLUGZEUG.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"

#include <algorithm>
#include <cmath>

void TDxfExtents::Widen(double x, double y)
{
    // Only x and y are tracked; z never affects the extents.
    MinX = std::min(MinX, x);
    MaxX = std::max(MaxX, x);
    MinY = std::min(MinY, y);
    MaxY = std::max(MaxY, y);
}

// The output is a fixed-format number with a decimal point, followed by %%d, the DXF text code for
// a degree sign.
std::string DxfAngleText(double degrees) { return FloatToStrFixed(degrees, 0, 5, '.') + "%%d"; }

namespace {

// Gap constants between the views and families, in output units.
constexpr double ViewGap = 200.0;
constexpr double PlanStartGap = 100.0;
constexpr double SectionStartGap = 300.0;
constexpr double SectionGap = 30.0;
// Rib labels stand this far (in m) behind their anchor point.
constexpr double LabelShift = 0.01;

PUNKT3D Pt(const TProfil &p, int i) { return SectionPoint(p, i); }

// The midpoint of point 0 and the last point.
PUNKT3D TrailingEdgePoint(const TProfil &p)
{
    // Averages the first and the last point of the contour to get one point between its two ends;
    // chord lines run from here to the nose point.
    const PUNKT3D a = Pt(p, 0), b = Pt(p, p.PointCount() - 1);
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0};
}

PUNKT3D NosePoint(const TProfil &p) { return Pt(p, p.NoseIndex()); }

std::string RibLabel(int number)
{
    // For example, 12 becomes "R12".
    std::string text = std::to_string(number);
    text.insert(text.begin(), 'R');
    return text;
}

// Surfaces chosen for the export, with their indices.
template <class Fn> void ForChosenSurfaces(const TFLUGZEUG &aircraft, Fn fn)
{
    // i stays the aircraft's wing index, not a count of chosen surfaces, so the ExportWing values
    // in the rib list match the indices FillWingRibs is later called with.
    for (int i = 0; i < aircraft.WingCount(); ++i) {
        const TFLAECHE *f = aircraft.GetWing(i);
        if (f && f->ExportDxf)
            fn(i, *f);
    }
}

void FillWingRibs(TDxfRun &run, int surface)
{
    // Holds non-owning pointers into DxfRibList, in list order, so they stay valid only while
    // DxfRibList is not changed.
    run.DxfWingRibs.clear();
    for (const auto &rib : run.DxfRibList)
        if (rib->ExportWing == surface)
            run.DxfWingRibs.push_back(rib.get());
}

void AppendRib(TDxfRun &run, const TProfil &section, int surface)
{
    std::unique_ptr<TProfil> rib = CopySection(section);
    // The counter runs across all surfaces. If the first surface yields 5 ribs (0 to 4), the next
    // one starts at 5.
    rib->ExportNumber = run.DxfRibCounter++;
    rib->ExportWing = surface;
    run.DxfRibList.push_back(std::move(rib));
}

// Sets colour and layer before a group of entities, so the layer enters the
// table with its colour.
void Use(Tdxf &dxf, int colour, const char *layer)
{
    dxf.SetColor(colour);
    dxf.SetLayer(layer);
}

// Mapping of the 3D layers and the three-side view: (p + position) * scale.
PUNKT3D Placed(const TDxfRun &run, const TFLAECHE &f, const PUNKT3D &p)
{
    // For example, p.x 0.2, Position.x 1.0 and scale 1000 give x = 1200.
    return {(p.x + f.Position.x) * run.DxfScale, (p.y + f.Position.y) * run.DxfScale,
            (p.z + f.Position.z) * run.DxfScale};
}

void RibLabelText(TDxfRun &run, Tdxf &dxf, double x, double y, double z, int number)
{
    // Only the anchor point widens the extents, not the text's own size.
    run.DxfExtents.Widen(x, y);
    dxf.SetTextHeight(run.DxfTextHeight * run.DxfScale);
    dxf.AddText(x + LabelShift * run.DxfScale, y, z, RibLabel(number));
}

}  // namespace

// ---------------------------------------------------------------- rib list

std::unique_ptr<TFLAECHE> MakeDxfRibCopy(const TFLAECHE &surface)
{
    std::unique_ptr<TFLAECHE> copy(surface.Clone());
    // VolumePanelCount is set on the clone before RebuildGeometry runs on it.
    copy->VolumePanelCount = surface.VolumePanelCount;
    copy->RebuildGeometry();
    return copy;
}

void DivideForStrakRibs(const TFLAECHE &surface, TFLAECHE &copy, const TDxfRun &run)
{
    // Segment j of the surface is segment j + added of the copy, after the
    // parts cut off the segments before it. Its n parts are cut in one go:
    // cutting rib by rib would rebuild the whole copy after every rib, a
    // time growing with the square of the ribs.
    int added = 0;
    // Trace with spacing 0.1: width 0.45 gives q = 4.5, which nearbyint rounds (ties to even by
    // default) to 4 parts; width 0.35 gives 3.5, also 4. A spacing of 0 gives an infinite or NaN
    // q, hence n = 0 and no cut. Negative widths count by their size.
    for (int j = 0; j < surface.SegmentCount(); ++j) {
        run.Poll();
        const TSEGMENT *s = surface.GetSegment(j);
        if (s->DrawSections.empty())
            continue;
        const double q = std::fabs(s->Width / run.DxfRibSpacing);
        const double n = std::isfinite(q) ? std::nearbyint(q) : 0.0;
        // With StrakRibs off, the loop still polls every segment but cuts nothing; fewer than 2
        // parts leaves the segment whole.
        if (!run.Layers.StrakRibs || n < 2.0)
            continue;
        const int parts = static_cast<int>(n);
        copy.SplitSegmentEvenly(j + added, parts);
        // If segment 0 was cut into 4 parts, segment 1 of the surface is now segment 4 of the
        // copy.
        added += parts - 1;
    }
}

void BuildDxfRibList(TDxfRun &run, const TFLUGZEUG &aircraft)
{
    // Per segment of the divided copy, every section except the last becomes a rib; then the final
    // segment's last section is added once. Two segments of three sections each give 2 + 2 + 1 = 5
    // ribs. The ribs are copies, so they outlive the copy made here.
    ForChosenSurfaces(aircraft, [&](int i, const TFLAECHE &f) {
        std::unique_ptr<TFLAECHE> copy = MakeDxfRibCopy(f);
        DivideForStrakRibs(f, *copy, run);
        const TSEGMENT *last = nullptr;
        for (int j = 0; j < copy->SegmentCount(); ++j) {
            const TSEGMENT *s = copy->GetSegment(j);
            for (std::size_t k = 0; k + 1 < s->SurfaceSections.size(); ++k)
                AppendRib(run, *s->SurfaceSections[k], i);
            last = s;
        }
        // If the final segment has no sections, the surface gets no closing rib.
        if (last && !last->SurfaceSections.empty())
            AppendRib(run, *last->SurfaceSections.back(), i);
    });
}

// ---------------------------------------------------------------- 3D layers

void Write3DLayers(TDxfRun &run, const TFLUGZEUG &aircraft, Tdxf &dxf)
{
    if (aircraft.WingCount() == 0)
        return;
    // All four corners are placed and widen the extents before the face is written.
    auto face = [&](const TFLAECHE &f, const PUNKT3D (&c)[4]) {
        PUNKT3D p[4];
        for (int k = 0; k < 4; ++k) {
            p[k] = Placed(run, f, c[k]);
            run.DxfExtents.Widen(p[k].x, p[k].y);
        }
        dxf.Add3DFace(p[0].x, p[0].y, p[0].z, p[1].x, p[1].y, p[1].z, p[2].x, p[2].y, p[2].z, p[3].x, p[3].y,
                      p[3].z);
    };
    auto line = [&](const TFLAECHE &f, const PUNKT3D &a, const PUNKT3D &b) {
        const PUNKT3D p = Placed(run, f, a), q = Placed(run, f, b);
        run.DxfExtents.Widen(p.x, p.y);
        run.DxfExtents.Widen(q.x, q.y);
        dxf.AddLine(p.x, p.y, p.z, q.x, q.y, q.z);
    };

    if (run.Layers.Skin)
        ForChosenSurfaces(aircraft, [&](int i, const TFLAECHE &f) {
            FillWingRibs(run, i);
            Use(dxf, 1, "3D-Haut");
            // Strips join neighbouring ribs of one surface only, because the rib pointers are
            // refilled for each surface.
            for (std::size_t j = 0; j + 1 < run.DxfWingRibs.size(); ++j) {
                const TProfil &a = *run.DxfWingRibs[j], &b = *run.DxfWingRibs[j + 1];
                // Uses the smaller point count; ribs of 60 and 58 points give 57 faces in their
                // strip.
                const int n = std::min(a.PointCount(), b.PointCount());
                for (int k = 0; k + 1 < n; ++k) {
                    run.Poll();
                    face(f, {Pt(a, k), Pt(b, k), Pt(b, k + 1), Pt(a, k + 1)});
                }
            }
        });

    if (run.Layers.Contours)
        ForChosenSurfaces(aircraft, [&](int i, const TFLAECHE &f) {
            FillWingRibs(run, i);
            for (const TProfil *rib : run.DxfWingRibs) {
                if (rib->PointCount() == 0)
                    continue;
                Use(dxf, 2, "3D-Profilkontur");
                dxf.BeginPolyline(1);
                for (int k = 0; k < rib->PointCount(); ++k) {
                    run.Poll();
                    const PUNKT3D p = Placed(run, f, Pt(*rib, k));
                    run.DxfExtents.Widen(p.x, p.y);
                    dxf.AddVertex(p.x, p.y, p.z, 1);
                }
                dxf.EndPolyline();
                // Chords are drawn only inside the contour branch, so they are never drawn while
                // Contours is off.
                if (run.Layers.Chords) {
                    Use(dxf, 6, "3D-Profilsehnen");
                    line(f, TrailingEdgePoint(*rib), NosePoint(*rib));
                }
                // The numbering layer is listed whenever contours are drawn.
                Use(dxf, 7, "3D-Profil-Nummerierung");
                if (run.Layers.Numbers) {
                    const PUNKT3D p = Placed(run, f, Pt(*rib, 0));
                    RibLabelText(run, dxf, p.x, p.y, p.z, rib->ExportNumber);
                }
            }
        });

    if (run.Layers.Edges)
        ForChosenSurfaces(aircraft, [&](int, const TFLAECHE &f) {
            // Uses the original surface's SurfaceSections, not the divided ribs, so strak cuts do
            // not change these lines.
            for (int j = 0; j < f.SegmentCount(); ++j) {
                run.Poll();
                const TSEGMENT *s = f.GetSegment(j);
                if (s->SurfaceSections.empty())
                    continue;
                const TProfil &a = *s->SurfaceSections.front(), &b = *s->SurfaceSections.back();
                if (a.PointCount() == 0 || b.PointCount() == 0)
                    continue;
                Use(dxf, 5, "3D-Nasen-Endleiste");
                line(f, TrailingEdgePoint(a), TrailingEdgePoint(b));
                line(f, NosePoint(a), NosePoint(b));
            }
        });
}

// ---------------------------------------------------------------- three-side view

void WriteReal2DLayers(TDxfRun &run, const TFLUGZEUG &aircraft, Tdxf &dxf)
{
    // The whole three-side view is skipped when RealProfiles is off, including the outline and the
    // numbers.
    if (aircraft.WingCount() == 0 || !run.Layers.RealProfiles)
        return;
    PUNKT3D lo, hi;
    aircraft.GetBoundingBox(lo, hi);
    const double f = run.DxfScale;

    // View 1 plots x against y, view 2 plots z against y, and view 3 plots x against z. The
    // bounding box is unscaled, hence the factor f. For example, hi.y 1.5 and f 1000 put view 1 at
    // y = 3200.
    for (int view = 1; view <= 3; ++view) {
        switch (view) {
        case 1: run.DxfOffset = {0.0, 2.0 * hi.y * f + ViewGap, 0.0}; break;
        case 2: run.DxfOffset = {std::fabs(lo.z) * f + hi.x * f + ViewGap, 2.0 * hi.y * f + ViewGap, 0.0}; break;
        default: run.DxfOffset = {0.0, 3.0 * hi.y * f + std::fabs(lo.z) * f + 2.0 * ViewGap, 0.0}; break;
        }
        // The view's drawing coordinates of a rib point of surface s.
        auto map = [&](const TFLAECHE &s, const PUNKT3D &p) {
            const PUNKT3D q = Placed(run, s, p);
            switch (view) {
            case 1: return PUNKT3D{q.x + run.DxfOffset.x, q.y + run.DxfOffset.y, 0.0};
            case 2: return PUNKT3D{q.z + run.DxfOffset.x, q.y + run.DxfOffset.y, 0.0};
            default: return PUNKT3D{q.x + run.DxfOffset.x, q.z + run.DxfOffset.y, 0.0};
            }
        };
        auto vertex = [&](const PUNKT3D &v) {
            run.DxfExtents.Widen(v.x, v.y);
            dxf.AddVertex(v.x, v.y, 0.0, 0);
        };

        ForChosenSurfaces(aircraft, [&](int i, const TFLAECHE &s) {
            FillWingRibs(run, i);
            for (const TProfil *rib : run.DxfWingRibs) {
                if (rib->PointCount() == 0)
                    continue;
                Use(dxf, 2, "2D-Real-Profile");
                dxf.BeginPolyline(0);
                for (int k = 0; k < rib->PointCount(); ++k) {
                    run.Poll();
                    vertex(map(s, Pt(*rib, k)));
                }
                dxf.EndPolyline();
                if (run.Layers.RealNumbers) {
                    Use(dxf, 7, "2D-Real-Profilnummerierung");
                    const PUNKT3D a = map(s, Pt(*rib, 0));
                    RibLabelText(run, dxf, a.x, a.y, 0.0, rib->ExportNumber);
                }
            }
        });

        if (run.Layers.RealOutline)
            ForChosenSurfaces(aircraft, [&](int i, const TFLAECHE &s) {
                FillWingRibs(run, i);
                const std::vector<const TProfil *> &ribs = run.DxfWingRibs;
                if (ribs.empty())
                    return;
                // The index comes from FindMaxPoint or FindMinPoint with argument 0, and that
                // point is placed in the current view.
                auto extreme = [&](const TProfil &rib, bool largest) {
                    int index;
                    double value;
                    if (largest)
                        rib.FindMaxPoint(0, index, value);
                    else
                        rib.FindMinPoint(0, index, value);
                    return map(s, Pt(rib, index));
                };
                Use(dxf, 5, "2D-Real-Aussenkontur");
                dxf.BeginPolyline(0);
                // The outline goes through the first rib's maximum point, then each rib's minimum
                // point from first to last, the last rib's maximum point, then each rib's maximum
                // point back to the first.
                vertex(extreme(*ribs.front(), true));
                for (const TProfil *rib : ribs)
                    vertex(extreme(*rib, false));
                vertex(extreme(*ribs.back(), true));
                for (auto it = ribs.rbegin(); it != ribs.rend(); ++it)
                    vertex(extreme(**it, true));
                dxf.EndPolyline();
            });
    }
}

// ---------------------------------------------------------------- build plan

void WriteBuildPlanLayers(TDxfRun &run, const TFLUGZEUG &aircraft, Tdxf &dxf)
{
    if (aircraft.WingCount() == 0)
        return;
    const double f = run.DxfScale;
    // The plan starts PlanStartGap to the right of everything drawn so far.
    const double ox0 = run.DxfExtents.MaxX + PlanStartGap;
    run.DxfOffset = {ox0, 0.0, 0.0};

    // A point of a plan section (unrolled, untwisted, without the position).
    auto plan = [&](const PUNKT3D &p) {
        // Leaves out the surface's Position, so each surface is drawn at its own offset and not
        // where it sits on the aircraft.
        return PUNKT3D{p.x * f + run.DxfOffset.x, p.y * f + run.DxfOffset.y, p.z * f};
    };
    auto vertex = [&](const PUNKT3D &p) {
        const PUNKT3D v = plan(p);
        run.DxfExtents.Widen(v.x, v.y);
        dxf.AddVertex(v.x, v.y, v.z, 0);
    };
    auto ribLine = [&](const TProfil &section) {
        const PUNKT3D a = plan(LeadingEdge(section)), b = plan(Pt(section, 0));
        run.DxfExtents.Widen(a.x, a.y);
        run.DxfExtents.Widen(b.x, b.y);
        dxf.AddLine(a.x, a.y, a.z, b.x, b.y, b.z);
    };
    // Takes an unscaled point and scales it itself; labels do not widen the extents.
    auto label = [&](const PUNKT3D &p, const std::string &text) {
        dxf.SetTextHeight(run.DxfTextHeight * f);
        dxf.AddText(p.x * f + run.DxfOffset.x + LabelShift * f, p.y * f + run.DxfOffset.y, 0.0, text);
    };
    auto moveIn = [&](const TFLAECHE &copy) {
        double minX, maxX;
        copy.GetProfileExtents(minX, maxX);
        // The step right is |minX|·f plus the gap, so the surface's leftmost profile point clears
        // the previous drawing. With minX −0.1 and f 1000, the step is 300.
        run.DxfOffset.x += std::fabs(minX * f) + ViewGap;
    };
    auto moveOn = [&](int i, const TFLAECHE &copy) {
        double minX, maxX;
        copy.GetProfileExtents(minX, maxX);
        // i is the aircraft index, so the shorter step applies only when wing 0 is chosen. With
        // minX −0.1, maxX 0.9 and f 1000, the step is 1100 for wing 0 and 1200 otherwise.
        if (i == 0)
            run.DxfOffset.x += maxX * f + ViewGap;
        else
            run.DxfOffset.x += std::fabs(minX * f) + std::fabs(maxX * f) + ViewGap;
    };
    // A copy without segments, or with any segment lacking draw sections, draws nothing, but the
    // offset still advances for it.
    auto usable = [](const TFLAECHE &copy) {
        for (int j = 0; j < copy.SegmentCount(); ++j)
            if (copy.GetSegment(j)->DrawSections.empty())
                return false;
        return copy.SegmentCount() > 0;
    };

    if (run.Layers.PlanOutline)
        ForChosenSurfaces(aircraft, [&](int i, const TFLAECHE &s) {
            std::unique_ptr<TFLAECHE> copy = MakeDxfRibCopy(s);
            moveIn(*copy);
            DivideForStrakRibs(s, *copy, run);
            if (usable(*copy)) {
                const int n = copy->SegmentCount();
                auto first = [&](int j) -> const TProfil & { return *copy->GetSegment(j)->DrawSections.front(); };
                const TProfil &tip = *copy->GetSegment(n - 1)->DrawSections.back();
                Use(dxf, 5, "2D-Bau-Aussenkontur");
                dxf.BeginPolyline(0);
                // The outline runs along the leading edges from root to tip, crosses the tip to
                // its point 0, returns along point 0 of each segment's first section, and closes
                // at the root leading edge. Two segments give 7 vertices.
                for (int j = 0; j < n; ++j)
                    vertex(LeadingEdge(first(j)));
                vertex(LeadingEdge(tip));
                vertex(Pt(tip, 0));
                for (int j = n - 1; j >= 0; --j)
                    vertex(Pt(first(j), 0));
                vertex(LeadingEdge(first(0)));
                dxf.EndPolyline();
            }
            moveOn(i, *copy);
        });

    // The offset is reset so the profile lines repeat the outline's steps. The counter restarts,
    // so plan numbers are counted separately from ExportNumber.
    run.DxfOffset = {ox0, 0.0, 0.0};
    run.DxfRibCounter = 0;

    if (run.Layers.PlanProfiles)
        ForChosenSurfaces(aircraft, [&](int i, const TFLAECHE &s) {
            std::unique_ptr<TFLAECHE> copy = MakeDxfRibCopy(s);
            DivideForStrakRibs(s, *copy, run);
            moveIn(*copy);
            if (usable(*copy)) {
                const int n = copy->SegmentCount();
                for (int j = 0; j < n; ++j) {
                    run.Poll();
                    const TSEGMENT &seg = *copy->GetSegment(j);
                    const TSEGMENT *prev = j > 0 ? copy->GetSegment(j - 1) : nullptr;
                    const TProfil &start = *seg.DrawSections.front();
                    Use(dxf, 2, "2D-Bau-Profile");
                    ribLine(start);
                    if (run.Layers.PlanNumbers) {
                        // The twist set at this rib: the inner edge's twist.
                        std::string angle;
                        // A negative width uses its own twist. A positive width uses the previous
                        // segment's twist if that segment exists with non-negative width, and
                        // RootTwist otherwise. A width of 0 leaves the angle empty, so the label
                        // reads just "Rk ".
                        if (seg.Width < 0.0)
                            angle = DxfAngleText(seg.Twist);
                        else if (seg.Width > 0.0)
                            angle = DxfAngleText(prev && prev->Width >= 0.0 ? prev->Twist : copy->RootTwist);
                        Use(dxf, 7, "2D-Bau-Profilnummerierung");
                        label(Pt(start, 0), RibLabel(run.DxfRibCounter) + " " + angle);
                        ++run.DxfRibCounter;
                    }
                    if (run.Layers.PlanDihedral) {
                        const PUNKT3D a = LeadingEdge(start), b = LeadingEdge(*seg.DrawSections.back());
                        Use(dxf, 7, "2D-Bau-V-Formwinkel");
                        label({(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0}, "VW=" + DxfAngleText(seg.Dihedral));
                    }
                }
                const TSEGMENT &last = *copy->GetSegment(n - 1);
                const TProfil &tip = *last.DrawSections.back();
                Use(dxf, 2, "2D-Bau-Profile");
                ribLine(tip);
                if (run.Layers.PlanNumbers) {
                    // The tip rib takes RootTwist when the last width is negative, and the last
                    // segment's twist otherwise.
                    const double twist = last.Width < 0.0 ? copy->RootTwist : last.Twist;
                    Use(dxf, 7, "2D-Bau-Profilnummerierung");
                    label(Pt(tip, 0), RibLabel(run.DxfRibCounter) + " " + DxfAngleText(twist));
                    ++run.DxfRibCounter;
                }
            }
            moveOn(i, *copy);
        });
}

// ---------------------------------------------------------------- profile sections

void WriteProfileSectionLayers(TDxfRun &run, const TFLUGZEUG &aircraft, Tdxf &dxf)
{
    // With SectionContours off, section chords and section numbers are skipped too.
    if (aircraft.WingCount() == 0 || !run.Layers.SectionContours)
        return;
    const double f = run.DxfScale;
    run.DxfOffset = {run.DxfExtents.MaxX + SectionStartGap, 0.0, 0.0};

    // Each rib in the list gets its own section, stacked upward from y = 0, SectionStartGap to the
    // right of everything drawn before.
    for (const auto &rib : run.DxfRibList) {
        if (rib->PointCount() < 2)
            continue;
        std::unique_ptr<TProfil> section = CopySection(*rib);
        section->Normalize();
        // A rib without chord cannot be brought to unit chord.
        if (section->Points.front().X == 0.0 || !std::isfinite(section->Points.front().X))
            continue;
        // Re-panelled at unit chord, then back to true size.
        std::unique_ptr<TProfil> unit = CopySection(*section);
        // s is the factor that brought the chord to 1, so dividing X and Z by s after repanelling
        // restores the true size; for example, a chord of 0.25 would give s = 4. Y is left as
        // Repanel returns it.
        const double s = unit->ScaleToUnitChord();
        std::unique_ptr<TProfil> repanelled = unit->Repanel(run.DxfPointCount);
        for (TKoordinate &k : repanelled->Points) {
            k.X /= s;
            k.Z /= s;
        }
        section->Assign(repanelled.get());

        int index;
        double zMin, zMax;
        // Only the z range matters here; index is overwritten and not used.
        section->FindMinPoint(2, index, zMin);
        section->FindMaxPoint(2, index, zMax);
        // Moves up by |zMin|·f before drawing and by zMax·f plus the gap afterwards. With zMin
        // −0.02, zMax 0.06 and f 1000, the steps are 20 and 90.
        run.DxfOffset.y += std::fabs(zMin * f);
        const double ox = run.DxfOffset.x, oy = run.DxfOffset.y;

        Use(dxf, 4, "Profilschnitte-Kontur");
        dxf.BeginPolyline(0);
        for (int k = 0; k < section->PointCount(); ++k) {
            run.Poll();
            const PUNKT3D p = Pt(*section, k);
            // The section's z becomes the drawing's y, and its y becomes the elevation.
            const double x = p.x * f + ox, y = p.z * f + oy;
            run.DxfExtents.Widen(x, y);
            dxf.AddVertex(x, y, p.y * f, 0);
        }
        dxf.EndPolyline();

        if (run.Layers.SectionChords) {
            const PUNKT3D a = TrailingEdgePoint(*section), b = NosePoint(*section);
            const PUNKT3D p{a.x * f + ox, a.y * f + oy, a.z * f}, q{b.x * f + ox, b.y * f + oy, b.z * f};
            run.DxfExtents.Widen(p.x, p.y);
            run.DxfExtents.Widen(q.x, q.y);
            Use(dxf, 6, "Profilschnitt-Profilsehnen");
            dxf.AddLine(p.x, p.y, p.z, q.x, q.y, q.z);
        }
        if (run.Layers.SectionNumbers) {
            const PUNKT3D p = Pt(*section, 0);
            Use(dxf, 7, "Profilschnitte-Nummerierung");
            // Numbered with the rib's ExportNumber, the same number the 3D and three-side labels
            // use.
            RibLabelText(run, dxf, p.x * f + ox, p.z * f + oy, 0.0, rib->ExportNumber);
        }
        run.DxfOffset.y += zMax * f + SectionGap;
    }
}

// ---------------------------------------------------------------- the whole drawing

void DrawDxfExport(TDxfRun &run, const TFLUGZEUG &aircraft, Tdxf &dxf)
{
    // Every run starts from an empty writer, empty extents, offset zero and counter zero, so a
    // second export does not pile onto the first.
    dxf.Reset();
    run.DxfExtents = {};
    run.DxfOffset = {};
    run.DxfRibCounter = 0;
    run.DxfRibList.clear();
    run.DxfWingRibs.clear();
    // The ribs must exist before any layer that reads DxfRibList or DxfWingRibs is written.
    BuildDxfRibList(run, aircraft);
    Write3DLayers(run, aircraft, dxf);
    WriteReal2DLayers(run, aircraft, dxf);
    WriteBuildPlanLayers(run, aircraft, dxf);
    WriteProfileSectionLayers(run, aircraft, dxf);
    const TDxfExtents &e = run.DxfExtents;
    // For example, MinY −500 and MaxY 3000 give a view height of 3500 centred at y = 1250.
    dxf.SetViewHeight(std::fabs(e.MinY) + std::fabs(e.MaxY));
    dxf.SetAspect(1.6);
    dxf.SetViewCenter((e.MinX + e.MaxX) / 2.0, (e.MinY + e.MaxY) / 2.0);
    // Cleared because these are pointers into DxfRibList; the rib list itself is kept in Run until
    // the next run.
    run.DxfWingRibs.clear();
}
