// The example project data/Beispiele/Segler.zor: a glider with wing,
// horizontal tail and fin, built here in memory and written by the program's
// own project writer. The test checks that the shipped file is exactly what
// the writer makes of this glider today and that it loads into a scene.
//
// To write the file again (after a change of the glider or of the format):
//   ZAV_WRITE_EXAMPLE=1 build/testbin/test_shell --gtest_filter='ExampleProject.*'
#include "ProjectFile.h"
#include "T_FLAECHE.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"
#include "TextFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A NACA four-digit section (camber m %, at p tenths, thickness t %) with
// 41 points on a cosine spacing, trailing edge - upper side - nose - lower
// side - trailing edge.
std::unique_ptr<TProfil> Naca4(int m, int p, int t)
{
    auto profile = std::make_unique<TProfil>();
    const double cm = m / 100.0, pm = p / 10.0, th = t / 100.0;
    char name[16];
    std::snprintf(name, sizeof name, "naca%d%d%02d", m, p, t);
    profile->Name = name;
    profile->FileName = std::string(name) + ".dat";
    constexpr int half = 20;
    auto point = [&](double x, double side) {
        const double yt = 5 * th *
                          (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x -
                           0.1036 * x * x * x * x);
        double yc = 0.0, dyc = 0.0;
        if (cm > 0.0) {
            if (x < pm) {
                yc = cm / (pm * pm) * (2 * pm * x - x * x);
                dyc = 2 * cm / (pm * pm) * (pm - x);
            } else {
                yc = cm / ((1 - pm) * (1 - pm)) * (1 - 2 * pm + 2 * pm * x - x * x);
                dyc = 2 * cm / ((1 - pm) * (1 - pm)) * (pm - x);
            }
        }
        const double a = std::atan(dyc);
        profile->AddPoint(x - side * yt * std::sin(a), 0.0, yc + side * yt * std::cos(a));
    };
    for (int i = 0; i <= half; ++i)
        point((1 + std::cos(M_PI * i / half)) / 2, 1.0);
    for (int i = half - 1; i >= 0; --i)
        point((1 + std::cos(M_PI * i / half)) / 2, -1.0);
    return profile;
}

struct SegmentData {
    double width, chord, twist, dihedral, sweep;
    int panels, group;
    const char *profile; // "strak": blended between its neighbours
};

TSEGMENT *MakeSegment(const SegmentData &seg, const TProfil &profile)
{
    auto *s = new TSEGMENT;
    s->Width = seg.width;
    s->Chord = seg.chord;
    s->Twist = seg.twist;
    s->Dihedral = seg.dihedral;
    s->Sweep = seg.sweep;
    s->SpanwisePanels = seg.panels;
    s->FlapGroup = seg.group;
    s->FlapChordLeft = s->FlapChordRight = seg.group == 0 ? 0.0 : 25.0;
    s->Profile->Assign(&profile);
    if (std::string(seg.profile) == "strak")
        s->Profile->FileName = "strak";
    return s;
}

// A surface with the given right-hand segments, mirrored to the left when
// `mirror` is set; left ailerons deflect opposite to the right ones.
TFLAECHE *MakeSurface(std::uint8_t kind, const char *name, PUNKT3D position, double rootChord, double setAngle,
                      double mass, const TProfil &profile, const std::vector<SegmentData> &right, bool mirror)
{
    auto *f = new TFLAECHE(kind);
    f->Name = name;
    f->Position = position;
    f->RootChord = rootChord;
    f->SetAngle = setAngle;
    f->Mass = mass;
    f->ChordwisePanels = 6;
    f->Distribution = 2;
    f->RootProfile->Assign(&profile);
    for (const auto &seg : right)
        f->AddSegment(MakeSegment(seg, profile));
    f->CurrentSegment = 0;
    if (mirror)
        f->Mirror();
    for (int k = 0; k < f->SegmentCount(); ++k) {
        TSEGMENT *s = f->GetSegment(k);
        if (s->Width < 0 && s->FlapGroup == 1)
            s->FlapInverse = true;
    }
    f->RebuildGeometry();
    return f;
}

