// The language switch over a language folder made for the test, the help
// pages with a recorder in place of the desktop's viewer, and the boss key.
#include "shell_fixture.h"

#include "EndSignals.h"
#include "HelpPages.h"
#include "Hauptfenster.h"
#include "Gesamtpolarfenster.h"
#include "Infofenster.h"
#include "Klappengruppen_Manager_Fenster.h"
#include "Keys.h"
#include "PropertyAccess.h"
#include "ScreenElements.h"
#include "T_Szene.h"
#include "TextFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

namespace {

class LanguageAndHelp : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureAllForms();
        ASSERT_TRUE(dir.isValid());
        savedProgramFolder = ProgramFolder;
        savedDataFolder = DataFolder;
        savedLanguage = CurrentLanguage;
        savedOpener = HelpPageOpener;
        savedHelpPage = HelpPage;
        ProgramFolder = dir.path() + "/";
        DataFolder = ProgramFolder;
        HelpPageOpener = [this](const QString &path) {
            opened << path;
            return true;
        };
        for (QObject *o : {(QObject *)Form1->Button3, (QObject *)Form1->Button5, (QObject *)Form1->Button49,
                           (QObject *)Form1->Info1, (QObject *)Form9, (QObject *)Form1->Button33,
                           (QObject *)Form1->GroupBox15})
            captions[o] = o->property("Caption").toString();
        width = Form1->Button6->width();
        hint = Form1->Button3->Hint();
        Language("ENGLISH", {"FORM1.BUTTON3.CAPTION=Section"}, {{"index.html", "<p>Help</p>"}});
    }
    void TearDown() override
    {
        for (auto it = captions.begin(); it != captions.end(); ++it)
            it.key()->setProperty("Caption", it.value());
        Form1->Button6->resize(width, Form1->Button6->height());
        Form1->Button3->SetHint(hint);
        ProgramFolder = savedProgramFolder;
        DataFolder = savedDataFolder;
        CurrentLanguage = savedLanguage;
        HelpPageOpener = savedOpener;
        HelpPage = savedHelpPage;
        Form1->LoadLanguage();
        Form1->SetPolarGridTitles();
        BossKeyCode = 0;
    }
    // A language folder with its screen elements, numbered texts and help pages.
    void Language(const QString &name, const QStringList &elements, const QMap<QString, QString> &pages = {},
                  const QString &outputTexts = {})
    {
        const QString root = ProgramFolder + "DAZEZUVI_ZAD/" + name + "/";
        for (const char *sub : {"Bildschirmelemente", "Fehlertexte", "Ausgabetexte", "Hilfe"})
            QDir().mkpath(root + sub);
        Write(root + "Bildschirmelemente/Bildschirmelemente.txt", elements.join("\r\n"));
        Write(root + "Ausgabetexte/Ausgabetexte.txt",
              "[84]\r\nTEXT=Quick help of " + name + "\r\n[ENDE]\r\n" + outputTexts);
        Write(root + "Fehlertexte/Fehlertexte.txt", "");
        for (auto it = pages.begin(); it != pages.end(); ++it)
            Write(root + "Hilfe/" + it.key(), it.value());
    }
    static void Write(const QString &path, const QString &text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    // The test language loaded, and `scene` with a new aircraft in place of
    // the program's scene (kept in SavedScene) in the shown main window.
    void UseScene(TSZENE &scene, const std::string &name)
    {
        Language("ENGLISH", {}, {{"index.html", "i"}});
        ASSERT_EQ(Load("ENGLISH"), "");
        SavedScene = Szene;
        scene.Name = name;
        scene.Aircraft = std::make_unique<TFLUGZEUG>();
        Szene = &scene;
        Form1->Show();
    }
    // Loads `language`; the text of the message shown on the way, if any.
    QString Load(const QString &language)
    {
        QString shown;
        WhenModal([&shown](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            shown += box->text();
            box->done(QMessageBox::Ok);
        });
        CurrentLanguage = language;
        Form1->LoadLanguage();
        // Without a message its answer stays behind for the test's next one.
        DropPendingModalAnswers();
        return shown;
    }

    QTemporaryDir dir;
    QString savedProgramFolder, savedDataFolder, savedLanguage, savedHelpPage, hint;
    std::function<bool(const QString &)> savedOpener;
    QMap<QObject *, QString> captions;
    TSZENE *SavedScene = nullptr;
    int width = 0;
    QStringList opened;
};

