#pragma once
// The drawing of the distribution window in pixels: axes, the two recorded
// series and six quantities sampled from the blade model over the relative
// radius, the legend, and the places of the spinner and blade pictures.
#include "Propeller_Modell.h"
#include "Propeller_Rechnung.h"

#include <string>
#include <vector>

namespace zezizod {

struct PlotPoint {
    int X = 0;
    int Y = 0;
};

struct PlotRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

struct PlotCurve {
    std::string Label;
    unsigned Colour = 0; // 0xRRGGBB
    std::vector<PlotPoint> Points; // a polyline
    int LegendTop = 0;   // top of the label; the legend line lies one text height lower
};

struct DistributionPlot {
    // Hub axis, tip, value 0 and value 100 %, hub width.
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0, h = 0;
    bool SpinnerShown = false;
    PlotRect Spinner;
    bool BladeShown = false;
    PlotRect Blade;
    bool Curves = false; // axes and curves: only after a calculation recorded thrust
    std::vector<PlotCurve> Lines; // in drawing order, each with its legend entry
};

// Lays out the drawing for a client area of width × height pixels. `in`
// holds the propeller as the main window's fields give it (m); `table` the
// slips of the last solve; `curves` the recorded series of the last
// calculation. textHeight places the legend entries.
DistributionPlot PlanDistributions(int width, int height, const Inputs &in, SlipTable &table,
                                   const Distributions &curves, int textHeight);

} // namespace zezizod
