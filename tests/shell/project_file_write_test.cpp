// Writing projects: the exact lines and their order, number formats, the
// byte-order mark and line ends, and the round trip through the reader.
#include "project_file_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace project_fixture;

// Reads the whole file in binary mode, so CR, LF and the byte-order mark come back unchanged.
std::string ReadBytes(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each test gets its own fresh folder from TempFolderTest.
class ProjectFileWrite : public TempFolderTest {};

TEST_F(ProjectFileWrite, NewAircraftGivesExactlyTheseLines)
{
    TFLUGZEUG aircraft;
    TSceneControls controls;
    controls.Toggle(TToggle::PenetrationPoints) = true;
    controls.Toggle(TToggle::AlwaysMirror) = true;
    controls.SplitterLeft = 512;
    aircraft.PolarFlapGroup[0] = 1;
    aircraft.PolarFlapFrom[0] = -5;
    aircraft.PolarFlapTo[0] = 10;
    aircraft.ExtraMass = -1.5;
    aircraft.DesignMode = 255;

    // The text starts with an empty line, then the third argument as the date line, then another
    // empty line. An aircraft without surfaces writes no FLAECHE section. Decimal values carry six
    // decimals, and DesignMode 255 is written as it is. Unset polar rows write flap group 0 for
    // HAUPT and surface -1 for EWD.
    const std::vector<std::string> expected = {
        "",
        "DATUM",
        "",
        "[FLUGZEUG]",
        "KONSTRUKTEUR=Noname",
        "BEZEICHNUNG=Noname",
        "NULLPUNKT SICHTBAR=FALSE",
        "POSITION X,Y,Z=0.000000 0.000000 0.000000",
        "BETRACHTUNGSWINKEL X,Y,Z=0.000000 0.000000 0.000000",
        "LAENGE MARKIERUNGSLINIEN=0.050000",
        "ZUSAETZLICHE MASSEN=-1.500000",
        "ANSTELLWINKEL=0.000000",
        "CA=0.000000",
        "STABILITAETSMASS=0.000000",
        "SCHWERPUNKT X=0.000000",
        "FLUG_GESCHWINDIGKEIT=0.000000",
        "SCHIEBEWINKEL=0.000000",
        "FLUGHOEHE=0.000000",
        "LUFTDICHTE=0.000000",
        "AUSLEGUNGSNUMMER=255",
        "MAX_INTERATION=15",
        "ANZAHL_NACHLAUFELEMENTE=10",
        "LAENGE_NACHLAUFELEMENTE=1.000000",
        "NACHLAUFKORREKTUR=FALSE",
        "NACHLAUFKORREKTUR_KOMPLETT=FALSE",
        "INTERFERENZ_WIDERSTAND=0.000000",
        "RUMPF_WIDERSTAND=0.000000",
        "RUMPF_QUERSCHNITTFLAECHE=0.000000",
        "BLASENWIDERSTAND_RECHNEN=FALSE",
        "GESAMTPOLARBERECHNUNG_HAUPT0=1 -5.000000 10.000000",
        "GESAMTPOLARBERECHNUNG_HAUPT1=0 0.000000 0.000000",
        "GESAMTPOLARBERECHNUNG_HAUPT2=0 0.000000 0.000000",
        "GESAMTPOLARBERECHNUNG_HAUPT3=0 0.000000 0.000000",
        "GESAMTPOLARBERECHNUNG_EWD0=-1 0.000000 0.000000",
        "GESAMTPOLARBERECHNUNG_EWD1=-1 0.000000 0.000000",
        "GESAMTPOLARBERECHNUNG_EWD2=-1 0.000000 0.000000",
        "GESAMTPOLARBERECHNUNG_EWD3=-1 0.000000 0.000000",
        "GESAMTPOLARBERECHNUNG_SCHRITTZAHL=1",
        "[FLUGZEUG ENDE]",
        "",
        "[SCHALTER]",
        "DURCHDRINGUNGSPUNKTEANZEIGEN=TRUE",
        "BUTTON GESAMT FLUGZEUG DARSTELLUNG=FALSE",
        "BUTTON KLAPPEN WINKEL AUSGABE=FALSE",
        "BUTTON CWI LOKAL=FALSE",
        "BUTTON CWV LOKAL=FALSE",
        "BUTTON CWG LOKAL=FALSE",
        "BUTTON GAMMA LOKAL=FALSE",
        "BUTTON GAMMA VORGABE=FALSE",
        "CHECKBOX GAMMA VORGABE INTEGRAL=FALSE",
        "BUTTON CA LOKAL=FALSE",
        "CHECKBOX CA LOKAL MIN MAX=FALSE",
        "BUTTON AI LOKAL=FALSE",
        "BUTTON BLASENWARNUNG=FALSE",
        "BUTTON RE LOKAL=FALSE",
        "BUTTON XD=FALSE",
        "BUTTON XS=FALSE",
        "BUTTON XN=FALSE",
        "GEFÜLLTE PANELS=FALSE",
        "VERDECKTE LINIEN=FALSE",
        "ANSTROEMVEKTOR_ZEICHNEN=FALSE",
        "FREIE_WIRBEL_ZEICHNEN=FALSE",
        "GEBUNDENE_WIRBEL_ZEICHNEN=FALSE",
        "SEGMENTKANTENMARKIERUNG_ZEICHNEN=FALSE",
        "PANELNORMALVEKTOREN_ZEICHNEN=FALSE",
        "PANELKRAFTVEKTOREN_ZEICHNEN=FALSE",
        "VOLUMENMODELL_ZEICHNEN=FALSE",
        "MOMENTENDREHRICHTUNG_ZEICHNEN=FALSE",
        "IMMER SPIEGELN=TRUE",
        "YXZ_ACHSE_ZEICHNEN=FALSE",
        "[SCHALTER ENDE]",
        "",
        "[EINSTELLUNGEN]",
        "SPLITTERPOS=512",
        "[EINSTELLUNGEN ENDE]",
    };
    // Every line ends with CR LF, the last one too. ProjectText itself puts no byte-order mark in
    // front.
    std::string joined;
    for (const auto &l : expected)
        joined += l + "\r\n";
    EXPECT_EQ(ProjectText(aircraft, controls, "DATUM"), joined);
}

TEST_F(ProjectFileWrite, SurfaceSegmentAndProfileSections)
{
    const auto aircraft = SmallAircraft();
    const auto lines = Lines(ProjectText(*aircraft, SmallControls(), "d"));
    // Gives the index of a line and marks the test failed if the line is missing.
    auto at = [&](const std::string &line) {
        const auto it = std::find(lines.begin(), lines.end(), line);
        EXPECT_NE(it, lines.end()) << line;
        return it - lines.begin();
    };
    // Group names follow the rows of the flap-group manager, not the numbers.
    EXPECT_EQ(at("BESCHREIBUNG_KLAPPENGRUPPE3=Wölbklappen") + 1, at("BESCHREIBUNG_KLAPPENGRUPPE1=Querruder"));
    // The group names come after the polar step count, ordered as the rows {0, 3, 1} of
    // SmallControls.
    EXPECT_LT(at("GESAMTPOLARBERECHNUNG_SCHRITTZAHL=7"), at("BESCHREIBUNG_KLAPPENGRUPPE3=Wölbklappen"));

    const auto f0 = at("[FLAECHE0]");
    // These are the first points of root.dat, 9 points with last = 8. For i = 1: x = |8 - 2| / 8 =
    // 0.75 and z = 0.0123456789, written as 0.012346. For i = 2: x = 0.5 and z = 0.0246913578,
    // written as 0.024691.
    const std::vector<std::string> surfaceHead = {
        "[FLAECHE0]", "ART=FLUEGEL", "BEZEICHNUNG=Flügel", "POSITION X,Y,Z=0.000000 0.000000 0.000000",
        "ALFA0_CM0_OPTIMIERUNG=TRUE", "EINSTELLWINKEL=1.500000", "PROFILTIEFE=0.200000",
        "BEZUGSPUNKT_PROFILTIEFE=0.000000", "VERWINDUNGSWINKEL=0.000000", "ANZAHL PANELS X=5", "VERTEILUNG=SIN_L",
        "ANZAHL PANELS VOLUMENDARSTELLUNG=30", "MASSE=0.200000", "FLAG_MAN_BEIWERTE=FALSE", "ALFA0_MAN=0.000000",
        "CM0_MAN=0.000000", "ZIRKULATIONSVORGABE=1.000000", "[PROFIL]", "PROFILDATEINAME=root.dat",
        "PK0=1.000000 0.000000", "PK1=0.750000 0.012346", "PK2=0.500000 0.024691"};
    for (size_t i = 0; i < surfaceHead.size(); ++i)
        EXPECT_EQ(lines[static_cast<size_t>(f0) + i], surfaceHead[i]);

    const auto s1 = at("[SEGMENT1]");
    // Segment distribution 2 is written as COS. The flap angle -3.1234567 is rounded to -3.123457.
    const std::vector<std::string> segmentHead = {
        "[SEGMENT1]", "RUMPFUEBERLAPPUNG=FALSE", "POS_PANELAUFPUNKT=70.000000", "SEGMENTBREITE=0.500000",
        "PROFILTIEFE=0.150000", "BEZUGSPUNKT_PROFILTIEFE=0.000000", "VERWINDUNGSWINKEL=-1.250000",
        "V-FORM_WINKEL=3.000000", "PFEILWINKEL=2.500000", "BEZUGSPUNKT_PFEILWINKEL=0.000000", "ANZAHL PANELS Y=4",
        "VERTEILUNG=COS", "KLAPPENTIEFE LINKS,RECHTS=22.000000 27.500000", "KLAPPENAUSSCHLAG=-3.123457",
        "KLAPPENGRUPPE=1", "KLAPPENINVERSE=FALSE", "FLAG_MAN_BEIWERTE=FALSE", "ALFA0_MAN=0.000000",
        "CM0_MAN=0.000000", "[PROFIL]", "PROFILDATEINAME=tip.dat"};
    for (size_t i = 0; i < segmentHead.size(); ++i)
        EXPECT_EQ(lines[static_cast<size_t>(s1) + i], segmentHead[i]);
    // tip.dat has 7 points, PK0 to PK6, right after its file name, so [PROFIL ENDE] comes 7 lines
    // later. Segment 1 is the wing's last segment, so [FLAECHE ENDE] follows its end line.
    EXPECT_EQ(lines[static_cast<size_t>(s1) + segmentHead.size() + 7], "[PROFIL ENDE]");
    EXPECT_EQ(lines[static_cast<size_t>(s1) + segmentHead.size() + 8], "[SEGMENT ENDE]");
    EXPECT_EQ(lines[static_cast<size_t>(s1) + segmentHead.size() + 9], "[FLAECHE ENDE]");

    EXPECT_LT(at("[SEGMENT0]"), s1);
    // The fin was built with kind 1, which is written as SEITENLEITWERK.
    EXPECT_EQ(lines[static_cast<size_t>(at("[FLAECHE1]")) + 1], "ART=SEITENLEITWERK");
    EXPECT_EQ(lines[static_cast<size_t>(at("[FLAECHE1]")) + 2], "BEZEICHNUNG=Seitenleitwerk");
}

TEST_F(ProjectFileWrite, KindOutsideTheThreeAndUnknownDistributionWriteNoLine)
{
    TFLUGZEUG aircraft;
    // Kind 7 and distribution 9 are not among the written values, so neither gets a line.
    auto *f = new TFLAECHE(7);
    f->Distribution = 9;
    f->RootProfile = OddProfile("r.dat", 5);
    aircraft.AddWing(f);
    const auto lines = Lines(ProjectText(aircraft, TSceneControls{}, "d"));
    for (const auto &l : lines) {
        EXPECT_FALSE(l.starts_with("ART=")) << l;
        EXPECT_FALSE(l.starts_with("VERTEILUNG")) << l;
    }
    TProjectContent content;
    TProjectReadError error;
    ASSERT_TRUE(ReadProjectLines(lines, TSceneControls{}, content, error)) << error.Text();
    // Read back without those lines, the surface has kind 0 and distribution 3.
    EXPECT_EQ(content.Aircraft->GetWing(0)->Kind, 0);
    EXPECT_EQ(content.Aircraft->GetWing(0)->Distribution, 3);
}

TEST_F(ProjectFileWrite, ValuesThatAreNoNumberAreWrittenReadable)
{
    TFLUGZEUG aircraft;
    aircraft.CA = std::numeric_limits<double>::quiet_NaN();
    aircraft.Beta = std::numeric_limits<double>::infinity();
    const auto lines = Lines(ProjectText(aircraft, TSceneControls{}, "d"));
    // NaN and infinity are both written as 0.000000, so the saved text still reads back.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "CA=0.000000"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SCHIEBEWINKEL=0.000000"), lines.end());
    TProjectContent content;
    TProjectReadError error;
    EXPECT_TRUE(ReadProjectLines(lines, TSceneControls{}, content, error)) << error.Text();
}

TEST_F(ProjectFileWrite, ALineBreakInANameStaysInItsLine)
{
    // A single-line field keeps a pasted line break; written as it is, the
    // rest of the name became a line of its own, here the end of the
    // surface, and the project could not be read.
    auto aircraft = SmallAircraft();
    aircraft->Designer = "Erika\r\nMuster";
    aircraft->GetWing(0)->Name = "Fl\xC3\xBCgel B\n[FLAECHE ENDE]";
    aircraft->FlapGroupNames[3] = "Quer\r\nruder";  // group 3 is in the manager's rows
    const auto lines = Lines(ProjectText(*aircraft, SmallControls(), "d"));
    // Each CR and each LF becomes one space, so CR LF gives two spaces. The text "[FLAECHE ENDE]"
    // stays inside the name's line and cannot end the surface.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "KONSTRUKTEUR=Erika  Muster"), lines.end());
    TProjectContent content;
    TProjectReadError error;
    ASSERT_TRUE(ReadProjectLines(lines, TSceneControls{}, content, error)) << error.Text();
    ASSERT_EQ(content.Aircraft->WingCount(), aircraft->WingCount());
    EXPECT_EQ(content.Aircraft->GetWing(0)->Name, "Fl\xC3\xBCgel B [FLAECHE ENDE]");
    EXPECT_EQ(content.Aircraft->FlapGroupNames[3], "Quer  ruder");
}

TEST_F(ProjectFileWrite, FileHasByteOrderMarkAndCrLfAfterEveryLine)
{
    const fs::path file = dir / "modell.zor";
    SaveProjectFile(file, *SmallAircraft(), SmallControls());
    const std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 100u);
    // The mark is followed at once by CR LF, which ends the empty first line.
    EXPECT_EQ(bytes.substr(0, 5), "\xEF\xBB\xBF\r\n");
    // The last 22 bytes are the 20 characters of the end line plus CR LF.
    EXPECT_EQ(bytes.substr(bytes.size() - 22), "[EINSTELLUNGEN ENDE]\r\n");
    // Every LF must have a CR just before it, and every CR must have an LF just after it.
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i;
        }
        if (bytes[i] == '\r') {
            ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at " << i;
        }
    }
    // The date line is the local date and time, not empty.
    EXPECT_FALSE(Lines(bytes)[1].empty());
    // Nothing but the project is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(ProjectFileWrite, SavingIntoAMissingFolderThrowsAndLeavesNothing)
{
    // The save throws, and the missing folder is not created along the way.
    EXPECT_THROW(SaveProjectFile(dir / "fehlt" / "a.zor", *SmallAircraft(), SmallControls()), EFileWriteError);
    EXPECT_FALSE(fs::exists(dir / "fehlt"));
}

