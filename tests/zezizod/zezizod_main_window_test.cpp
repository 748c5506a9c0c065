// The main window: calculation with lock and stop, type switch, speed
// warning, typing, data-file commands with the save prompt, closing.
#include "zezizod_fixture.h"

#include "Propelle_GasAutomatik.h"
#include "Propelle_vWarnung.h"
#include "Propeller_Graph.h"
#include "Propeller_speichern.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// Counts how often a window is shown.
struct ShowCounter : QObject {
    int Count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            ++Count;
        return false;
    }
};

// Answers the next file dialog with `path` and records the dialog's name and
// default suffix.
void AnswerFileDialog(const QString &path, QString *name = nullptr, QString *suffix = nullptr)
{
    WhenModal([=](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        if (name)
            *name = dialog->objectName();
        if (suffix)
            *suffix = dialog->defaultSuffix();
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    });
}

// Presses the button with `caption` in the save prompt once it shows.
void AnswerSavePrompt(TButton *button)
{
    WhenModal([button](QWidget *w) {
        ASSERT_EQ(w, Dlg5);
        button->Click();
    });
}

// Answers every message box with OK while it lives, and counts them.
struct MessageAcknowledger {
    int Shown = 0;
    QTimer Poll;
    MessageAcknowledger()
    {
        Poll.setInterval(5);
        QObject::connect(&Poll, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ++Shown;
                box->button(QMessageBox::Ok)->click();
            }
        });
        Poll.start();
    }
    void stop() { Poll.stop(); }
};

// Runs fn once while a calculation runs (the stop button is live).
void DuringRun(const std::function<void()> &fn)
{
    auto *poll = new QTimer();
    poll->setInterval(0); // at every pass of the event processing
    QObject::connect(poll, &QTimer::timeout, [poll, fn] {
        if (Win1->Calculating() && Win1->Button_Stop->isEnabled()) {
            poll->stop();
            poll->deleteLater();
            fn();
        }
    });
    poll->start();
}

// The defaults calculated (F9) and the distribution window opened by its box.
void CalculateAndShowTheDistributions()
{
    Win1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win1));
    QTest::keyClick(Win1, Qt::Key_F9);
    QTest::mouseClick(Win1->CheckBox_Fa, Qt::LeftButton);
    ASSERT_TRUE(Win2->isVisible());
}

} // namespace

TEST_F(ZezizodWindows, F9FillsTheResultAndTheDistributionWindowFollows)
{
    Start("");
    Win1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win1));
    QTest::keyClick(Win1, Qt::Key_F9);
    const QStringList memo = Memo();
    ASSERT_EQ(memo.size(), 14) << memo.join('\n').toStdString();
    EXPECT_TRUE(memo[0].startsWith(QStringLiteral("Propeller (+ Mittelstück):   11\"x6\"( 0° )")));
    EXPECT_EQ(Win1->ProgressBar1->Position(), zezizod::ProgressMaximum);
    EXPECT_TRUE(Win1->Edit_D->isEnabled());
    EXPECT_FALSE(Win1->Button_Stop->isEnabled());
    ASSERT_TRUE(Win1->CheckBox_Fa->isEnabled());
    QTest::mouseClick(Win1->CheckBox_Fa, Qt::LeftButton);
    EXPECT_TRUE(Win2->isVisible());
    EXPECT_EQ(Win2->x(), Win1->frameGeometry().right() + 1);
    EXPECT_TRUE(Win2->Plot().Curves);
    EXPECT_EQ(Win2->Plot().Lines.size(), 8u);
    // Closing the distribution window unticks the box.
    Win2->Close();
    EXPECT_FALSE(Win1->CheckBox_Fa->Checked());
}

