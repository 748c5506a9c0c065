// The 2D view in the real main window with the example project: marker,
// readout, navigation, toggles and the pictures of the view.
#include "shell_fixture.h"

#include "CalcObserver.h"
#include "DragObject.h"
#include "Hauptfenster.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"
#include "T_Szene_Ergebnisse.h"
#include "View2D.h"
#include "View2DCurves.h"
#include "Werteausgabe.h"

#include <QDir>
#include <QFile>
#include <QDrag>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString PicturePath(const QString &name)
{
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots/";
    QDir().mkpath(folder);
    return folder + name + ".png";
}

class View2DWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        EnsureAllForms();
        Form1->resize(1133, 670);
        Form1->Show();
    }

    void SetUp() override
    {
        Form1->SceneModified = false;
        Form1->OpenRecentProject(QStringLiteral(ZAV_SOURCE_DIR "/data/Beispiele/Segler.zor"));
        ASSERT_TRUE(Szene && Szene->Aircraft);
        ASSERT_GT(Szene->Aircraft->WingCount(), 0);
        Szene->Aircraft->CurrentWing = 0;
        Form1->CheckBox8->SetChecked(false);
        ResultsValid = SectionResultsValid = false;
        Form1->RedrawViews();
    }

    TFLAECHE &Wing() { return *Szene->Aircraft->GetWing(Szene->Aircraft->CurrentWing); }

    // The marker's column of span position y on the current mapping.
    int ColumnAt(double y) { return ColumnOf(Wing(), y); }

    double StripPositionOf(int strip) { return StripPositions(Wing())[std::size_t(strip)]; }

    void Calculate()
    {
        ASSERT_TRUE(Form1->RunOnce());
        // The run alone leaves the calculation marked as running (the design
        // calculation around it clears the mark); the views would wait.
        CalculationRunning = false;
        TSilentObserver quiet;
        TSectionReport report;
        ASSERT_TRUE(ComputeSpanwiseResults(*Szene->Aircraft, false, quiet, report, 2));
        SectionResultsValid = true;
        ASSERT_TRUE(ResultsValid);
    }
};

} // namespace

TEST_F(View2DWindow, ScreenshotWithResultsCurvesAndReadout)
{
    Calculate();
    for (TSpeedButton *b : {Form1->SpeedButton3, Form1->SpeedButton44, Form1->SpeedButton5, Form1->SpeedButton2,
                            Form1->SpeedButton22, Form1->SpeedButton23, Form1->SpeedButton24, Form1->SpeedButton36})
        b->SetDown(true);
    Form1->CenterMarkerOnSegment();
    Form1->RefreshControls();
    Form1->RedrawViews();
    EXPECT_TRUE(Form1->grab().save(PicturePath("view2d_results")));
    EXPECT_TRUE(Form1->Edit43->Text().contains(QStringLiteral("=")));
    for (TSpeedButton *b : {Form1->SpeedButton3, Form1->SpeedButton44, Form1->SpeedButton5, Form1->SpeedButton2,
                            Form1->SpeedButton22, Form1->SpeedButton23, Form1->SpeedButton24, Form1->SpeedButton36})
        b->SetDown(false);
}

TEST_F(View2DWindow, ClickLeftOfTheWingTakesItsLeftEndAndFirstSegment)
{
    Form1->PaintBox2MouseDown(Qt::LeftButton, {}, 1, 100);
    EXPECT_EQ(Wing().MarkerPosition, Wing().ViewExtents[2]);
    EXPECT_EQ(Wing().CurrentSegment, 0);
    EXPECT_EQ(MarkerX, ColumnAt(Wing().ViewExtents[2])) << "the render snapped the bar onto the span";
    EXPECT_TRUE(Form1->Edit43->Text().startsWith(" " + Form1->OutputText(101) + "=0    "));
    // A click on the right half selects a segment there.
    Form1->PaintBox2MouseDown(Qt::LeftButton, {}, ColumnAt(Wing().ViewExtents[3] - 0.01), 100);
    EXPECT_EQ(Wing().CurrentSegment, Wing().SegmentCount() - 1);
    EXPECT_EQ(Form1->Edit65->Text(), QString::fromStdString(FloatToStrFixed(Wing().MarkerPosition, 0, 5,
                                                                            PlatformDecimalSeparator)));
}

