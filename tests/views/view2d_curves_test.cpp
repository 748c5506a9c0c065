// The 2D view's result curves, marker, readout and pictures, without a window.
#include "PictureExport.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"
#include "View2D.h"
#include "View2DCurves.h"
#include "View2DMarker.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <sys/stat.h>

namespace {

// A wing from y0 to y1 in `strips` equal strips of one segment, chord 0.25;
// `rows` holds the result rows as {column, value} cells.
std::unique_ptr<TFLAECHE> StripWing(double y0, double y1, int strips)
{
    auto wing = std::make_unique<TFLAECHE>(0);
    auto seg = std::make_unique<TSEGMENT>();
    for (int i = 0; i <= strips; ++i) {
        const double y = y0 + (y1 - y0) * i / strips;
        auto s = std::make_unique<TProfil>();
        s->AddPoint(0.25, y, 0.0);
        s->AddPoint(0.0, y, 0.0);
        seg->DrawSections.push_back(std::move(s));
    }
    wing->Segments.push_back(std::move(seg));
    return wing;
}

void SetCell(TFLAECHE &w, int row, int column, double value, PUNKT3D vector = {})
{
    auto *e = new TErgebnis;
    e->Value = value;
    e->Vector = vector;
    w.Results.SetItem(row, column, e);
}

QString Texts(int n) { return QStringLiteral("T%1").arg(n); }

QImage White(int w = 543, int h = 251)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

bool RowHas(const QImage &img, int row, const QColor &c)
{
    for (int x = 0; x < img.width(); ++x)
        if (img.pixelColor(x, row) == c)
            return true;
    return false;
}

} // namespace

TEST(View2DCurves, FrameFitsTheRangeWithZeroInsideIt)
{
    struct Case {
        std::vector<double> values;
        double factor;
        int baseline;
        std::vector<int> rows;
    } cases[] = {
        {{0.2, 0.5, 0.3}, 422.0, 231, {147, 20, 104}},
        {{-0.1, 0.3}, 527.5, 178, {231, 20}},
        {{-0.5, -0.25}, 422.0, 20, {231, 126}}, // all negative: zero line on row 20; -105.5 to even
        {{0.0, 0.0}, 0.0, 231, {231, 231}},     // nothing to scale: everything on row H - 20
    };
    for (const Case &c : cases) {
        std::vector<TCurvePoint> points;
        for (double v : c.values)
            points.push_back({0.0, v});
        double lo, hi;
        PointRange(points, lo, hi);
        const TCurveFrame f = CurveFrameOf(lo, hi, 251);
        EXPECT_DOUBLE_EQ(f.Factor, c.factor);
        EXPECT_EQ(f.Baseline, c.baseline);
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(f.RowOf(c.values[i]), c.rows[i]) << c.values[i];
    }
    // A range beyond any number gives no scale instead of absurd rows.
    EXPECT_EQ(CurveFrameOf(-INFINITY, 1.0, 251).Factor, 0.0);
}

TEST(View2DCurves, InterpolatedRangeTakesTheSplineOvershoot)
{
    // Induced drag 0, 1, 1, 0 with doubled end points.
    const std::vector<TCurvePoint> points = {{0, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 0}, {3, 0}};
    double lo, hi;
    InterpolatedRange(points, 10, lo, hi);
    EXPECT_DOUBLE_EQ(hi, 1.125);
    EXPECT_EQ(lo, 0.0);
    InterpolatedRange(points, 1, lo, hi);
    EXPECT_DOUBLE_EQ(hi, 1.0) << "one step: the samples are the points";
}

TEST(View2DCurves, CurveOfPositiveValuesSpansTheHeightOverItsZeroLine)
{
    auto w = StripWing(-1.0, 1.0, 4);
    for (int r = 0; r < 4; ++r)
        SetCell(*w, r, 2, 0.01 * (r + 1));
    ASSERT_TRUE(Compute2DExtents(*w, 543, 251));
    CwiCurvePen = {0x800080, TPenStyle::psSolid, 1};
    QImage img = White();
    QPainter p(&img);
    DrawCwiCurve(p, *w, TCurveContext{Qt::white, 251});
    p.end();
    const QColor purple(0x80, 0, 0x80);
    EXPECT_TRUE(RowHas(img, 231, purple)) << "zero line on row H - 20";
    EXPECT_FALSE(RowHas(img, 15, purple));
    // The last strip's value is the largest: the curve reaches close to row 20
    // (the spline may overshoot, so not quite).
    bool high = false;
    for (int row = 20; row < 40; ++row)
        high = high || RowHas(img, row, purple);
    EXPECT_TRUE(high);
}

