// Outside tools, the propeller program, the drive-design box, the link to
// the simulation companion and the transfer file.
#include "shell_fixture.h"

#include "Hauptfenster.h"
#include "OutsideTools.h"
#include "QtPrinting.h"
#include "Routinen.h"
#include "T_Szene.h"
#include "TransferFile.h"
#include "Zezizod_Fenster.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <clocale>
#include <memory>

namespace {

// The user's regional settings say German for as long as the guard lives.
class GermanLocale {
public:
    GermanLocale()
    {
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
            ADD_FAILURE() << "locale de_DE.UTF-8 is missing (scripts/deps.sh generates it)";
        InitPlatformDecimalSeparator();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~GermanLocale()
    {
        std::setlocale(LC_ALL, "C");
        InitPlatformDecimalSeparator();
        QLocale::setDefault(QLocale::c());
    }
};

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies the argument recorder to `path` (folders made as needed).
void InstallRecorder(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZAV_ARGV_RECORDER), path));
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}

}  // namespace

// ---------------------------------------------------------------- plain rules

TEST(OutsideTools, HandOverArgumentsKeepTheDecimalCommaInEveryLocale)
{
    const struct {
        double speed, thrust;
        const char *text;
    } cases[] = {
        {12.5, 3.21, "v=12,50000 F=3,21000"},
        {10.0, 0.0, "v=10,00000 F=0,00000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HandOverArguments(c.speed, c.thrust), QString(c.text));
    GermanLocale german;
    for (const auto &c : cases)
        EXPECT_EQ(HandOverArguments(c.speed, c.thrust), QString(c.text));
}

TEST(OutsideTools, ClimbAngleEntriesAndSteps)
{
    const struct {
        const char *text;
        int message;
        double value;
    } cases[] = {
        {"90", 0, 90.0},      {"0", 0, 0.0},       {"90.000001", 31, 0.0}, {"-0,5", 31, 0.0},
        {"45,5", 0, 45.5},    {"45.5", 0, 45.5},   {"abc", 2, 0.0},        {"", 2, 0.0},
        {"12.3456789", 0, 12.34568},
    };
    for (const auto &c : cases) {
        const TClimbAngleEntry e = ReadClimbAngle(QString::fromUtf8(c.text));
        EXPECT_EQ(e.Message, c.message) << c.text;
        if (c.message == 0) {
            EXPECT_DOUBLE_EQ(e.Value, c.value) << c.text;
        }
    }
    EXPECT_EQ(StepClimbAngle(90.0, true, 0.1), 90.0);
    EXPECT_EQ(StepClimbAngle(0.05, false, 0.1), 0.0);
    EXPECT_DOUBLE_EQ(StepClimbAngle(30.0, false, 0.1), 29.9);
}

TEST(OutsideTools, CompanionHandleTakesTheTextBetweenTheFirstTwoEquals)
{
    const struct {
        const char *message;
        const char *id;  // nullptr: ignored
    } cases[] = {
        {"CLIENT_HANDLE=4711", "4711"},
        {"CLIENT_HANDLE=47=11", "47"},
        {"CLIENT_HANDLE", nullptr},
        {"CLIENT_HANDLE=", nullptr},
        {"CLIENT_HANDLE=../../tmp/x", nullptr},
    };
    for (const auto &c : cases) {
        const auto id = CompanionHandle(QString::fromLatin1(c.message));
        EXPECT_EQ(id.has_value(), c.id != nullptr) << c.message;
        if (id && c.id) {
            EXPECT_EQ(*id, QString(c.id));
        }
    }
}

// ---------------------------------------------------------------- transfer file

TEST(TransferFile, EightTabLinesWithPointNumbersWhateverTheLocale)
{
    GermanLocale german;
    TFLUGZEUG a;
    a.AirDensity = 1.225;
    a.DragForce = 0.4321;
    a.FlightSpeed = 12.5;
    a.CW = 0.0234567;
    a.TotalArea = 0.61;
    a.TotalMass = 1.8;
    const QDateTime now(QDate(2026, 3, 7), QTime(14, 5, 9));
    const QStringList lines = TransferFileLines(a, now, QLocale());
    EXPECT_EQ(lines, (QStringList{"DATUM\t07.03.26", "ZEIT\t14.05.09", "RHO\t1.22500", "W[N]\t0.43210",
                                  "v[m/s]\t12.50000", "CW_GES\t0.02346", "F_GES[m^2]\t0.61000",
                                  "GESAMTMASSE[kg]\t1.80000"}));

    QTemporaryDir dir;
    const QString file = dir.filePath(TransferFileName);
    SaveTransferFile(file, lines);
    SaveTransferFile(file, lines);  // a second calculation replaces the file
    const QByteArray bytes = ReadAll(file);
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(bytes, (lines.join("\r\n") + "\r\n").toUtf8());

    // A link of that name in the project's folder (from an unpacked archive,
    // say) is replaced; the file it names stays as it was.
    const QString other = dir.filePath("eigene.txt");
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Daten des Benutzers");
    }
    QFile::remove(file);
    ASSERT_TRUE(QFile::link(other, file));
    SaveTransferFile(file, lines);
    EXPECT_FALSE(QFileInfo(file).isSymLink());
    EXPECT_EQ(ReadAll(file), bytes);
    EXPECT_EQ(ReadAll(other), QByteArray("Daten des Benutzers"));
}

TEST(TransferFile, FolderFallsBackToTheProgramFolder)
{
    QTemporaryDir current, projects, program;
    const QString gone = current.path() + "/deleted";
    const struct {
        QString current, projects, expected;
    } cases[] = {
        {"", "", program.path()},
        {current.path(), projects.path(), current.path()},
        {"", projects.path(), projects.path()},
        {gone, projects.path(), program.path()},
        {"", gone, program.path()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TransferFileFolder(c.current, c.projects, program.path()), c.expected)
            << c.current.toStdString();
}

// ---------------------------------------------------------------- the main window

namespace {

class MainWindowTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureAllForms();
        Form1->LoadLanguage();
        savedProgramFolder = ProgramFolder;
        savedCurrentProject = CurrentProjectFolder;
        savedProjects = ProjectsFolder;
        ASSERT_TRUE(Form1->LoadScene(QStringLiteral(ZAV_SOURCE_DIR "/data/Beispiele/Segler.zor")))
            << Form1->LastLoadError.toStdString();
        a = Szene->Aircraft.get();
        a->FlightSpeed = 12.5;
        a->RequiredThrust = 3.21;
        ResultsValid = true;
        SpinStep = 0.1;
        Form1->RefreshControls();
    }
    void TearDown() override
    {
        ResultsValid = false;
        ProgramFolder = savedProgramFolder;
        CurrentProjectFolder = savedCurrentProject;
        ProjectsFolder = savedProjects;
        qunsetenv("ZAV_ARGV_FILE");
        Form1->SimpleIPCClient1->Disconnect();
        Form1->SimpleIPCServer1->StopServer();
        Form1->Button43->SetEnabled(true);
    }
    // Commits `text` as typed into the main window's climb-angle field;
    // gives the text of the message shown, if any.
    QString CommitClimbAngle(const QString &text)
    {
        QString shown;
        WhenModal([&shown](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            shown = box->text();
            box->done(QMessageBox::Ok);
        });
        Form1->Edit54->SetText(text);
        Form1->Edit54->SetModified(true);
        Form1->Edit54Exit();
        QApplication::processEvents();
        return shown;
    }
    int Snapshots() const { return Form1->Project->Ring.HighestSnapshot(); }

    TFLUGZEUG *a = nullptr;
    QString savedProgramFolder, savedCurrentProject, savedProjects;
};

}  // namespace

