// The real main window under the X server, with its OpenGL view.
#include "shell_fixture.h"

#include "Eingabeformular.h"
#include "Hauptfenster.h"
#include "OpenGLControl.h"
#include "Verzeichnissfenster.h"
#include "fontpicker.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Pictures go next to the test program, for a look by hand.
QString PicturePath(const QString &name)
{
    // Under the test program's own folder; mkpath makes the folder only if it is missing.
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots/";
    QDir().mkpath(folder);
    return folder + name + ".png";
}

// Counts the colours of every seventh pixel across and down; a 1133 by 670 grab gives 162 × 96
// samples, and a blank one gives 1.
int DistinctColours(const QImage &img)
{
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7)
            colours.insert(img.pixel(x, y));
    return int(colours.size());
}

}  // namespace

TEST(MainWindowXcb, ShowsWithItsOpenGLViewAndGrabsAPicture)
{
    SetupDefaultSurfaceFormat();
    EnsureAllForms();
    ASSERT_TRUE(OpenGLAvailable());
    Form1->resize(1133, 670);
    Form1->Show();
    Form1->activateWindow();
    // Waits for the window to be exposed, then another 200 ms so the OpenGL view has drawn.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    QTest::qWait(200);

    TOpenGLArea *gl = Form1->OpenGLControl1->Area();
    ASSERT_NE(gl, nullptr);
    ASSERT_TRUE(gl->isValid());
    EXPECT_TRUE(gl->HasCompatibilityContext());
    const QImage frame = Form1->OpenGLControl1->GrabFramebuffer();
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.pixelColor(frame.width() / 2, frame.height() / 2), QColor(Qt::white));

    const QImage shot = Form1->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), Form1->size());
    // More than 4 colours means the whole window was drawn, not only its background.
    EXPECT_GT(DistinctColours(shot), 4);
    EXPECT_TRUE(shot.save(PicturePath("main_window")));

    Form1->PageControl2->SetActivePage(Form1->TabSheet6);
    QTest::qWait(50);
    Form1->grab().toImage().save(PicturePath("main_window_wing_tab"));
    // The first tab is put back in front for later tests.
    Form1->PageControl2->SetActivePage(Form1->TabSheet5);
    Form1->Hide();
}

TEST(MainWindowXcb, PicturesOfTheSmallDialogs)
{
    EnsureAllForms();
    // The casts give the initializer list one element type; each dialog must show more than two
    // colours.
    for (TForm *f : {(TForm *)Form3, (TForm *)Form6, (TForm *)Form23}) {
        f->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        QTest::qWait(50);
        const QImage shot = f->grab().toImage();
        EXPECT_GT(DistinctColours(shot), 2) << f->objectName().toStdString();
        EXPECT_TRUE(shot.save(PicturePath(f->objectName())));
        f->Hide();
    }
}
