/*
 * Drives the polar window TForm9 through a fixture that replaces its dialogs with lambdas. These
 * record error texts, numbered messages and questions, and answer every yes/no question with
 * Answer. Load installs a polar list, then rebuilds the series, refreshes the list widgets, zooms
 * to fit and processes events, so the chart is drawn before any pixel is read. PixelOf maps a
 * row's current x and y quantities to image coordinates, and ColourNear looks for a colour near
 * that point. The tests cover axis choice, deleting, colours, point marks, selection, the
 * crosshair, picture export, saving and loading files, and a load under a memory limit.
 */
#include "address_space_limit.h"
#include "polar_fixture.h"

#include "Gesamtpolarfenster.h"
#include "PolarFiles.h"
#include "SettingsFile.h"
#include "TextFiles.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

class PolarWindowTest : public PolarTest {
protected:
    void SetUp() override
    {
        PolarTest::SetUp();
        // The table is saved whole because entries 100 to 102 are overwritten with plain colours
        // for pixel checks. The tests below expect polar 0 to use entry 100 and polar 1 to use
        // entry 101.
        FColours = GroupColours;
        GroupColours[100] = clRed;
        GroupColours[101] = clBlue;
        GroupColours[102] = clGreen;
        W = std::make_unique<TForm9>();
        // With the dialogs replaced, nothing modal blocks the test; each error, message number and
        // question is kept for assertions.
        W->ShowError = [this](const QString &t) { Errors << t; };
        W->ShowNumberedMessage = [this](int n) { Messages.push_back(n); };
        W->AskYesNo = [this](const QString &q) {
            Questions << q;
            // Answer starts false, so a question about replacing a file is answered no unless a
            // test sets it.
            return Answer;
        };
        W->resize(1100, 780);
        W->PageControl1->SetActivePage(W->TabSheet2);
        W->show();
    }
    void TearDown() override
    {
        // The window is destroyed before the colour table is restored, so it cannot repaint with
        // the restored colours while the test's last checks still hold.
        W.reset();
        GroupColours = FColours;
        PolarTest::TearDown();
    }
    void Load(TPolarList polars)
    {
        W->PolarGroups = std::move(polars);
        // RebuildSeries must run before RefreshFromList, and the zoom must run after both, so that
        // the axes fit the new curves.
        W->RebuildSeries();
        W->RefreshFromList();
        W->Chart1->ZoomFull();
        QApplication::processEvents();
    }
    QPoint PixelOf(int polar, int row) const
    {
        const TPolarzeile &r = W->PolarGroups[polar].Rows[row];
        // XQuantity and YQuantity are quantity indexes read through PolarQuantityValue, so the
        // pixel follows whichever axes are currently chosen.
        return W->Chart1->GraphToImage({PolarQuantityValue(r, W->XQuantity()), PolarQuantityValue(r, W->YQuantity())})
            .toPoint();
    }
    QImage Chart() { return W->Chart1->Picture(); }

    std::unique_ptr<TForm9> W;
    QStringList Errors, Questions;
    std::vector<int> Messages;
    bool Answer = false;

private:
    std::array<TColor, 200> FColours;
};

// True when some pixel within `r` of p has the colour.
bool ColourNear(const QImage &img, QPoint p, QColor c, int r = 1)
{
    // Checks a (2r+1) by (2r+1) square, skipping pixels outside the image; with r 0 only p itself
    // is tested.
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (img.rect().contains(p + QPoint(dx, dy)) && img.pixelColor(p + QPoint(dx, dy)) == c)
                return true;
    return false;
}

}  // namespace

