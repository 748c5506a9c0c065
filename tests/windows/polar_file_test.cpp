/*
 * Tests the polar file format and the tab-separated polar table, each as a round trip and against
 * hand-written inputs. PolarFileLines writes a polar list as marker and KEY=value lines, and
 * ReadPolarFileLines parses such lines. The reader appends to the list it is given and returns an
 * error text, which is empty on success. PolarTableLines and ImportPolarTableLines do the same for
 * the table text. The PolarTest fixture supplies the sample polars and ExpectSamePolars, which
 * compares two lists.
 */
#include "polar_fixture.h"

#include "PolarFiles.h"
#include "Routinen.h"

#include <functional>

using PolarFileTest = PolarTest;

namespace {

// QString::split keeps empty parts, so a text ending in a newline yields a trailing empty line.
QStringList Lines(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n'));
}

// Parses into a fresh list and records a non-fatal failure carrying the reader's error text, but
// still returns whatever was read so the caller's checks run.
TPolarList Read(const QStringList &lines)
{
    TPolarList list;
    const QString error = ReadPolarFileLines(lines, list);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return list;
}

}  // namespace

TEST_F(PolarFileTest, WrittenPolarsReadBackTheSame)
{
    // One polar of each kind, written with both decimal separators, must come back equal.
    const TPolarList polars{FlapPolar(), IncidencePolar(), AlphaPolar()};
    for (char sep : {'.', ','}) {
        ExpectSamePolars(polars, Read(PolarFileLines(polars, sep)));
    }
    const QStringList lines = PolarFileLines(polars, '.');
    EXPECT_EQ(lines.count(QStringLiteral("FIX=SCHWERPUNKT FIXIERT")), 1);
    EXPECT_EQ(lines.count(QStringLiteral("FIX=CA FIXIERT")), 1);
    // Only the flap and incidence polars write a FIX= line, so two in all for the three polars.
    EXPECT_EQ(lines.filter(QStringLiteral("FIX=")).size(), 2);  // none for the angle-of-attack polar
    EXPECT_TRUE(lines.contains(QStringLiteral("WIDERSTAND=123456789")));
    EXPECT_TRUE(lines.contains(QStringLiteral("GRUPPE3=0 ")));
    // A row block is 18 key lines between its markers and an empty line.
    const qsizetype start = lines.indexOf(QStringLiteral("[ZEILE]"));
    // Counted from the [ZEILE] marker, the keys sit at start+1 to start+18, so the end marker is
    // at start+19, CM is the last key at start+18 and INFO comes just before it.
    EXPECT_EQ(lines[start + 19], QStringLiteral("[ZEILE_ENDE]"));
    EXPECT_EQ(lines[start + 18], QStringLiteral("CM=-0.25000"));
    EXPECT_EQ(lines[start + 17], QStringLiteral("INFO="));
    EXPECT_TRUE(lines[start + 20].isEmpty());
}

TEST_F(PolarFileTest, NamesHoldingMarkersOrLineBreaksDoNotBreakTheFile)
{
    // Marker and key texts are planted inside values to show they are not read as structure when
    // they are not alone on a line.
    TPolargruppe p = FlapPolar();
    p.SceneName = QStringLiteral("[ZEILE] Modell");
    p.Remark = QStringLiteral("vorher\r\nnachher [POLAR_ENDE] FIX=CA FIXIERT");
    p.FlapGroups[0].Name = QStringLiteral("GRUPPE2=9 x\n[KLAPPENBERECHNUNG]");
    const TPolarList list = Read(PolarFileLines({p, AlphaPolar()}, '.'));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].SceneName, p.SceneName);
    // Each line break becomes one space, and "\r\n" counts as a single break, so
    // "vorher\r\nnachher" reads back as "vorher nachher".
    EXPECT_EQ(list[0].Remark, QStringLiteral("vorher nachher [POLAR_ENDE] FIX=CA FIXIERT"));
    EXPECT_EQ(list[0].FixedQuantity, PolarFixedCG);
    EXPECT_EQ(list[0].FlapGroups[0].Name, QStringLiteral("GRUPPE2=9 x [KLAPPENBERECHNUNG]"));
    EXPECT_EQ(list[0].FlapGroups[1], p.FlapGroups[1]);
    EXPECT_EQ(list[0].Rows.size(), p.Rows.size());
}

