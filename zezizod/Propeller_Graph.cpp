/*
 * Shows the "relative Verteilungen" window. It collects thrust and power values passed to
 * PlotDistributions, plans a layout from the main window's fields and table through
 * PlanDistributions, and keeps the result in FPlot. Rebuild does the planning and places the
 * spinner and blade pictures as child widgets; the transparent TPlotLayer above them calls
 * PaintPlot to draw axes, curves and legend from FPlot. Field changes and resizes restart a
 * single-shot timer, so a burst of edits leads to one delayed rebuild, while showing the window
 * rebuilds at once.
 */
#include "Propeller_Graph.h"

#include "Propeller1.h"
#include "Propeller_Dialogteile.h"
#include "Routinen.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <functional>

using namespace zezizod;

// The global window pointer; it stays null until it is assigned elsewhere.
TWin2 *Win2 = nullptr;

namespace {
// The pictures of the spinner and the blade are drawn stretched over their
// places; beyond this many pixels a side they would only cost memory.
constexpr int MaxPictureSide = 2000;

// The axes, curves and legend lie on a transparent layer above the spinner
// and blade pictures: curves with small values run across the blade.
class TPlotLayer : public QWidget {
public:
    TPlotLayer(QWidget *parent, std::function<void(QPainter &)> paint) : QWidget(parent), FPaint(std::move(paint))
    {
        setObjectName(QStringLiteral("PlotLayer"));
        // Mouse events pass through to the widgets below, and with no background fill the pictures
        // below stay visible.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        FPaint(p);
    }

private:
    std::function<void(QPainter &)> FPaint;
};

} // namespace

TWin2::TWin2() : TForm(QStringLiteral("Win2"))
{
    SetCaption(QStringLiteral("relative Verteilungen"));
    setFont(WindowFont());
    resize(481, 361);
    Image_Spinner = new TImage(this, QStringLiteral("Image_Spinner"));
    Image_Spinner->hide();
    Image_Prop = new TImage(this, QStringLiteral("Image_Prop"));
    Image_Prop->hide();
    // The layer is a child of this window, so the captured this outlives it.
    FPlotLayer = new TPlotLayer(this, [this](QPainter &p) { PaintPlot(p); });
    FPlotLayer->setGeometry(rect());
    // Raised above the pictures created before it; resizeEvent keeps its geometry matched to the
    // window.
    FPlotLayer->raise();
    Timer1 = new TTimer(this, QStringLiteral("Timer1"), 800, false);
    // Single-shot, so each restart yields one Timer1Timer call.
    Timer1->setSingleShot(true);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    OnClose = [this] { FormClose(); };
}

// Mode 0 hides the window and clears both series, 1 adds a thrust value, 3 adds a power value, 9
// and 10 each rebuild, and every other mode is ignored.
void TWin2::PlotDistributions(int mode, double value)
{
    switch (mode) {
    case 0:
        Hide();
        Series.Thrust.Reset();
        Series.Power.Reset();
        break;
    case 1: Series.Thrust.Add(value); break;
    case 3: Series.Power.Add(value); break;
    case 9:
    case 10: Rebuild(); break;
    default: break;
    }
}

void TWin2::FieldsChanged()
{
    // A hidden window ignores field changes; showEvent rebuilds when it appears.
    if (isVisible())
        Timer1->SetEnabled(true);
}

void TWin2::Timer1Timer()
{
    Timer1->SetEnabled(false);
    // Both calls rebuild, so the window is planned twice in a row.
    PlotDistributions(9, 0);
    PlotDistributions(10, 0);
}

void TWin2::FormClose()
{
    // Closing this window unchecks the main window's checkbox so the two stay in step.
    if (Win1 && Win1->CheckBox_Fa->Checked())
        Win1->CheckBox_Fa->SetChecked(false);
}

