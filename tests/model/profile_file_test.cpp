// Profile coordinate files: the reading rules, the written form and the
// failures that must leave the profile as it was.
#include "Routinen.h"
#include "T_Profil.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ProfileFile : public ::testing::Test {
protected:
    // Each test gets its own folder, named after the process and the test, which is created here
    // and removed with all its files in TearDown.
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("zav_profile_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string &name, const std::string &bytes)
    {
        const fs::path f = dir / name;
        // The stream is a temporary, so it is closed and flushed before the path is returned.
        std::ofstream(f, std::ios::binary) << bytes;
        return f.string();
    }
    static std::string Read(const std::string &file)
    {
        // Binary mode keeps the CR of each CRLF, which the written-form checks compare.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
};

void ExpectPoints(const TProfil &p, const std::vector<std::pair<double, double>> &xz)
{
    ASSERT_EQ(p.PointCount(), static_cast<int>(xz.size()));
    for (std::size_t i = 0; i < xz.size(); ++i) {
        // Values are compared exactly, and every point that is read must have y = 0.
        EXPECT_EQ(p.GetPoint(static_cast<int>(i))->X, xz[i].first) << i;
        EXPECT_EQ(p.GetPoint(static_cast<int>(i))->Y, 0.0) << i;
        EXPECT_EQ(p.GetPoint(static_cast<int>(i))->Z, xz[i].second) << i;
    }
}

} // namespace

TEST_F(ProfileFile, ReadingRulesKeepOnlyTwoNumberLines)
{
    // The lines kept are those with exactly two numbers written with a point: the first three
    // point lines, the line ended by a lone CR, the signed line and the last line. Three columns,
    // a lone x, text, commas, a double point, overflow and inf are dropped.
    const std::string file = Write("mix.dat", "  My Profile \t\r\n"
                                              "1.0 0.001\r\n"
                                              "\t0.5\t\t0.04\n"         // leading tab, two tabs
                                              "0.25   -2.5e-2   \n"     // exponent, trailing blanks
                                              "1.0 0.0 0.0\n"           // three columns
                                              "0.3\n"                   // x only
                                              "\n"                      // empty
                                              "x z\n"                   // header
                                              "0.2,0.1\n"               // comma pair
                                              "0,2 0,1\n"               // decimal commas
                                              "1.000.5 0.1\n"           // two points
                                              "0.1 -0.03\r"             // CR only
                                              "+0.05 .02\n"             // sign, no leading digit
                                              "1e999 0.1\n"             // overflow
                                              "inf 0.1\n"
                                              "0 0");                   // no final line break
    TProfil p;
    p.LoadFromFile(file);
    // The name keeps its leading blanks and its tab; only the CRLF is taken off.
    EXPECT_EQ(p.Name, "  My Profile \t");
    // FileName holds the file's name without its folder.
    EXPECT_EQ(p.FileName, "mix.dat");
    ExpectPoints(p, {{1.0, 0.001}, {0.5, 0.04}, {0.25, -0.025}, {0.1, -0.03}, {0.05, 0.02}, {0, 0}});
}

TEST_F(ProfileFile, FirstLineIsTheNameEvenWhenItIsAPointLine)
{
    TProfil p;
    p.LoadFromFile(Write("n.dat", "1.0 0.0\n0.5 0.1\n0 0\n0.5 -0.1\n"));
    // Four point lines remain, but the first one became the name, so three points are read.
    EXPECT_EQ(p.Name, "1.0 0.0");
    EXPECT_EQ(p.PointCount(), 3);
}

TEST_F(ProfileFile, ReaderIgnoresTheLocaleAndDecimalSetting)
{
    const char *old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    const char savedSep = PlatformDecimalSeparator;
    // The separator setting is made a comma while the file uses points; the reader must neither
    // read by this setting nor change it.
    PlatformDecimalSeparator = ',';
    TProfil p;
    p.LoadFromFile(Write("l.dat", "L\n1.5 0.25\n0.5 0.125\n0 0\n"));
    EXPECT_EQ(PlatformDecimalSeparator, ',');
    // Both settings are put back before the points are checked, so later tests run with them as
    // they were before.
    PlatformDecimalSeparator = savedSep;
    std::setlocale(LC_NUMERIC, saved.c_str());
    ExpectPoints(p, {{1.5, 0.25}, {0.5, 0.125}, {0, 0}});
    if (!german)
        GTEST_LOG_(INFO) << "de_DE locale not installed; only the separator setting was varied";
}

TEST_F(ProfileFile, NameEncodings)
{
    TProfil p;
    // A UTF-8 byte order mark is dropped from the name.
    p.LoadFromFile(Write("bom.dat", "\xEF\xBB\xBFGö 1\n1 0\n0 0\n1 0\n"));
    EXPECT_EQ(p.Name, "G\xC3\xB6 1");
    // A name that is not UTF-8 is converted: the bytes E4 and 80 come out as the UTF-8 for ä and
    // €.
    p.LoadFromFile(Write("ansi.dat", "M\xE4" "ander \x80\n1 0\n0 0\n1 0\n"));
    EXPECT_EQ(p.Name, "M\xC3\xA4" "ander \xE2\x82\xAC");
}