// Each case is a text plus a check of the parsed list; head opens a flap polar with a scene and a
// remark.
TEST_F(PolarFileTest, ReaderCases)
{
    const char *head = "[KLAPPENBERECHNUNG]\nFLUGSZENE=A.ZOR\nBEMERKUNG=r\n";
    struct Case {
        const char *name;
        QString text;
        std::function<void(const TPolarList &)> check;
    } cases[] = {
        {"groups",
         QString::fromUtf8(head) + "GRUPPE1= x\nGRUPPE2=7 Querruder 2\nGRUPPE3=0 \nGRUPPE4=0 n.u.\n[POLAR_ENDE]",
         [](const TPolarList &l) {
             ASSERT_EQ(l.size(), 1u);
             // "GRUPPE1= x" has no number and so reads as 0 with name "x"; "GRUPPE3=0 " gives an
             // empty name; the text after the first space is the name.
             const TPolarGroupSlot expected[4] = {
                 {0, "x"}, {7, "Querruder 2"}, {0, ""}, {0, "n.u."}};
             for (int g = 0; g < 4; ++g)
                 EXPECT_EQ(l[0].FlapGroups[g], expected[g]) << g;
         }},
        {"group labels and signs", QString::fromUtf8(head) + "GRUPPE1=KG12 Q\nGRUPPE2=-3- W\nGRUPPE3=--\n[POLAR_ENDE]",
         [](const TPolarList &l) {
             ASSERT_EQ(l.size(), 1u);
             // A "KG" prefix and trailing dashes are skipped, so "KG12" reads as 12 and "-3-" as
             // -3; "--" alone reads as 0 with an empty name.
             EXPECT_EQ(l[0].FlapGroups[0], (TPolarGroupSlot{12, "Q"}));
             EXPECT_EQ(l[0].FlapGroups[1], (TPolarGroupSlot{-3, "W"}));
             EXPECT_EQ(l[0].FlapGroups[2], (TPolarGroupSlot{0, ""}));
         }},
        {"decimal comma and point",
         QString::fromUtf8(head) + "[ZEILE]\nCA=0,41230\n[ZEILE_ENDE]\n[ZEILE]\nCA=0.41230\n[ZEILE_ENDE]\n[POLAR_ENDE]",
         [](const TPolarList &l) {
             ASSERT_EQ(l.size(), 1u);
             ASSERT_EQ(l[0].Rows.size(), 2u);
             // Comma and point give the very same double, so an exact comparison is used.
             EXPECT_EQ(l[0].Rows[0].CA, 0.4123);
             EXPECT_EQ(l[0].Rows[1].CA, 0.4123);
         }},
        {"sink speed only", QString::fromUtf8(head) + "[ZEILE]\nSINKGESCHWINDIGKEIT=0.75\n[ZEILE_ENDE]\n[POLAR_ENDE]",
         [](const TPolarList &l) {
             ASSERT_EQ(l.size(), 1u);
             // Fields missing from a row block stay 0.
             EXPECT_EQ(l[0].Rows.at(0).SinkSpeed, 0.75);
             EXPECT_EQ(l[0].Rows.at(0).Speed, 0.0);
         }},
        {"no empty line between polars",
         "[EWD-BERECHNUNG]\nFIX=CA FIXIERT\n[POLAR_ENDE]\n[ANSTELLWINKELBERECHNUNG]\n[POLAR_ENDE]",
         [](const TPolarList &l) {
             ASSERT_EQ(l.size(), 2u);
             EXPECT_EQ(l[0].Kind, PolarKindIncidence);
             // A polar end followed at once by the next kind marker still gives two polars; the
             // angle-of-attack polar without FIX reads as PolarFixedNothing.
             EXPECT_EQ(l[0].FixedQuantity, PolarFixedCA);
             EXPECT_EQ(l[1].Kind, PolarKindAlpha);
             EXPECT_EQ(l[1].FixedQuantity, PolarFixedNothing);
         }},
        {"missing polar end merges",
         QString::fromUtf8(head) + "[ZEILE]\nALFA=1\n[ZEILE_ENDE]\n[EWD-BERECHNUNG]\nBEMERKUNG=zweite\n"
                                   "[ZEILE]\nALFA=2\n[ZEILE_ENDE]\n[POLAR_ENDE]",
         [](const TPolarList &l) {
             // Without [POLAR_ENDE] the next kind marker opens no new polar: its remark overwrites
             // the first one and its rows join the flap polar, whose kind stays flap.
             ASSERT_EQ(l.size(), 1u);
             EXPECT_EQ(l[0].Kind, PolarKindFlap);
             EXPECT_EQ(l[0].Remark, QStringLiteral("zweite"));
             ASSERT_EQ(l[0].Rows.size(), 2u);
             EXPECT_EQ(l[0].Rows[1].Alpha, 2.0);
         }},
        {"missing row end at the end of the file", QString::fromUtf8(head) + "[ZEILE]\nALFA=3\nINFO=NRF ",
         [](const TPolarList &l) {
             // The end of the input closes the open row and the open polar, and the trailing blank
             // of INFO is kept.
             ASSERT_EQ(l.size(), 1u);
             ASSERT_EQ(l[0].Rows.size(), 1u);
             EXPECT_EQ(l[0].Rows[0].Alpha, 3.0);
             EXPECT_EQ(l[0].Rows[0].Info, QStringLiteral("NRF "));
         }},
        {"missing row end before the next row or the polar end",
         QString::fromUtf8(head) + "[ZEILE]\nALFA=1\n[ZEILE]\nALFA=2\n[POLAR_ENDE]\n[EWD-BERECHNUNG]\n[POLAR_ENDE]",
         [](const TPolarList &l) {
             ASSERT_EQ(l.size(), 2u);
             // A new [ZEILE] closes the previous row, and [POLAR_ENDE] closes an open row as well.
             ASSERT_EQ(l[0].Rows.size(), 2u);
             EXPECT_EQ(l[0].Rows[1].Alpha, 2.0);
         }},
        {"lines outside polars and a marker inside a value",
         "Kommentar [KLAPPENBERECHNUNG]\nCA=abc\n[ANSTELLWINKELBERECHNUNG]\nBEMERKUNG=[EWD-BERECHNUNG]\n[POLAR_ENDE]",
         [](const TPolarList &l) {
             // Lines before the first kind marker, including an unreadable CA=abc, are skipped
             // without error; a marker inside a value is kept as text.
             ASSERT_EQ(l.size(), 1u);
             EXPECT_EQ(l[0].Kind, PolarKindAlpha);
             EXPECT_EQ(l[0].Remark, QStringLiteral("[EWD-BERECHNUNG]"));
         }},
        {"no kind marker", "FLUGSZENE=x\n[ZEILE]\nALFA=1\n[ZEILE_ENDE]", [](const TPolarList &l) { EXPECT_TRUE(l.empty()); }},
    };
    for (const Case &c : cases) {
        // SCOPED_TRACE tags every failure inside the check with the case's name.
        SCOPED_TRACE(c.name);
        c.check(Read(c.text.split(QLatin1Char('\n'))));
    }
}

