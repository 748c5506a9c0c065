// Reading projects: the reader's key rules, a hand-written file in
// Windows-1252 with LF line ends, and bad input that must leave the current
// project untouched.
#include "address_space_limit.h"
#include "project_file_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace project_fixture;

// A minimal project: one surface with one segment; `aircraftLines`,
// `surfaceLines` and `segmentLines` are put in at the end of each section.
std::vector<std::string> Project(const std::vector<std::string> &aircraftLines,
                                 const std::vector<std::string> &surfaceLines = {},
                                 const std::vector<std::string> &segmentLines = {})
{
    // The layout fixes the line numbers the tests expect. With all three lists empty, the project
    // has 26 lines: [SEGMENT0] at 13, [PROFIL ENDE] of the segment at 23, [SEGMENT ENDE] at 24,
    // [FLAECHE ENDE] at 25 and [FLUGZEUG ENDE] at 26. When a list is given alone, its first line
    // lands at 3 for the aircraft, at 13 for the surface or at 24 for the segment. Every extra
    // line moves all the lines after it down by one.
    std::vector<std::string> l = {"[FLUGZEUG]", "BEZEICHNUNG=Probe"};
    l.insert(l.end(), aircraftLines.begin(), aircraftLines.end());
    // The surface block has no PROFILTIEFE line; only the segment carries one. The surface's chord
    // therefore always comes from the rule for a missing chord. Each contour has five points:
    // trailing edge, upper side, nose, lower side and trailing edge again.
    l.insert(l.end(), {"[FLAECHE0]", "BEZEICHNUNG=F", "[PROFIL]", "PROFILDATEINAME=r.dat", "PK0=1 0",
                       "PK1=0.5 0.05", "PK2=0 0", "PK3=0.5 -0.05", "PK4=1 0", "[PROFIL ENDE]"});
    l.insert(l.end(), surfaceLines.begin(), surfaceLines.end());
    l.insert(l.end(), {"[SEGMENT0]", "SEGMENTBREITE=0.5", "PROFILTIEFE=0.1", "[PROFIL]", "PROFILDATEINAME=t.dat",
                       "PK0=1 0", "PK1=0.5 0.04", "PK2=0 0", "PK3=0.5 -0.04", "PK4=1 0", "[PROFIL ENDE]"});
    l.insert(l.end(), segmentLines.begin(), segmentLines.end());
    l.insert(l.end(), {"[SEGMENT ENDE]", "[FLAECHE ENDE]", "[FLUGZEUG ENDE]"});
    return l;
}

// One reader rule: the lines to read, and a check run on the aircraft and controls that come out
// of them.
struct RuleCase {
    const char *name;
    std::vector<std::string> lines;
    std::function<void(const TFLUGZEUG &, const TSceneControls &)> check;
};

