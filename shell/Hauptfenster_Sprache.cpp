// The main window's language switch, help pages, hints and boss key. The
// screen-element grammar and the page table are plain functions
// (ScreenElements.h, HelpPages.h); this file gives them the windows.
#include "Hauptfenster.h"

#include "Dialogs.h"
#include "HelpPages.h"
#include "Infofenster.h"
#include "Keys.h"
#include "Klappengruppen_Manager_Fenster.h"
#include "ProcessStart.h"
#include "ProgramFolders.h"
#include "ScreenElements.h"
#include "T_Szene.h"
#include "TextFiles.h"
#include "Unit22.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

#include <filesystem>

std::function<bool(const QString &path)> HelpPageOpener = OpenDocument;

namespace {

const QString GermanDisclaimer = QStringLiteral(
    "Kontakt: Fragen und Fehlermeldungen bitte an die Stelle richten, von der Sie das Programm "
    "bezogen haben.\r\n"
    "Dieses Programm wurde für den Modellbau geschrieben und getestet. Seine Ergebnisse "
    "dürfen nicht für die Auslegung manntragender Luftfahrzeuge verwendet werden. "
    "Für Schäden, die aus seiner Benutzung entstehen, wird keine Haftung übernommen.");

const QString EnglishDisclaimer = QStringLiteral(
    "Contact: please send questions and bug reports to where you obtained the program.\r\n"
    "This program was written and tested for model building. Its results must not be "
    "used to design aircraft that carry people. The author accepts no liability for "
    "damage arising from its use.");

// How long a hint stays visible.
constexpr int HintHideTimeout = 2000;

QString LanguageFolder(const QString &language)
{
    return ProgramFolder + QLatin1StringView(LanguageFolderName) + QLatin1Char('/') + language;
}

// The folder of a language in the language folder, its name compared
// without regard to case; empty when there is none. Only a plain folder name
// is looked up: the name becomes part of every path the language loads from.
QString PresentLanguageFolder(const QString &language)
{
    if (!IsValidLanguageName(language.toStdString()))
        return {};
    const QDir languages(ProgramFolder + QLatin1StringView(LanguageFolderName));
    for (const QString &entry : languages.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (entry.compare(language, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

void ShowLanguageFolderMessage(const QString &language)
{
    MessageDlg(LanguageFolderMessage(language), TMsgDlgType::mtInformation, mbOK);
}

} // namespace

QString DisclaimerFor(const QString &language)
{
    return language.toUpper() == QLatin1String("DEUTSCH") ? GermanDisclaimer : EnglishDisclaimer;
}

void TForm1::BuildHelpAndLanguage()
{
    hilfe2->OnClick = [this] { hilfe2Click(); };
    Schnellhilfe1->OnClick = [this] { Schnellhilfe1Click(); };
    OnKeyDown = [this](int &Key, TShiftState Shift) { FormKeyDown(Key, Shift); };
}

void TForm1::LoadLanguage()
{
    const QString folder = PresentLanguageFolder(CurrentLanguage);
    bool told = false;
    if (folder.isEmpty()) {
        ShowLanguageFolderMessage(CurrentLanguage);
        told = true;
        CurrentLanguage = QStringLiteral("DEUTSCH");
    } else {
        CurrentLanguage = folder;
    }

    // 1 and 2: the screen elements, line by line, until a line fails.
    QList<QObject *> windows;
    QList<QRect> placesBefore;
    for (TForm *form : Application().Forms()) {
        windows.append(form);
        placesBefore.append(form->geometry());
    }
    const QString file = LanguageFolder(CurrentLanguage) + QStringLiteral("/Bildschirmelemente/Bildschirmelemente.txt");
    std::vector<std::string> lines;
    bool failed = !ReadTextLines(std::filesystem::path(file.toStdString()), lines);
    ScreenElements.clear();
    for (const std::string &line : lines)
        ScreenElements.append(QString::fromStdString(line));
    for (const QString &line : std::as_const(ScreenElements)) {
        if (failed)
            break;
        const TScreenElementResult r = ApplyScreenElementLine(windows, ExpandLineBreaks(line));
        failed = r == TScreenElementResult::NoSuchProperty || r == TScreenElementResult::BadValue;
    }
    if (failed && !told)
        ShowLanguageFolderMessage(CurrentLanguage);
    // A shown window that the file gave a new place or size takes it as any
    // window being shown: within the screen. A window the file left as it
    // was stays where the user put it.
    for (qsizetype i = 0; i < windows.size(); ++i) {
        auto *form = static_cast<TForm *>(windows[i]);
        if (form->isVisible() && form->geometry() != placesBefore[i])
            form->FitIntoScreen();
    }
    if (Form12)
        Form12->TemplateTextsChanged();

    // 3 and 4: the numbered texts; missing files leave the lists empty.
    LoadNumberedTexts(ProgramFolder, CurrentLanguage);
    // 5 to 7.
    DisclaimerText = DisclaimerFor(CurrentLanguage);
    if (Form2)
        Form2->FormShow();
    UpdateCaption();
}

void TForm1::OpenHelpPage()
{
    // The page name comes from the program's own table; a name that would
    // leave the help folder is no page.
    const bool plainName = !HelpPage.isEmpty() && !HelpPage.contains(QLatin1Char('/')) &&
                           !HelpPage.contains(QLatin1Char('\\')) && HelpPage != QLatin1String("..");
    const QString path = LanguageFolder(CurrentLanguage) + QStringLiteral("/Hilfe/") + HelpPage;
    // The opener may report success for a missing file, so it is looked for first.
    if (!plainName || !QFileInfo(path).isFile() || !HelpPageOpener || !HelpPageOpener(path))
        ShowMessage(QStringLiteral("Help not found !!"));
}

void TForm1::hilfe2Click()
{
    HelpPage = QStringLiteral("index.html");
    OpenHelpPage();
}

void TForm1::Schnellhilfe1Click()
{
    MessageDlg(OutputText(84), TMsgDlgType::mtInformation, mbOK);
}

void TForm1::FormKeyDown(int &Key, TShiftState)
{
    // Shift, Ctrl and Alt are not looked at, and the key goes on to the
    // focused control.
    if (Key == VK_F1)
        OpenHelpPage();
    if (BossKeyCode != 0 && Key == BossKeyCode)
        BossKeyClose();
}

void TForm1::BossKeyClose()
{
    // A calculation under way keeps the aircraft in a passing state (a
    // sweep's flap or setting angles, a search's angle of attack) until it
    // ends and puts it back: the windows leave the screen at once, the
    // calculation is stopped, and the save follows once it has ended.
    if (CalculationActive()) {
        if (FBossKeyWhenIdle && FBossKeyWhenIdle->isActive())
            return;
        StopRequested = true;
        StabilityTestStop = true;
        for (TForm *form : Application().Forms())
            if (form->isVisible())
                form->showMinimized();
        WhenCalculationEnded(FBossKeyWhenIdle, [this] { BossKeyClose(); });
        return;
    }
    // The project goes under an emergency name into the program folder, or
    // the per-user folder when the program folder cannot be written.
    bool saved = !Szene || !Szene->Aircraft; // nothing to lose
    if (!saved) {
        const QString name = QString::fromStdString(Szene->Name.empty() ? std::string(NewProjectName) : Szene->Name) +
                             QStringLiteral("_Chefalarm.zor");
        QStringList folders = {DataFolder};
        const QString perUser = PerUserDataFolder(QStringLiteral("Zavidedu"));
        if (perUser != DataFolder)
            folders << perUser;
        for (const QString &folder : folders) {
            try {
                SaveScene(folder + name);
                saved = true;
                break;
            } catch (const std::exception &) {
                // the next folder
            }
        }
    }
    if (!saved) {
        // No copy of the work exists: the windows leave the screen, the
        // project stays open.
        for (TForm *form : Application().Forms())
            if (form->isVisible())
                form->showMinimized();
        return;
    }
    BossKeyUsed = true;
    SceneModified = false;
    CloseWithoutQuestion();
}

void TForm1::CloseWithoutQuestion()
{
    BossKeyUsed = true;
    Close();
    // A close already under way (its question open, a terminating signal
    // arriving meanwhile) leaves the window open: later closes ask again.
    // Kept, the mark let the next close end the program without asking,
    // and the work done after it was lost.
    if (isVisible())
        BossKeyUsed = false;
}

void TForm1::EndOfSession()
{
    // Nobody may be there to answer the close question: the work was lost,
    // and the undo folder that held its last state was emptied at the next
    // start.
    if (SceneModified) {
        BossKeyClose();
        return;
    }
    CloseWithoutQuestion();
}

void TForm1::ControlMouseMove(QWidget *control)
{
    // The named control under the mouse: Qt's inner parts of a control (the
    // field of a spin box, the view of a list) carry no component name.
    QWidget *w = control;
    while (w && w != this && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
        w = w->parentWidget();
    if (!w || w->window() != this)
        return;
    const QString page = HelpPageForControl(w->objectName());
    if (!page.isEmpty())
        HelpPage = page;
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        // Every move over the window reaches its native window first, also
        // over controls that do not track the mouse; moves sent to a control
        // directly count the same.
        const auto *e = static_cast<QMouseEvent *>(event);
        QPoint at(-1, -1);
        if (watched == windowHandle())
            at = e->position().toPoint();
        else if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this)
            at = static_cast<QWidget *>(watched)->mapTo(this, e->position().toPoint());
        if (rect().contains(at)) {
            QWidget *under = childAt(at);
            ControlMouseMove(under ? under : this);
        }
        break;
    }
    case QEvent::ToolTip:
        if (watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->toolTipDuration() != HintHideTimeout)
                w->setToolTipDuration(HintHideTimeout);
        }
        break;
    default:
        break;
    }
    return TForm::eventFilter(watched, event);
}
