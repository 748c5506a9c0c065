// The stability test window on the real main window.
#include "shell_fixture.h"

#include "Hauptfenster.h"
#include "Routinen.h"
#include "T_Szene.h"
#include "Unit22.h"
#include "address_space_limit.h"
#include "aircraft_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

struct StabilityWindow {
    StabilityWindow()
    {
        EnsureAllForms();
        Form1->LoadLanguage();
        auto a = std::make_unique<TFLUGZEUG>();
        a->AddWing(RealSurface(0, 0.6, 0.2, 0.15, 3, 3, {}));
        TFLAECHE *tail = RealSurface(0, 0.2, 0.1, 0.08, 2, 2, {0.6, 0, 0});
        tail->SetAngle = -2.0;
        tail->RebuildGeometry();
        a->AddWing(tail);
        a->PreparePanelSystem();
        Szene->Aircraft = std::move(a);
        Form1->RefreshControls();
    }
    ~StabilityWindow()
    {
        ResultsValid = false;
        CalculationRunning = false;
    }
};

// Answers every message box with its first button while it lives, and
// counts them.
struct MessageCounter {
    int Shown = 0;
    QTimer Poll;
    MessageCounter()
    {
        Poll.setInterval(5);
        QObject::connect(&Poll, &QTimer::timeout, [this] {
            if (auto *mb = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ++Shown;
                mb->buttons().front()->click();
            }
        });
        Poll.start();
    }
};

TEST(StabilityWindow, StartAngleForASmallLiftCoefficient)
{
    StabilityWindow w;
    Form22->Button4Click();
    const TFLUGZEUG &a = *Szene->Aircraft;
    // The end angle's design calculation ran last, one degree above the start.
    const double start = StrToFloatAny(Form22->Edit8->Text().toStdString());
    EXPECT_NEAR(a.Alpha, start + 1.0, 1e-9);
    EXPECT_TRUE(Form1->RadioButton1->Checked());
    const double end = StrToFloatAny(Form22->Edit9->Text().toStdString());
    EXPECT_NEAR(end, std::log(std::sqrt(a.CA) * a.RefChord * a.FlightSpeed * 70000.0), 1e-9);

    // The start angle is where the aircraft has CA = 0.001.
    Form1->RadioButton2->SetChecked(true);
    Form1->Edit26->SetText("0.001");
    Form1->Button33Click();
    EXPECT_NEAR(Szene->Aircraft->Alpha, start, 1e-9);
}

