// The wing import: project files, ".DA4", ".WL4" and ".FLG" files, read
// whole before anything is added.
#include "FliegerUnit.h"
#include "ProjectFile.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"
#include "TextFiles.h"
#include "WingCommands.h"
#include "WingImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Data ends in a slash so test file names can be appended directly. Both values are string
// literals joined to the build-time macros.
const std::string Data = ZAV_TESTDATA_DIR "/";
// The example glider project: the reference for the project imports and the big file in the
// panel-limit test.
const std::string Example = ZAV_SOURCE_DIR "/data/Beispiele/Segler.zor";

// Imports and counts the records whose closing steps ran.
struct Import {
    // Filled by ImportWingFile. The tests check it against Done, Refused, Unreadable and
    // OtherType.
    TImportResult Result;
    // Counts the calls of the closing-steps callback. The tests expect one for a whole project and
    // one for each ".DA4" record. They expect none when the file is refused.
    int Records = 0;
    // The import's message. It names the file and line on refusal and stays empty for a file that
    // cannot be read.
    std::string Message;
    Import(TFLUGZEUG &a, const std::string &file)
    {
        // The import runs entirely in the constructor, so each Import object is one import into a,
        // observed afterwards through its fields.
        Result = ImportWingFile(a, file, [this] { ++Records; }, Message);
    }
};

// A file in a temporary folder with the given text.
class TempFile {
public:
    // Path is built from Dir in the initializer list. The file is written before the constructor
    // returns, so the import sees the whole text. The folder and file are removed when the
    // TempFile goes.
    TempFile(const std::string &name, const std::string &text) : Path(Dir.path().toStdString() + "/" + name)
    {
        // f is closed when it leaves scope at the end of the constructor, which flushes the text
        // before any import opens the path.
        QFile f(QString::fromStdString(Path));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The text is written byte for byte, so the "\r\n" endings the tests build reach the file
        // unchanged.
        f.write(text.data(), static_cast<qint64>(text.size()));
    }
    // Must stay declared before Path. Members are constructed in declaration order, and Path's
    // initializer reads Dir.path().
    QTemporaryDir Dir;
    std::string Path;
};

// Returns a new default wing moved to (x, 0, z). Its geometry is rebuilt after the move.
TFLAECHE *WingAt(double x, double z)
{
    TFLAECHE *w = CreateDefaultWing();
    w->Position = {x, 0.0, z};
    w->RebuildGeometry();
    return w;
}

}  // namespace

// ---------------------------------------------------------------- project files

TEST(WingImport, ProjectWingsGoBehindTheRearmostWingAndKeepTheirArrangement)
{
    // The example is read directly, without the import, to get the surfaces the import is expected
    // to copy.
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(Example, lines));
    TWingList original;
    TProjectReadError error;
    ASSERT_TRUE(ReadProjectSurfaces(lines, original, error));
    ASSERT_GE(original.size(), 2u);
    const int n = static_cast<int>(original.size());

    // The wing at x 0.5 is the rearmost. The current wing (index 1) lies further forward and
    // higher, at x 0.1, z 0.3.
    TFLUGZEUG a;
    a.AddWing(WingAt(0.5, 0.02));
    a.AddWing(WingAt(0.1, 0.3));
    a.CurrentWing = 1;
    Import first(a, Example);
    EXPECT_EQ(first.Result, TImportResult::Done);
    EXPECT_EQ(first.Records, 1);
    ASSERT_EQ(a.WingCount(), 2 + n);
    // A project import leaves the current wing where it was. The ".DA4" and ".FLG" imports below
    // move it to the last wing added.
    EXPECT_EQ(a.CurrentWing, 1);
    for (int i = 0; i < n; ++i) {
        const TFLAECHE &w = *a.GetWing(2 + i);
        // Every surface keeps its place relative to the others, shifted by 0.7 in x and 0.12 in z.
        // The shift is measured from the rearmost wing at x 0.5, z 0.02, not from the current one.
        // y is not shifted.
        EXPECT_NEAR(w.Position.x, original[i]->Position.x + 0.7, 1e-12) << i;
        EXPECT_DOUBLE_EQ(w.Position.y, original[i]->Position.y) << i;
        EXPECT_NEAR(w.Position.z, original[i]->Position.z + 0.12, 1e-12) << i;
        EXPECT_EQ(w.Name, original[i]->Name);
        EXPECT_EQ(w.SegmentCount(), original[i]->SegmentCount());
    }

    // A second import goes behind the first.
    Import second(a, Example);
    ASSERT_EQ(a.WingCount(), 2 + 2 * n);
    // After the second import the rearmost wing is one of the second copy's, at index 2 + n or
    // later.
    const int r = RearmostWingIndex(a);
    EXPECT_GE(r, 2 + n);
}

