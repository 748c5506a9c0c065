/*
 * Starts the program in a fixed order. It first applies the platform settings that must come
 * before the QApplication, then creates the application and takes its decimal separator. It then
 * checks the executable folder and resolves the command-line project against the start folder.
 * After that come the window position file, every form, the global font and a handler that ends
 * the session on termination signals. Only once all forms exist is the main window handed the
 * command-line project; after the message loop the forms are destroyed and the loop's result is
 * returned.
 */
#include "Programmstart.h"

#include "AtomicFile.h"
#include "DXF_Fenster.h"
#include "EndSignals.h"
#include "Eingabeformular.h"
#include "Export_Berechnete_Daten_Formatiert.h"
#include "Export_Gesamtpolaren_Formatiert.h"
#include "Fenster_Nullpunktverschiebung.h"
#include "FormPositionStore.h"
#include "Gesamtpolarfenster.h"
#include "Geometrie_Format_Export_Fenster.h"
#include "Globalfont.h"
#include "Hauptfenster.h"
#include "Infofenster.h"
#include "Klappenfarbe_waehlen.h"
#include "Klappengruppen_Manager_Fenster.h"
#include "OpenGLControl.h"
#include "ProgramFolders.h"
#include "Routinen.h"
#include "Profilauswahl.h"
#include "ProfilbearbeitungsFenster.h"
#include "Profilschnitt.h"
#include "STL_Fenster.h"
#include "Skalierfenster.h"
#include "Unit16.h"
#include "Unit22.h"
#include "Verzeichnissfenster.h"
#include "Werteausgabe.h"
#include "XFoil_unit1.h"
#include "Zezizod_Fenster.h"
#include "fontpicker.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTranslator>

void DeleteStaleLog()
{
    if (QFile::exists(StaleLogFile))
        QFile::remove(StaleLogFile);
}

void TranslatePlatformTexts(QApplication &app)
{
    // Parented to the application, so an installed translator lives as long as the application
    // does; a failed load deletes it at once.
    auto *translator = new QTranslator(&app);
    // Tries e.g. qtbase_de_DE.qm, then qtbase_de.qm.
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         ExecutableFolder() + QStringLiteral("languages")))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

void CreateAllForms()
{
    TApplication &a = Application();
    a.CreateForm(Form1);
    a.CreateForm(Form2);
    a.CreateForm(Form3);
    a.CreateForm(Form4);
    a.CreateForm(Form5);
    a.CreateForm(Form6);
    a.CreateForm(Form8);
    a.CreateForm(Form7);
    a.CreateForm(Form9);
    a.CreateForm(Form10);
    a.CreateForm(Form11);
    a.CreateForm(Form12);
    a.CreateForm(Form13);
    a.CreateForm(Form14);
    a.CreateForm(Form15);
    a.CreateForm(Form16);
    a.CreateForm(Form17);
    a.CreateForm(Form18);
    a.CreateForm(Form19);
    a.CreateForm(Form20);
    a.CreateForm(Form22);
    a.CreateForm(Form23);
    a.CreateForm(Form24);
}

int RunZavidedu(int argc, char **argv)
{
    TakeFileSizeLimitAsWriteError();
    SetupDefaultSurfaceFormat();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zavidedu"));
    // Qt has taken the user's regional settings into the C locale; the data
    // reports and the propeller fields show numbers with its decimal separator.
    InitPlatformDecimalSeparator();
    // A failed folder check ends the program with exit code 1 before any window is created.
    if (!CheckExecutableFolder())
        return 1;

    // The command line names a project relative to the folder the user
    // started in; resolve it before the program changes its current folder.
    StartFolder = QDir::currentPath();
    QStringList args = QApplication::arguments();
    // Drops the program's own path, so only the words naming the project remain.
    args.removeFirst();
    const QString project = CommandLineProjectPath(args, StartFolder);

    DeleteStaleLog();
    TranslatePlatformTexts(app);
    Application().SetTitle(QStringLiteral("Zavidedu"));
    // The information window's constructor passes FormPositionFile to UsePositionStorage, so the
    // file is set before the forms are created.
    FormPositionFile = SeededDataFile(ExecutableFolder(), QStringLiteral("Zavidedu"),
                                      QStringLiteral("Vedevade_Razuzo_Vod.ini"));

    CreateAllForms();
    LoadGlobalFont();
    // The handler tests Form1, so a signal that arrives while it is null does nothing.
    RunOnTerminationSignals([] {
        if (Form1)
            Form1->EndOfSession();
    });
    // Form1 exists only after CreateAllForms, so the project is handed over at this point.
    Form1->CommandLineProject = project;
    Form1->OpenCommandLineProject();

    const int rc = Application().Run();
    // The forms are destroyed after the loop ends and before app goes out of scope at the end of
    // this function.
    Application().DestroyForms();
    return rc;
}