TEST_F(MainWindowTools, DriveDesignBoxesFollowTheResults)
{
    GermanLocale german;
    a->ClimbAngle = 5.0;
    Form1->RefreshControls();
    for (TForm *w : {(TForm *)Form1, (TForm *)Form24}) {
        SCOPED_TRACE(w->objectName().toStdString());
        auto *angle = w->findChild<TEdit *>("Edit54");
        auto *thrust = w->findChild<TEdit *>("Edit55");
        EXPECT_TRUE(angle->isEnabled());
        EXPECT_EQ(angle->Text(), "5,00000");
        EXPECT_EQ(thrust->Text(), "3,21000");
        EXPECT_TRUE(w->findChild<TButton *>("Button7")->isEnabled());
        EXPECT_TRUE(w->findChild<TUpDown *>("UpDown49")->isEnabled());
        EXPECT_TRUE(w->findChild<TLabel *>("Label42")->isHidden());
    }
    // A calculation under way: shown, but no input (a commit would record
    // the calculation's passing state as an undo step).
    for (bool *running : {&CalculationRunning, &PolarSweepRunning}) {
        *running = true;
        Form1->RefreshControls();
        for (TForm *w : {(TForm *)Form1, (TForm *)Form24}) {
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_EQ(w->findChild<TEdit *>("Edit54")->Text(), "5,00000");
            EXPECT_TRUE(w->findChild<TLabel *>("Label42")->isHidden());
            for (const char *name : {"Edit54", "UpDown49", "Button7"})
                EXPECT_FALSE(w->findChild<QWidget *>(name)->isEnabled()) << name;
        }
        *running = false;
    }
    ResultsValid = false;
    Form1->RefreshControls();
    for (TForm *w : {(TForm *)Form1, (TForm *)Form24}) {
        SCOPED_TRACE(w->objectName().toStdString());
        auto *angle = w->findChild<TEdit *>("Edit54");
        EXPECT_FALSE(angle->isEnabled());
        EXPECT_EQ(angle->Text(), "");
        EXPECT_EQ(w->findChild<TEdit *>("Edit55")->Text(), "");
        EXPECT_FALSE(w->findChild<TButton *>("Button7")->isEnabled());
        EXPECT_FALSE(w->findChild<TUpDown *>("UpDown49")->isEnabled());
        auto *info = w->findChild<TLabel *>("Label42");
        EXPECT_FALSE(info->isHidden());
        EXPECT_EQ(info->text(), Form1->OutputText(80));
        EXPECT_FALSE(info->text().isEmpty());
    }
}

