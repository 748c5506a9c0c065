// The total-polar sweep without its window: grid commits, step schedules,
// warning codes, and the renumbering of flap groups that the sweep rows follow.
#include "FlapGroups.h"
#include "PolarSweep.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "WingCommands.h"
#include "aircraft_fixture.h"

#include <gtest/gtest.h>

namespace {

// Two surfaces; segments carry the flap groups 3, 3, 5 and 0.
std::unique_ptr<TFLUGZEUG> TwoWings()
{
    // The first surface's two segments both carry group 3 and the second surface's first segment
    // carries group 5; no other segment is given a group here.
    auto a = std::make_unique<TFLUGZEUG>();
    a->AddWing(FlatSurface(1.0, 0.2, 2, 2));
    a->AddWing(FlatSurface(0.4, 0.1, 1, 2, {0.6, 0, 0}));
    a->GetWing(0)->GetSegment(0)->FlapGroup = 3;
    a->GetWing(0)->GetSegment(1)->FlapGroup = 3;
    a->GetWing(1)->GetSegment(0)->FlapGroup = 5;
    // Every name reads "leer" first and only group 3 is named, so a renumbering test can see the
    // name move to its new slot and the old slot read "leer" again.
    for (auto &n : a->FlapGroupNames)
        n = "leer";
    a->FlapGroupNames[3] = "Querruder";
    return a;
}

// Entries of the list fill rows 0, 1, ... in order with three texts each: the group or surface,
// the start angle and the end angle. Rows not given keep the value they start with in
// TGridRowTexts.
TGridRowTexts Rows(std::initializer_list<std::array<const char *, 3>> rows)
{
    TGridRowTexts cells;
    size_t r = 0;
    for (const auto &row : rows) {
        for (size_t c = 0; c < 3; ++c)
            cells[r][c] = row[c];
        ++r;
    }
    return cells;
}

TEST(PolarSweepSchedule, RowsStepFromTheLargerToTheSmallerAngleTogether)
{
    // Picks row `i` out of each point, giving one row's values across the whole schedule.
    auto column = [](const std::vector<std::array<double, 4>> &points, size_t i) {
        std::vector<double> v;
        for (const auto &p : points)
            v.push_back(p[i]);
        return v;
    };
    // Either order typed gives the same points.
    for (auto [from, to] : {std::pair{10.0, -10.0}, std::pair{-10.0, 10.0}}) {
        // The four rows' start values, end values, used flags and the step count. 20 degrees in 4
        // steps gives 5-degree steps and 5 points, always from the larger angle down.
        const auto points = RowSchedule({from, 0, 0, 0}, {to, 0, 0, 0}, {true, false, false, false}, 4);
        EXPECT_EQ(column(points, 0), (std::vector<double>{10, 5, 0, -5, -10}));
    }
    // Both used rows share the step count and start at their larger end: 10 to 0 in steps of 5,
    // and 4 to 0 in steps of 2.
    const auto two = RowSchedule({0, 0, 7, 0}, {10, 4, 7, 0}, {true, true, false, false}, 2);
    EXPECT_EQ(column(two, 0), (std::vector<double>{10, 5, 0}));
    EXPECT_EQ(column(two, 1), (std::vector<double>{4, 2, 0}));
    EXPECT_EQ(column(two, 2), (std::vector<double>{7, 7, 7})) << "an unused row keeps its start value";
    // A step count of 0 (read from a file) sweeps in one step.
    const auto zero = RowSchedule({0, 0, 0, 0}, {8, 0, 0, 0}, {true, false, false, false}, 0);
    EXPECT_EQ(column(zero, 0), (std::vector<double>{8, 0}));

    // Unlike the rows, the angle of attack keeps the order typed: 4 to -2 in 3 steps of -2 gives 4
    // points. With 0 steps only the two ends come back.
    EXPECT_EQ(AlphaSchedule(4, -2, 3), (std::vector<double>{4, 2, 0, -2}));
    EXPECT_EQ(AlphaSchedule(-1, 3, 0), (std::vector<double>{-1, 3}));
}

// The separated share is width times chord over the wing area; columns 24 and 25 mark a strip
// separated above or below.
TEST(PolarSweepCodes, SeparatedStripsNegativeLiftAndNoMargin)
{
    auto a = TwoWings();
    TFLAECHE &w = *a->GetWing(0);
    w.Area = 0.2;
    // Strip 0 separated above (width 0.1 x chord 0.25 = 0.025 of 0.2: 12.5 %),
    // strip 1 clean.
    auto cell = [&w](int row, int col, double v) {
        auto *e = new TErgebnis;
        e->Value = v;
        w.Results.SetItem(row, col, e);
    };
    cell(0, 4, 0.1);
    cell(0, 5, 0.25);
    cell(0, 24, 1.0);
    cell(1, 4, 0.1);
    cell(1, 5, 0.25);
    cell(1, 24, 0.0);
    a->CA = 0.3;
    a->StaticMargin = 5.0;
    // A positive CA and a margin of 5 add no code; the separator argument sets the decimal mark of
    // the share.
    EXPECT_EQ(PointWarningCodes(*a, '.'), "FL0 ABO12.5 ");
    cell(1, 25, 1.0);
    // A negative CA and a zero margin each add one more code after the strip codes.
    a->CA = -0.1;
    a->StaticMargin = 0.0;
    EXPECT_EQ(PointWarningCodes(*a, ','), "FL0 ABO12,5 FL0 ABU12,5 NRF ISF ");
    w.ClearResults();
}

// Row in each result counts grid rows, so the first data row is 1, while Col counts from 0. Rows
// read before the refused one stay stored: in the case with a non-number angle, row 1's start of 1
// is kept.
TEST(PolarSweepSetup, FlapRowCommits)
{
    const struct {
        const char *what;
        TGridRowTexts cells;
        TGridCommit result;
        std::array<int, 4> groups;
        double firstFrom;
    } cases[] = {
        {"a second group 3 is cleared", Rows({{"3", "10", "-10"}, {"3", "5", "5"}, {"0", "0", "0"}, {"0", "0", "0"}}),
         {true, 0, -1, -1}, {3, 0, 0, 0}, 10},
        {"an unused group is cleared silently and the rest not read",
         Rows({{"3", "10", "-10"}, {"7", "4", "4"}, {"5", "0", "0"}, {"0", "0", "0"}}), {false, 0, -1, -1},
         {3, 0, 0, 0}, 0},
        {"45 is taken", Rows({{"3", "45", "-45"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}}),
         {true, 0, -1, -1}, {3, 0, 0, 0}, 45},
        {"45.1 is refused", Rows({{"3", "45.1", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}}),
         {false, 13, 1, 1}, {3, 0, 0, 0}, 0},
        {"an angle that is no number", Rows({{"3", "1", "0"}, {"0", "x", "0"}, {"0", "0", "0"}, {"0", "0", "0"}}),
         {false, 2, 1, 2}, {3, 0, 0, 0}, 1},
        {"a group above 99", Rows({{"100", "1", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}}),
         {false, 39, 0, 1}, {0, 0, 0, 0}, 0},
        {"a group that is no number", Rows({{"3", "1", "0"}, {"drei", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}}),
         {false, 39, 0, 2}, {3, 0, 0, 0}, 0},
    };
    // Each case gets a fresh aircraft, so no commit carries over into the next case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto a = TwoWings();
        const TGridCommit r = CommitFlapRows(*a, c.cells, '.');
        EXPECT_EQ(r.Completed, c.result.Completed);
        EXPECT_EQ(r.Message, c.result.Message);
        EXPECT_EQ(r.Col, c.result.Col);
        EXPECT_EQ(r.Row, c.result.Row);
        EXPECT_EQ(a->PolarFlapGroup, c.groups);
        EXPECT_DOUBLE_EQ(a->PolarFlapFrom[0], c.firstFrom);
    }
}

