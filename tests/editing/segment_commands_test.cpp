// The segment commands and the elliptic wing: the plain functions on a wing,
// and the buttons of the real main window where they ask or beep.
#include "shell_fixture.h"

#include "CalcObserver.h"
#include "Eingabeformular.h"
#include "Hauptfenster.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"
#include "WingCommands.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// A wing with the given root chord and right segments of the given widths
// and chords (no left half).
std::unique_ptr<TFLAECHE> RightHalf(double rootChord, std::initializer_list<std::pair<double, double>> segments)
{
    std::unique_ptr<TFLAECHE> w(CreateDefaultWing());
    while (w->SegmentCount() > 0)
        w->DeleteSegment(0);
    w->RootChord = rootChord;
    w->RootProfile->Name = "Wurzel";
    for (const auto &[width, chord] : segments) {
        auto *s = new TSEGMENT;
        s->Width = width;
        s->Chord = chord;
        s->Profile->SetDefaultProfile();
        w->AddSegment(s);
    }
    w->RebuildGeometry();
    return w;
}

}  // namespace

TEST(SegmentCommands, InsertTakesChordAndProfileOfItsInnerNeighbour)
{
    auto w = RightHalf(0.3, {{0.4, 0.2}, {0.3, 0.1}});
    w->GetSegment(0)->Twist = 2.0;
    w->GetSegment(0)->Dihedral = 5.0;
    w->RootProfile->FileName = "wurzel.dat";

    // "Neu L" on the innermost right segment: a new innermost one from the root.
    w->CurrentSegment = 0;
    ASSERT_TRUE(InsertSegmentBeside(*w, true));
    ASSERT_EQ(w->SegmentCount(), 3);
    EXPECT_EQ(w->CurrentSegment, 0);
    const TSEGMENT &n = *w->GetSegment(0);
    EXPECT_DOUBLE_EQ(n.Width, 0.4);
    EXPECT_DOUBLE_EQ(n.Chord, 0.3);
    EXPECT_EQ(n.Profile->FileName, "wurzel.dat");
    EXPECT_DOUBLE_EQ(n.Twist, 0.0);
    EXPECT_DOUBLE_EQ(n.Dihedral, 5.0);
    EXPECT_DOUBLE_EQ(w->GetSegment(1)->Chord, 0.2);

    // "Neu R" on the tip: a new tip like the old one, the span grows.
    w->CurrentSegment = 2;
    ASSERT_TRUE(InsertSegmentBeside(*w, false));
    EXPECT_EQ(w->CurrentSegment, 3);
    EXPECT_DOUBLE_EQ(w->GetSegment(3)->Width, 0.3);
    EXPECT_DOUBLE_EQ(w->GetSegment(3)->Chord, 0.1);

    // "Neu L" on a right segment behind another: from the one before it.
    w->CurrentSegment = 2;
    ASSERT_TRUE(InsertSegmentBeside(*w, true));
    EXPECT_DOUBLE_EQ(w->GetSegment(2)->Chord, 0.2);
    EXPECT_DOUBLE_EQ(w->GetSegment(2)->Width, 0.3);
}

TEST(SegmentCommands, InsertOnTheLeftSide)
{
    std::unique_ptr<TFLAECHE> w(CreateDefaultWing());
    w->RootChord = 0.25;
    w->GetSegment(0)->Chord = 0.15;
    // "Neu R" on the innermost left segment: from the root.
    w->CurrentSegment = 0;
    ASSERT_TRUE(InsertSegmentBeside(*w, false));
    EXPECT_EQ(w->CurrentSegment, 1);
    EXPECT_DOUBLE_EQ(w->GetSegment(1)->Chord, 0.25);
    EXPECT_DOUBLE_EQ(w->GetSegment(1)->Width, -0.5);
    // "Neu R" on a left segment before another left one: from the one after it.
    w->CurrentSegment = 0;
    ASSERT_TRUE(InsertSegmentBeside(*w, false));
    EXPECT_DOUBLE_EQ(w->GetSegment(1)->Chord, 0.25);
    // "Neu L" on a left segment: from the current one.
    w->CurrentSegment = 0;
    ASSERT_TRUE(InsertSegmentBeside(*w, true));
    EXPECT_DOUBLE_EQ(w->GetSegment(0)->Chord, 0.15);
    EXPECT_EQ(w->SegmentCount(), 5);
}

