/*
 * Plots spanwise result curves of a wing. Each strip between adjacent drawing sections gives one
 * point at its mid span, valued from a column of the wing's result table, with row n taken as
 * strip n. A curve's value range comes from its points, or from a Catmull-Rom interpolation of
 * them, and always includes zero. CurveFrameOf turns that range into a TCurveFrame whose factor
 * and baseline map values to rows. Columns come from the wing's plan mapping, so Compute2DExtents
 * must have set scale and origin first. The file also builds the wing's auxiliary circulation
 * curve, a sine-power shape over the span, which the gamma curve can draw in its own frame.
 */
#include "View2DCurves.h"

#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"
#include "View2D.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// Calls fn(a, b) for every strip of the wing, left to right: the two drawing
// sections that bound it, both with points.
template <class Fn> void ForEachStrip(const TFLAECHE &wing, Fn &&fn)
{
    // Strips run through the segments in order, and within each between adjacent drawing sections,
    // so a segment with one section adds none. The n-th call is strip n, which StripPoints and
    // DrawBubbleWarnings read as row n of the results.
    for (const auto &seg : wing.Segments) {
        const auto &d = seg->DrawSections;
        for (std::size_t j = 0; j + 1 < d.size(); ++j)
            fn(*d[j], *d[j + 1]);
    }
}

// An empty section counts as y 0.
double FirstY(const TProfil &s) { return s.PointCount() > 0 ? s.Points.front().Y : 0.0; }

// One point per strip at its span position, valued by `value(row)`.
template <class Value> std::vector<TCurvePoint> StripPoints(const TFLAECHE &wing, Value &&value)
{
    const std::vector<double> ys = StripPositions(wing);
    std::vector<TCurvePoint> points;
    // Stops at whichever runs out first, the strips or the result rows.
    const int rows = std::min<int>(int(ys.size()), wing.Results.RowCount());
    // The two spare slots are for DoubleEnds.
    points.reserve(std::size_t(rows) + 2);
    for (int n = 0; n < rows; ++n)
        points.push_back({ys[std::size_t(n)], value(n)});
    return points;
}

std::vector<TCurvePoint> ColumnPoints(const TFLAECHE &wing, int column, bool rounded)
{
    return StripPoints(wing, [&](int n) {
        const double v = ResultValue(wing, n, column);
        // Rounding to 9 decimals drops rounding noise before the range is taken.
        return rounded ? RoundToDigits(v, 9) : v;
    });
}

// Repeats the first and last point, so each original point can be an inner point of a four-point
// window in InterpolatedRange. Polyline draws the repeats as zero-length lines.
void DoubleEnds(std::vector<TCurvePoint> &points)
{
    if (points.empty())
        return;
    const TCurvePoint first = points.front(), last = points.back();
    points.insert(points.begin(), first);
    points.push_back(last);
}

int Column(const TFLAECHE &wing, double y) { return ColumnOf(wing, y); }

// The zero line spans the wing's y extent at the frame's baseline.
void ZeroLine(QPainter &p, const TFLAECHE &wing, const TCurveFrame &f)
{
    p.drawLine(Column(wing, wing.ViewExtents[2]), f.Baseline, Column(wing, wing.ViewExtents[3]), f.Baseline);
}

void Polyline(QPainter &p, const TFLAECHE &wing, const TCurveFrame &f, const std::vector<TCurvePoint> &points)
{
    // Fewer than two points draw nothing.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        p.drawLine(Column(wing, points[i].Y), f.RowOf(points[i].Value), Column(wing, points[i + 1].Y),
                   f.RowOf(points[i + 1].Value));
}

// A pen with the colour and width of the setting and the given style.
QPen PenWithStyle(const TCurvePen &pen, Qt::PenStyle style)
{
    QPen q = PenOf(pen);
    q.setStyle(style);
    return q;
}

// Changes only the colour; width and style stay as they were.
void SetPenColour(QPainter &p, const QColor &c)
{
    QPen q = p.pen();
    q.setColor(c);
    p.setPen(q);
}

