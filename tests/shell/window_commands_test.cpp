/*
 * Drives the main window's menu items and buttons the way a user would, then checks which window
 * each one opens, whether it opens modally, the Tab order of its buttons, its caption, and the
 * state it is given before it appears. Every test first calls EnsureAllForms, because the tables
 * and lambdas use the global form pointers. A modal window would block the invoking call, so a
 * WhenModal callback records that window and closes it. Non-modal windows are hidden again
 * afterwards, because all tests in the process share the same forms.
 */
#include "shell_fixture.h"

#include "DXF_Fenster.h"
#include "Export_Berechnete_Daten_Formatiert.h"
#include "Export_Gesamtpolaren_Formatiert.h"
#include "Fenster_Nullpunktverschiebung.h"
#include "Geometrie_Format_Export_Fenster.h"
#include "Hauptfenster.h"
#include "Infofenster.h"
#include "Klappenfarbe_waehlen.h"
#include "Klappengruppen_Manager_Fenster.h"
#include "Profilschnitt.h"
#include "STL_Fenster.h"
#include "Skalierfenster.h"
#include "Unit22.h"
#include "Verzeichnissfenster.h"
#include "Werteausgabe.h"
#include "XFoil_unit1.h"
#include "Zezizod_Fenster.h"
#include "fontpicker.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One row of the table. It holds a label for failure messages, the user's action, a getter for the
// form that should open, and the flag that picks the modal or non-modal check.
struct Command {
    const char *what;
    std::function<void()> invoke;  // as the user does it: menu item or button
    std::function<TForm *()> window;
    bool modal;
};

}  // namespace

// Rows may expect the same form. Both colour menu items expect Form10, and Button49 and Button50
// both expect Form12. The last two rows call click handlers directly instead of clicking a
// control.
TEST(WindowCommands, EachOpensItsWindow)
{
    // The lambdas in the table dereference the global form pointers, so the forms must exist
    // before any row is run.
    EnsureAllForms();
    const Command commands[] = {
        {"Info", [] { Form1->Info1->trigger(); }, [] { return (TForm *)Form2; }, false},
        {"Verzeichnisse", [] { Form1->Verzeichnisse1->trigger(); }, [] { return (TForm *)Form3; }, true},
        {"GUI-Font", [] { Form1->MenuItem1->trigger(); }, [] { return (TForm *)Form23; }, true},
        {"Antrieb", [] { Form1->MenuItem14->trigger(); }, [] { return (TForm *)Form24; }, false},
        {"Klappenfarben", [] { Form1->Klappenfarben1->trigger(); }, [] { return (TForm *)Form10; }, true},
        {"Farben Gesamtpolaren", [] { Form1->FarbenGesamtpolaren1->trigger(); }, [] { return (TForm *)Form10; }, true},
        {"DXF-Export", [] { Form1->DXFExport1->trigger(); }, [] { return (TForm *)Form13; }, true},
        {"STL-Export", [] { Form1->STLExport1->trigger(); }, [] { return (TForm *)Form20; }, true},
        {"Geometrie", [] { Form1->FormatierterGeometrieExport1->trigger(); }, [] { return (TForm *)Form17; }, true},
        {"Berechnete Werte", [] { Form1->FormatierterExportBerechneteDaten1->trigger(); }, [] { return (TForm *)Form18; }, true},
        {"Gesamtpolaren", [] { Form1->FormatierterExportGesamtpolaren1->trigger(); }, [] { return (TForm *)Form19; }, true},
        {"Profilschnitt", [] { Form1->Button3->click(); }, [] { return (TForm *)Form7; }, false},
        {"NP verschieben", [] { Form1->Button5->click(); }, [] { return (TForm *)Form11; }, false},
        {"Skalierung ", [] { Form1->Button25->click(); }, [] { return (TForm *)Form14; }, false},
        {"K-G-M", [] { Form1->Button49->click(); }, [] { return (TForm *)Form12; }, false},
        {"K-G-M flap tab", [] { Form1->Button50->click(); }, [] { return (TForm *)Form12; }, false},
        {"XF", [] { Form1->Button48Click(); }, [] { return (TForm *)Form4; }, false},
        {"Stabi", [] { Form1->Button47Click(); }, [] { return (TForm *)Form22; }, false},
    };
    for (const Command &c : commands) {
        // The expected form is read before the action runs, so it is the same instance the action
        // is meant to show.
        TForm *expected = c.window();
        if (c.modal) {
            QWidget *seen = nullptr;
            // The callback is registered before the action. Otherwise the modal window's loop
            // would wait for input and the action would never return. Closing the window inside
            // the callback ends that loop.
            WhenModal([&seen](QWidget *w) {
                seen = w;
                static_cast<TForm *>(w)->Close();
            });
            c.invoke();
            EXPECT_EQ(seen, expected) << c.what;
            // The window must be hidden again once the modal loop is over, which shows that Close
            // ended it rather than leaving it open.
            EXPECT_FALSE(expected->isVisible()) << c.what;
        } else {
            c.invoke();
            EXPECT_TRUE(expected->isVisible()) << c.what;
            // A non-modal command must leave no modal widget behind.
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.what;
            // Hidden here because InfoTwiceKeepsOneWindow counts visible windows and
            // ScalingSwitchesToTheCurrentWingWhileOpen expects to open its own.
            expected->Hide();
        }
    }
}

