// The project commands over a stand-in main window: a project file is a text
// file holding the scene's content; a file starting with "BAD" cannot be read.
#include "NumberedTexts.h"
#include "ProjectSession.h"
#include "QtPrinting.h"
#include "SettingsFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <unistd.h>

namespace {

// The fake window records every dialog, message and callback the session makes. Answers are
// replayed from queues. A project file is plain text, and any file whose text starts with "BAD"
// fails to load.
struct TFakeWindow : TProjectHost {
    QString Content;           // the scene
    QString Name = QStringLiteral("Noname");
    bool HasAircraft = false;
    // When the queue is empty, ShowTextDialog returns mrOK.
    std::deque<int> Answers;   // answers to the next numbered dialogs
    std::vector<int> Shown;    // numbers of the dialogs shown
    std::vector<QString> Errors;
    // The tests set these to std::nullopt to make the open or save dialog return no file.
    std::optional<QString> OpenChoice, SaveChoice;
    QString Proposed;          // the name the save dialog proposed
    int OpenDialogs = 0, SaveDialogs = 0, Replaced = 0, FieldMarksCleared = 0;
    bool Calculating = false, WriteFails = false;
    bool UndoOn = false, RedoOn = false;
    // An entry typed but not committed: committing it changes the scene and
    // marks it modified (as its undo snapshot does); a refused one changes
    // nothing.
    std::optional<QString> Pending;
    bool RefusePending = false;
    std::optional<QString> ToolPending;  // typed in a tool window
    // Points at the fixture's modified flag, which the session was also built with; it is set in
    // SetUp because CommitPendingEntry writes through it.
    bool *Modified = nullptr;
    int Commits = 0;

    // The number is recorded before the answer is taken, so Shown also lists dialogs that were
    // answered with the default mrOK.
    int ShowTextDialog(int number) override
    {
        Shown.push_back(number);
        if (Answers.empty())
            return mrOK;
        const int a = Answers.front();
        Answers.pop_front();
        return a;
    }
    void ShowError(const QString &text) override { Errors.push_back(text); }
    std::optional<QString> ChooseFileToOpen(const QString &) override
    {
        ++OpenDialogs;
        return OpenChoice;
    }
    std::optional<QString> ChooseFileToSave(const QString &, const QString &proposed) override
    {
        ++SaveDialogs;
        Proposed = proposed;
        return SaveChoice;
    }
    // Both failure paths return before Content, Name or HasAircraft change, so a failed load
    // leaves the fake scene exactly as it was. On success the name is taken from the session's
    // argument, not from the file.
    bool LoadProject(const QString &fileName, const QString &sceneName) override
    {
        QFile f(fileName);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QString text = QString::fromUtf8(f.readAll());
        if (text.startsWith(QStringLiteral("BAD")))
            return false;
        Content = text;
        Name = sceneName;
        HasAircraft = true;
        return true;
    }
    // Throws when WriteFails is set or the file cannot be opened; Truncate makes shorter content
    // replace a longer file completely.
    void SaveProject(const QString &fileName) override
    {
        QFile f(fileName);
        if (WriteFails || !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot create " + fileName.toStdString());
        f.write(Content.toUtf8());
    }
    void MakeNewScene() override
    {
        Content = QStringLiteral("new aircraft");
        Name = QStringLiteral("Noname");
        HasAircraft = true;
    }
    QString SceneName() const override { return Name; }
    void SetSceneName(const QString &name) override { Name = name; }
    void SceneReplaced(bool) override { ++Replaced; }
    void UpdateCaption() override {}
    // Also drops the typed entry, as the open commands do before they ask their question.
    void ClearFieldModifiedMarks() override
    {
        ++FieldMarksCleared;
        Pending.reset();
    }
    // A refusal returns before anything changes. Otherwise the field entry is applied first and
    // the tool-window entry second, so when both are set the tool text ends up in Content; each
    // applied entry sets the modified flag.
    bool CommitPendingEntry() override
    {
        ++Commits;
        if (RefusePending)
            return false;
        if (Pending) {
            Content = *Pending;
            Pending.reset();
            *Modified = true;
        }
        if (ToolPending) {
            Content = *ToolPending;
            ToolPending.reset();
            *Modified = true;
        }
        return true;
    }
    void DropToolWindowEntries() override { ToolPending.reset(); }
    void UndoButtonsChanged(bool undo, bool redo) override
    {
        UndoOn = undo;
        RedoOn = redo;
    }
    void RecentFilesChanged() override {}
    bool CalculationRunning() const override { return Calculating; }
};

class ProjectSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSettingsToDefaults();
        CurrentProjectFolder.clear();
        // The folder name is unique per process id and test name, and any old copy is removed
        // first, so runs and tests never share files.
        root = QDir::tempPath() + QStringLiteral("/zav_session_") + QString::number(::getpid()) + QLatin1Char('_') +
               QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir(root).removeRecursively();
        QDir().mkpath(root + QStringLiteral("/projects"));
        session.ProgramFolder = root + QLatin1Char('/');
        window.Modified = &modified;
        // The undo ring's snapshot files are kept inside root and removed again in TearDown.
        ASSERT_TRUE(session.CreateUndoFolderIn(root));
        // Every test starts from a fresh root, so the recent-files list starts empty;
        // AnUnreadableFileKeepsTheCurrentProject relies on this.
        session.LoadRecentFiles(root + QStringLiteral("/History.ini"));
    }
    void TearDown() override
    {
        session.RemoveUndoFolder();
        QDir(root).removeRecursively();
        CurrentProjectFolder.clear();
    }
    QString Project(const QString &name, const QString &content)
    {
        const QString file = root + QStringLiteral("/projects/") + name;
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content.toUtf8());
        return file;
    }
    // Returns "<missing>" when the file cannot be opened, so an absent file is told apart from an
    // empty one.
    static QString Read(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
    }
    // An edit of the model: the scene changes, a snapshot is pushed.
    void Edit(const QString &content)
    {
        window.Content = content;
        session.PushUndoSnapshot();
    }

    QString root;
    TFakeWindow window;
    bool modified = false;
    // Members are initialised in declaration order, so window and modified must be declared before
    // the session that is built from them.
    TProjectSession session{window, modified};
};

