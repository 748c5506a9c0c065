// The main window's project commands, undo buttons and settings menu, driven
// as the user does: menu items, buttons and the dialogs they open.
#include "shell_fixture.h"

#include "Eingabeformular.h"
#include "Hauptfenster.h"
#include "QtPrinting.h"
#include "T_Szene.h"
#include "T_Szene_Ergebnisse.h"
#include "Unit22.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <array>

#include <fstream>
#include <iterator>

namespace {

// Presses `button` in the next message box and records its text.
void AnswerMessage(QMessageBox::StandardButton button, QString *text = nullptr)
{
    // The handler is queued before the call that opens the box and runs when the next modal widget
    // appears; if that widget is not a message box, the assertion ends the handler without
    // pressing anything.
    WhenModal([button, text](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        if (text)
            *text = box->text();
        box->button(button)->click();
    });
}

// Each test starts and ends with no modified scene and no calculation marked as running. Both are
// globals that the close question and the command states read.
class MainWindowProject : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureAllForms();
        savedErrors = ErrorTexts;
        ErrorTexts.clear(); // no language loaded: the questions must still ask
        Form1->SceneModified = false;
        CalculationRunning = false;
    }
    void TearDown() override
    {
        ErrorTexts = savedErrors;
        Form1->SceneModified = false;
        CalculationRunning = false;
        // The flags are reset first, so the buttons are refreshed to match a scene with no changes
        // and no calculation. This runs before the next test checks which commands are enabled.
        Form1->UpdateProjectCommandStates();
    }
    QStringList savedErrors;
};

// With no snapshot taken yet, both undo (Button32) and redo (Button27) must be off. The undo
// folder's name starts with UNDO_REDO and the folder already exists under DataFolder.
TEST_F(MainWindowProject, EachInstanceHasItsUndoFolder)
{
    EXPECT_TRUE(UndoFolderName.startsWith(QStringLiteral("UNDO_REDO")));
    EXPECT_TRUE(QDir(DataFolder + UndoFolderName).exists());
    EXPECT_FALSE(Form1->Button32->isEnabled());
    EXPECT_FALSE(Form1->Button27->isEnabled());
}

// Three answers are checked in turn. Abort keeps the window and sets StopRequested. No lets the
// window close. A set BossKeyUsed lets it close with no dialog at all.
TEST_F(MainWindowProject, CloseQuestionAsksEvenWithoutLanguageTexts)
{
    Form1->SceneModified = true;
    QString shown;
    AnswerMessage(QMessageBox::Abort, &shown);
    bool canClose = true;
    // canClose goes in as true, so the false that comes back can only come from the Abort answer.
    Form1->FormCloseQuery(canClose);
    EXPECT_FALSE(canClose);
    EXPECT_TRUE(shown.contains(QStringLiteral("speichern")));
    // StopRequested is global and is set by every close query here, so it is cleared after each
    // case.
    EXPECT_TRUE(StopRequested);
    StopRequested = false;

    AnswerMessage(QMessageBox::No);
    // canClose still holds false from the Abort case, so the true expected below must be set by
    // the No answer itself.
    Form1->FormCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    StopRequested = false;

    BossKeyUsed = true;
    Form1->FormCloseQuery(canClose); // no dialog: the test would hang on one
    EXPECT_TRUE(canClose);
    BossKeyUsed = false;
    StopRequested = false;
}