TEST_F(View2DWindow, TypedPositionsAndTheSpinButton)
{
    // A refresh (a calculation's, which leaves this field enabled) keeps
    // what is being typed; Enter then takes it.
    Form1->Edit65->SetText(QStringLiteral("0,5"));
    Form1->Edit65->SetModified(true);
    Form1->RefreshControls();
    EXPECT_EQ(Form1->Edit65->Text(), "0,5");
    Form1->Edit65Exit();
    EXPECT_DOUBLE_EQ(Wing().MarkerPosition, 0.5);
    EXPECT_EQ(MarkerX, ColumnAt(0.5));
    // Not a number: the message, and nothing moves.
    bool message = false;
    WhenModal([&](QWidget *m) {
        message = true;
        m->close();
    });
    Form1->Edit65->SetText(QStringLiteral("abc"));
    Form1->Edit65->SetModified(true);
    Form1->Edit65Exit();
    EXPECT_TRUE(message);
    EXPECT_DOUBLE_EQ(Wing().MarkerPosition, 0.5);
    // The spin button steps from the typed value.
    Form1->Edit65->SetText(QStringLiteral("0.5"));
    const double step = SpinStep;
    Form1->UpDown2Click(TUDBtnType::btNext);
    EXPECT_NEAR(Wing().MarkerPosition, 0.5 + step, 1e-12);
    message = false;
    WhenModal([&](QWidget *m) {
        message = true;
        m->close();
    });
    Form1->Edit65->SetText(QStringLiteral("x"));
    Form1->UpDown2Click(TUDBtnType::btPrev);
    EXPECT_TRUE(message) << "unreadable text in the field is said, not thrown";
    EXPECT_NEAR(Wing().MarkerPosition, 0.5 + step, 1e-12);
}

TEST_F(View2DWindow, PanStopsNearTheBordersZoomKeepsTheMarkedPoint)
{
    TFLAECHE &w = Wing();
    Form1->SpeedButton34Click();
    // Pan right until the marker is within 25 pixels plus the centring of the right border.
    for (int i = 0; i < 200; ++i)
        Form1->SpeedButton28Click();
    EXPECT_GE(MarkerX, Form1->PaintBox2->width() - w.ViewCentring[0] - 25 - 25);
    const int offset = w.ViewOffsetX;
    Form1->SpeedButton28Click();
    EXPECT_EQ(w.ViewOffsetX, offset) << "no further";
    for (int i = 0; i < 400; ++i)
        Form1->SpeedButton29Click();
    const int left = w.ViewOffsetX;
    Form1->SpeedButton29Click();
    EXPECT_EQ(w.ViewOffsetX, left);
    // Up and down never stop.
    Form1->SpeedButton30Click();
    Form1->SpeedButton30Click();
    EXPECT_EQ(w.ViewOffsetY, -50);

    // Zoom: three steps in from 1.0 give 1.3, the marked wing point stays put.
    Form1->SpeedButton34Click();
    Form1->PaintBox2MouseDown(Qt::LeftButton, {}, ColumnAt(0.4), 120);
    const double y = w.MarkerPosition;
    const int column = MarkerX;
    for (int i = 0; i < 3; ++i)
        Form1->SpeedButton32Click();
    EXPECT_NEAR(w.ViewZoom, 1.3, 1e-12);
    EXPECT_NEAR(ColumnAt(y), column, 1);
    EXPECT_NEAR(w.MarkerPosition, y, 1e-12);
    // Out: never below 0.1.
    w.ViewZoom = 0.15;
    Form1->SpeedButton33Click();
    EXPECT_DOUBLE_EQ(w.ViewZoom, 0.1);
    Form1->SpeedButton33Click();
    EXPECT_DOUBLE_EQ(w.ViewZoom, 0.1);
    // Reset: zoom 1, no pan, the marker on the current segment.
    Form1->SpeedButton34Click();
    EXPECT_EQ(w.ViewZoom, 1.0);
    EXPECT_EQ(w.ViewOffsetX, 0);
    EXPECT_EQ(w.ViewOffsetY, 0);
}

