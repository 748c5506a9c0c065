#pragma once
// The whole picture of the 2D view, built layer by layer from the aircraft:
// plan view, result curves, marker bar, labels, point markers and warnings.
#include <QImage>
#include <QString>

class TFLUGZEUG;

// What the view's toggles ask to be drawn.
struct T2DLayers {
    bool Outline = false;      // outlines of every wing
    bool Sections = false;     // section lines (with flap areas and quarter-chord lines)
    bool Grid = true;          // panel grid (with flap areas and quarter-chord lines)
    bool FlapLabels = false;
    bool XD = false, XS = false, XN = false;
    bool Gamma = false, Auxiliary = false, AuxiliaryIntegral = false;
    bool Ca = false, CaMinMax = true;
    bool Cwi = false, Cwv = false, Cwg = false;
    bool AlphaI = false, Re = false, Bubbles = false;
    bool MarkerCross = false;  // the marker bar drawn as a cross
};

// The numbered texts the picture writes.
struct T2DTexts {
    QString Sideslip;          // output text 85
    QString XD, XS, XN;        // output texts 98, 99, 100
};

// Fills the picture with the background colour and draws the current wing
// of the aircraft (none: background only). The marker's pixel is snapped
// onto the wing's span; the auxiliary circulation curve is computed anew
// while the results are valid.
void RenderPlanPicture(QImage &picture, TFLUGZEUG *aircraft, const T2DLayers &layers, const T2DTexts &texts,
                       bool resultsValid, bool sectionResultsValid, int &markerX, int &markerY);