TEST_F(PolarWindowTest, ChoosingTheOtherAxisQuantityMovesThatAxisOn)
{
    Load({FlapPolar()});
    EXPECT_EQ(W->XQuantity(), 5);  // CA
    EXPECT_EQ(W->YQuantity(), 9);  // E
    W->RadioButtons[3]->click();   // y: CA
    EXPECT_EQ(W->YQuantity(), 5);
    // Giving y the quantity that x already showed pushes x on to the next index, from 5 (CA) to 6
    // (CW).
    EXPECT_EQ(W->XQuantity(), 6);  // x moved on to CW
    EXPECT_EQ(W->Chart1->BottomAxis()->titleText(), QStringLiteral("CW"));
    EXPECT_EQ(W->Chart1->LeftAxis()->titleText(), QStringLiteral("CA"));
    W->RadioButtons[25]->click();  // y: CM
    W->RadioButtons[24]->click();  // x: CM
    EXPECT_EQ(W->XQuantity(), 17);
    EXPECT_EQ(W->YQuantity(), 0);  // y wrapped round to the angle of attack
    const QList<QPointF> pts = W->Chart1->Series(0)->points();
    ASSERT_EQ(pts.size(), 3);
    // Row 2 has alpha 4, so its point is (CM -0.5, alpha 4).
    EXPECT_EQ(pts[2], QPointF(W->PolarGroups[0].Rows[2].CM, W->PolarGroups[0].Rows[2].Alpha));
}

TEST_F(PolarWindowTest, DeletingAPolarRenumbersTheOnesAfterIt)
{
    Load({FlapPolar(), IncidencePolar(), AlphaPolar()});
    // Polar 2 is selected while list item 1 is marked, so the deletion removes IncidencePolar. The
    // selected polar changes its index, and the selection is cleared.
    W->SelectedPolar = 2;
    W->SelectedPoint = 0;
    W->ChartListbox1->SetItemIndex(1);
    W->MarkiertePolarelschen1Click();
    ASSERT_EQ(W->PolarGroups.size(), 2u);
    ASSERT_EQ(W->Chart1->SeriesCount(), 2);
    EXPECT_EQ(W->SelectedPolar, -1);
    EXPECT_TRUE(W->Memo3->Text().isEmpty());
    // AlphaPolar moves from index 2 to index 1; its name is renumbered "1)" and its colour becomes
    // entry 101.
    EXPECT_EQ(W->Chart1->Series(1)->name(), QStringLiteral("1) [ANSTELLWINKELBERECHNUNG], Trainer.ZOR, , Anstellwinkel"));
    EXPECT_EQ(W->Chart1->Series(1)->color(), QColorFromTColor(GroupColours[101]));
    EXPECT_EQ(W->ChartListbox1->count(), 2);
    EXPECT_EQ(W->ChartListbox1->item(1)->text(), W->Chart1->Series(1)->name());
    // The table memo holds one end marker per polar, so the count follows the deletion.
    EXPECT_EQ(W->Memo1->Lines().count(QStringLiteral("[POLAR ENDE]")), 2);

    W->ChartListbox1->SetItemIndex(-1);
    W->MarkiertePolarelschen1Click();  // nothing marked: nothing happens
    EXPECT_EQ(W->PolarGroups.size(), 2u);

    W->Polarentabellelschen1Click();
    EXPECT_TRUE(W->PolarGroups.empty());
    EXPECT_EQ(W->Chart1->SeriesCount(), 0);
    EXPECT_EQ(W->ChartListbox1->count(), 0);
    EXPECT_TRUE(W->Memo1->Text().isEmpty());
}

TEST_F(PolarWindowTest, PolarsFromNumber100OnReuseThePolarColours)
{
    // 102 copies of AlphaPolar(2), so that series 100 and 101 exist.
    TPolarList many(102, AlphaPolar(2));
    Load(std::move(many));
    EXPECT_EQ(W->Chart1->Series(100)->color(), QColorFromTColor(GroupColours[100]));
    EXPECT_EQ(W->Chart1->Series(101)->color(), QColorFromTColor(GroupColours[101]));
    // PolarColour is static, so it can be checked without series; index 199 reads entry 199.
    EXPECT_EQ(TForm9::PolarColour(199), GroupColours[199]);
}

