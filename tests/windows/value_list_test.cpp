/*
 * Checks the value list shown for an aircraft and its surfaces, and the values file saved from it.
 * ValueListLines gives the text for index 0, the whole aircraft, and for index n, the n-th
 * surface. ValuesFileLines and ValuesFileName give the saved file and its name. TForm8 shows one
 * tab per list and saves through Button2Click. The tests set the globals PlatformDecimalSeparator,
 * ResultsValid and Szene and put each back before they end, so later tests see the usual state.
 */
#include "polar_fixture.h"
#include "shell_fixture.h"

#include "NumberedTexts.h"
#include "ProjectFile.h"
#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "ValueList.h"
#include "Werteausgabe.h"
#include "TextFiles.h"
#include "T_Szene.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <filesystem>

namespace {

using ValueListTest = PolarTest;

// Reads the example project from the source tree with default scene controls and returns the
// aircraft it holds. Each call returns a new aircraft, so a test can change or empty one without
// touching another.
std::unique_ptr<TFLUGZEUG> Glider()
{
    TProjectContent content;
    TProjectReadError error;
    EXPECT_TRUE(ReadProjectFile(std::filesystem::path(ZAV_SOURCE_DIR) / "data" / "Beispiele" / "Segler.zor",
                                TSceneControls{}, content, error));
    return std::move(content.Aircraft);
}

// Leaves a single strip row with results only in columns 0, 9 and 12. The values show the list's
// rounding: -12345.67891 shows as -12345.6, 123456.789 as 123457 and 2.5 as 2. Columns with no
// result show as 0.00000 or 0.
void FillStrips(TFLAECHE &w)
{
    w.ClearResults();
    for (int c : {0, 9, 12})
        w.Results.SetItem(0, c, new TErgebnis{});
    w.Results.Get<TErgebnis>(0, 0)->Value = -12345.67891;
    w.Results.Get<TErgebnis>(0, 9)->Value = 123456.789;
    w.Results.Get<TErgebnis>(0, 12)->Value = 2.5;
}

}  // namespace

TEST_F(ValueListTest, AircraftAndWingLists)
{
    auto a = Glider();
    a->FlightSpeed = 12.5;
    a->CA = 0.5;
    // With results marked invalid, each value line keeps its label and " = " but no number. The
    // list is the same length either way, so the fixed indices below hold for both.
    const QStringList invalid = ValueListLines(*a, 0, false);
    ASSERT_EQ(invalid.size(), 56);
    EXPECT_EQ(invalid[15], NumberedOutputText(14) + QStringLiteral(" = "));
    EXPECT_EQ(invalid[26], NumberedOutputText(11) + QStringLiteral(" = "));
    EXPECT_EQ(invalid[28], NumberedOutputText(46));
    const QStringList valid = ValueListLines(*a, 0, true);
    EXPECT_EQ(valid[15], NumberedOutputText(14) + QStringLiteral(" = 0.50000"));
    // 12.5 m/s is shown with five decimals and converted with factor 3.6, so 12.5 × 3.6 = 45 km/h.
    EXPECT_EQ(valid[26], NumberedOutputText(11) + QStringLiteral(" = 12.50000m/s = 45.00000km/h"));
    // The separator is a global, so it is set back to '.' straight after this check, before the
    // other tests use it.
    PlatformDecimalSeparator = ',';
    EXPECT_EQ(ValueListLines(*a, 0, true)[26], NumberedOutputText(11) + QStringLiteral(" = 12,50000m/s = 45,00000km/h"));
    PlatformDecimalSeparator = '.';

    FillStrips(*a->GetWing(0));
    const QStringList wing = ValueListLines(*a, 1, false);
    ASSERT_EQ(wing.size(), 24);
    EXPECT_EQ(wing[22].count(QLatin1Char('\t')), 15);
    EXPECT_EQ(wing[23], QStringLiteral("0) \t-12345.6\t0.00000\t0.00000\t0.00000\t123457\t0.00000\t0.00000\t2\t"
                                       "0.00000\t0.00000\t0\t0\t0.00000\t0\t0"));
    // An index past the last surface (WingCount() + 1) gives no lines instead of an error.
    EXPECT_TRUE(ValueListLines(*a, a->WingCount() + 1, true).isEmpty());

    // An aircraft without surfaces still shows its list, with zero sums.
    TFLUGZEUG empty;
    const QStringList none = ValueListLines(empty, 0, false);
    ASSERT_EQ(none.size(), 56);
    EXPECT_EQ(none[12], NumberedOutputText(231) + QStringLiteral(" = 0.00000kg/m^2 = 0.00000g/dm^2"));

    // Its surfaces deleted, an aircraft keeps no sums of them: the list
    // showed the mass and areas of the deleted surfaces.
    auto emptied = Glider();
    // The first call must give a nonzero total area. Otherwise the zeros checked after the
    // deletions would prove nothing.
    UpdateAircraftSums(*emptied, false);
    ASSERT_GT(emptied->TotalArea, 0.0);
    // Deletes index 0 again and again, because the surfaces after it move down with each deletion.
    while (emptied->WingCount() > 0)
        emptied->DeleteWing(0);
    UpdateAircraftSums(*emptied, false);
    // With no surfaces left, the total mass is only the extra mass.
    EXPECT_EQ(emptied->TotalMass, emptied->ExtraMass);
    EXPECT_EQ(emptied->TotalArea, 0.0);
    EXPECT_EQ(emptied->TotalProjectedArea, 0.0);
    EXPECT_EQ(emptied->RefChord, 0.0);
    EXPECT_EQ(emptied->WingLoading, 0.0);
}