TEST(PolarSweepSetup, WingRowCommits)
{
    auto a = TwoWings();
    a->PolarEwdWing = {0, 1, -1, -1};
    a->PolarEwdFrom = {1, 2, 3, 4};
    // -1 clears its row and the commit reads on; the repeated surface 1 is cleared.
    TGridCommit r = CommitWingRows(*a, Rows({{"-1", "5", "5"}, {"1", "2", "-2"}, {"1", "3", "3"}, {"0", "4", "0"}}),
                                   '.');
    EXPECT_TRUE(r.Completed);
    EXPECT_EQ(a->PolarEwdWing, (std::array<int, 4>{-1, 1, -1, 0}));
    EXPECT_EQ(a->PolarEwdFrom, (std::array<double, 4>{0, 2, 0, 4}));
    // A surface past the last one clears its row and stops without a message.
    r = CommitWingRows(*a, Rows({{"2", "1", "1"}, {"1", "9", "9"}, {"-1", "0", "0"}, {"-1", "0", "0"}}), '.');
    EXPECT_FALSE(r.Completed);
    EXPECT_EQ(r.Message, 0);
    EXPECT_EQ(a->PolarEwdWing, (std::array<int, 4>{-1, 1, -1, 0}));
    EXPECT_DOUBLE_EQ(a->PolarEwdFrom[1], 2.0);
    // Values below -1 and texts that are no number are refused with their own message numbers.
    r = CommitWingRows(*a, Rows({{"-2", "1", "1"}, {"1", "9", "9"}, {"-1", "0", "0"}, {"-1", "0", "0"}}), '.');
    EXPECT_EQ(r.Message, 41);
    r = CommitWingRows(*a, Rows({{"a", "1", "1"}, {"1", "9", "9"}, {"-1", "0", "0"}, {"-1", "0", "0"}}), '.');
    EXPECT_EQ(r.Message, 23);
}