TEST(ProjectFileRead, ReaderRules)
{
    const std::vector<RuleCase> cases = {
        {"decimal comma and point read the same",
         Project({"ANSTELLWINKEL=2,5", "SCHIEBEWINKEL=-1.25"}),
         [](const TFLUGZEUG &a, const TSceneControls &) {
             // A decimal comma and a decimal point give the same value.
             EXPECT_DOUBLE_EQ(a.Alpha, 2.5);
             EXPECT_DOUBLE_EQ(a.Beta, -1.25);
         }},
        {"unreadable CA reads 0 and the read goes on",
         Project({"CA=abc", "FLUG_GESCHWINDIGKEIT=", "LUFTDICHTE=1.1"}),
         [](const TFLUGZEUG &a, const TSceneControls &) {
             // Unreadable CA text and an empty FLUG_GESCHWINDIGKEIT both fall back to 0 and the
             // read goes on. An empty LUFTDICHTE, by contrast, is refused in the bad-input test,
             // so this fallback holds only for some keys.
             EXPECT_EQ(a.CA, 0.0);
             EXPECT_EQ(a.FlightSpeed, 0.0);
             EXPECT_DOUBLE_EQ(a.AirDensity, 1.1);
         }},
        {"flags by first four characters or by the whole value",
         Project({"NULLPUNKT SICHTBAR=TRUEX", "NACHLAUFKORREKTUR=TRUEX", "NACHLAUFKORREKTUR_KOMPLETT=TRUE",
                  "BLASENWIDERSTAND_RECHNEN=true"},
                 {"ALFA0_CM0_OPTIMIERUNG=true"}, {"KLAPPENINVERSE=TRUE und mehr"}),
         [](const TFLUGZEUG &a, const TSceneControls &c) {
             // TRUEX passes for NULLPUNKT SICHTBAR and KLAPPENINVERSE, where only the first four
             // characters count. It fails for NACHLAUFKORREKTUR, which needs the whole value to be
             // TRUE. Lower-case true is false for every key tried here.
             EXPECT_TRUE(a.OriginVisible);
             EXPECT_FALSE(c.WakeCorrection);
             EXPECT_TRUE(c.WakeCorrectionComplete);
             EXPECT_FALSE(c.BubbleDrag);
             EXPECT_FALSE(a.GetWing(0)->Alfa0Cm0Optimisation);
             EXPECT_TRUE(a.GetWing(0)->GetSegment(0)->FlapInverse);
         }},
        {"lower-case flags are false", Project({"NULLPUNKT SICHTBAR=true"}),
         [](const TFLUGZEUG &a, const TSceneControls &) { EXPECT_FALSE(a.OriginVisible); }},
        {"chord of zero or below reads as 0.00001", Project({}, {"PROFILTIEFE=0"}, {"PROFILTIEFE=-2"}),
         [](const TFLUGZEUG &a, const TSceneControls &) {
             // A chord of 0 on the surface and one of -2 on the segment both become 0.00001.
             EXPECT_EQ(a.GetWing(0)->RootChord, 0.00001);
             EXPECT_EQ(a.GetWing(0)->GetSegment(0)->Chord, 0.00001);
         }},
        {"a block without a chord reads as 0.00001, as one of zero does",
         [] {
             std::vector<std::string> l = Project({});
             // This removes the segment's only chord line. Since the surface never had one, both
             // chords now come from the missing-chord rule.
             std::erase(l, std::string("PROFILTIEFE=0.1"));
             return l;
         }(),
         [](const TFLUGZEUG &a, const TSceneControls &) {
             EXPECT_EQ(a.GetWing(0)->RootChord, 0.00001);
             EXPECT_EQ(a.GetWing(0)->GetSegment(0)->Chord, 0.00001);
         }},
        {"kind and distribution by the whole value; others keep the default",
         Project({}, {"ART=RUMPF", "ART=HUBSCHRAUBER", "VERTEILUNG=COS"}, {"VERTEILUNG=SIN_RX"}),
         [](const TFLUGZEUG &a, const TSceneControls &) {
             // RUMPF sets kind 2, and the later unknown HUBSCHRAUBER leaves it there. COS gives
             // distribution 2. The unknown SIN_RX leaves the segment at 3, the same value an
             // unwritten distribution reads back as in the write test.
             EXPECT_EQ(a.GetWing(0)->Kind, 2);
             EXPECT_EQ(a.GetWing(0)->Distribution, 2);
             EXPECT_EQ(a.GetWing(0)->GetSegment(0)->Distribution, 3);
         }},
        {"design number kept in 8 bits", Project({"AUSLEGUNGSNUMMER=258"}),
         [](const TFLUGZEUG &a, const TSceneControls &) { EXPECT_EQ(a.DesignMode, 2); }},
        {"group of a segment without a name line still gets a row",
         Project({"BESCHREIBUNG_KLAPPENGRUPPE5=Bremse"}, {}, {"KLAPPENGRUPPE=7"}),
         [](const TFLUGZEUG &a, const TSceneControls &c) {
             // Row 0 comes first. Then come group 5, from its name line, and group 7, which only
             // the segment uses and which gets the name "leer".
             EXPECT_EQ(c.GroupPanels, (std::vector<int>{0, 5, 7}));
             EXPECT_EQ(a.FlapGroupNames[5], "Bremse");
             EXPECT_EQ(a.FlapGroupNames[7], "leer");
             EXPECT_EQ(a.GetWing(0)->GetSegment(0)->FlapGroup, 7);
         }},
        {"polar rows by the number after the word", Project({"GESAMTPOLARBERECHNUNG_EWD3=0 -2 4,5"}),
         [](const TFLUGZEUG &a, const TSceneControls &) {
             // Row 3 is filled from its own line: surface 0, from -2, to 4.5 with a decimal comma.
             // Rows that are not given keep surface -1.
             EXPECT_EQ(a.PolarEwdWing[3], 0);
             EXPECT_DOUBLE_EQ(a.PolarEwdFrom[3], -2.0);
             EXPECT_DOUBLE_EQ(a.PolarEwdTo[3], 4.5);
             EXPECT_EQ(a.PolarEwdWing[0], -1);
         }},
        {"first point line gives the first point whatever its number",
         {"[FLUGZEUG]", "[FLAECHE17]", "[PROFIL]", "PROFILDATEINAME=x.dat", "PK5=0.25 0.125", "PK9=1 0",
          "[PROFIL ENDE]", "[FLAECHE ENDE]", "[FLUGZEUG ENDE]"},
         [](const TFLUGZEUG &a, const TSceneControls &) {
             // The header number 17 does not matter; the surface is still wing 0. PK5 becomes
             // Points[0] and PK9 the second point. Each point line gives x and z, and y stays 0.
             ASSERT_EQ(a.WingCount(), 1);
             const TProfil &p = *a.GetWing(0)->RootProfile;
             ASSERT_EQ(p.PointCount(), 2);
             EXPECT_EQ(p.Points[0].X, 0.25);
             EXPECT_EQ(p.Points[0].Y, 0.0);
             EXPECT_EQ(p.Points[0].Z, 0.125);
             EXPECT_EQ(p.FileName, "x.dat");
         }},
        {"a block without a file-name line keeps its first point",
         {"[FLUGZEUG]", "[FLAECHE0]", "[PROFIL]", "PK0=0.5 0.1", "[PROFIL ENDE]", "[FLAECHE ENDE]",
          "[FLUGZEUG ENDE]"},
         [](const TFLUGZEUG &a, const TSceneControls &) {
             // Point lines are read even when no PROFILDATEINAME line comes before them.
             EXPECT_EQ(a.GetWing(0)->RootProfile->PointCount(), 1);
             EXPECT_EQ(a.GetWing(0)->RootProfile->FileName, "");
         }},
        {"sections and keys in another order, other lines skipped",
         {"irgendwas", "[EINSTELLUNGEN]", "SPLITTERPOS=250", "[EINSTELLUNGEN ENDE]", "Kommentar", "[SCHALTER]",
          "YXZ_ACHSE_ZEICHNEN=TRUE", "UNBEKANNT=TRUE", "DURCHDRINGUNGSPUNKTEANZEIGEN=TRUE", "[SCHALTER ENDE]",
          "[FLUGZEUG]", "UNBEKANNT=5", "LUFTDICHTE=1.0", "KONSTRUKTEUR=K", "[FLUGZEUG ENDE]"},
         [](const TFLUGZEUG &a, const TSceneControls &c) {
             // Loose lines and unknown keys are skipped wherever they stand, and the sections are
             // read in whatever order they come.
             EXPECT_EQ(a.Designer, "K");
             EXPECT_EQ(a.AirDensity, 1.0);
             EXPECT_EQ(c.SplitterLeft, 250);
             EXPECT_TRUE(c.Toggle(TToggle::Axes));
             EXPECT_TRUE(c.Toggle(TToggle::PenetrationPoints));
             EXPECT_FALSE(c.Toggle(TToggle::FilledPanels));
             EXPECT_TRUE(c.Toggle(TToggle::LocalRe)); // missing: left as it was
         }},
        {"whole numbers with tabs around them, as decimal values",
         Project({"AUSLEGUNGSNUMMER=3\t", "ANZAHL_NACHLAUFELEMENTE=\t12"}, {"ANZAHL PANELS X= 4 \t"}),
         [](const TFLUGZEUG &a, const TSceneControls &) {
             // Spaces and tabs around a whole number are ignored.
             EXPECT_EQ(a.DesignMode, 3);
             EXPECT_EQ(a.WakeElementCount, 12);
             EXPECT_EQ(a.GetWing(0)->ChordwisePanels, 4);
         }},
        {"a sweep row repeating an earlier row's flap group or surface is cleared",
         Project({"GESAMTPOLARBERECHNUNG_HAUPT0=2 -4 8", "GESAMTPOLARBERECHNUNG_HAUPT1=3 1 2",
                  "GESAMTPOLARBERECHNUNG_HAUPT2=2 0 5", "GESAMTPOLARBERECHNUNG_EWD0=-1 0 0",
                  "GESAMTPOLARBERECHNUNG_EWD1=0 1 3", "GESAMTPOLARBERECHNUNG_EWD3=0 2 4"}),
         [](const TFLUGZEUG &a, const TSceneControls &) {
             // HAUPT2 repeats flap group 2 from HAUPT0, so it is cleared to 0 0 0. EWD3 repeats
             // surface 0 from EWD1, so it is cleared to -1 0 0. HAUPT3 and EWD2 are not given and
             // keep their defaults.
             EXPECT_EQ(a.PolarFlapGroup, (std::array<std::int32_t, 4>{2, 3, 0, 0}));
             EXPECT_EQ(a.PolarFlapFrom, (std::array<double, 4>{-4, 1, 0, 0}));
             EXPECT_EQ(a.PolarFlapTo, (std::array<double, 4>{8, 2, 0, 0}));
             EXPECT_EQ(a.PolarEwdWing, (std::array<std::int32_t, 4>{-1, 0, -1, -1}));
             EXPECT_EQ(a.PolarEwdFrom, (std::array<double, 4>{0, 1, 0, 0}));
             EXPECT_EQ(a.PolarEwdTo, (std::array<double, 4>{0, 3, 0, 0}));
         }},
        {"end lines with blanks after them",
         [] {
             auto l = Project({});
             // Each " ENDE]" line gets trailing blanks, and each one must still close its section.
             for (std::string &line : l)
                 if (line.find(" ENDE]") != std::string::npos)
                     line += " \t";
             return l;
         }(),
         [](const TFLUGZEUG &a, const TSceneControls &) {
             ASSERT_EQ(a.WingCount(), 1);
             EXPECT_EQ(a.GetWing(0)->SegmentCount(), 1);
             EXPECT_EQ(a.GetWing(0)->GetSegment(0)->Profile->PointCount(), 5);
         }},
    };
    // All cases are read against the same current controls. LocalRe is never set in the files, so
    // keeping it true shows that toggles a file leaves out stay as they were. The group case then
    // shows the {0, 42} rows are built from the file rather than kept.
    TSceneControls current;
    current.Toggle(TToggle::LocalRe) = true;
    current.GroupPanels = {0, 42};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TProjectContent content;
        TProjectReadError error;
        ASSERT_TRUE(ReadProjectLines(c.lines, current, content, error)) << error.Text();
        c.check(*content.Aircraft, content.Controls);
    }
}