TEST_F(PolarWindowTest, SeparatedPointsAreMarkedByTrianglesOthersBySquares)
{
    TPolargruppe p = AlphaPolar(3);
    for (TPolarzeile &r : p.Rows)
        r.GlideRatio = 10.0;  // a flat curve: the marks stand off the line
    // Row 1 separates on both sides and row 2 only on the top, while row 0 has no codes. Row 0
    // should get a square, row 1 triangles up and down, and row 2 a single upward triangle.
    p.Rows[1].Info = QStringLiteral("FL0 ABO3.5 FL0 ABU1.0 ");
    p.Rows[2].Info = QStringLiteral("FL0 ABO3.5 ");
    Load({p});
    const QImage img = Chart();
    const QColor red = QColorFromTColor(clRed);
    const QPoint a = PixelOf(0, 0), b = PixelOf(0, 1), c = PixelOf(0, 2);
    // square: its top-left corner; triangles: their tips
    EXPECT_TRUE(ColourNear(img, a + QPoint(-4, -4), red));
    // Radius 0 tests the exact pixel, so a square must not reach up to where a triangle's tip
    // would be.
    EXPECT_FALSE(ColourNear(img, a + QPoint(0, -6), red, 0));
    EXPECT_TRUE(ColourNear(img, b + QPoint(0, -6), red));
    EXPECT_TRUE(ColourNear(img, b + QPoint(0, 6), red));
    EXPECT_FALSE(ColourNear(img, b + QPoint(-4, -4), red, 0));
    EXPECT_TRUE(ColourNear(img, c + QPoint(0, -6), red));
    EXPECT_FALSE(ColourNear(img, c + QPoint(0, 6), red, 0));
}

TEST_F(PolarWindowTest, ClickingNearAPointDescribesIt)
{
    Load({FlapPolar(), AlphaPolar()});
    const QPoint b = PixelOf(1, 2);
    // The click is about 7 pixels from the point, inside the 8-pixel pick range.
    QTest::mouseClick(W->Chart1->viewport(), Qt::LeftButton, {}, b + QPoint(5, 5));
    EXPECT_EQ(W->SelectedPolar, 1);
    EXPECT_EQ(W->SelectedPoint, 2);
    const QStringList info = W->Memo3->Lines();
    ASSERT_FALSE(info.isEmpty());
    EXPECT_EQ(info[0], QStringLiteral("[ANSTELLWINKELBERECHNUNG]"));
    EXPECT_TRUE(info.contains(QStringLiteral("CA ") + PolarNumberText(W->PolarGroups[1].Rows[2].CA)));
    // One "n.u." line for each of AlphaPolar's four flap groups.
    EXPECT_EQ(info.count(QStringLiteral("n.u.")), 4);
    // The description box's background takes the selected polar's colour, here entry 101.
    EXPECT_EQ(W->GroupBox3->palette().color(QPalette::Window), QColorFromTColor(GroupColours[101]));
    // the selected point carries the black circle
    EXPECT_TRUE(ColourNear(Chart(), b + QPoint(6, 0), Qt::black, 0));

    // A click farther than 8 pixels from every point selects nothing.
    QTest::mouseClick(W->Chart1->viewport(), Qt::LeftButton, {}, PixelOf(1, 2) + QPoint(0, 12));
    // 12 pixels straight down is beyond the 8-pixel range, so the earlier selection is dropped.
    EXPECT_EQ(W->SelectedPolar, -1);
    EXPECT_TRUE(W->Memo3->Text().isEmpty());

    // A hidden curve's points cannot be selected, and a selection whose curve
    // is hidden describes nothing.
    QTest::mouseClick(W->Chart1->viewport(), Qt::LeftButton, {}, PixelOf(1, 2));
    EXPECT_EQ(W->SelectedPolar, 1);
    // Clearing Visible only takes effect in the window after RefreshFromList, which also unchecks
    // the list entry.
    W->PolarGroups[1].Visible = false;
    W->RefreshFromList();
    EXPECT_TRUE(W->Memo3->Text().isEmpty());
    EXPECT_EQ(W->ChartListbox1->Checked(1), false);
}

TEST_F(PolarWindowTest, TheCrosshairStaysInsideThePlotArea)
{
    Load({FlapPolar()});
    W->CheckBox1->SetChecked(true);
    const QRectF plot = W->Chart1->PlotArea();
    const int y = int(plot.center().y());
    // x = 2 lies left of the plot area; the crosshair is held at the area's first whole pixel
    // column.
    QTest::mouseMove(W->Chart1->viewport(), QPoint(2, y));
    EXPECT_EQ(W->CrosshairX, int(std::ceil(plot.left())));
    EXPECT_EQ(W->CrosshairY, y);
    // The panels show the default axes, CA on x and E on y, with their values.
    EXPECT_TRUE(W->StatusBar1->PanelText(0).startsWith(QStringLiteral("CA=")));
    EXPECT_TRUE(W->StatusBar1->PanelText(1).startsWith(QStringLiteral("E=")));
    const QImage img = Chart();
    // Both lines are black; one pixel is checked near the top on the vertical line and one near
    // the right edge on the horizontal line.
    EXPECT_TRUE(ColourNear(img, QPoint(W->CrosshairX, int(plot.top()) + 3), Qt::black, 0));
    EXPECT_TRUE(ColourNear(img, QPoint(int(plot.right()) - 2, y), Qt::black, 0));
}

