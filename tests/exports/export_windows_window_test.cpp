// The DXF and STL export windows driven as the user does: fields, buttons,
// the file dialog and the messages.
#include "../shell/shell_fixture.h"

#include "DXF_Fenster.h"
#include "Hauptfenster.h"
#include "Routinen.h"
#include "STL_Fenster.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Szene.h"
#include "../model/aircraft_fixture.h"
#include "external_readers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QMessageBox>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The parts both windows have under the same names.
struct ExportWindow {
    const char *name;
    TForm *form;
    TCheckListBox *list;
    TEdit *count;
    TButton *run;
    bool TFLAECHE::*flag;
    QString ext;
};

std::vector<ExportWindow> Windows()
{
    return {
        {"DXF", Form13, Form13->CheckListBox1, Form13->Edit3, Form13->Button1, &TFLAECHE::ExportDxf, ".DXF"},
        {"STL", Form20, Form20->CheckListBox1, Form20->Edit3, Form20->Button1, &TFLAECHE::ExportStl, ".STL"},
    };
}

// Runs fn once a modal window of type T is up.
template <class T> void WhenShown(const std::function<void(T *)> &fn)
{
    auto *poll = new QTimer();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, fn] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            fn(w);
        }
    });
    poll->start();
}

// Records the text of the next message box and closes it.
void AnswerMessage(QString *text)
{
    WhenShown<QMessageBox>([text](QMessageBox *box) {
        *text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
}

// Answers the next file dialog with `file`, or cancels it when empty;
// `during` runs while the dialog is open.
void AnswerFileDialog(const QString &file, const std::function<void()> &during = {})
{
    WhenShown<QFileDialog>([file, during](QFileDialog *dialog) {
        if (during)
            during();
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        // As typed into the name field and confirmed; the dialog's own checks
        // of the folder listing would only add timing to the test.
        dialog->selectFile(file);
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    });
}

// Shows the window modally and runs `act` inside it.
void InWindow(TForm *form, const std::function<void()> &act)
{
    WhenModal([act](QWidget *) { act(); });
    form->ShowModal();
}

class ExportWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureAllForms();
        if (ErrorTexts.isEmpty())
            LoadNumberedTexts(ProgramFolder, QStringLiteral("DEUTSCH"));
        FormsScene = Szene;
        Szene = &Scene;
        Scene.Name = "mein.Segler";
        Scene.Aircraft = std::make_unique<TFLUGZEUG>();
        TFLUGZEUG &a = *Scene.Aircraft;
        a.AddWing(RealSurface(0, 0.5, 0.2, 0.15, 2, 4, {0, 0, 0}, 4.0));
        a.AddWing(RealSurface(1, 0.1, 0.15, 0.1, 1, 4, {0.7, 0, 0}));
        a.AddWing(RealSurface(0, 0.2, 0.12, 0.1, 1, 4, {0.7, 0, 0.05}));
        a.GetWing(0)->Name = "Fluegel";
        a.GetWing(2)->Name = "Hoehenleitwerk";
        for (int i = 0; i < 3; ++i) {
            a.GetWing(i)->VolumePanelCount = 24 + i;
            a.GetWing(i)->SavedVolumePanelCount = -1;
            a.GetWing(i)->RebuildGeometry();
        }
        a.PreparePanelSystem();
        ResultsValid = true;
        KeptSeparator = PlatformDecimalSeparator;
        PlatformDecimalSeparator = ',';
        // The file dialog opens in the test's own folder.
        KeptProjectFolder = CurrentProjectFolder;
        CurrentProjectFolder = Dir.path();
    }
    void TearDown() override
    {
        PlatformDecimalSeparator = KeptSeparator;
        CurrentProjectFolder = KeptProjectFolder;
        Szene = FormsScene;
        Form1->RefreshControls();
    }
    TFLAECHE &Wing(int i) { return *Scene.Aircraft->GetWing(i); }

    void ExpectModelAsBefore(const char *what)
    {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Wing(i).VolumePanelCount, 24 + i) << what;
        EXPECT_EQ(Wing(0).SegmentCount(), 2) << what;
        EXPECT_EQ(Scene.Name, "mein.Segler") << what;
        EXPECT_EQ(PlatformDecimalSeparator, ',') << what;
    }

    TSZENE Scene;
    TSZENE *FormsScene = nullptr;
    char KeptSeparator = '.';
    QString KeptProjectFolder;
    QTemporaryDir Dir;
};

}  // namespace