TEST(ProjectFileRead, SplitterBeyondTheWindowGoesToTheMiddle)
{
    // 780 is kept for a window width of 800 and 781 is not. A value that is not kept moves to half
    // the width in whole numbers, so 801 gives 400.
    EXPECT_EQ(SplitterLeftForWindow(780, 800), 780);
    EXPECT_EQ(SplitterLeftForWindow(781, 800), 400);
    EXPECT_EQ(SplitterLeftForWindow(5000, 801), 400);
}

// Windows-1252, LF line ends, no byte-order mark, written by hand.
TEST(ProjectFileRead, HandWrittenWindows1252File)
{
    TProjectContent content;
    TProjectReadError error;
    // The current controls passed here are defaults, so every toggle checked below comes from the
    // file itself.
    ASSERT_TRUE(ReadProjectFile(fs::path(ZAV_TESTDATA_DIR) / "projekt_cp1252.zor", TSceneControls{}, content, error))
        << error.Text();
    const TFLUGZEUG &a = *content.Aircraft;
    EXPECT_EQ(a.Designer, "Jürgen Müßig");
    EXPECT_EQ(a.Name, "Möwe");
    EXPECT_EQ(a.FlapGroupNames[2], "Wölbklappen außen");
    ASSERT_EQ(a.WingCount(), 2);
    EXPECT_EQ(a.GetWing(0)->Name, "Tragflügel");
    EXPECT_EQ(a.GetWing(1)->Name, "Höhenleitwerk");
    EXPECT_DOUBLE_EQ(a.GetWing(1)->Position.x, 0.85);
    ASSERT_EQ(a.GetWing(0)->SegmentCount(), 2);
    EXPECT_EQ(a.GetWing(0)->GetSegment(1)->FlapGroup, 2);
    EXPECT_EQ(a.GetWing(0)->GetSegment(1)->Profile->PointCount(), 5);
    EXPECT_TRUE(content.Controls.Toggle(TToggle::FilledPanels)); // key "GEFÜLLTE PANELS=" in Windows-1252
    EXPECT_TRUE(content.Controls.Toggle(TToggle::AlwaysMirror));
    EXPECT_DOUBLE_EQ(a.Alpha, 3.5);
    EXPECT_EQ(content.Controls.SplitterLeft, 300);
    // The group rows are row 0, then group 2, the only group the file's segments and names use.
    EXPECT_EQ(content.Controls.GroupPanels, (std::vector<int>{0, 2}));
}

