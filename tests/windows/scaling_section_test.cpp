// The scaling window and the profile-section window against the real main
// window.
#include "shell_fixture.h"

#include "Hauptfenster.h"
#include "ProfileDrawing.h"
#include "Profilschnitt.h"
#include "Routinen.h"
#include "Skalierfenster.h"
#include "T_FLAECHE.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"
#include "aircraft_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

#include <limits>

namespace {

// Spans 2.0 (surface 0) and 0.6 (surface 1).
struct Scaling {
    explicit Scaling(bool currentWingOnly = false)
    {
        EnsureAllForms();
        Form1->LoadLanguage();
        auto a = std::make_unique<TFLUGZEUG>();
        a->AddWing(RealSurface(0, 1.0, 0.2, 0.15, 2, 2, {0.1, 0.0, 0.02}));
        a->AddWing(RealSurface(0, 0.3, 0.1, 0.08, 2, 2, {0.8, 0.0, 0.05}));
        a->GetWing(0)->Mass = 0.4;
        a->GetWing(1)->Mass = 0.08;
        a->ExtraMass = 1.2;
        a->WakeLength = 2.0;
        a->FuselageCrossSection = 0.01;
        a->CurrentWing = 1;
        a->PreparePanelSystem();
        Szene->Aircraft = std::move(a);
        Form1->RefreshControls();
        Form14->RadioButton1->SetChecked(true);
        for (TCheckBox *c : {Form14->CheckBox1, Form14->CheckBox2, Form14->CheckBox3, Form14->CheckBox4,
                             Form14->CheckBox5, Form14->CheckBox6, Form14->CheckBox7})
            c->SetChecked(true);
        Form14->Edit1->SetText("50");
        Form14->CurrentWingOnly = currentWingOnly;
        Form14->Show();
    }
    ~Scaling()
    {
        Form14->Hide();
        PlatformDecimalSeparator = '.';
    }
    TFLUGZEUG &Aircraft() { return *Szene->Aircraft; }
    TFLAECHE &Wing(int i) { return *Aircraft().GetWing(i); }
    int UndoPosition() { return Form1->Project->Ring.UndoPosition; }
    // Answers every message box and notes its text.
    void AnswerMessages()
    {
        WhenModal([this](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            Messages << box->text();
            Over = box->parentWidget();
            box->button(QMessageBox::Ok)->click();
        });
    }
    QStringList Messages;
    QWidget *Over = nullptr;  // the window the last message stood over
};

}  // namespace

TEST(Scaling, ANewSpanScalesTheWholeAircraft)
{
    Scaling t;
    EXPECT_EQ(Form14->Caption(), "Skalierung des gesamten Flugzeugs");
    EXPECT_EQ(Form14->Label2->text(), "Spannweite von Flügel 0 [m]");
    EXPECT_EQ(Form14->Edit2->Text(), "2.00000");
    Form14->RadioButton2->SetChecked(true);
    const int undo = t.UndoPosition();
    Form14->Edit2->SetText("3,0");
    Form14->Edit2->SetModified(true);
    Form14->Edit2Exit();
    EXPECT_NEAR(t.Wing(0).Span, 3.0, 1e-12);
    EXPECT_NEAR(t.Wing(1).Span, 0.9, 1e-12);
    EXPECT_NEAR(t.Wing(1).Position.x, 1.2, 1e-12);
    EXPECT_NEAR(t.Wing(1).Position.z, 0.075, 1e-12);
    EXPECT_NEAR(t.Wing(0).RootChord, 0.3, 1e-12);
    EXPECT_NEAR(t.Wing(1).GetSegment(0)->Chord, 0.12, 1e-12);
    EXPECT_NEAR(t.Aircraft().ExtraMass, 1.8, 1e-12);
    EXPECT_NEAR(t.Wing(0).Mass, 0.6, 1e-12);
    EXPECT_NEAR(t.Aircraft().WakeLength, 3.0, 1e-12);
    // The cross-section is an area.
    EXPECT_NEAR(t.Aircraft().FuselageCrossSection, 0.0225, 1e-12);
    EXPECT_EQ(t.UndoPosition(), undo + 1);
    // The redraw fills the window again: the new span is shown.
    EXPECT_EQ(Form14->Edit2->Text(), "3.00000");
}

