// An untouched main window under the X server: it paints nothing but the
// status text. Runs alone, so that no other test's window uncovers it.
#include "shell_fixture.h"

#include "Hauptfenster.h"
#include "OpenGLControl.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

namespace {

// Counts the paint events each watched widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(std::initializer_list<QWidget *> widgets)
    {
        for (QWidget *w : widgets) {
            counts[w] = 0;
            w->installEventFilter(this);
        }
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++counts[o];
        return false;
    }
    std::map<QObject *, int> counts;
};

}  // namespace

TEST(MainWindowIdle, AnUntouchedWindowPaintsNothingButTheStatusText)
{
    SetupDefaultSurfaceFormat();
    EnsureAllForms();
    ASSERT_TRUE(Form1->Project->OpenCommandLine(QString(ZAV_BIN_DIR) + "/Beispiele/Segler.zor"));
    Form1->resize(1133, 670);
    Form1->Show();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    QTest::qWait(300);  // the first paints after showing

    QWidget *gl = Form1->OpenGLControl1->Area();
    ASSERT_NE(gl, nullptr);
    PaintCounter counter{Form1, Form1->PaintBox2, gl, Form1->StatusBar1};
    QElapsedTimer idle;
    idle.start();
    QTest::qWait(2000);
    const int seconds = int(idle.elapsed() / 1000) + 1;

    EXPECT_EQ(counter.counts[Form1], 0);
    EXPECT_EQ(counter.counts[Form1->PaintBox2], 0);
    EXPECT_EQ(counter.counts[gl], 0);
    // The status timer shows the processor load once a second.
    EXPECT_LE(counter.counts[Form1->StatusBar1], seconds);
    Form1->Hide();
}