// One refused input. The line is checked only when it is above 0, and the message text only when a
// part is given.
struct BadCase {
    const char *name;
    std::vector<std::string> lines;
    int line; // expected line of the message, 0 for the whole file
    const char *says = nullptr; // a part of the message
};

TEST(ProjectFileRead, BadInputIsRefusedWithAMessage)
{
    // The vector is passed by value, so each call returns the first n lines of its own copy: a
    // file that ends early.
    auto cut = [](std::vector<std::string> l, size_t n) {
        l.resize(n);
        return l;
    };
    const auto full = Project({});
    const std::vector<BadCase> cases = {
        {"number where no default is allowed", Project({}, {"MASSE=abc"}), 13},
        {"empty number", Project({"LUFTDICHTE="}), 3, "Zahlenwert fehlt"},
        {"three values with one missing", Project({"POSITION X,Y,Z=1 2"}), 3, "Zahlenwert fehlt"},
        {"two blanks between values", Project({"POSITION X,Y,Z=1  2 3"}), 3, "Zahlenwert fehlt"},
        {"point line with one value",
         {"[FLUGZEUG]", "[FLAECHE0]", "[PROFIL]", "PROFILDATEINAME=a", "PK5=0.5", "[PROFIL ENDE]", "[FLAECHE ENDE]",
          "[FLUGZEUG ENDE]"},
         5},
        {"integer with a fraction", Project({}, {"ANZAHL PANELS X=8.5"}), 13},
        {"integer beyond 32 bits", Project({"MAX_INTERATION=99999999999"}), 3},
        {"polar row number 4", Project({"GESAMTPOLARBERECHNUNG_HAUPT4=1 0 5"}), 3},
        {"polar row number -1", Project({"GESAMTPOLARBERECHNUNG_EWD-1=1 0 5"}), 3},
        {"polar flap group 100", Project({"GESAMTPOLARBERECHNUNG_HAUPT0=100 0 5"}), 3},
        {"group name 100", Project({"BESCHREIBUNG_KLAPPENGRUPPE100=x"}), 3},
        {"segment flap group -1", Project({}, {}, {"KLAPPENGRUPPE=-1"}), 0},
        {"segment flap group 100", Project({}, {}, {"KLAPPENGRUPPE=100"}), 0},
        {"no chordwise panel", Project({}, {"ANZAHL PANELS X=0"}), 13},
        {"negative spanwise panels", Project({}, {}, {"ANZAHL PANELS Y=-3"}), 0},
        {"no wake element", Project({"ANZAHL_NACHLAUFELEMENTE=0"}), 3},
        {"no polar step", Project({"GESAMTPOLARBERECHNUNG_SCHRITTZAHL=0"}), 3},
        {"file ends inside a segment", cut(full, full.size() - 3), 13},
        {"file ends inside a profile", cut(full, 8), 5},
        {"file ends before the aircraft's end line", cut(full, full.size() - 1), 1},
        {"toggle section without its end line", [&] {
             auto l = full;
             l.insert(l.end(), {"[SCHALTER]", "IMMER SPIEGELN=TRUE"});
             return l;
         }(), static_cast<int>(full.size()) + 1},
        // A missing end or opening line: read on, two segments became one
        // with a profile of two contours, or a surface took the next one's
        // segments and values.
        {"segment without its end line before the next", Project({}, {}, {"[SEGMENT1]", "SEGMENTBREITE=0.5"}), 24},
        {"profile without its end line", [&] {
             auto l = full;
             l.erase(l.begin() + 22); // [PROFIL ENDE] of the segment
             return l;
         }(), 23},
        {"surface without its end line before the next", Project({}, {}, {"[SEGMENT ENDE]", "[FLAECHE1]"}), 25},
        {"segment keys without their opening line", Project({}, {"SEGMENTBREITE=0.3", "[SEGMENT ENDE]"}), 14},
        {"no aircraft section", {"", "Datum", "[SCHALTER]", "[SCHALTER ENDE]"}, 0},
        {"empty text", {}, 0},
    };
    // Whatever the reason for refusing, content.Controls must come back equal to these current
    // values, and content.Aircraft must stay null.
    TSceneControls current;
    current.SplitterLeft = 123;
    current.GroupPanels = {0, 4};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TProjectContent content;
        TProjectReadError error;
        EXPECT_FALSE(ReadProjectLines(c.lines, current, content, error));
        EXPECT_EQ(content.Aircraft, nullptr);
        EXPECT_FALSE(error.Reason.empty());
        if (c.line > 0) {
            EXPECT_EQ(error.Line, c.line) << error.Text();
        }
        if (c.says) {
            EXPECT_NE(error.Reason.find(c.says), std::string::npos) << error.Text();
        }
        EXPECT_EQ(content.Controls.SplitterLeft, 123);
        EXPECT_EQ(content.Controls.GroupPanels, (std::vector<int>{0, 4}));
    }
}