TEST(View2DCurves, CirculationNoiseOfASurfaceWithoutLiftStaysOnTheZeroLine)
{
    // A fin in straight flight: its circulation is rounding noise. Scaled to
    // the full height, it drew a large zig-zag and helper curve.
    auto w = StripWing(-1.0, 1.0, 4);
    const double noise[] = {1.8e-18, 2.1e-18, -1.0e-18, 5.6e-19};
    for (int r = 0; r < 4; ++r) {
        SetCell(*w, r, 0, noise[r]);
        SetCell(*w, r, 5, 0.5);
    }
    ComputeCirculationCurve(*w, 1.0, true);
    ASSERT_TRUE(Compute2DExtents(*w, 543, 251));
    GammaCurvePen = {0x00FF00, TPenStyle::psSolid, 1};
    GammaTargetCurvePen = {0xFF00FF, TPenStyle::psSolid, 1};
    QImage img = White();
    QPainter p(&img);
    DrawGammaCurve(p, *w, TCurveContext{Qt::white, 251}, true);
    p.end();
    // Both on the zero line (the helper curve drawn over the circulation).
    EXPECT_TRUE(RowHas(img, 231, QColor(255, 0, 255)));
    for (int row = 0; row < img.height(); ++row) {
        if (row == 231)
            continue;
        EXPECT_FALSE(RowHas(img, row, QColor(0, 255, 0))) << row;
        EXPECT_FALSE(RowHas(img, row, QColor(255, 0, 255))) << row;
    }
}

TEST(View2DCurves, BubbleTrianglesOnlyForAFlagOfExactlyOne)
{
    auto w = StripWing(-1.0, 1.0, 2);
    ASSERT_TRUE(Compute2DExtents(*w, 543, 251));
    BubbleWarningUpperPen.Color = 0x0000FF;
    BubbleWarningLowerPen.Color = 0xFF0000;
    const QColor red(255, 0, 0), blue(0, 0, 255);
    struct Case {
        double upper, lower;
        bool red, blue;
    } cases[] = {{0.5, 0.5, false, false}, {1.0, 0.0, true, false}, {0.0, 1.0, false, true}};
    for (const Case &c : cases) {
        w->ClearResults();
        for (int r = 0; r < 2; ++r) {
            SetCell(*w, r, 29, c.upper);
            SetCell(*w, r, 30, c.lower);
        }
        QImage img = White();
        QPainter p(&img);
        DrawBubbleWarnings(p, *w, TCurveContext{Qt::white, 251});
        p.end();
        const int cy = RowOf(*w, 0.0);
        bool seenRed = false, seenBlue = false;
        for (int row = cy - 12; row <= cy - 4; ++row) {
            seenRed = seenRed || RowHas(img, row, red);
            seenBlue = seenBlue || RowHas(img, row, blue);
        }
        EXPECT_EQ(seenRed, c.red) << c.upper;
        EXPECT_EQ(seenBlue, c.blue) << c.lower;
    }
}

TEST(View2DCurves, StripAtASpanPosition)
{
    // Strips of 0.25 m from -1: strip 3 ends and strip 4 starts at y = 0.
    auto w = StripWing(-1.0, 1.0, 8);
    struct Case {
        double y;
        int strip;
    } cases[] = {{0.0, 4}, {-2.0, 0}, {-1.0, 0}, {-0.9, 0}, {0.00001, 4}, {0.99, 7}, {5.0, 0}};
    for (const Case &c : cases) {
        int segment = -1, strip = -1;
        w->FindSectionAt(c.y, segment, strip);
        EXPECT_EQ(strip, c.strip) << c.y;
        EXPECT_EQ(segment, 0);
    }
}