// Write, read, write again: the same bytes but the date line, and the same
// model values to 6 decimals.
TEST_F(ProjectFileWrite, RoundTripThroughAFileGivesTheSameBytes)
{
    const auto original = SmallAircraft();
    const TSceneControls controls = SmallControls();
    const fs::path first = dir / "a.zor";
    const fs::path second = dir / "b.zor";
    SaveProjectFile(first, *original, controls);

    TProjectContent content;
    TProjectReadError error;
    // The read starts from default controls, so every toggle and row read back comes from the
    // first file.
    ASSERT_TRUE(ReadProjectFile(first, TSceneControls{}, content, error)) << error.Text();
    SaveProjectFile(second, *content.Aircraft, content.Controls);

    auto a = Lines(ReadBytes(first));
    auto b = Lines(ReadBytes(second));
    ASSERT_EQ(a.size(), b.size());
    // The date line is the only line that may differ, so it is blanked in both files before they
    // are compared.
    a[1] = b[1] = "";
    EXPECT_EQ(a, b);

    const TFLUGZEUG &r = *content.Aircraft;
    EXPECT_EQ(r.Designer, "Erika Mustermann");
    EXPECT_TRUE(r.OriginVisible);
    // 0.4567891 was written with six decimals and read back as 0.456789.
    EXPECT_DOUBLE_EQ(r.CA, 0.456789);
    EXPECT_DOUBLE_EQ(r.Altitude, -1.0);
    EXPECT_EQ(r.DesignMode, 3);
    EXPECT_EQ(r.WakeElementCount, 12);
    EXPECT_EQ(r.PolarFlapGroup[0], 1);
    EXPECT_DOUBLE_EQ(r.PolarFlapFrom[0], -5.0);
    EXPECT_EQ(r.PolarEwdWing[2], 1);
    EXPECT_EQ(r.PolarEwdWing[3], -1);
    EXPECT_EQ(r.PolarSteps, 7);
    EXPECT_EQ(r.FlapGroupNames[3], "Wölbklappen");
    // Group 2 was never named, and its row reads back as "leer".
    EXPECT_EQ(r.FlapGroupNames[2], "leer");
    ASSERT_EQ(r.WingCount(), 2);
    const TFLAECHE &wing = *r.GetWing(0);
    EXPECT_EQ(wing.Name, "Flügel");
    EXPECT_EQ(wing.Distribution, 0);
    ASSERT_EQ(wing.SegmentCount(), 2);
    EXPECT_DOUBLE_EQ(wing.GetSegment(0)->Width, -0.5);
    EXPECT_TRUE(wing.GetSegment(0)->FlapInverse);
    EXPECT_EQ(wing.GetSegment(0)->FlapGroup, 3);
    EXPECT_DOUBLE_EQ(wing.GetSegment(1)->FlapAngle, -3.123457);
    ASSERT_EQ(wing.RootProfile->PointCount(), 9);
    EXPECT_EQ(wing.RootProfile->FileName, "root.dat");
    // For i = 7, side is -1 and min(7, 1) = 1, so z = -0.0123456789, written as -0.012346. For i =
    // 4, x = |8 - 8| / 8 = 0, the nose.
    EXPECT_DOUBLE_EQ(wing.RootProfile->Points[7].Z, -0.012346);
    EXPECT_DOUBLE_EQ(wing.RootProfile->Points[4].X, 0.0);
    EXPECT_EQ(wing.GetSegment(1)->Profile->FileName, "tip.dat");
    // The surface was rebuilt from what was read.
    EXPECT_NEAR(wing.Span, 1.0, 0.01);
    EXPECT_EQ(r.GetWing(1)->Kind, 1);
    // The fin's segment is in flap group 0, which gave its profile the name "strak".
    EXPECT_EQ(r.GetWing(1)->GetSegment(0)->Profile->FileName, "strak");

    EXPECT_EQ(content.Controls.Toggles, controls.Toggles);
    EXPECT_TRUE(content.Controls.WakeCorrectionComplete);
    // SmallControls sets only WakeCorrectionComplete, and the plain flag reads back false.
    EXPECT_FALSE(content.Controls.WakeCorrection);
    EXPECT_EQ(content.Controls.SplitterLeft, 345);
    EXPECT_EQ(content.Controls.GroupPanels, (std::vector<int>{0, 3, 1}));
}