TEST_F(View2DWindow, HeldButtonsRepeatFasterAndFasterAndOnceMoreOnRelease)
{
    TFLAECHE &w = Wing();
    w.ViewZoom = 1.0;
    // The timer's ticks as the intervals give them, for one second.
    Form1->SpeedButton32MouseDown(Form1->SpeedButton32);
    EXPECT_TRUE(Form1->Timer1->Enabled());
    std::vector<int> ticks;
    int t = 0;
    while (t + Form1->Timer1->interval() <= 1000) {
        t += Form1->Timer1->interval();
        ticks.push_back(t);
        Form1->Timer1Timer();
    }
    EXPECT_EQ(ticks, (std::vector<int>{200, 380, 540, 680, 800, 900, 980}));
    EXPECT_NEAR(w.ViewZoom, 1.7, 1e-9);
    Form1->SpeedButton32MouseUp(Form1->SpeedButton32);
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_EQ(Form1->SpeedButton32->Tag(), 0);
    Form1->Timer1Timer();
    EXPECT_NEAR(w.ViewZoom, 1.7, 1e-9) << "a released button repeats no more";
    // A real press and release on the button: one step from the click.
    QTest::mouseClick(Form1->SpeedButton32, Qt::LeftButton);
    EXPECT_NEAR(w.ViewZoom, 1.8, 1e-9);
    EXPECT_FALSE(Form1->Timer1->Enabled());
    Form1->SpeedButton34Click();
}

TEST_F(View2DWindow, TogglesOfOneGroupExcludeEachOtherAndAllMayBeUp)
{
    for (TSpeedButton *b : {Form1->SpeedButton2, Form1->SpeedButton39, Form1->SpeedButton40})
        b->SetDown(false);
    Form1->SpeedButton2->Click();
    EXPECT_TRUE(Form1->SpeedButton2->Down());
    Form1->SpeedButton39->Click();
    EXPECT_TRUE(Form1->SpeedButton39->Down());
    EXPECT_FALSE(Form1->SpeedButton2->Down()) << "one drag curve at a time";
    Form1->SpeedButton39->Click();
    EXPECT_FALSE(Form1->SpeedButton39->Down()) << "all up";
    // The states go into the project's controls.
    Form1->SpeedButton40->Click();
    Form1->StoreToggleControls();
    EXPECT_TRUE(Form1->SceneControls.Toggle(TToggle::LocalCwg));
    Form1->SpeedButton40->Click();
}

TEST_F(View2DWindow, BarFieldAndReadoutKeepNamingOnePointThroughZoomAndResize)
{
    // With "alle Flügel", each zoom step moved the marked point away from
    // the bar; a resize left the bar over another strip than the field.
    TFLAECHE &w = Wing();
    for (const bool allWings : {false, true}) {
        SCOPED_TRACE(allWings);
        Form1->SpeedButton34Click();
        Form1->CheckBox8->SetChecked(allWings);
        Form1->PaintBox2MouseDown(Qt::LeftButton, {}, ColumnAt(-0.9), 120);
        const double y = w.MarkerPosition;
        for (int i = 0; i < 5; ++i)
            Form1->SpeedButton32Click();
        // Each step may round the point to the bar's pixel.
        EXPECT_NEAR(w.MarkerPosition, y, 3.0 / w.ViewScale);
        EXPECT_NEAR(ColumnAt(w.MarkerPosition), MarkerX, 1);
    }
    Form1->CheckBox8->SetChecked(false);
    Form1->SpeedButton34Click();
    Form1->PaintBox2MouseDown(Qt::LeftButton, {}, ColumnAt(-0.9), 120);
    const double y = w.MarkerPosition;
    const QSize size = Form1->size();
    Form1->resize(size.width() - 300, size.height() - 40);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(w.MarkerPosition, y);
    EXPECT_NEAR(ColumnAt(y), MarkerX, 1);
    Form1->resize(size);
    QApplication::processEvents();
    EXPECT_NEAR(ColumnAt(y), MarkerX, 1);
}

