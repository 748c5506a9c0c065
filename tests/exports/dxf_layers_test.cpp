/*
 * Tests of the DXF export layers. Each test builds surfaces in the scene, sets flags in Run.Layers
 * and calls one of the rib list or layer writing functions. It then saves the Tdxf, reads it back
 * through the ezdxf reader and checks entity counts, layer tables and coordinates. Run carries the
 * rib list, the rib counter, the scale and the drawing extents from one call to the next, so tests
 * that loop over cases reset Dxf, and where needed the list, counter or extents, before each
 * writing call.
 */
#include "DXF_Layer.h"
#include "Dxfexport.h"

#include "../model/aircraft_fixture.h"
#include "../model/surface_fixture.h"
#include "external_readers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// Saves the drawing and reads it back as JSON. The read must be non-empty and report zero errors,
// otherwise the calling test fails here. All calls share one temporary directory and one file
// name, so each call overwrites the previous file, and the directory lasts until the program ends.
QJsonObject Read(const Tdxf &dxf)
{
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.DXF"));
    dxf.SaveToFile(file.toStdString());
    QJsonObject read = ReadDxfWithEzdxf(file);
    EXPECT_FALSE(read.isEmpty());
    EXPECT_EQ(read["errors"].toInt(), 0);
    return read;
}

// Entities of one type on one layer.
std::vector<QJsonObject> Entities(const QJsonObject &read, const char *type, const char *layer)
{
    // Matches type and layer name exactly. The entities keep the order of the read-back array,
    // which the tests rely on when they index into the result.
    std::vector<QJsonObject> found;
    for (const QJsonValue &v : read["entities"].toArray())
        if (v["type"].toString() == type && v["layer"].toString() == layer)
            found.push_back(v.toObject());
    return found;
}

std::map<std::string, int> Layers(const QJsonObject &read)
{
    // Each entry of "layers" is an array whose element 0 is the name and element 1 an integer. A
    // repeated name keeps the value of its last entry.
    std::map<std::string, int> layers;
    for (const QJsonValue &v : read["layers"].toArray())
        layers[v[0].toString().toStdString()] = v[1].toInt();
    return layers;
}

PUNKT3D PointOf(const QJsonValue &v) { return {v[0].toDouble(), v[1].toDouble(), v[2].toDouble()}; }

// A rib lying in the x-z plane at span position y: an ellipse-like contour of
// n points from the trailing edge over the upper side to the nose and back,
// chord c, reaching from z = lower to z = upper.
std::unique_ptr<TProfil> Rib(int n, double y, double c = 0.2, double upper = 0.02, double lower = -0.01)
{
    // The parameter t runs from 0 to 2π in n steps, so the first and last points coincide at the
    // trailing edge x = c. The nose is at t = π, x = 0. Points with sin t ≥ 0 scale by upper; the
    // rest by -lower, which reaches down to lower. For n = 5 the points are x 0.2, 0.1, 0, 0.1,
    // 0.2 and z 0, 0.02, ~0, -0.01, 0. n must be at least 2, or the step divides by zero.
    auto p = std::make_unique<TProfil>();
    for (int i = 0; i < n; ++i) {
        const double t = 2.0 * M_PI * i / (n - 1);
        const double z = std::sin(t) >= 0 ? upper * std::sin(t) : -lower * std::sin(t);
        p->AddPoint(c * (1.0 + std::cos(t)) / 2.0, y, z);
    }
    return p;
}

// A run with hand-made ribs for surface 0 of the aircraft.
void AddRibs(TDxfRun &run, int count, int points)
{
    // Ribs stand at y = 0, 0.1, 0.2 and so on. Numbers are taken from the run's counter, which
    // advances once per rib, so repeated calls keep numbering on.
    for (int i = 0; i < count; ++i) {
        auto rib = Rib(points, 0.1 * i);
        rib->ExportNumber = run.DxfRibCounter++;
        rib->ExportWing = 0;
        run.DxfRibList.push_back(std::move(rib));
    }
}