TEST_F(ProfileFile, WrittenFormCutsToSevenCharacters)
{
    TProfil p;
    p.Name = "Profil mit  Leerzeichen";
    // The y value 0.3 is not written; each line holds only x and z.
    p.AddPoint(1, 0.3, 0.00105);
    p.AddPoint(0.0125, 0, -0.01578);
    p.AddPoint(12.345678, 0, 0);
    p.AddPoint(0, 0, -1.5);
    const std::string file = (dir / "w.dat").string();
    p.SaveToFile(file);
    // Each number is formatted with five decimals and then cut to seven characters: -0.01578
    // becomes -0.0157, 12.345678 becomes 12.34568 and then 12.3456, and -1.5 becomes -1.5000.
    EXPECT_EQ(Read(file), "Profil mit  Leerzeichen\r\n"
                          "1.00000 0.00105\r\n"
                          "0.01250 -0.0157\r\n"
                          "12.3456 0.00000\r\n"
                          "0.00000 -1.5000\r\n");
    // The save leaves no file with the .tmp~ suffix beside the target.
    EXPECT_FALSE(fs::exists(file + ".tmp~"));
    // Nothing but the written file is left in the folder (no temporary copy).
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // Replacing an existing file.
    p.Name = "neu";
    p.SaveToFile(file);
    // An existing file is overwritten, starting with the new name line.
    EXPECT_EQ(Read(file).substr(0, 5), "neu\r\n");
}

TEST_F(ProfileFile, DefaultProfileRoundTrip)
{
    TProfil p;
    p.SetDefaultProfile();
    const std::string file = (dir / "Naca0010.dat").string();
    p.SaveToFile(file);
    TProfil q;
    q.LoadFromFile(file);
    // The name read back comes from the file's first line, as written from the default profile.
    EXPECT_EQ(q.Name, "Naca0010");
    ASSERT_EQ(q.PointCount(), 35);
    for (int i = 0; i < 35; ++i) {
        EXPECT_EQ(q.GetPoint(i)->X, p.GetPoint(i)->X) << i;
        // 5 decimals, but only 4 survive the cut for negative values.
        const double z = p.GetPoint(i)->Z;
        // A negative z needs a sign, so the seven-character cut keeps only four decimals;
        // -0.01578, for example, would be read back as -0.0157.
        const double expected = z < 0 ? std::trunc(z * 1e4) / 1e4 : z;
        EXPECT_NEAR(q.GetPoint(i)->Z, expected, 1e-12) << i;
    }
    EXPECT_EQ(q.GetPoint(18)->Z, -0.0157);
}

TEST_F(ProfileFile, FailuresLeaveTheProfileAsItWas)
{
    struct Case {
        const char *what;
        std::string file;
        EProfilFileError::Reason reason;
    };
    std::string tooMany = "big\n";
    // MaxPoints + 1 point lines make one point more than allowed.
    for (int i = 0; i <= TProfil::MaxPoints; ++i)
        tooMany += "0.5 " + std::to_string(i) + "\n";
    // A folder path fails to open just like a missing file does, and two point lines count as too
    // few points.
    const std::vector<Case> cases = {
        {"missing", (dir / "missing.dat").string(), EProfilFileError::Reason::CannotOpen},
        {"folder", dir.string(), EProfilFileError::Reason::CannotOpen},
        {"empty", Write("empty.dat", ""), EProfilFileError::Reason::Empty},
        {"name only", Write("name.dat", "Name\r\n"), EProfilFileError::Reason::TooFewPoints},
        {"two points", Write("two.dat", "Name\n1 0\n0 0\nfoo\n"), EProfilFileError::Reason::TooFewPoints},
        {"two blocks", Write("lednicer.dat", "NACA 2412\n3. 3.\n\n0.0 0.0\n0.5 0.06\n1.0 0.0\n\n"
                                             "0.0 0.0\n0.5 -0.04\n1.0 0.0\n"),
         EProfilFileError::Reason::TwoBlockLayout},
        {"too many", Write("big.dat", tooMany), EProfilFileError::Reason::TooManyPoints},
        // Taken, its section values came out infinite and the wing vanished.
        {"coordinate 1e300", Write("far.dat", "far\n1 0\n0.5 1e300\n0 0\n0.5 -0.05\n1 0\n"),
         EProfilFileError::Reason::OutOfRange},
        {"coordinate -1e6", Write("far2.dat", "far\n1 0\n-1e6 0.1\n0 0\n1 0\n"),
         EProfilFileError::Reason::OutOfRange},
        // Read whole, it held the profile choice a minute for one click.
        {"huge", Write("huge.dat", "x"), EProfilFileError::Reason::CannotOpen},
    };
    // The file is grown to one byte past MaxFileSize, so it is refused as not openable instead of
    // being read.
    std::filesystem::resize_file(dir / "huge.dat", static_cast<std::uintmax_t>(TProfil::MaxFileSize) + 1);
    for (const Case &c : cases) {
        TProfil p;
        p.SetDefaultProfile();
        p.FileName = "keep.dat";
        try {
            // Every case must throw EProfilFileError with the expected kind and a message that is
            // not empty.
            p.LoadFromFile(c.file);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EProfilFileError &e) {
            EXPECT_EQ(e.Kind, c.reason) << c.what;
            EXPECT_NE(std::string(e.what()), "") << c.what;
        }
        // After each failure the default profile's name, its file name and its 35 points must be
        // unchanged.
        EXPECT_EQ(p.Name, "Naca0010") << c.what;
        EXPECT_EQ(p.FileName, "keep.dat") << c.what;
        EXPECT_EQ(p.PointCount(), 35) << c.what;
    }
}

