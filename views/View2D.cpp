/*
 * Maps a wing's frame to pixels and draws the wing's plan-view layers with a QPainter.
 * Compute2DExtents stores scale, centring and integer origin in the wing. Every layer then maps
 * points through them, y across to columns and x down to rows, so it has to run before any layer.
 * The outline, edge, grid, flap and label layers walk each segment's drawing sections pair by
 * pair. The quarter-chord, flap and flap-label layers end by setting brush and pen to the
 * background colour for whatever draws next.
 */
#include "View2D.h"

#include "T_FLAECHE.h"
#include "T_Profil.h"
#include "OutsideTools.h"
#include "SettingsFile.h"
#include "T_SEGMENT.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>

int PixelOf(double value)
{
    // The bound is far outside any picture yet well inside int, so the conversion below cannot
    // overflow.
    constexpr double limit = 1e6;
    // Written as a negated comparison so that NaN, which fails every comparison, lands here
    // together with minus infinity and everything at or below minus a million.
    if (!(value > -limit))
        return -int(limit);
    if (value > limit)
        return int(limit);
    // Rounds in the current rounding mode, which by default is to nearest with halves to even: 2.5
    // gives 2 and 3.5 gives 4.
    return int(std::nearbyint(value));
}

// The low byte is red, the next green and the third blue; any higher byte is ignored, so 0x0000FF
// gives pure red.
QColor ColourOf(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Span position y runs across the picture and x runs down it: with scale 100 and origin column
// 400, ColumnOf(wing, -0.5) gives 350.
int ColumnOf(const TFLAECHE &wing, double y) { return PixelOf(y * wing.ViewScale) + wing.ViewOrigin[0]; }
int RowOf(const TFLAECHE &wing, double x) { return PixelOf(x * wing.ViewScale) + wing.ViewOrigin[1]; }

bool Compute2DExtents(TFLAECHE &wing, int width, int height)
{
    double *e = wing.ViewExtents; // min x, max x, min y, max y
    // The extents start at zero, so the frame's origin is always inside them: each minimum is at
    // most 0 and each maximum at least 0.
    e[0] = e[1] = e[2] = e[3] = 0.0;
    for (const auto &segment : wing.Segments)
        for (const auto &section : segment->DrawSections) {
            if (!section || section->PointCount() == 0)
                continue;
            double minX = 0.0;
            int index = 0;
            // The lower x limit comes from FindMinX over the section; the upper x limit and both y
            // limits come from the section's first point alone.
            section->FindMinX(minX, index);
            const TKoordinate &first = section->Points.front();
            e[0] = std::min(e[0], minX);
            e[1] = std::max(e[1], first.X);
            e[3] = std::max(e[3], first.Y);
            e[2] = std::min(e[2], first.Y);
        }
    const int m = wing.ViewMargin;
    // Because minimum ≤ 0 ≤ maximum, the sum of the absolute values is the width of the range.
    const double spanY = std::abs(e[2]) + std::abs(e[3]);
    const double spanX = std::abs(e[0]) + std::abs(e[1]);
    // The y span fits the width and the x span the height, each less a margin on both sides.
    // Example: 800 by 600 pixels, margin 20, y from -5 to 5 and x from -0.5 to 1.5 give sy =
    // 760/10 = 76 and sx = 560/2 = 280.
    const double sy = (width - 2.0 * m) / spanY;
    const double sx = (height - 2.0 * m) / spanX;
    // Without extent, or without room, there is no scale to draw with.
    if (!(spanY > 0.0) || !(spanX > 0.0) || !(sy > 0.0) || !(sx > 0.0) || !std::isfinite(wing.ViewZoom)) {
        wing.ViewScale = 0.0;
        return false;
    }
    // The smaller scale wins so both directions fit. It is rounded to whole pixels per unit before
    // the zoom applies, giving 76 × zoom in the example.
    const double s = (sy < sx ? std::nearbyint(sy) : std::nearbyint(sx)) * wing.ViewZoom;
    wing.ViewScale = s;
    // Half the room left beside the scaled extent: (800 − 760)/2 = 20 at zoom 1.
    wing.ViewCentring[0] = (width - PixelOf(std::abs(e[2]) * s + std::abs(e[3]) * s)) / 2;
    wing.ViewCentring[1] = (height - PixelOf(std::abs(e[0]) * s + std::abs(e[1]) * s)) / 2;
    // The origin column lies |min y|·s right of the centred left end, plus the offset: 5·76 + 20 =
    // 400 in the example.
    wing.ViewOrigin[0] = PixelOf(wing.ViewOffsetX + std::abs(e[2]) * s + wing.ViewCentring[0]);
    wing.ViewOrigin[1] = PixelOf(wing.ViewOffsetY + std::abs(e[0]) * s + wing.ViewCentring[1]);
    // Also false when rounding or the zoom leave the scale at zero or below; ViewScale then holds
    // that value.
    return s > 0.0;
}

namespace {

// Alpha is not carried over, so the result is opaque.
QColor Complement(const QColor &c) { return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue()); }

// Every pen set here is one pixel wide, whatever the painter's pen was before.
void SetPen(QPainter &p, const QColor &colour, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour);
    pen.setStyle(style);
    pen.setWidth(1);
    p.setPen(pen);
}