// Gives every test a fresh scene, drawing and run, so state from one test does not carry into
// another.
class DxfLayers : public ::testing::Test {
protected:
    SceneFixture Scene;
    Tdxf Dxf;
    TDxfRun Run;
    TFLUGZEUG &Aircraft() { return Scene.Aircraft(); }
};

}  // namespace

TEST_F(DxfLayers, StrakRibsDivideEachSegmentOnACopy)
{
    Aircraft().AddWing(MakeSurface(0.2, {{.width = 0.375}, {.width = 0.3125}}).release());
    Aircraft().GetWing(0)->RebuildGeometry();
    Run.DxfRibSpacing = 0.125;
    const struct {
        bool strak;
        std::vector<double> ribY;
    } cases[] = {
        // 0.375 / 0.125 = 3 parts, 0.3125 / 0.125 = 2.5 rounds to the even 2.
        {true, {0.0, 0.125, 0.25, 0.375, 0.53125, 0.6875}},
        {false, {0.0, 0.375, 0.6875}},
    };
    // Each case starts from an empty list and a counter of 0, so the expected export numbers run
    // 0, 1, 2 and so on. The expected sizes then compare directly.
    for (const auto &c : cases) {
        Run.Layers.StrakRibs = c.strak;
        Run.DxfRibList.clear();
        Run.DxfRibCounter = 0;
        BuildDxfRibList(Run, Aircraft());
        ASSERT_EQ(Run.DxfRibList.size(), c.ribY.size());
        for (std::size_t i = 0; i < c.ribY.size(); ++i) {
            EXPECT_EQ(Run.DxfRibList[i]->ExportNumber, int(i));
            EXPECT_NEAR(Run.DxfRibList[i]->Points.front().Y, c.ribY[i], 1e-9) << i;
            // With or without strak ribs, every rib has as many points as the first.
            EXPECT_EQ(Run.DxfRibList[i]->PointCount(), Run.DxfRibList[0]->PointCount());
        }
        EXPECT_EQ(Run.DxfRibCounter, int(c.ribY.size()));
        // The surface still has its two segments, so the strak division was done on a copy and not
        // on the surface itself.
        EXPECT_EQ(Aircraft().GetWing(0)->SegmentCount(), 2);
    }
}

TEST_F(DxfLayers, RibNumbersRunOnOverTheChosenSurfaces)
{
    for (int i = 0; i < 3; ++i) {
        Aircraft().AddWing(MakeSurface(0.2, {{.width = 0.3}, {.width = 0.3}}).release());
        Aircraft().GetWing(i)->RebuildGeometry();
    }
    Aircraft().GetWing(1)->ExportDxf = false;
    Run.Layers.StrakRibs = false;
    BuildDxfRibList(Run, Aircraft());
    // Two segments without strak ribs give three ribs per surface. Surface 1 is left out, so six
    // ribs remain: 0 to 2 on surface 0 and 3 to 5 on surface 2. Their numbers run on without a
    // gap.
    ASSERT_EQ(Run.DxfRibList.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Run.DxfRibList[i]->ExportNumber, i);
        EXPECT_EQ(Run.DxfRibList[i]->ExportWing, i < 3 ? 0 : 2);
    }
}

TEST_F(DxfLayers, SkinFacesJoinNeighbouringRibs)
{
    Aircraft().AddWing(new TFLAECHE(0));
    Run.Layers.Skin = true;
    AddRibs(Run, 4, 30);
    Write3DLayers(Run, Aircraft(), Dxf);
    const QJsonObject read = Read(Dxf);
    // Four ribs of 30 points give 3 gaps of 29 faces each, 87 faces. No other entity is written,
    // and layer "0" is always present.
    EXPECT_EQ(Entities(read, "3DFACE", "3D-Haut").size(), 87u);
    EXPECT_EQ(read["entities"].toArray().size(), 87);
    EXPECT_EQ(Layers(read), (std::map<std::string, int>{{"0", 7}, {"3D-Haut", 1}}));
}