TEST_F(ZezizodWindows, CurvesWithSmallValuesAreDrawnOverTheBladePicture)
{
    // cw (a few per cent) runs across the blade picture at the foot of the
    // plot, beside the inflow angle; it is the last curve drawn, so every
    // one of its vertices there must show its colour.
    Start("");
    ASSERT_NO_FATAL_FAILURE(CalculateAndShowTheDistributions());
    const zezizod::DistributionPlot &plot = Win2->Plot();
    ASSERT_TRUE(plot.BladeShown);
    ASSERT_FALSE(plot.Lines.empty());
    const zezizod::PlotCurve &cw = plot.Lines.back();
    ASSERT_EQ(cw.Label, "cw [%]");
    const QRect blade(plot.Blade.Left, plot.Blade.Top, plot.Blade.Width, plot.Blade.Height);
    const QImage shot = Win2->grab().toImage();
    const QColor yellow((cw.Colour >> 16) & 0xFF, (cw.Colour >> 8) & 0xFF, cw.Colour & 0xFF);
    int inside = 0, seen = 0;
    for (const zezizod::PlotPoint &pt : cw.Points) {
        if (!blade.adjusted(1, 1, -1, -1).contains(pt.X, pt.Y))
            continue;
        ++inside;
        seen += QColor(shot.pixel(pt.X, pt.Y)) == yellow;
    }
    ASSERT_GE(inside, 10);
    EXPECT_EQ(seen, inside);
    Win2->Close();
}

TEST_F(ZezizodWindows, AHubFarBeyondThePropellerRedrawsTheDistributionWindowAtOnce)
{
    // The window redraws from the fields as they are typed. A hub some 10^8
    // times the diameter made the sampled radii's start overflow an int, and
    // the redraw ran some 4*10^9 evaluations; a hub of 10 m asked gigabytes
    // for the spinner's picture.
    Start("");
    ASSERT_NO_FATAL_FAILURE(CalculateAndShowTheDistributions());
    for (const char *hub : {"10000000000", "1000"}) {
        SCOPED_TRACE(hub);
        Win1->Edit_D0->SetText(QString::fromLatin1(hub));
        Win2->PlotDistributions(9, 0);
        ASSERT_TRUE(Win2->Plot().Curves);
        for (const zezizod::PlotCurve &c : Win2->Plot().Lines)
            EXPECT_LE(c.Points.size(), 100u) << c.Label;
        ASSERT_TRUE(Win2->Image_Spinner->isVisible());
        EXPECT_LE(Win2->Image_Spinner->Picture().width(), 2000);
    }
    Win2->Close();
}

TEST_F(ZezizodWindows, InputsAndMenusAreLockedDuringTheRunAndStopEndsIt)
{
    Start("");
    bool lockedSeen = false;
    DuringRun([&] {
        lockedSeen = Win1->Calculating() && !Win1->Edit_D->isEnabled() && !Win1->TrackBar_Gas->isEnabled() &&
                     !Win1->N1->isEnabled() && !Win1->Rechnen1->isEnabled() && Win1->Beenden1->isEnabled() &&
                     Win1->Button_Stop->isEnabled() && Win1->Rechnungstoppen1->isEnabled();
        Win1->Rechnungstoppen1->trigger();
    });
    Calculate();
    EXPECT_TRUE(lockedSeen);
    EXPECT_TRUE(Memo().contains(QStringLiteral("Abbruch!"))) << Memo().join('\n').toStdString();
    EXPECT_TRUE(Memo().contains(QStringLiteral("Fehler während Rechnung")));
    EXPECT_TRUE(Win1->Edit_D->isEnabled());
    EXPECT_TRUE(Win1->N1->isEnabled());
    EXPECT_FALSE(Win1->CheckBox_Fa->isEnabled());
}