TEST(StabilityWindow, WithoutLiftTheEndAngleKeepsItsValue)
{
    // A lone fin carries no lift: ln(sqrt(0)·Re) wrote "-Inf" into the
    // field, from which no search could start.
    StabilityWindow w;
    auto a = std::make_unique<TFLUGZEUG>();
    a->AddWing(RealSurface(1, 0.2, 0.1, 0.08, 1, 2, {0.6, 0, 0}, 90.0));
    a->ExtraMass = 0.5;
    a->PreparePanelSystem();
    Szene->Aircraft = std::move(a);
    Form1->RefreshControls();
    QTimer acknowledge;
    acknowledge.setInterval(5);
    QObject::connect(&acknowledge, &QTimer::timeout, [] {
        if (auto *mb = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            mb->buttons().front()->click();
    });
    acknowledge.start();
    Form22->CheckBox1->SetChecked(true);
    Form22->Edit4->SetText("12");
    Form22->Button3Click();
    EXPECT_EQ(Form22->Edit4->Text(), "12");
}

TEST(StabilityWindow, AFieldThatIsNoNumberStartsNoSearch)
{
    StabilityWindow w;
    Szene->Aircraft->Alpha = 1.25;
    Form22->Edit2->SetText("sieben");
    int answered = 0;
    WhenModal([&answered](QWidget *dlg) {
        ++answered;
        qobject_cast<QMessageBox *>(dlg)->button(QMessageBox::Ok)->click();
    });
    Form22->Button1Click();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(Szene->Aircraft->Alpha, 1.25);
    EXPECT_FALSE(ResultsValid);
    Form22->Edit2->SetText("7");

    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots/";
    QDir().mkpath(folder);
    Form22->show();
    for (int page = 0; page < 2; ++page) {
        Form22->PageControl1->SetActivePageIndex(page);
        Form22->grab().toImage().save(folder + QStringLiteral("stability_window_%1.png").arg(page + 1));
    }
    Form22->hide();
}

TEST(StabilityWindow, WithoutSurfacesNothingIsSearched)
{
    // "Neu" leaves the window open beside an aircraft without surfaces: no
    // calculation can run, as the greyed "Berechnung starten" shows. A search
    // would call one after another, each failing with a message or an undo
    // step of its own.
    StabilityWindow w;
    for (const double mass : {0.0, 0.5}) {
        auto a = std::make_unique<TFLUGZEUG>();
        a->ExtraMass = mass;
        a->PreparePanelSystem();
        Szene->Aircraft = std::move(a);
        Form1->RefreshControls();
        for (TButton *b : {Form22->Button1, Form22->Button3, Form22->Button4, Form22->Button5})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        MessageCounter messages;
        const int undo = Form1->Project->Ring.UndoPosition;
        Form22->Edit5->SetText("5");
        Form22->Edit10->SetText("5");
        Form22->Button1Click();
        Form22->Button5Click();
        Form22->Button3Click();
        Form22->Button4Click();
        messages.Poll.stop();
        EXPECT_EQ(messages.Shown, 0) << "mass " << mass;
        EXPECT_EQ(Form1->Project->Ring.UndoPosition, undo) << "mass " << mass;
    }
}

TEST(StabilityWindow, TooLightAnAircraftIsToldOnceAndNothingIsSearched)
{
    // Below 0.001 kg every step's calculation was refused with message 33
    // (thirty boxes for thirty passes), and the search took the model's old
    // margin as each step's result.
    StabilityWindow w;
    Szene->Aircraft->ExtraMass = 0.0;
    for (int i = 0; i < Szene->Aircraft->WingCount(); ++i)
        Szene->Aircraft->GetWing(i)->Mass = 0.0;
    Form1->RefreshControls();
    const double alpha = Szene->Aircraft->Alpha;
    const int undo = Form1->Project->Ring.UndoPosition;
    for (const std::function<void()> &start : std::initializer_list<std::function<void()>>{
             [] { Form22->Button1Click(); }, [] { Form22->Button5Click(); }, [] { Form22->Button3Click(); },
             [] { Form22->Button4Click(); }}) {
        MessageCounter messages;
        Form22->Edit5->SetText("5");
        Form22->Edit10->SetText("5");
        start();
        messages.Poll.stop();
        EXPECT_EQ(messages.Shown, 1);
    }
    EXPECT_EQ(Szene->Aircraft->Alpha, alpha);
    EXPECT_EQ(Form1->Project->Ring.UndoPosition, undo);
}

TEST(StabilityWindow, TheNestedIntervalsShowTheirEndsWithEveryDigit)
{
    // After the last allowed pass the labels hold the halved interval; its
    // ends need nine digits, which a six-digit text would round away.
    StabilityWindow w;
    Form22->Edit1->SetText("0,000001");
    Form22->Edit2->SetText("7");
    Form22->Edit3->SetText("0");
    Form22->Edit4->SetText("12,3456789");
    Form22->Edit5->SetText("1");
    Form22->Button1Click();
    const auto text = [](const char *number) {
        return QString::fromLatin1(number).replace(QLatin1Char('.'), QLatin1Char(PlatformDecimalSeparator));
    };
    const QStringList ends = {Form22->Label7->Caption(), Form22->Label8->Caption()};
    const bool lowerHalf = ends == QStringList{"Alfa links :0", "Alfa rechts :" + text("6.17283945")};
    const bool upperHalf = ends == QStringList{"Alfa links :" + text("6.17283945"), "Alfa rechts :" + text("12.3456789")};
    EXPECT_TRUE(lowerHalf || upperHalf) << ends.join(" | ").toStdString();
}

TEST(StabilityWindow, ASearchNeitherStartsBesideAnotherCalculationNorOutlivesTheMainStop)
{
    StabilityWindow w;
    Form22->Edit1->SetText("0,001");
    Form22->Edit2->SetText("7");
    Form22->Edit3->SetText("0");
    Form22->Edit4->SetText("12");
    Form22->Edit5->SetText("30");
    // The design calculation started in the main window is still running:
    // each of the search's calculations would return at once, and the
    // search took the passing margin for thirty angles.
    CalculationRunning = true;
    Form22->Label7->SetCaption(QStringLiteral("unberührt"));
    Form22->Button1Click();
    Form22->Button5Click();
    EXPECT_EQ(Form22->Label7->Caption(), "unberührt");
    CalculationRunning = false;

    // The main window's stop during a search ends the search, not only the
    // calculation of its current angle.
    StabilityTestStop = false;
    StabilitySearchRunning = true;
    Form1->Button30Click();
    EXPECT_TRUE(StabilityTestStop);
    StabilitySearchRunning = false;
    StopRequested = false;
}

} // namespace