TEST(WindowCommands, ButtonsTakeTabFromLeftToRight)
{
    // Made from right to left, the buttons of the values window and of the
    // formatted exports took Tab from right to left.
    EnsureAllForms();
    // Each list gives the buttons in the order Tab should visit them. Only neighbouring pairs are
    // checked, so three buttons give two checks. Tab from the last button is not checked.
    const std::vector<std::pair<TForm *, std::vector<QWidget *>>> windows = {
        {Form8, {Form8->Button3, Form8->Button2, Form8->Button1}},
        {Form18, {Form18->Button3, Form18->Button2}},
        {Form19, {Form19->Button3, Form19->Button2}},
        {Form17, {Form17->Button3, Form17->Button2}}};
    for (const auto &[window, buttons] : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->Show();
        window->activateWindow();
        // Keyboard focus and the Tab key only reach an active window. If the window never becomes
        // active, the test stops here, because the focus checks would be meaningless.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // Written as i + 1 < size so that a one-element list makes no pass.
        for (std::size_t i = 0; i + 1 < buttons.size(); ++i) {
            buttons[i]->setFocus();
            QTest::keyClick(buttons[i], Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), buttons[i + 1]);
        }
        window->Hide();
    }
}

TEST(WindowCommands, ColourChooserGetsItsModeFirst)
{
    EnsureAllForms();
    QString mode;
    // The mode is read while the window is modal. This proves it was set before the window
    // appeared, not after it closed.
    WhenModal([&mode](QWidget *) {
        mode = Form10->Mode;
        Form10->Close();
    });
    Form1->Klappenfarben1->trigger();
    EXPECT_EQ(mode, "zuordnen");
    // A second callback is set up for the other menu item, which must give the same form a
    // different mode.
    WhenModal([&mode](QWidget *) {
        mode = Form10->Mode;
        Form10->Close();
    });
    Form1->FarbenGesamtpolaren1->trigger();
    EXPECT_EQ(mode, "gesamtpolaren_zuordnen");
}

TEST(WindowCommands, ScalingSwitchesToTheCurrentWingWhileOpen)
{
    EnsureAllForms();
    // Button25 opens the scaling window for the whole aircraft, so CurrentWingOnly is false.
    Form1->Button25->click();
    EXPECT_FALSE(Form14->CurrentWingOnly);
    EXPECT_TRUE(Form14->isVisible());
    // The whole-aircraft caption is kept so the test can show that switching mode changes it and
    // switching back restores it.
    const QString wholeAircraft = Form14->Caption();
    EXPECT_TRUE(Form14->CheckBox3->isVisible());  // positions belong to the whole aircraft
    // The open window is filled for the new mode, not only brought forward:
    // otherwise it showed the old mode while scaling in the new one.
    Form1->Button37->click();
    EXPECT_TRUE(Form14->CurrentWingOnly);
    EXPECT_TRUE(Form14->isVisible());
    EXPECT_NE(Form14->Caption(), wholeAircraft);
    EXPECT_FALSE(Form14->CheckBox3->isVisible());
    // Back to the whole aircraft: the caption and CheckBox3 must both return.
    Form1->Button25->click();
    EXPECT_EQ(Form14->Caption(), wholeAircraft);
    EXPECT_TRUE(Form14->CheckBox3->isVisible());
    Form14->Hide();
}

TEST(WindowCommands, InfoTwiceKeepsOneWindow)
{
    EnsureAllForms();
    // Triggering twice checks that the second trigger brings forward the same window rather than
    // creating another.
    Form1->Info1->trigger();
    Form1->Info1->trigger();
    EXPECT_TRUE(Form2->isVisible());
    int shownInfo = 0;
    // The windows are counted by object name, because a second instance would carry the same name
    // "Form2".
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == "Form2")
            ++shownInfo;
    EXPECT_EQ(shownInfo, 1);
    Form2->Hide();
}

TEST(WindowCommands, CaptionsOfTheWindows)
{
    EnsureAllForms();
    struct Caption {
        const char *form, *caption;
    };
    // Form24 is checked after the loop, by prefix only, because its caption goes on past
    // "Antriebsauslegung".
    const Caption captions[] = {
        {"Form2", "Information"},
        {"Form3", "Verzeichnisse"},
        {"Form4", "XFOIL Steuerung"},
        {"Form5", "Profilauswahl"},
        {"Form8", "Berechnete Werte"},
        {"Form7", "Profilschnitt"},
        {"Form9", "Gesamtpolaren"},
        {"Form11", "Nullpunktverschiebung"},
        {"Form12", "Klappengruppen-Manager"},
        {"Form13", "DXF-Export"},
        {"Form15", "Profilbearbeitung"},
        {"Form17", "Formatierter Geometrie-Export"},
        {"Form18", "Formatierter Export, Berechnete Werte"},
        {"Form19", "Formatierter Export, Gesamtpolaren"},
        {"Form20", "STL-Export"},
        {"Form22", "Stabi Testform"},
        {"Form23", "Font Picker"},
    };
    for (const Caption &c : captions) {
        TForm *f = Application().FindForm(c.form);
        // An ASSERT rather than an EXPECT, because the next line dereferences f.
        ASSERT_NE(f, nullptr) << c.form;
        EXPECT_EQ(f->Caption(), QString::fromUtf8(c.caption)) << c.form;
    }
    EXPECT_TRUE(Application().FindForm("Form24")->Caption().startsWith("Antriebsauslegung"));
    // These two take the caption of their mode when shown, so a new one is
    // asked (an earlier test of the process may have shown the window).
    EXPECT_EQ(TForm10().Caption(), QStringLiteral("Klappenfarbe wählen"));
    EXPECT_EQ(TForm14().Caption(), QStringLiteral("Skalierung"));
}
