#include "shell_fixture.h"

#include "Eingabeformular.h"
#include "Hauptfenster.h"
#include "Infofenster.h"
#include "Verzeichnissfenster.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Shows the input box as a caller does; `act` works on the open window.
QString AskValue(const QString &preset, const std::function<void()> &act)
{
    Form6->SetCaption("Anzahl der Undo-Schritte");
    Form6->Edit1->SetText(preset);
    WhenModal([act](QWidget *w) {
        EXPECT_EQ(w, Form6);
        act();
    });
    Form6->ShowModal();
    return Form6->Edit1->Text();
}

}  // namespace

TEST(InputBox, EnterActsLikeOK)
{
    EnsureAllForms();
    const QString text = AskValue("50", [] {
        Form6->Edit1->selectAll();
        QTest::keyClicks(Form6->Edit1, "70");
        QTest::keyClick(Form6->Edit1, Qt::Key_Return);
    });
    EXPECT_FALSE(Form6->Cancelled);
    EXPECT_EQ(text, "70");
    EXPECT_FALSE(Form6->isVisible());
}

TEST(InputBox, TypingReplacesTheCurrentValue)
{
    // The field opens with its text selected, as the user expects of a
    // box that asks for a new value.
    EnsureAllForms();
    const QString text = AskValue("50", [] {
        QTest::keyClicks(Form6->Edit1, "70");
        QTest::keyClick(Form6->Edit1, Qt::Key_Return);
    });
    EXPECT_FALSE(Form6->Cancelled);
    EXPECT_EQ(text, "70");
}

TEST(InputBox, OKButtonAndAbbruch)
{
    EnsureAllForms();
    AskValue("1", [] { QTest::mouseClick(Form6->Button1, Qt::LeftButton); });
    EXPECT_FALSE(Form6->Cancelled);

    AskValue("1", [] { QTest::mouseClick(Form6->Button2, Qt::LeftButton); });
    EXPECT_TRUE(Form6->Cancelled);
    // Cancelled stays set until the next show, which clears it.
    EXPECT_TRUE(Form6->Cancelled);
    AskValue("1", [] {
        EXPECT_FALSE(Form6->Cancelled);
        Form6->Button1->Click();
    });
    EXPECT_FALSE(Form6->Cancelled);
}

TEST(InputBox, EscapeAndOtherClosesCancel)
{
    EnsureAllForms();
    AskValue("2", [] { QTest::keyClick(Form6->Edit1, Qt::Key_Escape); });
    EXPECT_TRUE(Form6->Cancelled);
    AskValue("2", [] { Form6->Close(); });
    EXPECT_TRUE(Form6->Cancelled);
}

TEST(InputBox, FocusIsInTheField)
{
    EnsureAllForms();
    bool focused = false;
    AskValue("3", [&] {
        focused = Form6->focusWidget() == Form6->Edit1;
        Form6->Button1->Click();
    });
    EXPECT_TRUE(focused);
    EXPECT_EQ(Form6->Caption(), "Anzahl der Undo-Schritte");
}

TEST(FoldersWindow, ShowsTheFoldersAndStoresThemOnEveryClose)
{
    EnsureAllForms();
    ProjectsFolder = "/home/u/Projekte/";
    ProfilesFolder = "/home/u/Profile/";
    CurrentProjectFolder = "/home/u/letztes/";
    WhenModal([](QWidget *) {
        EXPECT_EQ(Form3->DirectoryEdit1->Directory(), "/home/u/Projekte/");
        EXPECT_EQ(Form3->DirectoryEdit2->Directory(), "/home/u/Profile/");
        Form3->Button2->Click();
    });
    Form1->Verzeichnisse1->trigger();
    EXPECT_FALSE(Form3->isVisible());
    // Closing without a change still empties the current project folder.
    EXPECT_EQ(CurrentProjectFolder, QString());
    EXPECT_EQ(ProjectsFolder, "/home/u/Projekte/");

    // A folder that does not exist is taken as typed; the close box also stores.
    WhenModal([](QWidget *) {
        Form3->DirectoryEdit1->SetDirectory("/gibt/es/nicht");
        Form3->Close();
    });
    Form1->Verzeichnisse1Click();
    EXPECT_EQ(ProjectsFolder, "/gibt/es/nicht");
    EXPECT_EQ(ProfilesFolder, "/home/u/Profile/");
}

TEST(InfoWindow, ShowsVersionAndTheCurrentDisclaimer)
{
    EnsureAllForms();
    EXPECT_TRUE(Form2->Memo1->Text().startsWith(VersionText + "\n"));
    EXPECT_TRUE(Form2->Memo1->ReadOnly());
    const QString saved = DisclaimerText;
    DisclaimerText = "Disclaimer in English";
    Form2->FormShow();
    EXPECT_EQ(Form2->Memo1->Text(), VersionText + "\nDisclaimer in English");
    DisclaimerText = saved;
    Form2->FormShow();
}