// The common frame of the simple curves: zero line, polyline, then brush and
// pen colour back to the background.
void DrawSimpleCurve(QPainter &p, const TFLAECHE &wing, const TCurveContext &c, std::vector<TCurvePoint> points,
                     int steps, const QPen &zeroPen, const QPen &curvePen)
{
    double lo = 0.0, hi = 0.0;
    // A positive step count takes the range from the interpolated curve, which can reach beyond
    // the points between them; zero takes it from the points alone.
    if (steps > 0)
        InterpolatedRange(points, steps, lo, hi);
    else
        PointRange(points, lo, hi);
    const TCurveFrame f = CurveFrameOf(lo, hi, c.Height);
    p.setPen(zeroPen);
    ZeroLine(p, wing, f);
    p.setPen(curvePen);
    Polyline(p, wing, f, points);
    // Brush and pen colour return to the background, while the pen keeps the curve's style and
    // width.
    p.setBrush(c.Background);
    SetPenColour(p, c.Background);
}

} // namespace

std::vector<double> StripPositions(const TFLAECHE &wing)
{
    std::vector<double> ys;
    // A strip's span position is the mean of the first-point y of its two sections.
    ForEachStrip(wing, [&](const TProfil &a, const TProfil &b) { ys.push_back((FirstY(a) + FirstY(b)) / 2.0); });
    return ys;
}

double ResultValue(const TFLAECHE &wing, int row, int column)
{
    // A missing entry reads as 0; HasResult tells the two cases apart.
    const TErgebnis *e = wing.Results.Get<TErgebnis>(row, column);
    return e ? e->Value : 0.0;
}

bool HasResult(const TFLAECHE &wing, int row, int column) { return wing.Results.Get<TErgebnis>(row, column); }

// Positive values rise above the baseline.
int TCurveFrame::RowOf(double value) const { return Baseline - PixelOf(value * Factor); }

TCurveFrame CurveFrameOf(double smallest, double largest, int height)
{
    TCurveFrame f;
    // Every range built in this file includes 0, so this sum equals largest − smallest.
    const double range = std::abs(largest) + std::abs(smallest);
    // A range without extent, or one beyond any number, gives no scale.
    f.Factor = range > 0.0 && std::isfinite(range) ? (height - 40) / range : 0.0;
    // This leaves 20 pixels at the top and bottom. Height 440, smallest −1 and largest 3 give
    // factor 400/4 = 100 and baseline 440 − 100 − 20 = 320, so 3 sits at row 20 and −1 at row 420.
    f.Baseline = height - PixelOf(std::abs(smallest * f.Factor)) - 20;
    return f;
}

void PointRange(const std::vector<TCurvePoint> &points, double &smallest, double &largest)
{
    // Starting from 0 keeps zero inside the range; with no points, both ends are 0.
    smallest = largest = 0.0;
    for (const TCurvePoint &q : points) {
        largest = std::max(largest, q.Value);
        smallest = std::min(smallest, q.Value);
    }
}

void InterpolatedRange(const std::vector<TCurvePoint> &points, int steps, double &smallest, double &largest)
{
    smallest = largest = 0.0;
    auto take = [&](double v) {
        largest = std::max(largest, v);
        smallest = std::min(smallest, v);
    };
    // Fewer than four points leave the range at 0 and 0.
    for (std::size_t k = 0; k + 3 < points.size(); ++k) {
        const PUNKT3D P[4] = {{points[k].Y, points[k].Value, 0.0},
                              {points[k + 1].Y, points[k + 1].Value, 0.0},
                              {points[k + 2].Y, points[k + 2].Value, 0.0},
                              {points[k + 3].Y, points[k + 3].Value, 0.0}};
        PUNKT3D A, B, C, D, r;
        CatmullRomCoefficients(P[0], P[1], P[2], P[3], A, B, C, D);
        // Each window is sampled at t = 0 and at i/steps for i from 1 to steps, so 10 steps give
        // 11 samples.
        EvalCubicPoint(r, A, B, C, D, 0.0, 2.0);
        take(r.y);
        for (int i = 1; i <= steps; ++i) {
            EvalCubicPoint(r, A, B, C, D, double(i) / steps, 2.0);
            take(r.y);
        }
    }
}

QPen PenOf(const TCurvePen &pen)
{
    // Style indexes these six in order, and a negative width becomes 0.
    static constexpr Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                              Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
    QPen q(ColourOf(ColorToRGB(pen.Color)));
    q.setStyle(styles[std::size_t(pen.Style)]);
    q.setWidth(std::max(0, pen.Width));
    return q;
}

