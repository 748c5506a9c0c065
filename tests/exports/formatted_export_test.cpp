/*
 * Tests the delimited text exports for polars, geometry and computed values, plus the helpers that
 * quote cells and name export files. The fixture loads the numbered German texts, because many
 * expected cells are NumberedOutputText results. It also forces PlatformDecimalSeparator to '.'
 * and restores it in TearDown. Glider loads the example glider project. LineOf finds a line by its
 * first cell, and Polar builds a polar group with fixed row values. Every export call takes a pair
 * whose first member is the decimal separator and whose second is the cell separator.
 */
#include "FormattedExport.h"
#include "NumberedTexts.h"
#include "ProjectFile.h"
#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class FormattedExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadNumberedTexts(QStringLiteral(ZAV_SOURCE_DIR "/data"), QStringLiteral("DEUTSCH"));
        FSeparator = PlatformDecimalSeparator;
        PlatformDecimalSeparator = '.';
    }
    void TearDown() override { PlatformDecimalSeparator = FSeparator; }

    static std::unique_ptr<TFLUGZEUG> Glider()
    {
        TProjectContent content;
        TProjectReadError error;
        // This uses EXPECT rather than ASSERT because ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(ReadProjectFile(std::filesystem::path(ZAV_SOURCE_DIR) / "data" / "Beispiele" / "Segler.zor",
                                    TSceneControls{}, content, error));
        return std::move(content.Aircraft);
    }

    // A fixed time keeps any time stamp the exports write the same from run to run.
    const QDateTime Now{QDate(2026, 12, 13), QTime(18, 30, 5)};

private:
    char FSeparator = '.';
};

// The line whose first cell is `key`, split at `sep` (no quoted cells).
QStringList LineOf(const QStringList &lines, const QString &key, char sep = ';')
{
    for (const QString &l : lines)
        if (l.startsWith(key + QLatin1Char(sep)) || l == key)
            return l.split(QLatin1Char(sep));
    // The failure is recorded without stopping the test, and an empty list is returned.
    ADD_FAILURE() << "no line " << key.toStdString();
    return {};
}

TPolargruppe Polar(int kind, int rows)
{
    TPolargruppe p;
    p.Kind = kind;
    p.SceneName = QStringLiteral("Segler.ZOR");
    p.Remark = QStringLiteral("Test");
    // Only two of the four flap groups are filled, numbered 3 and 7. They show up as the heading
    // "KG3" and the line "Klappengruppe KG7".
    p.FlapGroups = {{{3, QStringLiteral("Querruder")}, {7, QStringLiteral("Wölbklappe")}, {}, {}}};
    for (int i = 0; i < rows; ++i) {
        TPolarzeile r;
        r.Alpha = i;
        r.CA = 0.1 * (i + 1);
        r.Speed = 123.456789;
        r.Drag = 123456789.0;
        r.CM = -0.0123456;
        // Only row 1 carries the info "NRF ". The test expects it expanded to "Nur im Rückenflug!,
        // " in cell 19 of POL-0-PZ1.
        r.Info = i == 1 ? QStringLiteral("NRF ") : QString();
        p.Rows.push_back(r);
    }
    return p;
}

}  // namespace

