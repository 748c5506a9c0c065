#include "Chart.h"

#include <QApplication>
#include <QChart>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

TChart::TChart(QWidget *parent, const QString &name) : QChartView(new QChart(), parent)
{
    NameControl(this, name);
    QChart *c = chart();
    c->setAnimationOptions(QChart::NoAnimation);
    c->legend()->hide();
    c->setBackgroundBrush(Qt::white);
    c->setBackgroundRoundness(0);
    c->setMargins(QMargins(4, 4, 8, 4));
    FBottom = new QCategoryAxis(c);
    FLeft = new QCategoryAxis(c);
    for (QCategoryAxis *a : {FBottom, FLeft}) {
        a->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        a->setTitleVisible(true);
    }
    c->addAxis(FBottom, Qt::AlignBottom);
    c->addAxis(FLeft, Qt::AlignLeft);
    setRenderHint(QPainter::Antialiasing, false);
    // The owner's marks are painted over the whole chart: a change of the
    // chart's layout repaints all of it, or marks painted at the former plot
    // area stay where the new one no longer paints.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setRubberBand(QChartView::NoRubberBand);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    ZoomFull();
}

void TChart::ClearSeries()
{
    chart()->removeAllSeries();
    FSeries.clear();
}

QLineSeries *TChart::AddLineSeries()
{
    auto *s = new QLineSeries();
    s->setPointsVisible(false);
    chart()->addSeries(s);
    s->attachAxis(FBottom);
    s->attachAxis(FLeft);
    FSeries.push_back(s);
    return s;
}