TEST_F(ProjectSessionTest, OpenReplacesTheProjectAndStartsItsUndoRing)
{
    // Two edits move the undo position to 2. Opening a project must start the ring again at a
    // single snapshot, with position 1 and undo switched off.
    Edit(QStringLiteral("old 1"));
    Edit(QStringLiteral("old 2"));
    session.SceneModified = false;
    window.OpenChoice = Project(QStringLiteral("model.ZOR"), QStringLiteral("glider"));
    ASSERT_TRUE(session.Open());
    EXPECT_EQ(window.Content, QStringLiteral("glider"));
    // The scene name is the file name without its extension, whatever the extension's case.
    EXPECT_EQ(window.Name, QStringLiteral("model"));
    EXPECT_EQ(CurrentProjectFolder, root + QStringLiteral("/projects/"));
    EXPECT_FALSE(session.SceneModified);
    EXPECT_EQ(session.Ring.UndoPosition, 1);
    EXPECT_EQ(session.Ring.HighestSnapshot(), 1);
    EXPECT_FALSE(window.UndoOn);
    EXPECT_EQ(session.RecentFiles.Files().front(), window.OpenChoice->toStdString());
    EXPECT_EQ(window.FieldMarksCleared, 1);
}

TEST_F(ProjectSessionTest, AnUnreadableFileKeepsTheCurrentProject)
{
    Edit(QStringLiteral("my work"));
    Edit(QStringLiteral("my work, later"));
    CurrentProjectFolder = QStringLiteral("/before/");
    window.Name = QStringLiteral("current");
    // The current project is modified, so the save question comes first and is answered with no.
    window.Answers = {mrNo}; // do not save first
    window.OpenChoice = Project(QStringLiteral("broken.zor"), QStringLiteral("BAD header"));
    EXPECT_FALSE(session.Open());
    // Dialog 6 is the save question and dialog 51 reports the file that could not be read.
    EXPECT_EQ(window.Shown, (std::vector<int>{6, 51}));
    EXPECT_EQ(window.Content, QStringLiteral("my work, later"));
    EXPECT_EQ(window.Name, QStringLiteral("current"));
    EXPECT_EQ(CurrentProjectFolder, QStringLiteral("/before/"));
    EXPECT_TRUE(session.SceneModified);
    EXPECT_EQ(session.Ring.UndoPosition, 2) << "the undo ring of the current project stays";
    // A failed open does not add the file to the recent list.
    EXPECT_TRUE(session.RecentFiles.Files().empty());
    EXPECT_FALSE(session.OpenRecent(root + QStringLiteral("/projects/gone.zor")));
    EXPECT_EQ(window.Content, QStringLiteral("my work, later"));
}