TEST_F(DxfLayers, ThreeDPointsAreMovedByThePositionAndScaled)
{
    auto *f = new TFLAECHE(0);
    f->Position = {0.1, 0.0, 0.02};
    Aircraft().AddWing(f);
    Run.Layers.Skin = true;
    Run.DxfScale = 1000.0;
    for (int i = 0; i < 2; ++i) {
        auto rib = std::make_unique<TProfil>();
        rib->AddPoint(0.2, 0.5 + i, 0.01);
        rib->AddPoint(0.0, 0.5 + i, 0.0);
        rib->ExportWing = 0;
        Run.DxfRibList.push_back(std::move(rib));
    }
    Write3DLayers(Run, Aircraft(), Dxf);
    const auto faces = Entities(Read(Dxf), "3DFACE", "3D-Haut");
    ASSERT_EQ(faces.size(), 1u);
    // Rib point (0.2, 0.5, 0.01) plus the position (0.1, 0, 0.02) gives (0.3, 0.5, 0.03). Scaled
    // by 1000 that is (300, 500, 30); the second rib at y 1.5 gives 1500.
    ExpectPointNear(PointOf(faces[0]["points"][0]), {300, 500, 30}, 1e-9);
    ExpectPointNear(PointOf(faces[0]["points"][1]), {300, 1500, 30}, 1e-9);
}

TEST_F(DxfLayers, ThreeDLayersFollowTheirBoxes)
{
    Aircraft().AddWing(MakeSurface(0.2, {{.width = 0.2}, {.width = 0.2}, {.width = 0.2}}).release());
    Aircraft().GetWing(0)->RebuildGeometry();
    Run.Layers.StrakRibs = false;
    BuildDxfRibList(Run, Aircraft());
    // Three segments without strak ribs give four ribs, root plus one per segment end.
    ASSERT_EQ(Run.DxfRibList.size(), 4u);

    const struct {
        bool contours, chords, numbers, edges;
        std::size_t polylines, chordLines, labels, edgeLines;
        std::map<std::string, int> layers;
    } cases[] = {
        {false, true, true, false, 0, 0, 0, 0, {{"0", 7}}},
        {true, false, false, false, 4, 0, 0, 0, {{"0", 7}, {"3D-Profilkontur", 2}, {"3D-Profil-Nummerierung", 7}}},
        {true, true, true, false, 4, 4, 4, 0,
         {{"0", 7}, {"3D-Profilkontur", 2}, {"3D-Profilsehnen", 6}, {"3D-Profil-Nummerierung", 7}}},
        {false, false, false, true, 0, 0, 0, 6, {{"0", 7}, {"3D-Nasen-Endleiste", 5}}},
    };
    for (const auto &c : cases) {
        Run.Layers.Contours = c.contours;
        Run.Layers.Chords = c.chords;
        Run.Layers.Numbers = c.numbers;
        Run.Layers.Edges = c.edges;
        // Reset clears the previous case's entities, so each case's counts stand alone.
        Dxf.Reset();
        Write3DLayers(Run, Aircraft(), Dxf);
        const QJsonObject read = Read(Dxf);
        EXPECT_EQ(Entities(read, "POLYLINE", "3D-Profilkontur").size(), c.polylines);
        EXPECT_EQ(Entities(read, "LINE", "3D-Profilsehnen").size(), c.chordLines);
        EXPECT_EQ(Entities(read, "TEXT", "3D-Profil-Nummerierung").size(), c.labels);
        EXPECT_EQ(Layers(read), c.layers);
        const auto edges = Entities(read, "LINE", "3D-Nasen-Endleiste");
        ASSERT_EQ(edges.size(), c.edgeLines);
        // Trailing edge, then leading edge, segment by segment.
        for (std::size_t i = 0; i < edges.size(); ++i)
            EXPECT_EQ(PointOf(edges[i]["points"][0]).x > 0.1, i % 2 == 0) << i;
        if (c.labels) {
            const auto labels = Entities(read, "TEXT", "3D-Profil-Nummerierung");
            // The label of rib 3 sits 0.01 in x beyond the rib's first point, at that point's
            // height.
            EXPECT_EQ(labels[3]["text"].toString(), "R3");
            const TProfil &rib = *Run.DxfRibList[3];
            EXPECT_NEAR(labels[3]["at"][0].toDouble(), rib.Points[0].X + 0.01, 1e-6);
            EXPECT_NEAR(labels[3]["at"][2].toDouble(), rib.Points[0].Z, 1e-6);
        }
    }
}

