// The page "Klappen" on the real main window: the inverse flag and the flap
// group of the current segment.
#include "shell_fixture.h"

#include "Hauptfenster.h"
#include "Klappengruppen_Manager_Fenster.h"
#include "SettingsFile.h"
#include "aircraft_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct FlapPage {
    FlapPage()
    {
        EnsureAllForms();
        Form1->LoadLanguage();
        auto a = std::make_unique<TFLUGZEUG>();
        a->AddWing(RealSurface(0, 0.6, 0.2, 0.15, 2, 3, {}));
        for (size_t g = 1; g < a->FlapGroupNames.size(); ++g)
            a->FlapGroupNames[g] = "leer";
        a->FlapGroupNames[3] = "Querruder";
        a->GetWing(0)->GetSegment(1)->FlapGroup = 3;
        a->GetWing(0)->GetSegment(1)->FlapAngle = 10.0;
        a->GetWing(0)->GetSegment(0)->FlapInverse = true;
        a->CurrentWing = 0;
        a->GetWing(0)->CurrentSegment = 1;
        a->PreparePanelSystem();
        Szene->Aircraft = std::move(a);
        Form12->ClearGroupPanels();
        Form12->EnsureGroupPanel(3);
        Form1->RefreshControls();
        Form1->Project->DeleteUndoFiles();
    }
    ~FlapPage() { Form12->ClearGroupPanels(); }
    TSEGMENT &Seg(int i) { return *Szene->Aircraft->GetWing(0)->GetSegment(i); }
    static void Choose(const QString &item)
    {
        Form1->ComboBox1->SetText(item);
        Form1->ComboBox1Change();
    }
};

TEST(FlapPage, TheListOffersTheManagersGroupsAndShowsTheSegmentsGroup)
{
    FlapPage p;
    QStringList items;
    for (int i = 0; i < Form1->ComboBox1->count(); ++i)
        items << Form1->ComboBox1->itemText(i);
    EXPECT_EQ(items, (QStringList{"0) Klappe ohne Funktion", "3) Querruder"}));
    EXPECT_EQ(Form1->ComboBox1->Text(), "3) Querruder");
}

TEST(FlapPage, GroupZeroTakesTheDeflectionAwayOtherGroupsKeepIt)
{
    FlapPage p;
    Szene->Aircraft->FlapGroupNames[4] = "Wölbklappe";
    Form12->EnsureGroupPanel(4);
    Form1->RefreshControls();
    FlapPage::Choose("4) Wölbklappe");
    EXPECT_EQ(p.Seg(1).FlapGroup, 4);
    EXPECT_DOUBLE_EQ(p.Seg(1).FlapAngle, 10.0);
    const int snapshots = Form1->Project->Ring.UndoPosition;
    EXPECT_GE(snapshots, 1);
    FlapPage::Choose("0) Klappe ohne Funktion");
    EXPECT_EQ(p.Seg(1).FlapGroup, 0);
    EXPECT_DOUBLE_EQ(p.Seg(1).FlapAngle, 0.0);
    EXPECT_GT(Form1->Project->Ring.UndoPosition, snapshots);
}

TEST(FlapPage, TheInverseFlagActsOnTheUsersClickOnly)
{
    FlapPage p;
    EXPECT_FALSE(Form1->CheckBox4->Checked());
    // The refresh shows the flag of another current segment: nothing runs.
    Szene->Aircraft->GetWing(0)->CurrentSegment = 0;
    Form1->RefreshControls();
    EXPECT_TRUE(Form1->CheckBox4->Checked());
    EXPECT_EQ(Form1->Project->Ring.UndoPosition, 0);
    EXPECT_TRUE(p.Seg(0).FlapInverse);
    // The user's click writes it, with one snapshot; the results of the
    // other deflection are no longer valid.
    ResultsValid = true;
    Form1->CheckBox4->click();
    EXPECT_FALSE(p.Seg(0).FlapInverse);
    EXPECT_GE(Form1->Project->Ring.UndoPosition, 1);
    EXPECT_FALSE(ResultsValid);
}