TEST(View2DCurves, AuxiliaryCirculationCurve)
{
    EXPECT_NEAR(CirculationShapeIntegral(1.0, 1.0), 1.5698249, 5e-8);

    auto w = StripWing(-1.0, 1.0, 4);
    // Circulation 0.1, 0.2, 0.2, 0.1 over strips 0.5 m wide.
    const double gamma[] = {0.1, 0.2, 0.2, 0.1};
    for (int r = 0; r < 4; ++r) {
        SetCell(*w, r, 0, gamma[r]);
        SetCell(*w, r, 5, 0.5);
    }
    ComputeCirculationCurve(*w, 1.0, false);
    ASSERT_EQ(w->CirculationCurve.size(), 51u);
    EXPECT_NEAR(w->CirculationCurve.front().x, -1.0, 1e-12);
    EXPECT_NEAR(w->CirculationCurve.back().x, 1.0, 1e-12);
    // Middle mode: through the circulation of the strip at mid-span (strip 2).
    EXPECT_NEAR(w->CirculationCurve[25].y, 0.2, 1e-12);

    // Integral mode: the same area as the computed circulation.
    ComputeCirculationCurve(*w, 1.0, true);
    double area = 0.0;
    const auto &c = w->CirculationCurve;
    for (std::size_t i = 0; i + 1 < c.size(); ++i)
        area += (c[i].y + c[i + 1].y) * (c[i + 1].x - c[i].x) / 2.0;
    EXPECT_NEAR(area, 0.3, 1e-3);

    // A negative exponent makes the ends huge but never undefined.
    ComputeCirculationCurve(*w, -1.0, true);
    for (const PUNKT3D &q : w->CirculationCurve)
        EXPECT_TRUE(std::isfinite(q.y));
}

TEST(View2DPlan, PointMarkerPlacementKeepsTheLabelsApart)
{
    struct Case {
        double cg, np, yl;
        int xd, xs, xn;
    } cases[] = {
        {0.10, 0.12, 0.0, 1, 3, 2},      {0.10, 0.12, -0.3, 0, 2, 3}, {0.14, 0.12, 0.2, 3, 1, 0},
        {0.14, 0.12, -0.2, 2, 0, 1},     {0.12, 0.12, -0.2, 0, 2, 3}, // cg equal to np: as ahead of it
        {0.10, 0.12, -0.00004, 1, 3, 2}, // yl rounded to 4 decimals is 0
    };
    for (const Case &c : cases) {
        const TPointMarkerCodes codes = PointMarkerCodes(c.cg, c.np, c.yl);
        EXPECT_EQ(codes.XD, c.xd) << c.cg << " " << c.yl;
        EXPECT_EQ(codes.XS, c.xs) << c.cg << " " << c.yl;
        EXPECT_EQ(codes.XN, c.xn) << c.cg << " " << c.yl;
    }
}

TEST(View2DMarker, PixelPositionsAreClampedOntoTheSpan)
{
    auto w = StripWing(-1.0, 1.0, 8);
    ASSERT_TRUE(Compute2DExtents(*w, 543, 251));
    SetMarkerFromPixel(*w, 3, 100); // left of the wing
    EXPECT_EQ(w->MarkerPosition, -1.0);
    int segment, strip;
    w->FindSectionAt(w->MarkerPosition, segment, strip);
    EXPECT_EQ(strip, 0);
    EXPECT_DOUBLE_EQ(w->MarkerFromPixel, (100 - w->ViewOrigin[1]) / w->ViewScale);

    // Typed past the right edge of the picture (zoomed in): the view pans so
    // that the bar is the margin inside the right border.
    w->ViewZoom = 3.0;
    ASSERT_TRUE(Compute2DExtents(*w, 543, 251));
    int markerX = 0;
    TypeMarkerPosition(*w, 0.9, 543, markerX);
    EXPECT_EQ(markerX, 543 - 20);
    EXPECT_LT(w->ViewOffsetX, 0);
    ASSERT_TRUE(Compute2DExtents(*w, 543, 251));
    EXPECT_EQ(ColumnOf(*w, 0.9), 543 - 20) << "the new origin puts the position under the bar";
    // Typed far beyond the span: clamped to its end.
    TypeMarkerPosition(*w, 99.0, 543, markerX);
    EXPECT_EQ(w->MarkerPosition, 1.0);

    // On the middle of the current segment.
    auto two = StripWing(0.0, 1.0, 2);
    ASSERT_TRUE(Compute2DExtents(*two, 543, 251));
    CenterMarkerOn(*two, markerX, 200);
    EXPECT_EQ(two->MarkerPosition, 0.5);
    EXPECT_EQ(markerX, ColumnOf(*two, 0.5));
    // A wing without extent keeps its marker.
    TFLAECHE empty(0);
    empty.MarkerPosition = 0.3;
    SetMarkerFromPixel(empty, 10, 10);
    CenterMarkerOn(empty, markerX, 200);
    EXPECT_EQ(empty.MarkerPosition, 0.3);
}