// Counts that would take more memory or time than a calculation can have:
// refused at their line, with the limit in the message, before anything of
// their size is built.
TEST(ProjectFileRead, CountsBeyondWhatACalculationCanTakeAreRefused)
{
    const std::vector<std::string> fit = {"ALFA0_CM0_OPTIMIERUNG=TRUE", "FLAG_MAN_BEIWERTE=TRUE", "ALFA0_MAN=-80",
                                          "CM0_MAN=5"};
    std::vector<std::string> chordwiseAfterSegments = Project({}, {}, {"ANZAHL PANELS Y=1000"});
    chordwiseAfterSegments.insert(chordwiseAfterSegments.end() - 2, "ANZAHL PANELS X=30");
    std::vector<std::string> secondSurface = Project({}, {"ANZAHL PANELS X=100"}, {"ANZAHL PANELS Y=200"});
    // The copy runs from [FLAECHE0] to [FLAECHE ENDE], 25 lines, and goes in before [FLUGZEUG
    // ENDE]. Each surface alone has 100 × 200 = 20000 strips, which is allowed. Together they have
    // 40000, caught at the copy's Y line, 25 + 25 = 50.
    const std::vector<std::string> surface(secondSurface.begin() + 2, secondSurface.end() - 1);
    secondSurface.insert(secondSurface.end() - 1, surface.begin(), surface.end());
    const struct {
        const char *name;
        std::vector<std::string> lines;
        int line;
        const char *limit;
    } cases[] = {
        {"spanwise", Project({}, {}, {"ANZAHL PANELS Y=100000"}), 24, "25000"},
        {"chordwise with the camber fit", Project({}, [&] {
             auto l = fit;
             l.push_back("ANZAHL PANELS X=5000");
             return l;
         }()), 17, "1 bis 100"},
        {"wake elements", Project({"ANZAHL_NACHLAUFELEMENTE=100000"}), 3, "1 bis 200"},
        {"volume panels", Project({}, {"ANZAHL PANELS VOLUMENDARSTELLUNG=100000"}), 13, "3 bis 1000"},
        {"two segments together", [] {
             auto l = Project({}, {"ANZAHL PANELS X=100"}, {"ANZAHL PANELS Y=200"});
             l.insert(l.end() - 2, {"[SEGMENT1]", "ANZAHL PANELS Y=60", "[SEGMENT ENDE]"});
             return l;
         }(), 28, "26000"},
        {"chordwise count after the segments", chordwiseAfterSegments,
         static_cast<int>(chordwiseAfterSegments.size()) - 2, "30000"},
        {"two surfaces together", secondSurface, 25 + static_cast<int>(surface.size()), "40000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TProjectContent content;
        TProjectReadError error;
        EXPECT_FALSE(ReadProjectLines(c.lines, TSceneControls{}, content, error));
        EXPECT_EQ(error.Line, c.line) << error.Text();
        EXPECT_NE(error.Reason.find(c.limit), std::string::npos) << error.Reason;
    }

    // A segment of 0 strips builds one, and counts as one: 100 x (249 + 1 +
    // 1) is past the limit.
    {
        auto zero = Project({}, {"ANZAHL PANELS X=100"}, {"ANZAHL PANELS Y=249"});
        zero.insert(zero.end() - 2, {"[SEGMENT1]", "ANZAHL PANELS Y=0", "[SEGMENT ENDE]", "[SEGMENT2]",
                                     "ANZAHL PANELS Y=0", "[SEGMENT ENDE]"});
        TProjectContent content;
        TProjectReadError error;
        EXPECT_FALSE(ReadProjectLines(zero, TSceneControls{}, content, error));
        EXPECT_NE(error.Reason.find("25100"), std::string::npos) << error.Text();
    }

    // At the limits the file is read.
    TProjectContent content;
    TProjectReadError error;
    // Exactly at the limits, 100 × 250 = 25000 strips and 200 wake elements, the file is accepted.
    EXPECT_TRUE(ReadProjectLines(Project({"ANZAHL_NACHLAUFELEMENTE=200"}, {"ANZAHL PANELS X=100"},
                                         {"ANZAHL PANELS Y=250"}),
                                 TSceneControls{}, content, error))
        << error.Text();
}

// Each test starts from the fixture aircraft and controls, so after a failed load their known
// values can be checked: two surfaces, SplitterLeft 345 and group rows {0, 3, 1}.
class ProjectLoad : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        aircraft = SmallAircraft();
        controls = SmallControls();
    }
    void Write(const fs::path &file, const std::string &bytes)
    {
        // The file is opened in binary mode, so the bytes are written exactly as given.
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    std::unique_ptr<TFLUGZEUG> aircraft;
    TSceneControls controls;
};