TEST_F(LanguageAndHelp, SwitchingBackToGermanRestoresEveryTextTheGermanFileNames)
{
    // A text the new language's file does not name keeps the old language's:
    // with a German file that named nothing, a switch back from another
    // language left every caption and hint in that language.
    QFile german(QStringLiteral(ZAV_SOURCE_DIR "/data/DAZEZUVI_ZAD/DEUTSCH/Bildschirmelemente/Bildschirmelemente.txt"));
    ASSERT_TRUE(german.open(QIODevice::ReadOnly));
    QStringList entries, marked;
    for (const QString &line : QString::fromUtf8(german.readAll()).split(QStringLiteral("\r\n")))
        if (const qsizetype eq = line.indexOf('='); eq > 0) {
            entries << line;
            marked << line.left(eq + 1) + "X" + line.mid(eq + 1);
        }
    ASSERT_GT(entries.size(), 500);
    Language("XSPRACHE", marked);
    Language("DEUTSCH", entries);
    ASSERT_EQ(Load("XSPRACHE"), "");
    ASSERT_TRUE(Form1->Button33->Caption().startsWith('X'));
    // The flap-group manager's rows, made before the switch, follow their template.
    Tpanel *row = Form12->GroupPanels.front();
    EXPECT_EQ(row->Button2->text(), QStringLiteral("XReset ,0°"));
    ASSERT_EQ(Load("DEUTSCH"), "");
    EXPECT_EQ(row->Button2->text(), QStringLiteral("Reset ,0°"));
    int checked = 0;
    for (const QString &line : std::as_const(entries)) {
        const qsizetype eq = line.indexOf('=');
        QStringList path = line.left(eq).split('.');
        const QString property = path.takeLast();
        QObject *component = Application().FindForm(path.takeFirst());
        for (const QString &name : std::as_const(path))
            component = FindChildComponent(component, name);
        ASSERT_NE(component, nullptr) << qPrintable(line);
        const QMetaProperty p = FindPublishedProperty(component, property);
        ASSERT_TRUE(p.isValid()) << qPrintable(line);
        EXPECT_EQ(p.read(component).toString(), ExpandLineBreaks(line.mid(eq + 1))) << qPrintable(line);
        ++checked;
    }
    EXPECT_EQ(checked, entries.size());
}

TEST_F(LanguageAndHelp, ScreenElementLinesSetTextsAndPlacesOnly)
{
    const int tag = Form1->Button3->Tag();
    const bool visible = Form1->Button3->Visible();
    Language("ENGLISH", {
                            "FORM1.BUTTON3.CAPTION=Start",
                            "form1.button49.caption=K G M",
                            "FORM1.BUTTON5.CAPTION=Two#13#10lines",
                            "FORM1.NOSUCHBUTTON.CAPTION=x",
                            "FORM1.BUTTON3.VISIBLE=False",     // a switch: not a language file's
                            "FORM1.BUTTON3.TAG=7",             // a tag steers handlers
                            "FORM1.BUTTON3.HINT=",             // empty: unchanged
                            "FORM1.INFO1.CAPTION=About",       // a menu item
                            "FORM9.CAPTION=Total polars",
                            " FORM1 . BUTTON6 . WIDTH =120",
                            "a comment without an equals sign",
                            "FORM1.BUTTON3.NOSUCHPROPERTY=x",  // stops the file here
                            "FORM1.BUTTON5.CAPTION=never",
                        });
    const QString shown = Load("ENGLISH");
    EXPECT_EQ(Form1->Button3->Caption(), "Start");
    EXPECT_EQ(Form1->Button49->Caption(), "K G M");
    EXPECT_EQ(Form1->Button5->Caption(), "Two\r\nlines");
    EXPECT_EQ(Form1->Button3->Visible(), visible);
    EXPECT_EQ(Form1->Button3->Tag(), tag);
    EXPECT_EQ(Form1->Button3->Hint(), hint);
    EXPECT_EQ(Form1->Info1->Caption(), "About");
    EXPECT_EQ(Form9->Caption(), "Total polars");
    EXPECT_EQ(Form1->Button6->width(), 120);
    EXPECT_EQ(shown, LanguageFolderMessage("ENGLISH").replace('\r', '\n')) << "shown as lines";
    EXPECT_TRUE(shown.startsWith("The document folder for the selected language ENGLISH could not be found !"));
    EXPECT_EQ(Form1->OutputText(84), "Quick help of ENGLISH") << "numbered texts load all the same";
    EXPECT_EQ(DisclaimerText, DisclaimerFor("ENGLISH"));
    EXPECT_TRUE(Form2->Memo1->Text().contains(DisclaimerFor("ENGLISH").left(20)));

    // A width that is no number stops the file as well.
    Language("ENGLISH", {"FORM1.BUTTON6.WIDTH=abc", "FORM1.BUTTON5.CAPTION=after"});
    EXPECT_FALSE(Load("ENGLISH").isEmpty());
    EXPECT_EQ(Form1->Button5->Caption(), "Two\r\nlines");
}

