// A line chart on Qt Charts with the mouse tools the result windows use: a
// point click within a grab radius, zoom by wheel, zoom into a rectangle
// dragged with the left button (any other drag direction restores the full
// extent), pan with the right button. The owner draws its own marks over the
// plot in OnAfterDraw.
#pragma once

#include "Controls.h"

#include <QCategoryAxis>
#include <QChartView>
#include <QImage>
#include <QLineSeries>
#include <QValueAxis>

#include <functional>

class TChart : public QChartView {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
public:
    TChart(QWidget *parent, const QString &name);

    QValueAxis *BottomAxis() const { return FBottom; }
    QValueAxis *LeftAxis() const { return FLeft; }

    // Series, owned by the chart, drawn against both axes.
    void ClearSeries();
    QLineSeries *AddLineSeries();
    int SeriesCount() const { return int(FSeries.size()); }
    QLineSeries *Series(int i) const { return FSeries.at(std::size_t(i)); }

    // The full extent: every point of the shown series, widened by
    // ExtentMargin of its span on each side. After ZoomFull the chart keeps
    // showing the full extent when the points change (call DataChanged),
    // until the user zooms or pans.
    void ZoomFull();
    void DataChanged();
    bool Zoomed() const { return FZoomed; }
    // The axis ranges shown (x: left..right, y: bottom..top).
    QRectF Extent() const;
    // Shows the extent as the user's zoom.
    void SetExtent(const QRectF &extent);

    // The plot area in pixels of the chart, and the conversions between
    // pixels and axis values.
    QRectF PlotArea() const;
    QPointF ImageToGraph(const QPointF &pixel) const;
    QPointF GraphToImage(const QPointF &value) const;
    // The nearest point of a shown series within GrabRadius pixels.
    bool PointAt(const QPointF &pixel, int &series, int &index) const;

    // The chart as it shows on screen.
    QImage Picture();

    // The mark between the whole and the decimal digits of the tick labels.
    QChar DecimalSeparator = QLatin1Char('.');
    double ExtentMargin = 0.02;
    int GrabRadius = 8;
    double WheelZoomFactor = 1.1;

    // Painted over the chart; only paints.
    std::function<void(QPainter &painter, const QRectF &plotArea)> OnAfterDraw;
    TMouseMoveEvent OnMouseMove;
    // A left click that hit a point (-1, -1 when none was hit).
    std::function<void(int series, int index)> OnPointClick;
    TNotifyEvent OnPanEnd;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    QRectF FullExtent() const;
    bool ApplyExtent(const QRectF &extent);
    // Whether lo..hi is wide enough for ticks that differ at its values.
    static bool ResolvableRange(double lo, double hi);
    // Ticks and labels at round values, each computed as a whole multiple
    // of the step (a value axis adds its step up from the first tick, and
    // its zero came out as -5.55112e-17).
    QCategoryAxis *FBottom;
    QCategoryAxis *FLeft;
    std::vector<QLineSeries *> FSeries;
    bool FZoomed = false;
    Qt::MouseButton FDragButton = Qt::NoButton;
    QPointF FDragStart;
    QPointF FDragLast;
    bool FDragging = false;
};

// Writes a picture as "BMP" or "JPG" to a file, replacing it only once the
// new file is complete. False with a German reason when it cannot. A JPEG
// has the given quality (0..100; -1: the image library's default).
bool SavePictureFile(const QImage &image, const QString &fileName, const char *format, QString &error,
                     int jpegQuality = -1);
