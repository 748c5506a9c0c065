#include "Chart.h"

#include <QCategoryAxis>
#include <QLineSeries>
#include <QSet>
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