TEST_F(ZezizodWindows, ADoubleClickOnStopBetweenTwoPollsStillStops)
{
    // Both clicks handled in one pass pressed the toggle and released it
    // again: the run went on to its end and handed its result over.
    Start("");
    DuringRun([] {
        Win1->Button_Stop->Click();
        Win1->Button_Stop->Click();
    });
    Calculate();
    EXPECT_FALSE(Win1->Button_Stop->Down());
    EXPECT_TRUE(Memo().contains(QStringLiteral("Abbruch!"))) << Memo().join('\n').toStdString();
    // The next run is not stopped by it.
    Calculate();
    EXPECT_FALSE(Memo().contains(QStringLiteral("Abbruch!"))) << Memo().join('\n').toStdString();
}

TEST_F(ZezizodWindows, TypeButtonsSwitchFieldsAndLabels)
{
    Start("");
    struct Case {
        TRadioButton *TWin1::*button;
        bool duct, centre;
        const char *pitch, *diameterUnit, *pitchUnit, *speed;
        int form;
    };
    const Case cases[] = {
        {&TWin1::RadioButton_Impeller, true, false, "Steigung", "\" X", "\"", "Fluggeschw.", -1},
        {&TWin1::RadioButton_Heli, false, false, "Pitch", "cm X", "°", "Steiggeschw.", -1},
        {&TWin1::RadioButton_normal, false, true, "Steigung", "\" X", "\"", "Fluggeschw.", -1},
    };
    for (const Case &c : cases) {
        Win1->CheckBox_Blatt->SetChecked(false);
        Win1->SetModified("erfolgt");
        QTest::mouseClick(Win1->*c.button, Qt::LeftButton, {}, QPoint(5, 5));
        SCOPED_TRACE(c.pitch);
        EXPECT_TRUE((Win1->*c.button)->Checked());
        EXPECT_EQ(Win1->Edit_Schubrohr->Visible(), c.duct);
        EXPECT_EQ(Win1->Label_Schub->Visible(), c.duct);
        EXPECT_EQ(Win1->Edit_Mittel->Visible(), c.centre);
        EXPECT_EQ(Win1->Label_Mittel->Visible(), c.centre);
        EXPECT_EQ(Win1->Label_H->Caption(), QString::fromUtf8(c.pitch));
        EXPECT_EQ(Win1->Label_Ud->Caption(), QString::fromUtf8(c.diameterUnit));
        EXPECT_EQ(Win1->Label_U->Caption(), QString::fromUtf8(c.pitchUnit));
        EXPECT_EQ(Win1->Label_v->Caption(), QString::fromUtf8(c.speed));
        EXPECT_EQ(Win1->ComboBox_Form->ItemIndex(), c.form);
        EXPECT_EQ(Win1->CheckBox_Blatt->Checked(), c.button != &TWin1::RadioButton_normal);
        EXPECT_EQ(Win1->Edit_t->ReadOnly(), c.button == &TWin1::RadioButton_normal);
        EXPECT_TRUE(Win1->SetModified(""));
    }
}

TEST_F(ZezizodWindows, LowSpeedWarnsOnceAndNeverForTheHeli)
{
    Start("");
    ShowCounter shown;
    Dlg4->installEventFilter(&shown);
    Win1->Edit_vf->SetText(QStringLiteral("0,5"));
    EXPECT_TRUE(Dlg4->isVisible());
    Win1->Edit_vf->SetText(QStringLiteral("0.4"));
    EXPECT_EQ(shown.Count, 1);
    Dlg4->Button1->Click();
    EXPECT_FALSE(Dlg4->isVisible());
    Win1->RadioButton_Heli->Click();
    Win1->Edit_vf->SetText(QStringLiteral("0,3"));
    EXPECT_EQ(shown.Count, 1);
    Dlg4->removeEventFilter(&shown);
}

TEST_F(ZezizodWindows, TypingGoesOnIntoTheFieldWhileTheSpeedWarningShows)
{
    Start("");
    Win1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win1));
    Win1->PageControl1->SetActivePage(Win1->TabSheet3);
    Win1->Edit_vf->SetFocus();
    QTest::keyClick(Win1->Edit_vf, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Win1->Edit_vf, Qt::Key_0);
    EXPECT_TRUE(Dlg4->isVisible());
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), Win1->Edit_vf);
}