QRectF TChart::FullExtent() const
{
    double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
    for (const QLineSeries *s : FSeries) {
        if (!s->isVisible())
            continue;
        for (const QPointF &p : s->points()) {
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                continue;
            x0 = std::min(x0, p.x());
            x1 = std::max(x1, p.x());
            y0 = std::min(y0, p.y());
            y1 = std::max(y1, p.y());
        }
    }
    if (x0 > x1) {
        x0 = y0 = 0.0;
        x1 = y1 = 1.0;
    }
    auto widen = [this](double &lo, double &hi) {
        if (!ResolvableRange(lo, hi)) {
            const double half = lo != 0.0 ? std::abs(lo) * 0.1 : 1.0;
            lo -= half;
            hi += half;
        }
        const double m = (hi - lo) * ExtentMargin;
        lo -= m;
        hi += m;
    };
    widen(x0, x1);
    widen(y0, y1);
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

void TChart::ZoomFull()
{
    ApplyExtent(FullExtent());
    FZoomed = false;
}

void TChart::DataChanged()
{
    if (!FZoomed)
        ApplyExtent(FullExtent());
    viewport()->update();
}

QRectF TChart::Extent() const
{
    return QRectF(QPointF(FBottom->min(), FLeft->min()), QPointF(FBottom->max(), FLeft->max()));
}

void TChart::SetExtent(const QRectF &extent)
{
    if (ApplyExtent(extent))
        FZoomed = true;
}

bool TChart::ResolvableRange(double lo, double hi)
{
    // Ticks a sixth of the range apart must still differ in the last digits
    // of a double at the range's values.
    return hi - lo > 1e-9 * std::max(std::abs(lo), std::abs(hi));
}

bool TChart::ApplyExtent(const QRectF &extent)
{
    const QRectF e = extent.normalized();
    if (!std::isfinite(e.width()) || !std::isfinite(e.height()) || !ResolvableRange(e.left(), e.right()) ||
        !ResolvableRange(e.top(), e.bottom()))
        return false;
    const std::pair<QCategoryAxis *, std::pair<double, double>> axes[] = {{FBottom, {e.left(), e.right()}},
                                                                          {FLeft, {e.top(), e.bottom()}}};
    for (const auto &[a, range] : axes) {
        const auto [lo, hi] = range;
        // Ticks at round values (1, 2 or 5 times a power of ten), about six of them.
        const double raw = (hi - lo) / 6.0;
        const double decade = std::pow(10.0, std::floor(std::log10(raw)));
        const double step = raw / decade < 1.5 ? decade : raw / decade < 3.5 ? 2 * decade : raw / decade < 7.5 ? 5 * decade : 10 * decade;
        for (const QString &label : a->categoriesLabels())
            a->remove(label);
        a->setRange(lo, hi);
        // The categories start a step below the range: no tick at its edge.
        a->setStartValue(lo - step);
        // Each tick a whole multiple of the step, so zero is exactly 0;
        // a label that repeats (values beyond a double's digits) is left out.
        // As many digits as tell neighbouring ticks apart: 15.00002 and
        // 15.00004 both read 15 with six.
        const double largest = std::max(std::abs(lo), std::abs(hi));
        const int digits = std::max(6, int(std::floor(std::log10(largest)) - std::floor(std::log10(step))) + 1);
        const double first = std::ceil(lo / step);
        for (int i = 0; i <= 12 && (first + i) * step <= hi; ++i)
            a->append(QString::number((first + i) * step, 'g', digits).replace(QLatin1Char('.'), DecimalSeparator),
                      (first + i) * step);
    }
    viewport()->update();
    return true;
}

QRectF TChart::PlotArea() const
{
    return chart()->plotArea().translated(chart()->pos());
}

QPointF TChart::ImageToGraph(const QPointF &pixel) const
{
    const QRectF a = PlotArea();
    const QRectF e = Extent();
    if (a.width() <= 0.0 || a.height() <= 0.0)
        return e.topLeft();
    return {e.left() + (pixel.x() - a.left()) / a.width() * e.width(),
            e.top() + (a.bottom() - pixel.y()) / a.height() * e.height()};
}

QPointF TChart::GraphToImage(const QPointF &value) const
{
    const QRectF a = PlotArea();
    const QRectF e = Extent();
    return {a.left() + (value.x() - e.left()) / e.width() * a.width(),
            a.bottom() - (value.y() - e.top()) / e.height() * a.height()};
}

bool TChart::PointAt(const QPointF &pixel, int &series, int &index) const
{
    series = index = -1;
    double best = double(GrabRadius) * GrabRadius;
    // A point panned or zoomed out of the plot area is not drawn: the user
    // cannot mean it, however near the click.
    const QRectF shown = PlotArea().adjusted(-0.5, -0.5, 0.5, 0.5);
    for (int s = 0; s < SeriesCount(); ++s) {
        if (!FSeries[std::size_t(s)]->isVisible())
            continue;
        const QList<QPointF> points = FSeries[std::size_t(s)]->points();
        for (int i = 0; i < points.size(); ++i) {
            const QPointF at = GraphToImage(points[i]);
            if (!shown.contains(at))
                continue;
            const QPointF d = at - pixel;
            const double d2 = d.x() * d.x() + d.y() * d.y();
            if (d2 <= best) {
                best = d2;
                series = s;
                index = i;
            }
        }
    }
    return series >= 0;
}

QImage TChart::Picture()
{
    return grab().toImage();
}

void TChart::mousePressEvent(QMouseEvent *e)
{
    if (FDragButton != Qt::NoButton)
        return;
    if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton) {
        FDragButton = e->button();
        FDragStart = FDragLast = e->position();
        FDragging = false;
        if (FDragButton == Qt::RightButton)
            viewport()->setCursor(Qt::ClosedHandCursor);
    }
}

void TChart::mouseMoveEvent(QMouseEvent *e)
{
    const QPointF p = e->position();
    if (FDragButton != Qt::NoButton) {
        // A hand trembling a few pixels during a click is still a click;
        // only a move as far as the platform's drag distance starts a zoom
        // rectangle or a pan.
        if ((p - FDragStart).manhattanLength() >= QApplication::startDragDistance())
            FDragging = true;
        // Until the drag starts the last place stays the press: the first
        // pan step then covers the whole way, and the point grabbed stays
        // under the mouse.
        if (FDragButton == Qt::RightButton && FDragging) {
            const QPointF from = ImageToGraph(FDragLast), to = ImageToGraph(p);
            SetExtent(Extent().translated(from - to));
            FDragLast = p;
        } else if (FDragButton == Qt::LeftButton && FDragging) {
            FDragLast = p;
            viewport()->update();  // the zoom rectangle follows the mouse
        }
    }
    if (OnMouseMove)
        OnMouseMove(e->modifiers(), int(p.x()), int(p.y()));
}

