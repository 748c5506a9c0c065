#pragma once
// The 2D view's mapping from a wing's frame (metres) to pixels and the
// plan-view layers of a wing, drawn with a QPainter into the view's picture.
#include "Routinen.h"

#include <QColor>

class QPainter;
class TFLAECHE;

// A pixel coordinate from a value in pixels: the nearest integer, halves to
// even; NaN, infinities and values beyond a million pixels are clamped to a
// million pixels off the picture, so nothing absurd reaches the painter.
int PixelOf(double value);

// The colour of a $BBGGRR value.
QColor ColourOf(TColor c);

// Extents, scale, centring and origin of the wing for a picture of
// width x height pixels. False (scale 0) when the wing has no extent in x or
// y, or the picture no room: then nothing of the wing can be drawn.
bool Compute2DExtents(TFLAECHE &wing, int width, int height);

// The pixel column of y and row of x in the wing's frame: each product
// rounded by itself, then the integer origin added.
int ColumnOf(const TFLAECHE &wing, double y);
int RowOf(const TFLAECHE &wing, double x);

// What the plan layers read besides the wing.
struct TPlanColours {
    QColor Background{Qt::white};
    QColor Panel;   // every other segment
    QColor Marker;  // the current segment
};

void DrawPlanOutline(QPainter &p, const TFLAECHE &wing, const TFLAECHE &current);
void DrawSectionLines(QPainter &p, const TFLAECHE &wing, const TPlanColours &c, int height);
void DrawPanelGrid(QPainter &p, const TFLAECHE &wing, const TPlanColours &c, int height);
void DrawQuarterChordLines(QPainter &p, const TFLAECHE &wing, const TPlanColours &c);
void DrawFlapAreas(QPainter &p, const TFLAECHE &wing, const TPlanColours &c);

// One label per segment with a flap: its angle (negated for an inverse flap)
// and "°", centred on the middle of the flap area.
void DrawFlapAngleLabels(QPainter &p, const TFLAECHE &wing, const TPlanColours &c);

// Where the labels of the pressure point, centre of gravity and neutral point
// go: 0 up left, 1 up right, 2 down left, 3 down right. They keep the three
// labels apart whichever side of each other the points lie.
struct TPointMarkerCodes {
    int XD = 0, XS = 0, XN = 0;
};
TPointMarkerCodes PointMarkerCodes(double cg, double np, double liftCentreY);

// A circle at (x, y) of the wing's frame with a cross line, a leader line
// and the label on the fill colour, placed by the code.
void DrawPointMarker(QPainter &p, const TFLAECHE &wing, double x, double y, const QString &label, int code,
                     const QColor &fill);

// Output text 85 in red on white in the bottom right corner.
void DrawSideslipWarning(QPainter &p, const QString &text, int width, int height);