TEST_F(PolarFileTest, LoadingTwiceDoublesAndAnEmptyListWritesNoPolar)
{
    const QStringList lines = PolarFileLines({FlapPolar()}, '.');
    TPolarList list;
    // The second read appends, so the list ends with two copies of the flap polar.
    EXPECT_TRUE(ReadPolarFileLines(lines, list).isEmpty());
    EXPECT_TRUE(ReadPolarFileLines(lines, list).isEmpty());
    ExpectSamePolars({FlapPolar(), FlapPolar()}, list);

    const QStringList empty = PolarFileLines({}, '.');
    EXPECT_TRUE(empty.isEmpty());
    // No polars write no lines, and reading no lines adds nothing, so the size stays 2.
    EXPECT_TRUE(ReadPolarFileLines(empty, list).isEmpty());
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(PolarFileTest, AValueThatIsNoNumberKeepsThePolarsBeforeAndNamesTheLine)
{
    QStringList lines = PolarFileLines({FlapPolar(), IncidencePolar(), AlphaPolar()}, '.');
    const qsizetype second = lines.indexOf(QStringLiteral("[EWD-BERECHNUNG]"));
    // The search starts at the second polar's marker, so the damaged value lies in the incidence
    // polar.
    const qsizetype bad = lines.indexOf(QStringLiteral("CA=0.50000"), second);
    lines[bad] = QStringLiteral("CA=0.5x");
    TPolarList list{AlphaPolar(1)};
    const QString error = ReadPolarFileLines(lines, list);
    // The message quotes the 1-based line number, hence bad + 1, followed by a space so that
    // "Zeile 1" cannot match "Zeile 12".
    EXPECT_TRUE(error.contains(QStringLiteral("Zeile %1 ").arg(bad + 1))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("CA=0.5x")));
    // The entry already in the list and the flap polar read before the bad line stay; the broken
    // polar and all that follow are not added.
    ExpectSamePolars({AlphaPolar(1), FlapPolar()}, list);

    lines = Lines("[KLAPPENBERECHNUNG]\nGRUPPE1=99999999999 x\n[POLAR_ENDE]");
    list.clear();
    EXPECT_TRUE(ReadPolarFileLines(lines, list).contains(QStringLiteral("Zeile 2 ")));
    EXPECT_TRUE(list.empty());
}