TEST(WingImport, AProjectThatCannotBeTakenAddsNothing)
{
    TFLUGZEUG a;
    a.AddWing(WingAt(0.0, 0.0));
    Import bad(a, Data + "bad_number.zor");
    EXPECT_EQ(bad.Result, TImportResult::Refused);
    EXPECT_EQ(bad.Records, 0);
    EXPECT_EQ(a.WingCount(), 1);
    EXPECT_NE(bad.Message.find("bad_number.zor"), std::string::npos) << bad.Message;
    EXPECT_NE(bad.Message.find("Zeile 5"), std::string::npos) << bad.Message;

    // A file that does not exist is Unreadable, with no message and nothing added.
    Import missing(a, Data + "nicht_da.zor");
    EXPECT_EQ(missing.Result, TImportResult::Unreadable);
    EXPECT_TRUE(missing.Message.empty());

    // A file of none of the importable types is reported as OtherType, not refused.
    Import other(a, Data + "tags_per_line.txt");
    EXPECT_EQ(other.Result, TImportResult::OtherType);

    // No wing block: nothing added, but the closing steps run.
    TempFile empty("leer.ZOR", "[FLUGZEUG]\r\nBEZEICHNUNG=x\r\n[FLUGZEUG ENDE]\r\n");
    // A project without surfaces still counts as done, and its closing steps run once.
    Import none(a, empty.Path);
    EXPECT_EQ(none.Result, TImportResult::Done);
    EXPECT_EQ(none.Records, 1);
    EXPECT_EQ(a.WingCount(), 1);
}

// A project cut between two surface blocks, or with a surface's opening line
// missing, is refused whole: the first imported the surfaces before the cut
// without a word, the second named the end line before it as a section.
TEST(WingImport, AProjectCutBetweenSurfacesOrMissingAnOpeningLineIsRefused)
{
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(Example, lines));
    // The cut copy keeps every line up to and including the first surface's end line. cutAfter
    // counts those lines.
    const auto firstEnd = std::find(lines.begin(), lines.end(), "[FLAECHE ENDE]");
    ASSERT_NE(firstEnd, lines.end());
    const size_t cutAfter = static_cast<size_t>(firstEnd - lines.begin()) + 1;
    const auto joined = [](const std::vector<std::string> &l) {
        std::string t;
        for (const std::string &line : l)
            t += line + "\r\n";
        return t;
    };
    // static_cast<long> because iterator arithmetic takes a signed difference.
    std::vector<std::string> cut(lines.begin(), lines.begin() + static_cast<long>(cutAfter));
    std::vector<std::string> noOpening = lines;
    // rfind(prefix, 0) == 0 is a prefix test. The test expects the first "[FLAECHE" line after the
    // cut to be the second surface's opening. Erasing it leaves that surface's end line outside
    // any surface.
    const auto second = std::find_if(noOpening.begin() + static_cast<long>(cutAfter), noOpening.end(),
                                     [](const std::string &l) { return l.rfind("[FLAECHE", 0) == 0; });
    ASSERT_NE(second, noOpening.end());
    noOpening.erase(second);

    const struct {
        const char *name;
        std::string text;
        const char *says;
    } cases[] = {
        {"cut.ZOR", joined(cut), "fehlt die Zeile [FLUGZEUG ENDE]: sie ist unvollständig"},
        {"no_opening.ZOR", joined(noOpening), "Die Zeile [FLAECHE ENDE] steht außerhalb eines Flächenabschnitts"},
    };
    // Each case starts from a fresh aircraft with one wing, so a count of 1 afterwards shows that
    // nothing of the faulty project was added.
    for (const auto &c : cases) {
        TFLUGZEUG a;
        a.AddWing(WingAt(0.0, 0.0));
        TempFile file(c.name, c.text);
        Import refused(a, file.Path);
        EXPECT_EQ(refused.Result, TImportResult::Refused) << c.name;
        EXPECT_EQ(refused.Records, 0) << c.name;
        EXPECT_EQ(a.WingCount(), 1) << c.name;
        EXPECT_NE(refused.Message.find(c.says), std::string::npos) << refused.Message;
    }
}