TEST_F(PolarWindowTest, PicturesAreWrittenAsTheExtensionSays)
{
    const struct {
        const char *name;
        int filter;
        const char *format;
    } cases[] = {{"a.jpg", 2, "JPG"}, {"a.JPG", 1, "JPG"}, {"a.JpEg", 2, "JPG"}, {"a.bmp", 3, "BMP"},
                 {"a", 3, "JPG"},     {"a", 2, "BMP"},     {"a.png", 1, "BMP"}};
    // From the cases: a known extension wins in any letter case; without an extension, filter 3
    // gives JPG and filter 2 gives BMP; "a.png" with filter 1 gives BMP.
    for (const auto &c : cases)
        EXPECT_STREQ(ChartPictureFormat(QString::fromLatin1(c.name), c.filter), c.format) << c.name;

    Load({FlapPolar()});
    QTemporaryDir dir;
    QString chosen = dir.filePath(QStringLiteral("Bild.Jpg"));
    // The name ends in ".Jpg" while filter 2 alone would mean BMP, so the JPEG signature in the
    // written file shows the extension decided.
    W->AskPictureFileName = [&chosen](const QString &, const QString &proposed, int &filter) {
        EXPECT_TRUE(proposed.endsWith(QStringLiteral("_Polargrafik")));
        filter = 2;
        return chosen;
    };
    W->SpeedButton2Click();
    QFile f(chosen);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(3).startsWith("\xFF\xD8"));
    EXPECT_TRUE(Errors.isEmpty());

    // The folder "fehlt" does not exist, so writing fails with one error and leaves no file.
    chosen = dir.filePath(QStringLiteral("fehlt/Bild.bmp"));
    W->SpeedButton2Click();
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_FALSE(QFile::exists(chosen));
}

