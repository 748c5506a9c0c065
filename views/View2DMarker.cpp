/*
 * Keeps the wing's marker in two forms, MarkerPosition in metres along the span and the bar's
 * pixel column and row, and converts between them through the wing's ViewScale, ViewOrigin and
 * ViewExtents, so a view computation must have set those first. The setters take the marker from a
 * click, from the current segment or from a typed value. DrawMarker snaps the pixels back onto the
 * clamped span before drawing the bar and, with results, the lift arrow of the strip under it. The
 * readout and StripLineIndex find that strip's text and its line in the values list.
 */
#include "View2DMarker.h"

#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"
#include "View2D.h"
#include "View2DCurves.h"

#include <QPainter>

#include <cmath>
#include <numbers>

double ClampToSpan(const TFLAECHE &wing, double y)
{
    // Extents 2 and 3 are the span's lower and upper y; with -1.5 and 1.5, y = 2 gives 1.5 and y =
    // -3 gives -1.5.
    return std::max(wing.ViewExtents[2], std::min(wing.ViewExtents[3], y));
}

void SetMarkerFromPixel(TFLAECHE &wing, int column, int row)
{
    const double s = wing.ViewScale;
    // The negated test also rejects a scale that is not a number, not just 0 or below; dividing by
    // it would spoil the stored marker.
    if (!(s > 0.0))
        return;
    // Pixels minus the origin, over pixels per metre: origin 200, scale 100 px/m and column 350
    // give 1.5 m.
    wing.MarkerPosition = ClampToSpan(wing, (column - wing.ViewOrigin[0]) / s);
    wing.MarkerFromPixel = (row - wing.ViewOrigin[1]) / s;
}

void CenterMarkerOn(TFLAECHE &wing, int &markerX, int markerY)
{
    const TSEGMENT *seg = wing.GetSegment(wing.CurrentSegment);
    const double s = wing.ViewScale;
    if (!seg || seg->DrawSections.empty() || !(s > 0.0))
        return;
    const TProfil &first = *seg->DrawSections.front(), &last = *seg->DrawSections.back();
    if (first.PointCount() == 0 || last.PointCount() == 0)
        return;
    // Mid-span of the segment: the mean y of the first point of its first and last drawing
    // sections.
    wing.MarkerPosition = (first.Points.front().Y + last.Points.front().Y) / 2.0;
    // The column comes from the unclamped midpoint; DrawMarker later snaps it onto the clamped
    // span.
    markerX = PixelOf(wing.MarkerPosition * s) + wing.ViewOrigin[0];
    wing.MarkerFromPixel = (markerY - wing.ViewOrigin[1]) / s;
    wing.MarkerPosition = ClampToSpan(wing, wing.MarkerPosition);
}

void TypeMarkerPosition(TFLAECHE &wing, double y, int width, int &markerX)
{
    y = ClampToSpan(wing, y);
    wing.MarkerPosition = y;
    markerX = wing.ViewOrigin[0] + PixelOf(y * wing.ViewScale);
    // Panned so the bar lands a margin inside the right edge: width 800, margin 20 and column 850
    // give d = 50, offset -70 and column 780.
    if (markerX > width) {
        const int d = markerX - width;
        wing.ViewOffsetX -= d + wing.ViewMargin;
        markerX -= d + wing.ViewMargin;
    }
    // Column -30 with margin 20 pans the view right by 50 and puts the bar on column 20.
    if (markerX < 0) {
        wing.ViewOffsetX += wing.ViewMargin - markerX;
        markerX = wing.ViewMargin;
    }
}

