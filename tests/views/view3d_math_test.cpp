// Camera steps, hit choice, display switches, symmetry pairing and the angle
// labels of the 3D view, without OpenGL.
#include "View3DMath.h"

#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_PAN.h"
#include "T_Szene.h"
#include "ViewColours.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>

// Each case checks `angles.x` after a vertical drag, and the wrap is not a modulo: 358.5 plus 2
// gives 360.5, which must come back as exactly 0 rather than 0.5, while 0 minus 1 must come back
// as 359.
TEST(View3DCamera, LeftDragWrapsTheAnglesToZeroOr359)
{
    struct Case {
        double start;
        int dy;
        double expected;
    } cases[] = {{0.0, -1, 359.0}, {358.5, 2, 0.0}, {10.0, 5, 15.0}, {359.0, 0, 359.0}};
    for (const Case &c : cases) {
        PUNKT3D angles{c.start, 0.0, 0.0};
        int lastX = 100, lastY = 100;
        // A vertical move of dy pixels adds dy degrees to `angles.x`, so 10 moved by 5 gives 15.
        RotateByMouse(angles, lastX, lastY, 100, 100 + c.dy);
        EXPECT_DOUBLE_EQ(angles.x, c.expected) << "from " << c.start << " by " << c.dy;
        // The stored last position must follow the mouse, so the next drag step is measured from
        // here.
        EXPECT_EQ(lastY, 100 + c.dy);
    }
    // The horizontal movement turns about y, one degree per pixel.
    PUNKT3D angles{20.0, 20.0, 0.0};
    int lastX = 10, lastY = 10;
    // Three pixels to the right turn y from 20 to 23, and `angles.x` is left alone.
    RotateByMouse(angles, lastX, lastY, 13, 10);
    EXPECT_DOUBLE_EQ(angles.y, 23.0);
    EXPECT_EQ(lastX, 13);
}

