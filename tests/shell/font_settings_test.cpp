#include "shell_fixture.h"

#include "Globalfont.h"
#include "Hauptfenster.h"
#include "Infofenster.h"
#include "Zezizod_Fenster.h"
#include "fontpicker.h"

#include <QCloseEvent>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace {

TGlobalfont Parse(const QStringList &lines)
{
    TGlobalfont f;
    ParseGlobalFontLines(lines, f);
    return f;
}

void WriteFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

}  // namespace

TEST(FontSettings, KeysValuesAndEmptyValues)
{
    const TGlobalfont f = Parse({"FONT_NAME= DejaVu Sans ", "FONT_SIZE=11", "FONT_COLOR=255",
                                 "FONT_STYLE=[fsBold, fsItalic]", "FONT_OTHER=1", "garbage"});
    EXPECT_EQ(f.Name, "DejaVu Sans");
    EXPECT_EQ(f.Size, 11);
    EXPECT_EQ(f.Color, 255);
    EXPECT_EQ(f.Style, "[fsBold, fsItalic]");

    const TGlobalfont empty = Parse({"FONT_NAME=", "FONT_SIZE=", "FONT_COLOR=", "FONT_STYLE="});
    EXPECT_EQ(empty.Name, "MS Sans Serif");
    EXPECT_EQ(empty.Size, 8);
    EXPECT_EQ(empty.Color, 0);
    EXPECT_EQ(empty.Style, "");

    // Missing keys keep the initial values: an empty name, size 8, black.
    const TGlobalfont none = Parse({"# nothing"});
    EXPECT_EQ(none.Name, "");
    EXPECT_EQ(none.Size, 8);
    EXPECT_EQ(none.Color, 0);

    // A system colour is read as it is; a size that is no number keeps 8.
    const TGlobalfont odd = Parse({"FONT_COLOR=-16777201", "FONT_SIZE=zwölf"});
    EXPECT_EQ(odd.Color, -16777201);
    EXPECT_EQ(odd.Size, 8);
}

TEST(FontSettings, SizesStayWithinWhatCanBeShown)
{
    const struct {
        const char *line;
        int size;
    } cases[] = {{"FONT_SIZE=2147483647", 100}, {"FONT_SIZE=101", 100}, {"FONT_SIZE=-2147483648", 0},
                 {"FONT_SIZE=0", 0},          {"FONT_SIZE=1", 1}};
    for (const auto &c : cases)
        EXPECT_EQ(Parse({c.line}).Size, c.size) << c.line;

    // The picker's arrows then step within range.
    EnsureAllForms();
    const TGlobalfont saved = CurrentGuiFont;
    CurrentGuiFont = Parse({"FONT_SIZE=2147483647"});
    Form23->UpDown1->Click(TUDBtnType::btNext);
    EXPECT_EQ(CurrentGuiFont.Size, 100);
    CurrentGuiFont = Parse({"FONT_SIZE=-2147483648"});
    Form23->UpDown1->Click(TUDBtnType::btPrev);
    EXPECT_EQ(CurrentGuiFont.Size, 2);
    CurrentGuiFont = saved;
    UseDesignedFonts();
}