// ---------------------------------------------------------------- ".DA4"

namespace {

// A ".DA4" text of one wing: m, c1..c5, s1..s5, e2..e5, x, z in mm.
std::string Da4Wing(int m, std::vector<std::string> c, std::vector<std::string> s, std::vector<std::string> e,
                    const std::string &x, const std::string &z)
{
    // One value per "\r\n" line: m, five chords, five spans, four offsets, x, z. That makes 17
    // lines a record. The caller puts the wing count in front.
    std::ostringstream t;
    t << m << "\r\n";
    // The three lists are written in turn without checking their lengths. The callers pass five,
    // five and four values.
    for (const auto *list : {&c, &s, &e})
        for (const std::string &v : *list)
            t << v << "\r\n";
    t << x << "\r\n" << z << "\r\n";
    return t.str();
}

}  // namespace

TEST(WingImport, Da4RecordsBecomeWingsOrHalves)
{
    // Two segments a half. Chords are 200, 180 and 150 mm, spans 500 mm then 0, and leading edge
    // offsets 50 and 80 mm. The wing sits at x 100, z 20 mm.
    const std::string symmetric = Da4Wing(2, {"200", "180", "150", "0", "0"}, {"0", "500", "0", "0", "0"},
                                          {"50", "80", "0", "0"}, "100", "20");
    // One segment a half, with s1 = 150 mm so the halves stand apart. The offset "0,0" with a
    // decimal comma must be accepted as a number.
    const std::string twin = Da4Wing(1, {"200", "180", "0", "0", "0"}, {"150", "400", "0", "0", "0"},
                                     {"0,0", "0", "0", "0"}, "0", "0");
    TempFile file("zwei.Da4", "2\r\n" + symmetric + twin);
    TFLUGZEUG a;
    a.AddWing(WingAt(0.5, 0.02));
    Import imp(a, file.Path);
    ASSERT_EQ(imp.Result, TImportResult::Done) << imp.Message;
    // One call of the closing steps per record.
    EXPECT_EQ(imp.Records, 2);
    // The first record gives one wing and the second two halves: 1 + 1 + 2 = 4.
    ASSERT_EQ(a.WingCount(), 4);
    // The last wing added becomes the current one.
    EXPECT_EQ(a.CurrentWing, 3);

    const TFLAECHE &w = *a.GetWing(1);
    EXPECT_NEAR(w.Position.x, 0.1 + 0.7, 1e-12);
    EXPECT_NEAR(w.Position.z, 0.02 + 0.12, 1e-12);
    // Chords and spans are given in mm and stored in m.
    EXPECT_DOUBLE_EQ(w.RootChord, 0.2);
    ASSERT_EQ(w.SegmentCount(), 4);
    const TSEGMENT &inner = *w.GetSegment(2);
    EXPECT_DOUBLE_EQ(inner.Width, 0.5);
    EXPECT_DOUBLE_EQ(inner.Chord, 0.18);
    // atan(50 / 500) = atan(0.1) = 5.710593 degrees: the 50 mm offset over the 500 mm span.
    EXPECT_NEAR(inner.Sweep, 5.710593, 5e-7);
    // A span of 0 becomes 1 mm.
    EXPECT_DOUBLE_EQ(w.GetSegment(3)->Width, 0.001);
    // 8 · 0.5² / ((0.2 + 0.18) · 0.5 / 2) = 21.05 -> 21, plus one.
    EXPECT_EQ(inner.SpanwisePanels, 22);
    // Segments 0 and 1 form the mirrored left half, so their widths are negative.
    EXPECT_DOUBLE_EQ(w.GetSegment(1)->Width, -0.5);

    // s1 = 150 mm: two halves at y = ±0.15 m.
    const TFLAECHE &right = *a.GetWing(2);
    const TFLAECHE &left = *a.GetWing(3);
    EXPECT_DOUBLE_EQ(right.Position.y, 0.15);
    EXPECT_DOUBLE_EQ(left.Position.y, -0.15);
    ASSERT_EQ(right.SegmentCount(), 1);
    ASSERT_EQ(left.SegmentCount(), 1);
    EXPECT_DOUBLE_EQ(right.GetSegment(0)->Width, 0.4);
    EXPECT_DOUBLE_EQ(left.GetSegment(0)->Width, -0.4);
    EXPECT_EQ(left.CurrentSegment, 0);
}

