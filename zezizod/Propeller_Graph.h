#pragma once
// The distribution window: eight spanwise distributions of the last
// calculation over the relative radius, with a picture of spinner and blade.
#include "Forms.h"
#include "MoreControls.h"
#include "Propeller_Verteilung.h"

class QPainter;

class TWin2 : public TForm {
    Q_OBJECT
public:
    TWin2();
    TImage *Image_Spinner;
    TImage *Image_Prop;
    TTimer *Timer1;

    // The series recorded by the last calculation.
    zezizod::Distributions Series;
    // The drawing as it stands (laid out at show, 800 ms after a resize and
    // after a change of the main window's fields).
    const zezizod::DistributionPlot &Plot() const { return FPlot; }

    // 0: hide and reset the series; 1, 3: record a thrust or power value;
    // 9, 10: lay the drawing out again and repaint.
    void PlotDistributions(int mode, double value);
    // The main window's fields changed: lay out again after 800 ms.
    void FieldsChanged();
    void Timer1Timer();
    void FormClose();

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    zezizod::DistributionPlot FPlot;
    QFont FLegendFont; // small enough for the legend to fit beside the plot
    QWidget *FPlotLayer = nullptr; // axes, curves and legend, above the pictures
    void Rebuild();
    void PaintPlot(QPainter &p);
};

extern TWin2 *Win2;
