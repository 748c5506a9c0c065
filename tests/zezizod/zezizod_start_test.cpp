// The first activation's start cases and the hand-over files after a
// calculation.
#include "zezizod_fixture.h"

#include "Propelle_vWarnung.h"
#include "Propeller_Start.h"

#include <QDir>

#include <filesystem>

namespace fs = std::filesystem;

// Each argument sets the speed and thrust fields to the text up to the next blank, so a value that
// is followed by another one keeps that blank: in "F=3 v=7" the thrust reads "3 " and the speed,
// which comes last, reads "7".
TEST_F(ZezizodWindows, HandOverArgumentsFillSpeedAndThrustReadOnly)
{
    struct Case {
        const char *argument;
        const char *vf, *kraft;
    };
    const Case cases[] = {
        {"v=12,50000 F=3,21000", "12,50000 ", "3,21000"},
        {"F=3 v=7", "7", "3 "},
    };
    for (const Case &c : cases) {
        // TearDown then SetUp gives each case newly created windows and a new program folder, so
        // the read-only fields and the page set by one argument cannot carry over into the next
        // case.
        TearDown();
        SetUp();
        Start(c.argument);
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(Win1->Edit_vf->Text(), QString::fromUtf8(c.vf));
        EXPECT_EQ(Win1->Edit_Kraft->Text(), QString::fromUtf8(c.kraft));
        EXPECT_TRUE(Win1->Edit_vf->ReadOnly());
        EXPECT_TRUE(Win1->Edit_Kraft->ReadOnly());
        EXPECT_EQ(Win1->PageControl1->ActivePage(), Win1->TabSheet3);
        EXPECT_EQ(Win1->Label36->Caption(), QStringLiteral("Datenübernahme aus Zavidedu"));
        // A start that comes with a hand-over argument never shows the start dialog.
        EXPECT_EQ(Dlg0->ShowCount, 0);
        EXPECT_EQ(Win1->HandOverTarget().Target(), "v und F");
    }
}

TEST_F(ZezizodWindows, NormalStartShowsStartDialogAndWritesNoHandOverFiles)
{
    Start("");
    EXPECT_EQ(Dlg0->ShowCount, 1);
    EXPECT_FALSE(Dlg0->isVisible()); // it closed itself
    EXPECT_EQ(Win1->PageControl1->ActivePage(), Win1->TabSheet1);
    EXPECT_FALSE(Win1->Edit_vf->ReadOnly());
    EXPECT_EQ(Win1->ComboBox_Form->currentText(), QStringLiteral("CAM-Prop"));
    Calculate();
    EXPECT_TRUE(Win1->Memo_Ausgabe->Text().contains(QStringLiteral("Schubkraft")));
    // Without a hand-over, a calculation leaves the program folder empty: no result or hand-back
    // file is written there.
    EXPECT_TRUE(QDir(ProgramDir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ZezizodWindows, HandOverFileElsewhereWritesBothFilesIntoBothFolders)
{
    // A folder apart from the program folder lets the test tell which folder each hand-over file
    // is written to.
    QTemporaryDir other;
    const std::string otherFolder = other.path().toStdString() + "/";
    // A data file as Zavidedu hands it in: 9 m/s, 4 N.
    zezizod::FieldTexts f;
    f.Edit_vf = "9";
    f.Edit_Kraft = "4";
    WriteFile(otherFolder + "Zavidedu.fav", zezizod::DataFileText(f));
    Start(otherFolder + "Zavidedu.fav");
    EXPECT_EQ(Dlg0->ShowCount, 0);
    EXPECT_EQ(Win1->Label36->Caption(), QStringLiteral("Dateiübergab aus Zavidedu"));
    EXPECT_EQ(Win1->Edit_vf->Text(), QStringLiteral("9"));
    EXPECT_TRUE(Win1->Edit_Kraft->ReadOnly());
    Calculate();
    // Both folders get the result file and the hand-back file, and the hand-back file holds the
    // speed as "vf= 9" ending in CRLF.
    for (const std::string &folder : {Folder, otherFolder}) {
        SCOPED_TRACE(folder);
        const std::string out = ReadFile(folder + "Zezizod.out");
        EXPECT_NE(out.find("Schubkraft"), std::string::npos);
        EXPECT_NE(ReadFile(folder + "Zavidedu.far").find("vf= 9\r\n"), std::string::npos);
    }
}

TEST_F(ZezizodWindows, HandOverFileThatCannotBeWrittenIsReportedInTheMemo)
{
    QTemporaryDir other;
    const std::string otherFolder = other.path().toStdString() + "/";
    zezizod::FieldTexts defaults;
    WriteFile(otherFolder + "Zavidedu.fav", zezizod::DataFileText(defaults));
    // A folder in the place of the result file: it cannot be written.
    fs::create_directory(otherFolder + "Zezizod.out");
    Start(otherFolder + "Zavidedu.fav");
    Calculate();
    const QString memo = Win1->Memo_Ausgabe->Text();
    EXPECT_TRUE(memo.contains(QStringLiteral("Schubkraft"))) << memo.toStdString();
    // The memo names the full path of the file that failed, followed by its closing quote and the
    // message.
    EXPECT_TRUE(memo.contains(QString::fromStdString(otherFolder + "Zezizod.out\" konnte nicht geschrieben werden")))
        << memo.toStdString();
    // A failure in the handing program's folder does not stop the copy in the program folder from
    // being written.
    EXPECT_FALSE(ReadFile(Folder + "Zezizod.out").empty());
}

// A default.fad in the program folder is read at a normal start, the start dialog still shows, and
// the window then counts as unchanged.
TEST_F(ZezizodWindows, DefaultTemplateIsLoadedAtStart)
{
    zezizod::FieldTexts f;
    f.Type = zezizod::PropType::Impeller;
    f.Edit_D = "4";
    WriteFile(Folder + "default.fad", zezizod::DataFileText(f));
    Start("");
    EXPECT_EQ(Dlg0->ShowCount, 1);
    EXPECT_TRUE(Win1->RadioButton_Impeller->Checked());
    EXPECT_EQ(Win1->Edit_D->Text(), QStringLiteral("4"));
    EXPECT_FALSE(Win1->SetModified(""));
}

TEST_F(ZezizodWindows, OnlyTheHandedOverSpeedIsCheckedAtAStartFromTheMainProgram)
{
    // The hand-back file of an earlier run holds a speed the main program's
    // value replaces at once: only the speed the field ends with warns.
    struct Case {
        const char *fileSpeed, *argument;
        bool warns;
    };
    const Case cases[] = {
        {"0,5", "v=12,00000 F=3,00000", false},
        {"12", "v=0,50000 F=3,00000", true},
    };
    for (const Case &c : cases) {
        TearDown();
        SetUp();
        SCOPED_TRACE(c.argument);
        // The hand-back file of an earlier run is left in the program folder, and its speed is the
        // opposite case of the argument's speed: 0,5 against 12, or 12 against 0,5.
        DataFileWith("Zavidedu.far", "vf", c.fileSpeed);
        Start(c.argument);
        EXPECT_EQ(Dlg4->isVisible(), c.warns);
        Dlg4->hide();
    }
}