void TChart::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != FDragButton)
        return;
    const Qt::MouseButton button = FDragButton;
    const bool dragged = FDragging;
    FDragButton = Qt::NoButton;
    FDragging = false;
    const QPointF end = e->position();
    if (button == Qt::RightButton) {
        viewport()->setCursor(Qt::ArrowCursor);
        if (OnPanEnd)
            OnPanEnd();
        return;
    }
    if (dragged) {
        if (end.x() > FDragStart.x() && end.y() > FDragStart.y())
            SetExtent(QRectF(ImageToGraph(FDragStart), ImageToGraph(end)));
        else
            ZoomFull();
        viewport()->update();
        return;
    }
    // A click is where it was pressed: a tremble before the release does
    // not move it off the point the user pressed on.
    int series = -1, index = -1;
    PointAt(FDragStart, series, index);
    if (OnPointClick)
        OnPointClick(series, index);
}

void TChart::wheelEvent(QWheelEvent *e)
{
    const double steps = e->angleDelta().y() / 120.0;
    if (steps == 0.0)
        return;
    const double f = std::pow(WheelZoomFactor, steps);
    const QPointF at = e->position();
    const QPointF c = ImageToGraph(at);
    const QRectF x = Extent();
    QRectF target(QPointF(c.x() + (x.left() - c.x()) / f, c.y() + (x.top() - c.y()) / f),
                  QPointF(c.x() + (x.right() - c.x()) / f, c.y() + (x.bottom() - c.y()) / f));
    // The new scale's labels may be wider or narrower and move the plot
    // area's edge: the extent is placed again against the area laid out, so
    // that the point aimed at stays under the mouse (it slid away, step by
    // step, until it had left the chart).
    for (int pass = 0; pass < 3; ++pass) {
        SetExtent(target);
        if (chart()->layout())
            chart()->layout()->activate();
        const QRectF a = PlotArea();
        if (a.width() <= 0.0 || a.height() <= 0.0 || (GraphToImage(c) - at).manhattanLength() < 0.5)
            break;
        target = QRectF(QPointF(c.x() - (at.x() - a.left()) / a.width() * target.width(),
                                c.y() - (a.bottom() - at.y()) / a.height() * target.height()),
                        target.size());
    }
    e->accept();
}

void TChart::drawForeground(QPainter *painter, const QRectF &rect)
{
    QChartView::drawForeground(painter, rect);
    painter->save();
    if (OnAfterDraw)
        OnAfterDraw(*painter, PlotArea());
    if (FDragButton == Qt::LeftButton && FDragging) {
        painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(FDragStart, FDragLast).normalized());
    }
    painter->restore();
}

bool SavePictureFile(const QImage &image, const QString &fileName, const char *format, QString &error,
                     int jpegQuality)
{
    // Only a plain file is replaced: the new file renamed over a pipe or a
    // device (or a link to one) would take its place instead.
    const QFileInfo existing(fileName);
    if (existing.exists() && !existing.isFile()) {
        error = QStringLiteral("Die Datei %1 ist keine gewöhnliche Datei und kann nicht überschrieben werden. "
                               "Bitte unter einem anderen Namen speichern.")
                    .arg(fileName);
        return false;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("Die Datei %1 kann nicht angelegt werden: %2").arg(fileName, file.errorString());
        return false;
    }
    QImageWriter writer(&file, format);
    if (QByteArray(format).toUpper() == "JPG")
        writer.setQuality(jpegQuality);
    if (!writer.write(image)) {
        file.cancelWriting();
        error = QStringLiteral("Das Bild kann nicht in die Datei %1 geschrieben werden: %2")
                    .arg(fileName, writer.errorString());
        return false;
    }
    if (!file.commit()) {
        error = QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}