TEST_F(View2DWindow, AllWingsShareTheViewAndDoubleClickOpensTheWingTab)
{
    ASSERT_GT(Szene->Aircraft->WingCount(), 1);
    Wing().ViewZoom = 1.0;
    Form1->SpeedButton32Click();
    Form1->SpeedButton30Click();
    Form1->CheckBox8->SetChecked(true);
    Form1->CheckBox8Click();
    const TFLAECHE &other = *Szene->Aircraft->GetWing(1);
    EXPECT_NEAR(other.ViewZoom, 1.1, 1e-12);
    EXPECT_EQ(other.ViewOffsetY, Wing().ViewOffsetY);
    Form1->CheckBox8->SetChecked(false);
    Form1->SpeedButton34Click();

    Form1->PageControl2->SetActivePage(Form1->TabSheet5);
    Form1->PaintBox2DblClick();
    EXPECT_EQ(Form1->PageControl2->currentWidget(), Form1->TabSheet6);
}

TEST_F(View2DWindow, PicturesOfTheViewGoToFilesByNameAndFilter)
{
    QTemporaryDir dir;
    struct Case {
        const char *name;
        int filter;
        QByteArray head;
    } cases[] = {{"a.jpg", 2, "\xFF\xD8"}, {"b.bmp", 3, "BM"}, {"c", 1, "BM"}, {"d.jpeg", 1, "\xFF\xD8"}};
    for (const Case &c : cases) {
        QString proposed;
        Form1->AskPictureFileName = [&](const QString &, const QString &name, int &filter) {
            proposed = name;
            filter = c.filter;
            return dir.filePath(c.name);
        };
        Form1->SpeedButton41Click();
        EXPECT_EQ(proposed, QString::fromStdString(Szene->Name) + "_2D");
        QFile f(dir.filePath(c.name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_EQ(f.read(2), c.head) << c.name;
    }
    // The panel's size: the paint box and its border.
    QImage written(dir.filePath("c"), "BMP");
    EXPECT_EQ(written.size(), Form1->Panel2->size());
    // Cancelled: nothing written.
    Form1->AskPictureFileName = [](const QString &, const QString &, int &) { return QString(); };
    Form1->SpeedButton41Click();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
    Form1->AskPictureFileName = nullptr;
}

TEST_F(View2DWindow, TheValuesWindowSelectsTheStripsOwnLine)
{
    Calculate();
    Wing().Name = "Flügel 3) neu";
    Form8->Show();
    Form1->PaintBox2MouseDown(Qt::LeftButton, {}, 1, 100);
    EXPECT_EQ(Form8->TabControl1->currentIndex(), Szene->Aircraft->CurrentWing + 1);
    int segment = 0;
    Form1->MoveMarkerTo(ColumnAt(StripPositionOf(3)), 100, segment);
    Form1->RefreshControls();
    EXPECT_TRUE(Form8->Memo1->textCursor().selectedText().startsWith(QStringLiteral("3) ")))
        << Form8->Memo1->textCursor().selectedText().toStdString();
    // Another refresh rebuilds the list and keeps the line, shown from its
    // start: the strip's number stays in sight.
    Form1->RefreshControls();
    EXPECT_TRUE(Form8->Memo1->textCursor().selectedText().startsWith(QStringLiteral("3) ")))
        << Form8->Memo1->textCursor().selectedText().toStdString();
    ASSERT_GT(Form8->Memo1->horizontalScrollBar()->maximum(), 0) << "the list fits the window";
    EXPECT_EQ(Form8->Memo1->horizontalScrollBar()->value(), 0);
    // Choosing a wing's tab selects the strip under the marker on that wing.
    const int other = Szene->Aircraft->CurrentWing == 0 ? 1 : 0;
    Form8->TabControl1->setCurrentIndex(other + 1);
    EXPECT_EQ(Szene->Aircraft->CurrentWing, other);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\) ")).match(Form8->Memo1->textCursor().selectedText()).hasMatch())
        << Form8->Memo1->textCursor().selectedText().toStdString();
    // The wing chosen by its number in the main window: the tab follows, the
    // list was left on the other surface's tab and selected its line.
    Form1->Edit17->SetText(QString::number(1 - other));
    Form1->Edit17->SetModified(true);
    ASSERT_TRUE(Form1->FieldExit(Form1->Edit17));
    ASSERT_EQ(Szene->Aircraft->CurrentWing, 1 - other);
    EXPECT_EQ(Form8->TabControl1->currentIndex(), 2 - other);
    // The whole aircraft's tab stays while the wing does not change, also
    // when undo brings another aircraft object with that wing current.
    Form1->Edit17->SetText(QStringLiteral("0"));
    Form1->Edit17->SetModified(true);
    ASSERT_TRUE(Form1->FieldExit(Form1->Edit17));
    Form8->TabControl1->setCurrentIndex(0);
    Form1->RefreshControls();
    EXPECT_EQ(Form8->TabControl1->currentIndex(), 0);
    const TFLUGZEUG *before = Szene->Aircraft.get();
    Form1->PushUndoSnapshot();
    Szene->Aircraft->ExtraMass += 0.1;
    Form1->PushUndoSnapshot();
    Form1->Button32Click();
    ASSERT_NE(Szene->Aircraft.get(), before) << "undo did not load a snapshot";
    ASSERT_EQ(Szene->Aircraft->CurrentWing, 0);
    EXPECT_EQ(Form8->TabControl1->currentIndex(), 0);
    Form8->close();
}

TEST_F(View2DWindow, ARightPressDuringACalculationMovesTheBarWithoutADrag)
{
    // The drag's own event loop held the running calculation until the drop.
    TFLAECHE &w = Wing();
    const double before = w.MarkerPosition;
    CalculationRunning = true;
    Form1->PaintBox2MouseDown(Qt::RightButton, {}, ColumnAt(w.ViewExtents[3] - 0.01), 100);
    CalculationRunning = false;
    EXPECT_NE(w.MarkerPosition, before);
    // A drag that ran is left for deletion under the view until events are served.
    EXPECT_TRUE(Form1->PaintBox2->findChildren<QDrag *>().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(View2DWindow, RightButtonDragsTheSegmentAtTheMarkerToThePolarTables)
{
    TFLAECHE &w = Wing();
    ASSERT_GT(w.SegmentCount(), 1);
    const int last = w.SegmentCount() - 1;
    w.GetSegment(0)->FlapGroup = 1;
    w.GetSegment(last)->FlapGroup = 2;
    w.CurrentSegment = 0;
    Form1->PageControl2->SetActivePage(Form1->TabSheet18);
    Form1->RefreshControls();

    // The press moves the bar and names the segment under it, without
    // selecting that segment.
    const double y = w.ViewExtents[3] - 0.01;
    QMimeData *data = Form1->BeginSegmentDrag(ColumnAt(y), 100);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(DraggedObject(data, SegmentDragKind), w.GetSegment(last));
    EXPECT_NEAR(w.MarkerPosition, y, 1.0 / w.ViewScale);
    EXPECT_EQ(w.CurrentSegment, 0);
    EXPECT_EQ(Form1->Edit65->Text(),
              QString::fromStdString(FloatToStrFixed(w.MarkerPosition, 0, 5, PlatformDecimalSeparator)));

    // Dropped on the flap-group table's first data row: the segment's group.
    TStringGrid *grid = Form1->StringGrid1;
    const QPoint at = grid->visualRect(grid->model()->index(1, 0)).center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::RightButton, {});
    QApplication::sendEvent(grid->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, data, Qt::RightButton, {});
    QApplication::sendEvent(grid->viewport(), &drop);
    EndObjectDrag();
    delete data;
    EXPECT_EQ(Szene->Aircraft->PolarFlapGroup[0], 2);
    EXPECT_EQ(grid->Cells(0, 1), "2");

    // The whole press: the drag ends (at once without a display to drag on)
    // and leaves no segment held; the left end's segment is not selected.
    w.CurrentSegment = last;
    Form1->PaintBox2MouseDown(Qt::RightButton, {}, 1, 100);
    EXPECT_EQ(w.MarkerPosition, w.ViewExtents[2]);
    EXPECT_EQ(w.CurrentSegment, last);
    QMimeData stale;
    stale.setData("application/x-zavidedu-object", "segment");
    EXPECT_EQ(DraggedObject(&stale, SegmentDragKind), nullptr);
    Form1->PageControl2->SetActivePage(Form1->TabSheet5);
}

TEST_F(View2DWindow, CurveCaptionsAreColouredOnlyWhileEnabled)
{
    // "cwi" is written in purple; disabled (no wing) it must look greyed like the others.
    auto hasPurple = [](const QImage &img) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 90 && c.blue() > 90 && c.green() < 40)
                    return true;
            }
        return false;
    };
    TSpeedButton *cwi = Form1->SpeedButton2;
    ASSERT_TRUE(cwi->isEnabled());
    EXPECT_TRUE(hasPurple(cwi->grab().toImage()));
    cwi->setEnabled(false);
    EXPECT_FALSE(hasPurple(cwi->grab().toImage()));
    cwi->setEnabled(true);
}

