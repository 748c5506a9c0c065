// The profile buttons of the tab "Flügel": choose, blend, invert and save.
#include "shell_fixture.h"

#include "Hauptfenster.h"
#include "Profilauswahl.h"
#include "T_FLAECHE.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"
#include "aircraft_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ProfileCommands {
    // Builds one wing whose root profile is named "naca0010.dat" and whose current segment is 1,
    // installs it in the scene, points LastProfileFolder at a temporary folder, and replaces the
    // save dialog with a lambda. The lambda records the folder and the proposed name and returns
    // Answer, where an empty Answer acts as cancel.
    ProfileCommands()
    {
        EnsureAllForms();
        Form1->LoadLanguage();
        auto a = std::make_unique<TFLUGZEUG>();
        a->AddWing(RealSurface(0, 0.6, 0.2, 0.15, 2, 2, {}));
        a->GetWing(0)->RootProfile->FileName = "naca0010.dat";
        a->GetWing(0)->CurrentSegment = 1;
        a->PreparePanelSystem();
        Szene->Aircraft = std::move(a);
        Form1->CheckBox2->SetChecked(false);
        Form1->RefreshControls();
        LastProfileFolder = Dir.path();
        Form1->AskProfileSaveName = [this](const QString &folder, const QString &proposed) {
            Folder = folder;
            Proposed = proposed;
            return Answer;
        };
    }
    ~ProfileCommands()
    {
        // LastProfileFolder is cleared so later tests do not start in this fixture's deleted
        // temporary folder.
        Form5->Hide();
        LastProfileFolder.clear();
    }
    TFLAECHE &Wing() { return *Szene->Aircraft->GetWing(0); }
    // The undo ring's position shows how many undoable steps a command took.
    int UndoPosition() { return Form1->Project->Ring.UndoPosition; }
    QTemporaryDir Dir;
    QString Folder, Proposed, Answer;
};

}  // namespace

TEST(ProfileCommands, SavedNamesEndInDatAndTheFolderIsRemembered)
{
    ProfileCommands t;
    // A folder named "a.b" checks that a dot in a folder is not taken for the file's extension.
    QDir(t.Dir.path()).mkdir("a.b");
    const struct {
        const char *chosen, *written;
    } cases[] = {{"x.txt", "x.dat"}, {"y.DAT", "y.dat"}, {"z", "z.dat"}, {"a.b/w", "a.b/w.dat"}};
    const int undo = t.UndoPosition();
    for (const auto &c : cases) {
        t.Answer = t.Dir.filePath(QString::fromUtf8(c.chosen));
        Form1->Button38->Click();
        EXPECT_TRUE(QFileInfo(t.Dir.filePath(QString::fromUtf8(c.written))).isFile()) << c.chosen;
        // The chosen name itself is never written when its extension differs from ".dat".
        EXPECT_FALSE(QFileInfo::exists(t.Answer)) << c.chosen;
    }
    EXPECT_EQ(t.Proposed, "naca0010.dat");
    // The folder of the last case, "a.b", is remembered with a trailing slash.
    EXPECT_EQ(LastProfileFolder, t.Dir.filePath("a.b") + "/");
    EXPECT_EQ(t.UndoPosition(), undo);  // saving changes nothing

    // A blended section proposes "strak" and is written as "strak.dat".
    t.Wing().GetSegment(1)->Profile->FileName = "strak";
    t.Answer = t.Dir.filePath("strak");
    Form1->Button39->Click();
    EXPECT_EQ(t.Proposed, "strak");
    EXPECT_TRUE(QFileInfo(t.Dir.filePath("strak.dat")).isFile());

    // A name read with a folder (a project file from elsewhere) proposes only
    // the file's name, in the folder of the last save.
    for (const char *named : {"/tmp/elsewhere/ag25.dat", "C:\\Profile\\ag25.dat", "../../ag25.dat"}) {
        t.Wing().RootProfile->FileName = named;
        t.Answer.clear();
        Form1->Button38->Click();
        EXPECT_EQ(t.Proposed, "ag25.dat") << named;
        EXPECT_EQ(t.Folder, LastProfileFolder) << named;
    }

    // Cancelled: nothing.
    t.Answer.clear();
    Form1->Button38->Click();
    // The top folder holds x.dat, y.dat, z.dat and strak.dat; "a.b/w.dat" sits in the subfolder.
    EXPECT_EQ(QDir(t.Dir.path()).entryList(QDir::Files).size(), 4);
}

