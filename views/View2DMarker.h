#pragma once
// The marker bar of the 2D view: a span position of the current wing, kept
// in metres per wing and in pixels for the view, the bar and the lift arrow
// it draws, and the readout of the local values at it.
#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;
class TFLAECHE;
class TFLUGZEUG;

// y clamped into the wing's span (its drawing sections' smallest and
// largest y, as last computed for the view).
double ClampToSpan(const TFLAECHE &wing, double y);

// The wing's marker from a pixel of the view: span position from the
// column (clamped), the x the row stands for. Nothing changes while the
// wing has no scale.
void SetMarkerFromPixel(TFLAECHE &wing, int column, int row);

// Puts the marker on the middle of the current segment and gives its column;
// the row keeps its pixel and gets its x anew. Nothing changes for a wing
// without a scale or without that segment's drawing sections.
void CenterMarkerOn(TFLAECHE &wing, int &markerX, int markerY);

// A typed span position: clamped, stored and turned into the bar's column;
// when that lies outside the picture, the view is panned so that the bar is
// the margin inside it.
void TypeMarkerPosition(TFLAECHE &wing, double y, int width, int &markerX);

// Snaps the bar's pixel onto the wing's span and draws it: the vertical bar,
// the cross line when asked, and with results the arrow of the strip's lift
// seen from the front (nothing when its circulation is 0).
void DrawMarker(QPainter &p, const TFLAECHE &wing, bool cross, bool resultsValid, int &markerX, int &markerY,
                int width, int height, const QColor &background);

// The curves switched on in the view, in the readout's order.
struct TReadoutCurves {
    bool Gamma = false, Ca = false, Cwi = false, Cwv = false, Cwg = false, AlphaI = false, Re = false;
};

// The readout line under the view for strip k of the wing: its number and,
// with results, the values of the switched-on curves and the warnings.
// `text` gives the numbered output texts.
QString MarkerReadout(const TFLAECHE &wing, const TFLUGZEUG &aircraft, int k, bool resultsValid,
                      const TReadoutCurves &curves, char decimalSeparator, const std::function<QString(int)> &text);

// The index of the line that starts with "k)" (a strip's line of the values
// list), or -1.
int StripLineIndex(const QStringList &lines, int k);
