/*
 * Tests the start-up state and the main window (Form1): the forms' creation order, the caption and
 * folders without arguments, command-line path resolution, deletion of the stale log, which tabs
 * and controls are visible, the menu tree, the layout at the design size, the splitter, closing,
 * and the lettering-font check. Most tests call EnsureAllForms first, so any one of them can run
 * alone or first. The tests share global state such as Form1, StopRequested, ProgramFolder,
 * DataFolder and the current folder. Each test puts back what it changes, so the next test starts
 * from the defaults.
 */
#include "shell_fixture.h"

#include "Hauptfenster.h"
#include "Programmstart.h"
#include "SettingsFile.h"
#include "T_Szene.h"
#include "Zezizod_Fenster.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

TEST(StartUp, WindowsAreCreatedOnceInTheirOrder)
{
    // Called first so the forms exist whichever test runs first; the expected list holds each name
    // once, so repeated calls must not add a second set.
    EnsureAllForms();
    QStringList names;
    for (TForm *f : Application().Forms())
        names << f->objectName();
    // Form8 before Form7 and no Form21: the list fixes the creation order as it is, not the
    // numeric order.
    const QStringList expected = {
        "Form1",  "Form2",  "Form3",  "Form4",  "Form5",  "Form6",  "Form8",  "Form7",
        "Form9",  "Form10", "Form11", "Form12", "Form13", "Form14", "Form15", "Form16",
        "Form17", "Form18", "Form19", "Form20", "Form22", "Form23", "Form24"};
    EXPECT_EQ(names, expected);
    // The first form created is the main form.
    EXPECT_EQ(Application().MainForm(), Form1);
    // Every window but the drive-design window keeps its position.
    for (TForm *f : Application().Forms())
        EXPECT_EQ(f->PositionStorage() != nullptr, f != Form24) << f->objectName().toStdString();
}

TEST(StartUp, WithoutArgumentsTheCaptionIsTheVersionTextAlone)
{
    // With no project named, the caption is the version text alone, and the start state has a
    // scene but no aircraft.
    EXPECT_EQ(StartState().Caption, VersionText);
    EXPECT_TRUE(StartState().HasScene);
    EXPECT_FALSE(StartState().HasAircraft);
    // An empty argument list gives a null string, not the start folder.
    EXPECT_EQ(CommandLineProjectPath({}, "/home/u"), QString());
    // The program folder ends in a slash, and the working folder has been switched to it; that is
    // why CommandLineProjectPath takes the start folder as an argument.
    EXPECT_EQ(ProgramFolder, QDir(QCoreApplication::applicationDirPath()).absolutePath() + "/");
    EXPECT_EQ(QDir::currentPath() + "/", ProgramFolder);
    EXPECT_EQ(CurrentLanguage, "DEUTSCH");
    EXPECT_EQ(HelpPage, "index.html");
}

