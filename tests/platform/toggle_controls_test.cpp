// Toggle buttons in groups, radio buttons the program unchecks, grid cells
// and the scroll bar's silent program changes.
#include "MoreControls.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

TEST(ToggleControls, SpeedButtonsOfOneGroupExcludeEachOther)
{
    QWidget parent;
    TSpeedButton a(&parent, "a"), b(&parent, "b"), other(&parent, "other");
    a.SetGroupIndex(2);
    b.SetGroupIndex(2);
    other.SetGroupIndex(5);
    int clicks = 0;
    a.OnClick = [&clicks] { ++clicks; };
    other.SetDown(true);

    a.Click();
    EXPECT_TRUE(a.Down());
    b.Click();
    EXPECT_TRUE(b.Down());
    EXPECT_FALSE(a.Down());
    EXPECT_TRUE(other.Down());  // another group is left alone
    b.Click();                  // all up allowed
    EXPECT_FALSE(b.Down());

    b.SetAllowAllUp(false);
    b.Click();
    b.Click();
    EXPECT_TRUE(b.Down());  // stays down

    a.SetDown(true);  // the program's change: no handler, the group follows
    EXPECT_FALSE(b.Down());
    EXPECT_EQ(clicks, 1);

    TSpeedButton command(&parent, "command");
    command.setCheckable(false);
    command.Click();
    EXPECT_FALSE(command.Down());
}

TEST(ToggleControls, EnterClicksAFocusedSpeedButtonOncePerPress)
{
    // Reached by Tab, the small buttons took Space but not Enter.
    QWidget parent;
    TSpeedButton toggle(&parent, "toggle"), command(&parent, "command");
    command.setCheckable(false);
    int toggles = 0, commands = 0;
    toggle.OnClick = [&toggles] { ++toggles; };
    command.OnClick = [&commands] { ++commands; };
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QKeyEvent keypad(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    QCoreApplication::sendEvent(&toggle, &press);
    QCoreApplication::sendEvent(&toggle, &repeat);
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(toggle.Down());
    QCoreApplication::sendEvent(&command, &keypad);
    EXPECT_EQ(commands, 1);
    EXPECT_FALSE(command.Down());

    // A repeat that came while the window was busy, as a release and a press
    // of the same time: the zoom button stepped seven times for one press.
    // Push buttons take it the same way.
    TButton push(&parent, "push");
    int pushes = 0;
    push.OnClick = [&pushes] { ++pushes; };
    const std::vector<std::pair<QWidget *, const int *>> buttons{{&command, &commands}, {&push, &pushes}};
    for (const auto &[button, count] : buttons) {
        const int before = *count;
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        release.setTimestamp(100);
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        again.setTimestamp(100);
        QKeyEvent later(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        later.setTimestamp(250);
        QCoreApplication::sendEvent(button, &release);
        QCoreApplication::sendEvent(button, &again);
        EXPECT_EQ(*count, before) << qPrintable(button->objectName());
        QCoreApplication::sendEvent(button, &later);
        EXPECT_EQ(*count, before + 1) << qPrintable(button->objectName());
    }
}

TEST(ToggleControls, RadioButtonCheckedAndUncheckedByTheProgram)
{
    QWidget parent;
    TRadioButton r1(&parent, "r1"), r2(&parent, "r2");
    int clicks = 0;
    r1.OnClick = [&clicks] { ++clicks; };
    r1.SetChecked(true);
    r2.SetChecked(true);
    EXPECT_FALSE(r1.Checked());
    r2.SetChecked(false);
    EXPECT_FALSE(r1.Checked());
    EXPECT_FALSE(r2.Checked());
    EXPECT_EQ(clicks, 0);
}

TEST(ToggleControls, GridCellsAndScrollBar)
{
    QWidget parent;
    TStringGrid grid(&parent, "grid", 4, 5);
    grid.SetCells(3, 4, "Querruder");
    EXPECT_EQ(grid.Cells(3, 4), "Querruder");
    EXPECT_EQ(grid.Cells(9, 9), QString());  // outside: empty, no crash
    grid.SetCells(9, 9, "x");

    TScrollBar bar(&parent, "bar");
    bar.setRange(-90, 90);
    int changes = 0;
    bar.OnChange = [&changes] { ++changes; };
    bar.SetPosition(-20);
    EXPECT_EQ(bar.Position(), -20);
    EXPECT_EQ(changes, 0);
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(changes, 1);
}
