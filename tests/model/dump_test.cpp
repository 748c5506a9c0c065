// The text dump of the equation system.
#include "lattice_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>

namespace {

// Reads the whole file in binary mode so the CRLF line ends reach the comparison unchanged.
std::string ReadAll(const std::filesystem::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DumpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep each test's directory apart, even when several test
        // processes share one temp directory.
        dir = std::filesystem::temp_directory_path() /
              ("zav_dump_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    TSilentObserver quiet;
};

// Each panel gives one matrix row from its first DIM coefficients, and its next coefficient goes
// into the right-hand side: a = {1, 2, 5} gives row "1;2" and b. The solution is read from each
// panel's bound vortex strength. Every number has 16 decimals, values are separated by ';' and
// lines end in CRLF.
TEST_F(DumpTest, TwoPanelSystemAsSevenPlusOneLines)
{
    TPAN a, b;
    a.Coefficients = {{1}, {2}, {5}};
    b.Coefficients = {{3}, {4}, {6}};
    a.BoundVortex->Strength = -0.125;
    b.BoundVortex->Strength = 1.0 / 3.0;
    const auto file = dir / "Vadazevi_rar_avevida.csv";
    WriteLinearSystemFile(file.string(), {&a, &b}, quiet);
    EXPECT_EQ(ReadAll(file), "DIM=2\r\n"
                             "EINFLUSSMATRIX_A\r\n"
                             "1.0000000000000000;2.0000000000000000\r\n"
                             "3.0000000000000000;4.0000000000000000\r\n"
                             "ZIELVEKTOR_B\r\n"
                             "5.0000000000000000;6.0000000000000000\r\n"
                             "LOESUNGSVEKTOR_X\r\n"
                             "-0.1250000000000000;0.3333333333333333\r\n");
}

TEST_F(DumpTest, NoPanelsAndCommaLocale)
{
    // Only LC_NUMERIC is switched, but the whole locale is saved so it can be put back at the end.
    const char *old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // may not exist; the writer must not care either way
    const auto file = dir / "empty.csv";
    WriteLinearSystemFile(file.string(), {}, quiet);
    // With no panels the headers are still written, and B and X each get an empty line.
    EXPECT_EQ(ReadAll(file), "DIM=0\r\nEINFLUSSMATRIX_A\r\nZIELVEKTOR_B\r\n\r\nLOESUNGSVEKTOR_X\r\n\r\n");
    EXPECT_EQ(FormatDumpNumber(-2.5), "-2.5000000000000000");
    // Negative zero is written without its sign.
    EXPECT_EQ(FormatDumpNumber(-0.0), "0.0000000000000000");
    EXPECT_EQ(FormatDumpNumber(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(FormatDumpNumber(99999.0), "99999.0000000000000000");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(DumpTest, MatrixIsWrittenAsBuiltWithTheSolution)
{
    TestGrid g;
    MakeFlatGrid(g, 0, -1, 0, 2, 0.3, 3, 2);
    BuildGridVortexSystem(g.grid, WakeFor(4));
    std::vector<TPAN *> panels;
    AppendGridPanels(g.grid, panels);
    ASSERT_TRUE(BuildInfluenceMatrix(panels, FreeStream(4), quiet));
    ASSERT_EQ(SolveLinearSystem(panels, quiet), TSolveStatus::Solved);
    const auto file = dir / "lgs.csv";
    WriteLinearSystemFile(file.string(), panels, quiet);
    std::istringstream in(ReadAll(file));
    std::string line;
    std::getline(in, line);
    // getline strips only the '\n', so the '\r' stays on the line.
    EXPECT_EQ(line, "DIM=6\r");
    std::getline(in, line);
    std::getline(in, line); // row 0
    EXPECT_EQ(line.substr(0, line.find(';')), FormatDumpNumber(panels[0]->Coefficients[0].Value));
    // Skips the other five matrix rows and the ZIELVEKTOR_B header.
    for (int i = 0; i < 6; ++i)
        std::getline(in, line);
    std::getline(in, line); // right-hand sides
    // With DIM = 6, coefficient 6 is panel 0's right-hand side.
    EXPECT_EQ(line.substr(0, line.find(';')), FormatDumpNumber(panels[0]->Coefficients[6].Value));
    std::getline(in, line);
    std::getline(in, line); // solution
    EXPECT_EQ(line.substr(0, line.find(';')), FormatDumpNumber(panels[0]->BoundVortex->Strength));
}

TEST_F(DumpTest, StopRequestWritesNothingAndUnwritablePathThrows)
{
    TPAN a;
    a.Coefficients = {{1}, {2}};
    const auto file = dir / "stop.csv";
    // StopRequested is cleared again before any assertion can end the test, so later tests do not
    // see it set.
    StopRequested = true;
    WriteLinearSystemFile(file.string(), {&a}, quiet);
    StopRequested = false;
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_THROW(WriteLinearSystemFile((dir / "missing" / "x.csv").string(), {&a}, quiet), std::runtime_error);
    // An existing file is replaced only by a complete one.
    {
        // The temporary stream is closed at the end of this block, before the writer runs.
        std::ofstream(file) << "old";
    }
    WriteLinearSystemFile(file.string(), {&a}, quiet);
    EXPECT_EQ(ReadAll(file).substr(0, 6), "DIM=1\r");
    // Only stop.csv may remain in the test directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary file left";
}

} // namespace