TEST_F(ExportWindows, SurfaceListShowsWingsAndSetsTheirFlags)
{
    for (const ExportWindow &w : Windows()) {
        InWindow(w.form, [&] {
            EXPECT_EQ(w.list->Items(), (QStringList{"0) Fluegel", "2) Hoehenleitwerk"})) << w.name;
            EXPECT_TRUE(w.run->isEnabled());
            w.list->SetChecked(1, false);
            w.list->OnClickCheck();
            w.form->Close();
        });
        EXPECT_TRUE(Wing(0).*w.flag) << w.name;
        EXPECT_TRUE(Wing(1).*w.flag) << w.name;
        EXPECT_FALSE(Wing(2).*w.flag) << w.name;
    }

    // Without surfaces there is nothing to export.
    Scene.Aircraft = std::make_unique<TFLUGZEUG>();
    for (const ExportWindow &w : Windows())
        InWindow(w.form, [&] {
            EXPECT_EQ(w.list->count(), 0);
            EXPECT_FALSE(w.run->isEnabled()) << w.name;
            w.form->Close();
        });
}

TEST_F(ExportWindows, AllOnOffTogglesItsGroup)
{
    TForm13 &f = *Form13;
    const std::vector<TCheckBox *> group{f.CheckBox11, f.CheckBox13, f.CheckBox19, f.CheckBox20};
    for (TCheckBox *b : group)
        b->SetChecked(false);
    f.CheckBox13->SetChecked(true);
    f.Button5->Click();
    for (TCheckBox *b : group)
        EXPECT_FALSE(b->Checked());
    f.Button5->Click();
    for (TCheckBox *b : group)
        EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(f.CheckBox12->Checked()) << "the strak box belongs to no group";
    for (TCheckBox *b : group)
        b->SetChecked(false);
}

// The four layer groups stacked made the window 686 pixels tall at least:
// on a 768-pixel screen at a display scale of 125 % (614 pixels in the
// window's own units) its buttons lay below the screen. They scroll now.
TEST_F(ExportWindows, TheDxfWindowFitsAScreenOf768PixelsAtADisplayScaleOf150PerCent)
{
    TForm13 &f = *Form13;
    ASSERT_NE(f.layout(), nullptr);
    f.layout()->activate();
    EXPECT_LE(f.minimumSizeHint().height(), 470);
    EXPECT_LE(f.minimumSizeHint().width(), 1366 / 1.5);
    // The choices stay reachable by scrolling; the buttons stay below them.
    auto *scroll = f.findChild<QScrollArea *>(QStringLiteral("ChoiceScroll"));
    ASSERT_NE(scroll, nullptr);
    for (QWidget *w : std::initializer_list<QWidget *>{f.CheckBox1, f.CheckBox4, f.CheckBox11, f.CheckBox15,
                                                       f.CheckListBox1, f.Edit1, f.Edit2, f.Edit3, f.CheckBox12})
        EXPECT_TRUE(scroll->widget()->isAncestorOf(w)) << w->objectName().toStdString();
    for (QWidget *w : std::initializer_list<QWidget *>{f.Button1, f.Button2, f.ProgressBar1})
        EXPECT_FALSE(scroll->isAncestorOf(w)) << w->objectName().toStdString();
    // The choices come first in the focus chain, the buttons after the last
    // of them, and the scroll area itself is no stop of its own.
    EXPECT_EQ(scroll->focusPolicy(), Qt::NoFocus);
    QWidget *first = f.nextInFocusChain();
    while (first != &f && !(first->focusPolicy() & Qt::TabFocus))
        first = first->nextInFocusChain();
    EXPECT_EQ(first, f.CheckBox1);
    EXPECT_EQ(f.Edit1->nextInFocusChain(), f.Button1);
    EXPECT_EQ(f.Button1->nextInFocusChain(), f.Button2);
    // A choice that takes the focus is scrolled into view.
    f.resize(f.width(), 400);
    f.Show();
    f.Edit1->setFocus();
    QApplication::processEvents();
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
    f.Hide();
}