TEST(ProfileCommands, AFileThatCannotBeWrittenGivesAMessageAndNoFile)
{
    ProfileCommands t;
    // The folder "fehlt" does not exist, so the write fails.
    t.Answer = t.Dir.filePath("fehlt/x.dat");
    QString message;
    // The hook answers the error box with OK so the click does not block.
    WhenModal([&message](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        message = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    Form1->Button38->Click();
    EXPECT_TRUE(message.contains("kann nicht geschrieben werden")) << qPrintable(message);
    // The failed save does not create the missing folder.
    EXPECT_FALSE(QFileInfo::exists(t.Dir.filePath("fehlt")));
    // LastProfileFolder keeps the fixture's folder.
    EXPECT_EQ(LastProfileFolder, t.Dir.path());
}

TEST(ProfileCommands, ANameMadeIntoAnExistingDatFileAsksBeforeReplacingIt)
{
    ProfileCommands t;
    QFile old(t.Dir.filePath("x.dat"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alt\r\n");
    old.close();
    t.Answer = t.Dir.filePath("x.txt");
    // "x.txt" becomes "x.dat", which exists. No keeps the old contents, Yes replaces them, and
    // each click asks exactly once.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        int asked = 0;
        WhenModal([&asked, answer](QWidget *w) {
            ++asked;
            qobject_cast<QMessageBox *>(w)->button(answer)->click();
        });
        Form1->Button38->Click();
        EXPECT_EQ(asked, 1);
        QFile f(t.Dir.filePath("x.dat"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll() == "alt\r\n", answer == QMessageBox::No);
    }
}

TEST(ProfileCommands, InvertingTwiceRestoresPointsAndNameInTwoUndoSteps)
{
    ProfileCommands t;
    const std::vector<TKoordinate> before = t.Wing().RootProfile->Points;
    const int undo = t.UndoPosition();
    Form1->Button21->Click();
    // The first inversion adds "_inv" before ".dat", and the second removes it again.
    EXPECT_EQ(t.Wing().RootProfile->FileName, "naca0010_inv.dat");
    Form1->Button21->Click();
    EXPECT_EQ(t.Wing().RootProfile->FileName, "naca0010.dat");
    ASSERT_EQ(t.Wing().RootProfile->Points.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_DOUBLE_EQ(t.Wing().RootProfile->Points[i].X, before[i].X);
        EXPECT_DOUBLE_EQ(t.Wing().RootProfile->Points[i].Z, before[i].Z);
    }
    // Each inversion adds one undo step.
    EXPECT_EQ(t.UndoPosition(), undo + 2);
}

TEST(ProfileCommands, BlendAndChooseWorkOnTheCurrentSegment)
{
    ProfileCommands t;
    // A blended section goes between two segments: give the right half a tip.
    auto *tip = new TSEGMENT;
    tip->Width = 0.2;
    tip->Chord = 0.1;
    tip->Profile->SetDefaultProfile();
    t.Wing().AddSegment(tip);
    t.Wing().RebuildGeometry();
    Form1->RefreshControls();
    // The blend button is only checked once the tip segment exists.
    ASSERT_TRUE(Form1->Button20->isEnabled());
    const std::vector<TKoordinate> points = t.Wing().GetSegment(1)->Profile->Points;
    const int undo = t.UndoPosition();
    Form1->Button20->Click();
    EXPECT_EQ(t.Wing().GetSegment(1)->Profile->FileName, "strak");
    // The blended section keeps the point count of the profile it replaces.
    EXPECT_EQ(t.Wing().GetSegment(1)->Profile->Points.size(), points.size());
    // Blending adds one undo step.
    EXPECT_EQ(t.UndoPosition(), undo + 1);

    // Opening the chooser from Button9 targets wing 0, segment 1, the current segment.
    Form1->Button9->Click();
    EXPECT_TRUE(Form5->isVisible());
    EXPECT_EQ(Form5->TargetProfile.Wing, 0);
    EXPECT_EQ(Form5->TargetProfile.Segment, 1);
    Form5->Hide();
    Form1->Button10->Click();
    // Button10 sets the target segment to -1.
    EXPECT_EQ(Form5->TargetProfile.Segment, -1);
}