TEST_F(DxfLayers, ThreeSideViewsStandClearOfEachOther)
{
    // Bounding box of the panels: x 0 .. 0.8, y -1 .. 1, z = -0.1.
    Aircraft().AddWing(FlatSurface(2.0, 0.8, 2, 4, {0.0, 0.0, -0.1}));
    Aircraft().PreparePanelSystem();
    Run.Layers.RealProfiles = Run.Layers.RealNumbers = Run.Layers.RealOutline = true;
    AddRibs(Run, 5, 12);
    // Rib 0's point 0 placed at x = 0.2, y = 0, z = 0.
    Run.DxfRibList[0]->Points[0] = {0.2, 0.0, 0.1};

    const struct {
        double scale;
        PUNKT3D plan, front, side;
    } cases[] = {
        {1000.0, {200, 2200, 0}, {1100, 2200, 0}, {200, 3500, 0}},
        {1.0, {0.2, 202, 0}, {200.9, 202, 0}, {0.2, 403.1, 0}},
    };
    for (const auto &c : cases) {
        Run.DxfScale = c.scale;
        Dxf.Reset();
        WriteReal2DLayers(Run, Aircraft(), Dxf);
        const QJsonObject read = Read(Dxf);
        const auto ribs = Entities(read, "POLYLINE", "2D-Real-Profile");
        const auto labels = Entities(read, "TEXT", "2D-Real-Profilnummerierung");
        const auto outlines = Entities(read, "POLYLINE", "2D-Real-Aussenkontur");
        // Five ribs appear in each of three views: indices 0, 5 and 10 take rib 0 in the first,
        // second and third view. One outline is drawn per view.
        ASSERT_EQ(ribs.size(), 15u);
        EXPECT_EQ(labels.size(), 15u);
        ASSERT_EQ(outlines.size(), 3u);
        for (const auto &o : outlines)
            EXPECT_EQ(o["points"].toArray().size(), 12);
        // The gaps between views do not grow with the scale s. Plan y is 2.0·s + 200, front x is
        // 0.9·s + 200 and side y is 3.1·s + 400. At s = 1000 these give 2200, 1100 and 3500; at s
        // = 1 they give 202, 200.9 and 403.1.
        ExpectPointNear(PointOf(ribs[0]["points"][0]), c.plan, 1e-6);
        ExpectPointNear(PointOf(ribs[5]["points"][0]), {c.front.x, c.front.y, 0}, 1e-6);
        ExpectPointNear(PointOf(ribs[10]["points"][0]), c.side, 1e-6);
        EXPECT_NEAR(labels[5]["at"][0].toDouble(), c.front.x + 0.01 * c.scale, 1e-6);
        EXPECT_EQ(Layers(read), (std::map<std::string, int>{{"0", 7},
                                                             {"2D-Real-Profile", 2},
                                                             {"2D-Real-Profilnummerierung", 7},
                                                             {"2D-Real-Aussenkontur", 5}}));
    }

    // Without the profiles box nothing of this family is drawn.
    Run.Layers.RealProfiles = false;
    Dxf.Reset();
    WriteReal2DLayers(Run, Aircraft(), Dxf);
    // With the profiles flag off, the numbers and outline flags, still set, produce no entity
    // either.
    EXPECT_EQ(Read(Dxf)["entities"].toArray().size(), 0);
}