TEST(WingImport, Da4FilesBeyondTheTableAreRefused)
{
    // A valid one-segment record of 17 lines, repeated or placed so that faults fall on known
    // lines.
    const std::string ok = Da4Wing(1, {"200", "180", "0", "0", "0"}, {"0", "400", "0", "0", "0"},
                                   {"0", "0", "0", "0"}, "0", "0");
    struct Case {
        const char *what;
        std::string text;
        const char *line;
    } cases[] = {
        {"four wings", "4\r\n" + ok + ok + ok + ok, "Zeile 1:"},
        {"five segments", "1\r\n" + Da4Wing(5, {"1", "1", "1", "1", "1"}, {"0", "1", "1", "1", "1"},
                                            {"0", "0", "0", "0"}, "0", "0"),
         "Zeile 2:"},
        {"cut short", "2\r\n" + ok, "Zeile 18:"},
        {"not a number", "1\r\n" + Da4Wing(1, {"200", "1 80", "0", "0", "0"}, {"0", "400", "0", "0", "0"},
                                           {"0", "0", "0", "0"}, "0", "0"),
         "Zeile 4:"},
        // Negative spans folded a half back over itself or over the other.
        {"negative span", "1\r\n" + Da4Wing(2, {"300", "250", "200", "0", "0"}, {"0", "500", "-300", "0", "0"},
                                            {"20", "60", "0", "0"}, "0", "0"),
         "negative Breite"},
        // A fault of a later record's values names that record.
        {"negative span in the second wing",
         "2\r\n" + ok + Da4Wing(2, {"300", "250", "200", "0", "0"}, {"0", "500", "-300", "0", "0"},
                                {"20", "60", "0", "0"}, "0", "0"),
         "Zeile 19: Der 2. Flügel (ab dieser Zeile): Ein Segment hat eine negative Breite."},
        {"negative distance of the halves", "1\r\n" + Da4Wing(1, {"200", "180", "0", "0", "0"},
                                                               {"-150", "400", "0", "0", "0"}, {"0", "0", "0", "0"},
                                                               "0", "0"),
         "von der Mitte ist negativ"},
        // A span of 1000 km: 40000001 strips a half, refused before its
        // sections are built (they alone would fill the memory).
        {"absurd span", "1\r\n" + Da4Wing(1, {"200", "200", "0", "0", "0"}, {"0", "1000000000", "0", "0", "0"},
                                           {"0", "0", "0", "0"}, "0", "0"),
         "Der Flügel bekäme 320000008 Panels, mehr als die 25000"},
    };
    for (const Case &c : cases) {
        TempFile file("f.DA4", c.text);
        TFLUGZEUG a;
        a.AddWing(WingAt(0.0, 0.0));
        Import imp(a, file.Path);
        EXPECT_EQ(imp.Result, TImportResult::Refused) << c.what;
        EXPECT_EQ(a.WingCount(), 1) << c.what;
        EXPECT_NE(imp.Message.find(c.line), std::string::npos) << c.what << ": " << imp.Message;
    }
}

// ---------------------------------------------------------------- ".WL4"

