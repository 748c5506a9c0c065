#include "Propeller_Verteilung.h"

#include <algorithm>
#include <cmath>

namespace zezizod {

namespace {

constexpr unsigned Navy = 0x000080, Olive = 0x808000, Red = 0xFF0000, Teal = 0x008080, White = 0xFFFFFF,
                   Lime = 0x00FF00, Blue = 0x0000FF, Yellow = 0xFFFF00;

// The integer part; values far off the window (or not finite) are held at a
// distance the drawing can still handle.
int Pixel(double v)
{
    constexpr double Far = 100000;
    if (!(v > -Far))
        return -static_cast<int>(Far);
    if (!(v < Far))
        return static_cast<int>(Far);
    return static_cast<int>(std::trunc(v));
}

} // namespace

DistributionPlot PlanDistributions(int width, int height, const Inputs &in, SlipTable &table,
                                   const Distributions &curves, int textHeight)
{
    DistributionPlot p;
    const double W = width, H = height;
    const double x0 = 0.05 * W, x1 = 0.75 * W, y0 = 0.8 * H, y1 = 0.1 * H;
    const double D = in.D, D0 = in.D0;
    const double h = D > 0 ? D0 / D * (x1 - x0) : 0;
    p.x0 = Pixel(x0);
    p.x1 = Pixel(x1);
    p.y0 = Pixel(y0);
    p.y1 = Pixel(y1);
    p.h = Pixel(h);

    if (std::isfinite(h) && h > 0) {
        p.SpinnerShown = true;
        p.Spinner = {Pixel(x0), Pixel(y0 - 2 * h), Pixel(h), Pixel(2 * h)};
    }
    // A blade without a profiled part (D = D0) has no picture.
    const double bladeLength = x1 - x0 - h;
    const double bladeHeight = in.t * 0.75 / ((D - D0) / 2) * bladeLength;
    if (D > D0 && std::isfinite(bladeHeight) && bladeHeight > 0 && bladeLength > 0) {
        p.BladeShown = true;
        p.Blade = {Pixel(x0 + h), Pixel(y0 - bladeHeight), Pixel(bladeLength), Pixel(bladeHeight)};
    }

    if (curves.Thrust.Values.empty() || !(D > 0))
        return p;
    p.Curves = true;

    auto yOf = [&](double v, double m) { return Pixel(y0 - v / m * (y0 - y1)); };
    double K = 0;
    auto add = [&](const char *label, unsigned colour, std::vector<PlotPoint> points) {
        PlotCurve c;
        c.Label = label;
        c.Colour = colour;
        c.Points = std::move(points);
        c.LegendTop = Pixel(y1 + K * textHeight);
        K += 1.5;
        p.Lines.push_back(std::move(c));
    };

    // Recorded series: from the hub edge at the first value, then every third.
    auto recorded = [&](const RecordedSeries &s) {
        std::vector<PlotPoint> pts;
        const std::size_t n = s.Values.size();
        pts.push_back({Pixel(x0 + h), yOf(s.Values.front(), s.Maximum)});
        for (std::size_t i = 1; i < n; i += 3)
            pts.push_back({Pixel(x0 + h + double(i) / double(n) * (x1 - x0 - h)), yOf(s.Values[i], s.Maximum)});
        return pts;
    };
    if (curves.Thrust.Maximum > 0)
        add("dF/dF max [%]", Navy, recorded(curves.Thrust));
    if (curves.Power.Maximum > 0 && !curves.Power.Values.empty())
        add("dP/dP max [%]", Olive, recorded(curves.Power));

    const BladeModel model(in, table);
    // The first sampled radius in per cent of the tip's: beyond 100 there is
    // none (a hub some 10^8 times the diameter overflowed the int, and the
    // curves ran from its most negative value).
    const double hubShare = std::trunc(100 * D0 / D);
    const int u0 = hubShare < 100 ? static_cast<int>(std::max(hubShare, 0.0)) : 100;
    auto sampled = [&](double m, auto &&value) {
        std::vector<PlotPoint> pts;
        pts.push_back({Pixel(x0 + h), yOf(value(D0 / 2), m)});
        for (int u = u0; u < 100; u += 3)
            pts.push_back({Pixel(x0 + u / 100.0 * (x1 - x0)), yOf(value(u / 100.0 * D / 2), m)});
        return pts;
    };
    double vMax = 0;
    for (int u = u0; u <= 99; ++u)
        vMax = std::max(vMax, model.InducedSpeed(u / 100.0 * D / 2));

    add("Re-Korrektur [%]", Red, sampled(1, [&](double r) { return model.ReynoldsFactor(r); }));
    // Without a positive induced speed the two jet-speed curves have no scale.
    if (vMax > 0 && std::isfinite(vMax)) {
        add("|rel. Strahlgeschw. [%]|", Teal, sampled(vMax, [&](double r) { return model.InducedSpeed(r); }));
        add("|ind. Strahlgeschw. [%]|", White, sampled(vMax, [&](double r) { return model.SlipSpeed(-10, r); }));
    }
    add("Anströmwinkel [ °]", Lime, sampled(Pi * 100 / 180, [&](double r) { return model.AngleOfAttack(r); }));
    add("ca [%]", Blue, sampled(1, [&](double r) { return model.LiftCoefficient(r); }));
    add("cw [%]", Yellow, sampled(1, [&](double r) { return model.DragCoefficient(r); }));
    return p;
}

} // namespace zezizod
