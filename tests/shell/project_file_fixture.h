#pragma once
// Small aircraft for the project-file tests and helpers to read project text.
#include "ProjectFile.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"
#include "TextFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace project_fixture {

// A closed contour of n points (n odd): trailing edge, upper side, nose at
// x = 0, lower side, trailing edge; heights that need all 6 decimals.
inline std::unique_ptr<TProfil> OddProfile(const std::string &fileName, int n)
{
    auto p = std::make_unique<TProfil>();
    p->FileName = fileName;
    const int last = n - 1;
    for (int i = 0; i < n; ++i) {
        const double side = 2 * i < last ? 1.0 : (2 * i > last ? -1.0 : 0.0);
        p->AddPoint(std::abs(last - 2 * i) / static_cast<double>(last), 0.0,
                    side * 0.0123456789 * std::min(i, last - i));
    }
    return p;
}

inline TSEGMENT *Segment(double width, double chord, int group)
{
    auto *s = new TSEGMENT;
    s->Width = width;
    s->Chord = chord;
    s->Twist = -1.25;
    s->Dihedral = 3.0;
    s->Sweep = 2.5;
    s->SpanwisePanels = 4;
    s->Distribution = 2;
    s->FlapChordLeft = 22.0;
    s->FlapChordRight = 27.5;
    s->FlapAngle = -3.1234567;
    s->FlapGroup = group;
    s->FlapInverse = width < 0;
    s->ControlPointPos = 70.0;
    s->Profile = OddProfile(group == 0 ? "strak" : "tip.dat", 7);
    return s;
}

// Two surfaces: a wing with one segment per side in flap groups 3 and 1, and
// a fin; flight state, polar rows and names set away from the defaults.
inline std::unique_ptr<TFLUGZEUG> SmallAircraft()
{
    auto a = std::make_unique<TFLUGZEUG>();
    a->Designer = "Erika Mustermann";
    a->Name = "Testmodell";
    a->OriginVisible = true;
    a->Position = {0.1, -0.2, 0.3};
    a->ViewAngles = {10.0, 20.0, -30.0};
    a->Alpha = 2.5;
    a->CA = 0.4567891;
    a->CgPosition.x = 0.08;
    a->FlightSpeed = 12.0;
    a->Altitude = -1.0;
    a->AirDensity = 1.2;
    a->DesignMode = 3;
    a->WakeElementCount = 12;
    a->PolarFlapGroup[0] = 1;
    a->PolarFlapFrom[0] = -5.0;
    a->PolarFlapTo[0] = 10.0;
    a->PolarEwdWing[2] = 1;
    a->PolarEwdTo[2] = 2.0;
    a->PolarSteps = 7;
    a->FlapGroupNames[1] = "Querruder";
    a->FlapGroupNames[3] = "Wölbklappen";

    auto *wing = new TFLAECHE(0);
    wing->Name = "Flügel";
    wing->RootChord = 0.2;
    wing->SetAngle = 1.5;
    wing->ChordwisePanels = 5;
    wing->Distribution = 0;
    wing->RootProfile = OddProfile("root.dat", 9);
    wing->AddSegment(Segment(-0.5, 0.15, 3));
    wing->AddSegment(Segment(0.5, 0.15, 1));
    wing->RebuildGeometry();
    a->AddWing(wing);

    auto *fin = new TFLAECHE(1);
    fin->Name = "Seitenleitwerk";
    fin->Position = {0.8, 0.0, 0.02};
    fin->RootChord = 0.12;
    fin->RootProfile = OddProfile("fin.dat", 7);
    auto *s = Segment(0.15, 0.08, 0);
    s->Dihedral = 90.0;
    fin->AddSegment(s);
    fin->RebuildGeometry();
    a->AddWing(fin);
    return a;
}

inline TSceneControls SmallControls()
{
    TSceneControls c;
    c.Toggle(TToggle::FilledPanels) = true;
    c.Toggle(TToggle::LocalCa) = true;
    c.Toggle(TToggle::Axes) = true;
    c.WakeCorrectionComplete = true;
    c.SplitterLeft = 345;
    c.GroupPanels = {0, 3, 1};
    return c;
}

// A fresh folder for each test, removed afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("zav_project_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

inline std::vector<std::string> Lines(const std::string &text) { return SplitLines(BytesToUtf8(text)); }

} // namespace project_fixture