TEST_F(MainWindowTools, ClimbAngleCommitsRefusesAndRounds)
{
    const struct {
        const char *text;
        const char *message;  // part of the message shown; nullptr: taken
        double value;
    } cases[] = {
        {"90", nullptr, 90.0},
        {"90.000001", "Steigwinkel", 90.0},
        {"-0,5", "Steigwinkel", 90.0},
        {"45,5", nullptr, 45.5},
        {"45.5", nullptr, 45.5},
        {"abc", "keine gültige Zahl", 45.5},
    };
    for (const auto &c : cases) {
        const int before = Snapshots();
        const QString shown = CommitClimbAngle(QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(a->ClimbAngle, c.value) << c.text;
        if (c.message) {
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.message))) << c.text << ": " << shown.toStdString();
            EXPECT_EQ(Snapshots(), before) << c.text;
        } else {
            EXPECT_EQ(shown, QString()) << c.text;
            EXPECT_EQ(Snapshots(), before + 1) << c.text;
        }
    }
    // The thrust follows the angle: sine of the angle times weight plus drag.
    a->ComputeTotalMass();
    EXPECT_NEAR(a->RequiredThrust, std::sin(45.5 / 57.29577951308232) * a->TotalMass * 9.81 + a->DragForce,
                1e-9);

    // Leaving the field unchanged commits nothing.
    const int before = Snapshots();
    Form1->RefreshControls();
    Form1->Edit54Exit();
    EXPECT_EQ(Snapshots(), before);
}