TEST_F(ProjectLoad, AFailedLoadLeavesTheCurrentProjectUntouched)
{
    const TFLUGZEUG *before = aircraft.get();
    const std::string text = ProjectText(*aircraft, controls, "d");
    // The good file cut in the middle of the second surface.
    Write(dir / "cut.zor", text.substr(0, text.find("[FLAECHE1]") + 40));
    Write(dir / "bad.zor", ProjectText(TFLUGZEUG{}, TSceneControls{}, "d") + "x");
    std::string bad = text;
    // "MASSE=0.200000" is 14 characters long. The replacement gives a MASSE value with two commas,
    // which does not read as one number.
    bad.replace(bad.find("MASSE=0.200000"), 14, "MASSE=0,2,0");
    Write(dir / "bad.zor", bad);

    // fehlt.zor is never written, so the first case is a missing file.
    for (const char *name : {"fehlt.zor", "cut.zor", "bad.zor"}) {
        SCOPED_TRACE(name);
        TProjectReadError error;
        EXPECT_FALSE(LoadProject(dir / name, aircraft, controls, error));
        EXPECT_FALSE(error.Text().empty());
        // The same object, not a copy, must still be owned after every failure.
        EXPECT_EQ(aircraft.get(), before);
        EXPECT_EQ(aircraft->WingCount(), 2);
        EXPECT_EQ(controls.GroupPanels, (std::vector<int>{0, 3, 1}));
        EXPECT_EQ(controls.SplitterLeft, 345);
    }
}