TEST_F(ZezizodWindows, AfterACalculationTheFocusIsBackInTheField)
{
    Start("");
    Win1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win1));
    Win1->Edit_D->SetFocus();
    QTest::keyClick(Win1->Edit_D, Qt::Key_F9);
    EXPECT_FALSE(Win1->Memo_Ausgabe->Text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), Win1->Edit_D);
}

TEST_F(ZezizodWindows, HalfTypedNumbersOpenNoMessage)
{
    Start("");
    Win1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win1));
    for (TEdit *e : {Win1->Edit_vf, Win1->Edit_Strom, Win1->Edit_AkkuU, Win1->Edit_Ri, Win1->Edit_spezDreh}) {
        SCOPED_TRACE(e->objectName().toStdString());
        e->SetFocus();
        QTest::keyClick(e, Qt::Key_Backspace);
        EXPECT_EQ(e->Text(), QString());
        QTest::keyClicks(e, QStringLiteral("1,"));
        EXPECT_EQ(e->Text(), QStringLiteral("1,"));
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(Dlg4->isVisible());
    }
    EXPECT_EQ(Win1->Edit_Strom_akt->Text(), QStringLiteral("1,"));
}

TEST_F(ZezizodWindows, SavePromptDefaultSavesAndAbortKeepsTheWindow)
{
    Start("");
    const std::string file = Folder + "Prop.fap";
    ASSERT_TRUE(Win1->SaveData(file, true));
    EXPECT_EQ(Win1->Caption(), QStringLiteral("QX-Zezizod 2.093 Beta  - Prop"));
    EXPECT_FALSE(Win1->SetModified(""));

    Win1->Edit_D->SetText(QStringLiteral("12"));
    EXPECT_TRUE(Win1->SetModified(""));
    AnswerSavePrompt(Dlg5->Button1); // "&Abbruch"
    Win1->Close();
    EXPECT_TRUE(Win1->isVisible());
    EXPECT_EQ(ReadFile(file).find("D= 12\r\n"), std::string::npos);

    // The window manager's close of the prompt and Esc are "&Abbruch" as
    // well, and the prompt asks again next time: after the window manager's
    // close it returned at once, and the changes were discarded unasked.
    for (const bool byKey : {false, false, true}) {
        bool asked = false;
        WhenModal([&asked, byKey](QWidget *w) {
            ASSERT_EQ(w, Dlg5);
            asked = true;
            if (byKey) {
                QTest::keyClick(w, Qt::Key_Escape);
                return;
            }
            // As the window manager's close arrives: at the window, not
            // through QWidget::close().
            QCloseEvent close;
            QCoreApplication::sendEvent(w->windowHandle(), &close);
        });
        Win1->Close();
        EXPECT_TRUE(asked);
        EXPECT_TRUE(Win1->isVisible());
    }

    // The keyboard's default button of the prompt saves.
    WhenModal([](QWidget *w) {
        ASSERT_EQ(w, Dlg5);
        QTest::keyClick(w, Qt::Key_Return);
    });
    Win1->Close();
    EXPECT_FALSE(Win1->isVisible());
    EXPECT_NE(ReadFile(file).find("D= 12\r\n"), std::string::npos);
}