// While a calculation of any kind is under way the aircraft is in a passing
// state; the close stops the calculation and asks only once it has ended.
TEST_F(MainWindowProject, CloseWaitsForTheCalculationUnderWay)
{
    // A kind of calculation is marked either by a bool flag or by a nesting depth counter. The
    // counter is raised and lowered by one rather than set, so an existing depth is kept.
    struct Case {
        const char *name;
        bool *flag;
        int *depth;
    };
    // Four kinds: a run, a handler at depth above zero, a polar sweep and a stability search. Each
    // must hold off the question in the same way.
    const Case cases[] = {{"run", &CalculationRunning, nullptr},
                          {"handler", nullptr, &CalculationHandlerDepth},
                          {"sweep", &PolarSweepRunning, nullptr},
                          {"stability search", &StabilitySearchRunning, nullptr}};
    Form1->SceneModified = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.flag)
            *c.flag = true;
        else
            ++*c.depth;
        bool asked = false;
        // Any modal widget counts as the question. Abort is pressed on a message box so that the
        // window stays open for the next case.
        WhenModal([&asked](QWidget *w) {
            asked = true;
            if (auto *box = qobject_cast<QMessageBox *>(w))
                box->button(QMessageBox::Abort)->click();
        });
        bool canClose = true;
        // While the calculation is marked, the query refuses to close. It also sets both stop
        // flags and leaves a close waiting, with no dialog yet.
        Form1->FormCloseQuery(canClose);
        EXPECT_FALSE(canClose);
        EXPECT_TRUE(StopRequested);
        EXPECT_TRUE(StabilityTestStop);
        EXPECT_TRUE(Form1->CloseWaitsForCalculation());
        // 120 ms of event loop gives a deferred question the chance to appear too early; none may
        // appear.
        QTest::qWait(120);
        EXPECT_FALSE(asked) << "asked while the calculation went on";

        // Ended: the waiting close asks ("Abbruch" keeps the window).
        if (c.flag)
            *c.flag = false;
        else
            --*c.depth;
        // Once the mark is cleared, the waiting close is polled for up to 500 × 10 ms, that is 5
        // s, before the question counts as missing.
        for (int i = 0; i < 500 && !asked; ++i)
            QTest::qWait(10);
        EXPECT_TRUE(asked);
        EXPECT_FALSE(Form1->CloseWaitsForCalculation());
        // Both stop flags are cleared so that the next kind starts from a clean state.
        StopRequested = false;
        StabilityTestStop = false;
    }
}

// The file dialog is answered with a file that is not a project. The current scene object, its
// name and the project folder must all survive the failed load.
TEST_F(MainWindowProject, AnUnreadableFileKeepsTheCurrentProject)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kaputt.zor"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no project\n");
    f.close();
    if (!Szene)
        Szene = new TSZENE();
    TSZENE *before = Szene;
    Szene->Name = "Mein Segler";
    QString message;
    WhenModal([&](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        // This is queued inside the dialog's handler, so it answers the error box that appears
        // after the dialog closes.
        AnswerMessage(QMessageBox::Ok, &message);
        dialog->selectFile(file);
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    });
    Form1->Flugzeugladen1->trigger();
    EXPECT_EQ(Szene, before);
    EXPECT_EQ(Szene->Name, "Mein Segler");
    EXPECT_TRUE(message.contains(QStringLiteral("nicht gelesen"))) << message.toStdString();
    // The folder may be empty or point anywhere, but not into the directory of the failed file.
    EXPECT_TRUE(CurrentProjectFolder.isEmpty() || !CurrentProjectFolder.startsWith(dir.path()));
}

// The loop runs No first, then Yes, against the same "Other.ZOR". No must leave its content
// untouched and Yes must replace it. Neither answer may create a file literally named "Other".
TEST_F(MainWindowProject, SaveAsAsksBeforeReplacingAFileWhoseNameGotTheExtension)
{
    // The dialog asked about the name as typed ("Other"); the project was
    // then written to "Other.ZOR", replacing that project without a word.
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("Other.ZOR"));
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("another project\n");
    f.close();
    if (!Szene)
        Szene = new TSZENE();
    if (!Szene->Aircraft)
        Szene->Aircraft = std::make_unique<TFLUGZEUG>();
    // The name and folder are kept so they can be put back after the saves below.
    const std::string name = Szene->Name;
    const QString folder = CurrentProjectFolder;
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(answer);
        QString asked;
        WhenModal([&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(dialog, nullptr);
            AnswerMessage(answer, &asked);
            dialog->selectFile(dir.filePath(QStringLiteral("Other")));
            static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
        });
        Form1->Flugzeugspeichernunter1->trigger();
        EXPECT_TRUE(asked.contains(QStringLiteral("existiert bereits"))) << qPrintable(asked);
        // The file is reopened each round to read what is on disk after that answer.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray content = f.readAll();
        f.close();
        if (answer == QMessageBox::No)
            EXPECT_EQ(content, "another project\n");
        else
            EXPECT_NE(content, "another project\n");
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Other"))));
    Szene->Name = name;
    CurrentProjectFolder = folder;
    Form1->UpdateCaption();
}

