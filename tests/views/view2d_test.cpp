// The 2D view's pixel mapping and the plan layers' pixels.
#include "View2D.h"

#include "T_FLAECHE.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A wing from y0 to y1 whose plan is the chord 0..chord at every station.
std::unique_ptr<TFLAECHE> PlanWing(double y0, double y1, double chord, int stations = 2)
{
    auto wing = std::make_unique<TFLAECHE>(0);
    auto seg = std::make_unique<TSEGMENT>();
    for (int i = 0; i < stations; ++i) {
        const double y = y0 + (y1 - y0) * i / (stations - 1);
        auto s = std::make_unique<TProfil>();
        s->AddPoint(chord, y, 0.0); // trailing edge first
        s->AddPoint(chord / 2, y, 0.0);
        s->AddPoint(0.0, y, 0.0);   // leading edge last
        seg->DrawSections.push_back(std::move(s));
    }
    wing->Segments.push_back(std::move(seg));
    return wing;
}

} // namespace

TEST(View2DMapping, PixelsRoundHalvesToEvenAndClampTheAbsurd)
{
    struct Case {
        double v;
        int px;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.49, 2}, {NAN, -1000000}, {INFINITY, 1000000},
                 {-INFINITY, -1000000}, {1e300, 1000000}};
    for (const Case &c : cases)
        EXPECT_EQ(PixelOf(c.v), c.px) << c.v;
    EXPECT_EQ(ColourOf(0xFFFF00), QColor(0, 255, 255)) << "$BBGGRR: cyan";
}

TEST(View2DMapping, FitCentreAndOriginOfAWing)
{
    auto wing = PlanWing(-1.0, 1.0, 0.25);
    ASSERT_TRUE(Compute2DExtents(*wing, 543, 251));
    EXPECT_EQ(wing->ViewScale, 252.0);
    EXPECT_EQ(wing->ViewCentring[0], 19);
    EXPECT_EQ(wing->ViewCentring[1], 94);
    EXPECT_EQ(wing->ViewOrigin[0], 271);
    EXPECT_EQ(wing->ViewOrigin[1], 94);
    EXPECT_EQ(ColumnOf(*wing, 1.0), 523);
    EXPECT_EQ(RowOf(*wing, 0.25), 157);

    // The zoom multiplies the whole fitted scale.
    auto zoomed = PlanWing(-1.0, 1.0, 0.25);
    zoomed->ViewZoom = 1.3;
    ASSERT_TRUE(Compute2DExtents(*zoomed, 2 * 20 + 2 * 97, 2000));
    EXPECT_NEAR(zoomed->ViewScale, 126.1, 1e-9);

    // A right-hand wing keeps its root at the left edge of the fit.
    auto right = PlanWing(0.0, 1.0, 0.25);
    ASSERT_TRUE(Compute2DExtents(*right, 543, 251));
    EXPECT_EQ(right->ViewExtents[2], 0.0);
    EXPECT_EQ(ColumnOf(*right, 0.0), right->ViewCentring[0]);
}

TEST(View2DMapping, AWingWithoutExtentHasNoScale)
{
    TFLAECHE empty(0);
    EXPECT_FALSE(Compute2DExtents(empty, 543, 251));
    EXPECT_EQ(empty.ViewScale, 0.0);
    auto flat = PlanWing(0.0, 0.0, 0.25);
    EXPECT_FALSE(Compute2DExtents(*flat, 543, 251));
    auto tiny = PlanWing(-1.0, 1.0, 0.25);
    EXPECT_FALSE(Compute2DExtents(*tiny, 30, 30)) << "no room inside the margins";
}

TEST(View2DPlan, AxisLineInTheBackgroundsComplementAndCurrentSegmentInTheMarkerColour)
{
    auto wing = PlanWing(-1.0, 1.0, 0.25, 3);
    wing->CurrentSegment = 0;
    ASSERT_TRUE(Compute2DExtents(*wing, 543, 251));
    for (const QColor background : {QColor(Qt::white), QColor(Qt::black)}) {
        QImage img(543, 251, QImage::Format_RGB32);
        img.fill(background);
        QPainter p(&img);
        TPlanColours c{background, QColor(178, 0, 0), QColor(0, 0, 128)};
        DrawSectionLines(p, *wing, c, 251);
        p.end();
        const QColor complement(255 - background.red(), 255 - background.green(), 255 - background.blue());
        // The axis line y = 0 runs down the middle, dash-dot: somewhere near row 40.
        bool axis = false;
        for (int row = 30; row < 50; ++row)
            axis = axis || img.pixelColor(wing->ViewOrigin[0], row) == complement;
        EXPECT_TRUE(axis);
        // The leading edge of the current segment (row of x = 0), at a quarter span.
        EXPECT_EQ(img.pixelColor(ColumnOf(*wing, -0.5), RowOf(*wing, 0.0)), QColor(0, 0, 128));
        wing->CurrentSegment = 5;
        QImage other(543, 251, QImage::Format_RGB32);
        other.fill(background);
        QPainter q(&other);
        DrawSectionLines(q, *wing, c, 251);
        q.end();
        EXPECT_EQ(other.pixelColor(ColumnOf(*wing, -0.5), RowOf(*wing, 0.0)), QColor(178, 0, 0));
        wing->CurrentSegment = 0;
    }
}
