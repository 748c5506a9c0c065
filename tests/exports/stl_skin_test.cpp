/*
 * Checks how BuildStlSkin turns a run's rib list into STL facets. Neighbouring ribs are joined
 * into quads of two triangles, each rib point shifted by its surface's Position and multiplied by
 * StlScale. One test uses hand-made straight ribs to check corners, the facet count, and that an
 * unexported surface leaves the body empty. The other gets its ribs from BuildStlRibList on real
 * surfaces and writes the binary file. It then compares the numpy-stl and admesh readings with a
 * bounding box computed here.
 */
#include "STL.h"
#include "STL_Skin.h"

#include "../model/aircraft_fixture.h"
#include "external_readers.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a straight rib of `points` points from x = 0 to x = 0.2 at height y, tagged with the
// index of the surface whose position the skin adds. It needs at least two points, or the step
// divides by zero.
std::unique_ptr<TProfil> LineRib(int points, double y, int surface)
{
    auto rib = std::make_unique<TProfil>();
    for (int i = 0; i < points; ++i)
        rib->AddPoint(0.2 * i / (points - 1), y, 0.0);
    rib->StlWing = surface;
    return rib;
}

}  // namespace

TEST(StlSkin, CornersArePlacedAndScaled)
{
    SceneFixture scene;
    auto *f = new TFLAECHE(0);
    f->Position = {0.1, 0.0, 0.0};
    scene.Aircraft().AddWing(f);
    TStlRun run;
    run.StlScale = 1000.0;
    run.StlRibList.push_back(LineRib(120, 0.5, 0));
    run.StlRibList.push_back(LineRib(120, 0.6, 0));
    run.StlRibList.back()->Points.back() = {0.2, 0.5, 0.0};
    STL_Koerper body;
    BuildStlSkin(run, scene.Aircraft(), body);
    // Two ribs of 120 points give 119 quads, two facets each: 238.
    ASSERT_EQ(body.Facets.size(), 238u);
    // The first corner of the first quad: (0 + 0.1, 0.5, 0) m in mm.
    EXPECT_FLOAT_EQ(body.Facets[0].Vertex1.x, 100.0f);
    EXPECT_FLOAT_EQ(body.Facets[0].Vertex1.y, 500.0f);
    // The point (0.2, 0.5, 0) of the second rib.
    const STL_Dreieck &last = body.Facets.back();
    // The rib's last point x = 0.2 plus the surface position 0.1 gives 0.3 m, times StlScale 1000:
    // 300 mm.
    EXPECT_FLOAT_EQ(last.Vertex2.x, 300.0f);
    EXPECT_FLOAT_EQ(last.Vertex2.y, 500.0f);
    EXPECT_FLOAT_EQ(last.Vertex2.z, 0.0f);

    // The surface unchosen: no facets; a new skin replaces the old one.
    f->ExportStl = false;
    // The same body is passed again, so the check below also shows that the earlier 238 facets do
    // not survive the rebuild.
    BuildStlSkin(run, scene.Aircraft(), body);
    EXPECT_TRUE(body.Facets.empty());
}

TEST(StlSkin, SkinOfAnAircraftReadsBackClean)
{
    SceneFixture scene;
    TFLUGZEUG &a = scene.Aircraft();
    a.AddWing(RealSurface(0, 0.6, 0.25, 0.15, 2, 4, {0.0, 0.0, 0.0}, 5.0, 10.0));
    a.AddWing(RealSurface(1, 0.15, 0.15, 0.1, 1, 4, {0.8, 0.0, 0.0}));
    a.AddWing(RealSurface(0, 0.25, 0.12, 0.1, 1, 4, {0.8, 0.0, 0.05}));
    a.AddWing(new TFLAECHE(0));  // no segments: no ribs
    // Surface 2 is left out and surface 3 has no segments, so only surfaces 0 and 1 give ribs.
    a.GetWing(2)->ExportStl = false;
    for (int i = 0; i < 2; ++i) {
        a.GetWing(i)->VolumePanelCount = 40;
        a.GetWing(i)->RebuildGeometry();
    }
    TStlRun run;
    run.StlScale = 1000.0;
    BuildStlRibList(run, a);
    // Two segments per surface: three ribs each, of surfaces 0 and 1.
    ASSERT_EQ(run.StlRibList.size(), 6u);
    const int points = run.StlRibList[0]->PointCount();
    // The expected box starts inverted, so the first point sets both ends.
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (const auto &rib : run.StlRibList) {
        EXPECT_EQ(rib->PointCount(), points);
        const PUNKT3D &pos = a.GetWing(rib->StlWing)->Position;
        for (const TKoordinate &k : rib->Points) {
            // The same placement the skin uses: rib point plus surface position, times 1000 for
            // millimetres.
            const double c[3] = {(k.X + pos.x) * 1000, (k.Y + pos.y) * 1000, (k.Z + pos.z) * 1000};
            for (int d = 0; d < 3; ++d) {
                lo[d] = std::min(lo[d], float(c[d]));
                hi[d] = std::max(hi[d], float(c[d]));
            }
        }
    }
    STL_Koerper body;
    body.SetHeader(scene.Scene.Name);
    BuildStlSkin(run, a, body);
    // 2 surfaces × 2 quad rows between their three ribs × 2 facets per quad × (points - 1) quads
    // per row.
    EXPECT_EQ(body.Facets.size(), std::size_t(2 * 2 * 2 * (points - 1)));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Segler.STL"));
    body.SaveToFile(file.toStdString());
    const QJsonObject read = ReadStlWithNumpyStl(file);
    ASSERT_FALSE(read.isEmpty());
    EXPECT_EQ(read["count"].toInt(), int(body.Facets.size()));
    EXPECT_EQ(read["wrong_normals"].toInt(), 0);
    EXPECT_EQ(read["degenerate"].toInt(), 0);
    for (int d = 0; d < 3; ++d) {
        EXPECT_NEAR(read["min"][d].toDouble(), lo[d], 1e-3) << d;
        EXPECT_NEAR(read["max"][d].toDouble(), hi[d], 1e-3) << d;
    }
    const QString report = CheckStlWithAdmesh(file);
    // admesh must read the same facet count and find no facet of zero area.
    EXPECT_EQ(AdmeshCount(report, QStringLiteral("Number of facets")), int(body.Facets.size())) << report.toStdString();
    EXPECT_EQ(AdmeshCount(report, QStringLiteral("Degenerate facets")), 0) << report.toStdString();
}