// While CalculationRunning is set, New, load, undo and redo are off. Only New and load are checked
// afterwards, because undo and redo also depend on the snapshot ring.
TEST_F(MainWindowProject, ReplacingCommandsAreDisabledDuringACalculation)
{
    CalculationRunning = true;
    Form1->RefreshControls();
    EXPECT_FALSE(Form1->Button6->isEnabled());
    EXPECT_FALSE(Form1->Flugzeugladen1->isEnabled());
    EXPECT_FALSE(Form1->Button32->isEnabled());
    EXPECT_FALSE(Form1->Button27->isEnabled());
    CalculationRunning = false;
    Form1->RefreshControls();
    EXPECT_TRUE(Form1->Button6->isEnabled());
    EXPECT_TRUE(Form1->Flugzeugladen1->isEnabled());
}

TEST_F(MainWindowProject, CheckItemsToggleOncePerClick)
{
    // Each path toggles the item exactly once: trigger() flips it, and Click() flips it back to
    // the starting state.
    const bool before = Form1->MarkierungsbalkenalsKreuz1->Checked();
    Form1->MarkierungsbalkenalsKreuz1->trigger();
    EXPECT_NE(Form1->MarkierungsbalkenalsKreuz1->Checked(), before);
    Form1->MarkierungsbalkenalsKreuz1->Click();
    EXPECT_EQ(Form1->MarkierungsbalkenalsKreuz1->Checked(), before);
}

// DataFolder points to a temporary directory, so the settings file here is written and read apart
// from the real one. The language list holds "DEUTSCH" twice: the menu gets one item per entry,
// duplicates included.
TEST_F(MainWindowProject, SettingsRoundTripThroughTheWindow)
{
    QTemporaryDir dir;
    const QString savedData = DataFolder;
    const QStringList savedLanguages = AvailableLanguages;
    DataFolder = dir.path() + QLatin1Char('/');
    AvailableLanguages = {QStringLiteral("DEUTSCH"), QStringLiteral("DEUTSCH")};
    Form1->N3DZoominvertieren1->SetChecked(true);
    Form1->SaveSettings();
    Form1->N3DZoominvertieren1->SetChecked(false);
    // The list is cleared before loading, so the two menu items can only come from the file that
    // was written.
    AvailableLanguages.clear();
    Form1->LoadSettings();
    EXPECT_TRUE(Form1->N3DZoominvertieren1->Checked());
    ASSERT_EQ(Form1->Sprachen1->Count(), 2) << "one menu item per listed language";
    EXPECT_EQ(Form1->Sprachen1->Items(1)->Caption(), QStringLiteral("DEUTSCH"));

    Form1->N3DZoominvertieren1->SetChecked(false);
    DataFolder = savedData;
    AvailableLanguages = savedLanguages;
}

TEST_F(MainWindowProject, TheThreadCountIsOneWhateverTheSettingsSay)
{
    QTemporaryDir dir;
    const QString savedData = DataFolder;
    DataFolder = dir.path() + QLatin1Char('/');
    // The temporary stream is flushed and closed at the end of this statement, before LoadSettings
    // reads the file. Although it asks for 6 threads, the count stays 1 and the field is disabled.
    std::ofstream(QString(DataFolder + "Zavidedu.ini").toStdString()) << "Anzahl Threads=6\r\n";
    Form1->LoadSettings();
    EXPECT_EQ(Form1->ThreadCount, 1);
    // The field says so and takes no other number.
    EXPECT_EQ(Form1->SpinEdit1->value(), 1);
    EXPECT_FALSE(Form1->SpinEdit1->isEnabled());
    DataFolder = savedData;
}

