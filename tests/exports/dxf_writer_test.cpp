/*
 * Checks the DXF writer Tdxf two ways: it compares the text from FileText with exact expectations,
 * and it saves the file and reads it back with ReadDxfWithEzdxf, whose JSON summary gives errors,
 * entities, layers and view. Lines builds expected text ended by CR LF. GermanLocale sets a
 * decimal-comma locale for the number test and restores the old one when it is destroyed.
 * SaveAndRead writes into a temporary directory that must stay alive until the read is done. The
 * tests cover the empty frame, number formatting under any locale, layer colours and the order of
 * entities.
 */
#include "Dxfexport.h"

#include "Routinen.h"
#include "external_readers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

namespace {

// Ends every group line with CR LF so the result can be compared with FileText byte for byte; for
// example {"  0", "EOF"} gives "  0\r\nEOF\r\n".
std::string Lines(std::initializer_list<const char *> lines)
{
    std::string t;
    for (const char *l : lines) {
        t += l;
        t += "\r\n";
    }
    return t;
}

// Switches the C and C++ locale to German (decimal comma) while it lives.
class GermanLocale {
public:
    // setlocale with nullptr only asks for the current locale name. The name is copied into a
    // std::string because a later setlocale call may overwrite the buffer it returns.
    GermanLocale() : FOld(std::setlocale(LC_ALL, nullptr)), FOldGlobal(std::locale())
    {
        // FActive is true only if the system has the German locale. If it does not, the C++ global
        // locale stays untouched and the test is skipped.
        FActive = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        if (FActive)
            std::locale::global(std::locale("de_DE.UTF-8"));
    }
    // Restores both saved locales every time, even when the switch failed, so the tests that
    // follow see the earlier number formatting.
    ~GermanLocale()
    {
        std::setlocale(LC_ALL, FOld.c_str());
        std::locale::global(FOldGlobal);
    }
    bool Active() const { return FActive; }

private:
    std::string FOld;
    std::locale FOldGlobal;
    bool FActive = false;
};

// Returns an empty object when the reader times out or prints something that is not JSON, which is
// why callers check isEmpty first.
QJsonObject SaveAndRead(const Tdxf &dxf, const QTemporaryDir &dir)
{
    const QString file = dir.filePath(QStringLiteral("t.DXF"));
    dxf.SaveToFile(file.toStdString());
    return ReadDxfWithEzdxf(file);
}

}  // namespace

// Even with no entities, the writer emits the VPORT table, the LAYER table holding layer "0" in
// colour 7, and an empty ENTITIES section, and the reader must report no errors.
TEST(DxfWriter, EmptyDrawingIsTheFixedFrame)
{
    Tdxf dxf;
    const std::string expected = Lines({
        "  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "VPORT", " 70", "     1",
        "  0", "VPORT", "  2", "*ACTIVE", " 70", "     0", " 10", "0.0", " 20", "0.0", " 11", "1.0",
        " 21", "1.0", " 12", "0", " 22", "0", " 13", "0.0", " 23", "0.0", " 14", "1.0", " 24", "1.0",
        " 15", "0.0", " 25", "0.0", " 16", "0.0", " 26", "0.0", " 36", "1.0", " 17", "0.0", " 27", "0.0",
        " 37", "0.0", " 40", "1", " 41", "1", " 42", "50.0", " 43", "0.0", " 44", "0.0", " 50", "0.0",
        " 51", "0.0", " 71", "     0", " 72", "  1000", " 73", "     1", " 74", "     3", " 75", "     0",
        " 76", "     0", " 77", "     0", " 78", "     0", "  0", "ENDTAB",
        "  0", "TABLE", "  2", "LAYER", " 70", "     1",
        "  0", "LAYER", "  2", "0", " 70", "     0", " 62", "     7", "  6", "CONTINUOUS",
        "  0", "ENDTAB", "  0", "ENDSEC",
        "  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF",
    });
    EXPECT_EQ(dxf.FileText(), expected);

    QTemporaryDir dir;
    const QJsonObject read = SaveAndRead(dxf, dir);
    ASSERT_FALSE(read.isEmpty());
    EXPECT_EQ(read["errors"].toInt(), 0);
    EXPECT_EQ(read["entities"].toArray().size(), 0);
}

// Each value is checked twice, once through DxfRealText and once as a vertex X coordinate, while
// the decimal comma is active. The expectations show rounding to six decimals (12.3456789 gives
// 12.345679), values that round away written as "0", and exponent forms such as 3E-6 and 1.5E15,
// while 0.00001 stays in fixed form.
TEST(DxfWriter, RealsAreRoundedAndWrittenWithPointUnderAnyLocale)
{
    GermanLocale german;
    if (!german.Active())
        GTEST_SKIP() << "no German locale";
    // Formatting a number must leave PlatformDecimalSeparator as it found it.
    const char kept = PlatformDecimalSeparator;
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0.0000004, "0"}, {12.3456789, "12.345679"}, {0.000003, "3E-6"}, {-0.0000001, "0"},
        {-2.5, "-2.5"}, {25.0, "25"}, {-0.000125, "-0.000125"}, {0.00001, "0.00001"},
        {-0.000001, "-1E-6"}, {1.5e15, "1.5E15"}, {39.37007874015748, "39.370079"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DxfRealText(c.value), c.text) << c.value;
        Tdxf dxf;
        dxf.AddVertex(c.value, 0.0, 0.0, 0);
        // The pattern needs the vertex group code written as "10" with no padding, unlike the "
        // 10" of the VPORT frame.
        EXPECT_NE(dxf.FileText().find(std::string("\r\n10\r\n") + c.text + "\r\n"), std::string::npos) << c.value;
    }
    EXPECT_EQ(PlatformDecimalSeparator, kept);
}