TEST_F(ExportWindows, PointCountIsCheckedBeforeAnythingChanges)
{
    const struct {
        const char *typed;
        const char *message;  // a part of the message's text
        const char *after;    // the field afterwards
    } cases[] = {
        {"9", "mindestens 10", "9"},
        {"-5", "mindestens 10", "-5"},
        {"12.5", "ganze Zahl", "30"},
        {"zehn", "ganze Zahl", "30"},
        {"70000", "höchstens 65535", "70000"},
    };
    for (const ExportWindow &w : Windows())
        for (const auto &c : cases) {
            QString message;
            bool stillOpen = false;
            InWindow(w.form, [&] {
                w.count->SetText(QString::fromUtf8(c.typed));
                AnswerMessage(&message);
                w.run->Click();
                stillOpen = w.form->isVisible();
                w.form->Close();
            });
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << w.name << " " << c.typed;
            EXPECT_EQ(w.count->Text(), QString::fromUtf8(c.after)) << w.name;
            EXPECT_TRUE(stillOpen) << w.name << " " << c.typed;
            EXPECT_EQ(Wing(0).SavedVolumePanelCount, -1) << "no surface was rebuilt";
            EXPECT_TRUE(ResultsValid);
            ExpectModelAsBefore(c.typed);
        }

    // The DXF window reads text height and rib spacing before any rebuild too.
    Form13->Edit3->SetText(QStringLiteral("10"));
    for (TEdit *e : {Form13->Edit2, Form13->Edit1}) {
        const QString kept = e->Text();
        e->SetText(QStringLiteral("0,0x"));
        QString message;
        InWindow(Form13, [&] {
            AnswerMessage(&message);
            Form13->Button1->Click();
            Form13->Close();
        });
        EXPECT_TRUE(message.contains(QStringLiteral("keine gültige Zahl"))) << e->objectName().toStdString();
        EXPECT_EQ(Wing(0).SavedVolumePanelCount, -1);
        e->SetText(kept);
    }
}

TEST_F(ExportWindows, ExportWritesTheFileAndRestoresTheModel)
{
    for (const ExportWindow &w : Windows()) {
        if (w.form == Form13)
            Form13->CheckBox1->SetChecked(true);
        const QString typed = Dir.filePath(QStringLiteral("plan.txt"));
        const QString written = Dir.filePath(QStringLiteral("plan") + w.ext);
        // The run closes the window, but only once the run is over: until
        // then (while the surfaces get their counts back and the views are
        // redrawn, which lets pending clicks through) the main window takes
        // no input.
        bool modalToTheEnd = false;
        InWindow(w.form, [&] {
            w.count->SetText(QStringLiteral("10"));
            AnswerFileDialog(typed, [&] {
                // While the dialog is open every surface has the export's count.
                EXPECT_EQ(Wing(2).VolumePanelCount, 10);
                EXPECT_EQ(PlatformDecimalSeparator, '.');
            });
            w.run->Click();
            modalToTheEnd = QApplication::activeModalWidget() == w.form;
        });
        EXPECT_TRUE(modalToTheEnd) << w.name;
        EXPECT_FALSE(w.form->isVisible()) << w.name;
        EXPECT_FALSE(QFile::exists(typed));
        ASSERT_TRUE(QFile::exists(written)) << w.name;
        EXPECT_FALSE(ResultsValid);
        ExpectModelAsBefore(w.name);
        ResultsValid = true;

        if (w.form == Form13) {
            const QJsonObject read = ReadDxfWithEzdxf(written);
            EXPECT_EQ(read["errors"].toInt(), 0);
            // Ribs of 11 points; with strak ribs at 0.1 m the wing has 11, the
            // fin 3 and the tailplane 5: (10 + 2 + 4) * 10 faces.
            EXPECT_EQ(read["entities"].toArray().size(), 160);
            Form13->CheckBox1->SetChecked(false);
        } else {
            QFile f(written);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            EXPECT_EQ(bytes.left(80), QByteArray("mein.Segler").leftJustified(80, ' '));
            // Three surfaces of 3 ribs with 11 points: 3 * 2 * 2 * 10 facets.
            EXPECT_EQ(bytes.size(), 84 + 50 * 120);
        }
    }
}

TEST_F(ExportWindows, CancelledOrFailedExportLeavesNothingBehind)
{
    // A folder that is a file: not even the superuser can write there.
    QFile blocker(Dir.filePath(QStringLiteral("ordner")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString unwritable = Dir.filePath(QStringLiteral("ordner/plan.txt"));
    for (const ExportWindow &w : Windows()) {
        // Cancelled.
        InWindow(w.form, [&] {
            w.count->SetText(QStringLiteral("12"));
            AnswerFileDialog(QString());
            w.run->Click();
        });
        EXPECT_FALSE(w.form->isVisible()) << w.name;
        ExpectModelAsBefore(w.name);

        // A file that cannot be written: a message, no file, all restored.
        QString message;
        InWindow(w.form, [&] {
            AnswerMessage(&message);
            AnswerFileDialog(unwritable);
            w.run->Click();
        });
        EXPECT_TRUE(message.contains(QStringLiteral("kann nicht"))) << w.name << " " << message.toStdString();
        EXPECT_FALSE(w.form->isVisible()) << w.name;
        EXPECT_TRUE(w.form->isEnabled()) << w.name;
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"ordner"});
        ExpectModelAsBefore(w.name);
    }
    EXPECT_FALSE(Form20->Timer1->isActive());
    EXPECT_FALSE(Form13->Timer1->isActive());
}