TEST(SegmentCommands, DeletingGivesBlendedTipsTheDefaultProfile)
{
    std::unique_ptr<TFLAECHE> w(CreateDefaultWing());
    w->CurrentSegment = 0;
    ASSERT_TRUE(InsertSegmentBeside(*w, false));  // a second left segment
    w->GetSegment(1)->Profile->FileName = "strak";
    w->GetSegment(1)->Profile->Name = "blended";
    w->CurrentSegment = 0;
    EXPECT_EQ(DeleteCurrentSegment(*w), 2);
    EXPECT_EQ(w->GetSegment(0)->Profile->FileName, "Naca0010.dat");
    // The last index is deleted: the current one moves back.
    w->CurrentSegment = 1;
    EXPECT_EQ(DeleteCurrentSegment(*w), 1);
    EXPECT_EQ(w->CurrentSegment, 0);
    EXPECT_EQ(DeleteCurrentSegment(*w), 0);
}

TEST(SegmentCommands, PanelAutomatic)
{
    struct Case {
        double width, rootChord, chord;
        double expected;  // -1: none
    } cases[] = {
        {0.5, 0.2, 0.2, 21},
        {-0.5, 0.2, 0.2, 21},   // the mirror image
        {0.25, 0.2, 0.2, 11},   // 10 exactly
        {0.3125, 0.2, 0.2, 13}, // 12.5 rounds to even 12
        {0.0, 0.2, 0.2, -1},
        {0.5, 0.0, 0.0, -1},
        {1e6, 0.125, 0.125, 64000001},  // far beyond any lattice: the callers refuse it
        {1e300, 1e-300, 1e-300, std::numeric_limits<double>::infinity()},
    };
    for (const Case &c : cases) {
        auto w = RightHalf(c.rootChord, {{c.width, c.chord}});
        const std::optional<double> n = AutoSpanwiseCount(*w, 0);
        EXPECT_EQ(n.has_value(), c.expected >= 0) << c.width;
        if (n) {
            EXPECT_EQ(*n, c.expected) << c.width;
        }
    }
}

TEST(SegmentCommands, PanelsAfterMirror)
{
    // Left segments of 2 and 3 strips, right ones of 4 and 5; 4 chordwise.
    std::unique_ptr<TFLAECHE> w(CreateDefaultWing());
    while (w->SegmentCount() > 0)
        w->DeleteSegment(0);
    const std::pair<double, int> segments[] = {{-0.3, 2}, {-0.2, 3}, {0.2, 4}, {0.3, 5}};
    for (const auto &[width, strips] : segments) {
        auto *s = new TSEGMENT;
        s->Width = width;
        s->SpanwisePanels = strips;
        w->AddSegment(s);
    }
    w->ChordwisePanels = 4;
    const struct {
        int current;
        long long expected;
    } cases[] = {{3, 4 * 2 * (4 + 5)}, {0, 4 * 2 * (2 + 3)}, {-1, 4 * 14}};
    for (const auto &c : cases) {
        w->CurrentSegment = c.current;
        EXPECT_EQ(PanelsAfterMirror(*w), c.expected) << c.current;
    }
    w->GetSegment(1)->Width = 0.0;  // a segment of width 0 mirrors nothing
    w->CurrentSegment = 1;
    EXPECT_EQ(PanelsAfterMirror(*w), 4 * 14);
}

TEST(SegmentCommands, SplitInTheMiddle)
{
    for (auto rule : {TFLAECHE::TSplitChord::Linear, TFLAECHE::TSplitChord::StraightTrailingEdge}) {
        auto w = RightHalf(0.3, {{0.4, 0.1}});
        w->GetSegment(0)->SpanwisePanels = 1;
        w->GetSegment(0)->FlapChordLeft = 20.0;
        w->GetSegment(0)->FlapChordRight = 30.0;
        w->SplitSegment(0, 0.5, 0.5, rule);
        ASSERT_EQ(w->SegmentCount(), 2);
        const TSEGMENT &inner = *w->GetSegment(0);
        const TSEGMENT &outer = *w->GetSegment(1);
        EXPECT_DOUBLE_EQ(inner.Width, 0.2);
        EXPECT_DOUBLE_EQ(outer.Width, 0.2);
        EXPECT_NEAR(inner.Chord, 0.2, 1e-12);
        EXPECT_NEAR(inner.Twist, 0.0, 1e-12);
        EXPECT_EQ(inner.Profile->FileName, "strak");
        EXPECT_DOUBLE_EQ(outer.Chord, 0.1);
        EXPECT_DOUBLE_EQ(inner.FlapChordRight, 25.0);
        EXPECT_DOUBLE_EQ(outer.FlapChordLeft, 25.0);
        // One strip split in two: each part keeps one, or both would drop
        // out of the lattice.
        EXPECT_EQ(inner.SpanwisePanels, 1);
        EXPECT_EQ(outer.SpanwisePanels, 1);
        EXPECT_EQ(w->CurrentSegment, 0);
    }
}