TEST(PolarSweepSetup, RowsFollowTheSurfacesAndFlapsThatADeletionLeaves)
{
    // Left alone, the rows kept their numbers: the setting-angle sweep moved
    // the surface that took the deleted one's place, and a flap row swept a
    // group that no segment carried any more.
    auto a = TwoWings();
    // A third surface, so that after one deletion there are still surfaces numbered 0 and 1.
    a->AddWing(FlatSurface(0.2, 0.1, 1, 2, {0.8, 0, 0}));
    a->PolarEwdWing = {1, 2, -1, 0};
    a->PolarEwdFrom = {1, 2, 0, 4};
    a->PolarEwdTo = {-1, -2, 0, -4};
    a->PolarFlapGroup = {5, 3, 0, 0};
    a->PolarFlapFrom = {5, 3, 0, 0};
    // Rows on surfaces 1 and 2 move down to 0 and 1, and the row on the deleted surface is
    // cleared. Group 3's row goes with it; group 5, carried on, stays.
    DeleteWingAt(*a, 0);  // carried group 3 only
    EXPECT_EQ(a->PolarEwdWing, (std::array<int, 4>{0, 1, -1, -1}));
    EXPECT_EQ(a->PolarEwdFrom, (std::array<double, 4>{1, 2, 0, 0}));
    EXPECT_EQ(a->PolarEwdTo, (std::array<double, 4>{-1, -2, 0, 0}));
    EXPECT_EQ(a->PolarFlapGroup, (std::array<int, 4>{5, 0, 0, 0}));
    EXPECT_EQ(a->PolarFlapFrom, (std::array<double, 4>{5, 0, 0, 0}));

    // Segments deleted: the group they alone carried goes from the rows.
    a->GetWing(0)->DeleteSegment(0);
    PolarRowsAfterDeletion(*a);
    EXPECT_EQ(a->PolarFlapGroup, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(a->PolarEwdWing, (std::array<int, 4>{0, 1, -1, -1}));
}

TEST(FlapGroupNumbers, RenumberingMovesFlapsNameAndSweepRows)
{
    auto a = TwoWings();
    a->PolarFlapGroup = {5, 3, 0, 0};
    // Only segments of group 3 change. Group 5 on the second surface is left as it is.
    RenumberFlapGroup(*a, 3, 8);
    EXPECT_EQ(a->GetWing(0)->GetSegment(0)->FlapGroup, 8);
    EXPECT_EQ(a->GetWing(0)->GetSegment(1)->FlapGroup, 8);
    EXPECT_EQ(a->GetWing(1)->GetSegment(0)->FlapGroup, 5);
    EXPECT_EQ(a->FlapGroupNames[8], "Querruder");
    EXPECT_EQ(a->FlapGroupNames[3], "leer");
    EXPECT_EQ(a->PolarFlapGroup, (std::array<int, 4>{5, 8, 0, 0}));
    // The sweep rows still name groups that segments carry.
    EXPECT_TRUE(CommitFlapRows(*a, Rows({{"5", "0", "0"}, {"8", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}}), '.')
                    .Completed);
}

TEST(PolarSweepState, SaveAndRestoreBringBackEveryAngle)
{
    auto a = TwoWings();
    a->DesignMode = 4;
    a->Alpha = 3;
    a->GetWing(1)->SetAngle = -2;
    a->GetWing(0)->GetSegment(1)->FlapAngle = 7;
    // Every value changed between save and restore comes back: design mode, angle of attack,
    // setting angle and flap angle.
    SaveSweepState(*a);
    a->DesignMode = 1;
    a->Alpha = -5;
    a->GetWing(1)->SetAngle = 4;
    a->GetWing(0)->GetSegment(1)->FlapAngle = -9;
    RestoreSweepState(*a);
    EXPECT_EQ(a->DesignMode, 4);
    EXPECT_DOUBLE_EQ(a->Alpha, 3);
    EXPECT_DOUBLE_EQ(a->GetWing(1)->SetAngle, -2);
    EXPECT_DOUBLE_EQ(a->GetWing(0)->GetSegment(1)->FlapAngle, 7);
}

}  // namespace