TEST_F(DxfLayers, BuildPlanLabelsCarryTwistAndDihedral)
{
    auto f = MakeSurface(0.2, {{.width = 0.3, .twist = 1.0, .dihedral = 3.0}, {.width = 0.3, .twist = 2.0}});
    f->RootTwist = 0.5;
    f->RebuildGeometry();
    Aircraft().AddWing(f.release());
    Run.Layers.StrakRibs = false;
    Run.Layers.PlanProfiles = Run.Layers.PlanNumbers = Run.Layers.PlanDihedral = true;
    WriteBuildPlanLayers(Run, Aircraft(), Dxf);
    QJsonObject read = Read(Dxf);
    EXPECT_EQ(Entities(read, "LINE", "2D-Bau-Profile").size(), 3u);
    const auto labels = Entities(read, "TEXT", "2D-Bau-Profilnummerierung");
    ASSERT_EQ(labels.size(), 3u);
    // Rib 0 carries the root twist 0.5, ribs 1 and 2 the twist of their segment. Each label prints
    // five decimals.
    EXPECT_EQ(labels[0]["text"].toString(), QStringLiteral("R0 0.50000°"));
    EXPECT_EQ(labels[1]["text"].toString(), QStringLiteral("R1 1.00000°"));
    EXPECT_EQ(labels[2]["text"].toString(), QStringLiteral("R2 2.00000°"));
    const auto dihedral = Entities(read, "TEXT", "2D-Bau-V-Formwinkel");
    ASSERT_EQ(dihedral.size(), 2u);
    // One dihedral label is written per segment, two here. The first shows segment 0's 3 degrees.
    EXPECT_EQ(dihedral[0]["text"].toString(), QStringLiteral("VW=3.00000°"));
    EXPECT_EQ(Layers(read), (std::map<std::string, int>{{"0", 7},
                                                         {"2D-Bau-Profile", 2},
                                                         {"2D-Bau-Profilnummerierung", 7},
                                                         {"2D-Bau-V-Formwinkel", 7}}));

    // The outline alone: noses, tip, trailing edges back, first nose again.
    Run.Layers = {};
    Run.Layers.StrakRibs = false;
    Run.Layers.PlanOutline = true;
    Run.DxfExtents = {};
    Dxf.Reset();
    WriteBuildPlanLayers(Run, Aircraft(), Dxf);
    read = Read(Dxf);
    const auto outline = Entities(read, "POLYLINE", "2D-Bau-Aussenkontur");
    ASSERT_EQ(outline.size(), 1u);
    // Three noses, three trailing edges and the first nose again make 7 points.
    EXPECT_EQ(outline[0]["points"].toArray().size(), 7);
    EXPECT_EQ(read["entities"].toArray().size(), 1);

    // Strak ribs: 0.3 m at 0.1 m spacing gives two more ribs per segment.
    Run.Layers.PlanOutline = false;
    Run.Layers.PlanProfiles = Run.Layers.PlanNumbers = Run.Layers.StrakRibs = true;
    Dxf.Reset();
    WriteBuildPlanLayers(Run, Aircraft(), Dxf);
    read = Read(Dxf);
    // Each 0.3 m segment is cut into three parts, adding two ribs per segment: 3 + 4 = 7 lines.
    // The last one is R6 with the tip twist 2.0.
    EXPECT_EQ(Entities(read, "LINE", "2D-Bau-Profile").size(), 7u);
    EXPECT_EQ(Entities(read, "TEXT", "2D-Bau-Profilnummerierung").back()["text"].toString(),
              QStringLiteral("R6 2.00000°"));
}