TEST_F(LanguageAndHelp, LanguageNamesFromMenuAndSettings)
{
    TMenuItem item(Form1, "SpracheTest", "&English");
    EXPECT_EQ(Load(""), LanguageFolderMessage("").replace('\r', '\n')) << "no language: the folder message";
    Form1->LanguageMenuClick(&item);
    EXPECT_EQ(CurrentLanguage, "ENGLISH");
    EXPECT_EQ(Form1->Button3->Caption(), "Section");

    // Only a plain folder name present in the language folder is taken;
    // otherwise the program goes on in German.
    const struct {
        const char *language;
        bool german;
    } cases[] = {{"deutsch", true}, {"FRANCAIS", false}, {"../ENGLISH", false}, {"ENGLISH/..", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        const QString shown = Load(c.language);
        EXPECT_EQ(shown.startsWith("Der Dokumentenordner"), c.german) << shown.toStdString() << " / "
                                                                      << CurrentLanguage.toStdString();
        EXPECT_EQ(CurrentLanguage, "DEUTSCH");
    }
    EXPECT_EQ(DisclaimerFor("deutsch"), DisclaimerFor("DEUTSCH"));
    EXPECT_NE(DisclaimerFor("ENGLISH"), DisclaimerFor("DEUTSCH"));
    // The name is taken in the case of its folder.
    EXPECT_EQ(Load("english"), "");
    EXPECT_EQ(CurrentLanguage, "ENGLISH");
}

TEST_F(LanguageAndHelp, F1OpensThePageOfTheControlLastUnderTheMouse)
{
    Language("ENGLISH", {}, {{"index.html", "i"}, {"007_1.html", "n"}});
    ASSERT_EQ(Load("ENGLISH"), "");
    HelpPage = "index.html";
    Form1->PageControl2->SetActivePage(Form1->TabSheet5);
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    const auto moveTo = [](QWidget *w) {
        QTest::mouseMove(Form1, w == Form1 ? QPoint(2, Form1->height() - 2) : w->mapTo(Form1, w->rect().center()));
    };
    const auto pressF1 = [] {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : Form1, Qt::Key_F1);
    };
    moveTo(Form1->Button6);
    EXPECT_EQ(HelpPage, "007_1.html");
    pressF1();
    QTest::mouseMove(Form1, Form1->Panel1->mapTo(Form1, QPoint(1, 1))); // not in the table: the page stays
    EXPECT_EQ(HelpPage, "007_1.html");
    Form1->ControlMouseMove(Form1);
    EXPECT_EQ(HelpPage, "index.html");
    pressF1();
    EXPECT_EQ(opened, (QStringList{ProgramFolder + "DAZEZUVI_ZAD/ENGLISH/Hilfe/007_1.html",
                                   ProgramFolder + "DAZEZUVI_ZAD/ENGLISH/Hilfe/index.html"}));

    // A page that is not there: the message, and nothing opened.
    Form1->ControlMouseMove(Form1->Button5);
    EXPECT_EQ(HelpPage, "007_6.html");
    QString shown;
    WhenModal([&shown](QWidget *w) {
        shown = static_cast<QMessageBox *>(w)->text();
        static_cast<QMessageBox *>(w)->done(QMessageBox::Ok);
    });
    pressF1();
    EXPECT_EQ(shown, "Help not found !!");
    EXPECT_EQ(opened.size(), 2);

    // The menu starts at the index page.
    Form1->hilfe2->trigger();
    EXPECT_EQ(opened.last(), ProgramFolder + "DAZEZUVI_ZAD/ENGLISH/Hilfe/index.html");
    Form1->Hide();
}

