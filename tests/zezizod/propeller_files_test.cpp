// Data files, result files, the command line and the hand-over files.
#include "Propeller_Daten.h"
#include "Propeller_Uebergabe.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace zezizod;

namespace {

// Gives each test its own empty folder under the system temp folder. The folder name joins the
// run's random seed and the test name, so the tests do not collide with each other. SetUp clears
// any leftovers and TearDown removes the folder.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The seed and test name keep two tests, or two runs with different seeds, from sharing a
        // folder.
        dir_ = fs::temp_directory_path() /
               ("zezizod_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier run with the same seed and test name, so every test
        // starts empty.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Builds the full path of a name inside the test folder.
    std::string Path(const std::string &name) const { return (dir_ / name).string(); }
    // The folder with a trailing slash, in the form DecideStart and HandOver take as the program
    // folder.
    std::string Folder() const { return dir_.string() + "/"; }

    // Reads the whole file in binary mode, so the byte order mark and CRLF line ends are compared
    // exactly as written.
    static std::string Read(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Writes in binary mode and replaces any earlier content, so no line ends are translated.
    static void Write(const std::string &path, const std::string &text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path dir_;
};

using DataFile = TempFolder;
using HandOver = TempFolder;

// A data-file text with the given entries ("key= value" pairs).
std::string Entries(std::initializer_list<std::pair<const char *, const char *>> entries)
{
    // Each entry is written as "key= value" followed by two CRLF, so a blank line separates the
    // entries, as in the files SaveData writes.
    std::string s;
    for (const auto &[k, v] : entries)
        s += std::string(k) + "= " + v + "\r\n\r\n";
    return s;
}

// Field values that differ from the defaults. They mix comma and point decimals, include a
// negative value, and give the motor and battery fields decimal values, so a round trip shows
// whether each value survives.
FieldTexts Edited()
{
    FieldTexts f;
    f.ComboBox_Form = FormClassic;
    f.Edit_D = "12,5";
    f.Edit_H = "7";
    f.Edit_D0 = "4.5";
    f.Edit_B = "3";
    f.Edit_t = "2.2";
    f.Edit_vf = "9";
    f.Edit_Mittel = "-2";
    f.Edit_Kraft = "4.5";
    // Motor and battery values with decimals: they were read back as their
    // integer parts.
    f.Edit_Ri = "8.5";
    f.Edit_EtaM = "75.5";
    f.Edit_spezDreh = "900.5";
    f.Edit_AkkuU = "11.1";
    f.Edit_Strom = "25";
    f.Edit_Strom_akt = "25";
    f.TrackBar_Gas = 80;
    f.Edit_Kap = "2.2";
    f.Edit_LR = "2.5";
    return f;
}

} // namespace

TEST_F(DataFile, WrittenInFixedOrderAndReadBack)
{
    FieldTexts f = Edited();
    DataFileState state;
    // The last argument true means write the file. A .fap file becomes the document: the caption
    // shows the name without folder or extension, and state remembers the path for later saves.
    const SaveResult saved = SaveData(f, state, Path("prop.fap"), true);
    ASSERT_TRUE(saved.Ok);
    EXPECT_TRUE(saved.Document);
    EXPECT_EQ(saved.Caption, std::string(VersionText) + "  - prop");
    EXPECT_EQ(state.SavePath, Path("prop.fap"));
    // The entries always come in this order, 20 of them, with Form first. D keeps the comma as
    // typed. n is 5400 because Edited leaves the rpm at its default.
    EXPECT_EQ(Read(Path("prop.fap")),
              Entries({{"Form", "Classic"}, {"Typ", "normal"}, {"ca", "85"},       {"D", "12,5"},
                       {"H", "7"},          {"D0", "4.5"},       {"B", "3"},         {"t", "2.2"},
                       {"vf", "9"},         {"n", "5400"},       {"mittel", "-2"},   {"kraft", "4.5"},
                       {"ri", "8.5"},       {"eta_m", "75.5"},   {"spez_dreh", "900.5"}, {"akku_u", "11.1"},
                       {"strom", "25"},     {"gas", "80"},       {"kap", "2.2"},     {"lr", "2.5"}}));

    FieldTexts back;
    DataFileState other;
    // Loads into fresh fields and a fresh state, so every value checked must come from the file.
    const LoadResult loaded = LoadData(back, other, Path("prop.fap"));
    ASSERT_TRUE(loaded.Ok) << loaded.Error;
    // A file with every entry, the motor ones included, is not marked as an old version.
    EXPECT_FALSE(loaded.OldVersion);
    EXPECT_TRUE(loaded.Document);
    EXPECT_EQ(other.SavePath, Path("prop.fap"));
    EXPECT_EQ(other.LastFileName("?"), "prop");
    FieldTexts expected = Edited();
    expected.Edit_D = "12.5"; // numbers come back in the platform's form
    // A load computes the rpm again, so the expected value comes from UpdateMotorRpm and not from
    // the saved 5400.
    expected.Edit_n = UpdateMotorRpm(expected).Edit_n; // a load re-estimates the rpm
    EXPECT_EQ(back.ComboBox_Form, expected.ComboBox_Form);
    EXPECT_EQ(back.Type, expected.Type);
    // Compares each text field through a pointer to member.
    for (auto field : {&FieldTexts::Edit_D, &FieldTexts::Edit_H, &FieldTexts::Edit_D0, &FieldTexts::Edit_B,
                       &FieldTexts::Edit_t, &FieldTexts::Edit_vf, &FieldTexts::Edit_n, &FieldTexts::Edit_Mittel,
                       &FieldTexts::Edit_Kraft, &FieldTexts::Edit_Ri, &FieldTexts::Edit_EtaM,
                       &FieldTexts::Edit_spezDreh, &FieldTexts::Edit_AkkuU, &FieldTexts::Edit_Strom,
                       &FieldTexts::Edit_Strom_akt, &FieldTexts::Edit_Kap, &FieldTexts::Edit_LR})
        EXPECT_EQ(back.*field, expected.*field);
    EXPECT_EQ(back.TrackBar_Gas, 80);
}

TEST_F(DataFile, AHugeMotorValueKeepsTheRpmSoTheSavedFileReadsAgain)
{
    // The rpm estimated from a motor value of 1e308 was infinite: the file
    // read as a success, and the one saved then held "n= -Inf" and was refused.
    for (const char *key : {"spez_dreh", "strom", "ri", "akku_u"}) {
        SCOPED_TRACE(key);
        // In each round, the value of the chosen key is replaced by -1E308 and the others keep
        // normal values. The read must still succeed, keep the file's rpm of 6000 instead of a
        // non-finite estimate, and give a file that loads again.
        const std::pair<std::string, const char *> entries[] = {
            {"Typ", "normal"}, {"ca", "85"},    {"D", "10"},     {"H", "5"},      {"D0", "4"},
            {"B", "2"},        {"t", "2"},      {"vf", "7"},     {"n", "6000"},   {"mittel", "0"},
            {"kraft", "4"},    {"ri", "100"},   {"eta_m", "75"}, {"spez_dreh", "700"},
            {"akku_u", "12"},  {"strom", "19"}, {"gas", "100"},  {"kap", "2"},    {"lr", "2"}};
        std::string text;
        for (const auto &[k, v] : entries)
            text += k + "= " + (k == key ? "-1E308" : v) + "\r\n\r\n";
        FieldTexts f;
        ASSERT_TRUE(ReadDataText(f, text).Ok);
        EXPECT_EQ(f.Edit_n, "6000");
        DataFileState state;
        ASSERT_TRUE(SaveData(f, state, Path("huge.fap"), true).Ok);
        FieldTexts back;
        DataFileState other;
        const LoadResult again = LoadData(back, other, Path("huge.fap"));
        EXPECT_TRUE(again.Ok) << again.Error;
    }
}

TEST_F(DataFile, NoBladeFormAndEmptyFields)
{
    FieldTexts f;
    // The impeller type has no blade form, so its file has no Form entry.
    ApplyTypeSwitch(f, PropType::Impeller);
    f.Edit_Kap.clear();
    DataFileState state;
    ASSERT_TRUE(SaveData(f, state, Path("imp.fap"), true).Ok);
    // An empty field is saved as "(?)", and that text is also written back into the field.
    EXPECT_EQ(f.Edit_Kap, "(?)"); // shown in the window as written
    const std::string text = Read(Path("imp.fap"));
    // rfind from position 0 checks that the text starts with this.
    EXPECT_EQ(text.rfind("Typ= Impeller\r\n\r\nca= 85", 0), 0u);
    EXPECT_NE(text.find("kap= (?)\r\n"), std::string::npos);

    // Reading a file without "Form" leaves the blade form as it was; the
    // impeller type clears it.
    FieldTexts back;
    back.ComboBox_Form = FormKonvent;
    // Only the entries up to "mittel" are given, with no Form and no motor entries. The read is
    // marked as an old version, and the blade form set before stays.
    const LoadResult r = ReadDataText(back, Entries({{"Typ", "normal"}, {"ca", "85"}, {"D", "10"}, {"H", "5"},
                                                     {"D0", "4"}, {"B", "2"}, {"t", "2"}, {"vf", "7"},
                                                     {"n", "6000"}, {"mittel", "0"}}));
    EXPECT_EQ(back.ComboBox_Form, FormKonvent);
    EXPECT_TRUE(r.OldVersion);
    // "(?)" as capacity stops the motor entries without failing the read.
    EXPECT_TRUE(ReadDataText(back, text).Ok); // "(?)" as capacity ends the motor entries
    EXPECT_EQ(back.Type, PropType::Impeller);
    EXPECT_EQ(back.ComboBox_Form, FormNone);
}

TEST_F(DataFile, OldFileKeepsMotorFieldsAndSetsFullThrottle)
{
    FieldTexts f = Edited();
    // The old format is read: "1.234,5" takes the point as a thousands separator and becomes
    // 1234.5, B keeps only its integer part, and 7,5 becomes 7.5.
    const LoadResult r = ReadDataText(f, Entries({{"Form", "CAM"}, {"Typ", "normal"}, {"ca", "85"}, {"D", "1.234,5"},
                                                  {"H", "5"}, {"D0", "4"}, {"B", "2,7"}, {"t", "2"}, {"vf", "7,5"},
                                                  {"n", "6000.9"}, {"mittel", "0"}}));
    ASSERT_TRUE(r.Ok);
    EXPECT_TRUE(r.OldVersion);
    EXPECT_EQ(f.Edit_D, "1234.5");
    EXPECT_EQ(f.Edit_B, "2"); // integer part
    EXPECT_EQ(f.Edit_vf, "7.5");
    EXPECT_EQ(f.ComboBox_Form, FormCAM);
    EXPECT_EQ(f.Edit_Ri, "8.5"); // motor fields unchanged
    EXPECT_EQ(f.Edit_Strom, "25");
    // Edited set 80, but a file without motor entries sets full throttle.
    EXPECT_EQ(f.TrackBar_Gas, 100);
}

TEST_F(DataFile, BrokenFilesChangeNothing)
{
    const FieldTexts before = Edited();
    struct Case {
        const char *what;
        std::string text;
    };
    // One case has a non-number for H, the other leaves out H. Although the text names "Heli",
    // neither case changes the type or D, so a failed read changes no field.
    const Case cases[] = {
        {"value no number", Entries({{"Typ", "Heli"}, {"D", "10"}, {"H", "(?)"}})},
        {"entry missing", Entries({{"Typ", "Heli"}, {"D", "10"}, {"D0", "4"}})},
    };
    for (const Case &c : cases) {
        FieldTexts f = before;
        const LoadResult r = ReadDataText(f, c.text);
        EXPECT_FALSE(r.Ok) << c.what;
        EXPECT_FALSE(r.Error.empty()) << c.what;
        EXPECT_EQ(f.Type, PropType::Normal) << c.what;
        EXPECT_EQ(f.Edit_D, before.Edit_D) << c.what;
    }
    FieldTexts f = before;
    DataFileState state;
    // Missing, a folder (read as empty text before) or a named pipe (which
    // held the window): no file to open.
    fs::create_directory(Path("ordner.fap"));
    ASSERT_EQ(::mkfifo(Path("pipe.fap").c_str(), 0600), 0);
    for (const char *name : {"missing.fap", "ordner.fap", "pipe.fap"}) {
        const LoadResult r = LoadData(f, state, Path(name));
        EXPECT_FALSE(r.Ok) << name;
        EXPECT_NE(r.Error.find("konnte nicht geöffnet werden"), std::string::npos) << name << ": " << r.Error;
    }
    // A damaged file is named with its fault: the hand-back file is read
    // without the user opening it.
    Write(Path("Zavidedu.far"), cases[1].text);
    const LoadResult damaged = LoadData(f, state, Path("Zavidedu.far"));
    EXPECT_FALSE(damaged.Ok);
    EXPECT_EQ(damaged.Error, "Die Datei \"" + Path("Zavidedu.far") + "\" ist beschädigt: der Eintrag \"H\" fehlt.");
    Write(Path("Zavidedu.far"), cases[0].text);
    EXPECT_EQ(LoadData(f, state, Path("Zavidedu.far")).Error,
              "Die Datei \"" + Path("Zavidedu.far") +
                  "\" ist beschädigt: der Eintrag \"H\" enthält keine gültige Zahl (\"(?)\").");
    // None of the failed loads above changed the fields.
    EXPECT_EQ(f.Edit_D, before.Edit_D);
}

TEST_F(DataFile, MotorValueThatIsNoNumberEndsTheMotorEntries)
{
    FieldTexts f = Edited();
    // ri is not a number: kraft, before it, is read, while eta_m and lr, after it, are not. The
    // read still succeeds and is marked old.
    const LoadResult r = ReadDataText(
        f, Entries({{"Typ", "normal"}, {"ca", "85"}, {"D", "10"}, {"H", "5"}, {"D0", "4"}, {"B", "2"}, {"t", "2"},
                    {"vf", "7"}, {"n", "6000"}, {"mittel", "0"}, {"kraft", "3"}, {"ri", "x"}, {"eta_m", "50"},
                    {"lr", "10"}}));
    ASSERT_TRUE(r.Ok);
    EXPECT_TRUE(r.OldVersion);
    EXPECT_EQ(f.Edit_Kraft, "3");
    EXPECT_EQ(f.Edit_EtaM, "75.5"); // not read after the failure
    EXPECT_EQ(f.Edit_LR, "2.5");
}

TEST_F(DataFile, ReadsWindows1252AndByteOrderMark)
{
    const std::string body = Entries({{"Typ", "normal"}, {"ca", "85"}, {"D", "10"}, {"H", "5"}, {"D0", "4"},
                                      {"B", "2"}, {"t", "2"}, {"vf", "7"}, {"n", "6000"}, {"mittel", "0"}});
    // One file starts with a byte order mark, the other ends with a Windows-1252 byte. Both must
    // load.
    Write(Path("bom.fad"), "\xEF\xBB\xBF" + body);
    Write(Path("ansi.fad"), body + "\xE4\r\n");
    for (const char *name : {"bom.fad", "ansi.fad"}) {
        FieldTexts f;
        DataFileState state;
        const LoadResult r = LoadData(f, state, Path(name));
        EXPECT_TRUE(r.Ok) << name;
        EXPECT_EQ(f.Edit_D, "10") << name;
        // A .fad file is a template, so it never becomes the document and leaves no save path.
        EXPECT_FALSE(r.Document) << name;
        EXPECT_TRUE(state.SavePath.empty()) << name;
    }
    // DecodeText turns Windows-1252 bytes into their UTF-8 forms.
    EXPECT_EQ(DecodeText("\xE4\x80"), "\xC3\xA4\xE2\x82\xAC"); // ä €
}

TEST_F(DataFile, TargetChoice)
{
    FieldTexts f;
    DataFileState state;
    // Templates and hand-back files are written but never become the document.
    for (const char *name : {"vorlage.fad", "Zavidedu.far"}) {
        // Both files are written, but the caption and save path stay as they were.
        const SaveResult r = SaveData(f, state, Path(name), true);
        EXPECT_TRUE(r.Ok) << name;
        EXPECT_FALSE(r.Document) << name;
        EXPECT_TRUE(r.Caption.empty()) << name;
        EXPECT_TRUE(fs::exists(Path(name))) << name;
    }
    EXPECT_TRUE(state.SavePath.empty());
    // A failure says why, in the writer's words.
    const SaveResult missing = SaveData(f, state, Path("fehlt/p.fap"), true);
    EXPECT_FALSE(missing.Ok);
    EXPECT_NE(missing.Error.find("kann nicht erstellt werden"), std::string::npos) << missing.Error;
    EXPECT_TRUE(state.SavePath.empty());
    // No remembered path: "Speichern" has no target.
    EXPECT_FALSE(SaveData(f, state, "", true).Ok);
    // A relative path or another extension is no target.
    EXPECT_FALSE(SaveData(f, state, "prop.fap", true).Ok);
    EXPECT_FALSE(SaveData(f, state, Path("prop.txt"), true).Ok);
    EXPECT_FALSE(fs::exists(Path("prop.txt")));
    // Remembering only, then saving to the remembered path once it exists.
    EXPECT_TRUE(SaveData(f, state, Path("p.fap"), false).Ok);
    EXPECT_FALSE(fs::exists(Path("p.fap")));
    EXPECT_FALSE(SaveData(f, state, "", true).Ok);
    Write(Path("p.fap"), "");
    EXPECT_TRUE(SaveData(f, state, "", true).Ok);
    EXPECT_NE(Read(Path("p.fap")).find("lr= 20"), std::string::npos);
    // A folder that does not exist: nothing written, an error to show.
    const SaveResult failed = SaveData(f, state, Path("no/such.fad"), true);
    EXPECT_FALSE(failed.Ok);
    EXPECT_FALSE(failed.Error.empty());
    // A save as that failed leaves "Speichern" on the file it was on.
    fs::create_directory(Path("ordner.fap"));
    // A failed save to a folder keeps the save path of the last save that worked.
    EXPECT_FALSE(SaveData(f, state, Path("ordner.fap"), true).Ok);
    EXPECT_EQ(state.SavePath, Path("p.fap"));

    // Only the file's own name tells its kind, not its folder's.
    fs::create_directory(Path("Modelle.farbig"));
    // The folder's ".farbig" has no effect; the .fap file name alone makes this the document.
    const SaveResult inFolder = SaveData(f, state, Path("Modelle.farbig/prop.fap"), true);
    EXPECT_TRUE(inFolder.Document);
    EXPECT_EQ(state.SavePath, Path("Modelle.farbig/prop.fap"));
    fs::create_directory(Path("x.fap"));
    // A hand-back name inside a .fap folder is still a hand-back file, so the save path stays.
    const SaveResult handBack = SaveData(f, state, Path("x.fap/Zavidedu.far"), true);
    EXPECT_TRUE(handBack.Ok);
    EXPECT_FALSE(handBack.Document);
    EXPECT_EQ(state.SavePath, Path("Modelle.farbig/prop.fap"));
    // A template opened after a propeller file: "Speichern" has no target
    // and asks for a name, the file opened before stays as it was.
    FieldTexts loaded;
    ASSERT_TRUE(LoadData(loaded, state, Path("Modelle.farbig/prop.fap")).Ok);
    const std::string before = Read(Path("Modelle.farbig/prop.fap"));
    loaded.Edit_D = "25";
    // Loading a template after the document clears the save target, so "" fails and the earlier
    // .fap file keeps its bytes.
    ASSERT_TRUE(SaveData(loaded, state, Path("vorlage.fad"), true).Ok);
    ASSERT_TRUE(LoadData(loaded, state, Path("vorlage.fad")).Ok);
    EXPECT_FALSE(SaveData(loaded, state, "", true).Ok);
    EXPECT_EQ(Read(Path("Modelle.farbig/prop.fap")), before);
    // The extension check ignores case and looks only at the file's own name.
    EXPECT_TRUE(HasDataFileExtension("/a/APC 10x4.7.FAP"));
    EXPECT_FALSE(HasDataFileExtension("/a.fap/APC 10x4.7"));
}

TEST_F(DataFile, ResultFileAndProposedName)
{
    // The result file gets a byte order mark and ends every line, the last one too, with CRLF.
    ASSERT_TRUE(WriteResultFile(Path("r.RtvOut"), {"Schubkraft : 1 N", "Wirkungsgrad : 40 %"}));
    EXPECT_EQ(Read(Path("r.RtvOut")), "\xEF\xBB\xBFSchubkraft : 1 N\r\nWirkungsgrad : 40 %\r\n");
    DataFileState state;
    // No name yet: nothing proposed, rather than the hidden name ".txt".
    EXPECT_EQ(ProposedResultName(state, ".txt"), "");
    // After "prop" is passed to LastFileName, the proposal joins it with the given extension.
    state.LastFileName("prop");
    EXPECT_EQ(ProposedResultName(state, ".RtvOut"), "prop.RtvOut");
}

TEST(CommandLine, SpeedAndThrustInEitherOrder)
{
    struct Case {
        const char *argument;
        const char *vf;
        const char *kraft;
    };
    // Either order works. A value runs up to the next item, so the first value keeps its trailing
    // blank and the last one has none.
    const Case cases[] = {
        {"v=12,50000 F=3,21000", "12,50000 ", "3,21000"},
        {"F=3 v=7", "7", "3 "},
    };
    for (const Case &c : cases) {
        const auto values = ParseHandOverArguments(c.argument);
        ASSERT_TRUE(values) << c.argument;
        EXPECT_EQ(values->Edit_vf, c.vf);
        EXPECT_EQ(values->Edit_Kraft, c.kraft);
    }
    // Speed alone is refused, and so is the long text of 260 leading blanks.
    EXPECT_FALSE(ParseHandOverArguments("v=12"));
    EXPECT_FALSE(ParseHandOverArguments(std::string(260, ' ') + "v=1 F=2"));
    // Unquoted, the speed and thrust arrive as two arguments, and so does a
    // path with a blank.
    EXPECT_EQ(CommandLineArgument({"v=12,5", "F=3"}), "v=12,5 F=3");
    EXPECT_EQ(CommandLineArgument({"/tmp/my", "prop.fap"}), "/tmp/my prop.fap");
    EXPECT_EQ(CommandLineArgument({"/tmp/prop.fap"}), "/tmp/prop.fap");
    EXPECT_EQ(CommandLineArgument({}), "");
}

TEST_F(HandOver, StartCases)
{
    const std::string program = Folder();
    fs::create_directories(Path("other"));
    Write(Path("other/Zavidedu.fav"), "");
    Write(Path("other/mine.fav"), "");
    Write(Path("prop.fap"), "");

    // A file named Zavidedu.fav in another folder is a hand-over file. That file is loaded, its
    // folder with a trailing slash becomes the hand-over argument, and neither the start dialog
    // nor the input check runs.
    StartDecision d = DecideStart(Path("other/Zavidedu.fav"), program);
    EXPECT_EQ(d.Case, StartCase::HandOverFile);
    EXPECT_EQ(d.LoadPath, Path("other/Zavidedu.fav"));
    EXPECT_EQ(d.HandOverArg, Path("other") + "/");
    EXPECT_EQ(d.Label36, LabelFileHandOver);
    EXPECT_TRUE(d.HandOverMode);
    EXPECT_FALSE(d.ShowStartDialog);
    EXPECT_FALSE(d.CheckInputs);

    // Any other .fav file only opens the start dialog, outside hand-over mode.
    d = DecideStart(Path("other/mine.fav"), program);
    EXPECT_EQ(d.Case, StartCase::OtherFavFile);
    EXPECT_TRUE(d.ShowStartDialog);
    EXPECT_FALSE(d.HandOverMode);

    // Speed and thrust as arguments give the marker as hand-over argument, and the inputs are
    // checked. A file is loaded only once Zavidedu.far exists in the program folder.
    d = DecideStart("v=12,50000 F=3,21000", program);
    EXPECT_EQ(d.Case, StartCase::HandOverArguments);
    EXPECT_TRUE(d.LoadPath.empty()); // no "Zavidedu.far" yet
    ASSERT_TRUE(d.Values);
    EXPECT_EQ(d.Values->Edit_Kraft, "3,21000");
    EXPECT_EQ(d.HandOverArg, HandOverMarker);
    EXPECT_EQ(d.Label36, LabelArgumentHandOver);
    EXPECT_FALSE(d.ShowStartDialog);
    EXPECT_TRUE(d.CheckInputs);
    Write(Path("Zavidedu.far"), "");
    EXPECT_EQ(DecideStart("F=3 v=7", program).LoadPath, Path("Zavidedu.far"));

    d = DecideStart(Path("prop.fap"), program);
    EXPECT_EQ(d.Case, StartCase::DataFile);
    EXPECT_TRUE(d.ShowStartDialog);

    // With no argument the start loads default.fad from the program folder if it is there, and
    // otherwise does nothing.
    EXPECT_EQ(DecideStart("", program).Case, StartCase::Nothing);
    Write(Path("default.fad"), "");
    d = DecideStart("", program);
    EXPECT_EQ(d.Case, StartCase::DefaultTemplate);
    EXPECT_EQ(d.LoadPath, Path("default.fad"));
    EXPECT_TRUE(d.CheckInputs);
}

TEST_F(HandOver, FilesAreWrittenOnlyInHandOverMode)
{
    const std::string program = Folder();
    fs::create_directories(Path("zav"));
    const std::vector<std::string> memo = {"Schubkraft : 1 N"};
    FieldTexts f;
    DataFileState data;

    // A first call with a folder or the marker sets the target, and a call with HandOverOutput
    // writes. Without a target nothing is written.
    HandOverState normal; // a normal start sets no target
    EXPECT_TRUE(normal.HandOver(HandOverOutput, memo, f, data, program).Written.empty());
    EXPECT_FALSE(fs::exists(Path(ResultTextName)));

    HandOverState fromFolder; // started with the hand-over file in another folder
    fromFolder.HandOver(Path("zav"), {}, f, data, program);
    // The target folder differs from the program folder, so the result text and the hand-back data
    // go to both: 4 files. The hand-back holds the default thrust of 6.
    HandOverWrite w = fromFolder.HandOver(HandOverOutput, memo, f, data, program);
    EXPECT_EQ(w.Written.size(), 4u);
    EXPECT_TRUE(w.Failed.empty());
    for (const char *folder : {"", "zav/"}) {
        EXPECT_EQ(Read(Path(std::string(folder) + ResultTextName)), "\xEF\xBB\xBFSchubkraft : 1 N\r\n");
        EXPECT_NE(Read(Path(std::string(folder) + HandBackDataName)).find("kraft= 6"), std::string::npos);
    }
    EXPECT_TRUE(data.SavePath.empty()); // the hand-back file never becomes the document

    // A link planted under either name in the given folder is replaced, not
    // written through to the file it names.
    Write(Path("fremd.txt"), "Daten des Benutzers");
    for (const char *name : {ResultTextName, HandBackDataName}) {
        fs::remove(Path(std::string("zav/") + name));
        fs::create_symlink(Path("fremd.txt"), Path(std::string("zav/") + name));
    }
    EXPECT_TRUE(fromFolder.HandOver(HandOverOutput, memo, f, data, program).Failed.empty());
    EXPECT_EQ(Read(Path("fremd.txt")), "Daten des Benutzers");
    EXPECT_FALSE(fs::is_symlink(Path(std::string("zav/") + ResultTextName)));
    EXPECT_FALSE(fs::is_symlink(Path(std::string("zav/") + HandBackDataName)));

    HandOverState ownFolder; // the hand-over file in the program folder: written once
    // The target is the program folder itself, so each of the two files is written once.
    ownFolder.HandOver(program, {}, f, data, program);
    EXPECT_EQ(ownFolder.HandOver(HandOverOutput, memo, f, data, program).Written.size(), 2u);

    HandOverState arguments;
    // A folder that does not exist sets no target. The marker then writes the two files to the
    // program folder.
    arguments.HandOver("no such folder", {}, f, data, program);
    EXPECT_TRUE(arguments.Target().empty());
    arguments.HandOver(HandOverMarker, {}, f, data, program);
    EXPECT_EQ(arguments.HandOver(HandOverOutput, memo, f, data, program).Written.size(), 2u);
}