TEST_F(View2DWindow, OpenUndoAndRedoPutTheMarkerOnTheCurrentSegment)
{
    const auto leaveMarkerAtTheLeftEnd = [&] {
        Form1->PaintBox2MouseDown(Qt::LeftButton, {}, 1, 100);
        ASSERT_EQ(Wing().MarkerPosition, Wing().ViewExtents[2]);
    };
    const auto expectMarkerOnTheCurrentSegment = [&](const char *command) {
        SCOPED_TRACE(command);
        const double position = Wing().MarkerPosition;
        const int column = MarkerX;
        EXPECT_NE(position, Wing().ViewExtents[2]);
        Form1->CenterMarkerOnSegment();
        EXPECT_EQ(Wing().MarkerPosition, position);
        EXPECT_EQ(MarkerX, column);
        EXPECT_EQ(Form1->Edit65->Text(),
                  QString::fromStdString(FloatToStrFixed(position, 0, 5, PlatformDecimalSeparator)));
    };
    leaveMarkerAtTheLeftEnd();
    Form1->OpenRecentProject(QStringLiteral(ZAV_SOURCE_DIR "/data/Beispiele/Segler.zor"));
    expectMarkerOnTheCurrentSegment("open");

    Form1->PushUndoSnapshot();
    leaveMarkerAtTheLeftEnd();
    Form1->Button32Click();
    expectMarkerOnTheCurrentSegment("undo");
    leaveMarkerAtTheLeftEnd();
    Form1->Button27Click();
    expectMarkerOnTheCurrentSegment("redo");

    // A project named on the command line opens before the window is
    // shown; the marker goes on its segment once the window is laid out.
    leaveMarkerAtTheLeftEnd();
    Form1->CommandLineProject = QStringLiteral(ZAV_SOURCE_DIR "/data/Beispiele/Segler.zor");
    Form1->OpenCommandLineProject();
    Form1->hide();
    Form1->show();
    QCoreApplication::processEvents();
    expectMarkerOnTheCurrentSegment("command line");

    // Another wing chosen in the wing-number field or on a tab of the values
    // window: the marker goes onto that wing's current segment.
    leaveMarkerAtTheLeftEnd();
    Form1->Edit17->SetFocus();
    Form1->Edit17->SetText(QString());
    QTest::keyClicks(Form1->Edit17, QStringLiteral("1"));
    QTest::keyClick(Form1->Edit17, Qt::Key_Return);
    ASSERT_EQ(Szene->Aircraft->CurrentWing, 1);
    expectMarkerOnTheCurrentSegment("wing number");
    leaveMarkerAtTheLeftEnd();
    Form8->Show();
    Form8->TabControl1->setCurrentIndex(1);
    ASSERT_EQ(Szene->Aircraft->CurrentWing, 0);
    expectMarkerOnTheCurrentSegment("values window");
    Form8->close();
}
