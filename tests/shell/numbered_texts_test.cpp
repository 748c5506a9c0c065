// The numbered-text grammar on a fixture language folder, the guarding
// questions' fallbacks, and the modal answers of the message dialog.
#include "NumberedTexts.h"
#include "QtPrinting.h"
#include "TextFiles.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString kFixtureProgramFolder = QStringLiteral(ZAV_TESTDATA_DIR);

class NumberedTextsTest : public ::testing::Test {
protected:
    void SetUp() override { LoadNumberedTexts(kFixtureProgramFolder, QStringLiteral("TEST")); }
    void TearDown() override
    {
        ErrorTexts.clear();
        OutputTexts.clear();
        MessageShown = false;
    }
};

TEST_F(NumberedTextsTest, LoadsBothFilesOfTheLanguageFolder)
{
    EXPECT_FALSE(ErrorTexts.isEmpty());
    EXPECT_FALSE(OutputTexts.isEmpty());
    // Byte-order mark and CR are gone, the line stays otherwise as stored.
    EXPECT_EQ(OutputTexts.front(), QStringLiteral("Fixture for the numbered-text grammar."));
    LoadNumberedTexts(kFixtureProgramFolder, QStringLiteral("NOSUCHLANGUAGE"));
    EXPECT_TRUE(ErrorTexts.isEmpty());
    EXPECT_TRUE(OutputTexts.isEmpty());
}

TEST_F(NumberedTextsTest, OutputTextFollowsTheGrammar)
{
    const struct {
        int number;
        const char *text;
    } cases[] = {
        {5, "b"},                        // two blocks: the last text line wins
        {12, "twelve"},                  // comment after the bracket
        {1, ""},                         // "[12]" never opens block 1
        {20, "still block 20"},          // "[ENDE] " with a blank ends nothing
        {7, "Wirklich löschen?"},        // " [7]" and "[07]" open nothing
        {21, ""},                        // bare "TEXT="
        {22, " leading blank"},          // the blank after "=" stays
        {23, "Größe"},                   // UTF-8 kept
        {30, ""},                        // block without text lines
        {40, "unclosed block runs to the end"},
        {99, ""},                        // no block
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberedOutputText(c.number), QString::fromUtf8(c.text)) << "text " << c.number;
    EXPECT_EQ(LookupOutputText(OutputTexts, 20), QStringLiteral("still block 20"));
}

TEST_F(NumberedTextsTest, DialogCollectsEveryBlockAndItsButtons)
{
    const struct {
        int number;
        const char *message;
        TMsgDlgButtons buttons;
    } cases[] = {
        {5, "a\rb\r", mbYes | mbNo},                          // both blocks, Yes named twice
        {12, "twelve\r", 0},                                 // "yes" and "CANCEL" are no buttons
        {20, "a=b\rstill block 20\r", 0},                    // everything after the first "="
        {22, " leading blank\r", mbOK | mbAbort},
        {30, "", mbOK},
        {99, "", 0},
    };
    for (const auto &c : cases) {
        const TTextDialogContent content = LookupDialogText(ErrorTexts, c.number);
        EXPECT_EQ(content.Message, QString::fromUtf8(c.message)) << "dialog " << c.number;
        EXPECT_EQ(content.Buttons, c.buttons) << "dialog " << c.number;
    }
}

TEST_F(NumberedTextsTest, OpensTextBlockOnlyAtItsExactNumber)
{
    EXPECT_TRUE(OpensTextBlock(u"[12]", 12));
    EXPECT_TRUE(OpensTextBlock(u"[12]x", 12));
    EXPECT_FALSE(OpensTextBlock(u"[12]", 1));
    EXPECT_FALSE(OpensTextBlock(u"[012]", 12));
    EXPECT_FALSE(OpensTextBlock(u" [12]", 12));
    EXPECT_FALSE(OpensTextBlock(u"[+12]", 12));
    EXPECT_FALSE(OpensTextBlock(u"[12", 12));
    EXPECT_FALSE(OpensTextBlock(u"[]", 0));
    EXPECT_FALSE(OpensTextBlock(u"[ENDE]", 0));
}