TEST_F(ProjectFileWrite, AircraftWithoutSurfacesReadsBackWithoutSurfaces)
{
    TFLUGZEUG empty;
    const auto lines = Lines(ProjectText(empty, TSceneControls{}, "d"));
    const auto open = std::find(lines.begin(), lines.end(), "[FLUGZEUG]");
    const auto close = std::find(lines.begin(), lines.end(), "[FLUGZEUG ENDE]");
    ASSERT_LT(open, close);
    // The 34 lines run from KONSTRUKTEUR to GESAMTPOLARBERECHNUNG_SCHRITTZAHL, the same lines as
    // in the exact-lines test.
    EXPECT_EQ(close - open, 35); // 34 aircraft key lines between them
    TProjectContent content;
    TProjectReadError error;
    ASSERT_TRUE(ReadProjectLines(lines, TSceneControls{}, content, error)) << error.Text();
    EXPECT_EQ(content.Aircraft->WingCount(), 0);
}

// The encoded text output all text files go through.
struct EncodedCase {
    const char *name;
    std::string text;
    std::string bytes;
};

TEST_F(ProjectFileWrite, SaveTextEncodedWritesTheMarkBeforeTheText)
{
    // Each case holds the text given and the exact bytes expected in the file. The text follows
    // the mark unchanged, and empty text gives the mark alone.
    const std::vector<EncodedCase> cases = {
        {"empty", "", "\xEF\xBB\xBF"},
        {"abc", "abc", "\xEF\xBB\xBF"
                       "abc"},
        {"umlaut", "Ä\r\n", "\xEF\xBB\xBF\xC3\x84\r\n"},
    };
    for (const auto &c : cases) {
        const fs::path file = dir / c.name;
        {
            // The file is first filled with 1000 'x' bytes, so any old content left after the save
            // would show up in the comparison.
            std::ofstream old(file, std::ios::binary);
            old << std::string(1000, 'x');
        }
        SaveTextEncoded(file, c.text, "utf8bom");
        EXPECT_EQ(ReadBytes(file), c.bytes) << c.name;
    }
    // A folder that does not exist makes the save throw EFileWriteError.
    EXPECT_THROW(SaveTextEncoded(dir / "nirgends" / "x.txt", "abc", "utf8bom"), EFileWriteError);
}

} // namespace
