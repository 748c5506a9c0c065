// Draws a profile contour into a rectangle of width W and height H: the chord
// from x 0 to 1 spans W - 20 pixels from a left margin of 10, the chord line
// lies at half the height. Used by the profile windows' previews.
#pragma once

#include <QColor>

class QPainter;
class TProfil;

// clear fills (1, 1)-(W-1, H-1) white; frame (with clear) draws a black frame
// around the rectangle. A profile of fewer than 3 points draws no contour.
void DrawProfile(QPainter &p, const TProfil &profile, int W, int H, const QColor &colour, bool clear, bool frame);