TEST_F(MainWindowProject, ASettingsFileThatCannotBeWrittenIsReported)
{
    const QString savedData = DataFolder;
    // The folder does not exist, so writing Zavidedu.ini fails. The expected outcome is a message
    // box naming the file, not an exception.
    DataFolder = QStringLiteral("/nonexistent/zavidedu/");
    QString shown;
    WhenModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    Form1->SaveSettings(); // must not throw out of the close handler
    EXPECT_TRUE(shown.contains(QStringLiteral("Zavidedu.ini")));
    DataFolder = savedData;
}

// The handler calls itself. On Form6 it types the next entry, and on a message box it presses OK
// and waits for Form6 again. The first entry, 4, is refused with a message, the question returns,
// and 12 is taken, so two entries get used.
TEST_F(MainWindowProject, UndoDepthAsksAgainUntilValid)
{
    const int saved = UndoFileCount;
    std::vector<QString> entries = {QStringLiteral("4"), QStringLiteral("12")};
    size_t next = 0;
    std::function<void(QWidget *)> answer = [&](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            box->button(QMessageBox::Ok)->click();
            WhenModal(answer);
            return;
        }
        ASSERT_EQ(w, Form6);
        Form6->Edit1->SetText(entries[next++]);
        // The next handler is queued before the click, because the click leads to the next modal
        // while this handler is still running.
        if (next < entries.size())
            WhenModal(answer);
        Form6->Button1->click();
    };
    WhenModal(answer);
    Form1->AnzahlUndoFiles1->trigger();
    EXPECT_EQ(UndoFileCount, 12);
    EXPECT_EQ(next, 2u);
    UndoFileCount = saved;
}

// Opening the example gives an unmodified scene with undo off. Then edit, snapshot, undo and redo
// move Position.x between x0 and x0 + 1.5. A New after "No" then shows that undo reaches back
// across projects.
TEST_F(MainWindowProject, OpenEditUndoRedoWithARealProject)
{
    const QString example = QStringLiteral(ZAV_SOURCE_DIR "/data/Beispiele/Segler.zor");
    ASSERT_TRUE(QFile::exists(example));
    Form1->OpenRecentProject(example);
    ASSERT_TRUE(Szene && Szene->Aircraft);
    EXPECT_EQ(Szene->Name, "Segler");
    EXPECT_FALSE(Form1->SceneModified);
    EXPECT_TRUE(Form1->Caption().endsWith(QStringLiteral("Segler.ZOR")));
    EXPECT_FALSE(Form1->Button32->isEnabled());
    const double x0 = Szene->Aircraft->Position.x;

    Szene->Aircraft->Position.x = x0 + 1.5; // an edit
    // Taking a snapshot marks the scene modified and turns undo on, as a committed field edit
    // would.
    Form1->PushUndoSnapshot();
    EXPECT_TRUE(Form1->SceneModified);
    EXPECT_TRUE(Form1->Button32->isEnabled());

    Form1->Button32->click();
    EXPECT_DOUBLE_EQ(Szene->Aircraft->Position.x, x0);
    EXPECT_EQ(Szene->Name, "Segler") << "undo keeps the name";
    EXPECT_TRUE(Form1->Button27->isEnabled());
    Form1->Button27->click();
    EXPECT_DOUBLE_EQ(Szene->Aircraft->Position.x, x0 + 1.5);
    EXPECT_FALSE(Form1->Button27->isEnabled());

    // "Neu" after answering "No" to the save question.
    AnswerMessage(QMessageBox::No);
    Form1->Button6->click();
    EXPECT_EQ(Szene->Name, "Noname");
    // A new project gets its fixed defaults: z of 2, a view angle of 20 and a visible origin. It
    // also counts as modified.
    EXPECT_DOUBLE_EQ(Szene->Aircraft->Position.z, 2.0);
    EXPECT_DOUBLE_EQ(Szene->Aircraft->ViewAngles.x, 20.0);
    EXPECT_TRUE(Szene->Aircraft->OriginVisible);
    EXPECT_TRUE(Form1->SceneModified);
    EXPECT_TRUE(Form1->Caption().endsWith(QStringLiteral("Noname.ZOR")));
    Form1->Button32->click();
    EXPECT_DOUBLE_EQ(Szene->Aircraft->Position.x, x0 + 1.5) << "undo reaches back into the previous project";
    // The modified flag and the project folder are cleared so that later tests start with no open
    // project of their own.
    Form1->SceneModified = false;
    CurrentProjectFolder.clear();
}

