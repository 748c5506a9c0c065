/*
 * Draws the whole 2D picture into the image: background, then the current wing's plan layers,
 * result curves, marker, flap labels and point markers, each behind its toggle, and last the
 * warnings. Compute2DExtents gives the wing the scale and extents that every later layer and the
 * marker functions read, so it runs before them. Layers built from section results need both
 * validity flags.
 */
#include "View2DPicture.h"

#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "View2D.h"
#include "View2DCurves.h"
#include "View2DMarker.h"
#include "ViewColours.h"

#include <QPainter>

void RenderPlanPicture(QImage &picture, TFLUGZEUG *aircraft, const T2DLayers &layers, const T2DTexts &texts,
                       bool resultsValid, bool sectionResultsValid, int &markerX, int &markerY)
{
    const int W = picture.width(), H = picture.height();
    TPlanColours colours;
    colours.Background = ColourOf(GLColorToColor(BackgroundColour));
    colours.Panel = ColourOf(GLColorToColor(PanelColour));
    colours.Marker = ColourOf(GLColorToColor(MarkerColour));
    picture.fill(colours.Background);
    // Without an aircraft or any wing the picture stays plain background.
    if (!aircraft || aircraft->WingCount() == 0)
        return;
    TFLUGZEUG &a = *aircraft;
    TFLAECHE *wing = a.GetWing(a.CurrentWing);
    if (!wing)
        return;
    QPainter p(&picture);
    // A wing without extent (or a picture without room) has no scale: only
    // the warnings that do not need one are drawn.
    if (Compute2DExtents(*wing, W, H)) {
        // Every wing's outline, the current one included, is drawn in the current wing's frame.
        if (layers.Outline)
            for (int i = 0; i < a.WingCount(); ++i)
                if (const TFLAECHE *other = a.GetWing(i))
                    DrawPlanOutline(p, *other, *wing);
        // Flap areas go under the section lines and grid, and quarter-chord lines over them, with
        // either plan layer on.
        const bool plan = layers.Sections || layers.Grid;
        if (plan)
            DrawFlapAreas(p, *wing, colours);
        if (layers.Sections)
            DrawSectionLines(p, *wing, colours, H);
        if (layers.Grid)
            DrawPanelGrid(p, *wing, colours, H);
        if (plan)
            DrawQuarterChordLines(p, *wing, colours);

        const TCurveContext c{colours.Background, H};
        const bool sectionResults = resultsValid && sectionResultsValid;
        if (layers.Ca && sectionResults)
            DrawCaCurve(p, *wing, c, layers.CaMinMax);
        // The auxiliary curve is rebuilt with the wing's preset exponent on each render with valid
        // results, before the Γ layer that may draw it.
        if (resultsValid)
            ComputeCirculationCurve(*wing, wing->CirculationPreset, layers.AuxiliaryIntegral);
        if (layers.Gamma && resultsValid)
            DrawGammaCurve(p, *wing, c, layers.Auxiliary);
        if (layers.Cwi && resultsValid)
            DrawCwiCurve(p, *wing, c);
        if (layers.Cwv && sectionResults)
            DrawCwvCurve(p, *wing, c);
        if (layers.Cwg && sectionResults)
            DrawCwgCurve(p, *wing, c);
        if (layers.AlphaI && resultsValid)
            DrawAlphaICurve(p, *wing, c);
        if (layers.Re && resultsValid)
            DrawReCurve(p, *wing, c);

        // The marker comes after the curves so the bar lies over them; its snapped pixels go back
        // to the caller.
        DrawMarker(p, *wing, layers.MarkerCross, resultsValid, markerX, markerY, W, H, colours.Background);
        if (layers.FlapLabels)
            DrawFlapAngleLabels(p, *wing, colours);

        // Point markers are placed relative to the wing's position; XS and XN sit at aircraft y =
        // 0.
        const TPointMarkerCodes codes = PointMarkerCodes(a.CgPosition.x, a.NeutralPointX, a.LiftCentreY);
        const PUNKT3D &P = wing->Position;
        if (layers.XD && resultsValid)
            DrawPointMarker(p, *wing, a.CgPosition.x - P.x, a.LiftCentreY - P.y, texts.XD, codes.XD,
                            ColourOf(0x26B8E8));
        if (layers.XS && resultsValid)
            DrawPointMarker(p, *wing, a.CgPosition.x - P.x, -P.y, texts.XS, codes.XS, ColourOf(0xFF80FF));
        if (layers.XN && resultsValid)
            DrawPointMarker(p, *wing, a.NeutralPointX - P.x, -P.y, texts.XN, codes.XN, ColourOf(0xFFFF00));
    }
    // The sideslip warning lies outside the scaled branch, so it shows even for a wing without
    // extent.
    if (a.Beta != 0.0)
        DrawSideslipWarning(p, texts.Sideslip, W, H);
    // The scale is tested again here because this call lies outside the branch that set it.
    if (wing->ViewScale > 0.0 && layers.Bubbles && resultsValid && sectionResultsValid)
        DrawBubbleWarnings(p, *wing, TCurveContext{colours.Background, H});
}
