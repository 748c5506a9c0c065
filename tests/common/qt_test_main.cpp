// Test main for tests that need a QApplication. Tests are listed at build time
// without a display, so the platform defaults to "offscreen" (on a screen of
// 1920 x 1200 pixels); tests of the
// OpenGL view set QT_QPA_PLATFORM=xcb through CTest and run under Xvfb.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // The offscreen platform's own screen is 800 x 800 pixels; windows laid
    // out for a desktop screen are shrunk to fit a smaller one when shown.
    // The tests run on a desktop-sized screen unless a platform with its
    // own options is named.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZAV_SOURCE_DIR "/tests/common/offscreen_screen.json");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