// A cell is quoted only if it contains the cell separator or a quote, and quotes inside it are
// doubled. So "1,50000" is quoted with ',' but not with ';'. ExportFileName adds the extension
// only when the file name has none; a dot in a folder name, as in "/p.q/", does not count.
TEST_F(FormattedExportTest, CellsHoldingTheSeparatorAreQuoted)
{
    const struct {
        QStringList cells;
        char sep;
        const char *line;
    } cases[] = {
        {{"F-0-1", "Konstrukteur", "Max"}, ';', "F-0-1;Konstrukteur;Max"},
        {{"F-0-2", "Name", "Segler; groß"}, ';', "F-0-2;Name;\"Segler; groß\""},
        {{"F-0-3", "x", "1,50000"}, ',', "F-0-3,x,\"1,50000\""},
        {{"F-0-3", "x", "1,50000"}, ';', "F-0-3;x;1,50000"},
        {{"k", "\"zitiert\" 2"}, ';', "k;\"\"\"zitiert\"\" 2\""},
        {{"k", "", ""}, ';', "k;;"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JoinCells(c.cells, c.sep), QString::fromUtf8(c.line));
    EXPECT_EQ(ExportFileName(QStringLiteral("/p/polar"), QStringLiteral(".CSV")), QStringLiteral("/p/polar.CSV"));
    EXPECT_EQ(ExportFileName(QStringLiteral("/p/polar.txt"), QStringLiteral(".CSV")), QStringLiteral("/p/polar.txt"));
    EXPECT_EQ(ExportFileName(QStringLiteral("/p.q/polar"), QStringLiteral(".TXT")), QStringLiteral("/p.q/polar.TXT"));
}

TEST_F(FormattedExportTest, PolarExport)
{
    // The first polar has three rows, so its row lines run from POL-0-PZ0 to POL-0-PZ2. The second
    // polar has no rows.
    const TPolarList polars{Polar(PolarKindFlap, 3), Polar(PolarKindAlpha, 0)};
    const QStringList lines = PolarExportLines(polars, {'.', ';'}, Now);
    EXPECT_EQ(lines[0], QStringLiteral("RIRUZUDI_VOD Vers. 02.047 14.02.2023"));
    EXPECT_EQ(LineOf(lines, "POL-ANZ").last(), QStringLiteral("2"));
    EXPECT_EQ(LineOf(lines, "POL-0-1").last(), QStringLiteral("[KLAPPENBERECHNUNG]"));
    EXPECT_EQ(LineOf(lines, "POL-0-3"), (QStringList{"POL-0-3", NumberedOutputText(235), ""}));
    EXPECT_EQ(LineOf(lines, "POL-0-6"), (QStringList{"POL-0-6", "Klappengruppe KG7", "Wölbklappe"}));
    const QStringList heading = LineOf(lines, "POL-0-PZ");
    ASSERT_EQ(heading.size(), 21);
    EXPECT_EQ(heading[4], QStringLiteral("KG3"));
    EXPECT_EQ(heading[8], QStringLiteral("CA"));
    const QStringList row = LineOf(lines, "POL-0-PZ2");
    ASSERT_EQ(row.size(), 21);
    // Row 2 has Alpha 2 and CA 0.1 * 3, which is written as 0.30000.
    EXPECT_EQ(row[8], QStringLiteral("0.30000"));
    // The speed 123.456789 is expected as 123.4567, while the moment coefficient -0.0123456 is
    // expected as -0.01235.
    EXPECT_EQ(row[10], QStringLiteral("123.4567"));
    EXPECT_EQ(row[18], QStringLiteral("123456789"));  // integer digits are never cut
    EXPECT_EQ(row[20], QStringLiteral("-0.01235"));
    EXPECT_EQ(LineOf(lines, "POL-0-PZ1")[19], QStringLiteral("Nur im Rückenflug!, "));
    // the angle-of-attack polar: two-cell group lines, no rows
    EXPECT_EQ(LineOf(lines, "POL-1-7"), (QStringList{"POL-1-7", "n.u."}));
    EXPECT_EQ(LineOf(lines, "POL-1-ANZ-PZ").last(), QStringLiteral("0"));
    EXPECT_EQ(LineOf(lines, "POL-1-PZ").mid(4, 4), (QStringList{"n.u.", "n.u.", "n.u.", "n.u."}));
    EXPECT_TRUE(lines.filter(QStringLiteral("POL-1-PZ0")).isEmpty());

    const QStringList comma = PolarExportLines(polars, {',', ';'}, Now);
    EXPECT_EQ(LineOf(comma, "POL-0-PZ2")[10], QStringLiteral("123,4567"));
    // With no polars only three lines remain.
    EXPECT_EQ(PolarExportLines({}, {'.', ';'}, Now).size(), 3);
}

// The last segment of wing 1 gets dihedral 1.5, which the comma decimal separator writes as
// "1,50000". The wing's name contains ';', so it is quoted.
TEST_F(FormattedExportTest, GeometryExport)
{
    auto a = Glider();
    ASSERT_GE(a->WingCount(), 2);
    TFLAECHE &w = *a->GetWing(1);
    ASSERT_GE(w.SegmentCount(), 1);
    const int k = w.SegmentCount() - 1;
    w.GetSegment(k)->Dihedral = 1.5;
    w.Name = "Leitwerk; hinten";
    const QStringList lines = GeometryExportLines(*a, {',', ';'}, Now);
    EXPECT_EQ(LineOf(lines, "F-ANZ").last(), QStringLiteral("1"));
    EXPECT_EQ(LineOf(lines, QStringLiteral("F-0-FL-1-SEG-%1-4").arg(k)).last(), QStringLiteral("1,50000"));
    EXPECT_TRUE(lines.contains(QStringLiteral("F-0-FL-1-1;") + NumberedOutputText(198) + ";\"Leitwerk; hinten\""));
    EXPECT_EQ(LineOf(lines, "F-0-FL_ANZ").last(), QString::number(a->WingCount()));
    const TProfil &p = *w.GetSegment(k)->Profile;
    const QString G = QStringLiteral("F-0-FL-1-SEG-%1").arg(k);
    EXPECT_EQ(LineOf(lines, G + "-PR_ANZ").last(), QString::number(p.PointCount()));
    // Each profile point gives exactly one PRX line.
    EXPECT_EQ(lines.filter(G + "-PRX-").size(), p.PointCount());
    EXPECT_EQ(LineOf(lines, G + "-PRZ-0").last(), ExportNumber(p.Points[0].Z, 5, ','));
    // The cell separator ',' with the decimal comma keeps every number in one cell.
    const QStringList both = GeometryExportLines(*a, {',', ','}, Now);
    // When both separators are ',', the number cell is quoted so it stays a single cell.
    EXPECT_TRUE(both.contains(QStringLiteral("%1-4,").arg(G) + NumberedOutputText(219) + ",\"1,50000\""));

    // A name a spreadsheet would run as a formula stays text; negative numbers stay numbers.
    a->Name = "=HYPERLINK(\"http://x\")";
    a->Designer = "-Max";
    const QStringList guarded = GeometryExportLines(*a, {',', ';'}, Now);
    // Text starting with =, +, -, @ or a tab is given a leading apostrophe. Number cells are not
    // guarded, so -1,50000 is written as it is.
    EXPECT_EQ(LineOf(guarded, "F-0-2").last(), QStringLiteral("'=HYPERLINK(\"http://x\")"));
    EXPECT_EQ(LineOf(guarded, "F-0-1").last(), QStringLiteral("'-Max"));
    w.GetSegment(k)->Dihedral = -1.5;
    EXPECT_EQ(LineOf(GeometryExportLines(*a, {',', ';'}, Now), G + "-4").last(), QStringLiteral("-1,50000"));
    const struct {
        const char *text, *cell;
    } cases[] = {{"+1", "'+1"}, {"@SUM(A1)", "'@SUM(A1)"}, {"\tx", "'\tx"}, {"Segler", "Segler"},
                 {"a=b", "a=b"}, {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(TextCell(QString::fromUtf8(c.text)), QString::fromUtf8(c.cell)) << c.text;
}

TEST_F(FormattedExportTest, ValuesExport)
{
    auto a = Glider();
    TFLAECHE &w = *a->GetWing(0);
    // Two result rows are filled, in columns 0, 1, 4, 9, 12 and 24, and only row 1 gets values.
    w.ClearResults();
    for (int r = 0; r < 2; ++r)
        for (int c : {0, 1, 4, 9, 12, 24})
            w.Results.SetItem(r, c, new TErgebnis{});
    w.Results.Get<TErgebnis>(1, 0)->Value = -12.345678;
    w.Results.Get<TErgebnis>(1, 9)->Value = 123456789.0;
    w.Results.Get<TErgebnis>(1, 12)->Value = 2.6;
    w.Results.Get<TErgebnis>(1, 24)->Value = 1.0;
    a->CA = 0.5;

    const QStringList invalid = ValuesExportLines(*a, false, {'.', ';'}, Now);
    EXPECT_EQ(LineOf(invalid, "BW-F-0-12").last(), QString());
    EXPECT_EQ(LineOf(invalid, "BW-F-0-44").last(), QString());
    EXPECT_EQ(LineOf(invalid, "BW-F-0-FL-0-17").last(), QString());
    EXPECT_EQ(LineOf(invalid, "BW-F-0-FL-0-ANZ_PAN_Y").last(), QStringLiteral("2"));
    EXPECT_TRUE(invalid.filter(QStringLiteral("BW-F-0-FL-0-P0")).isEmpty());
    // Cell BW-F-0-11 is expected to be ten times cell BW-F-0-10, within 1e-4.
    EXPECT_NEAR(LineOf(invalid, "BW-F-0-11").last().toDouble(), 10 * LineOf(invalid, "BW-F-0-10").last().toDouble(),
                1e-4);
    EXPECT_TRUE(LineOf(invalid, "BW-F-0-3")[1].endsWith(QStringLiteral(" [°]")));

    // Only valid results give the CA cell and the panel rows; when results are invalid those cells
    // stay empty and the P rows are missing.
    const QStringList valid = ValuesExportLines(*a, true, {'.', ';'}, Now);
    EXPECT_EQ(LineOf(valid, "BW-F-0-12").last(), QStringLiteral("0.50000"));
    const QStringList heading = LineOf(valid, QStringLiteral("BW-F-0-FL-0-") + NumberedOutputText(101));
    const QStringList row = LineOf(valid, "BW-F-0-FL-0-P1");
    EXPECT_EQ(heading.size(), 17);
    ASSERT_EQ(row.size(), 17);
    EXPECT_EQ(row[1], QString());
    // Result column 0 ends up in cell 2, column 9 in cell 6, column 12 in cell 9 (2.6 shown as 3)
    // and column 24 in cell 12.
    EXPECT_EQ(row[2], QStringLiteral("-12.3456"));
    EXPECT_EQ(row[6], QStringLiteral("123456789"));  // Reynolds number: every digit kept
    EXPECT_EQ(row[9], QStringLiteral("3"));
    EXPECT_EQ(row[12], QStringLiteral("1"));
    EXPECT_EQ(row[5], QStringLiteral("0.00000"));  // a cell the table does not hold
}
