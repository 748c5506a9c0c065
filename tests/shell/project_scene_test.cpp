// The main window's project methods: saving the scene with the window state,
// and loading that replaces the scene's aircraft only after a complete read.
#include "project_file_fixture.h"
#include "shell_fixture.h"

#include "Hauptfenster.h"
#include "Klappengruppen_Manager_Fenster.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// Each test points the global Szene at a scene owned by the fixture and puts the earlier pointer
// back in TearDown, so a test never touches the scene of another test.
class ProjectScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureAllForms();
        ASSERT_TRUE(dir.isValid());
        // The previous pointer is kept before Szene is replaced; without it TearDown could not
        // restore it.
        saved = Szene;
        Szene = &scene;
        scene.Aircraft = project_fixture::SmallAircraft();
        Form1->SceneControls = project_fixture::SmallControls();
        // The flap-group manager's rows are the live group order.
        Form12->SetGroupNumbers(Form1->SceneControls.GroupPanels);
    }
    void TearDown() override
    {
        // Empties the manager's rows so that the group order set in SetUp does not carry over into
        // the next test.
        Form12->ClearGroupPanels();
        Szene = saved;
    }
    QString File(const char *name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    TSZENE scene;
    TSZENE *saved = nullptr;
};

TEST_F(ProjectScene, SaveThenLoadGivesTheSceneBack)
{
    // The aircraft and the controls are emptied after the save, so every expectation below can
    // only hold if the load read them back from the file.
    Form1->SaveScene(File("a.zor"));
    Form1->SceneControls = TSceneControls{};
    scene.Aircraft = std::make_unique<TFLUGZEUG>();
    ASSERT_TRUE(Form1->LoadScene(File("a.zor"))) << Form1->LastLoadError.toStdString();
    EXPECT_EQ(scene.Aircraft->WingCount(), 2);
    EXPECT_EQ(scene.Aircraft->Name, "Testmodell");
    EXPECT_GT(scene.Aircraft->GetWing(0)->Panels.RowCount(), 0);
    EXPECT_TRUE(Form1->SceneControls.Toggle(TToggle::FilledPanels));
    EXPECT_EQ(Form1->SceneControls.GroupPanels, (std::vector<int>{0, 3, 1}));
    EXPECT_EQ(Form12->GroupNumbers(), (std::vector<int>{0, 3, 1}));
}

TEST_F(ProjectScene, ABrokenFileLeavesTheSceneAndReportsWhy)
{
    Form1->SaveScene(File("a.zor"));
    std::ifstream in(File("a.zor").toStdString(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Cuts the text 30 characters past the first segment header, so the file ends in the middle of
    // a section.
    text.resize(text.find("[SEGMENT1]") + 30);
    std::ofstream(File("cut.zor").toStdString(), std::ios::binary) << text;

    const TFLUGZEUG *before = scene.Aircraft.get();
    const int left = Form1->SceneControls.SplitterLeft; // taken from the splitter by the save
    // A truncated file and a file that does not exist must both fail with a reason, keep the same
    // aircraft object, and leave the splitter position and the group order as they were.
    for (const char *name : {"cut.zor", "fehlt.zor"}) {
        EXPECT_FALSE(Form1->LoadScene(File(name))) << name;
        EXPECT_FALSE(Form1->LastLoadError.isEmpty());
        EXPECT_EQ(scene.Aircraft.get(), before);
        EXPECT_EQ(Form1->SceneControls.SplitterLeft, left);
        EXPECT_EQ(Form12->GroupNumbers(), (std::vector<int>{0, 3, 1}));
    }
}

TEST_F(ProjectScene, AStoredSplitterBeyondTheWindowGoesToTheMiddle)
{
    Form1->SceneControls.SplitterLeft = 100000;
    // The file is written directly because SaveScene takes the position from the splitter and
    // would overwrite the oversized value.
    SaveProjectFile(File("s.zor").toStdString(), *scene.Aircraft, Form1->SceneControls);
    Form1->Splitter1->SetLeft(50);
    ASSERT_EQ(Form1->Splitter1->Left(), 50);
    ASSERT_TRUE(Form1->LoadScene(File("s.zor")));
    // A stored position wider than the window is not applied as it is; the splitter goes to half
    // the window's width.
    EXPECT_EQ(Form1->Splitter1->Left(), Form1->Width() / 2);
}

TEST_F(ProjectScene, AFileWithoutASplitterPositionLeavesTheSplitter)
{
    // This file holds only an aircraft section with a name and no splitter key.
    std::ofstream(File("ohne.zor").toStdString(), std::ios::binary)
        << "\r\n\r\n\r\n[FLUGZEUG]\r\nBEZEICHNUNG=Ohne\r\n[FLUGZEUG ENDE]\r\n";
    Form1->SceneControls.SplitterLeft = 300; // from an earlier save or load
    Form1->Splitter1->SetLeft(250);          // moved by the user since
    ASSERT_EQ(Form1->Splitter1->Left(), 250);
    ASSERT_TRUE(Form1->LoadScene(File("ohne.zor"))) << Form1->LastLoadError.toStdString();
    EXPECT_EQ(scene.Aircraft->Name, "Ohne");
    EXPECT_EQ(Form1->Splitter1->Left(), 250);
}

TEST_F(ProjectScene, SavingWithoutAnAircraftIsAnError)
{
    scene.Aircraft.reset();
    // Saving with no aircraft throws EFileWriteError and leaves no file behind.
    EXPECT_THROW(Form1->SaveScene(File("leer.zor")), EFileWriteError);
    EXPECT_FALSE(QFile::exists(File("leer.zor")));
}

} // namespace