TEST_F(PolarFileTest, SaveNamesGetTheirExtension)
{
    const struct {
        const char *chosen;
        const char *saved;
    } cases[] = {
        {"/p/polars.txt", "/p/polars.ALVPOL"},     {"/p/data.old.txt", "/p/data.old.ALVPOL"},
        {"/p/polars", "/p/polars.ALVPOL"},         {"/p/a.b/polars", "/p/a.b/polars.ALVPOL"},
        {"/p/polars.alvpol", "/p/polars.ALVPOL"},  {"/p/polars.ALVPOL", "/p/polars.ALVPOL"},
    };
    // The last suffix of the file part is replaced, a dot in a directory name is ignored and a
    // lower-case .alvpol becomes upper case.
    for (const auto &c : cases)
        EXPECT_EQ(PolarSaveFileName(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.saved));
    EXPECT_EQ(UpperExtension(QStringLiteral("/a.b/x.csv")), QStringLiteral("CSV"));
    // A dot in the directory part gives no extension when the file name has none.
    EXPECT_EQ(UpperExtension(QStringLiteral("/a.b/x")), QString());
}

TEST_F(PolarFileTest, TheWindowsTableReadsBackAsTheSamePolars)
{
    TPolarList polars{FlapPolar(), IncidencePolar(), AlphaPolar()};
    for (char sep : {'.', ','}) {
        PlatformDecimalSeparator = sep;
        // The shares in the info codes come back with the platform's separator.
        if (sep == ',')
            for (TPolargruppe &p : polars)
                for (TPolarzeile &r : p.Rows)
                    r.Info.replace(QLatin1Char('.'), QLatin1Char(','));
        TPolarList list;
        const QString error = ImportPolarTableLines(PolarTableLines(polars), list);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        ExpectSamePolars(polars, list, false);
    }
}

TEST_F(PolarFileTest, TableTextLayout)
{
    const QStringList lines = PolarTableLines({AlphaPolar(1)});
    const QStringList expectedHead = {
        "[ANSTELLWINKELBERECHNUNG]", "FLUGSZENE=Trainer.ZOR", "BEMERKUNG=Anstellwinkel", "n.u.", "n.u.", "n.u.",
        "n.u.", ""};
    // Kind marker, scene, remark, four group lines (n.u. for an unused group) and an empty line
    // precede the header row.
    EXPECT_EQ(lines.mid(0, 8), expectedHead);
    EXPECT_EQ(lines[8], QStringLiteral("Alfa [°]\tn.u.\tn.u.\tn.u.\tn.u.\tCA\tCW\tv [m/s]\tvs [m/s]\tE\te\t"
                                       "Gleitw. [°]\tXS [m]\tStabi [%]\tXN. [m]\tW [N]\tInfo\tCM"));
    EXPECT_TRUE(lines[9].endsWith(QStringLiteral("\t0.25000")));  // CM last, after the info
    // The table's end marker is "[POLAR ENDE]" with a space, unlike the file's [POLAR_ENDE].
    EXPECT_EQ(lines.mid(10), (QStringList{"[POLAR ENDE]", ""}));
    const QStringList flap = PolarTableLines({FlapPolar()});
    // The flap polar has an extra fixed-quantity line at index 2, so its first group sits at index
    // 4 and its header at 9, where the group numbers appear as KG columns.
    EXPECT_EQ(flap[2], QStringLiteral("SCHWERPUNKT FIXIERT"));
    EXPECT_EQ(flap[4], QStringLiteral("KG3 Wölbklappe innen"));
    EXPECT_TRUE(flap[9].startsWith(QStringLiteral("Alfa [°]\tKG3\tKG7\tKG0\tKG0\tCA")));
}