TEST(WingImport, Wl4TagsInlineReadLikeOneTagPerLine)
{
    // The same wing written one tag a line and with tags run together must parse to the same
    // aircraft.
    TAirCraft perLine, inlineTags;
    perLine.LoadFromFile(Data + "tags_per_line.wl4");
    inlineTags.LoadFromFile(Data + "tags_inline.WL4");
    for (const TAirCraft *a : {&perLine, &inlineTags}) {
        EXPECT_EQ(a->WingCount, 1);
        // The blank line inside the comment is kept as an empty entry.
        EXPECT_EQ(a->Comments, (std::vector<std::string>{"Testflügel", "", "zweite Zeile"}));
        ASSERT_EQ(a->Wings.size(), 1u);
        const TWing &w = *a->Wings[0];
        EXPECT_EQ(w.SectionCount, 3);
        EXPECT_DOUBLE_EQ(w.X, 100.0);
        EXPECT_DOUBLE_EQ(w.Z, 20.0);
        ASSERT_EQ(w.Sections.size(), 3u);
        EXPECT_EQ(w.Sections[2]->Index, 2);
        EXPECT_DOUBLE_EQ(w.Sections[2]->X, 60.5);
        EXPECT_DOUBLE_EQ(w.Sections[1]->Y, 400.0);
        EXPECT_DOUBLE_EQ(w.Sections[1]->Chord, 150.0);
    }
    // FileName keeps the name only, without the folder.
    EXPECT_EQ(inlineTags.FileName, "tags_inline.WL4");

    // Positions as the file gives them, without the offset.
    TFLUGZEUG a;
    a.AddWing(WingAt(0.5, 0.02));
    Import imp(a, Data + "tags_inline.WL4");
    ASSERT_EQ(imp.Result, TImportResult::Done) << imp.Message;
    ASSERT_EQ(a.WingCount(), 2);
    const TFLAECHE &w = *a.GetWing(1);
    // 100 and 20 mm become 0.1 and 0.02 m. They are not shifted behind the existing wing at x 0.5.
    EXPECT_DOUBLE_EQ(w.Position.x, 0.1);
    EXPECT_DOUBLE_EQ(w.Position.z, 0.02);
    // Three sections give two segments a half, mirrored into four.
    ASSERT_EQ(w.SegmentCount(), 4);
    EXPECT_DOUBLE_EQ(w.GetSegment(2)->Width, 0.4);
    EXPECT_DOUBLE_EQ(w.GetSegment(3)->Width, 0.2);
    // 0.0305 m is the third section's x of 60.5 mm less the second's, over the 0.2 m width,
    // converted to degrees.
    EXPECT_NEAR(w.GetSegment(3)->Sweep, std::atan(0.0305 / 0.2) * 57.29577951308232, 1e-9);
}

TEST(WingImport, Wl4WithoutEndTagOrSegmentIsRefused)
{
    // One file lacks its closing tag. The other holds a wing of a single section, which gives no
    // segment. Both start from an empty aircraft and must leave it empty.
    for (const char *name : {"end_tag_missing.wl4", "one_section.wl4"}) {
        TFLUGZEUG a;
        Import imp(a, Data + name);
        EXPECT_EQ(imp.Result, TImportResult::Refused) << name;
        EXPECT_EQ(a.WingCount(), 0) << name;
        EXPECT_NE(imp.Message.find(name), std::string::npos) << imp.Message;
    }
}

// Wings each within the panel limit, together far beyond it: every wing was
// built (sections and all) before the total was checked, and a 69 KB file of
// 250 wings took 2.9 GB. The build stops at the first wing beyond it.
TEST(WingImport, Wl4WingsBeyondThePanelTotalAreRefusedBeforeAllAreBuilt)
{
    // 40 wings, each of two sections 39000 mm apart with 100 mm chords.
    std::string text = "<aircraft>\n<wings_count>40</wings_count>\n";
    for (int i = 0; i < 40; ++i)
        text += "<wing><wing_id>" + std::to_string(i) +
                "</wing_id><wingsections>2</wingsections><wing_position><x>0</x><z>0</z></wing_position>"
                "<section><section_id>0</section_id><x>0</x><y>0</y><chord>100</chord></section>"
                "<section><section_id>1</section_id><x>0</x><y>39000</y><chord>100</chord></section></wing>\n";
    text += "</aircraft>\n";
    TempFile file("many.wl4", text);
    TAirCraft parsed;
    parsed.LoadFromFile(file.Path);
    ASSERT_EQ(parsed.Wings.size(), 40u);
    // BuildWl4Wings must throw at the first wing that takes the total past the limit. Reaching the
    // next line means every wing was built.
    try {
        BuildWl4Wings(parsed, 0);
        ADD_FAILURE() << "built all wings";
    } catch (const EWingFileError &e) {
        EXPECT_NE(std::string(e.what()).find("Mit den Flügeln dieser Datei"), std::string::npos) << e.what();
    }
    TFLUGZEUG a;
    Import imp(a, file.Path);
    EXPECT_EQ(imp.Result, TImportResult::Refused);
    EXPECT_EQ(a.WingCount(), 0);
}