TEST_F(ProjectSessionTest, TheSaveQuestionBeforeOpen)
{
    const QString other = Project(QStringLiteral("other.zor"), QStringLiteral("other"));
    window.Name = QStringLiteral("mine");
    CurrentProjectFolder = root + QStringLiteral("/projects/");
    Edit(QStringLiteral("unsaved"));
    window.OpenChoice = other;

    // Both cancel and abort stop before the open dialog is shown.
    window.Answers = {mrCancel};
    EXPECT_FALSE(session.Open());
    window.Answers = {mrAbort};
    EXPECT_FALSE(session.Open());
    EXPECT_EQ(window.OpenDialogs, 0);
    EXPECT_EQ(window.Content, QStringLiteral("unsaved"));

    // Yes saves the project under the current folder, the scene name and ".ZOR", and Open then
    // returns false without opening anything.
    window.Answers = {mrYes}; // saves and opens nothing
    EXPECT_FALSE(session.Open());
    EXPECT_EQ(window.OpenDialogs, 0);
    EXPECT_EQ(Read(CurrentProjectFolder + QStringLiteral("mine.ZOR")), QStringLiteral("unsaved"));
    EXPECT_FALSE(session.SceneModified);

    // Answers is empty now, but no question is asked because the save cleared the modified state.
    EXPECT_TRUE(session.Open()) << "not modified: no question";
    EXPECT_EQ(window.Content, QStringLiteral("other"));
}

TEST_F(ProjectSessionTest, SaveWritesTheOpenedFileWhateverTheCaseOfItsExtension)
{
    window.OpenChoice = Project(QStringLiteral("glider.zor"), QStringLiteral("v1"));
    ASSERT_TRUE(session.Open());
    Edit(QStringLiteral("v2"));
    ASSERT_TRUE(session.Save());
    EXPECT_EQ(Read(*window.OpenChoice), QStringLiteral("v2"));
    // On a case-sensitive file system, saving under the program's own extension would have made a
    // second file, glider.ZOR.
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/projects/glider.ZOR")));
    EXPECT_FALSE(session.SceneModified);
}

TEST_F(ProjectSessionTest, SaveWritesTheOpenedFileWhereAnotherDiffersOnlyInCase)
{
    // Both spellings exist, and only the file that was opened may change.
    const QString upper = Project(QStringLiteral("glider.ZOR"), QStringLiteral("other project"));
    window.OpenChoice = Project(QStringLiteral("glider.zor"), QStringLiteral("v1"));
    ASSERT_TRUE(session.Open());
    Edit(QStringLiteral("v2"));
    ASSERT_TRUE(session.Save());
    EXPECT_EQ(Read(*window.OpenChoice), QStringLiteral("v2"));
    EXPECT_EQ(Read(upper), QStringLiteral("other project"));
}

TEST_F(ProjectSessionTest, SaveWritesTheOpenedFileAfterTheFolderSettingsEmptiedItsFolder)
{
    // The projects folder holds another project of the same name.
    QDir().mkpath(root + QStringLiteral("/elsewhere"));
    ProjectsFolder = root + QStringLiteral("/elsewhere/");
    const QString other = ProjectsFolder + QStringLiteral("glider.ZOR");
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("other project");
    }
    window.OpenChoice = Project(QStringLiteral("glider.zor"), QStringLiteral("v1"));
    ASSERT_TRUE(session.Open());
    // With the folder cleared, rebuilding the path from the projects folder would hit the other
    // glider.ZOR. Save must use the opened file's full path and show no dialog.
    CurrentProjectFolder.clear();  // as closing the folder settings does
    Edit(QStringLiteral("v2"));
    ASSERT_TRUE(session.Save());
    EXPECT_EQ(Read(*window.OpenChoice), QStringLiteral("v2"));
    EXPECT_EQ(Read(other), QStringLiteral("other project"));
    EXPECT_EQ(window.SaveDialogs, 0);
    EXPECT_FALSE(session.SceneModified);
}