TEST(StartUp, CommandLineNamesResolveBeforeTheFolderChanges)
{
    // args are the words as the shell split them, start is the working folder at launch, expected
    // is the resolved absolute path.
    struct Case {
        QStringList args;
        const char *start;
        const char *expected;
    };
    // ".." is resolved: "../glider.zor" from /home/u/models gives /home/u/glider.zor. Split words
    // are joined with single blanks: "My" and "Models/a.zor" give "My Models/a.zor", which is then
    // placed under /home/u.
    const Case cases[] = {
        {{"glider.zor"}, "/home/u/models", "/home/u/models/glider.zor"},
        {{"../glider.zor"}, "/home/u/models", "/home/u/glider.zor"},
        {{"/abs/glider.zor"}, "/home/u", "/abs/glider.zor"},
        // A path split at its blanks is joined again.
        {{"/data/My", "Models/glider", ".zor"}, "/home/u", "/data/My Models/glider .zor"},
        {{"My", "Models/a.zor"}, "/home/u", "/home/u/My Models/a.zor"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CommandLineProjectPath(c.args, c.start), QString(c.expected)) << c.expected;
}

TEST(StartUp, StaleLogIsDeletedFromTheCurrentFolder)
{
    // A temporary current folder, so a log in the real working folder is left alone; the old
    // folder is set again at the end.
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        // The scope closes the file before DeleteStaleLog runs.
        QFile f(StaleLogFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    DeleteStaleLog();
    // The check uses the absolute path, which shows the log is looked for relative to the current
    // folder.
    EXPECT_FALSE(QFile::exists(dir.path() + "/" + StaleLogFile));
    DeleteStaleLog();  // none there: nothing happens
    QDir::setCurrent(old);
}

TEST(MainWindow, HiddenTabAndHiddenControls)
{
    EnsureAllForms();
    EXPECT_FALSE(Form1->TabSheet17->TabVisible());
    for (TTabSheet *t : {Form1->TabSheet5, Form1->TabSheet6, Form1->TabSheet3, Form1->TabSheet18})
        EXPECT_TRUE(t->TabVisible()) << t->Caption().toStdString();
    // Button48 and ListBox2 are hidden; the tab and controls checked around them are visible.
    EXPECT_FALSE(Form1->Button48->Visible());
    // The stability test window is reachable through its button.
    EXPECT_TRUE(Form1->Button47->Visible());
    EXPECT_TRUE(Form1->Button49->Visible());
    EXPECT_TRUE(Form1->Button50->Visible());
    EXPECT_TRUE(Form1->MenuItem4->Visible());
    EXPECT_FALSE(Form1->ListBox2->Visible());
    // The first page of every page control is in front.
    EXPECT_EQ(Form1->PageControl2->ActivePage(), Form1->TabSheet5);
    EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet1);
    EXPECT_EQ(Form1->PageControl3->ActivePage(), Form1->TabSheet4);
    EXPECT_EQ(Form1->PageControl4->ActivePage(), Form1->TabSheet19);
}

TEST(MainWindow, MenuTreeHasEveryItemWithItsCaption)
{
    EnsureAllForms();
    // A null parent marks an item of the menu bar itself.
    struct Item {
        const char *name, *caption, *parent;
    };
    const Item items[] = {
        {"Datei1", "Datei", nullptr},
        {"Flugzeugladen1", "Flugzeug laden", "Datei1"},
        {"Flugzeugspeichern1", "Flugszene speichern", "Datei1"},
        {"Flugzeugspeichernunter1", "Flugszene speichern unter", "Datei1"},
        {"DXFExport1", "DXF-Export", "Datei1"},
        {"STLExport1", "STL-Export", "Datei1"},
        {"AndereExporte1", "Andere Exporte", "Datei1"},
        {"FormatierterGeometrieExport1", "Formatierter Geometrie-Export", "AndereExporte1"},
        {"FormatierterExportBerechneteDaten1", "Formatierter Export, Berechnete Werte", "AndereExporte1"},
        {"FormatierterExportGesamtpolaren1", "Formatierter Export, Gesamtpolaren", "AndereExporte1"},
        {"Programmbeenden1", "Programm beenden", "Datei1"},
        {"Einstellungen1", "Einstellungen", nullptr},
        {"Verzeichnisse1", "Verzeichnisse", "Einstellungen1"},
        {"Farbeinstellungen1", "Farbeinstellungen", "Einstellungen1"},
        {"Hintergrundfarbe1", "Hintergrund", "Farbeinstellungen1"},
        {"Panelfarbe1", "Panels", "Farbeinstellungen1"},
        {"Markierungsfarbe1", "Markierung", "Farbeinstellungen1"},
        {"FarbenSymmetrieCheck1", "Farben Symmetrie Check", "Farbeinstellungen1"},
        {"Klappenfarben1", "Klappenfarben", "Farbeinstellungen1"},
        {"FarbenGesamtpolaren1", "Farben Gesamtpolaren", "Farbeinstellungen1"},
        {"Farben2DGrafikKurven1", "Farben 2D-Grafik", "Farbeinstellungen1"},
        {"AnzahlUndoFiles1", "Anzahl Undo-Files", "Einstellungen1"},
        {"MarkierungsbalkenalsKreuz1", "Markierungsbalken als Kreuz", "Einstellungen1"},
        {"N3DZoominvertieren1", "3D-Zoom invertieren", "Einstellungen1"},
        {"MenuItem1", "GUI-Font einstellen", "Einstellungen1"},
        {"MenuItem4", "Tools", nullptr},
        {"MenuItem14", "Antrieb", "MenuItem4"},
        {"Sprachen1", "Sprachen", nullptr},
        {"Hilfe1", "Hilfe", nullptr},
        {"hilfe2", "Hilfe", "Hilfe1"},
        {"Schnellhilfe1", "Schnellhilfe", "Hilfe1"},
        {"Info1", "Info", "Hilfe1"},
    };
    for (const Item &i : items) {
        // findChild searches at every depth, so it finds an item wherever it sits; the nesting is
        // checked separately below.
        auto *item = Form1->findChild<TMenuItem *>(i.name);
        ASSERT_NE(item, nullptr) << i.name;
        EXPECT_EQ(item->Caption(), QString::fromUtf8(i.caption)) << i.name;
        if (i.parent) {
            auto *parent = Form1->findChild<TMenuItem *>(i.parent);
            ASSERT_NE(parent, nullptr);
            bool found = false;
            // Scans the parent's direct items, because findChild alone cannot show which menu
            // holds an item.
            for (int k = 0; k < parent->Count(); ++k)
                found = found || parent->Items(k) == item;
            EXPECT_TRUE(found) << i.name << " under " << i.parent;
        }
    }
    const QStringList curves = {"Gamma-Kurve", "Gamma-Vorgabe-Kurve", "ca-Kurve", "ca-min-max-Kurve",
                                "Re-Kurve", "ai-Kurve", "cwi-Kurve", "cwv-Kurve", "cwg-Kurve",
                                "Stroemungsabriss", "Blasenwarung oben", "Blasenwarung unten"};
    // An ASSERT, so the loop below never indexes past the item count; the captions are also
    // checked in order.
    ASSERT_EQ(Form1->Farben2DGrafikKurven1->Count(), curves.size());
    for (int k = 0; k < curves.size(); ++k)
        EXPECT_EQ(Form1->Farben2DGrafikKurven1->Items(k)->Caption(), curves[k]);
    // The top-level order of the menu bar.
    QStringList top;
    for (int k = 0; k < Form1->MainMenu1->Count(); ++k)
        top << Form1->MainMenu1->Items(k)->Caption();
    EXPECT_EQ(top, (QStringList{"Datei", "Einstellungen", "Tools", "Sprachen", "Hilfe"}));
}

TEST(MainWindow, LayoutAtTheDesignSize)
{
    EnsureAllForms();
    // 1133 by 670 is the design size; the pixel heights below hold only at that size.
    Form1->resize(1133, 670);
    Form1->Show();
    // Lets the layout run after Show, so the geometries read below are the laid-out ones.
    QApplication::processEvents();
    EXPECT_EQ(Form1->Panel1->height(), 107);
    EXPECT_EQ(Form1->PageControl2->height(), 241);
    EXPECT_EQ(Form1->Edit43->height(), 21);
    EXPECT_TRUE(Form1->Edit43->ReadOnly());
    // An ASSERT, so PanelWidth(2) is in range.
    ASSERT_EQ(Form1->StatusBar1->PanelCount(), 3);
    EXPECT_EQ(Form1->StatusBar1->PanelWidth(0), 280);
    EXPECT_EQ(Form1->StatusBar1->PanelWidth(1), 300);
    EXPECT_EQ(Form1->StatusBar1->PanelWidth(2), 50);
    // The panels as shown: the first two at their widths, the solver's panel
    // to the right end, wide enough for its texts.
    const QList<QLabel *> shown = Form1->StatusBar1->findChildren<QLabel *>();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0]->width(), 280);
    EXPECT_EQ(shown[1]->width(), 300);
    // The third label reaches to within 4 px of the bar's right end, so it stretches rather than
    // keeping its 50 px.
    EXPECT_GE(shown[2]->geometry().right(), Form1->StatusBar1->width() - 4);
    // Measures a long sample text, so the solver's messages fit without being cut off.
    EXPECT_LT(shown[2]->fontMetrics().horizontalAdvance("Richte Nachlauf aus, Element 9999"),
              shown[2]->contentsRect().width());
    // Views above the readout, the tool panel, the tabs and the status bar.
    const int viewsBottom = Form1->Splitter1->geometry().bottom();
    EXPECT_LT(viewsBottom, Form1->Edit43->geometry().top());
    EXPECT_LT(Form1->Edit43->geometry().bottom(), Form1->Panel1->geometry().top());
    EXPECT_LT(Form1->Panel1->geometry().bottom(), Form1->PageControl2->geometry().top());
    EXPECT_LT(Form1->PageControl2->geometry().bottom(), Form1->StatusBar1->geometry().top());
    // The same 8 px handle is counted in the width sum of the splitter test.
    EXPECT_EQ(Form1->Splitter1->handleWidth(), 8);
    // Every control of the editing tabs lies whole inside its parent, at every depth of pages in pages
    // (an unshown page has no size yet: each page takes its stack's).
    std::function<void(QWidget *, int)> inside = [&](QWidget *parent, int width) {
        for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Hidden children are skipped. The tab widget's own stack and tab bar are skipped too,
            // since its pages are reached through widget(i) instead.
            if (child->isHidden() || child->inherits("QStackedWidget") || child->inherits("QTabBar"))
                continue;
            // right() is x + width - 1, so the last allowed pixel is width - 1.
            EXPECT_LE(child->geometry().right(), width - 1)
                << child->objectName().toStdString() << " in " << parent->objectName().toStdString();
            if (auto *pages = qobject_cast<QTabWidget *>(child)) {
                // Example: a tab widget 500 px wide gives its pages 496 px.
                const int pageWidth = pages->width() - 4;  // the page frame's two sides
                for (int i = 0; i < pages->count(); ++i)
                    inside(pages->widget(i), pageWidth);
            } else {
                // Any other child is checked against its own width.
                inside(child, child->width());
            }
        }
    };
    // widget(0)'s parent is the page stack; its width is used for every page, including those that
    // were never shown.
    for (int i = 0; i < Form1->PageControl2->count(); ++i)
        inside(Form1->PageControl2->widget(i), Form1->PageControl2->widget(0)->parentWidget()->width());
    // The wing list's caption is narrower than its text at this size: it wraps and is shown whole
    // instead of being cut off by the undo buttons beside it.
    QLabel *caption = Form1->Label14;
    // A precondition: the text must be wider than the label, or the wrapping check below proves
    // nothing.
    EXPECT_GT(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width());
    EXPECT_TRUE(caption->wordWrap());
    // Word-wraps the text at the label's content width, with a 1000 px tall box so the height is
    // not clipped, and checks that the wrapped height fits.
    const QRect wrapped = caption->fontMetrics().boundingRect(
        QRect(0, 0, caption->contentsRect().width(), 1000), Qt::TextWordWrap, caption->text());
    EXPECT_LE(wrapped.height(), caption->contentsRect().height());
    EXPECT_LE(caption->geometry().right(), Form1->Button32->geometry().left());
    // Hidden again so later tests find the window as they expect.
    Form1->Hide();
}