TEST(WingImport, NormalisingPutsEveryTagOnItsOwnLine)
{
    // origins holds each entry's source line, 1 to 8, and is rewritten to match the split lines.
    std::vector<std::string> lines{"  <a>1</a><b>", "", "x", "<comment>", "", "</comment>", "  ", "<c>2</c>"};
    std::vector<int> origins{1, 2, 3, 4, 5, 6, 7, 8};
    NormalizeWl4Lines(lines, &origins);
    EXPECT_EQ(lines, (std::vector<std::string>{"<a>", "1", "</a>", "<b>", "x", "<comment>", "", "</comment>",
                                               "<c>", "2", "</c>"}));
    EXPECT_EQ(origins, (std::vector<int>{1, 1, 1, 1, 3, 4, 5, 6, 8, 8, 8}));
}

// ---------------------------------------------------------------- ".FLG"

namespace {

// An ".FLG" text with sections at the given y (m) from the left tip to the
// right tip; the chord of row r is 0.1 r, its leading edge x 0.01 r, its
// twist r degrees; flap row k has chords 10 k and 20 k %, group k, angle k.
std::string Flg(const std::vector<double> &y, bool withEnvironment = true, const std::string &extra = {})
{
    const int n = static_cast<int>(y.size());
    std::ostringstream t;
    // Cells are written as "column,row=value" under the count of rows.
    t << "[Tragflaechengeometrie]\r\nAnzahl Knickstellen=" << n << "\r\n";
    // Row 0 of columns 9 to 69 holds 61 values, from 1 down to 0 and back to 1.
    for (int j = 0; j < 61; ++j)
        t << 9 + j << ",0=" << std::abs(30 - j) / 30.0 << "\r\n";
    // Row r gives y in column 0, leading edge x in 1, chord in 3, twist in 4, a profile file name
    // in 6, and 61 values in columns 9 to 69.
    for (int r = 1; r <= n; ++r) {
        t << "0," << r << "=" << y[r - 1] << "\r\n";
        t << "1," << r << "=" << 0.01 * r << "\r\n";
        t << "3," << r << "=" << 0.1 * r << "\r\n";
        t << "4," << r << "=" << r << "\r\n";
        t << "6," << r << "=profil" << r << ".dat\r\n";
        for (int j = 0; j < 61; ++j)
            t << 9 + j << "," << r << "=" << (j < 30 ? 0.01 * r : -0.001 * r) << "\r\n";
    }
    // extra comes at the end of the geometry section, so its cells count as geometry cells. There
    // are n - 1 flap rows, one per segment.
    t << extra << "\r\n[Klappendaten]\r\nAnzahl Klappen=" << n - 1 << "\r\n";
    for (int k = 1; k < n; ++k)
        t << "2," << k << "=" << 10 * k << "\r\n4," << k << "=" << 20 * k << "\r\n5," << k << "=" << k << "\r\n6,"
          << k << "=" << k << "\r\n";
    // "3,5" uses a decimal comma. The ".FLG" test expects 3.5.
    if (withEnvironment)
        t << "\r\n[Umgebungseinstellungen]\r\nAnstellwinkel=3,5\r\nMasse=1.2\r\nFlughoehe=300\r\n"
             "Gamma-Vorgabe=0.8\r\n";
    return t.str();
}

}  // namespace