// Far from the eye a step is a fifth of z: 2.0 gives 1.6 down and 2.4 up. At 0.2 a fifth would be
// 0.04, yet the expected step is 0.05, giving 0.15. At negative z the steps are 0.05 as well.
// Inverting swaps the meaning of up and down.
TEST(View3DCamera, WheelStepsAFifthOrFiveCentimetresNearTheEye)
{
    struct Case {
        double z;
        bool up, inverted;
        double expected;
    } cases[] = {
        {2.0, false, false, 1.6}, {2.0, true, false, 2.4},  {2.0, false, true, 2.4},
        {0.2, false, false, 0.15}, {-1.0, false, false, -1.05}, {-1.0, true, false, -0.95},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(WheelZoom(c.z, c.up, c.inverted), c.expected, 1e-12)
            << "z " << c.z << (c.up ? " up" : " down") << (c.inverted ? " inverted" : "");

    // Thousands of steps away never reach infinity, and the wheel still
    // brings the eye back from there; panning stays finite.
    double z = 2.0;
    // Growing by a fifth 5000 times would be 1.2^5000, far beyond the range of a double, so the
    // zoom must bound z for this assertion to hold.
    for (int i = 0; i < 5000; ++i)
        z = WheelZoom(z, true, false);
    ASSERT_TRUE(std::isfinite(z));
    // One step down from that far point must still move the eye closer and not stay stuck at a
    // limit.
    const double back = WheelZoom(z, false, false);
    EXPECT_TRUE(std::isfinite(back));
    EXPECT_LT(back, z);
    PUNKT3D pos{0.0, 0.0, z};
    int lastX = 0, lastY = 0;
    // The mouse goes to 400, 800 and 1200, so each call sees a further 400 pixels measured from
    // the stored last position.
    for (int i = 1; i <= 3; ++i)
        PanByMouse(pos, lastX, lastY, 400 * i, 400 * i);
    EXPECT_TRUE(std::isfinite(pos.x) && std::isfinite(pos.y));
    EXPECT_EQ(lastX, 1200);
    // and from there the pan back still moves the eye.
    const double far = pos.x;
    // Going from 1200 back to 800 is a 400-pixel move the other way, and x must shrink even at the
    // huge distance.
    PanByMouse(pos, lastX, lastY, 800, 800);
    EXPECT_LT(pos.x, far);
}

TEST(View3DCamera, RightDragPansWithTheEyeDistance)
{
    // The pan per 400 pixels is max(|z|, 0.4): z 2 gives 2, z 0.1 is raised to 0.4, and z -3 gives
    // 3 by its absolute value.
    for (const auto &[z, expected] : {std::pair{2.0, 2.0}, {0.1, 0.4}, {-3.0, 3.0}}) {
        PUNKT3D pos{0.0, 0.0, z};
        int lastX = 0, lastY = 0;
        PanByMouse(pos, lastX, lastY, 400, 400);
        EXPECT_DOUBLE_EQ(pos.x, expected) << "z " << z;
        // A move down the screen in y pans the eye the opposite way, hence the negative sign.
        EXPECT_DOUBLE_EQ(pos.y, -expected) << "z " << z;
        EXPECT_EQ(lastX, 400);
        EXPECT_EQ(lastY, 400);
    }
    // With both buttons the rotation has taken the movement already.
    PUNKT3D angles{0, 0, 0}, pos{0, 0, 2};
    int lastX = 0, lastY = 0;
    RotateByMouse(angles, lastX, lastY, 30, 40);
    // RotateByMouse has already set lastX and lastY to 30 and 40, so the pan sees a zero delta and
    // leaves pos where it was.
    PanByMouse(pos, lastX, lastY, 30, 40);
    EXPECT_EQ(pos.x, 0.0);
    EXPECT_EQ(pos.y, 0.0);
}

TEST(View3DPick, NearestSignedDepthWinsAndTheFirstOfEqualOnes)
{
    // Records: names 1, min depth, max depth, name.
    const std::uint32_t overlayAndPanel[] = {1, 0x00100000u, 0x00200000u, 0x7FFFFFFFu,
                                             1, 0xF0000000u, 0xF1000000u, 42u,
                                             1, 0xE0000000u, 0xE1000000u, 43u};
    // Depths are compared as signed 32-bit values: 0xE0000000 is more negative than 0xF0000000,
    // and 0x00100000 is positive. The record named 43 is therefore nearest, even though the first
    // record has the smallest unsigned depth.
    EXPECT_EQ(ChooseHit(overlayAndPanel, 12, 3), 43);
    const std::uint32_t tie[] = {1, 0xE0000000u, 0xE0000000u, 7u, 1, 0xE0000000u, 0xE0000000u, 8u};
    // Both records have equal depths, so the earlier one, 7, is kept.
    EXPECT_EQ(ChooseHit(tie, 8, 2), 7);
    EXPECT_EQ(ChooseHit(tie, 8, 0), NoPickName);
    // A hit count of zero or below reports no hit instead of reading any records.
    EXPECT_EQ(ChooseHit(tie, 8, -1), NoPickName);
    // A count beyond the buffer reads no further than the buffer.
    EXPECT_EQ(ChooseHit(tie, 4, 5), 7);
    // The overlay alone is what a click on the background gives.
    EXPECT_EQ(ChooseHit(overlayAndPanel, 4, 1), NoPickName);
}

namespace {

// One wing with a computation and a volume panel per segment.
struct SwitchScene {
    // The pointers are kept so the tests can inspect each panel after the wing has been built.
    TSZENE scene;
    TPAN *comp[2];
    TPAN *vol[2];
    SwitchScene()
    {
        scene.Aircraft = std::make_unique<TFLUGZEUG>();
        auto *wing = new TFLAECHE(0);
        for (int s = 0; s < 2; ++s) {
            wing->Segments.push_back(std::make_unique<TSEGMENT>());
            comp[s] = new TPAN;
            vol[s] = new TPAN;
            for (TPAN *p : {comp[s], vol[s]}) {
                // Wing and segment indices are set on both grids' panels, so marking by wing 0 and
                // segment s finds them.
                p->WingIndex = 0;
                p->SegmentIndex = s;
            }
            wing->Panels.SetItem(s, 0, comp[s]);
            wing->VolumePanels.SetItem(s, 0, vol[s]);
        }
        scene.Aircraft->AddWing(wing);
    }
};

} // namespace

TEST(View3DSwitches, VolumeModelTurnsTheComputationPanelsOffButNotTheirWake)
{
    T3DSwitches all;
    all.FilledPanels = false;
    all.HiddenLines = all.FreeVortices = all.BoundVortices = all.PanelNormals = all.PanelForces = true;
    const std::array<std::uint8_t, 8> start{0, 1, 1, 0, 0, 0, 0, 0};
    using F = std::array<std::uint8_t, 8>;
    // Without a volume model every flag after the first is on, and flag 0 is 2 when panels are not
    // filled.
    EXPECT_EQ(PanelDisplayFlags(all, false, start), (F{2, 1, 1, 1, 1, 1, 1, 1}));
    T3DSwitches volume = all;
    volume.VolumeModel = true;
    // For a computation panel in the volume model, flag 0 and flags 5 to 7 go off, while flags 1
    // to 4 stay as they were.
    EXPECT_EQ(PanelDisplayFlags(volume, false, start), (F{0, 1, 1, 1, 1, 0, 0, 0}));
    // A volume panel keeps flag 0 at 2 but loses flag 4 as well as flags 5 to 7.
    EXPECT_EQ(PanelDisplayFlags(volume, true, start), (F{2, 1, 1, 1, 0, 0, 0, 0}));
    volume.FilledPanels = true;
    EXPECT_EQ(PanelDisplayFlags(volume, true, start)[0], 1);
}

TEST(View3DSwitches, CurrentSegmentIsMarkedInBothGridsAndTheModelFollows)
{
    SwitchScene s;
    T3DSwitches sw;
    sw.FreeStream = sw.Axes = sw.VolumeModel = true;
    // Wing 0, segment 1: the panels of segment 1 in both grids take the marker colour, and segment
    // 0 keeps the panel colour.
    Apply3DSwitches(s.scene, sw, 0, 1);
    EXPECT_TRUE(s.scene.ShowAxes);
    EXPECT_TRUE(s.scene.Aircraft->ShowFreeStreamVector);
    EXPECT_TRUE(s.scene.Aircraft->ShowVolumeModel);
    EXPECT_EQ(s.comp[0]->GetCorner(0)->Color, PanelColour);
    EXPECT_EQ(s.vol[0]->GetCorner(3)->Color, PanelColour);
    EXPECT_EQ(s.comp[1]->GetCorner(0)->Color, MarkerColour);
    EXPECT_EQ(s.vol[1]->GetCorner(3)->Color, MarkerColour);
    // No current segment: nothing marked.
    Apply3DSwitches(s.scene, sw, 0, -1);
    EXPECT_EQ(s.comp[1]->GetCorner(0)->Color, PanelColour);

    // Both values start at 5 so the test can see that the call overwrites them.
    int wing = 5, segment = 5;
    s.scene.Aircraft->GetWing(0)->CurrentSegment = 1;
    CurrentWingAndSegment(*s.scene.Aircraft, wing, segment);
    EXPECT_EQ(wing, 0);
    EXPECT_EQ(segment, 1);
    // Segment 2 does not exist on a two-segment wing, so it is reported as -1.
    s.scene.Aircraft->GetWing(0)->CurrentSegment = 2;
    CurrentWingAndSegment(*s.scene.Aircraft, wing, segment);
    EXPECT_EQ(segment, -1);
    // Wing 3 does not exist when only one wing is present, so the wing becomes -1.
    s.scene.Aircraft->CurrentWing = 3;
    CurrentWingAndSegment(*s.scene.Aircraft, wing, segment);
    EXPECT_EQ(wing, -1);
}

TEST(View3DPick, PanelFoundByNumberInComputationThenVolumeGrid)
{
    SwitchScene s;
    EXPECT_EQ(FindPanelByNumber(*s.scene.Aircraft, s.comp[1]->Number), s.comp[1]);
    EXPECT_EQ(FindPanelByNumber(*s.scene.Aircraft, s.vol[0]->Number), s.vol[0]);
    // NoPickName is never a panel number here, so nothing is found.
    EXPECT_EQ(FindPanelByNumber(*s.scene.Aircraft, NoPickName), nullptr);
}

namespace {

std::unique_ptr<TPAN> PanelAt(std::initializer_list<PUNKT3D> corners)
{
    auto p = std::make_unique<TPAN>();
    int i = 0;
    // Corners are set in list order, starting at index 0.
    for (const PUNKT3D &c : corners)
        p->SetCorner(i++, c.x, c.y, c.z);
    return p;
}

int Unpaired(const std::vector<TPAN *> &panels)
{
    int n = 0;
    for (TPAN *p : panels)
        for (auto &c : p->Corners)
            n += c->MirrorPartner == nullptr;
    return n;
}

} // namespace

TEST(View3DSymmetry, CornersPairAcrossTheMidPlaneAfterTruncation)
{
    struct Case {
        const char *what;
        double x1, y1, x2, y2;
        bool paired;
        int unpaired; // of the eight corners
    } cases[] = {
        {"mirror images", 0.3, 0.5, 0.3, -0.5, true, 6},
        {"5e-9 apart in x", 0.300000001, 0.5, 0.300000006, -0.5, true, 6},
        // -0.99e-8 cuts to 0: that corner lies on the plane and pairs with itself.
        {"y 1e-8 and -0.99e-8", 0.3, 1e-8, 0.3, -0.99e-8, false, 7},
        {"beyond 21.5 m", 30.0, 25.0, 30.0, -25.0, true, 6},
        {"not mirrored", 0.3, 0.5, 0.4, -0.5, false, 8},
    };
    for (const Case &c : cases) {
        // Two panels whose other corners lie far apart and unpaired.
        auto a = PanelAt({{c.x1, c.y1, 0}, {100, 1, 0}, {101, 1, 0}, {102, 1, 0}});
        auto b = PanelAt({{c.x2, c.y2, 0}, {200, 1, 0}, {201, 1, 0}, {202, 1, 0}});
        const std::vector<TPAN *> panels{a.get(), b.get()};
        // Switching the check on again recomputes the pairs from the positions, so the cases
        // cannot influence each other.
        PairMirrorCorners(panels, true);
        EXPECT_EQ(a->GetCorner(0)->MirrorPartner == b->GetCorner(0), c.paired) << c.what;
        EXPECT_EQ(Unpaired(panels), c.unpaired) << c.what;
        // Switching the check off makes a corner its own partner, not null.
        PairMirrorCorners(panels, false);
        EXPECT_EQ(a->GetCorner(0)->MirrorPartner, a->GetCorner(0)) << c.what;
    }
}

TEST(View3DSymmetry, HalfWingShowsItsCornersOffThePlaneAndAMirroredOneNone)
{
    // Left panel (negative y) and its mirror, sharing the corners on y = 0.
    auto left = PanelAt({{0.2, -0.5, 0}, {0.2, 0, 0}, {0, 0, 0}, {0, -0.5, 0}});
    auto right = PanelAt({{0.2, 0, 0}, {0.2, 0.5, 0}, {0, 0.5, 0}, {0, 0, 0}});
    PairMirrorCorners({left.get()}, true);
    // Corners 0 and 3 at y = -0.5 have no mirror, and corners 1 and 2 lie on the plane.
    EXPECT_EQ(Unpaired({left.get()}), 2);
    // A corner on the plane pairs with itself when nothing else is there.
    EXPECT_EQ(left->GetCorner(1)->MirrorPartner, left->GetCorner(1));

    const std::vector<TPAN *> both{left.get(), right.get()};
    PairMirrorCorners(both, true);
    EXPECT_EQ(Unpaired(both), 0);
    // In list order, the first corner without partner is taken.
    EXPECT_EQ(left->GetCorner(0)->MirrorPartner, right->GetCorner(1));
    EXPECT_EQ(left->GetCorner(1)->MirrorPartner, left->GetCorner(1));
    // Corners on the plane pair with themselves even when a coincident corner exists in the other
    // panel.
    EXPECT_EQ(right->GetCorner(0)->MirrorPartner, right->GetCorner(0));
}

TEST(View3DSymmetry, CornersThatAreNoNumbersStayUnpaired)
{
    auto p = PanelAt({{NAN, 0, 0}, {1e300, 0, 0}, {0, 0, 0}, {1, 1, 0}});
    PairMirrorCorners({p.get()}, true);
    // NaN and 1e300 stay without any partner, while the corner at the origin lies on the plane and
    // pairs with itself.
    EXPECT_EQ(p->GetCorner(0)->MirrorPartner, nullptr);
    EXPECT_EQ(p->GetCorner(1)->MirrorPartner, nullptr);
    EXPECT_EQ(p->GetCorner(2)->MirrorPartner, p->GetCorner(2));
}

TEST(View3DLabels, AngleTextRoundsAndTakesTheUsersSeparator)
{
    const char *old = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because the next setlocale call may overwrite the returned buffer.
    const std::string saved = old ? old : "C";
    // A failed setlocale leaves the locale unchanged, so the early skip needs no restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale";
    InitPlatformDecimalSeparator();
    EXPECT_EQ(AngleValueText(-3.25, PlatformDecimalSeparator), "-3,25°");
    std::setlocale(LC_NUMERIC, saved.c_str());
    // The separator is read again after the restore, so later tests see the original separator.
    InitPlatformDecimalSeparator();
    EXPECT_EQ(AngleValueText(2.0, '.'), "2°");
    // Six significant digits, so 1.234567 rounds to 1.23457.
    EXPECT_EQ(AngleValueText(1.234567, '.'), "1.23457°");
    EXPECT_EQ(AngleValueText(-3.25, PlatformDecimalSeparator).size(), 7u); // "-3.25" and two bytes of "°"
}

TEST(View3DPrimitives, AngleArcPointsAndArrowPlacement)
{
    auto angles = [](const std::vector<PUNKT3D> &pts) {
        std::vector<double> a;
        for (const PUNKT3D &p : pts)
            a.push_back(std::round(std::atan2(p.x, p.z) * 180.0 / M_PI * 1e6) / 1e6);
        return a;
    };
    // Steps of 5 go from 0 to 10, and the end angle is appended even though the last step already
    // reached it, so 10 appears twice.
    EXPECT_EQ(angles(AngleArcPoints(0, 10, 5, 2.0)), (std::vector<double>{0, 5, 10, 10}));
    // When the start is above the end, only the two end angles come back.
    EXPECT_EQ(angles(AngleArcPoints(10, 0, 1, 2.0)), (std::vector<double>{10, 0}));
    const PUNKT3D p = AngleArcPoints(0, 90, 90, 2.0)[1];
    EXPECT_NEAR(p.x, 2.0, 1e-12);
    EXPECT_EQ(p.y, 0.0);

    const TArrowPlacement down = ArrowPlacement({0, 0, 0}, {0, 0, -40}, 1.5);
    EXPECT_EQ(down.AboutX, 180.0);
    EXPECT_EQ(down.AboutZ, 0.0);
    // With 1.5 as input, the head is 4 × 1.5 = 6 long with radius 2 × 1.5 = 3, and the shaft takes
    // the remaining 40 − 6 = 34.
    EXPECT_EQ(down.HeadLength, 6.0);
    EXPECT_EQ(down.HeadRadius, 3.0);
    EXPECT_EQ(down.ShaftLength, 34.0);
    const TArrowPlacement x = ArrowPlacement({0, 0, 0}, {40, 0, 0}, 1.5);
    EXPECT_EQ(x.AboutX, 0.0);
    // The expected value is 90° in radians divided by 0.0174533, a rounded π/180, so it is close
    // to 90 but not exactly 90.
    EXPECT_NEAR(x.AboutY, 90.0 * (M_PI / 180.0) / 0.0174533, 1e-9);
    // Shorter than four radii: the head takes the whole length.
    const TArrowPlacement shortOne = ArrowPlacement({0, 0, 0}, {0, 2, 0}, 1.5);
    // A length of 2 is below 4 × 1.5 = 6, so the radius becomes 2 / 4 = 0.5.
    EXPECT_EQ(shortOne.Radius, 0.5);
    EXPECT_EQ(shortOne.ShaftLength, 0.0);
    // Equal end points give a zero length, and the radius is 0.
    EXPECT_EQ(ArrowPlacement({1, 1, 1}, {1, 1, 1}, 1.5).Radius, 0.0);
}