TEST(MainWindow, MarkerStartsInTheMiddleOfThe2DView)
{
    // Set at creation, before the window was ever shown: from the paint
    // box's size at the design size with the views sharing the width.
    const int createdX = StartState().MarkerX, createdY = StartState().MarkerY;
    // Lays out with the creation's font; a different font would change the paint box's width.
    UseDesignedFonts(); // the font the creation laid the window out with
    Form1->resize(1133, 670);
    // The splitter at half the width, as it was at creation.
    Form1->Splitter1->SetLeft(Form1->Width() / 2);
    Form1->Show();
    QApplication::processEvents();
    // Guards against a degenerate layout in which any marker position would pass.
    EXPECT_GT(Form1->PaintBox2->Width(), 500);
    // Example: a paint box 560 px wide and 400 px high places the marker at (280, 385).
    EXPECT_EQ(createdX, Form1->PaintBox2->Width() / 2);
    EXPECT_EQ(createdY, Form1->PaintBox2->Height() - 15);
    Form1->Hide();
}

TEST(MainWindow, SplitterSharesTheWidthAndFollowsTheWindow)
{
    EnsureAllForms();
    Form1->resize(1133, 670);
    Form1->Show();
    QApplication::processEvents();
    TSplitter *s = Form1->Splitter1;
    const int total = s->width();
    // The two panels and the 8 px handle fill the splitter: with a total of 1100, SetLeft(400)
    // leaves 692 for Panel3.
    EXPECT_EQ(Form1->Panel2->width() + 8 + Form1->Panel3->width(), total);

    s->SetLeft(400);
    QApplication::processEvents();
    EXPECT_EQ(Form1->Panel2->width(), 400);
    EXPECT_EQ(Form1->Panel3->width(), total - 8 - 400);

    // Both views grow with the window's height.
    const int before = Form1->Panel2->height();
    // All 100 extra pixels of height go to both views; the size is set back afterwards.
    Form1->resize(1133, 770);
    QApplication::processEvents();
    EXPECT_EQ(Form1->Panel2->height(), before + 100);
    EXPECT_EQ(Form1->Panel3->height(), before + 100);
    Form1->resize(1133, 670);
    Form1->Hide();
}