TEST(FlapPage, ListItemsAreFilledWithTheirGroupsColour)
{
    FlapPage p;
    const auto saved = GroupColours;
    GroupColours[0] = 0x000000;  // black: group 0 still writes black
    GroupColours[3] = 0xFF0000;  // blue
    QAbstractItemDelegate *d = Form1->ComboBox1->itemDelegate();
    auto draw = [d](int row, QStyle::State state = QStyle::State_Selected) {
        QImage img(120, 16, QImage::Format_RGB32);
        img.fill(Qt::gray);
        QPainter painter(&img);
        QStyleOptionViewItem option;
        option.rect = img.rect();
        option.state = state;
        d->paint(&painter, option, Form1->ComboBox1->model()->index(row, 0));
        return img;
    };
    EXPECT_EQ(draw(1).pixelColor(110, 8), QColor(Qt::blue));
    EXPECT_EQ(draw(0).pixelColor(110, 8), QColor(Qt::black));
    // The entry the open list's keys stand on is framed (Enter chose blind);
    // the others are filled to their edge.
    const auto framed = [](const QImage &img) {
        for (int x = 112; x < img.width(); ++x)
            if (img.pixelColor(x, 8) != QColor(Qt::blue))
                return true;
        return false;
    };
    EXPECT_TRUE(framed(draw(1)));
    EXPECT_FALSE(framed(draw(1, QStyle::State_None)));
    GroupColours = saved;
}

// The fixture's right segment runs from chord 0.2 at the root to 0.15 at the tip.
TEST(FlapPage, ChordFieldsShowAndTakeMetresOfTheirEnd)
{
    FlapPage p;
    PlatformDecimalSeparator = ',';
    const double step = SpinStep;
    SpinStep = 0.1;
    Form1->RefreshControls();
    EXPECT_EQ(Form1->Edit62->Text(), "0,05000");
    EXPECT_EQ(Form1->Edit63->Text(), "0,03750");
    auto type = [](TEdit *e, const QString &text) {
        e->SetText(text);
        e->SetModified(true);
        int key = 13;
        e->OnKeyDown(key, TShiftState());
    };
    type(Form1->Edit63, "0,05");
    EXPECT_DOUBLE_EQ(p.Seg(1).FlapChordRight, 0.05 / 0.15 * 100.0);
    EXPECT_EQ(Form1->Edit1->Text(), "33,33333");
    EXPECT_EQ(Form1->Project->Ring.UndoPosition, 1);

    int answered = 0;
    WhenModal([&answered](QWidget *w) {
        ++answered;
        qobject_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click();
    });
    type(Form1->Edit62, "0,21");
    EXPECT_EQ(answered, 1);
    EXPECT_DOUBLE_EQ(p.Seg(1).FlapChordLeft, 25);

    // The spin button stops at the chord of its end and commits.
    Form1->Edit62->SetText("0,18");
    Form1->UpDown33->OnClick(TUDBtnType::btNext);
    EXPECT_EQ(Form1->Edit62->Text(), "0,20000");
    EXPECT_NEAR(p.Seg(1).FlapChordLeft, 100, 1e-5);

    // A chord of more digits than the field shows (a scaled wing's): the
    // spin button's stop at it and the chord typed as shown are the whole
    // chord, never more. A value rounded up to five decimals after the check
    // was stored as more than the chord, and the chord as shown was refused.
    Szene->Aircraft->GetWing(0)->RootChord = 0.45 / 7;
    Szene->Aircraft->GetWing(0)->RebuildGeometry();
    Szene->Aircraft->PreparePanelSystem();
    Form1->RefreshControls();
    Form1->Edit62->SetText("0,06");
    Form1->UpDown33->OnClick(TUDBtnType::btNext);
    EXPECT_NEAR(p.Seg(1).FlapChordLeft, 100, 1e-5);
    for (const char *shown : {"0,06", "0,0642857", "0,06429"}) {
        type(Form1->Edit62, shown);
        EXPECT_LE(p.Seg(1).FlapChordLeft, 100) << shown;
    }
    EXPECT_NEAR(p.Seg(1).FlapChordLeft, 100, 1e-5);
    EXPECT_EQ(answered, 1);
    PlatformDecimalSeparator = '.';
    SpinStep = step;
}

}  // namespace

TEST(FlapPage, TheOpenListShowsFifteenGroupsAtATime)
{
    // With many groups the list covered the whole screen: the style in use
    // drops a combo box as a menu as tall as its entries, and the limit of
    // fifteen visible entries went unheeded.
    EnsureAllForms();
    QComboBox *box = Form1->ComboBox1;
    const int kept = box->count();
    QStringList added;
    for (int i = 0; i < 60; ++i)
        added << QStringLiteral("%1) Gruppe").arg(i + 100);
    box->addItems(added);
    Form1->Show();
    Form1->PageControl3->SetActivePage(Form1->TabSheet12);
    box->showPopup();
    QAbstractItemView *list = box->view();
    const int row = list->sizeHintForRow(0);
    ASSERT_GT(row, 0);
    EXPECT_LE(list->viewport()->height(), 16 * row) << list->viewport()->height() << " " << row;
    box->hidePopup();
    while (box->count() > kept)
        box->removeItem(box->count() - 1);
}