QPoint At(const TFLAECHE &w, const TKoordinate &k) { return {ColumnOf(w, k.Y), RowOf(w, k.X)}; }

// Leading and trailing edges of every strip and the chord lines at the left
// end of the wing and at every segment's right edge; `point` maps a point.
template <class Map, class Colour>
void WalkEdges(QPainter &p, const TFLAECHE &wing, Map &&point, Colour &&colourOf)
{
    // The left-end chord belongs to segment 0 alone. If that segment has fewer than two sections,
    // no left chord is drawn at all.
    bool firstSegment = true;
    for (int si = 0; si < wing.SegmentCount(); ++si) {
        const TSEGMENT &seg = *wing.Segments[si];
        const auto &sections = seg.DrawSections;
        if (sections.size() < 2) {
            firstSegment = false;
            continue;
        }
        // The colour callback runs once for each drawn segment, before any of its lines, so it can
        // choose that segment's pen.
        colourOf(si);
        auto chord = [&](const TProfil &s) {
            if (s.PointCount() > 0)
                p.drawLine(point(s.Points.front()), point(s.Points.back()));
        };
        for (std::size_t j = 0; j + 1 < sections.size(); ++j) {
            const TProfil &a = *sections[j], &b = *sections[j + 1];
            // A pair with an empty section draws neither edge, and the walk goes on with the next
            // pair.
            if (a.PointCount() == 0 || b.PointCount() == 0)
                continue;
            p.drawLine(point(a.Points.back()), point(b.Points.back()));
            p.drawLine(point(a.Points.front()), point(b.Points.front()));
        }
        if (firstSegment)
            chord(*sections.front());
        // Each segment closes with the chord of its last section, so a joint between two segments
        // gets one chord, from the segment on its left.
        chord(*sections.back());
        firstSegment = false;
    }
}

void AxisLine(QPainter &p, const TFLAECHE &wing, const TPlanColours &c, int height)
{
    SetPen(p, Complement(c.Background), Qt::DashDotLine);
    // A vertical dash-dot line through the origin column, 10 pixels short of the top and bottom.
    // It uses the background's complement so it shows on any background.
    p.drawLine(wing.ViewOrigin[0], 10, wing.ViewOrigin[0], height - 10);
}

} // namespace

void DrawPlanOutline(QPainter &p, const TFLAECHE &wing, const TFLAECHE &current)
{
    // Another wing, drawn in light grey with the current wing's scale and origin, so both share
    // one picture.
    SetPen(p, ColourOf(0xC0C0C0));
    const double s = current.ViewScale;
    // The shift between the two wings is built from each position rounded to pixels on its own.
    // Position y shifts columns and position x shifts rows.
    const int dx = PixelOf(wing.Position.y * s) - PixelOf(current.Position.y * s);
    const int dy = PixelOf(wing.Position.x * s) - PixelOf(current.Position.x * s);
    auto point = [&](const TKoordinate &k) {
        return QPoint(PixelOf(k.Y * s) + current.ViewOrigin[0] + dx, PixelOf(k.X * s) + current.ViewOrigin[1] + dy);
    };
    // The colour callback does nothing, so every edge keeps the grey pen.
    WalkEdges(p, wing, point, [](int) {});
}

void DrawSectionLines(QPainter &p, const TFLAECHE &wing, const TPlanColours &c, int height)
{
    AxisLine(p, wing, c, height);
    // The current segment's edges take the marker colour and all others the panel colour.
    WalkEdges(p, wing, [&](const TKoordinate &k) { return At(wing, k); },
              [&](int si) { SetPen(p, si == wing.CurrentSegment ? c.Marker : c.Panel); });
}

