#include "shell_fixture.h"

#include "FormPositionStore.h"
#include "Forms.h"
#include "Programmstart.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <functional>

void EnsureAllForms()
{
    if (!Application().Forms().empty())
        return;
    static QString positions = QDir::tempPath() + QStringLiteral("/zav_shell_test_positions_%1.ini")
                                                      .arg(QCoreApplication::applicationPid());
    FormPositionFile = positions;
    CreateAllForms();
}

namespace {

// Destroys the windows while the QApplication still exists.
class FormsEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (Application().Forms().empty())
            return;
        const QString positions = FormPositionFile;
        Application().DestroyForms();
        QFile::remove(positions);
    }
};

[[maybe_unused]] ::testing::Environment *const formsEnvironment =
    ::testing::AddGlobalTestEnvironment(new FormsEnvironment);

}  // namespace

void WhenModal(const std::function<void(QWidget *)> &fn)
{
    auto *poll = new QTimer();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, fn] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            fn(w);
        }
    });
    poll->start();
}