TEST_F(MainWindowTools, ReturnInTheClimbAngleFieldCommitsIt)
{
    a->ClimbAngle = 5.0;
    Form1->RefreshControls();
    for (TForm *w : {(TForm *)Form1, (TForm *)Form24}) {
        SCOPED_TRACE(w->objectName().toStdString());
        auto *angle = w->findChild<TEdit *>("Edit54");
        const int before = Snapshots();
        angle->SetText(QStringLiteral("12"));
        angle->SetModified(true);
        QTest::keyClick(angle, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(a->ClimbAngle, 12.0);
        EXPECT_EQ(Snapshots(), before + 1);
        a->ClimbAngle = 5.0;
        Form1->RefreshControls();
    }
}

TEST_F(MainWindowTools, AClimbAngleRefusedInTheDriveWindowIsToldOverIt)
{
    // Told over the main window, the message gave the main window the
    // keyboard, and the correction typed next changed a field of the main
    // window.
    QWidget *over = nullptr;
    WhenModal([&over](QWidget *w) {
        over = w->parentWidget();
        qobject_cast<QMessageBox *>(w)->done(QMessageBox::Ok);
    });
    Form24->Edit54->SetText(QStringLiteral("abc"));
    Form24->Edit54->SetModified(true);
    EXPECT_FALSE(Form24->Edit54Exit());
    QApplication::processEvents();
    EXPECT_EQ(over, Form24);
    EXPECT_TRUE(Form24->Edit54->Modified());
    // Given up and the window opened anew: it shows the angle in force, not
    // the refused text (which then went unnoticed into the propeller
    // program's start).
    const QString angle = Form1->Edit54->Text();
    EXPECT_NE(angle, "abc");
    EXPECT_FALSE(Form1->Edit54->Modified());
    Form24->Hide();
    Form24->Show();
    EXPECT_EQ(Form24->Edit54->Text(), angle);
    EXPECT_FALSE(Form24->Edit54->Modified());
    Form24->Hide();
}

TEST_F(MainWindowTools, SpinButtonStaysWithinTheRangeAndTheWindowForwards)
{
    GermanLocale german;
    a->ClimbAngle = 90.0;
    Form1->RefreshControls();
    Form1->UpDown49->Click(TUDBtnType::btNext);
    EXPECT_EQ(a->ClimbAngle, 90.0);
    EXPECT_EQ(Form1->Edit54->Text(), "90,00000");

    Form24->UpDown49->Click(TUDBtnType::btPrev);
    EXPECT_DOUBLE_EQ(a->ClimbAngle, 89.9);

    // Its step comes from the step menu, which a right click on it opens.
    QToolButton *up = Form1->UpDown49->UpButton();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), up->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(up, &menu);
    EXPECT_TRUE(Form1->PopupMenu2->isVisible());
    Form1->PopupMenu2->close();
    EXPECT_EQ(Form24->Edit54->Text(), "89,90000");

    Form24->Edit54->SetText(QStringLiteral("12,5"));
    Form24->Edit54->SetModified(true);
    Form24->Edit54Exit();
    EXPECT_DOUBLE_EQ(a->ClimbAngle, 12.5);
    EXPECT_EQ(Form24->Edit55->Text(), Form1->Edit55->Text());
    EXPECT_FALSE(Form24->Edit54->Modified());

    // Leaving the window's field unchanged commits nothing.
    const int before = Snapshots();
    Form24->Edit54Exit();
    EXPECT_EQ(Snapshots(), before);

    // An angle typed there outlives the main window's refresh, which came
    // after work in the main window and wrote the model's angle over it.
    Form24->Edit54->SetText(QStringLiteral("7"));
    Form24->Edit54->SetModified(true);
    Form1->RefreshControls();
    EXPECT_EQ(Form24->Edit54->Text(), "7");
    Form24->Edit54Exit();
    EXPECT_DOUBLE_EQ(a->ClimbAngle, 7.0);

    // The window's spin steps from what is typed there; opened again, the
    // window shows the model, not text typed before it was closed.
    Form24->Edit54->SetText(QStringLiteral("5"));
    Form24->Edit54->SetModified(true);
    SpinStep = 1.0;
    Form24->UpDown49->Click(TUDBtnType::btNext);
    EXPECT_DOUBLE_EQ(a->ClimbAngle, 6.0);
    EXPECT_EQ(Form24->Edit54->Text(), Form1->Edit54->Text());
    Form24->Edit54->SetText(QStringLiteral("9"));
    Form24->Edit54->SetModified(true);
    Form24->Hide();
    Form24->Show();
    EXPECT_EQ(Form24->Edit54->Text(), Form1->Edit54->Text());
    EXPECT_FALSE(Form24->Edit54->Modified());
    Form24->Hide();
    SpinStep = 0.1;
}

TEST_F(MainWindowTools, PropellerProgramGetsExactlyOneArgument)
{
    QTemporaryDir root;
    const QString folder = root.path() + "/Pro gram \"x\" 'y'/";
    InstallRecorder(folder + "ZADAZARA_DEROR/Zezizod/Zezizod");
    const QString record = root.filePath("argv.txt");
    qputenv("ZAV_ARGV_FILE", record.toLocal8Bit());
    ProgramFolder = folder;
    {
        GermanLocale german;
        Form1->Button7Click();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 5000));
    EXPECT_EQ(ReadAll(record), QByteArray("1\nv=12,50000 F=3,21000\n"));

    // The drive-design window starts it the same way.
    QFile::remove(record);
    Form24->Button7->Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 5000));
    EXPECT_EQ(ReadAll(record), QByteArray("1\nv=12,50000 F=3,21000\n"));
}