TEST(Scaling, AClickIntoTheOpenedWindowKeepsTheResults)
{
    // A scale by 1 rebuilds the surfaces, drops the results and writes an
    // undo step (cutting off the redo steps): the first click into the
    // opened window did that, and so did a click after the user had worked
    // in the main window while the span field kept this window's focus.
    Scaling t;
    Form14->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(Form14->focusWidget(), Form14->Edit1);
    ResultsValid = true;
    const int undo = t.UndoPosition();
    QTest::mouseClick(Form14->CheckBox6, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(ResultsValid);
    EXPECT_EQ(t.UndoPosition(), undo);

    Form14->Edit2->setFocus();
    Form14->FormShow(); // the main window's refresh rewrites the span
    QTest::mouseClick(Form14->RadioButton2, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(ResultsValid);
    EXPECT_EQ(t.UndoPosition(), undo);
    EXPECT_NEAR(t.Wing(0).Span, 2.0, 1e-12);

    // Typed in, leaving it scales, also after the main window's redraw
    // came by (it wrote the span over the typed one).
    Form14->Edit2->setFocus();
    Form14->Edit2->selectAll();
    QTest::keyClicks(Form14->Edit2, "3");
    Form14->RefreshAfterRedraw();
    EXPECT_EQ(Form14->Edit2->Text(), "3");
    QTest::mouseClick(Form14->RadioButton1, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_NEAR(t.Wing(0).Span, 3.0, 1e-12);
    EXPECT_EQ(t.UndoPosition(), undo + 1);
    ResultsValid = false;
}

TEST(Scaling, ASpanTypedForOneSurfaceIsDroppedWhenAnotherBecomesCurrent)
{
    Scaling t(true); // surface 1, span 0.6
    Form14->Edit2->SetFocus();
    QTest::keyClicks(Form14->Edit2, "4");
    Form1->RedrawViews(); // a redraw keeps what is being typed
    EXPECT_EQ(Form14->Edit2->Text(), "4");
    EXPECT_TRUE(Form14->Edit2->Modified());

    t.Aircraft().CurrentWing = 0; // another surface chosen in the main window
    Form1->RedrawViews();
    EXPECT_EQ(Form14->Edit2->Text(), "2.00000");
    EXPECT_FALSE(Form14->Edit2->Modified());
    EXPECT_TRUE(Form14->CommitTypedEntry());
    EXPECT_DOUBLE_EQ(t.Wing(0).Span, 2.0);
    EXPECT_DOUBLE_EQ(t.Wing(1).Span, 0.6);
}

TEST(Scaling, FiftyPercentWithQuadraticMassesQuartersEveryMass)
{
    Scaling t;
    Form14->RadioButton3->SetChecked(true);
    Form14->Button1->Click();
    EXPECT_NEAR(t.Wing(0).Mass, 0.1, 1e-12);
    EXPECT_NEAR(t.Wing(1).Mass, 0.02, 1e-12);
    EXPECT_NEAR(t.Aircraft().ExtraMass, 0.3, 1e-12);
    EXPECT_NEAR(t.Wing(0).Span, 1.0, 1e-12);
}

TEST(Scaling, TheCurrentSurfaceAloneKeepsItsPosition)
{
    Scaling t(true);
    EXPECT_EQ(Form14->Caption(), "Skalierung von Flügel 1");
    EXPECT_EQ(Form14->Edit2->Text(), "0.60000");
    EXPECT_FALSE(Form14->CheckBox3->isVisible());
    Form14->Button1->Click();
    EXPECT_NEAR(t.Wing(1).Span, 0.3, 1e-12);
    EXPECT_DOUBLE_EQ(t.Wing(1).Position.x, 0.8);
    EXPECT_NEAR(t.Wing(0).Span, 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(t.Aircraft().WakeLength, 2.0);
}

TEST(Scaling, UncheckingSegmentWidthsDisablesTheSpan)
{
    Scaling t;
    EXPECT_TRUE(Form14->Edit2->isEnabled());
    Form14->CheckBox2->SetChecked(false);
    EXPECT_FALSE(Form14->Edit2->isEnabled());
    EXPECT_FALSE(Form14->UpDown1->isEnabled());
    Form14->CheckBox2->SetChecked(true);
    EXPECT_TRUE(Form14->Edit2->isEnabled());
}

TEST(Scaling, PercentagesFollowTheUsersSeparatorAndAreRefusedAtOrBelowZero)
{
    Scaling t;
    PlatformDecimalSeparator = ',';
    const int undo = t.UndoPosition();
    const struct {
        const char *text;
        int message;  // 0: accepted, -1: beyond the largest number
    } cases[] = {{"50.5", 2}, {"abc", 2},   {"0", 3},      {"-20", 3},
                 // A factor whose square (areas, masses) leaves the doubles:
                 // infinite masses were written to the file as 0.
                 {"1e200", -1}, {"1e-160", 3}, {"50,5", 0}};
    for (const auto &c : cases) {
        t.Messages.clear();
        t.AnswerMessages();
        Form14->Edit1->SetText(QString::fromUtf8(c.text));
        Form14->Button1->Click();
        QApplication::processEvents();
        if (c.message == 0) {
            EXPECT_TRUE(t.Messages.isEmpty()) << c.text;
            continue;
        }
        ASSERT_EQ(t.Messages.size(), 1) << c.text;
        EXPECT_NEAR(t.Wing(0).Span, 2.0, 1e-12) << c.text;
        EXPECT_EQ(t.UndoPosition(), undo) << c.text;
        if (c.message == 2) {
            EXPECT_EQ(Form14->Edit1->Text(), "50") << c.text;
        }
        if (c.message == -1) {
            EXPECT_TRUE(t.Messages[0].contains("größer als die größte Zahl")) << t.Messages[0].toStdString();
            EXPECT_TRUE(std::isfinite(t.Aircraft().ExtraMass));
        }
    }
    EXPECT_NEAR(t.Wing(0).Span, 1.01, 1e-12);
}

TEST(Scaling, ASpanBelowAMillimetreIsRefused)
{
    Scaling t;
    t.AnswerMessages();
    Form14->Edit2->SetText("0.0009");
    Form14->Edit2->SetModified(true);
    Form14->Edit2Exit();
    EXPECT_EQ(t.Messages.size(), 1);
    EXPECT_NEAR(t.Wing(0).Span, 2.0, 1e-12);
    // Nor a span so large that the areas would leave the doubles.
    t.AnswerMessages();
    Form14->Edit2->SetText("1e300");
    Form14->Edit2->SetModified(true);
    EXPECT_FALSE(Form14->Edit2Exit());
    ASSERT_EQ(t.Messages.size(), 2);
    EXPECT_TRUE(t.Messages[1].contains("größte Zahl")) << t.Messages[1].toStdString();
    // Over the scaling window, as the field's other messages: the keyboard
    // comes back to the field for the correction.
    EXPECT_EQ(t.Over, Form14);
    EXPECT_NEAR(t.Wing(0).Span, 2.0, 1e-12);
    // The spin buttons step the span and apply it at once.
    SpinStep = 0.1;
    Form14->Hide(); // opened again, it shows the span of the model
    Form14->Show();
    Form14->UpDown1->Click(TUDBtnType::btNext);
    EXPECT_NEAR(t.Wing(0).Span, 2.1, 1e-9);
}

TEST(Scaling, TheSpansLowerArrowNeverEnlargesTheAircraft)
{
    // The lower arrow stops at the step; a span at or below it stays, and
    // the aircraft is neither raised to the step nor rebuilt unchanged.
    struct Case {
        double step;
        double expectedSpan;
    };
    for (const Case c : {Case{1.0, 1.0}, Case{2.0, 2.0}, Case{5.0, 2.0}, Case{0.5, 1.5}}) {
        SCOPED_TRACE(c.step);
        Scaling t;
        SpinStep = c.step;
        const int undo = t.UndoPosition();
        Form14->UpDown1->Click(TUDBtnType::btPrev);
        EXPECT_NEAR(t.Wing(0).Span, c.expectedSpan, 1e-9);
        EXPECT_EQ(t.UndoPosition(), undo + (c.expectedSpan == 2.0 ? 0 : 1));
    }
    // The percentage, applied only by its button, keeps the lower arrow's
    // floor at the step.
    Scaling t;
    SpinStep = 1.0;
    Form14->Edit1->SetText("0.5");
    Form14->UpDown2->Click(TUDBtnType::btPrev);
    EXPECT_EQ(Form14->Edit1->Text().toDouble(), 1.0);
    SpinStep = 0.1;
}

TEST(Scaling, OnlyWhatTheChoicesScaleMustStayFinite)
{
    Scaling t;
    TScaleOptions lengths;
    EXPECT_FALSE(ScaledAircraftStaysFinite(t.Aircraft(), 1e200, lengths, false));  // areas go with f²
    // Widths alone: the span squared (the aspect ratio) leaves the doubles.
    TScaleOptions widths;
    widths.Chords = widths.CrossSection = false;
    EXPECT_FALSE(ScaledAircraftStaysFinite(t.Aircraft(), 1e160, widths, false));
    EXPECT_FALSE(ScaledAircraftStaysFinite(t.Aircraft(), 1e160, widths, true));
    TScaleOptions massOnly;
    massOnly.Chords = massOnly.Widths = massOnly.CrossSection = false;
    massOnly.PositionX = massOnly.PositionY = massOnly.PositionZ = massOnly.WakeLength = false;
    massOnly.Masses = 1;
    EXPECT_TRUE(ScaledAircraftStaysFinite(t.Aircraft(), 1e200, massOnly, true));
    massOnly.Masses = 2;
    EXPECT_FALSE(ScaledAircraftStaysFinite(t.Aircraft(), 1e200, massOnly, true));
    EXPECT_TRUE(ScaledAircraftStaysFinite(t.Aircraft(), 1e100, lengths, false));
    // f² itself finite, but the 2 m span times f squared is not; nor the
    // mean chord's chord² x width of the current surface at 1e110.
    EXPECT_FALSE(ScaledAircraftStaysFinite(t.Aircraft(), 1e154, lengths, false));
    EXPECT_TRUE(ScaledAircraftStaysFinite(t.Aircraft(), 1e100, widths, true));
    EXPECT_FALSE(ScaledAircraftStaysFinite(t.Aircraft(), 1e110, widths, true));
}

TEST(Scaling, FactorsThatWouldWreckTheGeometryAreNotUsable)
{
    for (double f : {0.0, -0.5, std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_FALSE(UsableScaleFactor(f)) << f;
    EXPECT_TRUE(UsableScaleFactor(1e-6));
    double v = 0;
    EXPECT_TRUE(ReadLocaleNumber("50,5", ',', v));
    EXPECT_DOUBLE_EQ(v, 50.5);
    EXPECT_FALSE(ReadLocaleNumber("50.5", ',', v));
    EXPECT_TRUE(ReadLocaleNumber("50.5", '.', v));
    EXPECT_FALSE(ReadLocaleNumber("50,5", '.', v));
}

TEST(SectionView, EqualsTheInnerProfileAtTheInnerEdgeAndBlendsOtherCounts)
{
    EnsureAllForms();
    std::unique_ptr<TFLAECHE> wing(RealSurface(0, 0.5, 0.2, 0.15, 3, 2, {}));
    // Right segment 1: inner edge at the root.
    const TSEGMENT *s = wing->GetSegment(1);
    const double yInner = s->DrawSections.front()->Points.back().Y;
    const double yOuter = s->DrawSections.back()->Points.back().Y;
    const auto atInner = SectionAtMarker(*wing, 1, yInner);
    ASSERT_TRUE(atInner);
    ASSERT_EQ(atInner->PointCount(), wing->RootProfile->PointCount());
    for (int i = 0; i < atInner->PointCount(); ++i) {
        EXPECT_NEAR(atInner->Points[i].X, wing->RootProfile->Points[i].X, 1e-12);
        EXPECT_NEAR(atInner->Points[i].Z, wing->RootProfile->Points[i].Z, 1e-12);
    }
    // An outer profile with another point count still gives a section.
    TProfil thin;
    thin.SetDefaultProfile();
    thin.DeletePoint(5);
    thin.DeletePoint(25);
    wing->GetSegment(1)->Profile->Assign(&thin);
    wing->RebuildGeometry();
    const auto between = SectionAtMarker(*wing, 1, (yInner + yOuter) / 2);
    ASSERT_TRUE(between);
    EXPECT_GT(between->PointCount(), 2);
    EXPECT_EQ(SectionAtMarker(*wing, 7, 0.0), nullptr);
}

TEST(SectionView, DrawsTheSectionAndLeavesThePictureWithoutASegment)
{
    Scaling t;  // any aircraft with a current wing
    t.Wing(1).CurrentSegment = 1;
    Form7->Show();
    Form7->resize(400, 200);
    Form7->DrawSection();
    const QImage picture = Form7->Image1->Picture().toImage();
    ASSERT_FALSE(picture.isNull());
    int dark = 0;
    for (int y = 2; y < picture.height() - 2; ++y)
        for (int x = 2; x < picture.width() - 2; ++x)
            dark += qGray(picture.pixel(x, y)) < 100;
    EXPECT_GT(dark, 100);
    // No current segment: no crash, the picture stays.
    t.Wing(1).CurrentSegment = 9;
    Form7->DrawSection();
    EXPECT_EQ(Form7->Image1->Picture().toImage(), picture);
    // Too low a window grows until the button is 15 pixels from the top.
    Form7->resize(400, 10);
    EXPECT_GE(Form7->Button1->y(), 15);
    Form7->Hide();
}

TEST(SectionView, PointsWithoutANumberOrFarOffDrawNoLine)
{
    // The section at a marker far outside a very narrow segment is
    // extrapolated to points far off the picture or to points that are no
    // numbers; a line to them would run across the whole picture.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const TKoordinate odd : {TKoordinate{nan, 0.0, nan}, TKoordinate{-1e12, 0.0, 1e12}}) {
        TProfil p;
        p.Points = {{1.0, 0.0, 0.0}, {0.9, 0.0, 0.02}, odd, {0.0, 0.0, 0.0}};
        QImage picture(220, 120, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        DrawProfile(painter, p, picture.width(), picture.height(), Qt::black, true, true);
        painter.end();
        int darkLeft = 0, darkRight = 0;
        for (int y = 2; y < picture.height() - 2; ++y)
            for (int x = 2; x < picture.width() - 2; ++x)
                if (y != picture.height() / 2 && qGray(picture.pixel(x, y)) < 100)
                    ++(x < 150 ? darkLeft : darkRight);
        EXPECT_EQ(darkLeft, 0) << odd.X;
        EXPECT_GT(darkRight, 0) << "the line between the two good points";
    }
}
