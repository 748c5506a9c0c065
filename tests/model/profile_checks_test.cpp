// The standard-form checks and the data report of profiles.
#include "Routinen.h"
#include "T_Profil.h"
#include "profile_fixtures.h"

#include <gtest/gtest.h>

TEST(ProfilChecks, SixChecksOnSmallFixtures)
{
    // These are the expected results per fixture: the number of points at x = 0, then whether the
    // first and last points lie at the trailing edge, whether the nose has x and z of zero, and
    // whether the trailing edge has z of zero.
    struct Case {
        const char *what;
        TProfil p;
        int zeroX;
        bool first, last, noseX, noseZ, te;
    };
    TProfil def;
    def.SetDefaultProfile();
    // Ends at 0.999 and 1.0001 fail both trailing-edge point checks; end z values of 0.001 and
    // -0.001 pass the edge check, while 0.002 and -0.001 fail it.
    const std::vector<Case> cases = {
        {"default", def, 1, true, true, true, true, true},
        {"two nose points", ProfileFromXZ({{1, 0}, {0.5, 0.05}, {0, 0.001}, {0, -0.001}, {0.5, -0.05}, {1, 0}}), 2, true, true,
         true, false, true},
        {"open trailing edge", ProfileFromXZ({{1, 0.002}, {0, 0}, {1, -0.001}}), 1, true, true, true, true, false},
        {"closed off-centre edge", ProfileFromXZ({{1, 0.001}, {0, 0}, {1, -0.001}}), 1, true, true, true, true, true},
        {"short chord", ProfileFromXZ({{0.999, 0}, {0, 0}, {1.0001, 0}}), 1, false, false, true, true, true},
        {"lifted nose", ProfileFromXZ({{1, 0}, {0.001, 0.01}, {0.002, -0.01}, {1, 0}}), 0, true, true, false, false, true},
        {"empty", TProfil{}, 0, false, false, false, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.p.CountZeroXPoints(), c.zeroX) << c.what;
        EXPECT_EQ(c.p.FirstPointAtTE(), c.first) << c.what;
        EXPECT_EQ(c.p.LastPointAtTE(), c.last) << c.what;
        EXPECT_EQ(c.p.NoseXIsZero(), c.noseX) << c.what;
        EXPECT_EQ(c.p.NoseZIsZero(), c.noseZ) << c.what;
        EXPECT_EQ(c.p.TrailingEdgeZIsZero(), c.te) << c.what;
    }
}

TEST(ProfilChecks, DataReport)
{
    TProfil p;
    p.SetDefaultProfile();
    p.FileName = "test.dat";
    for (int i = 0; i < 10; ++i)
        p.SetCoefficient(i, i + 0.5);
    p.SetCoefficient(0, 12.345);
    p.SetCoefficient(5, -0.0531234567);
    const auto text = [](int n) {
        std::string s = "T";
        s += std::to_string(n);
        return s;
    };

    const char saved = PlatformDecimalSeparator;
    // The list starts with a stale line to show that the report replaces its contents: the name, a
    // blank line, the point count 35 and ten coefficients make 13 lines.
    std::vector<std::string> lines{"old"};
    // The report follows PlatformDecimalSeparator, so it is set here and restored at the end.
    PlatformDecimalSeparator = ',';
    p.WriteDataReport(lines, text);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "test.dat");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "T160 = 35");
    EXPECT_EQ(lines[3], "T161 = 12,34500 %");
    EXPECT_EQ(lines[4], "T162 = 1,50000 %");
    EXPECT_EQ(lines[7], "T165 = 4,50000 \xC2\xB0");
    // Coefficient 5, -0.0531234567, is written with five decimals as -0,05312.
    EXPECT_EQ(lines[8], "T166 = -0,05312");
    EXPECT_EQ(lines[9], "T167 = 6,50000");
    EXPECT_EQ(lines[10], "T168 = 7,50000 %");
    EXPECT_EQ(lines[11], "T169 = 8,50000 \xC2\xB0");
    EXPECT_EQ(lines[12], "T170 = 9,50000");

    PlatformDecimalSeparator = '.';
    p.WriteDataReport(lines, text);
    EXPECT_EQ(lines[3], "T161 = 12.34500 %");
    PlatformDecimalSeparator = saved;
}