TEST(FontSettings, NegativeColourIsNotApplied)
{
    QWidget w;
    const QColor before = w.palette().color(QPalette::WindowText);
    TGlobalfont f;
    f.Name = "DejaVu Sans";
    f.Size = 13;
    f.Color = -16777201;
    f.Style = "[fsBold]";
    ApplyFontToWidget(&w, f);
    EXPECT_EQ(w.palette().color(QPalette::WindowText), before);
    EXPECT_EQ(w.font().pointSize(), 13);
    EXPECT_TRUE(w.font().bold());
    f.Color = 0x0000FF;  // red
    ApplyFontToWidget(&w, f);
    EXPECT_EQ(w.palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST(FontSettings, ColourKeepsDisabledControlsGreyed)
{
    // Undo and Redo start disabled; the chosen text colour must not make
    // them look usable.
    QWidget w;
    auto *button = new QPushButton("Undo", &w);
    button->setEnabled(false);
    const QColor greyed = button->palette().color(QPalette::Disabled, QPalette::ButtonText);
    ASSERT_NE(greyed, QColor(0, 0, 0));
    TGlobalfont f;
    f.Name = "DejaVu Sans";
    f.Color = 0;
    ApplyFontToWidget(&w, f);
    EXPECT_EQ(button->palette().color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 0));
    EXPECT_EQ(button->palette().color(QPalette::Inactive, QPalette::ButtonText), QColor(0, 0, 0));
    EXPECT_EQ(button->palette().color(QPalette::Disabled, QPalette::ButtonText), greyed);
    EXPECT_EQ(w.palette().color(QPalette::Disabled, QPalette::WindowText),
              QPalette().color(QPalette::Disabled, QPalette::WindowText));
}

TEST(FontSettings, RewriteReplacesOnlyExistingLines)
{
    TGlobalfont f;
    f.Name = "Liberation Sans";
    f.Size = 12;
    f.Color = 128;
    const QStringList in = {"FONT_NAME=Old", "FONT_SIZE=8", "FONT_STYLE=[fsBold]", "# Kommentar"};
    EXPECT_EQ(RewriteGlobalFontLines(in, f),
              (QStringList{"FONT_NAME=Liberation Sans", "FONT_SIZE=12", "FONT_STYLE=[fsBold]", "# Kommentar"}));
}

TEST(FontSettings, RewrittenFileHasCrLfAndNoNewLines)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Ruruzara_Vivezovi.txt";
    WriteFile(path, "FONT_NAME=Old\nFONT_SIZE=9\nFONT_STYLE=\n");
    const TGlobalfont saved = CurrentGuiFont;
    CurrentGuiFont.Name = "Sans";
    CurrentGuiFont.Size = 14;
    CurrentGuiFont.Color = 42;
    ASSERT_EQ(RewriteFontSettingsFile(path, path), "");
    EXPECT_EQ(ReadFile(path), QByteArray("FONT_NAME=Sans\r\nFONT_SIZE=14\r\nFONT_STYLE=\r\n"));
    // A missing file is neither read nor made.
    EXPECT_TRUE(RewriteFontSettingsFile(dir.path() + "/none.txt", dir.path() + "/none.txt").contains("geöffnet"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/none.txt"));
    // A file that cannot be written is named with the reason, not as one
    // that cannot be opened.
    QDir(dir.path()).mkdir("ordner.txt");
    const QString fault = RewriteFontSettingsFile(path, dir.path() + "/ordner.txt");
    EXPECT_TRUE(fault.contains("ordner.txt")) << qPrintable(fault);
    EXPECT_FALSE(fault.contains("geöffnet")) << qPrintable(fault);
    EXPECT_EQ(ReadFile(path), QByteArray("FONT_NAME=Sans\r\nFONT_SIZE=14\r\nFONT_STYLE=\r\n"));
    CurrentGuiFont = saved;
}

TEST(FontPicker, SizeStaysBetweenTwoAndHundred)
{
    EnsureAllForms();
    const TGlobalfont saved = CurrentGuiFont;
    CurrentGuiFont.Size = 2;
    Form23->UpDown1->Click(TUDBtnType::btPrev);
    EXPECT_EQ(CurrentGuiFont.Size, 2);
    // Up from the designed size (0) or from 1 point gives 2, not a 1-point
    // interface that OK would store.
    for (int from : {0, 1}) {
        CurrentGuiFont.Size = from;
        Form23->UpDown1->Click(TUDBtnType::btNext);
        EXPECT_EQ(CurrentGuiFont.Size, 2) << from;
    }
    // A font that is not installed, at its designed size: shown and stepped
    // from the size the windows have.
    CurrentGuiFont = saved;
    CurrentGuiFont.Size = 12;
    ApplyGlobalFont(Form23);
    ASSERT_EQ(Form1->font().pointSize(), 12);
    CurrentGuiFont.Name = QStringLiteral("Keine solche Schrift");
    CurrentGuiFont.Size = 0;
    Form23->FormShow();
    EXPECT_EQ(CurrentGuiFont.Size, 12);
    Form23->UpDown1->Click(TUDBtnType::btNext);
    EXPECT_EQ(CurrentGuiFont.Size, 13);
    CurrentGuiFont.Size = 99;
    Form23->UpDown1->Click(TUDBtnType::btNext);
    EXPECT_EQ(CurrentGuiFont.Size, 100);
    Form23->UpDown1->Click(TUDBtnType::btNext);
    EXPECT_EQ(CurrentGuiFont.Size, 100);
    EXPECT_EQ(Form23->Edit1->Text(), "100");
    CurrentGuiFont = saved;
    ApplyGlobalFont(Form23);
}

TEST(FontPicker, PreviewReachesEveryWindowBeforeThePickerOnly)
{
    EnsureAllForms();
    const QFont pickerFont = Form23->font();
    const QFont driveFont = Form24->font();
    const TGlobalfont saved = CurrentGuiFont;
    CurrentGuiFont.Name = "DejaVu Serif";
    CurrentGuiFont.Size = 15;
    ApplyGlobalFont(Form23);
    EXPECT_EQ(Form1->font().pointSize(), 15);
    EXPECT_EQ(Form1->Button3->font().pointSize(), 15);
    EXPECT_EQ(Form2->Memo1->font().pointSize(), 15);
    EXPECT_EQ(Form23->font(), pickerFont);
    EXPECT_EQ(Form24->font(), driveFont);
    CurrentGuiFont = saved;
    ApplyGlobalFont(Form23);
}

// The picker opened over the main window in black DejaVu Sans 10; it takes
// that font as the one to go back to.
static void ShowPickerOverDejaVuSans10()
{
    EnsureAllForms();
    CurrentGuiFont.Name = "DejaVu Sans";
    CurrentGuiFont.Size = 10;
    CurrentGuiFont.Color = 0;
    ApplyGlobalFont(Form23);
    Form23->Show();
}

TEST(FontPicker, AbbruchAndTheWindowManagersCloseRestoreTheFontOfTheMomentItOpened)
{
    // Closed by the window manager, the picker left the font shown for the
    // session without writing it, and took it as the one to go back to.
    const std::function<void()> closes[] = {[] { Form23->Button2->Click(); },
                                            [] {
                                                QCloseEvent close;
                                                QCoreApplication::sendEvent(Form23->windowHandle(), &close);
                                            }};
    for (const auto &close : closes) {
        ShowPickerOverDejaVuSans10();
        EXPECT_EQ(SavedGuiFont.Size, 10);
        CurrentGuiFont.Name = "DejaVu Serif";
        Form23->UpDown1->Click(TUDBtnType::btNext);
        Form23->ColorListBox1->SetItemIndex(9);  // red
        EXPECT_EQ(Form1->font().pointSize(), 11);
        EXPECT_EQ(Form1->palette().color(QPalette::WindowText), QColor(255, 0, 0));

        close();
        EXPECT_FALSE(Form23->isVisible());
        EXPECT_EQ(CurrentGuiFont.Size, 10);
        EXPECT_EQ(CurrentGuiFont.Color, 0);
        EXPECT_EQ(Form1->font().pointSize(), 10);
        EXPECT_EQ(Form1->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    }
}

TEST(FontPicker, SizeAndAbbruchByKeyboard)
{
    ShowPickerOverDejaVuSans10();
    Form23->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form23));

    // The size field is read-only: the arrow keys step it.
    Form23->Edit1->setFocus();
    QTest::keyClick(Form23->Edit1, Qt::Key_Up);
    QTest::keyClick(Form23->Edit1, Qt::Key_Up);
    QTest::keyClick(Form23->Edit1, Qt::Key_Down);
    EXPECT_EQ(Form23->Edit1->Text(), "11");
    EXPECT_EQ(Form1->font().pointSize(), 11);

    // Esc is "Abbruch", from whichever control has the focus.
    Form23->ListBox1->setFocus();
    QTest::keyClick(Form23->ListBox1, Qt::Key_Escape);
    EXPECT_FALSE(Form23->isVisible());
    EXPECT_EQ(CurrentGuiFont.Size, 10);
    EXPECT_EQ(Form1->font().pointSize(), 10);
}
