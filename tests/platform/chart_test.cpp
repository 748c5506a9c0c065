#include "Chart.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QLineSeries>
#include <QSet>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A chart of one line through given x values (y = x).
struct LineChart {
    TChart chart{nullptr, "Chart1"};
    QLineSeries *series = chart.AddLineSeries();
    LineChart() { chart.resize(600, 400); }
    void Show(std::initializer_list<double> xs)
    {
        series->clear();
        for (double x : xs)
            series->append(x, x);
        chart.DataChanged();
    }
    static QStringList Labels(const QValueAxis *a)
    {
        return qobject_cast<QCategoryAxis *>(const_cast<QValueAxis *>(a))->categoriesLabels();
    }
};

}  // namespace

TEST(Chart, EveryScaleGetsAHandfulOfDistinctTicks)
{
    // A range a million times wider than the one before laid out hundreds of
    // millions of ticks (the window stood still for minutes); ticks 2 apart
    // at 1e17 fell on one double and the layout never ended.
    LineChart c;
    const std::initializer_list<double> scales[] = {
        {0.0, 0.01}, {0.0, 1e6}, {-2e-7, 1e-7}, {1e9, 1e9 + 5e8}, {0.0, 0.01}, {-275.0, 0.02},
        // A range that narrow is widened as a single value is.
        {1e17, 1e17 + 10.0},
        // Ticks that differ only in the seventh digit or beyond.
        {15.00002, 15.00008}, {999999000.0, 1000009000.0}, {0.1234562, 0.1234574},
    };
    for (const auto &xs : scales) {
        c.Show(xs);
        for (const QValueAxis *a : {c.chart.BottomAxis(), c.chart.LeftAxis()}) {
            EXPECT_LE(a->min(), *xs.begin());
            EXPECT_GE(a->max(), *(xs.end() - 1));
            const QStringList labels = LineChart::Labels(a);
            EXPECT_GE(labels.size(), 3) << *xs.begin();
            EXPECT_LE(labels.size(), 13) << *xs.begin();
            EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size()) << *xs.begin();
            // Each label reads as the value it stands at.
            const auto *axis = qobject_cast<QCategoryAxis *>(const_cast<QValueAxis *>(a));
            for (const QString &label : labels) {
                const double at = axis->endValue(label);
                EXPECT_NEAR(label.toDouble(), at, 1e-12 * std::max(1.0, std::abs(at))) << label.toStdString();
            }
        }
    }
}

TEST(Chart, ZeroIsLabelledZero)
{
    // Ticks 0.2 apart from -0.8, added up step by step, put -1.11022e-16
    // where the axis crosses zero.
    LineChart c;
    c.Show({-0.95, 0.85});
    const QStringList expected = {"-0.8", "-0.6", "-0.4", "-0.2", "0", "0.2", "0.4", "0.6", "0.8"};
    for (const QValueAxis *a : {c.chart.BottomAxis(), c.chart.LeftAxis()})
        EXPECT_EQ(LineChart::Labels(a), expected) << LineChart::Labels(a).join(' ').toStdString();
}

TEST(Chart, TickLabelsTakeTheDecimalSeparatorSet)
{
    // Under a German locale the labels read 0.2 beside a readout of 0,2.
    LineChart c;
    c.chart.DecimalSeparator = QLatin1Char(',');
    c.Show({-0.95, 0.85});
    EXPECT_EQ(LineChart::Labels(c.chart.BottomAxis()),
              QStringList({"-0,8", "-0,6", "-0,4", "-0,2", "0", "0,2", "0,4", "0,6", "0,8"}));
}