TEST_F(MainWindowTools, WithoutToolsFolderNothingStartsAndNothingIsSaid)
{
    // The tools lie in the program folder itself, not in the tools folder
    // where the menu looks for them.
    QTemporaryDir folder;
    for (const char *name : {"Profilkonverter", "Handvektorisierer", "Modelleditor", "Einheitenrechner",
                             "EWD_Rechner", "Anstellwinkelrechner", "STL_Zentrierer", "Zezizod"})
        InstallRecorder(folder.filePath(name));
    const QString record = folder.filePath("argv.txt");
    qputenv("ZAV_ARGV_FILE", record.toLocal8Bit());
    ProgramFolder = folder.path() + "/";
    bool messageShown = false;
    WhenModal([&messageShown](QWidget *w) {
        messageShown = true;
        w->close();
    });
    for (TMenuItem *item : {Form1->MenuItem10, Form1->MenuItem11, Form1->MenuItem23, Form1->MenuItem8,
                            Form1->MenuItem18, Form1->MenuItem19, Form1->MenuItem22, Form1->MenuItem20})
        item->trigger();
    Form1->Button7Click();
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(record));
    EXPECT_FALSE(messageShown);
}

TEST_F(MainWindowTools, ProgramFolderToolRunsAlthoughPathHasOneOfTheSameName)
{
    QTemporaryDir folder, elsewhere;
    InstallRecorder(folder.filePath("EWD_Rechner"));
    const QString impostor = elsewhere.filePath("EWD_Rechner");
    {
        QFile f(impostor);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho wrong > \"$ZAV_ARGV_FILE\"\n");
    }
    QFile::setPermissions(impostor, QFile::permissions(impostor) | QFile::ExeOwner);
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", elsewhere.path().toLocal8Bit() + ":" + savedPath);
    const QString record = folder.filePath("argv.txt");
    qputenv("ZAV_ARGV_FILE", record.toLocal8Bit());
    ProgramFolder = folder.path() + "/";
    Form1->Button41->Click();
    qputenv("PATH", savedPath);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 5000));
    EXPECT_EQ(ReadAll(record), QByteArray("1\n\n"));  // one empty argument
}