TEST_F(MainWindowProject, ANewProjectSavedAfterAnOpenedOneHasNoneOfItsFlapGroups)
{
    Form1->OpenRecentProject(QStringLiteral(ZAV_SOURCE_DIR "/data/Beispiele/Segler.zor"));
    ASSERT_TRUE(Szene && Szene->Aircraft);
    // The example must have more than one flap group panel, so that a leftover group would be
    // visible after New.
    ASSERT_GT(Form1->SceneControls.GroupPanels.size(), 1u) << "the example has flap groups";
    Form1->Button6->click(); // just opened: no save question

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("neu.zor"));
    Form1->SaveScene(file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("KLAPPENGRUPPE"));
    // After New only panel 0 remains, and the saved file has no KLAPPENGRUPPE key.
    EXPECT_EQ(Form1->SceneControls.GroupPanels, (std::vector<int>{0}));
    Form1->SceneModified = false;
    CurrentProjectFolder.clear();
}

TEST_F(MainWindowProject, TheCalculationBoxesGoIntoTheProjectAndComeBack)
{
    Form1->OpenRecentProject(QStringLiteral(ZAV_SOURCE_DIR "/data/Beispiele/Segler.zor"));
    ASSERT_TRUE(Szene && Szene->Aircraft);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Kaesten.zor"));
    const struct {
        bool single, complete, bubble;
    } cases[] = {{true, false, true}, {false, true, false}};
    for (const auto &c : cases) {
        // Two cases set the three boxes to opposite states, so each key is seen as both TRUE and
        // FALSE.
        Form1->CheckBox1->SetChecked(c.single);
        Form1->CheckBox5->SetChecked(c.complete);
        // CheckBox6 is clicked, not set, so that its handler updates BubbleDragEnabled. A second
        // click corrects the state if the first one landed wrong.
        Form1->CheckBox6->click();
        if (Form1->CheckBox6->Checked() != c.bubble)
            Form1->CheckBox6->click();
        EXPECT_EQ(BubbleDragEnabled, c.bubble) << "the box switches the bubble drag";
        Form1->SaveScene(file);
        std::ifstream in(file.toStdString(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The file writes these flags as upper-case TRUE or FALSE, each followed by CRLF.
        const auto flag = [](bool b) { return std::string(b ? "TRUE" : "FALSE"); };
        EXPECT_NE(text.find("NACHLAUFKORREKTUR=" + flag(c.single) + "\r\n"), std::string::npos);
        EXPECT_NE(text.find("NACHLAUFKORREKTUR_KOMPLETT=" + flag(c.complete) + "\r\n"), std::string::npos);
        EXPECT_NE(text.find("BLASENWIDERSTAND_RECHNEN=" + flag(c.bubble) + "\r\n"), std::string::npos);

        // Read back after the boxes were changed: the file's states return.
        Form1->CheckBox1->SetChecked(!c.single);
        Form1->CheckBox5->SetChecked(!c.complete);
        // All three boxes are flipped away from the saved states, so the checks after LoadScene
        // can only pass if the file restored them.
        Form1->CheckBox6->click();
        ASSERT_TRUE(Form1->LoadScene(file));
        EXPECT_EQ(Form1->CheckBox1->Checked(), c.single);
        EXPECT_EQ(Form1->CheckBox5->Checked(), c.complete);
        EXPECT_EQ(Form1->CheckBox6->Checked(), c.bubble);
        EXPECT_EQ(BubbleDragEnabled, c.bubble);
    }
    // This puts back the state the other tests expect: both correction boxes off, and the bubble
    // box and bubble drag on.
    Form1->CheckBox1->SetChecked(false);
    Form1->CheckBox5->SetChecked(false);
    Form1->CheckBox6->SetChecked(true);
    BubbleDragEnabled = true;
    Form1->SceneModified = false;
}

// "Flugszene speichern" from the menu leaves the focus where it was: the
// value being typed into a field, or into a polar table cell, is committed
// and saved with the project; a refused one shows its message and writes
// nothing.
TEST_F(MainWindowProject, SaveTakesTheValueBeingTyped)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Segler.zor"));
    // The example is copied into a temporary directory so that the saves below never touch the
    // original.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZAV_SOURCE_DIR "/data/Beispiele/Segler.zor"), file));
    Form1->OpenRecentProject(file);
    ASSERT_TRUE(Szene && Szene->Aircraft);
    Form1->show();
    Form1->activateWindow();
    // The window must be active for the focus and the typed keys to reach Edit21.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    // Returns the file's current text, or an empty string if it cannot be read.
    auto saved = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };

    Form1->PageControl2->SetActivePage(Form1->TabSheet5);
    Form1->Edit21->setFocus();
    Form1->Edit21->selectAll();
    // "2.5" replaces the selected text while the focus stays in the field. Saving must commit it
    // as 2.500000 and clear the modified mark.
    QTest::keyClicks(Form1->Edit21, "2.5");
    ASSERT_EQ(QApplication::focusWidget(), Form1->Edit21);
    Form1->Flugzeugspeichern1Click();
    EXPECT_TRUE(saved().contains(QStringLiteral("ZUSAETZLICHE MASSEN=2.500000")));
    EXPECT_FALSE(Form1->SceneModified);

    Form1->PageControl2->SetActivePage(Form1->TabSheet18);
    Form1->PageControl4->SetActivePage(Form1->TabSheet19);
    TStringGrid *grid = Form1->StringGrid1;
    // If the cell was already current, setCurrentCell opens no editor, so editItem opens one
    // explicitly. Then the editor, not the grid, must hold the focus.
    auto typeIntoCell = [grid](const char *text) {
        grid->setFocus();
        grid->setCurrentCell(1, 2); // opens the editor when the cell changes
        if (QApplication::focusWidget() == grid)
            grid->editItem(grid->item(1, 2));
        QWidget *editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != grid && grid->isAncestorOf(editor)) << "a cell editor is open";
        QTest::keySequence(editor, QKeySequence::SelectAll);
        QTest::keyClicks(editor, text);
    };
    typeIntoCell("9");
    Form1->Flugzeugspeichern1Click();
    // The 9 typed into cell (1, 2) appears as 9.000000 in the saved polar line.
    EXPECT_TRUE(saved().contains(QStringLiteral("GESAMTPOLARBERECHNUNG_HAUPT0=2 -4.000000 9.000000")));

    const QString before = saved();
    // A cell value of "x" is refused: its message box is answered with OK, and the file must stay
    // byte for byte as before.
    typeIntoCell("x");
    AnswerMessage(QMessageBox::Ok);
    Form1->Flugzeugspeichern1Click();
    EXPECT_EQ(saved(), before) << "a refused cell writes nothing";
    Form1->SceneModified = false;
    Form1->PageControl2->SetActivePage(Form1->TabSheet5);
    CurrentProjectFolder.clear();
}