void DrawGammaCurve(QPainter &p, const TFLAECHE &wing, const TCurveContext &c, bool withAuxiliary)
{
    const Qt::PenStyle entryStyle = p.pen().style();
    std::vector<TCurvePoint> points = ColumnPoints(wing, 0, false);
    double lo = 0.0, hi = 0.0;
    PointRange(points, lo, hi);
    // The auxiliary curve widens the range so it shares the frame with the gamma values.
    if (withAuxiliary)
        for (const PUNKT3D &q : wing.CirculationCurve) {
            hi = std::max(hi, q.y);
            lo = std::min(lo, q.y);
        }
    // The circulation is plotted unrounded. A surface that carries no lift
    // (a fin in straight flight) holds only rounding noise of 1e-18, which
    // the scale blew up to the full height; a range that rounds to 0 at the
    // 9 decimals of the other curves counts as none.
    if (RoundToDigits(lo, 9) == 0.0 && RoundToDigits(hi, 9) == 0.0)
        lo = hi = 0.0;
    const TCurveFrame f = CurveFrameOf(lo, hi, c.Height);
    p.setPen(PenWithStyle(GammaCurvePen, Qt::DashDotLine));
    ZeroLine(p, wing, f);
    p.setPen(PenOf(GammaCurvePen));
    Polyline(p, wing, f, points);
    QPen back = p.pen();
    back.setStyle(entryStyle);
    back.setColor(c.Background);
    p.setPen(back);
    p.setBrush(c.Background);
    if (!withAuxiliary)
        return;
    // The auxiliary zero line is drawn again in the target pen, over the dash-dot one.
    p.setPen(PenOf(GammaTargetCurvePen));
    ZeroLine(p, wing, f);
    const auto &aux = wing.CirculationCurve;
    // The auxiliary points carry span position in x and circulation in y.
    for (std::size_t i = 0; i + 1 < aux.size(); ++i)
        p.drawLine(Column(wing, aux[i].x), f.RowOf(aux[i].y), Column(wing, aux[i + 1].x), f.RowOf(aux[i + 1].y));
    // Ends with a one-pixel background pen in the style the painter had on entry.
    QPen end(c.Background);
    end.setStyle(entryStyle);
    end.setWidth(1);
    p.setPen(end);
    p.setBrush(c.Background);
}

void DrawCaCurve(QPainter &p, const TFLAECHE &wing, const TCurveContext &c, bool withMinMax)
{
    std::vector<TCurvePoint> ca = ColumnPoints(wing, 1, true);
    if (!withMinMax) {
        // In this branch the pen stays the curve pen; only the brush returns to the background.
        DoubleEnds(ca);
        double lo = 0.0, hi = 0.0;
        PointRange(ca, lo, hi);
        const TCurveFrame f = CurveFrameOf(lo, hi, c.Height);
        p.setPen(PenWithStyle(CaCurvePen, Qt::DashDotLine));
        ZeroLine(p, wing, f);
        p.setPen(PenOf(CaCurvePen));
        Polyline(p, wing, f, ca);
        p.setBrush(c.Background);
        return;
    }
    // All three lists come from StripPoints over the same wing, so they have equal length and
    // index n is strip n in each.
    const std::vector<TCurvePoint> maxima = ColumnPoints(wing, 18, true);
    const std::vector<TCurvePoint> minima = ColumnPoints(wing, 17, true);
    double lo = 0.0, hi = 0.0;
    // The range is 1.2 times the largest maximum and the smallest minimum, each with 0, which
    // leaves room beyond the limits. The ca values themselves do not widen it.
    for (const TCurvePoint &q : maxima)
        hi = std::max(hi, 1.2 * q.Value);
    for (const TCurvePoint &q : minima)
        lo = std::min(lo, 1.2 * q.Value);
    const TCurveFrame f = CurveFrameOf(lo, hi, c.Height);
    p.setPen(PenWithStyle(CaCurvePen, Qt::DashDotLine));
    ZeroLine(p, wing, f);
    p.setBrush(ColourOf(ColorToRGB(StallPen.Color)));
    SetPenColour(p, ColourOf(ColorToRGB(CaCurvePen.Color)));
    // Stall marks: the strip's width between its limit and its value.
    const double s = wing.ViewScale;
    for (std::size_t n = 0; n < ca.size(); ++n) {
        const double v = ca[n].Value, top = maxima[n].Value, bottom = minima[n].Value;
        double limit;
        // A mark is drawn only where the value passes a positive maximum or falls below a negative
        // minimum.
        if (v > top && top > 0.0)
            limit = top;
        else if (v < bottom && bottom < 0.0)
            limit = bottom;
        else
            continue;
        // Column 5 in pixels: 0.2 at scale 500 gives a half width of 50, so the mark is 100 pixels
        // wide and centred on the strip.
        const int half = PixelOf(ResultValue(wing, int(n), 5) / 2.0 * s);
        const int mid = Column(wing, ca[n].Y);
        // normalized() orders the corners, since the value row may lie above or below the limit
        // row.
        const QRect r = QRect(QPoint(mid - half, f.RowOf(limit)), QPoint(mid + half, f.RowOf(v))).normalized();
        p.fillRect(r, p.brush());
    }
    // The ends are doubled only after the marks, because the marks index ca by strip.
    DoubleEnds(ca);
    p.setPen(PenOf(CaCurvePen));
    Polyline(p, wing, f, ca);
    p.setPen(PenOf(CaMaxCurvePen));
    p.setBrush(c.Background);
    // The limit curves use CaMaxCurvePen and do not get doubled ends.
    Polyline(p, wing, f, maxima);
    Polyline(p, wing, f, minima);
}