TEST(Chart, AClickHitsOnlyADrawnPointAndATrembleIsStillAClick)
{
    LineChart c;
    c.Show({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    c.chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c.chart));
    std::vector<std::pair<int, int>> clicks;
    c.chart.OnPointClick = [&](int series, int index) { clicks.emplace_back(series, index); };
    QWidget *v = c.chart.viewport();
    const auto pixel = [&](double x) { return c.chart.GraphToImage({x, x}).toPoint(); };

    // A left press at `from`, moves along `path` and the release at its end.
    const auto press = [v](QPoint from, std::initializer_list<QPoint> path) {
        QTest::mousePress(v, Qt::LeftButton, {}, from);
        for (const QPoint &by : path)
            QTest::mouseMove(v, from + by);
        QTest::mouseRelease(v, Qt::LeftButton, {}, from + *(path.end() - 1));
    };
    // Pressed on a point and released two pixels down and right of it: a
    // click that picks the point, not a zoom into a 2 x 2 pixel rectangle;
    // with a slip of 8 and 1 pixels, still short of a drag but beyond the
    // grab radius of the point, the click is where it was pressed.
    for (const QPoint slip : {QPoint(2, 2), QPoint(8, 1)}) {
        clicks.clear();
        press(pixel(5), {slip});
        EXPECT_FALSE(c.chart.Zoomed()) << slip.x();
        ASSERT_EQ(clicks.size(), 1u) << slip.x();
        EXPECT_EQ(clicks.back(), std::make_pair(0, 5)) << slip.x();
    }

    // A real drag down and right still zooms.
    press(pixel(2), {QPoint(20, 20), QPoint(60, 60)});
    EXPECT_TRUE(c.chart.Zoomed());
    EXPECT_EQ(clicks.size(), 1u);

    // A pan that starts slowly, a pixel a move: the point grabbed stays
    // under the mouse (the moves before the drag began were lost).
    c.chart.ZoomFull();
    QTest::qWait(20);
    const QPoint grab = pixel(5);
    const QPointF grabbed = c.chart.ImageToGraph(grab);
    QTest::mousePress(v, Qt::RightButton, {}, grab);
    for (int dx = 1; dx <= 30; ++dx)
        QTest::mouseMove(v, grab + QPoint(dx, 0));
    QTest::mouseRelease(v, Qt::RightButton, {}, grab + QPoint(30, 0));
    const QPointF now = c.chart.GraphToImage(grabbed);
    EXPECT_NEAR(now.x(), grab.x() + 30, 1.0);
    EXPECT_NEAR(now.y(), grab.y(), 1.0);
    EXPECT_EQ(clicks.size(), 1u);

    // Panned so that the point at 3 lies a few pixels left of the plot area
    // (the area itself moves as the tick labels change, so the pan is
    // corrected once the chart is laid out): a click inside the area, within
    // the grab radius of that point, hits nothing.
    c.chart.SetExtent(QRectF(QPointF(3.0, 1.0), QPointF(7.0, 5.0)));
    QRectF area;
    QPointF hidden;
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(20);
        area = c.chart.PlotArea();
        hidden = c.chart.GraphToImage({3.0, 3.0});
        if (hidden.x() < area.left() - 3.0 && hidden.x() > area.left() - 6.0)
            break;
        const double perUnit = area.width() / c.chart.Extent().width();
        c.chart.SetExtent(c.chart.Extent().translated((hidden.x() - (area.left() - 4.5)) / perUnit, 0.0));
    }
    ASSERT_LT(hidden.x(), area.left() - 3.0);
    ASSERT_GT(hidden.x(), area.left() - 6.0);
    const QPoint inside = QPointF(area.left() + 1.5, hidden.y()).toPoint();
    ASSERT_LE(QLineF(hidden, inside).length(), c.chart.GrabRadius);
    QTest::mouseClick(v, Qt::LeftButton, {}, inside);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks.back(), std::make_pair(-1, -1));
    // The point at 4, drawn, is still hit.
    QTest::mouseClick(v, Qt::LeftButton, {}, c.chart.GraphToImage({4.0, 4.0}).toPoint() + QPoint(3, 0));
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks.back(), std::make_pair(0, 4));
}

TEST(Chart, AWheelStepKeepsThePointUnderTheMouseAlsoWhenTheLabelsChangeWidth)
{
    // The labels of the new scale are narrower or wider than the old ones,
    // the plot area's edge moves, and the point aimed at slid away from the
    // mouse: after some steps it had left the chart.
    LineChart c;
    c.Show({0, 100000, 200000, 300000, 400000, 500000});
    c.chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c.chart));
    QWidget *v = c.chart.viewport();
    const QPointF aimed(1500, 1500);
    const QPointF at = c.chart.GraphToImage(aimed);
    for (int step = 0; step < 60; ++step) {
        QWheelEvent up(at, v->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(v, &up);
        QApplication::processEvents();
        const QPointF now = c.chart.GraphToImage(aimed);
        ASSERT_NEAR(now.x(), at.x(), 1.0) << "step " << step;
        ASSERT_NEAR(now.y(), at.y(), 1.0) << "step " << step;
    }
    EXPECT_LT(c.chart.Extent().width(), 500000 / 100.0);
}