// A layer keeps the colour it had when first set, so repeating "3D-Haut" keeps 1, not 3. Names
// contained in earlier names still get their own entries. Colours 256 and -1 come back as 0. An
// empty name maps to the existing layer "0", which keeps colour 7. A 60-character name is cut to
// 56 characters.
TEST(DxfWriter, EachLayerKeepsTheColourOfItsFirstUse)
{
    Tdxf dxf;
    dxf.SetColor(1);
    dxf.SetLayer("3D-Haut");
    dxf.SetColor(3);
    dxf.SetLayer("3D-Haut");
    // Names contained in earlier names or in the table's own words.
    dxf.SetColor(4);
    dxf.SetLayer("3D-Hau");
    dxf.SetColor(5);
    dxf.SetLayer("LAYER");
    dxf.SetColor(256);
    dxf.SetLayer("zu hell");
    dxf.SetColor(-1);
    dxf.SetLayer("zu dunkel");
    dxf.SetColor(9);
    dxf.SetLayer("");
    EXPECT_EQ(dxf.Layer(), "0");
    dxf.SetLayer(std::string(60, 'L'));
    EXPECT_EQ(dxf.Layer(), std::string(56, 'L'));
    dxf.AddLine(0, 0, 0, 1, 1, 0);

    QTemporaryDir dir;
    const QJsonObject read = SaveAndRead(dxf, dir);
    ASSERT_FALSE(read.isEmpty());
    EXPECT_EQ(read["errors"].toInt(), 0);
    const QJsonArray expected{QJsonArray{"0", 7},      QJsonArray{"3D-Haut", 1},       QJsonArray{"3D-Hau", 4},
                              QJsonArray{"LAYER", 5},  QJsonArray{"zu hell", 0},       QJsonArray{"zu dunkel", 0},
                              QJsonArray{QString(56, 'L'), 9}};
    EXPECT_EQ(QJsonDocument(read["layers"].toArray()).toJson(QJsonDocument::Compact).toStdString(),
              QJsonDocument(expected).toJson(QJsonDocument::Compact).toStdString());
    // Seven entries are expected here: "0", the six set above, and the shortened name.
    EXPECT_NE(dxf.FileText().find(" 70\r\n     7\r\n  0\r\nLAYER\r\n"), std::string::npos)
        << "the table declares its real number of entries";
}

// Entities are read back grouped by kind: lines, then polylines, then 3D faces, then texts. Within
// each kind they keep call order, whatever order the calls were made in. BeginPolyline(1) gives a
// 3D polyline and BeginPolyline(0) a 2D one, and both come back closed. "%%d" is read back as a
// degree sign, and the view comes back as centre, height, aspect.
TEST(DxfWriter, EntitiesAreGroupedByKindInCallOrder)
{
    Tdxf dxf;
    dxf.SetLayer("A");
    dxf.SetTextHeight(2.5);
    dxf.AddText(1, 2, 0, "R0");
    dxf.Add3DFace(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0);
    dxf.BeginPolyline(1);
    dxf.AddVertex(0, 0, 0, 1);
    dxf.AddVertex(1, 0, 1, 1);
    dxf.AddVertex(1, 1, 2, 1);
    dxf.EndPolyline();
    dxf.AddLine(0, 0, 0, 3, 4, 0);
    dxf.BeginPolyline(0);
    dxf.AddVertex(0, 0, 0, 0);
    dxf.AddVertex(5, 0, 0, 0);
    dxf.AddVertex(5, 5, 0, 0);
    dxf.EndPolyline();
    dxf.AddText(3, 4, 0, "12.5%%d");
    dxf.SetViewHeight(20);
    dxf.SetAspect(1.6);
    dxf.SetViewCenter(2.5, -1);

    QTemporaryDir dir;
    const QJsonObject read = SaveAndRead(dxf, dir);
    ASSERT_FALSE(read.isEmpty());
    EXPECT_EQ(read["errors"].toInt(), 0);
    const QJsonArray e = read["entities"].toArray();
    ASSERT_EQ(e.size(), 6);
    const char *types[] = {"LINE", "POLYLINE", "POLYLINE", "3DFACE", "TEXT", "TEXT"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(e[i]["type"].toString(), types[i]) << i;
    EXPECT_TRUE(e[1]["is3d"].toBool());
    EXPECT_TRUE(e[1]["closed"].toBool());
    EXPECT_FALSE(e[2]["is3d"].toBool());
    EXPECT_TRUE(e[2]["closed"].toBool());
    EXPECT_EQ(e[2]["points"].toArray().size(), 3);
    EXPECT_EQ(e[4]["text"].toString(), "R0");
    EXPECT_EQ(e[4]["height"].toDouble(), 2.5);
    EXPECT_EQ(e[5]["text"].toString(), QStringLiteral("12.5°"));
    EXPECT_EQ(read["view"].toArray(), (QJsonArray{2.5, -1, 20, 1.6}));
}