TEST_F(ProfileFile, AContourWrittenWithDecimalCommasIsRefusedNamingTheComma)
{
    TProfil p;
    try {
        // No line is read as a point because each number has a decimal comma, so the load fails
        // with too few points and the message names the comma.
        p.LoadFromFile(Write("komma.dat", "komma\n1,0 0,0\n0,5 0,06\n0,0 0,0\n0,5 -0,04\n1,0 0,0\n"));
        ADD_FAILURE() << "read";
    } catch (const EProfilFileError &e) {
        EXPECT_EQ(e.Kind, EProfilFileError::Reason::TooFewPoints);
        EXPECT_NE(std::string(e.what()).find("mit Komma geschrieben"), std::string::npos) << e.what();
    }
    // Text with commas that are no points keeps the plain message.
    try {
        // The commas here stand in text lines and not in number pairs, so the message does not
        // mention a comma.
        p.LoadFromFile(Write("text.dat", "Profil, Entwurf\nvon A, B und C\n1 0\n"));
        ADD_FAILURE() << "read";
    } catch (const EProfilFileError &e) {
        EXPECT_EQ(std::string(e.what()).find("Komma"), std::string::npos) << e.what();
    }
}

TEST_F(ProfileFile, ContourStartingWithWholeNumbersIsNotMistakenForTwoBlocks)
{
    // Chord in millimetres: the first point is whole, but its numbers do not
    // count the lines that follow.
    TProfil p;
    // All five points are kept, the whole-numbered first point included.
    p.LoadFromFile(Write("mm.dat", "mm\n100 1\n50 6\n0 0\n50 -4\n100 -1\n"));
    EXPECT_EQ(p.PointCount(), 5);
}

TEST_F(ProfileFile, APointWrittenTwiceInARowIsReadOnce)
{
    // A cambered profile, once clean and once with its first point and an
    // upper-side point repeated: the same profile, the same section values.
    TProfil shape;
    shape.SetDefaultProfile();
    std::string clean = "gewoelbt\n", doubled = "gewoelbt\n";
    for (int i = 0; i < shape.PointCount(); ++i) {
        const double x = shape.GetPoint(i)->X;
        // The default contour gets a camber of 0.08 x (1 - x), and std::to_string writes six
        // decimals, so both files hold the same text for each point.
        const std::string line = std::to_string(x) + " " + std::to_string(shape.GetPoint(i)->Z + 0.08 * x * (1 - x)) + "\n";
        clean += line;
        doubled += line;
        // Points 0 and 5 are written twice in the second file.
        if (i == 0 || i == 5)
            doubled += line;
    }
    TProfil a, b;
    a.LoadFromFile(Write("clean.dat", clean));
    b.LoadFromFile(Write("doubled.dat", doubled));
    // The repeated lines are dropped, so both profiles have the same points in the same order.
    ASSERT_EQ(b.PointCount(), a.PointCount());
    for (int i = 0; i < a.PointCount(); ++i) {
        EXPECT_EQ(b.GetPoint(i)->X, a.GetPoint(i)->X) << i;
        EXPECT_EQ(b.GetPoint(i)->Z, a.GetPoint(i)->Z) << i;
    }
    a.ComputeProfileData();
    b.ComputeProfileData();
    for (std::size_t k = 0; k < a.Coefficients.size(); ++k)
        EXPECT_EQ(b.Coefficients[k], a.Coefficients[k]) << k;
    EXPECT_LT(a.Coefficients[4], 0.0);  // cambered: a negative zero-lift angle

    // The nose point written twice stays one point as well.
    TProfil c;
    c.LoadFromFile(Write("nose.dat", "n\n1 0\n0.5 0.05\n0 0\n0 0\n0.5 -0.04\n1 0\n"));
    // Six point lines with the nose written twice give five points.
    EXPECT_EQ(c.PointCount(), 5);
}

TEST_F(ProfileFile, WriteFailureIsReported)
{
    TProfil p;
    p.SetDefaultProfile();
    // The file lies two folders below dir, and neither of them exists.
    const std::string file = (dir / "no" / "such" / "folder.dat").string();
    EXPECT_THROW(p.SaveToFile(file), EProfilFileError);
    // A failed save creates neither folder.
    EXPECT_FALSE(fs::exists(dir / "no"));
}
