// The files a fresh program folder gets from the build.
#include "Globalfont.h"
#include "NumberedTexts.h"
#include "SettingsFile.h"
#include "fontpicker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

TEST(ShippedFiles, TheSettingsListEveryShippedLanguage)
{
    const QStringList savedLanguages = AvailableLanguages;
    ResetSettingsToDefaults();
    TSettingsControls controls;
    ASSERT_TRUE(LoadSettingsFile(ZAV_SOURCE_DIR "/data/Zavidedu.ini", controls));
    QStringList listed = AvailableLanguages;
    QStringList shipped = QDir(ZAV_SOURCE_DIR "/data/DAZEZUVI_ZAD").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    listed.sort();
    shipped.sort();
    EXPECT_EQ(listed, shipped);
    EXPECT_TRUE(shipped.contains(CurrentLanguage));
    // Flap groups and total polars are told apart by colour: the shipped table gives every group and
    // every polar a colour of its own among its neighbours, none of them the black default, which
    // would also hide white cell text.
    for (auto [first, last] : {std::pair{1, 99}, std::pair{100, 199}}) {
        for (int i = first; i <= last; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NE(GroupColours[i], 0);
            if (i < last) {
                EXPECT_NE(GroupColours[i], GroupColours[i + 1]);
            }
        }
    }
    EXPECT_NE(GroupColours[0], 0);  // flaps in no group
    ResetSettingsToDefaults();
    AvailableLanguages = savedLanguages;
}

TEST(ShippedFiles, TheFontSettingsHoldTheDefaultsAndTakeAChoice)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Ruruzara_Vivezovi.txt");
    ASSERT_TRUE(QFile::copy(ZAV_SOURCE_DIR "/data/Ruruzara_Vivezovi.txt", path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QStringList lines;
    ASSERT_TRUE(ReadFontSettingsLines(path, lines));
    TGlobalfont shipped;
    shipped.Size = 0;
    shipped.Color = -1;
    shipped.Style = "x";
    ParseGlobalFontLines(lines, shipped);
    EXPECT_FALSE(shipped.Name.isEmpty());
    EXPECT_EQ(shipped.Size, 8);
    EXPECT_EQ(shipped.Color, 0);
    EXPECT_EQ(shipped.Style, "");

    // "OK , Font übernehmen" writes the choice into it.
    const TGlobalfont saved = CurrentGuiFont;
    CurrentGuiFont = shipped;
    CurrentGuiFont.Size = 12;
    ASSERT_EQ(RewriteFontSettingsFile(path, path), "");
    ASSERT_TRUE(ReadFontSettingsLines(path, lines));
    TGlobalfont read;
    ParseGlobalFontLines(lines, read);
    EXPECT_EQ(read.Size, 12);
    EXPECT_EQ(read.Name, shipped.Name);
    CurrentGuiFont = saved;
}