TEST_F(ZezizodWindows, DataFileRoundTripThroughTheMenus)
{
    Start("");
    Win1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win1));
    Win1->RadioButton_Impeller->Click();
    Win1->Edit_D->SetText(QStringLiteral("4,5"));
    Win1->Edit_Schubrohr->SetText(QStringLiteral("15"));
    Win1->TrackBar_Gas->SetPosition(80);
    const QString file = ProgramDir.filePath(QStringLiteral("Impeller"));
    QString name;
    AnswerFileDialog(file, &name);
    Win1->DateiSpeichern1->trigger();
    EXPECT_EQ(name, QStringLiteral("SaveDialog1"));
    EXPECT_FALSE(Win1->SetModified(""));

    Win1->RadioButton_normal->Click();
    Win1->Edit_D->SetText(QStringLiteral("11"));
    // Ctrl+E opens, also from a field; the changes are discarded at the
    // prompt.
    WhenModal([&](QWidget *w) {
        ASSERT_EQ(w, Dlg5);
        AnswerFileDialog(file + QStringLiteral(".fap"), &name);
        Dlg5->Button3->Click();
    });
    Win1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win1));
    Win1->Edit_D->SetFocus();
    QTest::keyClick(Win1->Edit_D, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(name, QStringLiteral("OpenDialog1"));
    EXPECT_TRUE(Win1->RadioButton_Impeller->Checked());
    EXPECT_EQ(Win1->Edit_D->Text(), QStringLiteral("4.5"));
    EXPECT_EQ(Win1->Edit_Schubrohr->Text(), QStringLiteral("15"));
    EXPECT_EQ(Win1->TrackBar_Gas->Position(), 80);
    EXPECT_TRUE(Win1->Edit_Schubrohr->Visible());
    EXPECT_FALSE(Win1->SetModified(""));
    EXPECT_EQ(Win1->Caption(), QStringLiteral("QX-Zezizod 2.093 Beta  - Impeller"));
}