TEST(MainWindow, CloseSetsTheStopFlagAndClearsTheCaption)
{
    EnsureAllForms();
    // Cleared first, so a true value can only come from FormClose.
    StopRequested = false;
    Form1->Show();
    Form1->FormClose();
    EXPECT_TRUE(StopRequested.load());
    EXPECT_EQ(Form1->Caption(), QString());
    // FormClose leaves the caption empty, so it is rebuilt for later tests, and the flag is
    // cleared.
    Form1->UpdateCaption();
    Form1->Hide();
    StopRequested = false;
}

TEST(MainWindow, SettingsThatCannotBeWrittenAreToldAtACloseButNotAfterTheBossKey)
{
    // The boss key closes at once without questions: a message box left the
    // whole window on screen until it was answered.
    EnsureAllForms();
    QTemporaryDir dir;
    // A folder with the settings file's name blocks the write.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QLatin1String(SettingsFileName))); // no file can be written there
    const QString savedFolder = DataFolder;
    DataFolder = dir.path() + "/";
    int told = 0;
    // Arms a handler for the next modal box that counts it and clicks its first button, so
    // FormClose returns. It is armed again before each close.
    auto answer = [&told] {
        WhenModal([&told](QWidget *w) {
            ++told;
            qobject_cast<QMessageBox *>(w)->buttons().front()->click();
        });
    };
    answer();
    // After the boss key no box is shown; after a normal close exactly one is.
    BossKeyUsed = true;
    Form1->FormClose();
    EXPECT_EQ(told, 0);
    BossKeyUsed = false;
    answer();
    Form1->FormClose();
    EXPECT_EQ(told, 1);
    // Restores the folder, the caption and the flag changed by the two closes.
    DataFolder = savedFolder;
    Form1->UpdateCaption();
    StopRequested = false;
}