TEST_F(LanguageAndHelp, ASwitchReachesTheEditingTabsAndThePolarTitles)
{
    QString titles;
    const char *english[] = {"Flap group", "From [°]", "To [°]", "Name", "Surface", "From [°]", "To [°]", "Name"};
    for (int i = 0; i < 8; ++i)
        titles += QString("[%1]\r\nTEXT=%2\r\n[ENDE]\r\n").arg(116 + i).arg(english[i]);
    Language("ENGLISH", {"FORM1.BUTTON33.CAPTION=Start", "form1.groupbox15.caption=Current aircraft"}, {},
             titles);
    TMenuItem item(Form1, "SpracheTest", "&English");
    Form1->LanguageMenuClick(&item);
    EXPECT_EQ(Form1->Button33->Caption(), "Start");
    EXPECT_EQ(Form1->GroupBox15->Caption(), "Current aircraft");
    for (int col = 0; col < 4; ++col) {
        EXPECT_EQ(Form1->StringGrid1->Cells(col, 0), english[col]);
        EXPECT_EQ(Form1->StringGrid2->Cells(col, 0), english[4 + col]);
    }
}

TEST_F(LanguageAndHelp, EditingFieldsCarryTheirHelpPages)
{
    const struct {
        QWidget *control;
        const char *page;
    } cases[] = {{Form1->Edit34, "007_2.html"},
                 {Form1->Edit25, "014_1.html"},
                 {Form1->Edit10, "009_2.html"},
                 {Form1->SpeedButton35, "015_9.html"},
                 {Form1, "index.html"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        Form1->ControlMouseMove(c.control);
        EXPECT_EQ(HelpPage, c.page);
    }
}

TEST_F(LanguageAndHelp, EveryPageOfTheTableIsShippedAndLinkedFromTheIndex)
{
    const QString help = ZAV_SOURCE_DIR "/data/DAZEZUVI_ZAD/DEUTSCH/Hilfe/";
    QFile indexFile(help + "index.html");
    ASSERT_TRUE(indexFile.open(QIODevice::ReadOnly));
    const QString index = QString::fromUtf8(indexFile.readAll());
    for (const auto &[page, controls] : HelpPageTable()) {
        EXPECT_TRUE(QFile::exists(help + page)) << page.toStdString();
        if (page != "index.html") {
            EXPECT_TRUE(index.contains("href=\"" + page + "\"")) << page.toStdString();
        }
    }
}

TEST_F(LanguageAndHelp, BossKeySavesAnEmergencyCopyAndCloses)
{
    TSZENE scene;
    UseScene(scene, "Noname");
    TSZENE *saved = SavedScene;
    scene.Aircraft->Name = "Notfall";

    // No boss key: F1 only opens the help.
    int key = VK_F1;
    Form1->FormKeyDown(key, {});
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_EQ(key, VK_F1) << "the key goes on to the control";

    // The close is asked for with the boss key marked; the test keeps the
    // program running by refusing it (a real close ends the event loops).
    const auto closeQuery = Form1->OnCloseQuery;
    bool closeAsked = false, askedWithBossKey = false;
    Form1->OnCloseQuery = [&](bool &CanClose) {
        closeAsked = true;
        askedWithBossKey = BossKeyUsed;
        CanClose = false;
    };
    BossKeyCode = VK_F1;
    Form1->SceneModified = true;
    Form1->FormKeyDown(key, Qt::ShiftModifier);
    Form1->OnCloseQuery = closeQuery;
    EXPECT_EQ(opened.size(), 2) << "F1 opened the help before the boss key closed";
    EXPECT_TRUE(closeAsked);
    EXPECT_TRUE(askedWithBossKey);
    EXPECT_FALSE(Form1->SceneModified);
    TProjectContent content;
    TProjectReadError error;
    ASSERT_TRUE(ReadProjectFile((DataFolder + "Noname_Chefalarm.zor").toStdString(), TSceneControls{}, content,
                                error))
        << error.Text();
    EXPECT_EQ(content.Aircraft->Name, "Notfall");

    // Where nothing can be written, the windows are minimised and the project stays open.
    BossKeyUsed = false;
    StopRequested = false;
    Form1->SceneModified = true;
    DataFolder = "/nonexistent/zavidedu/";
    QTemporaryDir blocked;
    const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
    Write(blocked.path() + "/file", "");
    qputenv("XDG_DATA_HOME", QString(blocked.path() + "/file").toLocal8Bit());
    Form1->Show();
    Form1->BossKeyClose();
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_TRUE(Form1->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(Form1->SceneModified);
    EXPECT_FALSE(BossKeyUsed);
    qputenv("XDG_DATA_HOME", savedXdg);
    Form1->showNormal();
    Form1->Hide();
    Form1->SceneModified = false;
    StopRequested = false;
    Szene = saved;
    Form1->UpdateCaption();
}

// The session ending sends a termination signal: the program ended at once,
// the unsaved work lost (the undo folder that held it was emptied at the
// next start). Unsaved work now goes where the boss key puts it, and the
// program closes without a question; an unchanged project is only closed.
TEST_F(LanguageAndHelp, ATerminationSignalSavesUnsavedWorkAsTheBossKeyDoes)
{
    TSZENE scene;
    UseScene(scene, "Sitzung");
    TSZENE *saved = SavedScene;
    scene.Aircraft->Name = "Abgemeldet";
    RunOnTerminationSignals([] { Form1->EndOfSession(); });
    const auto closeQuery = Form1->OnCloseQuery;
    int closes = 0;
    bool askedWithBossKey = false;
    Form1->OnCloseQuery = [&](bool &CanClose) {
        ++closes;
        askedWithBossKey = BossKeyUsed;
        CanClose = false;
    };
    const QString copy = DataFolder + "Sitzung_Chefalarm.zor";
    QFile::remove(copy);
    for (const int signal : {SIGHUP, SIGTERM}) {
        BossKeyUsed = false;
        Form1->SceneModified = signal == SIGTERM;
        const int before = closes;
        ::raise(signal);
        for (int i = 0; i < 100 && closes == before; ++i)
            QTest::qWait(10);
        EXPECT_EQ(closes, before + 1) << signal;
        EXPECT_TRUE(askedWithBossKey) << signal;
        EXPECT_EQ(QFileInfo::exists(copy), signal == SIGTERM) << signal;
    }
    // The signal while the close question is open (the user then keeps the
    // program): the copy is written, and the next close asks again (the
    // boss key's mark stayed, and the next close ended without a question).
    QFile::remove(copy);
    BossKeyUsed = false;
    Form1->SceneModified = true;
    Form1->Show();
    bool markedAfter = true;
    Form1->OnCloseQuery = [&](bool &CanClose) {
        Form1->EndOfSession();
        CanClose = false;  // "Abbruch"
    };
    Form1->Close();
    markedAfter = BossKeyUsed;
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_FALSE(markedAfter);
    EXPECT_TRUE(Form1->isVisible());
    Form1->Hide();
    for (const int signal : {SIGTERM, SIGHUP})
        std::signal(signal, SIG_DFL);
    Form1->OnCloseQuery = closeQuery;
    BossKeyUsed = false;
    StopRequested = false;
    Form1->SceneModified = false;
    QFile::remove(copy);
    Szene = saved;
    Form1->UpdateCaption();
}

TEST_F(LanguageAndHelp, BossKeyDuringACalculationSavesTheAircraftPutBack)
{
    // A sweep holds a passing state (here the angle of attack of a step)
    // until it has put the aircraft back; the emergency copy held that state.
    TSZENE scene;
    UseScene(scene, "Lauf");
    TSZENE *saved = SavedScene;
    scene.Aircraft->Alpha = 6.0;
    const auto closeQuery = Form1->OnCloseQuery;
    bool closeAsked = false;
    Form1->OnCloseQuery = [&](bool &CanClose) {
        closeAsked = true;
        CanClose = false;
    };
    const QString file = DataFolder + "Lauf_Chefalarm.zor";
    PolarSweepRunning = true;
    Form1->BossKeyClose();
    EXPECT_TRUE(StopRequested);
    EXPECT_TRUE(Form1->windowState() & Qt::WindowMinimized) << "the windows leave the screen at once";
    QTest::qWait(120);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(closeAsked);

    scene.Aircraft->Alpha = 3.0;  // the sweep has ended and put it back
    PolarSweepRunning = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return closeAsked; }, 2000));
    TProjectContent content;
    TProjectReadError error;
    ASSERT_TRUE(ReadProjectFile(file.toStdString(), TSceneControls{}, content, error)) << error.Text();
    EXPECT_DOUBLE_EQ(content.Aircraft->Alpha, 3.0);

    Form1->OnCloseQuery = closeQuery;
    BossKeyUsed = false;
    StopRequested = false;
    Form1->SceneModified = false;
    Form1->showNormal();
    Form1->Hide();
    Szene = saved;
    Form1->UpdateCaption();
}

} // namespace

