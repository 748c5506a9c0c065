// Test main for tests that need a QApplication. Tests are listed at build time
// without a display, so the platform defaults to "offscreen"; tests of the
// OpenGL view set QT_QPA_PLATFORM=xcb through CTest and run under Xvfb.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
