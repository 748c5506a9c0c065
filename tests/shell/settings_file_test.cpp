// The settings file: defaults, the round trip, the fixed line order, the
// positional colour sections and the range checks of values that feed sizes.
#include "NumberedTexts.h"
#include "QtPrinting.h"
#include "SettingsFile.h"
#include "TextFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Each test starts and ends with the settings globals at their defaults and gets its own empty
// folder, so values and files from one test never reach another.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSettingsToDefaults();
        // The folder name holds the process id and the test name, so two test programs or two
        // tests running at once do not share a folder.
        dir = fs::temp_directory_path() / ("zav_settings_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // file is the settings file's usual name inside the folder; In(name) builds other paths
        // there, such as missing or unwritable ones.
        file = QString::fromStdString((dir / SettingsFileName).string());
    }
    void TearDown() override
    {
        fs::remove_all(dir);
        ResetSettingsToDefaults();
    }
    // The lines the writer produces with the defaults, changed by `edit`.
    std::vector<std::string> DefaultLines() { return SettingsLines(TSettingsControls{}); }
    fs::path dir;
    QString file;
    QString In(const char *name) const { return QString::fromStdString((dir / name).string()); }
};

// Position of the first line equal to line. When none matches, the result is lines.size(), and
// callers use it as an index, so the searched line must be present.
size_t IndexOf(const std::vector<std::string> &lines, const std::string &line)
{
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

TEST_F(SettingsFileTest, WithoutFileEveryDefaultStays)
{
    TSettingsControls controls;
    // A missing file makes LoadSettingsFile return false and leaves every global as SetUp's reset
    // put it.
    EXPECT_FALSE(LoadSettingsFile(In("missing.ini"), controls));
    EXPECT_EQ(BackgroundColour, (RGBAColor{1, 1, 1, 1}));
    EXPECT_EQ(PanelColour, (RGBAColor{0.7f, 0, 0, 1}));
    EXPECT_EQ(MarkerColour, (RGBAColor{0, 0, 0.5f, 1}));
    EXPECT_EQ(GroupColours[0], 0);
    EXPECT_EQ(GroupColours[199], 0);
    EXPECT_EQ(UndoFileCount, 50);
    EXPECT_TRUE(OglFontFlag);
    EXPECT_EQ(BossKeyCode, 0);
    EXPECT_TRUE(AvailableLanguages.empty());
    EXPECT_EQ(CurrentLanguage, QStringLiteral("DEUTSCH"));
    EXPECT_EQ(GammaTargetCurvePen.Color, 255);
    EXPECT_EQ(GammaTargetCurvePen.Style, TPenStyle::psDot);
    EXPECT_EQ(AlphaICurvePen.Style, TPenStyle::psDashDot);
    EXPECT_EQ(ReCurvePen.Color, 16711680);
}

TEST_F(SettingsFileTest, WrittenFileReadsBackEveryValue)
{
    // Every value is set away from its default, so reading back cannot pass by merely keeping
    // defaults.
    BackgroundColour = {0.2f, 0.4f, 0.6f, 0.5f};
    SymmetryCheckColour = {0, 1, 0, 1};
    CwgCurvePen.Color = 12345;
    BubbleWarningLowerPen.Color = 777;
    for (size_t i = 0; i < GroupColours.size(); ++i)
        GroupColours[i] = static_cast<TColor>(i * 1000 + 7);
    GroupColours[150] = static_cast<TColor>(0xFFFFFFFFu); // written unsigned
    ProjectsFolder = QStringLiteral("/home/pilot/Flugzeuge/");
    // This folder name comes back whole despite the '=' inside it, which shows that the reader
    // splits a line at its first '=' only.
    ProfilesFolder = QStringLiteral("/home/pilot/Profile=alt/");
    AvailableLanguages = {QStringLiteral("DEUTSCH"), QStringLiteral("ENGLISH")};
    CurrentLanguage = QStringLiteral("ENGLISH");
    OglFontFlag = false;
    UndoFileCount = 12;
    BossKeyCode = 123;
    WriteLinearSystemFlag = true;
    const TSettingsControls written{true, true, 3};
    SaveSettingsFile(file, written);

    // The expected values are copied before the reset, since the reset overwrites the very globals
    // the file is compared against.
    const auto saved = std::make_tuple(GroupColours, ProjectsFolder, ProfilesFolder, AvailableLanguages);
    const TColor cwg = CwgCurvePen.Color, bubble = BubbleWarningLowerPen.Color;
    ResetSettingsToDefaults();
    TSettingsControls controls;
    ASSERT_TRUE(LoadSettingsFile(file, controls));
    EXPECT_EQ(std::make_tuple(GroupColours, ProjectsFolder, ProfilesFolder, AvailableLanguages), saved);
    EXPECT_EQ(CwgCurvePen.Color, cwg);
    EXPECT_EQ(BubbleWarningLowerPen.Color, bubble);
    // The channels need not come back bit for bit as floats, so the colour is compared as the
    // integer colour GLColorToColor gives.
    EXPECT_EQ(GLColorToColor(BackgroundColour), GLColorToColor({0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(BackgroundColour[3], 1.0f) << "alpha comes back as 1";
    EXPECT_EQ(SymmetryCheckColour, (RGBAColor{0, 1, 0, 1}));
    EXPECT_EQ(CurrentLanguage, QStringLiteral("ENGLISH"));
    EXPECT_FALSE(OglFontFlag);
    EXPECT_EQ(UndoFileCount, 12);
    EXPECT_EQ(BossKeyCode, 123);
    EXPECT_TRUE(WriteLinearSystemFlag);
    EXPECT_TRUE(controls.MarkerBarAsCross);
    EXPECT_TRUE(controls.Invert3DZoom);
    EXPECT_EQ(controls.ThreadCount, 3);
}

TEST_F(SettingsFileTest, FileHasTheFixedLayout)
{
    AvailableLanguages = {QStringLiteral("DEUTSCH")};
    SaveSettingsFile(file, TSettingsControls{});
    // Read as raw bytes in binary mode, so the line ends and the three leading bytes are checked
    // exactly as written.
    std::ifstream in(file.toStdString(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    // 16 bytes: the 14 characters of the header plus the two-byte line end.
    EXPECT_EQ(bytes.substr(3, 16), "[SYSTEMFARBEN]\r\n");
    EXPECT_NE(bytes.substr(bytes.size() - 2), "\r\n") << "no line end after the last key";

    const std::vector<std::string> lines = SplitLines(bytes.substr(3));
    const std::vector<std::string> expectedStart = {
        "[SYSTEMFARBEN]", "HINTERGRUNDFARBE=16777215", "PANELFARBE=178", "MARKIERUNGSFARBE=8388608",
        "SYMMETRIECHECKFARBE=16711935", "GAMMA_LINIE_FARBE=255", "GAMMA_VORGABE_LINIE_FARBE=255"};
    ASSERT_GT(lines.size(), expectedStart.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7), expectedStart);
    EXPECT_EQ(lines[16], "BLASENWARNUNG_UNTEN_FARBE=32768");
    EXPECT_EQ(lines[17], "");
    EXPECT_EQ(lines[18], "[KLAPPENGRUPPENFARBEN]");
    EXPECT_EQ(lines[19], "0=0");
    EXPECT_EQ(lines[118], "99=0");
    EXPECT_EQ(lines[119], "");
    EXPECT_EQ(lines[120], "[GESAMTPOLARENFARBEN]");
    const std::vector<std::string> expectedEnd = {"",
                                                  "[VERZEICHNISSE]",
                                                  "VERZEICHNIS_FLUGZSZENEN=",
                                                  "VERZEICHNIS_PROFILE=",
                                                  "",
                                                  "[SPRACHEN]",
                                                  "VERFUEGBARE SPRACHE=DEUTSCH",
                                                  "EINGESTELLTE SPRACHE=DEUTSCH",
                                                  "",
                                                  "[SONSTIGES]",
                                                  "OGL_FONT_FLAG=TRUE",
                                                  "ANZAHL UNDO-FILES=50",
                                                  "MARKIERUNGSBALKEN_ALS_KREUZ=FALSE",
                                                  "INVERTIERE_3D_ZOOMM=FALSE",
                                                  "Anzahl Threads=1",
                                                  "CHEFTASTE=0",
                                                  "LGS_SPEICHERN_FLAG=FALSE"};
    // 221 fixed lines plus the 17 in expectedEnd give 238 lines; a changed count means a key was
    // added, dropped or moved.
    ASSERT_EQ(lines.size(), 221u + expectedEnd.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 221, lines.end()), expectedEnd);
}

TEST_F(SettingsFileTest, FlagsAreTrueOnlyForUpperCaseTRUE)
{
    // The controls start true, so a false afterwards shows that the line actively cleared the flag
    // rather than being skipped.
    TSettingsControls controls{true, true, 1};
    // Lowercase "true" and "TRUE" with a trailing space both read as false; only the exact
    // upper-case word counts.
    ApplySettingsLines({"MARKIERUNGSBALKEN_ALS_KREUZ=true", "INVERTIERE_3D_ZOOMM=TRUE ", "OGL_FONT_FLAG=TRUE",
                        "LGS_SPEICHERN_FLAG=TRUE"},
                       controls);
    EXPECT_FALSE(controls.MarkerBarAsCross);
    EXPECT_FALSE(controls.Invert3DZoom);
    EXPECT_TRUE(OglFontFlag);
    EXPECT_TRUE(WriteLinearSystemFlag);
}

// Group colour entries count by position: a missing line shifts the rest out
// of place, and the section swallows the lines that follow it.
TEST_F(SettingsFileTest, GroupSectionsAreReadByPosition)
{
    // Each entry i gets i+1, so a value seen at any index tells which line landed there.
    for (size_t i = 0; i < GroupColours.size(); ++i)
        GroupColours[i] = static_cast<TColor>(i + 1);
    std::vector<std::string> lines = DefaultLines();
    // The reset comes after the lines are taken: the lines hold the i+1 values while the globals
    // go back to 0 for reading.
    ResetSettingsToDefaults();

    std::vector<std::string> gap = lines;
    // The header's index plus 1 is entry 0, and plus 41 is entry 40; erasing it leaves 99 entries
    // before the blank line.
    gap.erase(gap.begin() + static_cast<long>(IndexOf(gap, "[KLAPPENGRUPPENFARBEN]")) + 1 + 40); // entry 40
    TSettingsControls controls;
    ApplySettingsLines(gap, controls);
    // Entry 39 was read before the gap, so it keeps its value 40.
    EXPECT_EQ(GroupColours[39], 40);
    EXPECT_EQ(GroupColours[40], 0) << "entries after the gap are out of place";
    EXPECT_EQ(GroupColours[99], 0);
    EXPECT_EQ(GroupColours[100], 0) << "the polar header fell into the group section";
    EXPECT_EQ(GroupColours[150], 0);
    EXPECT_EQ(UndoFileCount, 50);

    // A key right after the 100th entry is passed over; one line later it counts.
    ResetSettingsToDefaults();
    std::vector<std::string> squeezed = DefaultLines();
    squeezed.erase(squeezed.begin() + static_cast<long>(IndexOf(squeezed, "ANZAHL UNDO-FILES=50")));
    // The header's index plus 101 is the line just past the 100th entry, normally the blank
    // separator.
    const size_t afterGroups = IndexOf(squeezed, "[KLAPPENGRUPPENFARBEN]") + 101;
    ASSERT_EQ(squeezed[afterGroups], "");
    // Turning that blank into the undo key leaves UndoFileCount at 50, because the reader passes
    // over that line whatever it holds.
    squeezed[afterGroups] = "ANZAHL UNDO-FILES=7";
    ApplySettingsLines(squeezed, controls);
    EXPECT_EQ(UndoFileCount, 50);
    // With a blank inserted, the key moves one line further down and is read, giving 7.
    squeezed.insert(squeezed.begin() + static_cast<long>(afterGroups), "");
    ApplySettingsLines(squeezed, controls);
    EXPECT_EQ(UndoFileCount, 7);
}

TEST_F(SettingsFileTest, FileEndingInsideAGroupSectionKeepsWhatWasRead)
{
    TSettingsControls controls;
    // The polar section fills GroupColours from index 100, so entry k goes to 100+k; here the
    // input ends mid-section after four entries.
    ApplySettingsLines({"[GESAMTPOLARENFARBEN]", "0=11", "1=12", "2=x", "3=-1"}, controls);
    EXPECT_EQ(GroupColours[100], 11);
    EXPECT_EQ(GroupColours[101], 12);
    EXPECT_EQ(GroupColours[102], 0) << "not a number: unchanged";
    // A negative value is taken as it is.
    EXPECT_EQ(GroupColours[103], -1);
    // A header with no entries after it leaves entry 0 at its reset value.
    ApplySettingsLines({"[KLAPPENGRUPPENFARBEN]"}, controls);
    EXPECT_EQ(GroupColours[0], 0);
}

TEST_F(SettingsFileTest, ValuesThatFeedSizesAreRangeChecked)
{
    // Valid undo counts here include 5 and 120. Anything else, including values beyond int,
    // decimals and empty text, falls back to 50 rather than keeping the earlier 33.
    const struct {
        const char *value;
        int expected;
    } cases[] = {{"5", 5}, {"120", 120}, {"4", 50}, {"0", 50}, {"-3", 50}, {"99999999999", 50},
                 {"abc", 50}, {"", 50}, {"12.5", 50}};
    for (const auto &c : cases) {
        UndoFileCount = 33;
        TSettingsControls controls;
        ApplySettingsLines({std::string("ANZAHL UNDO-FILES=") + c.value}, controls);
        EXPECT_EQ(UndoFileCount, c.expected) << c.value;
    }
    TSettingsControls controls;
    ApplySettingsLines({"CHEFTASTE=379", "Anzahl Threads=-2", "HINTERGRUNDFARBE=", "PANELFARBE=rot",
                        "GAMMA_LINIE_FARBE=99999999999"},
                       controls);
    // The key code keeps only its low byte: 379 & 0xFF is 123.
    EXPECT_EQ(BossKeyCode, 379 & 0xFF);
    // A negative thread count becomes 1.
    EXPECT_EQ(controls.ThreadCount, 1);
    // Empty, non-numeric and out-of-range colour values each leave their colour at its default.
    EXPECT_EQ(BackgroundColour, (RGBAColor{1, 1, 1, 1}));
    EXPECT_EQ(PanelColour, (RGBAColor{0.7f, 0, 0, 1}));
    EXPECT_EQ(GammaCurvePen.Color, 255);
}

TEST_F(SettingsFileTest, LanguagesAreFolderNamesOnly)
{
    TSettingsControls controls;
    // Duplicates stay in the list, while entries holding a path, nothing, or only invisible
    // characters are dropped. A current-language value of those kinds is ignored, so the default
    // stays.
    ApplySettingsLines({"VERFUEGBARE SPRACHE=DEUTSCH", "VERFUEGBARE SPRACHE=DEUTSCH", "VERFUEGBARE SPRACHE=../../etc",
                        "VERFUEGBARE SPRACHE=", "EINGESTELLTE SPRACHE=../x",
                        // invisible in the menu: a byte-order mark, a zero-width space, a C1 control
                        "VERFUEGBARE SPRACHE=\xEF\xBB\xBF", "VERFUEGBARE SPRACHE=\xEF\xBB\xBF" "DEUTSCH",
                        "VERFUEGBARE SPRACHE=\xE2\x80\x8B", "VERFUEGBARE SPRACHE=\xC2\x85", "EINGESTELLTE SPRACHE=\xEF\xBB\xBF"},
                       controls);
    EXPECT_EQ(AvailableLanguages, (QStringList{QStringLiteral("DEUTSCH"), QStringLiteral("DEUTSCH")}));
    EXPECT_EQ(CurrentLanguage, QStringLiteral("DEUTSCH"));
    // A plain folder name is taken even though it is not among the available languages.
    ApplySettingsLines({"EINGESTELLTE SPRACHE=ENGLISH"}, controls);
    EXPECT_EQ(CurrentLanguage, QStringLiteral("ENGLISH"));
}

TEST_F(SettingsFileTest, AFailedWriteKeepsTheOldFile)
{
    SaveSettingsFile(file, TSettingsControls{});
    const QStringList before = ReadTextLines(file);
    ASSERT_FALSE(before.isEmpty());
    // The target folder does not exist, so the write throws EFileWriteError.
    EXPECT_THROW(SaveSettingsFile(In("no/such/folder.ini"), TSettingsControls{}), EFileWriteError);
    EXPECT_EQ(ReadTextLines(file), before);
    // The only entry left in the folder is the earlier settings file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary file left";
}

TEST_F(SettingsFileTest, ColourItemsPresetTheDialogAndStoreTheChoice)
{
    const auto &items = ColourMenuItems();
    ASSERT_EQ(items.size(), 16u);
    // find dereferences the search result, so every name passed to it must be in the list.
    const auto find = [&](const std::string &name) {
        return *std::find_if(items.begin(), items.end(), [&](const TColourMenuItem &i) { return name == i.Name; });
    };
    TColor preset = -1;
    // cancel records the colour the dialog would open with and declines, so the test sees the
    // preset without anything changing.
    const auto cancel = [&](TColor current) -> std::optional<TColor> {
        preset = current;
        return std::nullopt;
    };
    MarkerColour = {0, 0, 0.5f, 0.25f};
    EXPECT_FALSE(ChangeSettingColour(find("Markierungsfarbe1"), cancel));
    // Blue at 0.5 becomes 128 shifted into bits 16 to 23, so the blue channel goes in the high
    // byte of the TColor.
    EXPECT_EQ(preset, 128 << 16);
    EXPECT_EQ(MarkerColour, (RGBAColor{0, 0, 0.5f, 0.25f})) << "cancel changes nothing";

    const auto pickGreen = [](TColor) -> std::optional<TColor> { return 0x00FF00; };
    EXPECT_TRUE(ChangeSettingColour(find("Markierungsfarbe1"), pickGreen));
    EXPECT_EQ(MarkerColour, (RGBAColor{0, 1, 0, 1})) << "alpha becomes 1";

    // A pen item's preset is the pen's current colour, here 128.
    EXPECT_FALSE(ChangeSettingColour(find("Ai1"), cancel));
    EXPECT_EQ(preset, 128);
    EXPECT_TRUE(ChangeSettingColour(find("Ai1"), pickGreen));
    EXPECT_EQ(AlphaICurvePen.Color, 0x00FF00);
    EXPECT_EQ(AlphaICurvePen.Style, TPenStyle::psDashDot) << "only the colour changes";
}

} // namespace