TEST(SegmentCommands, TheChordRulesDifferOnATwistedSegment)
{
    double chord[2];
    int k = 0;
    for (auto rule : {TFLAECHE::TSplitChord::Linear, TFLAECHE::TSplitChord::StraightTrailingEdge}) {
        auto w = RightHalf(0.2, {{0.4, 0.2}});
        w->RootTwist = 0.0;
        w->GetSegment(0)->Twist = -20.0;
        w->SplitSegment(0, 0.5, 0.5, rule);
        chord[k++] = w->GetSegment(0)->Chord;
        // The trailing edge halfway between 0° and -20°, seen from the
        // leading edge: -10° under either rule.
        EXPECT_NEAR(w->GetSegment(0)->Twist, -10.0, 1e-9);
    }
    EXPECT_DOUBLE_EQ(chord[0], 0.2);
    // (0.2 + 0.2 cos 20°) / 2 along x and 0.2 sin 20° / 2 in z: 0.2 cos 10°.
    EXPECT_NEAR(chord[1], 0.2 * std::cos(10.0 / 57.29577951308232), 1e-9);
}

TEST(SegmentCommands, SplitLeftSegmentKeepsTheOrder)
{
    std::unique_ptr<TFLAECHE> w(CreateDefaultWing());
    w->RootChord = 0.3;
    w->GetSegment(0)->Chord = 0.1;
    w->RebuildGeometry();
    double h, k;
    ASSERT_TRUE(MarkerSplitFractions(*w, 0, -0.125, h, k));
    EXPECT_DOUBLE_EQ(h, 0.75);
    EXPECT_DOUBLE_EQ(k, 0.25);
    w->SplitSegment(0, h, k, TFLAECHE::TSplitChord::Linear);
    ASSERT_EQ(w->SegmentCount(), 3);
    // Outer part first (the tip), then the inner part with the cut's values.
    EXPECT_DOUBLE_EQ(w->GetSegment(0)->Width, -0.375);
    EXPECT_DOUBLE_EQ(w->GetSegment(0)->Chord, 0.1);
    EXPECT_DOUBLE_EQ(w->GetSegment(1)->Width, -0.125);
    EXPECT_NEAR(w->GetSegment(1)->Chord, 0.25, 1e-12);
    EXPECT_EQ(w->GetSegment(1)->Profile->FileName, "strak");

    // On an edge or outside the segment: no fractions.
    for (double y : {-0.5, 0.0, 0.1, -0.7})
        EXPECT_FALSE(MarkerSplitFractions(*w, 1, y, h, k)) << y;
}

// ---------------------------------------------------------------- elliptic wing

TEST(EllipticWing, SineSpacedStationsAndEllipticChords)
{
    std::unique_ptr<TFLAECHE> w(CreateEllipticWing(15));
    ASSERT_EQ(w->SegmentCount(), 30);
    const TSEGMENT &innerLeft = *w->GetSegment(14);
    EXPECT_NEAR(innerLeft.Width, -0.052264, 5e-7);
    EXPECT_NEAR(innerLeft.Chord, 0.198904, 5e-7);
    for (int i : {0, 29}) {
        EXPECT_NEAR(std::fabs(w->GetSegment(i)->Width), 0.002739, 5e-7);
        EXPECT_DOUBLE_EQ(w->GetSegment(i)->Chord, 1e-5);
    }
    EXPECT_NEAR(w->GetSegment(15)->Width, 0.052264, 5e-7);
    // The quarter-chord line is straight.
    for (int i = 0; i < 30; ++i)
        EXPECT_NEAR(w->GetLineSweep(i, 25.0), 0.0, 1e-9) << i;

    std::unique_ptr<TFLAECHE> one(CreateEllipticWing(1));
    ASSERT_EQ(one->SegmentCount(), 2);
    EXPECT_DOUBLE_EQ(one->GetSegment(0)->Width, -0.5);
    EXPECT_DOUBLE_EQ(one->GetSegment(0)->Chord, 1e-5);
    EXPECT_DOUBLE_EQ(one->RootChord, 0.2);
}

namespace {

// Answers the value-input dialog with each text in turn ("" for "Abbruch"
// after the last), and every message box with OK.
void AnswerCountDialog(std::vector<QString> texts, int *messages, QStringList *shown = nullptr)
{
    WhenModal([texts, messages, shown](QWidget *w) mutable {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            ++*messages;
            if (shown)
                *shown << box->text();
            box->button(QMessageBox::Ok)->click();
        } else if (texts.empty()) {
            Form6->Button2->Click();
            return;
        } else {
            Form6->Edit1->SetText(texts.front());
            texts.erase(texts.begin());
            Form6->Button1->Click();
        }
        if (!texts.empty() || messages)
            AnswerCountDialog(texts, messages, shown);
    });
}

}  // namespace