TEST_F(ProjectSessionTest, SaveAsProposesTheOpenedFilesOwnName)
{
    // A project named in lower case is proposed as it is, not with the
    // extension the program gives new names (a second file beside it).
    window.OpenChoice = Project(QStringLiteral("glider.zor"), QStringLiteral("v1"));
    ASSERT_TRUE(session.Open());
    // SaveChoice is empty, so the dialog returns no file and SaveAs returns false; only the
    // proposed name is checked.
    EXPECT_FALSE(session.SaveAs());
    EXPECT_EQ(window.Proposed, QStringLiteral("glider.zor"));

    window.OpenChoice = Project(QStringLiteral("glider.bak"), QStringLiteral("v1"));
    ASSERT_TRUE(session.Open());
    EXPECT_FALSE(session.SaveAs());
    // An extension other than zor is replaced by .ZOR; a new project is proposed as Noname.ZOR.
    EXPECT_EQ(window.Proposed, QStringLiteral("glider.ZOR"));

    session.New();
    EXPECT_FALSE(session.SaveAs());
    EXPECT_EQ(window.Proposed, QStringLiteral("Noname.ZOR"));
}

TEST_F(ProjectSessionTest, AFailedSaveKeepsTheProjectModified)
{
    window.Name = QStringLiteral("mine");
    Edit(QStringLiteral("unsaved"));
    window.WriteFails = true;
    EXPECT_FALSE(session.Save());
    EXPECT_TRUE(session.SceneModified);
    ASSERT_EQ(window.Errors.size(), 1u);

    // Closing: yes, but the save fails, so the window stays open.
    window.Answers = {mrYes};
    bool stop = false;
    EXPECT_FALSE(session.CloseQuery(false, stop));
    EXPECT_TRUE(stop);
    window.WriteFails = false;
    window.Answers = {mrYes};
    EXPECT_TRUE(session.CloseQuery(false, stop));
}

TEST_F(ProjectSessionTest, SaveOfANewProjectAsksForAName)
{
    session.New();
    // A new project has no file yet, so Save opens the dialog; a cancelled dialog returns false
    // and keeps the project modified.
    window.SaveChoice = std::nullopt;
    EXPECT_FALSE(session.Save());
    EXPECT_EQ(window.SaveDialogs, 1);
    EXPECT_TRUE(session.SceneModified);

    // The chosen name has no extension: .ZOR is added, and the scene name and current folder
    // follow the chosen file.
    window.SaveChoice = root + QStringLiteral("/projects/Segler");
    EXPECT_TRUE(session.Save());
    EXPECT_EQ(Read(root + QStringLiteral("/projects/Segler.ZOR")), QStringLiteral("new aircraft"));
    EXPECT_EQ(window.Name, QStringLiteral("Segler"));
    EXPECT_EQ(CurrentProjectFolder, root + QStringLiteral("/projects/"));
}

TEST_F(ProjectSessionTest, NewKeepsTheRingAndCountsAsModified)
{
    window.OpenChoice = Project(QStringLiteral("a.zor"), QStringLiteral("a"));
    ASSERT_TRUE(session.Open());
    session.New();
    EXPECT_EQ(window.Name, QStringLiteral("Noname"));
    EXPECT_TRUE(session.SceneModified);
    // New keeps the ring and pushes a snapshot, moving the position from 1 to 2. Undo therefore
    // returns to the opened content but keeps the new name.
    EXPECT_EQ(session.Ring.UndoPosition, 2);
    session.Undo();
    EXPECT_EQ(window.Content, QStringLiteral("a")) << "undo returns to the previous project";
    EXPECT_EQ(window.Name, QStringLiteral("Noname")) << "undo keeps the name";

    // Unsaved changes, "yes" and then a cancelled save-as dialog: nothing is replaced.
    Edit(QStringLiteral("precious"));
    // Yes on the save question leads to the save dialog, which returns nothing, so New replaces
    // nothing.
    window.Answers = {mrYes};
    window.SaveChoice = std::nullopt;
    session.New();
    EXPECT_EQ(window.Content, QStringLiteral("precious"));
}