TEST_F(DxfLayers, BuildPlansStandSideBySide)
{
    for (double chord : {0.2, 0.3}) {
        Aircraft().AddWing(MakeSurface(chord, {{.width = 0.3, .chord = chord}}).release());
        Aircraft().GetWing(Aircraft().WingCount() - 1)->RebuildGeometry();
    }
    Run.Layers.StrakRibs = false;
    Run.Layers.PlanProfiles = true;
    Run.DxfScale = 1000.0;
    // The widened extents reach x = 1000, which shifts where the first plan starts.
    Run.DxfExtents.Widen(1000.0, 0.0);
    WriteBuildPlanLayers(Run, Aircraft(), Dxf);
    const auto lines = Entities(Read(Dxf), "LINE", "2D-Bau-Profile");
    ASSERT_EQ(lines.size(), 4u);
    // Noses at x = 0 of each plan: ox0 = 1100, then +200; the second after
    // the first's trailing edge (200) and two gaps.
    EXPECT_NEAR(lines[0]["points"][0][0].toDouble(), 1300.0, 1e-6);
    EXPECT_NEAR(lines[2]["points"][0][0].toDouble(), 1300.0 + 200.0 + 200.0 + 200.0, 1e-6);
}

TEST_F(DxfLayers, ProfileSectionsStackWithGaps)
{
    Aircraft().AddWing(new TFLAECHE(0));
    Run.Layers.SectionContours = Run.Layers.SectionChords = Run.Layers.SectionNumbers = true;
    Run.DxfScale = 1000.0;
    Run.DxfPointCount = 61;
    for (auto [upper, lower] : {std::pair{0.02, -0.01}, std::pair{0.018, -0.012}}) {
        auto rib = Rib(81, 0.0, 0.2, upper, lower);
        rib->ExportNumber = Run.DxfRibCounter++;
        Run.DxfRibList.push_back(std::move(rib));
    }
    // A twisted rib in space comes out level as well.
    auto twisted = Rib(81, 0.0, 0.2);
    // Rotates every point of the rib, so the rib is no longer level before export. The y values
    // are then set to 0.7, so it stands at another span position.
    twisted->RotatePoints(0.0, 0.0, 0.3, 0, twisted->PointCount() - 1);
    for (TKoordinate &k : twisted->Points)
        k.Y = 0.7;
    twisted->ExportNumber = Run.DxfRibCounter++;
    Run.DxfRibList.push_back(std::move(twisted));
    Run.DxfExtents.Widen(500.0, 0.0);

    WriteProfileSectionLayers(Run, Aircraft(), Dxf);
    const QJsonObject read = Read(Dxf);
    const auto sections = Entities(read, "POLYLINE", "Profilschnitte-Kontur");
    const auto chords = Entities(read, "LINE", "Profilschnitt-Profilsehnen");
    const auto labels = Entities(read, "TEXT", "Profilschnitte-Nummerierung");
    ASSERT_EQ(sections.size(), 3u);
    ASSERT_EQ(chords.size(), 3u);
    ASSERT_EQ(labels.size(), 3u);
    auto yRange = [](const QJsonObject &p) {
        // The start values 1e9 and -1e9 are replaced by the first point read.
        double lo = 1e9, hi = -1e9;
        for (const QJsonValue &v : p["points"].toArray()) {
            lo = std::min(lo, v[1].toDouble());
            hi = std::max(hi, v[1].toDouble());
        }
        return std::pair{lo, hi};
    };
    const auto [lo0, hi0] = yRange(sections[0]);
    const auto [lo1, hi1] = yRange(sections[1]);
    const auto [lo2, hi2] = yRange(sections[2]);
    EXPECT_NEAR(lo0, 0.0, 1e-6);
    // Each section starts 30 units above the top of the one before it.
    EXPECT_NEAR(lo1, hi0 + 30.0, 1e-6);
    EXPECT_NEAR(lo2, hi1 + 30.0, 1e-6);
    // The chord lies at the height of the nose: 10 and 10 + 20 + 30 + 12 = 72.
    EXPECT_NEAR(chords[0]["points"][1][1].toDouble(), 10.0, 0.3);
    EXPECT_NEAR(chords[1]["points"][1][1].toDouble(), 72.0, 0.6);
    // Level: both ends of every chord at the same height, the column at x = 800.
    for (const auto &c : chords) {
        EXPECT_NEAR(c["points"][0][1].toDouble(), c["points"][1][1].toDouble(), 1e-3);
        EXPECT_NEAR(c["points"][1][0].toDouble(), 800.0, 1e-3);
    }
    // The rotated rib comes out with the same height as the untwisted first rib, within 0.5, so it
    // is drawn level again.
    EXPECT_NEAR(hi2 - lo2, hi0 - lo0, 0.5);
    EXPECT_EQ(labels[2]["text"].toString(), "R2");
    EXPECT_EQ(Layers(read), (std::map<std::string, int>{{"0", 7},
                                                         {"Profilschnitte-Kontur", 4},
                                                         {"Profilschnitt-Profilsehnen", 6},
                                                         {"Profilschnitte-Nummerierung", 7}}));
}

