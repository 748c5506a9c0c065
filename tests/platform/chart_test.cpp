#include "Chart.h"

#include <QLineSeries>
#include <QValueAxis>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A chart of one line through given x values (y = x) that records, at every
// change of an axis' range or tick step, how many ticks the axis would lay
// out at that moment.
struct RecordingChart {
    TChart chart{nullptr, "Chart1"};
    QLineSeries *series = chart.AddLineSeries();
    double mostTicks = 0.0;
    RecordingChart()
    {
        chart.resize(600, 400);
        for (QValueAxis *a : {chart.BottomAxis(), chart.LeftAxis()}) {
            const auto record = [this, a] {
                if (a->tickType() == QValueAxis::TicksDynamic && a->tickInterval() > 0.0)
                    mostTicks = std::max(mostTicks, (a->max() - a->min()) / a->tickInterval());
            };
            QObject::connect(a, &QValueAxis::rangeChanged, record);
            QObject::connect(a, &QValueAxis::tickIntervalChanged, record);
            QObject::connect(a, &QValueAxis::tickTypeChanged, record);
        }
    }
    void Show(std::initializer_list<double> xs)
    {
        series->clear();
        for (double x : xs)
            series->append(x, x);
        chart.DataChanged();
    }
};

}  // namespace

TEST(Chart, AChangeOfScaleNeverLaysOutTheTicksOfTheStepBefore)
{
    // The chart lays out every tick from the axis' range and step as each
    // one is set: a range a million times wider, set before its step, would
    // lay out hundreds of millions of ticks (the window stood still for
    // minutes).
    RecordingChart c;
    const std::initializer_list<double> scales[] = {
        {0.0, 0.01}, {0.0, 1e6}, {-2e-7, 1e-7}, {1e9, 1e9 + 5e8}, {0.0, 0.01}, {-275.0, 0.02},
        // Ticks 2 apart at 1e17 would all fall on one double (the layout
        // never ended): a range that narrow is widened as a single value is.
        {1e17, 1e17 + 10.0},
    };
    for (const auto &xs : scales) {
        c.Show(xs);
        for (const QValueAxis *a : {c.chart.BottomAxis(), c.chart.LeftAxis()}) {
            EXPECT_LE(a->min(), *xs.begin());
            EXPECT_GE(a->max(), *(xs.end() - 1));
            EXPECT_GE((a->max() - a->min()) / a->tickInterval(), 3.0);
            EXPECT_GT(a->tickInterval(), 1e-12 * std::max(std::abs(a->min()), std::abs(a->max())));
        }
    }
    EXPECT_LE(c.mostTicks, 15.0);
}