TEST_F(ValueListTest, ValuesFile)
{
    // Each chosen name and the name saved for it. An extension is replaced by .ZorOut, a name
    // without one gets it added, and a dot in a folder name is not read as an extension.
    const struct {
        const char *chosen;
        const char *saved;
    } names[] = {{"/p/polar.txt", "/p/polar.ZorOut"}, {"/p/polar", "/p/polar.ZorOut"},
                 {"/p/polar.alvout", "/p/polar.ZorOut"}, {"/p.q/polar", "/p.q/polar.ZorOut"}};
    for (const auto &n : names)
        EXPECT_EQ(ValuesFileName(QString::fromLatin1(n.chosen)), QString::fromLatin1(n.saved));

    auto glider = Glider();
    TFLUGZEUG &a = *glider;
    const QStringList lines = ValuesFileLines(a, true);
    EXPECT_EQ(lines[0], QStringLiteral("[GESAMTES FLUGZEUG]"));
    EXPECT_EQ(lines[57], QStringLiteral("[GESAMTES FLUGZEUG ENDE]"));
    EXPECT_EQ(lines[58], QString());
    EXPECT_EQ(lines[59], QStringLiteral("[FLAECHE 1]"));
    EXPECT_EQ(lines.count(QStringLiteral("[FLAECHE ENDE]")), a.WingCount());
    EXPECT_EQ(lines.last(), QString());

    // Through the window: only with valid results; the shown tab stays.
    auto *scene = new TSZENE();
    scene->Name = "Segler";
    scene->Aircraft = std::move(glider);
    TSZENE *before = Szene;
    Szene = scene;
    {
        TForm8 w;
        w.show();
        // One tab for the aircraft plus one per surface.
        ASSERT_EQ(w.TabControl1->count(), scene->Aircraft->WingCount() + 1);
        // Tab 2 selects the surface with index 1: the tab index minus one.
        w.TabControl1->setCurrentIndex(2);
        EXPECT_EQ(scene->Aircraft->CurrentWing, 1);
        QTemporaryDir dir;
        QString chosen = dir.filePath(QStringLiteral("werte.txt"));
        // Replaces the save dialog with a lambda. It checks the proposed name, built from the
        // scene name and .ZorOut, and returns chosen by reference, so the change of chosen further
        // down takes effect.
        w.AskSaveFileName = [&chosen](const QString &, const QString &proposed) {
            EXPECT_EQ(proposed, QStringLiteral("Segler.ZorOut"));
            return chosen;
        };
        const bool valid = ResultsValid;
        ResultsValid = false;
        // With invalid results nothing is written. The file checked is the .ZorOut name that
        // ValuesFileName makes from werte.txt.
        w.Button2Click();
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("werte.ZorOut"))));
        ResultsValid = true;
        w.Button2Click();
        ResultsValid = valid;
        QFile f(dir.filePath(QStringLiteral("werte.ZorOut")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The saved file starts with a UTF-8 byte order mark and ends its lines with CRLF.
        EXPECT_TRUE(f.readAll().startsWith("\xEF\xBB\xBF[GESAMTES FLUGZEUG]\r\n"));
        EXPECT_EQ(w.TabControl1->currentIndex(), 2);
        f.close();

        // A typed name that gets the extension and names an existing file:
        // asked first, kept on No.
        for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("kept");
            f.close();
            chosen = dir.filePath(QStringLiteral("werte"));
            QString asked;
            WhenModal([&asked, answer](QWidget *box) {
                asked = qobject_cast<QMessageBox *>(box)->text();
                qobject_cast<QMessageBox *>(box)->button(answer)->click();
            });
            ResultsValid = true;
            w.Button2Click();
            ResultsValid = valid;
            EXPECT_TRUE(asked.contains(QStringLiteral("existiert bereits"))) << qPrintable(asked);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // The text stays "kept" only when the answer was No.
            EXPECT_EQ(f.readAll() == "kept", answer == QMessageBox::No);
            f.close();
        }

        // An ampersand in a surface's name is shown, not taken as a shortcut.
        scene->Aircraft->GetWing(1)->Name = "Klappe & Ruder";
        // BuildValueList rebuilds the tabs. A single & would be read as a shortcut marker, so the
        // tab text doubles it.
        w.BuildValueList();
        EXPECT_EQ(w.TabControl1->tabText(2), QStringLiteral("1) Klappe && Ruder"));

        // A surface removed while the window is open: its tab goes too.
        scene->Aircraft->Wings.pop_back();
        w.BuildValueList();
        EXPECT_EQ(w.TabControl1->count(), scene->Aircraft->WingCount() + 1);
    }
    Szene = before;
    delete scene;
}