TEST(EllipticWing, ABadCountAsksAgainAndCancelCreatesNothing)
{
    EnsureAllForms();
    Form1->LoadLanguage();
    Szene->Aircraft = std::make_unique<TFLUGZEUG>();
    int messages = 0;
    // A count whose tip segments would be too narrow is asked again too.
    AnswerCountDialog({"", "0", "x", "3126"}, &messages);
    Form1->Button42->Click();
    EXPECT_EQ(messages, 4);
    EXPECT_EQ(Szene->Aircraft->WingCount(), 0);

    messages = 0;
    AnswerCountDialog({"3"}, &messages);
    Form1->Button42->Click();
    ASSERT_EQ(Szene->Aircraft->WingCount(), 1);
    EXPECT_EQ(Szene->Aircraft->GetWing(0)->SegmentCount(), 6);
    EXPECT_EQ(messages, 0);
    EXPECT_EQ(Form6->Caption(), Form1->OutputText(229));
    StopRequested = false;
    QTest::qWait(20);
}

TEST(EllipticWing, NoSegmentNarrowerThanTheWidthFieldAccepts)
{
    // 1200 segments a half made tip segments of 4e-7 m: the project file and
    // the undo snapshots wrote them as 0, and after an undo and redo, or a
    // save and reopen, the wing could no longer be calculated.
    EnsureAllForms();
    Form1->LoadLanguage();
    Szene->Aircraft = std::make_unique<TFLUGZEUG>();
    const int most = MaxEllipticSegments();
    EXPECT_EQ(most, 248);
    EXPECT_GE(EllipticTipWidth(most), 0.00001);
    EXPECT_LT(EllipticTipWidth(most + 1), 0.00001);

    int messages = 0;
    QStringList shown;
    // Digits beyond the number range are too many segments too, not a text
    // that is no whole number.
    AnswerCountDialog({"1200", "249", "99999999999", QString::number(most)}, &messages, &shown);
    Form1->Button42->Click();
    ASSERT_EQ(messages, 3);
    EXPECT_TRUE(shown[0].contains("Mit 1200 Segmenten je Flügelhälfte")) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].contains("höchstens 248 Segmente")) << shown[1].toStdString();
    EXPECT_TRUE(shown[2].contains("Mit 99999999999 Segmenten") && shown[2].contains("höchstens 248 Segmente"))
        << shown[2].toStdString();
    ASSERT_EQ(Szene->Aircraft->WingCount(), 1);
    const TFLAECHE &w = *Szene->Aircraft->GetWing(0);
    ASSERT_EQ(w.SegmentCount(), 2 * most);
    for (int i = 0; i < w.SegmentCount(); ++i)
        EXPECT_GE(std::fabs(w.GetSegment(i)->Width), 0.00001) << i;
    StopRequested = false;
    QTest::qWait(20);
}

TEST(EllipticWing, BesideAnAircraftNearThePanelLimitACountIsAskedAgain)
{
    // A count within the width limit still adds 8 panels a count.
    EnsureAllForms();
    Form1->LoadLanguage();
    Szene->Aircraft = std::make_unique<TFLUGZEUG>();
    TFLAECHE *big = CreateEllipticWing(1);
    for (const auto &s : big->Segments)
        s->SpanwisePanels = 3000;  // 2 x 3000 strips of 4 panels: 24000
    Szene->Aircraft->AddWing(big);
    int messages = 0;
    QStringList shown;
    AnswerCountDialog({"248"}, &messages, &shown);
    Form1->Button42->Click();
    ASSERT_EQ(messages, 1);
    EXPECT_TRUE(shown[0].contains("Mit 248 Segmenten je Flügelhälfte")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("mehr als die 25000")) << shown[0].toStdString();
    EXPECT_EQ(Szene->Aircraft->WingCount(), 1);
    StopRequested = false;
    QTest::qWait(20);
}

TEST(SegmentCommands, PanelAutomaticKeepsTheAircraftWithinThePanelLimit)
{
    EnsureAllForms();
    Form1->LoadLanguage();
    Szene->Aircraft = std::make_unique<TFLUGZEUG>();
    // Chords typed a thousand times too small: 20001 strips of 4 panels.
    TFLAECHE *w = RightHalf(0.0002, {{0.5, 0.0002}}).release();
    Szene->Aircraft->AddWing(w);
    w->CurrentSegment = 0;
    w->GetSegment(0)->SpanwisePanels = 3;
    QString shown;
    WhenModal([&shown](QWidget *box) {
        shown = qobject_cast<QMessageBox *>(box)->text();
        qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
    });
    Form1->Button13->Click();
    EXPECT_EQ(w->GetSegment(0)->SpanwisePanels, 3);
    EXPECT_TRUE(shown.contains("20001 Panels in Spannweitenrichtung")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("80004 Panels, mehr als die 25000")) << shown.toStdString();

    w->RootChord = 0.2;
    w->GetSegment(0)->Chord = 0.2;
    Form1->Button13->Click();
    EXPECT_EQ(w->GetSegment(0)->SpanwisePanels, 21);
    QTest::qWait(20);
}