TEST_F(ProjectSessionTest, ReplacingCommandsWaitForARunningCalculation)
{
    Edit(QStringLiteral("a"));
    Edit(QStringLiteral("b"));
    // While a calculation runs, Open and OpenRecent return false, and New and Undo change neither
    // the content nor the undo position. Once the calculation ends, undo and redo work again.
    window.Calculating = true;
    window.OpenChoice = Project(QStringLiteral("x.zor"), QStringLiteral("x"));
    EXPECT_FALSE(session.Open());
    EXPECT_FALSE(session.OpenRecent(*window.OpenChoice));
    session.New();
    session.Undo();
    EXPECT_EQ(window.Content, QStringLiteral("b"));
    EXPECT_EQ(session.Ring.UndoPosition, 2);
    window.Calculating = false;
    session.Undo();
    EXPECT_EQ(window.Content, QStringLiteral("a"));
    session.Redo();
    EXPECT_EQ(window.Content, QStringLiteral("b"));
}

TEST_F(ProjectSessionTest, AnUndoOrRedoAfterASaveCountsAsAChange)
{
    // The window then shows what the file does not hold: closing without
    // the question lost the state the user had gone back to.
    window.OpenChoice = Project(QStringLiteral("glider.zor"), QStringLiteral("v1"));
    ASSERT_TRUE(session.Open());
    Edit(QStringLiteral("v2"));
    ASSERT_TRUE(session.Save());
    ASSERT_FALSE(session.SceneModified);
    session.Undo();
    EXPECT_EQ(window.Content, QStringLiteral("v1"));
    // Undo after a save shows content the file does not hold, so the project counts as modified
    // and CloseQuery asks the save question, which consumes the no.
    EXPECT_TRUE(session.SceneModified);
    window.Answers = {mrNo};
    bool stop = false;
    EXPECT_TRUE(session.CloseQuery(false, stop));
    EXPECT_TRUE(window.Answers.empty()) << "the save question was asked";

    // The same holds for redo after another save.
    ASSERT_TRUE(session.Save());
    session.Redo();
    EXPECT_EQ(window.Content, QStringLiteral("v2"));
    EXPECT_TRUE(session.SceneModified);
}

