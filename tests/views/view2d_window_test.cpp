// The 2D view in the real main window with the example project: marker,
// readout, navigation, toggles and the pictures of the view.
#include "shell_fixture.h"

#include "CalcObserver.h"
#include "Hauptfenster.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"
#include "T_Szene_Ergebnisse.h"
#include "View2D.h"

#include <QDir>
#include <QFile>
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

    void Calculate()
    {
        ASSERT_TRUE(Form1->RunOnce());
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