void DrawPanelGrid(QPainter &p, const TFLAECHE &wing, const TPlanColours &c, int height)
{
    AxisLine(p, wing, c, height);
    for (int si = 0; si < wing.SegmentCount(); ++si) {
        const auto &sections = wing.Segments[si]->DrawSections;
        SetPen(p, si == wing.CurrentSegment ? c.Marker : c.Panel);
        for (std::size_t j = 0; j + 1 < sections.size(); ++j) {
            const TProfil &a = *sections[j], &b = *sections[j + 1];
            // A section's chordwise lines are drawn while it is the left section of a pair. Only
            // the last pair also draws its right section, so each section of a segment gets its
            // chordwise lines exactly once.
            const bool lastPair = j + 2 == sections.size();
            // Points are matched by index, so point k of one section joins point k of the next. A
            // shorter next section ends those spanwise lines early.
            for (int k = 0; k < a.PointCount(); ++k) {
                if (k < b.PointCount())
                    p.drawLine(At(wing, a.Points[k]), At(wing, b.Points[k]));
                if (k + 1 < a.PointCount()) {
                    p.drawLine(At(wing, a.Points[k]), At(wing, a.Points[k + 1]));
                    if (lastPair && k + 1 < b.PointCount())
                        p.drawLine(At(wing, b.Points[k]), At(wing, b.Points[k + 1]));
                }
            }
        }
    }
}

void DrawQuarterChordLines(QPainter &p, const TFLAECHE &wing, const TPlanColours &c)
{
    SetPen(p, Complement(c.Background), Qt::DotLine);
    const double s = wing.ViewScale;
    // The point a quarter of the way from the last point's x toward the first point's x, taken at
    // the last point's y. A last x of 0, a first x of 0.2 and scale 1000 put it 50 rows below the
    // origin row.
    auto quarter = [&](const TProfil &sec) {
        const TKoordinate &le = sec.Points.back();
        const double xT = sec.Points.front().X;
        return QPoint(PixelOf(le.Y * s) + wing.ViewOrigin[0],
                      PixelOf((xT * s - le.X * s) * 0.25 + le.X * s) + wing.ViewOrigin[1]);
    };
    for (const auto &seg : wing.Segments) {
        const auto &sections = seg->DrawSections;
        if (sections.empty() || sections.front()->PointCount() == 0 || sections.back()->PointCount() == 0)
            continue;
        // One straight line per segment, from its first section's quarter point to its last
        // section's.
        p.drawLine(quarter(*sections.front()), quarter(*sections.back()));
    }
    p.setBrush(c.Background);
    SetPen(p, c.Background);
}

void DrawFlapAreas(QPainter &p, const TFLAECHE &wing, const TPlanColours &c)
{
    for (int si = 0; si < wing.SegmentCount(); ++si) {
        const TSEGMENT &seg = *wing.Segments[si];
        const auto &sections = seg.DrawSections;
        if (sections.empty() || sections.front()->PointCount() == 0 || sections.back()->PointCount() == 0)
            continue;
        double cL = 0.0, cR = 0.0;
        // The chords at the segment's two ends scale the flap depths, which are given in percent.
        wing.GetSegmentChords(si, cL, cR);
        const TKoordinate &a = sections.front()->Points.front();
        const TKoordinate &b = sections.back()->Points.front();
        // Example: first point x 0.3, chord 0.25 and a 20 percent flap put the hinge at 0.3 − 0.05
        // = 0.25.
        const TKoordinate hingeA{a.X - cL * seg.FlapChordLeft / 100.0, a.Y, 0.0};
        const TKoordinate hingeB{b.X - cR * seg.FlapChordRight / 100.0, b.Y, 0.0};
        // A group outside 0 to 99 takes colour 0.
        const int group = seg.FlapGroup >= 0 && seg.FlapGroup < 100 ? seg.FlapGroup : 0;
        const QColor fill = ColourOf(GroupColours[std::size_t(group)]);
        p.setBrush(fill);
        SetPen(p, fill);
        // The flap area is the quadrilateral between the two first points and the two hinge
        // points.
        p.drawPolygon(QPolygon({At(wing, a), At(wing, b), At(wing, hingeB), At(wing, hingeA)}));
        SetPen(p, si == wing.CurrentSegment ? c.Marker : c.Panel);
        // The hinge line is drawn over the fill in the segment's own pen.
        p.drawLine(At(wing, hingeB), At(wing, hingeA));
    }
    p.setBrush(c.Background);
    SetPen(p, c.Background);
}

void DrawSideslipWarning(QPainter &p, const QString &text, int width, int height)
{
    const QFontMetrics fm = p.fontMetrics();
    // The box is exactly the text's size and sits 5 pixels in from the right and bottom edges.
    const QRect r(width - fm.horizontalAdvance(text) - 5, height - fm.height() - 5, fm.horizontalAdvance(text),
                  fm.height());
    p.fillRect(r, Qt::white);
    // This is red, because ColourOf puts 255 in the red byte.
    SetPen(p, ColourOf(255));
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
}