TEST(StartUp, MissingLetteringFontIsReportedOnceAndStartGoesOn)
{
    EnsureAllForms();
    // The build puts the font into the program folder.
    EXPECT_TRUE(LetteringAvailable);

    QTemporaryDir empty;
    const QString saved = ProgramFolder;
    // An empty folder, so the font file is missing.
    ProgramFolder = empty.path() + "/";
    int reports = 0;
    QString text;
    WhenModal([&](QWidget *w) {
        ++reports;
        // The message text is read from the box's label by Qt's object name for it; if there is no
        // such label, the text stays empty.
        text = w->findChild<QLabel *>("qt_msgbox_label") ? w->findChild<QLabel *>("qt_msgbox_label")->text()
                                                          : QString();
        w->close();
    });
    Form1->CheckLetteringFont();
    EXPECT_FALSE(LetteringAvailable);
    // Waits so that a second report, if one came, would be counted.
    QTest::qWait(100);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(text.contains("FreeSans.ttf")) << text.toStdString();

    // A file that is there but no font counts as missing too.
    QFile junk(ProgramFolder + "FreeSans.ttf");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a font");
    junk.close();
    WhenModal([](QWidget *w) { w->close(); });
    Form1->CheckLetteringFont();
    EXPECT_FALSE(LetteringAvailable);
    QTest::qWait(50);
    // Restores the program folder; the temporary folders are removed when the test ends.
    ProgramFolder = saved;
}