void DrawCwiCurve(QPainter &p, const TFLAECHE &wing, const TCurveContext &c)
{
    std::vector<TCurvePoint> points = ColumnPoints(wing, 2, true);
    DoubleEnds(points);
    // The range takes ten steps per window.
    DrawSimpleCurve(p, wing, c, points, 10, PenWithStyle(CwiCurvePen, Qt::DashDotLine), PenOf(CwiCurvePen));
}

void DrawCwvCurve(QPainter &p, const TFLAECHE &wing, const TCurveContext &c)
{
    std::vector<TCurvePoint> points = ColumnPoints(wing, 19, true);
    DoubleEnds(points);
    DrawSimpleCurve(p, wing, c, points, 1, PenWithStyle(CwvCurvePen, Qt::DashDotLine), PenOf(CwvCurvePen));
}

void DrawCwgCurve(QPainter &p, const TFLAECHE &wing, const TCurveContext &c)
{
    // Uses the sum of columns 2 and 19 only where both exist; otherwise the value is 0.
    std::vector<TCurvePoint> points = StripPoints(wing, [&](int n) {
        if (!HasResult(wing, n, 2) || !HasResult(wing, n, 19))
            return 0.0;
        return RoundToDigits(ResultValue(wing, n, 2) + ResultValue(wing, n, 19), 9);
    });
    DoubleEnds(points);
    DrawSimpleCurve(p, wing, c, points, 1, PenWithStyle(CwgCurvePen, Qt::DashDotLine), PenOf(CwgCurvePen));
}

void DrawAlphaICurve(QPainter &p, const TFLAECHE &wing, const TCurveContext &c)
{
    // The curve keeps the pen style the previous layer left.
    const Qt::PenStyle entryStyle = p.pen().style();
    std::vector<TCurvePoint> points = ColumnPoints(wing, 3, true);
    DoubleEnds(points);
    // The zero line takes the setting's own style rather than dash-dot.
    DrawSimpleCurve(p, wing, c, points, 10, PenOf(AlphaICurvePen), PenWithStyle(AlphaICurvePen, entryStyle));
}

void DrawReCurve(QPainter &p, const TFLAECHE &wing, const TCurveContext &c)
{
    // No doubled ends here, and the range comes from the points alone.
    DrawSimpleCurve(p, wing, c, ColumnPoints(wing, 9, true), 0, PenWithStyle(ReCurvePen, Qt::DashDotLine),
                    PenOf(ReCurvePen));
}