TEST_F(ProjectSessionTest, AnUnreadableSnapshotIsReportedAndChangesNothing)
{
    Edit(QStringLiteral("a"));
    Edit(QStringLiteral("b"));
    // The first edit's snapshot is overwritten so that it fails to load; undo then shows dialog 50
    // and leaves the content and the undo position unchanged.
    QFile f(QString::fromStdString(session.Ring.SnapshotPath(1).string()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("BAD");
    f.close();
    session.Undo();
    EXPECT_EQ(window.Shown, (std::vector<int>{50}));
    EXPECT_EQ(window.Content, QStringLiteral("b"));
    EXPECT_EQ(session.Ring.UndoPosition, 2);
}

// Menu commands leave the focus in the field being typed into: save, save as
// and the close question commit it first, so that the file holds what the
// window shows; a refused entry writes nothing and keeps the window open.
TEST_F(ProjectSessionTest, SavingCommitsTheEntryBeingTyped)
{
    const QString file = Project(QStringLiteral("glider.zor"), QStringLiteral("v1"));
    const QString other = root + QStringLiteral("/projects/copy.ZOR");
    // Each case names a command, runs it, and gives the file it must write and the answers its
    // questions receive.
    const struct Case {
        const char *command;
        std::function<bool(TProjectSession &)> run;
        QString written;
        std::vector<int> answers;
    } cases[] = {
        {"save", [](TProjectSession &s) { return s.Save(); }, file, {}},
        {"save as", [](TProjectSession &s) { return s.SaveAs(); }, other, {}},
        {"close, saving", [](TProjectSession &s) { bool stop = false; return s.CloseQuery(false, stop); }, file,
         {mrYes}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        window.OpenChoice = file;
        window.SaveChoice = other;
        ASSERT_TRUE(session.Open());
        window.Shown.clear();
        // In the close case the yes is not used by the refused run, because no question is asked;
        // it stays in the queue for the second run.
        window.Answers = {c.answers.begin(), c.answers.end()};

        window.RefusePending = true;
        window.Pending = QStringLiteral("typed");
        EXPECT_FALSE(c.run(session));
        EXPECT_TRUE(window.Shown.empty()) << "no question after a refused entry";
        // A refused entry writes nothing: the opened file keeps v1 and the save-as target does not
        // exist.
        EXPECT_EQ(Read(c.written), c.written == file ? QStringLiteral("v1") : QStringLiteral("<missing>"));

        window.RefusePending = false;
        EXPECT_TRUE(c.run(session));
        EXPECT_EQ(Read(c.written), QStringLiteral("typed"));
        EXPECT_FALSE(session.SceneModified);
        // Restores v1 and removes the copy, so the next case starts from the same files.
        Project(QStringLiteral("glider.zor"), QStringLiteral("v1"));
        QFile::remove(other);
    }

    // The open commands drop the entry before they ask (it belongs to no
    // project): saving on their question writes the scene without it.
    ASSERT_TRUE(session.Open());
    Edit(QStringLiteral("edited"));
    // This entry is dropped before the question, so the save writes "edited". As before, yes saves
    // and Open returns false.
    window.Pending = QStringLiteral("typed");
    window.Answers = {mrYes};
    EXPECT_FALSE(session.Open());
    EXPECT_EQ(Read(file), QStringLiteral("edited"));

    // What a tool window holds typed stays with the project on screen: the
    // save on the question of open and new writes it, as the menu's save does.
    Edit(QStringLiteral("edited again"));
    // A tool-window entry is not dropped; it is committed by the save on the question, so the file
    // holds it instead of "edited again".
    window.ToolPending = QStringLiteral("tool typed");
    window.Answers = {mrYes};
    EXPECT_FALSE(session.Open());
    EXPECT_EQ(Read(file), QStringLiteral("tool typed"));
    Edit(QStringLiteral("edited once more"));
    // The same happens when New asks the question: the file other ends up holding the tool-window
    // text.
    window.ToolPending = QStringLiteral("tool typed for new");
    window.SaveChoice = other;
    window.Answers = {mrYes};
    session.New();
    EXPECT_EQ(Read(other), QStringLiteral("tool typed for new"));
}

TEST_F(ProjectSessionTest, CommandLineProject)
{
    // A missing command-line file returns false and shows no message.
    EXPECT_FALSE(session.OpenCommandLine(root + QStringLiteral("/projects/none.zor")));
    EXPECT_TRUE(window.Shown.empty()) << "a missing file: no message";
    const QString file = Project(QStringLiteral("start.zor"), QStringLiteral("start"));
    // A command-line open behaves like Open: the name comes from the file, the project is
    // unmodified, the ring restarts at 1 and the file goes to the front of the recent list.
    ASSERT_TRUE(session.OpenCommandLine(file));
    EXPECT_EQ(window.Name, QStringLiteral("start"));
    EXPECT_FALSE(session.SceneModified);
    EXPECT_EQ(session.Ring.UndoPosition, 1);
    EXPECT_EQ(session.RecentFiles.Files().front(), file.toStdString());
}

TEST_F(ProjectSessionTest, UndoDepthDialog)
{
    std::deque<QString> entries = {QStringLiteral("4"), QStringLiteral("x"), QStringLiteral("8")};
    // The callback is called once for each entry; the preset stays "50" after the defaults are
    // reset, even after an entry is refused.
    session.ChangeUndoFileCount([&](const QString &preset) -> std::optional<QString> {
        EXPECT_EQ(preset, QStringLiteral("50"));
        const QString e = entries.front();
        entries.pop_front();
        return e;
    });
    // "4" and "x" are each refused with their own message (22, then 23) before "8" is accepted and
    // stored.
    EXPECT_EQ(UndoFileCount, 8);
    EXPECT_EQ(window.Shown, (std::vector<int>{22, 23}));
}

} // namespace