// A missing or broken language folder must never turn a question that guards
// data into a silent answer.
TEST_F(NumberedTextsTest, GuardingQuestionsKeepTheirTextAndButtons)
{
    const QStringList none;
    for (int number : {6, 7, 8, 12, 42, 48, 49}) {
        ASSERT_TRUE(IsGuardingQuestion(number));
        const TTextDialogContent fallback = DialogContentFor(none, number);
        EXPECT_FALSE(fallback.Message.isEmpty()) << number;
        EXPECT_TRUE(fallback.Buttons & mbYes) << number;
        EXPECT_TRUE(fallback.Buttons & mbNo) << number;
        EXPECT_FALSE(fallback.Buttons & mbOK) << number;
    }
    EXPECT_TRUE(DialogContentFor(none, 6).Buttons & mbAbort);

    // The language's wording is shown, with the question's own buttons.
    const TTextDialogContent deleteWing = DialogContentFor(ErrorTexts, 7);
    EXPECT_EQ(deleteWing.Message, QStringLiteral("Wirklich löschen?\r"));
    EXPECT_EQ(deleteWing.Buttons, mbYes | mbNo);
    // Block 12 names no usable button: the question still gets Yes and No.
    EXPECT_EQ(DialogContentFor(ErrorTexts, 12).Buttons, mbYes | mbNo);
    // Other numbers keep the file's choice; without text there is no dialog.
    EXPECT_FALSE(IsGuardingQuestion(2));
    EXPECT_TRUE(DialogContentFor(none, 2).Message.isEmpty());
}

TEST_F(NumberedTextsTest, NoTextMeansNoDialogAndAnswerZero)
{
    ErrorTexts.clear();
    MessageShown = false;
    EXPECT_EQ(ShowNumberedTextDialog(2, nullptr), mrNone);
    EXPECT_TRUE(MessageShown);
    OutputTexts.clear();
    EXPECT_EQ(NumberedOutputText(5), QString());
}

// Presses a button of the next modal message box (or closes it without one).
void AnswerNextBox(QMessageBox::StandardButton button)
{
    QTimer::singleShot(0, [button] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (button == QMessageBox::NoButton)
            box->reject();
        else
            box->button(button)->click();
    });
}

TEST_F(NumberedTextsTest, DialogAnswersWithTheModalResultOfItsButton)
{
    const struct {
        TMsgDlgButtons buttons;
        QMessageBox::StandardButton press;
        int answer;
    } cases[] = {
        {mbYes | mbNo, QMessageBox::No, mrNo},
        {mbYes | mbNo, QMessageBox::Yes, mrYes},
        {mbYes | mbNo | mbAbort, QMessageBox::Abort, mrAbort},
        {mbOK, QMessageBox::Ok, mrOK},
        {0, QMessageBox::Ok, mrOK}, // an empty button set shows OK
        {mbYes | mbNo | mbAbort, QMessageBox::NoButton, mrCancel},
    };
    for (const auto &c : cases) {
        AnswerNextBox(c.press);
        EXPECT_EQ(ExecTextDialog({QStringLiteral("Frage\r"), c.buttons}, nullptr), c.answer) << "buttons " << c.buttons;
    }
}

TEST_F(NumberedTextsTest, SaveQuestionWithoutLanguageStillAsks)
{
    ErrorTexts.clear();
    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->button(QMessageBox::Abort)->click();
    });
    EXPECT_EQ(ShowNumberedTextDialog(6, nullptr), mrAbort);
    EXPECT_TRUE(shown.contains(QStringLiteral("gespeichert")));
    EXPECT_FALSE(shown.contains(QLatin1Char('\r')));
}

} // namespace