TEST_F(PolarFileTest, TableImportCases)
{
    struct Case {
        const char *name;
        const char *text;
        std::function<void(const TPolarList &)> check;
    } cases[] = {
        {"fixed positions with n.u. and a label",
         "[KLAPPENBERECHNUNG]\nFLUGSZENE=A.ZOR\nCA FIXIERT\nBEMERKUNG=r\nKG12 Querruder 2\nKG3 W\nKG5 X\nn.u.\n\n"
         "Alfa\tx\n1\t0\t0\t0\t0\t0.5\t0.02\t10\t0.4\t25\t12\t-2\t0.1\t5\tinfo\t\n\n"
         "2\t0\t0\t0\t0\t0,6\t0.03\t10\t0.4\t25\t12\t-2\t0.1\t5\tFlügel 1, Ablösungen oben 2.0%\t7\n"
         "[POLAR ENDE]\n",
         [](const TPolarList &l) {
             ASSERT_EQ(l.size(), 1u);
             EXPECT_EQ(l[0].FixedQuantity, PolarFixedCA);
             EXPECT_EQ(l[0].FlapGroups[0], (TPolarGroupSlot{12, "Querruder 2"}));
             EXPECT_EQ(l[0].FlapGroups[2], (TPolarGroupSlot{5, "X"}));
             EXPECT_EQ(l[0].FlapGroups[3], (TPolarGroupSlot{0, "n.u."}));
             ASSERT_EQ(l[0].Rows.size(), 2u);
             EXPECT_EQ(l[0].Rows[1].CA, 0.6);
             EXPECT_EQ(l[0].Rows[1].StabilityMargin, 5.0);
             EXPECT_EQ(l[0].Rows[1].NeutralPoint, 0.0);
             EXPECT_EQ(l[0].Rows[1].Info, QStringLiteral("FL1 ABO2.0 "));
             EXPECT_EQ(l[0].Rows[0].Info, QString());
         }},
        {"no header gives no rows; a marker not at the line start starts nothing",
         "[EWD-BERECHNUNG]\nFLUGSZENE=B\nBEMERKUNG=r\n1\n2\n3\n4\n\nWinkel\n1\t2\n[POLAR ENDE]\n x[KLAPPENBERECHNUNG]\n",
         [](const TPolarList &l) {
             ASSERT_EQ(l.size(), 1u);
             EXPECT_EQ(l[0].Kind, PolarKindIncidence);
             EXPECT_EQ(l[0].FlapGroups[3].Number, 4);
             EXPECT_TRUE(l[0].Rows.empty());
         }},
        {"a block without its end line",
         "[ANSTELLWINKELBERECHNUNG]\nFLUGSZENE=A\nBEMERKUNG=a\nn.u.\nn.u.\nn.u.\nn.u.\n\nAlfa\tXN. [m]\tW [N]\n"
         "1\t0\t0\t0\t0\t0.5\t0.02\t10\t0.4\t25\t12\t-2\t0.1\t5\t0.2\t3\t\t0\n"
         "[ANSTELLWINKELBERECHNUNG]\nFLUGSZENE=B\n",
         [](const TPolarList &l) {
             ASSERT_EQ(l.size(), 2u);
             ASSERT_EQ(l[0].Rows.size(), 1u);
             EXPECT_EQ(l[0].Rows[0].NeutralPoint, 0.2);
             EXPECT_EQ(l[0].Rows[0].Drag, 3.0);
             EXPECT_EQ(l[1].SceneName, QStringLiteral("B"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPolarList list;
        const QString error = ImportPolarTableLines(QString::fromUtf8(c.text).split(QLatin1Char('\n')), list);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        c.check(list);
    }
}

TEST_F(PolarFileTest, ATableLineThatDoesNotReadKeepsThePolarsBefore)
{
    QStringList lines = PolarTableLines({FlapPolar(), AlphaPolar()});
    // The second data row sits at alpha+10, after the marker, the scene, the remark, four group
    // lines, the empty line, the header and the first row; the error names it as the 1-based line
    // alpha+11.
    const qsizetype alpha = lines.indexOf(QStringLiteral("[ANSTELLWINKELBERECHNUNG]"));
    // A row with too few columns and a row whose CA is not a number are both refused, while the
    // flap polar before them stays.
    for (const QString &bad : {QStringLiteral("1\t2\t3"), QStringLiteral("1\t0\t0\t0\t0\tx\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\t0")}) {
        QStringList broken = lines;
        broken[alpha + 10] = bad;
        TPolarList list;
        const QString error = ImportPolarTableLines(broken, list);
        EXPECT_TRUE(error.contains(QStringLiteral("Zeile %1").arg(alpha + 11))) << error.toStdString();
        ExpectSamePolars({FlapPolar()}, list, false);
    }
    // A line of blanks and tabs only: quoted, it showed nothing to correct.
    QStringList blank = lines;
    // A row of only blanks and tabs gets its own message instead of a quote of the line.
    blank[alpha + 10] = QStringLiteral("  \t ");
    TPolarList list;
    const QString error = ImportPolarTableLines(blank, list);
    EXPECT_TRUE(error.contains(QStringLiteral("Zeile %1 enthält nur Leerzeichen oder Tabulatoren").arg(alpha + 11)))
        << error.toStdString();
}