void TWin2::Rebuild()
{
    Inputs in;
    // With no main window, or a field that is no number, the plot is empty and both pictures are
    // hidden.
    bool valid = Win1 != nullptr;
    if (valid) {
        try {
            in = ConvertInputs(Win1->Fields());
        } catch (const EConvertError &) {
            valid = false; // a field being typed: nothing to draw from
        }
    }
    FLegendFont = font();
    // The legend column's width: for a width of 481 this is 481 - 360 - 8 = 113 pixels.
    const int room = width() - static_cast<int>(0.75 * width()) - 8;
    // The legend font shrinks by 1 pt until the widest label fits, but not below 6 pt.
    while (FLegendFont.pointSize() > 6 &&
           QFontMetrics(FLegendFont).horizontalAdvance(QStringLiteral("|rel. Strahlgeschw. [%]|")) > room)
        FLegendFont.setPointSize(FLegendFont.pointSize() - 1);
    if (valid) {
        // The legend's line height lets the plan space the legend entries.
        FPlot = PlanDistributions(width(), height(), in, Win1->Table(), Series, QFontMetrics(FLegendFont).height());
    } else {
        FPlot = DistributionPlot{};
    }
    Image_Spinner->setVisible(FPlot.SpinnerShown);
    if (FPlot.SpinnerShown) {
        const PlotRect &r = FPlot.Spinner;
        Image_Spinner->setGeometry(r.Left, r.Top, r.Width, r.Height);
        // Stretched over its place: a hub of metres asked gigabytes for a
        // picture of its full size.
        Image_Spinner->SetPicture(SpinnerPicture(std::clamp(r.Width, 8, MaxPictureSide)));
    }
    Image_Prop->setVisible(FPlot.BladeShown);
    if (FPlot.BladeShown) {
        const PlotRect &r = FPlot.Blade;
        Image_Prop->setGeometry(r.Left, r.Top, r.Width, r.Height);
        // The blade is only capped per side, while the spinner's width above also has a floor of
        // 8.
        Image_Prop->SetPicture(BladePicture(std::min(r.Width, MaxPictureSide), std::min(r.Height, MaxPictureSide)));
    }
    // Both the window's background and the layer's curves must repaint.
    update();
    FPlotLayer->update();
}

void TWin2::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
}

void TWin2::PaintPlot(QPainter &p)
{
    // Without curves nothing is drawn, not even the axes.
    if (!FPlot.Curves)
        return;
    p.setFont(font());
    const DistributionPlot &d = FPlot;
    const QFontMetrics fm = fontMetrics();
    p.setPen(Qt::black);
    // Both axes run 10 pixels past their ends.
    p.drawLine(d.x0 - 10, d.y0, d.x1 + 10, d.y0);
    p.drawLine(d.x0, height() - 10, d.x0, d.y1 - 10);
    const int below = d.y0 + 10 + fm.ascent();
    p.drawText((d.x1 - d.x0) / 2, below, QStringLiteral("relativer Radius R/Rmax"));
    p.drawText(d.x1 - 10, below, QStringLiteral("100%"));
    p.drawText(d.x0 + 2, below, QStringLiteral("0%"));
    const QString r0 = QStringLiteral("R0");
    p.drawText(d.x0 + d.h - fm.horizontalAdvance(r0) / 2, below, r0);
    const QString hundred = QStringLiteral("100");
    p.drawText(d.x0 - 5 - fm.horizontalAdvance(hundred), d.y1 + fm.ascent() / 2, hundred);
    p.drawText(d.x0 - 5 - fm.horizontalAdvance(QStringLiteral("0")), d.y0, QStringLiteral("0"));
    for (int k = 1; k <= 10; ++k) {
        // Ten ticks per axis; k = 5 lies halfway between y0 and y1.
        const int y = static_cast<int>(d.y0 - k / 10.0 * (d.y0 - d.y1));
        p.drawLine(d.x0, y, d.x0 - 5, y);
        const int x = static_cast<int>(d.x0 + k / 10.0 * (d.x1 - d.x0));
        p.drawLine(x, d.y0, x, d.y0 + 5);
    }
    p.setFont(FLegendFont);
    const QFontMetrics lm(FLegendFont);
    for (const PlotCurve &c : d.Lines) {
        // Colour is packed as 0xRRGGBB, so 0xFF0000 gives red.
        const QColor colour((c.Colour >> 16) & 0xFF, (c.Colour >> 8) & 0xFF, c.Colour & 0xFF);
        QPolygon line;
        for (const PlotPoint &pt : c.Points)
            line << QPoint(pt.X, pt.Y);
        p.setPen(QPen(colour, 1));
        p.drawPolyline(line);
        const QString label = QString::fromStdString(c.Label);
        p.setPen(Qt::black);
        p.drawText(d.x1 + 5, c.LegendTop + lm.ascent(), label);
        p.setPen(QPen(colour, 2));
        // A 2-pixel line in the curve's colour, as wide as the label, under its text serves as the
        // legend's key.
        const int ly = c.LegendTop + lm.height();
        p.drawLine(d.x1 + 5, ly, d.x1 + 5 + lm.horizontalAdvance(label), ly);
    }
}

void TWin2::resizeEvent(QResizeEvent *e)
{
    TForm::resizeEvent(e);
    FPlotLayer->setGeometry(rect());
    // Each resize restarts the timer, so the rebuild follows once resizing pauses.
    Timer1->SetEnabled(true);
}

void TWin2::showEvent(QShowEvent *e)
{
    TForm::showEvent(e);
    // Rebuilds at once, because field changes made while the window was hidden were ignored.
    Rebuild();
}