TEST_F(ZezizodWindows, AFieldThatTheFileCouldNotGiveBackIsNotSaved)
{
    // Saved, these made a file that the program then refused to open.
    struct Case {
        TEdit *TWin1::*edit;
        const char *text, *caption, *why;
    };
    const Case cases[] = {
        {&TWin1::Edit_D0, "", "profilloser Bereich", "ist leer"},
        {&TWin1::Edit_vf, "7,5 m/s", "Fluggeschw.", "enthält keine Zahl"},
        {&TWin1::Edit_H, "abc", "Steigung", "enthält keine Zahl"},
        {&TWin1::Edit_Kap, "2 5", "Kapazität", "enthält keine Zahl"},
        // A no-break space (AltGr+Space) around the value: the reader takes
        // ASCII blanks only.
        {&TWin1::Edit_D, "\u00a011", "Durchmesser", "enthält keine Zahl"},
        {&TWin1::Edit_Kap, "3\u00a0", "Kapazität", "enthält keine Zahl"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Start("");
        const std::string file = Folder + "Leer.fap";
        ASSERT_TRUE(Win1->SaveData(file, true));
        const std::string before = ReadFile(file);
        const QString good = (Win1->*c.edit)->Text();
        (Win1->*c.edit)->SetText(QString::fromUtf8(c.text));
        QString text;
        AcknowledgeMessage(nullptr, &text);
        EXPECT_FALSE(Win1->Speichern1Click());
        EXPECT_TRUE(text.contains(QStringLiteral("\"%1\" %2").arg(QString::fromUtf8(c.caption), QString::fromUtf8(c.why))))
            << text.toStdString();
        EXPECT_EQ(ReadFile(file), before);
        EXPECT_EQ((Win1->*c.edit)->Text(), QString::fromUtf8(c.text));
        (Win1->*c.edit)->SetText(good);
    }
    // A rotor's fields are named as their labels read then.
    Start("");
    Win1->RadioButton_Heli->Click();
    const QString speed = Win1->Edit_vf->Text();
    Win1->Edit_vf->SetText(QString());
    QString text;
    AcknowledgeMessage(nullptr, &text);
    EXPECT_FALSE(Win1->Speichern1Click());
    EXPECT_TRUE(text.contains(QStringLiteral("\"Steiggeschw.\" ist leer"))) << text.toStdString();
    Win1->Edit_vf->SetText(speed);
    Win1->RadioButton_normal->Click();

    // Numbers as the window and its users write them are saved.
    Start("");
    Win1->Edit_vf->SetText(QStringLiteral(" 7,5"));
    Win1->Edit_Kap->SetText(QStringLiteral("1.234,5"));
    EXPECT_TRUE(Win1->SaveData(Folder + "Zahlen.fap", true));
    EXPECT_TRUE(Win1->Speichern1Click());
}

TEST_F(ZezizodWindows, AChangedBladeChordAsksToBeSaved)
{
    Start("");
    const std::string file = Folder + "Blatt.fap";
    ASSERT_TRUE(Win1->SaveData(file, true));
    ASSERT_FALSE(Win1->SetModified(""));
    Win1->Edit_t->SetText(QStringLiteral("3"));
    EXPECT_TRUE(Win1->SetModified(""));
}

TEST_F(ZezizodWindows, ResultExportsProposeTheirOwnExtension)
{
    Start("");
    QString title, text;
    AcknowledgeMessage(&title, &text);
    Win1->Ergebnisspeichern1->trigger();
    EXPECT_EQ(title, QStringLiteral("kein Ergebnis"));
    EXPECT_EQ(text, QString::fromUtf8(zezizod::NoResultSaveMessage));

    Calculate();
    struct Case {
        TMenuItem *TWin1::*item;
        const char *dialog, *suffix, *file;
    };
    const Case cases[] = {
        {&TWin1::Ergebnisspeichern1, "SaveDialog3", "RtvOut", "Ergebnis.RtvOut"},
        {&TWin1::Exportieren1, "SaveDialog2", "txt", "Ergebnis.txt"},
    };
    for (const Case &c : cases) {
        QString name, suffix;
        AnswerFileDialog(ProgramDir.filePath(QString::fromLatin1(c.file)), &name, &suffix);
        (Win1->*c.item)->trigger();
        EXPECT_EQ(name, QString::fromLatin1(c.dialog));
        EXPECT_EQ(suffix, QString::fromLatin1(c.suffix));
        const std::string written = ReadFile(Folder + c.file);
        EXPECT_EQ(written.rfind("\xEF\xBB\xBFPropeller (+ Mittelstück):", 0), 0u) << c.file;
        EXPECT_NE(written.find("Wirkungsgrad :"), std::string::npos);
    }
}

TEST_F(ZezizodWindows, ClosingDuringARunClosesAfterTheRun)
{
    Start("");
    Win1->Edit_D->SetText(QStringLiteral("10"));
    DuringRun([] { Win1->close(); });
    Calculate();
    // The run was stopped and finished its handler; the window is still there.
    EXPECT_TRUE(Memo().contains(QStringLiteral("Abbruch!")));
    EXPECT_TRUE(Win1->isVisible());
    AnswerSavePrompt(Dlg5->Button3); // "&verwerfen"
    for (int waited = 0; Win1->isVisible() && waited < 5000; waited += 10)
        QTest::qWait(10);
    EXPECT_FALSE(Win1->isVisible());
}

TEST_F(ZezizodWindows, MinimisationAskedFirstAndCancelReleasesIt)
{
    Start("");
    WhenModal([](QWidget *w) {
        ASSERT_EQ(w, Dlg3);
        QTest::keyClick(w, Qt::Key_Escape); // "&Abbruch"
    });
    QTest::mouseClick(Win1->SpeedButton_minGas, Qt::LeftButton);
    EXPECT_FALSE(Win1->SpeedButton_minGas->Down());
    EXPECT_TRUE(Memo().isEmpty());

    WhenModal([](QWidget *w) {
        ASSERT_EQ(w, Dlg3);
        QTest::keyClick(w, Qt::Key_Return);
    });
    QTest::mouseClick(Win1->SpeedButton_minGas, Qt::LeftButton);
    EXPECT_FALSE(Win1->SpeedButton_minGas->Down());
    EXPECT_TRUE(Memo().join('\n').contains(QStringLiteral("Schubkraft")));
    // The defaults need about 6 N of 6 N: the throttle ends where the thrust
    // is matched, below full throttle.
    EXPECT_LT(Win1->TrackBar_Gas->Position(), 100);
}

TEST_F(ZezizodWindows, AMinimisationRefusedByTheInputCheckEndsWithItsRun)
{
    // With a motor field emptied, "min. Gas..." ends in the input check. The
    // toggle stayed down, and the next plain run lowered the throttle that
    // the user had set.
    Start("");
    MessageAcknowledger acknowledge;
    Win1->Edit_Strom->SetText(QString());
    WhenModal([](QWidget *w) {
        ASSERT_EQ(w, Dlg3);
        QTest::keyClick(w, Qt::Key_Return); // "&Weiter..."
    });
    QTest::mouseClick(Win1->SpeedButton_minGas, Qt::LeftButton);
    EXPECT_GT(acknowledge.Shown, 0);
    EXPECT_FALSE(Win1->SpeedButton_minGas->Down());
    // The throttle labels follow the slider while the field is empty.
    EXPECT_EQ(Win1->Label_Gas->Caption(), QStringLiteral("Gas 99 %"));
    Win1->TrackBar_Gas->SetPosition(70);
    EXPECT_EQ(Win1->Label_Gas->Caption(), QStringLiteral("Gas 70 % (Motorwirkungsgard prüfen!)"));

    Win1->Edit_Strom->SetText(QStringLiteral("19"));
    Win1->TrackBar_Gas->SetPosition(100);
    Win1->Edit_Kraft->SetText(QStringLiteral("3"));
    Calculate();
    acknowledge.stop();
    EXPECT_EQ(Win1->TrackBar_Gas->Position(), 100);
    EXPECT_EQ(Win1->Label_Gas->Caption(), QStringLiteral("Gas 100 %"));
}

TEST_F(ZezizodWindows, ReplacedMotorValuesGiveTheRpmEstimateTheCalculationStartsFrom)
{
    Start("");
    const struct {
        TEdit *TWin1::*field;
        const char *bad;
    } cases[] = {
        {&TWin1::Edit_Strom, "2000"},
        {&TWin1::Edit_AkkuU, "0,5"},
        {&TWin1::Edit_Ri, "5000"},
        {&TWin1::Edit_spezDreh, "5"},
    };
    for (const auto &c : cases) {
        TEdit *field = Win1->*c.field;
        SCOPED_TRACE(field->objectName().toStdString());
        field->SetText(QString::fromLatin1(c.bad));
        const std::string rpmOfBadValue = Win1->Edit_n->Text().toStdString();
        QString title;
        AcknowledgeMessage(&title);
        Win1->CheckInputs();
        EXPECT_EQ(title, QStringLiteral("Eingabeprüfung"));
        const QString replacement = field->Text();
        ASSERT_NE(replacement, QString::fromLatin1(c.bad));
        const std::string rpmAfterCheck = Win1->Edit_n->Text().toStdString();
        EXPECT_NE(rpmAfterCheck, rpmOfBadValue);
        // The same value typed gives the same estimate.
        field->SetText(QString());
        field->SetText(replacement);
        EXPECT_EQ(rpmAfterCheck, Win1->Edit_n->Text().toStdString());
    }

    // An absurd maximum current made the calculation start from a negative
    // rpm and fail, again and again, after the check had replaced it.
    Win1->Edit_Strom->SetText(QStringLiteral("2000"));
    AcknowledgeMessage();
    Calculate();
    const QStringList memo = Memo();
    ASSERT_FALSE(memo.isEmpty());
    EXPECT_TRUE(memo[0].startsWith(QStringLiteral("Propeller"))) << memo.join('\n').toStdString();
    EXPECT_EQ(Win1->Edit_Strom->Text(), QStringLiteral("19"));
}

TEST_F(ZezizodWindows, OneCalculationShowsItsInputCheckOnce)
{
    // On a 3.3" propeller the default chord of 2 cm lies beyond its range
    // and its replacement is 2 again: the calculation's own check replaced it
    // once more, and the message came a second time.
    Start("");
    MessageAcknowledger acknowledge;
    Win1->Edit_D->SetText(QStringLiteral("3.3"));
    Calculate();
    EXPECT_EQ(acknowledge.Shown, 1);
    EXPECT_FALSE(Memo().isEmpty());

    // A pitch that fits the diameter as typed (200) but not its replacement
    // (9) is replaced by the calculation's check: that is told as well.
    acknowledge.Shown = 0;
    Win1->Edit_D->SetText(QStringLiteral("200"));
    Win1->Edit_H->SetText(QStringLiteral("300"));
    Calculate();
    acknowledge.stop();
    EXPECT_EQ(acknowledge.Shown, 2);
    EXPECT_EQ(Win1->Edit_H->Text(), QStringLiteral("7"));
}

TEST_F(ZezizodWindows, ASlowSpeedReadFromAFileWarns)
{
    Start("");
    const std::string file = DataFileWith("Langsam.fap", "vf", "0,5");
    ASSERT_FALSE(Dlg4->isVisible());
    Win1->LoadData(file);
    EXPECT_EQ(Win1->Edit_vf->Text(), QStringLiteral("0.5"));
    EXPECT_TRUE(Dlg4->isVisible());
    Dlg4->Button1->Click();
    // Loaded again, the speed is the same: no warning.
    Win1->LoadData(file);
    EXPECT_FALSE(Dlg4->isVisible());
}

TEST_F(ZezizodWindows, AValueReadIntoAFieldTypedInShowsItsStart)
{
    // The field typed in before the file was opened kept its typed mark and
    // showed the end of the long value read ("90123" for 9.1234567890123).
    Start("");
    Win1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win1));
    Win1->Edit_D->SetFocus();
    QTest::keyClicks(Win1->Edit_D, "12");
    const std::string file = DataFileWith("Lang.fap", "D", "9.1234567890123");
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    Win1->LoadData(file);
    EXPECT_EQ(Win1->Edit_D->Text(), QStringLiteral("9.1234567890123"));
    EXPECT_EQ(Win1->Edit_D->cursorPosition(), 0);
    EXPECT_FALSE(Win1->Edit_D->Modified());
}