TEST_F(DxfLayers, WholeExportReadsCleanWithEveryLayer)
{
    Aircraft().AddWing(RealSurface(0, 0.6, 0.25, 0.15, 2, 4, {0, 0, 0}, 5.0, 10.0));
    Aircraft().AddWing(RealSurface(1, 0.15, 0.15, 0.1, 1, 4, {0.8, 0, 0}));
    Aircraft().AddWing(RealSurface(0, 0.25, 0.12, 0.1, 1, 4, {0.8, 0, 0.05}));
    Aircraft().GetWing(2)->ExportDxf = false;
    Aircraft().PreparePanelSystem();
    // The sixteen trues fill the members of Run.Layers in declaration order, turning every layer
    // flag on.
    Run.Layers = {true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true};
    Run.DxfScale = 1000.0;
    DrawDxfExport(Run, Aircraft(), Dxf);
    const QJsonObject read = Read(Dxf);
    // The reader had nothing to repair in the whole drawing.
    EXPECT_EQ(read["fixes"].toInt(), 0);
    const std::map<std::string, int> layers{
        {"0", 7},
        {"3D-Haut", 1},
        {"3D-Profilkontur", 2},
        {"3D-Profilsehnen", 6},
        {"3D-Profil-Nummerierung", 7},
        {"3D-Nasen-Endleiste", 5},
        {"2D-Real-Profile", 2},
        {"2D-Real-Profilnummerierung", 7},
        {"2D-Real-Aussenkontur", 5},
        {"2D-Bau-Aussenkontur", 5},
        {"2D-Bau-Profile", 2},
        {"2D-Bau-Profilnummerierung", 7},
        {"2D-Bau-V-Formwinkel", 7},
        {"Profilschnitte-Kontur", 4},
        {"Profilschnitt-Profilsehnen", 6},
        {"Profilschnitte-Nummerierung", 7},
    };
    EXPECT_EQ(Layers(read), layers);
    // Ribs of surfaces 0 and 1 only; the unchosen one adds nothing.
    for (const auto &rib : Run.DxfRibList)
        EXPECT_NE(rib->ExportWing, 2);
    const std::size_t ribs = Run.DxfRibList.size();
    // Each rib appears once as a 3D contour and once as a profile section.
    EXPECT_EQ(Entities(read, "POLYLINE", "3D-Profilkontur").size(), ribs);
    EXPECT_EQ(Entities(read, "POLYLINE", "Profilschnitte-Kontur").size(), ribs);
    // The viewport spans the drawing.
    const QJsonArray view = read["view"].toArray();
    // View element 3 must equal 1.6. Element 2 must equal the summed magnitudes of the run's
    // smallest and largest y extents.
    EXPECT_NEAR(view[3].toDouble(), 1.6, 1e-9);
    EXPECT_NEAR(view[2].toDouble(), std::fabs(Run.DxfExtents.MinY) + std::fabs(Run.DxfExtents.MaxY), 1e-5);
}
