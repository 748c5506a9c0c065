// The propeller program: creates its windows and runs the message loop. An
// exception that leaves a handler is shown in a message box and the program
// goes on.
#include "AtomicFile.h"
#include "Propelle_GasAutomatik.h"
#include "Propelle_vWarnung.h"
#include "Propeller1.h"
#include "Propeller_Graph.h"
#include "Propeller_Info.h"
#include "Propeller_Start.h"
#include "Propeller_n100.h"
#include "Propeller_speichern.h"
#include "ProgramFolders.h"
#include "Routinen.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

namespace {

void ShowException(const char *what)
{
    QMessageBox::critical(nullptr, QStringLiteral("Zezizod"), QString::fromLocal8Bit(what));
}

class TZezizodApplication : public QApplication {
public:
    using QApplication::QApplication;
    // Wraps every event dispatch; when a handler throws, false is returned to Qt so the event
    // counts as not handled and the loop keeps running.
    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &e) {
            ShowException(ExceptionText(e).c_str());
        } catch (...) {
            ShowException("Unbekannter Fehler");
        }
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    TakeFileSizeLimitAsWriteError();
    TZezizodApplication app(argc, argv);
    // Exits with code 1 before any translator or form is set up.
    if (!CheckExecutableFolder())
        return 1;
    // The application object owns the translator; if no matching qtbase file is found in the
    // languages folder, it is not installed and Qt's built-in texts stay.
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         ExecutableFolder() + QStringLiteral("languages")))
        QApplication::installTranslator(translator);
    InitPlatformDecimalSeparator();
    TApplication &a = Application();
    a.SetTitle(QStringLiteral("Zezizod"));
    // Starts at 1 so that a std::exception thrown while creating forms or running still ends the
    // program with code 1.
    int result = 1;
    try {
        a.CreateForm(Win1);
        a.CreateForm(Dlg1);
        a.CreateForm(Win2);
        a.CreateForm(Dlg2);
        a.CreateForm(Dlg3);
        a.CreateForm(Dlg0);
        a.CreateForm(Dlg5);
        a.CreateForm(Dlg4);
        // A file named on the command line is taken relative to the folder
        // the program was started in.
        std::vector<std::string> arguments;
        // mid(1) drops the program's own name, so only user arguments reach CommandLineArgument.
        for (const QString &arg : app.arguments().mid(1))
            arguments.push_back(arg.toStdString());
        std::string argument = zezizod::CommandLineArgument(arguments);
        // Only a name that exists as a regular file is made absolute; an empty result or a name of
        // a missing file is passed on unchanged.
        if (!argument.empty() && QFileInfo(QString::fromStdString(argument)).isFile())
            argument = QFileInfo(QString::fromStdString(argument)).absoluteFilePath().toStdString();
        Win1->CommandLine = argument;
        Win1->ProgramFolder = ExecutableFolder().toStdString();
        result = a.Run();
    } catch (const std::exception &e) {
        ShowException(ExceptionText(e).c_str());
    }
    // Reached both after Run returns and after a std::exception is caught above.
    a.DestroyForms();
    return result;
}