TEST(View2DMarker, BarSnapsOntoTheSpanAndTheArrowFollowsTheLift)
{
    auto w = StripWing(-1.0, 1.0, 2);
    ASSERT_TRUE(Compute2DExtents(*w, 543, 251));
    w->MarkerPosition = 0.5;
    auto arrowPixels = [&](double gamma) {
        w->ClearResults();
        SetCell(*w, 1, 0, gamma);
        SetCell(*w, 1, 10, 1.0);
        SetCell(*w, 1, 11, 0.0, {0.0, 0.0, 1.0}); // the strip's normal points up
        QImage img = White();
        QPainter p(&img);
        int mx = ColumnOf(*w, 0.5), my = 240;
        DrawMarker(p, *w, false, true, mx, my, 543, 251, Qt::white);
        p.end();
        // Black pixels above and below the arrow's centre (row 50).
        int above = 0, below = 0;
        for (int row = 35; row < 70; ++row)
            for (int x = mx - 12; x <= mx + 12; ++x)
                if (img.pixelColor(x, row) == Qt::black)
                    (row < 50 ? above : below) += 1;
        return std::pair(above, below);
    };
    const auto up = arrowPixels(0.2), down = arrowPixels(-0.2), none = arrowPixels(0.000004);
    EXPECT_GT(up.first, up.second) << "the head points up";
    EXPECT_GT(down.second, down.first) << "a negative circulation flips the arrow";
    EXPECT_EQ(none.first + none.second, 0) << "zero circulation (5 decimals): no arrow";

    // A bar left of the wing is snapped onto its left end.
    QImage img = White();
    QPainter p(&img);
    int mx = 2, my = 100;
    DrawMarker(p, *w, true, false, mx, my, 543, 251, Qt::white);
    p.end();
    EXPECT_EQ(mx, ColumnOf(*w, -1.0));
    EXPECT_EQ(img.pixelColor(mx, 5), QColor(0xB0, 0xB0, 0xB0));
    EXPECT_EQ(img.pixelColor(3, my), QColor(0xB0, 0xB0, 0xB0)) << "the cross line";
}

TEST(View2DMarker, ReadoutTexts)
{
    auto w = StripWing(-1.0, 1.0, 4);
    TFLUGZEUG a;
    a.StaticMargin = 0.1;
    a.CA = 0.5;
    TReadoutCurves all{true, true, true, true, true, true, true};
    EXPECT_EQ(MarkerReadout(*w, a, 3, false, all, ',', Texts), QStringLiteral(" T101=3    T37"));

    SetCell(*w, 2, 0, 0.123456);
    SetCell(*w, 2, 1, 0.5);
    SetCell(*w, 2, 2, 0.0123);
    SetCell(*w, 2, 19, 0.008);
    SetCell(*w, 2, 3, -1.25);
    SetCell(*w, 2, 9, 123456.7);
    EXPECT_EQ(MarkerReadout(*w, a, 2, true, all, ',', Texts),
              QStringLiteral(" T101=2 T102=0,12346 T103=0,50000 T104=0,01230 T105=0,00800 T106=0,02030"
                             " T107=-1,25000° T108=123457"));
    // Only switched-on curves, only existing cells; the warnings follow.
    SetCell(*w, 2, 24, 1.0);
    SetCell(*w, 2, 25, 0.5);
    a.StaticMargin = 0.0;
    a.CA = -0.1;
    TReadoutCurves some;
    some.Re = some.Cwg = true;
    delete w->Results.Get<TErgebnis>(2, 19);
    w->Results.SetItem(2, 19, nullptr);
    EXPECT_EQ(MarkerReadout(*w, a, 2, true, some, '.', Texts),
              QStringLiteral(" T101=2 T108=123457    T81    T38    T83"));
}

