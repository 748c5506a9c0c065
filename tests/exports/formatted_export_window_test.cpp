/*
 * Drives the formatted polar export window end to end. It loads the numbered German texts and
 * shows the window with its error and file-name dialogs replaced by lambdas. It checks that the
 * list is rebuilt when the separator radio button is clicked, then saves through Button3Click and
 * reads the file back. The file-name hook returns whatever `chosen` holds at the time. Reassigning
 * it lets three saves cover a fresh file, an existing file kept by answering No, and a path in a
 * missing folder.
 */
#include "Export_Gesamtpolaren_Formatiert.h"
#include "NumberedTexts.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(FormattedExportWindow, RebuildsOnEverySeparatorClickAndSavesWhatItShows)
{
    LoadNumberedTexts(QStringLiteral(ZAV_SOURCE_DIR "/data"), QStringLiteral("DEUTSCH"));
    TForm19 w;
    QStringList errors;
    w.ShowError = [&errors](const QString &t) { errors << t; };
    w.show();
    ASSERT_EQ(w.ListBox1->count(), 3);
    // Row 2 is the data line, here separated by ';'; after the click the same row must use ','.
    EXPECT_EQ(w.ListBox1->item(2)->text(), QStringLiteral("POL-ANZ;") + NumberedOutputText(233) + ";0");
    w.RadioButton4->Click();
    EXPECT_EQ(w.ListBox1->item(2)->text(), QStringLiteral("POL-ANZ,") + NumberedOutputText(233) + ",0");

    QTemporaryDir dir;
    QString chosen = dir.filePath(QStringLiteral("polaren"));
    w.AskSaveFileName = [&chosen](const QString &, const QString &proposed, const QString &extension) {
        EXPECT_TRUE(proposed.endsWith(QStringLiteral("_POL") + extension));
        return chosen;
    };
    w.RadioButton7->Click();  // ".TXT": taken at saving, no rebuild needed
    w.Button3Click();
    QFile f(chosen + QStringLiteral(".TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFRIRUZUDI_VOD Vers. 02.047 14.02.2023\r\n"));
    EXPECT_TRUE(bytes.endsWith(",0\r\n"));
    // Three CRLF line ends, one for each of the three rows the list showed.
    EXPECT_EQ(bytes.count("\r\n"), 3);
    f.close();

    // The name typed again, which gets the extension of an existing file:
    // asked first, and No keeps the file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kept");
    f.close();
    QString asked;
    // The overwrite question is modal and blocks Button3Click, so this timer polls for the box
    // from inside its event loop and presses No.
    QTimer no;
    no.setInterval(5);
    QObject::connect(&no, &QTimer::timeout, [&asked] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            asked = box->text();
            box->button(QMessageBox::No)->click();
        }
    });
    no.start();
    w.Button3Click();
    no.stop();
    EXPECT_TRUE(asked.contains(QStringLiteral("existiert bereits"))) << qPrintable(asked);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "kept");
    f.close();

    chosen = dir.filePath(QStringLiteral("fehlt/polaren.csv"));
    w.Button3Click();
    // The missing folder must end in exactly one ShowError call and leave no file behind.
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(QFile::exists(chosen));
}
