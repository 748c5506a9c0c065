/*
 * Drives the program's Qt windows from tests. WhenModal polls every 5 ms for an active modal
 * widget and hands it to a callback, so a test can queue its answer before the code under test
 * blocks in a modal loop; AcknowledgeMessage builds on it to read a message box and press OK.
 * SetUp clears any stale quit request, creates the forms, points the main window at ProgramDir and
 * starts a 20 s watchdog that fails the test and closes a modal left open. TearDown removes the
 * watchdog and any unfired pollers, hides all top-level windows and destroys the forms.
 * DataFileWith saves the current data, rewrites one "key= value" line and returns the file for
 * loading.
 */
#include "zezizod_fixture.h"

#include "Propelle_GasAutomatik.h"
#include "Propelle_vWarnung.h"
#include "Propeller_Graph.h"
#include "Propeller_Info.h"
#include "Propeller_Start.h"
#include "Propeller_n100.h"
#include "Propeller_speichern.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Pollers whose modal window never came. They end with their test: a later
// test's window must not reach a handler that writes into a finished test.
std::vector<QPointer<QTimer>> &PendingPolls()
{
    // QPointer entries read as null once a poller has deleted itself, so TearDown can delete every
    // entry without a double delete.
    static std::vector<QPointer<QTimer>> polls;
    return polls;
}

}  // namespace

void WhenModal(const std::function<void(QWidget *)> &fn)
{
    auto *poll = new QTimer();
    PendingPolls().emplace_back(poll);
    poll->setInterval(5);
    // fn is captured by value, so the callback outlives the caller's std::function.
    QObject::connect(poll, &QTimer::timeout, [poll, fn] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            // The poller stops before calling fn, so a modal window that fn itself opens is not
            // handed to it again; deleteLater is used because the timer is still inside its own
            // signal.
            poll->stop();
            poll->deleteLater();
            fn(w);
        }
    });
    poll->start();
}

void AcknowledgeMessage(QString *title, QString *text)
{
    WhenModal([title, text](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        // A failed ASSERT returns only from this lambda; the box stays open until the watchdog
        // closes it.
        ASSERT_NE(box, nullptr);
        if (title)
            *title = box->windowTitle();
        if (text)
            *text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
}

std::string ReadFile(const std::string &path)
{
    // Binary mode keeps the "\r" characters that DataFileWith searches for.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string &path, const std::string &content)
{
    std::ofstream(path, std::ios::binary) << content;
}

void ZezizodWindows::SetUp()
{
    ASSERT_TRUE(ProgramDir.isValid());
    // As in the program: closing a window never quits the application.
    QApplication::setQuitOnLastWindowClosed(false);
    // A main window closed by an earlier test ended the (not running) message
    // loop, which would end every later modal loop at once: a loop of our own
    // that ends normally clears that.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    // Runs until the queued exit fires, which ends this loop normally.
    QCoreApplication::exec();
    Folder = ProgramDir.path().toStdString() + "/";
    TApplication &a = Application();
    a.CreateForm(Win1);
    a.CreateForm(Dlg1);
    a.CreateForm(Win2);
    a.CreateForm(Dlg2);
    a.CreateForm(Dlg3);
    a.CreateForm(Dlg0);
    a.CreateForm(Dlg5);
    a.CreateForm(Dlg4);
    Win1->ProgramFolder = Folder;
    Watchdog = new QTimer();
    Watchdog->setInterval(20000);
    QObject::connect(Watchdog, &QTimer::timeout, [] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "modal window left open: " << w->objectName().toStdString();
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
            else
                w->close();
        }
    });
    Watchdog->start();
    // With an interval of 0 this timer fires on the next pass of the event loop.
    Dlg0->Timer1->setInterval(0);
}

void ZezizodWindows::TearDown()
{
    delete Watchdog;
    Watchdog = nullptr;
    // Deletes the pollers whose modal window never appeared.
    for (const QPointer<QTimer> &poll : PendingPolls())
        delete poll.data();
    PendingPolls().clear();
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    Application().DestroyForms();
    Win1 = nullptr;
    Win2 = nullptr;
}

void ZezizodWindows::Start(const std::string &argument)
{
    Win1->CommandLine = argument;
    Win1->show();
    Win1->FormActivate();
}

void ZezizodWindows::Calculate()
{
    Win1->Rechnen1->trigger();
}

std::string ZezizodWindows::DataFileWith(const std::string &name, const std::string &key, const std::string &value)
{
    const std::string file = Folder + name;
    EXPECT_TRUE(Win1->SaveData(file, true));
    std::string text = ReadFile(file);
    const std::size_t at = text.find(key + "= ");
    EXPECT_NE(at, std::string::npos) << key;
    if (at != std::string::npos)
        text.replace(at, text.find('\r', at) - at, key + "= " + value);
    WriteFile(file, text);
    return file;
}

QStringList ZezizodWindows::Memo() const
{
    return Win1->Memo_Ausgabe->Text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