void DrawFlapAngleLabels(QPainter &p, const TFLAECHE &wing, const TPlanColours &c)
{
    const double s = wing.ViewScale;
    const QFontMetrics fm = p.fontMetrics();
    for (int si = 0; si < wing.SegmentCount(); ++si) {
        const TSEGMENT &seg = *wing.Segments[si];
        const auto &sections = seg.DrawSections;
        if (sections.empty() || sections.front()->PointCount() == 0 || sections.back()->PointCount() == 0)
            continue;
        const double angle = seg.FlapInverse ? -seg.FlapAngle : seg.FlapAngle;
        const QString label = PlatformNumberText(angle) + QStringLiteral("°");
        double cL = 0.0, cR = 0.0;
        wing.GetSegmentChords(si, cL, cR);
        const TKoordinate &a = sections.front()->Points.front();
        const TKoordinate &b = sections.back()->Points.front();
        const double hA = a.X - cL * seg.FlapChordLeft / 100.0, hB = b.X - cR * seg.FlapChordRight / 100.0;
        const int w = fm.horizontalAdvance(label), h = fm.height();
        // The centre column between the two ends, less half the label width, with integer halves
        // truncating. Ends at y 0 and 1, scale 100 and a 30-pixel label give 50 − 15 = 35 right of
        // the origin column.
        const int cx = PixelOf(a.Y * s + b.Y * s) / 2 - w / 2;
        // The row averages, for each end, the midpoint between the first point and the hinge, then
        // subtracts half the label height.
        const int cy = (PixelOf(a.X * s + hA * s) / 2 + PixelOf(b.X * s + hB * s) / 2) / 2 - h / 2;
        // A segment whose flap depths both round to zero at 5 decimals gets no label.
        if (RoundToDigits(seg.FlapChordLeft, 5) > 0.0 || RoundToDigits(seg.FlapChordRight, 5) > 0.0) {
            const QRect r(wing.ViewOrigin[0] + cx, wing.ViewOrigin[1] + cy, w, h);
            p.fillRect(r, Qt::white);
            SetPen(p, Qt::black);
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, label);
        }
    }
    p.setBrush(c.Background);
    SetPen(p, c.Background);
}

TPointMarkerCodes PointMarkerCodes(double cg, double np, double liftCentreY)
{
    // A centre of gravity exactly at the neutral point counts as ahead. The lift centre counts as
    // right when its y rounds to zero or more at 4 decimals.
    const bool ahead = cg <= np, right = RoundToDigits(liftCentreY, 4) >= 0.0;
    // Example: cg 0.10, np 0.12 and lift centre y 0.5 give XD 1, XS 3 and XN 2.
    if (ahead)
        return right ? TPointMarkerCodes{1, 3, 2} : TPointMarkerCodes{0, 2, 3};
    return right ? TPointMarkerCodes{3, 1, 0} : TPointMarkerCodes{2, 0, 1};
}

void DrawPointMarker(QPainter &p, const TFLAECHE &wing, double x, double y, const QString &label, int code,
                     const QColor &fill)
{
    const int cx = ColumnOf(wing, y), cy = RowOf(wing, x);
    SetPen(p, Qt::black);
    p.setBrush(fill);
    // A circle about 12 pixels across, centred on the point, with a horizontal line reaching 9
    // pixels to each side.
    p.drawEllipse(QRect(QPoint(cx - 6, cy - 6), QPoint(cx + 6, cy + 6)));
    p.drawLine(cx - 9, cy, cx + 9, cy);
    // Codes 0 and 2 lead 20 pixels left; codes 0 and 1 lead 20 pixels up.
    int dx = code == 0 || code == 2 ? -20 : 20;
    int dy = code == 0 || code == 1 ? -20 : 20;
    p.drawLine(cx, cy, cx + dx, cy + dy);
    const QFontMetrics fm = p.fontMetrics();
    // Moving the box up by its height and left by its width keeps it beyond the leader's end. For
    // code 0, its bottom right corner meets that end.
    if (code == 0 || code == 1)
        dy -= fm.height();
    if (code == 0 || code == 2)
        dx -= fm.horizontalAdvance(label);
    const QRect r(cx + dx, cy + dy, fm.horizontalAdvance(label), fm.height());
    // The label's background is the marker's fill colour.
    p.fillRect(r, fill);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, label);
}