TEST_F(ProjectLoad, ACompleteLoadReplacesAircraftAndControls)
{
    TFLUGZEUG other;
    other.Name = "Anderes";
    TSceneControls otherControls;
    otherControls.SplitterLeft = 77;
    // The upper-case .ZOR extension is saved and loaded like any other.
    SaveProjectFile(dir / "other.ZOR", other, otherControls);
    TProjectReadError error;
    ASSERT_TRUE(LoadProject(dir / "other.ZOR", aircraft, controls, error)) << error.Text();
    EXPECT_EQ(aircraft->Name, "Anderes");
    EXPECT_EQ(aircraft->WingCount(), 0);
    EXPECT_EQ(controls.SplitterLeft, 77);
    // The loaded aircraft uses no flap group, so only row 0 is left.
    EXPECT_EQ(controls.GroupPanels, (std::vector<int>{0}));
}

TEST_F(ProjectLoad, LoadingIntoASceneReplacesTheAircraftAndPreparesItsPanels)
{
    SaveProjectFile(dir / "a.zor", *aircraft, controls);
    TSZENE scene;
    scene.Name = "Bleibt";
    scene.Aircraft = std::make_unique<TFLUGZEUG>();
    const TFLUGZEUG *before = scene.Aircraft.get();
    TSceneControls sceneControls;
    TProjectReadError error;

    EXPECT_FALSE(LoadProjectIntoScene(dir / "fehlt.zor", scene, sceneControls, error));
    // A missing file leaves the scene's aircraft exactly where it was.
    EXPECT_EQ(scene.Aircraft.get(), before);

    ASSERT_TRUE(LoadProjectIntoScene(dir / "a.zor", scene, sceneControls, error)) << error.Text();
    // Only the aircraft is replaced; the scene's own name stays.
    EXPECT_EQ(scene.Name, "Bleibt");
    ASSERT_EQ(scene.Aircraft->WingCount(), 2);
    EXPECT_EQ(scene.Aircraft->GetWing(0)->Panels.RowCount(), 8); // 4 strips per segment
    EXPECT_EQ(sceneControls.SplitterLeft, 345);
}