void DrawBubbleWarnings(QPainter &p, const TFLAECHE &wing, const TCurveContext &c)
{
    const Qt::PenStyle entryStyle = p.pen().style();
    // The entry width is used for the warning triangles and returns at the end.
    const int width = p.pen().width();
    int n = 0;
    ForEachStrip(wing, [&](const TProfil &a, const TProfil &b) {
        // The row counts every strip, skipped ones included, so it stays strip n.
        const int row = n++;
        if (a.PointCount() == 0 || b.PointCount() == 0 || !HasResult(wing, row, 29))
            return;
        const double upper = ResultValue(wing, row, 29), lower = ResultValue(wing, row, 30);
        const int cx = ColumnOf(wing, (a.Points.front().Y + b.Points.front().Y) / 2.0);
        // The mark's column is the strip's mid span; its row is the mean of the two sections'
        // last-point x.
        const int cy = RowOf(wing, (a.Points.back().X + b.Points.back().X) / 2.0);
        auto pen = [&](const TCurvePen &setting) {
            QPen q(ColourOf(ColorToRGB(setting.Color)));
            q.setWidth(width);
            p.setPen(q);
        };
        // Exactly 1.0 flags a warning; column 30 reads as 0 when it is missing.
        if (upper == 1.0) {
            pen(BubbleWarningUpperPen);
            // A closed triangle 4 pixels wide, 5 to 11 pixels above the row. The upper one points
            // up and the lower one, in the same box, points down.
            const QPoint t[] = {{cx + 2, cy - 5}, {cx - 2, cy - 5}, {cx, cy - 11}, {cx + 2, cy - 5}};
            p.drawPolyline(t, 4);
        }
        if (lower == 1.0) {
            pen(BubbleWarningLowerPen);
            const QPoint t[] = {{cx + 2, cy - 11}, {cx - 2, cy - 11}, {cx, cy - 5}, {cx + 2, cy - 11}};
            p.drawPolyline(t, 4);
        }
    });
    QPen back(c.Background);
    back.setStyle(entryStyle);
    back.setWidth(width);
    p.setPen(back);
    p.setBrush(c.Background);
}

double CirculationShapeIntegral(double exponent, double halfSpan)
{
    // A trapezoid sum of sin(t)^exponent against y = halfSpan·cos t as t falls from π in steps of
    // π/50, so y runs from −halfSpan upwards and every width is positive. For exponent 1, the
    // first 50 trapezoids approximate half an ellipse, about π·halfSpan/2.
    const double step = Pi / 50.0;
    auto g = [&](double t) { return RealPower(std::sin(t), exponent); };
    auto y = [&](double t) { return halfSpan * std::cos(t); };
    double sum = 0.0, theta = Pi;
    do {
        sum += (g(theta) + g(theta - step)) * (y(theta - step) - y(theta)) / 2.0;
        theta -= step;
    } while (theta >= -Pi / 100.0);
    return sum;
}

void ComputeCirculationCurve(TFLAECHE &wing, double exponent, bool integralMode)
{
    // The span limits come from the first point of every non-empty drawing section.
    double ymin = 1e10, ymax = -1e10;
    for (const auto &seg : wing.Segments)
        for (const auto &s : seg->DrawSections)
            if (s->PointCount() > 0) {
                ymin = std::min(ymin, s->Points.front().Y);
                ymax = std::max(ymax, s->Points.front().Y);
            }
    wing.CirculationCurve.clear();
    if (ymin > ymax)
        return; // no sections: no span to lay a curve over
    const double y0 = (ymin + ymax) / 2.0;
    // This is half the span when the limits straddle zero: y from −2 to 4 gives y0 = 1 and h = 3.
    const double h = (std::abs(ymax) + std::abs(ymin)) / 2.0;
    double amplitude;
    if (!integralMode) {
        int segment = 0, strip = 0;
        // Takes the row of the strip found at mid span; the segment index is not used.
        wing.FindSectionAt(y0, segment, strip);
        amplitude = ResultValue(wing, strip, 0);
    } else {
        double circulation = 0.0;
        // Column 0 times column 5 summed over all rows, then divided by the shape's integral so
        // the curve matches that sum.
        for (int row = 0; row < wing.Results.RowCount(); ++row)
            circulation += ResultValue(wing, row, 0) * ResultValue(wing, row, 5);
        // A shape without area (or beyond any number) scales to nothing.
        amplitude = Quotient(circulation, CirculationShapeIntegral(exponent, h));
    }
    double theta = Pi;
    // Makes 51 points from y0 − h (θ = π) to y0 + h (θ = 0); the shape's sin θ = 1 falls at y0.
    do {
        wing.CirculationCurve.push_back({y0 + h * std::cos(theta), amplitude * RealPower(std::sin(theta), exponent), 0.0});
        theta -= Pi / 50.0;
    } while (theta >= -Pi / 100.0);
}
