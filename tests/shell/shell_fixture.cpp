/*
 * Builds every program window once per test process, as the program's start does, and records the
 * state the start left so that tests can compare against it later. A global test environment
 * destroys the windows at the end, while the application still exists, and removes the temporary
 * position file. WhenModal answers a modal window from inside that window's own event loop by
 * polling for it. A listener deletes the pollers that never fired after each test.
 */
#include "shell_fixture.h"

#include "FormPositionStore.h"
#include "Forms.h"
#include "Hauptfenster.h"
#include "Programmstart.h"
#include "T_Szene.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {
TStartState startState;
}

void EnsureAllForms()
{
    // If the windows already exist there is nothing to do, and the start state stays as it was
    // first captured.
    if (!Application().Forms().empty())
        return;
    // Static and keyed by the process id, so every call sees one path and test programs running in
    // parallel get separate files.
    static QString positions = QDir::tempPath() + QStringLiteral("/zav_shell_test_positions_%1.ini")
                                                      .arg(QCoreApplication::applicationPid());
    FormPositionFile = positions;
    CreateAllForms();
    startState.Caption = Form1->Caption();
    startState.HasScene = Szene != nullptr;
    startState.HasAircraft = Szene && Szene->Aircraft;
    startState.MarkerX = MarkerX;
    startState.MarkerY = MarkerY;
}

const TStartState &StartState()
{
    EnsureAllForms();
    return startState;
}

void UseDesignedFonts()
{
    // No window sets a font of its own: an unset font follows the application's.
    for (TForm *form : Application().Forms()) {
        form->setFont(QFont());
        for (QWidget *w : form->findChildren<QWidget *>())
            w->setFont(QFont());
    }
}

namespace {

// Destroys the windows while the QApplication still exists.
class FormsEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (Application().Forms().empty())
            return;
        // The path is kept before DestroyForms, so the file is removed only once the windows are
        // gone.
        const QString positions = FormPositionFile;
        Application().DestroyForms();
        QFile::remove(positions);
    }
};

[[maybe_unused]] ::testing::Environment *const formsEnvironment =
    ::testing::AddGlobalTestEnvironment(new FormsEnvironment);

}  // namespace

namespace {

// Pollers whose modal window never came. They end with their test: a later
// test's window must not reach a handler that writes into a finished test.
std::vector<QPointer<QTimer>> &PendingPolls()
{
    static std::vector<QPointer<QTimer>> polls;
    return polls;
}

class EndPendingPolls : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override { DropPendingModalAnswers(); }
};

[[maybe_unused]] const bool pollsEndWithTheirTest = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndPendingPolls);
    return true;
}();

}  // namespace

void DropPendingModalAnswers()
{
    // A QPointer turns null once its timer is deleted, so pollers that already fired and went away
    // through deleteLater are skipped; deleting null does nothing.
    for (const QPointer<QTimer> &poll : PendingPolls())
        delete poll.data();
    PendingPolls().clear();
}

void WhenModal(const std::function<void(QWidget *)> &fn)
{
    auto *poll = new QTimer();
    PendingPolls().emplace_back(poll);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, fn] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            // Stopped and scheduled for deletion before fn runs, so fn fires only once even if it
            // opens an event loop of its own. It uses deleteLater because this runs inside the
            // timer's own signal.
            poll->stop();
            poll->deleteLater();
            fn(w);
        }
    });
    poll->start();
}
