#pragma once
// Curves of a wing's spanwise results laid over its plan view: every curve
// shares the plan's span axis and has its own vertical scale, fitted to the
// picture's height. Also the auxiliary circulation curve and the bubble
// warnings.
#include "SettingsFile.h"

#include <QColor>
#include <QPen>

#include <vector>

class QPainter;
class TFLAECHE;

// One point of a curve: a span position [m] and a value.
struct TCurvePoint {
    double Y = 0.0;
    double Value = 0.0;
};

// The span positions of the wing's strips in the order of its result rows:
// the mean y of the two drawing sections that bound each strip.
std::vector<double> StripPositions(const TFLAECHE &wing);

// The value of a result cell; 0 where the cell is missing.
double ResultValue(const TFLAECHE &wing, int row, int column);
bool HasResult(const TFLAECHE &wing, int row, int column);

// The vertical scale of a curve: factor f [px per unit] and the row of the
// value 0. The range always holds 0, so the smallest value lands on row
// height - 20 and the largest on row 20; a range of nothing gives f = 0.
struct TCurveFrame {
    double Factor = 0.0;
    int Baseline = 0;
    int RowOf(double value) const;
};
TCurveFrame CurveFrameOf(double smallest, double largest, int height);

// Smallest and largest value of the points, the range starting at 0.
void PointRange(const std::vector<TCurvePoint> &points, double &smallest, double &largest);
// The same over a Catmull-Rom spline through the points, sampled `steps`
// times per interval (t = 0 and t = i / steps): the spline may overshoot.
void InterpolatedRange(const std::vector<TCurvePoint> &points, int steps, double &smallest, double &largest);

// The pen of a curve setting.
QPen PenOf(const TCurvePen &pen);

// What a curve layer reads besides the wing.
struct TCurveContext {
    QColor Background{Qt::white};
    int Height = 0;
};

void DrawGammaCurve(QPainter &p, const TFLAECHE &wing, const TCurveContext &c, bool withAuxiliary);
void DrawCaCurve(QPainter &p, const TFLAECHE &wing, const TCurveContext &c, bool withMinMax);
void DrawCwiCurve(QPainter &p, const TFLAECHE &wing, const TCurveContext &c);
void DrawCwvCurve(QPainter &p, const TFLAECHE &wing, const TCurveContext &c);
void DrawCwgCurve(QPainter &p, const TFLAECHE &wing, const TCurveContext &c);
void DrawAlphaICurve(QPainter &p, const TFLAECHE &wing, const TCurveContext &c);
void DrawReCurve(QPainter &p, const TFLAECHE &wing, const TCurveContext &c);
// Small triangles ahead of the leading edge where a strip's bubble flag is
// exactly 1: pointing upstream for the upper side, downstream for the lower.
void DrawBubbleWarnings(QPainter &p, const TFLAECHE &wing, const TCurveContext &c);

// The shape integral of the auxiliary curve: the trapezoid sum of
// sin(theta)^exponent over y = y0 + halfSpan * cos(theta), theta from pi down
// in steps of pi / 50 until past 0.
double CirculationShapeIntegral(double exponent, double halfSpan);

// Rebuilds the wing's auxiliary circulation curve (51 points from the left
// to the right end of the span) with the shape exponent: through the
// computed circulation at mid-span, or (integral mode) enclosing the same
// area as the computed circulation. Draws nothing.
void ComputeCirculationCurve(TFLAECHE &wing, double exponent, bool integralMode);