TEST(WingImport, FlgSectionsBecomeOneWingAroundTheMiddleRow)
{
    // Five rows. The middle one, at y 0, becomes the root.
    TempFile file("Nurfluegel.flg", Flg({-0.6, -0.3, 0.0, 0.3, 0.6}));
    TFLUGZEUG a;
    // Alpha is set away from the file's 3.5, so the take-over shows.
    a.Alpha = 1.0;
    Import imp(a, file.Path);
    ASSERT_EQ(imp.Result, TImportResult::Done) << imp.Message;
    ASSERT_EQ(a.WingCount(), 1);
    const TFLAECHE &w = *a.GetWing(0);
    // The wing takes the file name without its extension.
    EXPECT_EQ(w.Name, "Nurfluegel");
    EXPECT_DOUBLE_EQ(w.RootChord, 0.3);
    EXPECT_DOUBLE_EQ(w.RootTwist, 3.0);
    EXPECT_EQ(w.RootProfile->FileName, "profil3.dat");
    EXPECT_GE(w.RootProfile->PointCount(), 61);
    ASSERT_EQ(w.SegmentCount(), 4);
    // Left segments take their outer row (1, 2), right ones theirs (4, 5).
    const int rows[] = {1, 2, 4, 5};
    // Segment k takes flap row k + 1: flap chord 10 (k + 1) and group k + 1.
    for (int k = 0; k < 4; ++k) {
        const TSEGMENT &s = *w.GetSegment(k);
        EXPECT_NEAR(s.Chord, 0.1 * rows[k], 1e-12) << k;
        EXPECT_DOUBLE_EQ(s.Twist, rows[k]) << k;
        EXPECT_EQ(s.Profile->FileName, "profil" + std::to_string(rows[k]) + ".dat");
        EXPECT_NEAR(std::fabs(s.Width), 0.3, 1e-12);
        EXPECT_EQ(s.Width < 0, k < 2);
        EXPECT_DOUBLE_EQ(s.FlapChordLeft, 10.0 * (k + 1));
        EXPECT_EQ(s.FlapGroup, k + 1);
        EXPECT_EQ(s.SpanwisePanels, 1);
    }
    // Rows 4 and 5 have leading edges at 0.04 and 0.05. Their difference of 0.01 over the 0.3
    // width gives the sweep in degrees.
    EXPECT_NEAR(w.GetSegment(3)->Sweep, std::atan(0.01 / 0.3) * 57.29577951308232, 1e-9);
    // The first wing takes the environment values.
    EXPECT_DOUBLE_EQ(a.Alpha, 3.5);
    EXPECT_DOUBLE_EQ(a.Altitude, 300.0);
    // Masse and Gamma-Vorgabe go to the wing; Anstellwinkel and Flughoehe go to the aircraft.
    EXPECT_DOUBLE_EQ(w.Mass, 1.2);
    EXPECT_DOUBLE_EQ(w.CirculationPreset, 0.8);

    // A second one goes behind it and leaves the environment alone.
    a.Alpha = 1.0;
    Import again(a, file.Path);
    ASSERT_EQ(a.WingCount(), 2);
    EXPECT_DOUBLE_EQ(a.Alpha, 1.0);
    // The second copy lands 0.2 behind in x and 0.1 higher in z.
    EXPECT_DOUBLE_EQ(a.GetWing(1)->Position.x, 0.2);
    EXPECT_DOUBLE_EQ(a.GetWing(1)->Position.z, 0.1);
    EXPECT_EQ(a.CurrentWing, 1);
}

