#include "shell_fixture.h"

#include "Hauptfenster.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

TEST(StatusBar, LoadIsRoundedHalfToEvenWithThreeDigits)
{
    struct Case {
        double load;
        const char *text;
    };
    const Case cases[] = {
        {5.2, "CPU_Usage=005%"}, {9.7, "CPU_Usage=010%"}, {100.0, "CPU_Usage=100%"},
        {0.0, "CPU_Usage=000%"}, {2.5, "CPU_Usage=002%"}, {3.5, "CPU_Usage=004%"},
        {45.49, "CPU_Usage=045%"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CpuUsageText(c.load), QString(c.text)) << c.load;
}

TEST(StatusBar, ElapsedTimeInWholeSeconds)
{
    EXPECT_EQ(ElapsedText("Rechenzeit", 1000, 36400), "  /  Rechenzeit 35 sec");
    EXPECT_EQ(ElapsedText("Rechenzeit", 1000, 1999), "  /  Rechenzeit 0 sec");
    // The 32-bit tick count wrapped during the calculation.
    EXPECT_EQ(ElapsedText("Rechenzeit", 0xFFFFF000u, 0x00001000u + 5000u), "  /  Rechenzeit 13 sec");
}

TEST(StatusBar, PanelShowsTheLoadAndKeepsTheLastElapsedTime)
{
    EnsureAllForms();
    Form1->LoadLanguage();  // the output texts of the program folder's language
    CalculationRunning = false;
    ElapsedTimeText.clear();
    Form1->Timer2Timer();
    const QString before = Form1->StatusBar1->PanelText(1);
    EXPECT_TRUE(before.startsWith("CPU_Usage="));
    EXPECT_TRUE(before.endsWith("%"));
    EXPECT_EQ(before.size(), QString("CPU_Usage=000%").size());

    CalculationRunning = true;
    CalcStartTicks = std::uint32_t(GetTickCount64() - 35400);
    Form1->Timer2Timer();
    EXPECT_TRUE(Form1->StatusBar1->PanelText(1).endsWith("%  /  Rechenzeit 35 sec"))
        << Form1->StatusBar1->PanelText(1).toStdString();

    // After the calculation the last elapsed time stays.
    CalculationRunning = false;
    Form1->Timer2Timer();
    EXPECT_TRUE(Form1->StatusBar1->PanelText(1).endsWith("  /  Rechenzeit 35 sec"));
    ElapsedTimeText.clear();
}

TEST(StatusBar, TimersOfTheMainWindow)
{
    EnsureAllForms();
    EXPECT_EQ(Form1->Timer1->interval(), 150);
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_EQ(Form1->Timer2->interval(), 100);
    EXPECT_TRUE(Form1->Timer2->Enabled());
    EXPECT_EQ(Form1->Timer3->interval(), 50);
    EXPECT_TRUE(Form1->Timer3->Enabled());
}

TEST(StatusBar, ANewLoadTextIsPaintedOnceWithTheWindowsNextPaint)
{
    // Each paint of the status bar composes the whole window with its 3D
    // view again: painting it at once and again with the window's next
    // paint kept an untouched window on a large screen a fifth of a
    // processor busy. A new text is painted with the window's next paint.
    EnsureAllForms();
    Form1->Show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    struct Counter : QObject {
        int Paints = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            Paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    Form1->StatusBar1->installEventFilter(&counter);
    CalculationRunning = false;
    ElapsedTimeText = QStringLiteral("  /  Rechenzeit 7 sec");
    Form1->Timer2Timer();
    EXPECT_EQ(counter.Paints, 0) << "painted at once";
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(Form1->StatusBar1->PanelText(1).endsWith("7 sec"));
    Form1->StatusBar1->removeEventFilter(&counter);
    ElapsedTimeText.clear();
    Form1->Timer2Timer();
}