TEST_F(ProjectLoad, APanelSystemThatCannotBePreparedLeavesSceneAndWindowState)
{
    // A file within the limits whose panels and wake need more memory than
    // the process is given: reading succeeds, preparing fails.
    std::string text;
    // Every count is within its limit: 1 × 25000 strips and 200 wake elements, written with CR LF
    // line ends. Reading therefore passes, and only preparing the panels can fail.
    for (const std::string &line : Project({"ANZAHL_NACHLAUFELEMENTE=200"}, {"ANZAHL PANELS X=1"},
                                           {"ANZAHL PANELS Y=25000"}))
        text += line + "\r\n";
    Write(dir / "gross.zor", text);

    // The memory limit is set in a forked child, so the rest of the test run keeps its memory. The
    // child reports its outcome only through its exit code; exit 4 means the limit could not be
    // set.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TSZENE scene;
        scene.Aircraft = SmallAircraft();
        const TFLUGZEUG *before = scene.Aircraft.get();
        // The child works on its own copy of the window state, which starts at SplitterLeft 345
        // and rows {0, 3, 1}.
        TSceneControls sceneControls = controls;
        // Room for reading the file, not for the wake of 25000 strips.
        if (!LimitAddressSpace(400u << 20))
            ::_exit(4);
        TProjectReadError error;
        // A successful load means the limit was never reached, so the child exits with 1.
        if (LoadProjectIntoScene(dir / "gross.zor", scene, sceneControls, error))
            ::_exit(1);
        if (error.Reason.find("Panelsystem") == std::string::npos)
            ::_exit(2); // failed while reading: the test did not reach the step it is about
        // The user reads why, in German: not the library's "std::bad_alloc".
        if (error.Reason.find("nicht genug Arbeitsspeicher") == std::string::npos ||
            error.Reason.find("std::") != std::string::npos)
            ::_exit(5);
        // The scene must still hold the same aircraft object, and the window state must still be
        // the one from before the load.
        const bool untouched = scene.Aircraft.get() == before && sceneControls.SplitterLeft == 345 &&
                               sceneControls.GroupPanels == std::vector<int>{0, 3, 1};
        ::_exit(untouched ? 0 : 3);
    }
    int status = 0;
    // The parent waits for the child, then requires a normal exit and code 0.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: loaded, 2: failed in reading, 3: scene or window state changed, "
                                       "5: no German reason";
}

} // namespace