void DrawMarker(QPainter &p, const TFLAECHE &wing, bool cross, bool resultsValid, int &markerX, int &markerY,
                int width, int height, const QColor &background)
{
    const double s = wing.ViewScale;
    if (s > 0.0) {
        // The round trip pixel to metres, clamp, back to whole pixels keeps the bar on the span;
        // without a scale the pixels stay as given.
        const double y = ClampToSpan(wing, (markerX - wing.ViewOrigin[0]) / s);
        const double x = (markerY - wing.ViewOrigin[1]) / s;
        markerX = PixelOf(y * s) + wing.ViewOrigin[0];
        markerY = PixelOf(x * s) + wing.ViewOrigin[1];
    }
    QPen pen(QColor(0xB0, 0xB0, 0xB0));
    pen.setWidth(1);
    p.setPen(pen);
    p.drawLine(markerX, 0, markerX, height);
    if (cross)
        p.drawLine(0, markerY, width, markerY);

    int segment = 0, k = 0;
    // k is the strip under the marker; the segment found is not used here.
    wing.FindSectionAt(wing.MarkerPosition, segment, k);
    const TErgebnis *force = wing.Results.Get<TErgebnis>(k, 10);
    const TErgebnis *normal = wing.Results.Get<TErgebnis>(k, 11);
    const double gamma = ResultValue(wing, k, 0);
    // The circulation is rounded to 5 decimals, so below about 0.000005 it counts as 0 and no
    // arrow is drawn.
    if (resultsValid && force && normal && std::nearbyint(gamma * 100000.0) / 100000.0 != 0.0) {
        // The strip's normal turned to the side of its lift, seen from the
        // front: y to the right, z up.
        PUNKT3D u;
        // Multiplying by gamma flips the normal when the circulation is negative, so the arrow
        // points to the lift side.
        NormalizePunkt3D(u, gamma * normal->Vector);
        p.setPen(QPen(Qt::black, 1));
        // The arrow runs 10 px to each side of row 50 on the bar; z is subtracted because pixel
        // rows grow downwards.
        const double cx = markerX, cy = 50.0;
        const PUNKT3D head{cx + 10.0 * u.y, cy - 10.0 * u.z, 0.0};
        auto at = [](const PUNKT3D &q) { return QPoint(PixelOf(q.x), PixelOf(q.y)); };
        p.drawLine(at({cx, cy, 0.0}), at({cx - 10.0 * u.y, cy + 10.0 * u.z, 0.0}));
        p.drawLine(at({cx, cy, 0.0}), at(head));
        // Each barb starts 10 px beyond the head and is turned by ±150° around it, so both point
        // back along the shaft.
        for (const double angle : {-5.0 * std::numbers::pi / 6.0, 5.0 * std::numbers::pi / 6.0}) {
            PUNKT3D barb{head.x + 10.0 * u.y, head.y - 10.0 * u.z, 0.0};
            RotateAboutAxis(barb, head, 2, angle);
            p.drawLine(at(head), at(barb));
        }
    }
    // Pen and brush are left in the background colour for whatever is drawn next.
    QPen back(background);
    back.setWidth(1);
    p.setPen(back);
    p.setBrush(background);
}

QString MarkerReadout(const TFLAECHE &wing, const TFLUGZEUG &aircraft, int k, bool resultsValid,
                      const TReadoutCurves &curves, char decimalSeparator, const std::function<QString(int)> &text)
{
    QString out = QStringLiteral(" ") + text(101) + QStringLiteral("=") + QString::number(k);
    if (!resultsValid)
        return out + QStringLiteral("    ") + text(37);
    auto fixed = [&](double v, int decimals) {
        return QString::fromStdString(FloatToStrFixed(v, 0, decimals, decimalSeparator));
    };
    // A value is written only when its curve is switched on and the strip's cell exists.
    auto value = [&](bool on, int column, int textNumber, int decimals, const QString &unit = {}) {
        if (on && HasResult(wing, k, column))
            out += QStringLiteral(" ") + text(textNumber) + QStringLiteral("=") +
                   fixed(ResultValue(wing, k, column), decimals) + unit;
    };
    value(curves.Gamma, 0, 102, 5);
    value(curves.Ca, 1, 103, 5);
    value(curves.Cwi, 2, 104, 5);
    value(curves.Cwv, 19, 105, 5);
    // The total drag is the sum of columns 19 and 2, shown only when both cells exist.
    if (curves.Cwg && HasResult(wing, k, 19) && HasResult(wing, k, 2))
        out += QStringLiteral(" ") + text(106) + QStringLiteral("=") +
               fixed(ResultValue(wing, k, 19) + ResultValue(wing, k, 2), 5);
    value(curves.AlphaI, 3, 107, 5, QStringLiteral("°"));
    value(curves.Re, 9, 108, 0);
    // The bubble and aircraft warnings are appended whatever curves are switched on.
    if (HasResult(wing, k, 24) && ResultValue(wing, k, 24) == 1.0)
        out += QStringLiteral("    ") + text(81);
    if (HasResult(wing, k, 25) && ResultValue(wing, k, 25) == 1.0)
        out += QStringLiteral("    ") + text(82);
    if (aircraft.StaticMargin <= 0.0)
        out += QStringLiteral("    ") + text(38);
    if (aircraft.CA < 0.0)
        out += QStringLiteral("    ") + text(83);
    return out;
}

int StripLineIndex(const QStringList &lines, int k)
{
    // Matching "k)" rather than "k" keeps strip 1 from matching the line of strip 11; the first
    // matching line wins.
    const QString start = QString::number(k) + QLatin1Char(')');
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(start))
            return i;
    return -1;
}