TEST(WingImport, FlgFaultsAreRefusedBeforeAnythingIsAdded)
{
    // Each faulty file must be refused into an empty aircraft, with a message.
    struct Case {
        const char *what;
        std::string text;
    } cases[] = {
        {"equal y", Flg({-0.3, 0.0, 0.0, 0.3})},
        // Imported, the wing was folded over itself and calculated as valid.
        {"right rows out of order", Flg({-0.8, -0.4, 0.0, 0.8, 0.4})},
        {"left rows out of order", Flg({-0.4, -0.8, 0.0, 0.4, 0.8})},
        {"cell outside the table", Flg({-0.3, 0.0, 0.3}, true, "5,9=1\r\n")},
        {"huge count", "[Tragflaechengeometrie]\r\nAnzahl Knickstellen=2000000000\r\n"},
        {"missing cell", "[Tragflaechengeometrie]\r\nAnzahl Knickstellen=2\r\n0,1=0\r\n"},
        {"no number", Flg({-0.3, 0.0, 0.3}, true, "3,2=breit\r\n")},
        // A width beyond the doubles was imported as infinite and saved as 0.
        {"y from -1e308 to 1e308", Flg({-1e308, 1e308})},
        {"a span from -1e308 to 1e308", Flg({-1e308, 0.0, 1e308})},
        {"x from -1e308 to 1e308", Flg({-0.3, 0.3}, true, "1,1=-1e308\r\n1,2=1e308\r\n")},
    };
    // A fresh empty aircraft for every case, so any wing count above 0 means a partial import.
    for (const Case &c : cases) {
        TempFile file("f.FLG", c.text);
        TFLUGZEUG a;
        Import imp(a, file.Path);
        EXPECT_EQ(imp.Result, TImportResult::Refused) << c.what;
        EXPECT_EQ(a.WingCount(), 0) << c.what;
        EXPECT_FALSE(imp.Message.empty()) << c.what;
    }
    // Without environment values the first wing keeps the aircraft's.
    TempFile file("g.flg", Flg({-0.3, 0.0, 0.3}, false));
    TFLUGZEUG a;
    a.Alpha = 2.0;
    // Without an environment section, Alpha keeps its 2.0 even on the first wing.
    Import imp(a, file.Path);
    EXPECT_EQ(imp.Result, TImportResult::Done) << imp.Message;
    EXPECT_DOUBLE_EQ(a.Alpha, 2.0);
}

TEST(WingImport, WingsBeyondThePanelLimitOfTheAircraftAreRefused)
{
    // The limit the project reader holds to: an aircraft beyond it could be
    // saved but not opened again.
    struct Case {
        const char *name;
        std::string text;
    } cases[] = {
        {"f.DA4", "1\r\n" + Da4Wing(1, {"200", "180", "0", "0", "0"}, {"0", "400", "0", "0", "0"},
                                     {"0", "0", "0", "0"}, "0", "0")},
        {"f.FLG", Flg({-0.6, -0.3, 0.0, 0.3, 0.6})},  // 4 strips of 4 panels
        {"f.zor", ""},                     // the example project
    };
    for (const Case &c : cases) {
        TempFile file(c.name, c.text);
        // An empty text stands for the example project. A TempFile is still written but not used.
        const std::string path = c.text.empty() ? Example : file.Path;
        TFLUGZEUG a;
        TFLAECHE *big = WingAt(0.0, 0.0);
        a.AddWing(big);
        // 10 chordwise times 1249 + 1250 spanwise gives 24990 panels, 10 short of the 25000 limit.
        // The tests expect each of these files to take the total past the limit.
        big->ChordwisePanels = 10;
        big->GetSegment(0)->SpanwisePanels = 1249;
        big->GetSegment(1)->SpanwisePanels = 1250;  // 24990 panels
        // The refusal must name the total the aircraft would reach and the limit, and leave the
        // big wing alone.
        Import imp(a, path);
        EXPECT_EQ(imp.Result, TImportResult::Refused) << c.name;
        EXPECT_EQ(a.WingCount(), 1) << c.name;
        EXPECT_NE(imp.Message.find("Mit den Flügeln dieser Datei hätte das Flugzeug "), std::string::npos)
            << imp.Message;
        EXPECT_NE(imp.Message.find("Panels, mehr als die 25000, die sich berechnen lassen."), std::string::npos)
            << imp.Message;

        // Just within the limit the same file is taken.
        big->GetSegment(1)->SpanwisePanels = 1;
        // Now 10 × (1249 + 1) = 12500 panels, which leaves room for the same file. a still holds
        // only the big wing, since the refused import added nothing.
        Import again(a, path);
        EXPECT_EQ(again.Result, TImportResult::Done) << c.name << ": " << again.Message;
    }
}