// Opens a copy of the example named `name` in `dir` as the command line does.
QString OpenCopyOfTheExample(const QTemporaryDir &dir, const QString &name)
{
    // EXPECT is used instead of ASSERT because a gtest ASSERT can only be used in a function
    // returning void.
    const QString file = dir.filePath(name);
    EXPECT_TRUE(QFile::copy(QStringLiteral(ZAV_SOURCE_DIR "/data/Beispiele/Segler.zor"), file));
    // The path is set as the command line's project, then opened the same way start-up does.
    Form1->CommandLineProject = file;
    Form1->OpenCommandLineProject();
    return file;
}

} // namespace

TEST_F(MainWindowProject, AnAmpersandInARecentFileIsShownAsItStands)
{
    // The menu took "&" for the mark of a shortcut key: "Säge & Co.zor"
    // showed as "Säge _Co.zor".
    QTemporaryDir dir;
    const QString file = OpenCopyOfTheExample(dir, QStringLiteral("Säge & Co.zor"));
    ASSERT_EQ(Szene->Name, "Säge & Co");
    // The menu as it stands now: items of earlier lists may wait for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto *item = Form1->findChild<QAction *>(QStringLiteral("RecentFile1"));
    ASSERT_TRUE(item);
    // The "&1 " prefix keeps the shortcut. Each "&" in the path is doubled so the menu shows it as
    // a single "&", for example "Säge & Co.zor" becomes "Säge && Co.zor".
    EXPECT_EQ(item->text(), QStringLiteral("&1 ") + QString(file).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

TEST_F(MainWindowProject, ARecentProjectDeletedWhileRunningIsNoLongerOffered)
{
    QTemporaryDir dir;
    const QString file = OpenCopyOfTheExample(dir, QStringLiteral("weg.zor"));
    // Deferred deletions are flushed first so that stale actions are not counted. Then the File
    // submenu is searched for a RecentFile action ending with the path.
    auto offered = [file] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QAction *a : Form1->Datei1->SubMenu()->actions())
            if (a->objectName().startsWith(QStringLiteral("RecentFile")) && a->text().endsWith(file))
                return true;
        return false;
    };
    ASSERT_TRUE(offered());
    ASSERT_TRUE(QFile::remove(file));
    emit Form1->Datei1->SubMenu()->aboutToShow(); // the menu opens
    // Opening the menu checks the listed files, so the removed one disappears from the list.
    EXPECT_FALSE(offered());
}