TEST(LanguageFileReach, EveryNamedControlTakesItsPlaceAndHintFromALanguageFile)
{
    // A language file may name any control of any window; a control without
    // these properties stopped the whole file with the missing-folder message.
    EnsureAllForms();
    QStringList unreachable;
    for (TForm *form : Application().Forms())
        for (QWidget *w : form->findChildren<QWidget *>()) {
            const QString name = w->objectName();
            // Qt's own parts, menus (reached through their items) and the
            // frames that only arrange other controls carry no text.
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || qobject_cast<QTabBar *>(w->parent()) ||
                qobject_cast<QMenu *>(w) || qobject_cast<QMenuBar *>(w) || qobject_cast<QSplitter *>(w) ||
                qobject_cast<QScrollArea *>(w) || qobject_cast<QScrollArea *>(w->parentWidget()) ||
                (w->parentWidget() && qobject_cast<QScrollArea *>(w->parentWidget()->parentWidget())))
                continue;
            for (const char *property : {"Hint", "Left", "Top", "Width", "Height"})
                if (!FindPublishedProperty(w, QLatin1String(property)).isValid())
                    unreachable << form->objectName() + "." + name + "." + property;
        }
    EXPECT_TRUE(unreachable.isEmpty()) << unreachable.join(", ").toStdString();
}

TEST_F(LanguageAndHelp, AShownWindowTheFileMovesComesIntoTheScreenOthersStayWhereTheyWere)
{
    // A language switch is no request to move windows: one the user put
    // partly beyond the screen stays there. A place or size the file gives
    // a shown window is taken within the screen (a width of 2147483647 made
    // the program draw a picture that wide).
    const QRect area = Form9->screen()->availableGeometry();
    const QRect keptPlace9 = Form9->geometry(), keptPlace2 = Form2->geometry();
    Form9->Show();
    Form9->move(area.right() - 100, area.top() + 50);
    const QPoint userPlace = Form9->pos();
    Form2->Show();
    Language("ENGLISH", {"FORM2.LEFT=5000", "FORM2.WIDTH=2147483647"});
    EXPECT_EQ(Load("ENGLISH"), "");
    EXPECT_EQ(Form9->pos(), userPlace);
    EXPECT_TRUE(area.contains(Form2->geometry())) << Form2->x() << " " << Form2->width();
    Form9->Hide();
    Form2->Hide();
    Form9->setGeometry(keptPlace9);
    Form2->setGeometry(keptPlace2);
}