TEST_F(ZezizodWindows, ABladeCountFromAFileIsShownWholeAndTypingTakesOneCharacter)
{
    // The field takes one typed character; a longer count read from a file
    // was cut to its first digit and passed the check (12 blades became 1).
    Start("");
    Win1->LoadData(DataFileWith("Zwoelf.fap", "B", "12"));
    EXPECT_EQ(Win1->Edit_B->Text(), QStringLiteral("12"));
    QString title;
    AcknowledgeMessage(&title);
    Win1->CheckInputs();
    EXPECT_EQ(title, QStringLiteral("Eingabeprüfung"));
    EXPECT_EQ(Win1->Edit_B->Text(), QStringLiteral("2"));

    Win1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win1));
    Win1->Edit_B->SetFocus();
    QTest::keyClicks(Win1->Edit_B, QStringLiteral("34"));
    EXPECT_EQ(Win1->Edit_B->Text(), QStringLiteral("3"));
}

TEST_F(ZezizodWindows, ANameWithADotIsSavedAsADataFile)
{
    // The dialog gives ".fap" only to a name without a dot; "APC 10x4.7"
    // was no data file name, and nothing was written, without a word.
    Start("");
    const QString file = ProgramDir.filePath(QStringLiteral("APC 10x4.7"));
    AnswerFileDialog(file);
    EXPECT_TRUE(Win1->DateiSpeichern1Click());
    EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral(".fap")));
    EXPECT_EQ(Win1->Caption(), QStringLiteral("QX-Zezizod 2.093 Beta  - APC 10x4.7"));
}