std::unique_ptr<TFLUGZEUG> ExampleGlider()
{
    auto a = std::make_unique<TFLUGZEUG>();
    a->Name = "Segler";
    a->Designer = "Beispielprojekt";
    a->OriginVisible = true;
    // Seen from ahead and above, far enough away for the whole glider to
    // fit into the 3D view.
    a->Position = {0.0, 0.0, 4.2};
    a->ViewAngles = {45.0, 50.0, 0.0};
    a->Alpha = 3.0;
    a->FlightSpeed = 10.0;
    a->CgPosition.x = 0.07;
    a->AirDensity = 1.225;
    a->ExtraMass = 1.1;
    a->PolarFlapGroup[0] = 2;
    a->PolarFlapFrom[0] = -4.0;
    a->PolarFlapTo[0] = 8.0;
    a->PolarEwdWing[0] = 1;
    a->PolarEwdFrom[0] = -2.0;
    a->PolarEwdTo[0] = 2.0;
    a->PolarSteps = 6;
    a->FlapGroupNames[1] = "Querruder";
    a->FlapGroupNames[2] = "Wölbklappen";

    const auto wingProfile = Naca4(2, 4, 10);
    const auto tailProfile = Naca4(0, 0, 9);
    a->AddWing(MakeSurface(0, "Tragflügel", {0.0, 0.0, 0.0}, 0.22, 1.0, 0.65, *wingProfile,
                           {{0.70, 0.20, 0.0, 2.0, 0.0, 8, 2, "naca2410"},
                            {0.55, 0.16, -1.0, 4.0, 1.5, 6, 1, "strak"},
                            {0.30, 0.10, -2.0, 8.0, 4.0, 4, 1, "naca2410"}},
                           true));
    a->AddWing(MakeSurface(0, "Höhenleitwerk", {0.95, 0.0, 0.05}, 0.12, -1.0, 0.05, *tailProfile,
                           {{0.30, 0.09, 0.0, 0.0, 3.0, 5, 0, "naca0009"}}, true));
    a->AddWing(MakeSurface(1, "Seitenleitwerk", {0.92, 0.0, 0.05}, 0.15, 0.0, 0.04, *tailProfile,
                           {{0.20, 0.09, 0.0, 90.0, 15.0, 4, 0, "naca0009"}}, false));
    return a;
}

TSceneControls ExampleControls()
{
    TSceneControls c;
    c.Toggle(TToggle::FilledPanels) = true;
    c.Toggle(TToggle::SegmentEdgeMarks) = true;
    c.Toggle(TToggle::LocalCa) = true;
    c.Toggle(TToggle::LocalGamma) = true;
    c.Toggle(TToggle::Axes) = true;
    c.Toggle(TToggle::AlwaysMirror) = true;
    c.GroupPanels = {0, 2, 1};
    c.SplitterLeft = 640;
    return c;
}

const fs::path ExampleFile = fs::path(ZAV_SOURCE_DIR) / "data" / "Beispiele" / "Segler.zor";

TEST(ExampleProject, ShippedFileIsWhatTheWriterMakesOfTheGlider)
{
    const auto glider = ExampleGlider();
    if (std::getenv("ZAV_WRITE_EXAMPLE")) {
        fs::create_directories(ExampleFile.parent_path());
        SaveProjectFile(ExampleFile, *glider, ExampleControls());
    }
    std::vector<std::string> shipped;
    ASSERT_TRUE(ReadTextLines(ExampleFile, shipped));
    auto written = SplitLines(ProjectText(*glider, ExampleControls(), ""));
    ASSERT_EQ(shipped.size(), written.size());
    shipped[1] = written[1] = "";
    EXPECT_EQ(shipped, written);
}

TEST(ExampleProject, LoadsIntoASceneWithFlapsInGroups)
{
    TSZENE scene;
    TSceneControls controls;
    TProjectReadError error;
    ASSERT_TRUE(LoadProjectIntoScene(ExampleFile, scene, controls, error)) << error.Text();
    const TFLUGZEUG &a = *scene.Aircraft;
    ASSERT_EQ(a.WingCount(), 3);
    const TFLAECHE &wing = *a.GetWing(0);
    ASSERT_EQ(wing.SegmentCount(), 6);
    EXPECT_NEAR(wing.Span, 3.1, 0.05);
    EXPECT_EQ(wing.GetSegment(1)->Profile->FileName, "strak");
    EXPECT_TRUE(wing.GetSegment(0)->FlapInverse);
    EXPECT_FALSE(wing.GetSegment(5)->FlapInverse);
    EXPECT_EQ(a.GetWing(2)->Kind, 1);
    EXPECT_GT(wing.Panels.RowCount(), 0);
    EXPECT_EQ(controls.GroupPanels, (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(a.FlapGroupNames[2], "Wölbklappen");
}

} // namespace