TEST(View2DMarker, TheStripsOwnLineIsFound)
{
    const QStringList lines = {"Name = Flügel 3) neu", "", "Streifen\tZirkulation", "2) \t0,1", "3) \t0,2",
                               "13) \t0,3"};
    EXPECT_EQ(StripLineIndex(lines, 3), 4);
    EXPECT_EQ(StripLineIndex(lines, 13), 5);
    EXPECT_EQ(StripLineIndex(lines, 1), -1);
}

TEST(PictureExport, TheNameDecidesTheKindBeforeTheFilter)
{
    struct Case {
        const char *name;
        int filter;
        TPictureFormat format;
    } cases[] = {
        {"/t/a.jpg", 2, TPictureFormat::Jpeg},   {"/t/a.JPG", 1, TPictureFormat::Jpeg},
        {"/t/a.bmp", 3, TPictureFormat::Bitmap}, {"/t/a", 1, TPictureFormat::Bitmap},
        {"/t/a", 3, TPictureFormat::Jpeg},       {"/t/a.jpeg", 1, TPictureFormat::Jpeg},
        {"/t/a.jpe", 2, TPictureFormat::Jpeg},   {"/t/a.png", 2, TPictureFormat::Bitmap},
        {"/t.d/a", 3, TPictureFormat::Jpeg},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PictureFormatFor(c.name, c.filter), c.format) << c.name << " " << c.filter;
    EXPECT_EQ(PictureFolder("", "/p", "/prog"), "/p");
    EXPECT_EQ(PictureFolder("/c", "/p", "/prog"), "/c");
    EXPECT_EQ(PictureFolder("", "", "/prog"), "/prog");
}

TEST(PictureExport, FilesCarryTheirKindsSignatureAndFailuresNameTheFile)
{
    QTemporaryDir dir;
    QImage img(20, 10, QImage::Format_RGB888);
    img.fill(Qt::green);
    QString error;
    const QString bmp = dir.filePath("a"), jpg = dir.filePath("b.jpeg");
    ASSERT_TRUE(WritePicture(img, bmp, TPictureFormat::Bitmap, error));
    ASSERT_TRUE(WritePicture(img, jpg, TPictureFormat::Jpeg, error));
    auto head = [](const QString &f) {
        QFile file(f);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.read(2);
    };
    EXPECT_EQ(head(bmp), QByteArray("BM"));
    EXPECT_EQ(head(jpg), QByteArray("\xFF\xD8"));
    // The JPEG at the image library's default quality, as the views have it.
    QByteArray plain;
    QBuffer buffer(&plain);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && img.save(&buffer, "JPG"));
    QFile written(jpg);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), plain);
    EXPECT_FALSE(WritePicture(img, dir.filePath("no/such/c.bmp"), TPictureFormat::Bitmap, error));
    EXPECT_TRUE(error.contains(dir.filePath("no/such/c.bmp")));

    // A pipe, and a link to one, are refused and stay: the picture renamed
    // over them took their place.
    const QString pipe = dir.filePath("pipe.bmp"), link = dir.filePath("link.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pipe, link));
    for (const QString &target : {pipe, link}) {
        error.clear();
        EXPECT_FALSE(WritePicture(img, target, TPictureFormat::Bitmap, error));
        EXPECT_TRUE(error.contains(QStringLiteral("keine gewöhnliche Datei"))) << qPrintable(error);
        EXPECT_TRUE(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST(PictureExport, PixelsReadBottomUpGiveAnUprightPicture)
{
    // Two rows of two pixels: the bottom row red, the top row blue.
    const unsigned char px[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    const QImage img = ImageFromBottomUpRGBA(px, 2, 2);
    EXPECT_EQ(img.pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_EQ(img.pixelColor(1, 1), QColor(255, 0, 0));
}