TEST_F(MainWindowTools, CompanionLink)
{
    // No companion installed: the server listens all the same, under the
    // window's id.
    QTemporaryDir empty;
    ProgramFolder = empty.path() + "/";
    Form1->Button43Click();
    ASSERT_TRUE(Form1->SimpleIPCServer1->Active());
    const QString ourId = Form1->SimpleIPCServer1->ServerID;
    EXPECT_EQ(ourId, Form1->CompanionServerId());
    bool numeric = false;
    EXPECT_GT(ourId.toULongLong(&numeric), 0u);
    EXPECT_TRUE(numeric);

    // A fake companion: its own server, and a line to ours.
    const QString companionId = QStringLiteral("zavcompanion_%1").arg(QCoreApplication::applicationPid());
    QLocalServer companion;
    ASSERT_TRUE(companion.listen(IpcSocketPath(companionId)));
    QLocalSocket toUs;
    toUs.connectToServer(IpcSocketPath(ourId));
    ASSERT_TRUE(toUs.waitForConnected(1000));
    auto say = [&toUs](const char *line) {
        toUs.write(QByteArray(line) + '\n');
        toUs.flush();
    };
    say(qPrintable("CLIENT_HANDLE=" + companionId));
    ASSERT_TRUE(QTest::qWaitFor([] { return Form1->SimpleIPCClient1->Active(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return companion.hasPendingConnections(); }, 2000));
    QLocalSocket *fromUs = companion.nextPendingConnection();
    QByteArray received;
    auto receivedAfter = [&](auto &&action) {
        received.clear();
        action();
        (void)QTest::qWaitFor([&] { return received.count('\n') >= 6; }, 300);
        received += fromUs->readAll();
        return QString::fromUtf8(received).split('\n', Qt::SkipEmptyParts);
    };
    QObject::connect(fromUs, &QLocalSocket::readyRead, [&] { received += fromUs->readAll(); });

    {
        GermanLocale german;
        const QStringList lines = receivedAfter([] { Form1->RefreshControls(); });
        ASSERT_EQ(lines.size(), 6) << lines.join(" | ").toStdString();
        const QStringList keys{"SET_GF=", "SET_CA0=", "SET_E=", "SET_VST=", "SET_THETA0="};
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(lines[i].startsWith(keys[i])) << lines[i].toStdString();
        EXPECT_EQ(lines[3], "SET_VST=12,50000");
        EXPECT_EQ(lines[5], "RECHNEN");
    }
    ResultsValid = false;
    EXPECT_EQ(receivedAfter([] { Form1->RefreshControls(); }), QStringList());
    ResultsValid = true;
    std::unique_ptr<TFLUGZEUG> withWings = std::move(Szene->Aircraft);
    Szene->Aircraft = std::make_unique<TFLUGZEUG>();
    EXPECT_EQ(receivedAfter([] { Form1->RefreshControls(); }), QStringList());
    Szene->Aircraft = std::move(withWings);

    // A burst of link requests in one tick makes one connection, to the last.
    {
        QByteArray burst;
        for (int i = 0; i < 20; ++i)
            burst += "CLIENT_HANDLE=" + companionId.toUtf8() + '\n';
        toUs.write(burst);
        toUs.flush();
        ASSERT_TRUE(QTest::qWaitFor([&] { return companion.hasPendingConnections(); }, 2000));
        QTest::qWait(300);
        int connections = 0;
        while (QLocalSocket *s = companion.nextPendingConnection()) {
            ++connections;
            s->deleteLater();
        }
        EXPECT_EQ(connections, 1);
        EXPECT_TRUE(Form1->SimpleIPCClient1->Active());
    }

    say("CLIENT_ONLINE");
    EXPECT_TRUE(QTest::qWaitFor([] { return !Form1->Button43->isEnabled(); }, 2000));
    say("CLIENT_HANDLE");  // no id: ignored
    say("CLIENT_HANDLE=47=11");
    EXPECT_TRUE(QTest::qWaitFor([] { return Form1->SimpleIPCClient1->ServerID == "47"; }, 2000));
    EXPECT_FALSE(Form1->SimpleIPCClient1->Active());  // no server 47
    say("CLIENT_CLOSED");
    EXPECT_TRUE(QTest::qWaitFor([] { return !Form1->SimpleIPCServer1->Active(); }, 2000));
    EXPECT_TRUE(Form1->Button43->isEnabled());

    // Another copy of the program (on another display, with the same window
    // id) serves the name: the companion started with it reported to that
    // copy and was sent that copy's aircraft. (Here, in the one test that
    // serves this name, as test processes running beside each other share
    // the runtime folder and the window ids.)
    QTemporaryDir folder;
    InstallRecorder(folder.filePath("Phugoidsimulation"));
    const QString record = folder.filePath("argv.txt");
    qputenv("ZAV_ARGV_FILE", record.toLocal8Bit());
    ProgramFolder = folder.path() + "/";
    QLocalServer other;
    ASSERT_TRUE(other.listen(IpcSocketPath(ourId)));
    Form1->Button43Click();
    EXPECT_FALSE(Form1->SimpleIPCServer1->Active());
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(record)) << "started with a name another program serves";
    other.close();
    // Once the name is free again the companion starts as before.
    Form1->Button43Click();
    EXPECT_TRUE(Form1->SimpleIPCServer1->Active());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 5000));
    Form1->SimpleIPCServer1->StopServer();
}

TEST_F(MainWindowTools, TransferFileGoesToTheProjectFolderAndAFailureIsNotThrown)
{
    QTemporaryDir project;
    CurrentProjectFolder = project.path() + "/";
    Form1->WriteTransferFile();
    const QByteArray bytes = ReadAll(project.filePath(TransferFileName));
    EXPECT_EQ(bytes.count("\r\n"), 8);
    EXPECT_EQ(Form1->ListBox2->Items().size(), 8);

    // A folder in the file's place: the file cannot be written.
    QFile::remove(project.filePath(TransferFileName));
    ASSERT_TRUE(QDir(project.path()).mkpath(TransferFileName + "/inside"));
    Form1->StatusBar1->SetPanelText(2, QString());
    EXPECT_NO_THROW(Form1->WriteTransferFile());
    // The whole path (the file may be in the program's folder instead) and
    // the reason.
    const QString told = Form1->StatusBar1->PanelText(2);
    EXPECT_TRUE(told.contains(project.filePath(TransferFileName))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("keine gewöhnliche Datei"))) << told.toStdString();
    // Its name is fixed: no advice to save under another one.
    EXPECT_FALSE(told.contains(QStringLiteral("anderen Namen"))) << told.toStdString();
}