namespace {

// A search whose calculation finds no memory for its equations ends there,
// as after a stop: it went on through every pass, each with the message, and
// showed the margin put back as a result. In a process of its own (a fresh
// one), whose address space is limited.
TEST(StabilityWindowDeathTest, ASearchEndsAtACalculationWithoutMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator takes its memory outside the limit";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StabilityWindow w;
            auto a = std::make_unique<TFLUGZEUG>();
            a->AddWing(RealSurface(0, 0.6, 0.2, 0.15, 40, 100, {})); // 8000 panels: a matrix of 512 MB
            a->PreparePanelSystem();
            Szene->Aircraft = std::move(a);
            Form1->RefreshControls();
            Form22->Edit1->SetText("0,001");
            Form22->Edit2->SetText("7");
            Form22->Edit3->SetText("0");
            Form22->Edit4->SetText("12");
            Form22->Edit5->SetText("5");
            MessageCounter messages;
            if (!LimitAddressSpace(200u << 20))
                std::_Exit(100);
            Form22->Button1Click();
            std::_Exit(messages.Shown);
        },
        ::testing::ExitedWithCode(1), "")
        << "the exit code is the number of messages shown";
}

TEST(StabilityWindow, BetweenTheStepsOfASearchTheModelCannotBeReplaced)
{
    // The window serves its events between the search's calculations: an
    // undo there reloaded the model, and the search went on with it.
    StabilityWindow w;
    Szene->Aircraft->ExtraMass = 1.1;
    Form1->PushUndoSnapshot();
    Szene->Aircraft->ExtraMass = 1.5;
    Form1->PushUndoSnapshot();
    ASSERT_TRUE(Form1->Button32->isEnabled());
    Form1->SelectDesignMode(2);
    Form22->Edit1->SetText("0,001");
    Form22->Edit2->SetText("7");
    Form22->Edit3->SetText("0");
    Form22->Edit4->SetText("12");
    Form22->Edit5->SetText("3");
    int tries = 0;
    QTimer undo;
    undo.setInterval(0);
    QObject::connect(&undo, &QTimer::timeout, [&tries] {
        if (StabilitySearchRunning && !RunActive()) {
            ++tries;
            Form1->Button32->click();
        }
    });
    undo.start();
    Form22->Button1Click();
    undo.stop();
    EXPECT_GT(tries, 0);
    EXPECT_EQ(Szene->Aircraft->ExtraMass, 1.5);
    EXPECT_TRUE(Form1->Button32->isEnabled());
    // The search calculates with the angle given, and the aircraft's mode
    // says so: the refreshes, the next calculation and the project keep it.
    EXPECT_EQ(Szene->Aircraft->DesignMode, 1);
    EXPECT_TRUE(Form1->RadioButton1->Checked());
}

TEST(StabilityWindow, AStopWhileTheStartAngleIsWorkedOutWritesNoAngle)
{
    StabilityWindow w;
    Form22->Edit3->SetText("5");
    Form22->Edit4->SetText("12");
    Form22->CheckBox1->SetChecked(true);
    // The stop comes inside the first design calculation, as it shows its
    // first step (a calculation this small hands no events over before 30 ms).
    QMetaObject::Connection stop;
    stop = QObject::connect(Form1->Edit47, &QLineEdit::textChanged, [&stop] {
        QObject::disconnect(stop);
        Form22->Button2Click();
    });
    Form22->Button3Click();
    QObject::disconnect(stop);
    EXPECT_EQ(Form22->Edit3->Text(), "5");
    EXPECT_EQ(Form22->Edit4->Text(), "12");
    StopRequested = false;
    StabilityTestStop = false;
}

} // namespace

TEST(StabilityWindow, ChoosersOpenedWhileItIsShownStayAboveIt)
{
    // The window stays on top: a file or colour chooser opened beside it lay
    // under it, with its buttons hidden.
    StabilityWindow w;
    Form22->Show();
    const struct {
        const char *what;
        std::function<void()> open;
    } cases[] = {
        {"save as", [] { Form1->Flugzeugspeichernunter1Click(); }},
        {"colour", [] { Form1->Hintergrundfarbe1Click(); }},
    };
    for (const auto &c : cases) {
        bool seen = false, above = false;
        QTimer answer;
        answer.setInterval(5);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d || qobject_cast<QMessageBox *>(d))
                return;
            seen = true;
            above = d->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            d->reject();
        });
        answer.start();
        c.open();
        answer.stop();
        EXPECT_TRUE(seen) << c.what;
        EXPECT_TRUE(above) << c.what;
    }
    Form22->Hide();
}