TEST_F(PolarWindowTest, SavingAndLoadingPolarFiles)
{
    Load({FlapPolar(), AlphaPolar()});
    QTemporaryDir dir;
    QString chosen = dir.filePath(QStringLiteral("polars.csv"));
    W->AskSaveFileName = [&chosen](const QString &, const QString &) { return chosen; };
    // A ".csv" name is refused with message 47 and nothing is written.
    W->Polarenspeichernunter1Click();
    EXPECT_EQ(Messages, std::vector<int>{47});
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    chosen = dir.filePath(QStringLiteral("polars.txt"));
    W->Polarenspeichernunter1Click();
    // ".txt" was chosen but the file is written as ".ALVPOL".
    const QString saved = dir.filePath(QStringLiteral("polars.ALVPOL"));
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file begins with the UTF-8 byte order mark, and its lines end in CR LF.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF[KLAPPENBERECHNUNG]\r\nFLUGSZENE=Segler.ZOR\r\n"));
    EXPECT_TRUE(bytes.endsWith("[ZEILE_ENDE]\r\n\r\n[POLAR_ENDE]\r\n\r\n")) << "each polar ends with an empty line";

    // The dialog never named polars.ALVPOL: replacing it is asked first.
    W->PolarGroups.pop_back();
    // Answer is false, so the replace question is answered no and the file must stay byte for byte
    // the same.
    W->Polarenspeichernunter1Click();
    EXPECT_EQ(Questions.size(), 1);
    f.seek(0);
    EXPECT_EQ(f.readAll(), bytes);

    // Loading appends, twice doubles; the series follow the list.
    W->AskOpenFileName = [&saved](const QString &) { return saved; };
    W->Polarendazuladen2Click();
    W->Polarendazuladen2Click();
    // After pop_back only FlapPolar is left; each load appends FlapPolar and AlphaPolar.
    ExpectSamePolars({FlapPolar(), FlapPolar(), AlphaPolar(), FlapPolar(), AlphaPolar()}, W->PolarGroups);
    EXPECT_EQ(W->Chart1->SeriesCount(), 5);
    EXPECT_EQ(W->ChartListbox1->count(), 5);

    // The window's table saved as ".CSV" imports as the same polars.
    const QString table = dir.filePath(QStringLiteral("tabelle.CSV"));
    // The memo text is written with a BOM and read back after the list is cleared; false is passed
    // because this import does not give back CM.
    SaveTextEncoded(table.toStdString(), W->Memo1->Text().toStdString(), "utf8bom");
    W->AskOpenFileName = [&table](const QString &) { return table; };
    W->Polarentabellelschen1Click();
    W->Polarendazuladen2Click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
    ExpectSamePolars({FlapPolar(), FlapPolar(), AlphaPolar(), FlapPolar(), AlphaPolar()}, W->PolarGroups, false);

    // A file that breaks off: the polars before stay, the message names the line.
    QStringList lines = PolarFileLines({IncidencePolar(), AlphaPolar()}, '.');
    const qsizetype bad = lines.indexOf(QStringLiteral("[ANSTELLWINKELBERECHNUNG]")) + 12;
    lines[bad] = QStringLiteral("ALFA=zwei");
    const QString broken = dir.filePath(QStringLiteral("kaputt.ALVPOL"));
    SaveTextEncoded(broken.toStdString(), lines.join(QStringLiteral("\r\n")).toStdString(), "utf8");
    W->AskOpenFileName = [&broken](const QString &) { return broken; };
    W->Polarentabellelschen1Click();
    W->Polarendazuladen2Click();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].contains(QStringLiteral("Zeile %1").arg(bad + 1))) << Errors[0].toStdString();
    EXPECT_TRUE(Errors[0].contains(QStringLiteral("Die Polarendatei \"%1\" konnte").arg(broken)))
        << Errors[0].toStdString();
    // IncidencePolar came before the broken line and is kept, while the broken alpha polar is
    // dropped whole.
    ExpectSamePolars({IncidencePolar()}, W->PolarGroups);
    EXPECT_EQ(W->Chart1->SeriesCount(), 1);
}

// A file whose polars find no memory (their rows, the table's text, the
// curves) ended the program, the polars and the project's changes lost. In a
// process of its own, whose address space is limited.
TEST_F(PolarWindowTest, AFileWithoutMemoryForItsPolarsLeavesThePolarsHeldBefore)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator takes its memory outside the limit";
#endif
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("gross.ALVPOL"));
    // 60000 rows make the file too large for the 96 MiB address-space limit set in the child.
    SaveTextEncoded(big.toStdString(),
                    PolarFileLines({AlphaPolar(60000)}, '.').join(QStringLiteral("\r\n")).toStdString(), "utf8");
    // The "threadsafe" style runs the test again in a new process, so the child builds its own
    // window and temporary folder.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Load({FlapPolar()});
            W->AskOpenFileName = [&big](const QString &) { return big; };
            if (!LimitAddressSpace(96u << 20))
                std::_Exit(100);
            W->Polarendazuladen2Click();
            const bool told = Errors.size() == 1 && Errors[0].contains(QStringLiteral("nicht genug Arbeitsspeicher"));
            const bool kept = W->PolarGroups.size() == 1 && W->Chart1->SeriesCount() == 1;
            dir.remove();
            std::_Exit((told ? 0 : 1) + (kept ? 0 : 2));
        },
        ::testing::ExitedWithCode(0), "")
        << "1: no message, 2: the polars held before not kept";
}

TEST(PolarWindowQuestion, ReplacingAPolarFileIsAskedWithNoAsTheDefault)
{
    // Enter pressed once too often replaced the file.
    TForm9 window;
    QString asked;
    bool defaultIsNo = false;
    // The zero-delay timer fires once the modal box's event loop runs, so the box can be inspected
    // while it is open.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        asked = box->text();
        defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
        // Return presses the default button, so the question answers false only if No is the
        // default.
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(window.AskYesNo(QStringLiteral("Soll sie ersetzt werden?")));
    EXPECT_TRUE(defaultIsNo);
    EXPECT_EQ(asked, QStringLiteral("Soll sie ersetzt werden?"));
}