// The climb angle and the sweep's first and last angle are set, then a snapshot is taken, and a
// second snapshot follows a mass edit. The first undo keeps the three values, the second restores
// the earlier ones, and redo brings the changed ones back.
TEST_F(MainWindowProject, UndoAndRedoKeepTheValuesTheFileHasNoKeyFor)
{
    // The project file has no key for the drive's climb angle nor for the
    // polar sweep's angle range: every undo or redo read them back as level
    // flight and 0 to 5 degrees, also when it undid another change.
    Form1->OpenRecentProject(QStringLiteral(ZAV_SOURCE_DIR "/data/Beispiele/Segler.zor"));
    ASSERT_TRUE(Szene && Szene->Aircraft);
    auto kept = [] {
        const TFLUGZEUG &a = *Szene->Aircraft;
        return std::array{a.ClimbAngle, a.PolarAlphaFirst, a.PolarAlphaLast};
    };
    const auto before = kept();
    Szene->Aircraft->ClimbAngle = 10.0;
    Szene->Aircraft->PolarAlphaFirst = -3.0;
    Szene->Aircraft->PolarAlphaLast = 9.0;
    const auto changed = kept();
    Form1->PushUndoSnapshot(); // as the fields' commits do
    Szene->Aircraft->ExtraMass += 0.1;
    Form1->PushUndoSnapshot();
    Form1->Button32->click();
    EXPECT_EQ(kept(), changed) << "an unrelated undo keeps them";
    // The field shows the restored first sweep angle of -3 with five decimals.
    EXPECT_EQ(Form1->Edit66->Text(), "-3.00000");
    Form1->Button32->click();
    EXPECT_EQ(kept(), before) << "undoing their own change brings back the ones before";
    Form1->Button27->click();
    EXPECT_EQ(kept(), changed);

    // A full ring drops its oldest snapshot and renumbers the others; the
    // kept angles move with them.
    const int depth = UndoFileCount;
    // With a depth of 3 and five snapshots at angles 1 to 5, only 3, 4 and 5 remain. Undo reaches
    // 4, then 3, and then has nothing older.
    UndoFileCount = 3;
    // The ring is emptied so that only the five snapshots below are in it.
    Form1->Project->DeleteUndoFiles();
    for (const double angle : {1.0, 2.0, 3.0, 4.0, 5.0}) {
        Szene->Aircraft->ClimbAngle = angle;
        Form1->PushUndoSnapshot();
    }
    for (const double angle : {4.0, 3.0}) {
        Form1->Button32->click();
        EXPECT_EQ(Szene->Aircraft->ClimbAngle, angle);
    }
    EXPECT_FALSE(Form1->Button32->isEnabled());
    UndoFileCount = depth;
    // The later tests count snapshots from an empty ring.
    Form1->Project->DeleteUndoFiles();
}
