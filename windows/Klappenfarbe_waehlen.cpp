/*
 * A window listing the numbers 0 to 99, each beside a colour cell, whose behaviour the caller
 * picks through Mode before showing it. In "zuordnen" a double-click edits a flap-group colour
 * (GroupColours 0 to 99), in "gesamtpolaren_zuordnen" a total-polar colour (entries 100 to 199),
 * and in the manager's mode a click gives the number to the manager's marked rows. A delegate
 * sends the colour cells' painting to StringGrid1DrawCell. Clicks, double-clicks and Enter or
 * Space all end in StringGrid1Click or StringGrid1DblClick, which check the mode again. FormShow
 * sets titles and captions for the current mode each time the window opens.
 */
#include "Klappenfarbe_waehlen.h"

#include "Dialogs.h"
#include "FormPositionStore.h"
#include "Hauptfenster.h"
#include "Gesamtpolarfenster.h"
#include "Klappengruppen_Manager_Fenster.h"
#include "NumberedTexts.h"
#include "Routinen.h"
#include "SettingsFile.h"

#include <QColorDialog>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

TForm10 *Form10 = nullptr;

namespace {

// The Mode value in which a click hands out a number; in this mode double-clicks edit no colour.
constexpr char ManagerMode[] = "waehlen_klappengruppen_manager";

// Paints the colour cells through the window's draw handler.
class TColourCellDelegate : public QStyledItemDelegate {
public:
    TColourCellDelegate(TForm10 *form, QObject *parent) : QStyledItemDelegate(parent), F(form) {}
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Row 0 holds the titles and column 0 the numbers, so those cells keep the standard
        // painting; only column 1 of rows 1 to 100 is drawn by the window.
        if (index.row() > 0 && index.column() > 0) {
            F->StringGrid1DrawCell(*p, index.column(), index.row(), option.rect);
            // The colour fills the whole cell: the keyboard's cell gets a
            // frame of its own, black dashes on white, seen on any colour.
            if (option.state & QStyle::State_HasFocus)
                DrawKeyboardFrame(*p, option.rect);
        } else {
            QStyledItemDelegate::paint(p, option, index);
        }
    }

private:
    TForm10 *F;
};

}  // namespace

TForm10::TForm10() : TForm(QStringLiteral("Form10"))
{
    SetCaption(QStringLiteral("Klappenfarbe wählen"));
    // Two columns and 101 rows: one title row plus one row for each number 0 to 99.
    StringGrid1 = new TStringGrid(this, QStringLiteral("StringGrid1"), 2, 101);
    StringGrid1->setGeometry(8, 8, 244, 420);
    StringGrid1->verticalHeader()->setDefaultSectionSize(21);
    StringGrid1->setColumnWidth(0, 110);
    StringGrid1->setColumnWidth(1, 110);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setItemDelegate(new TColourCellDelegate(this, StringGrid1));
    StringGrid1->setMouseTracking(true);
    StringGrid1->viewport()->setMouseTracking(true);
    Label1 = new TLabel(this, QStringLiteral("Label1"), QStringLiteral("Um Farbe zu ändern:"));
    Label1->setGeometry(8, 436, 244, 18);
    Label2 = new TLabel(this, QStringLiteral("Label2"), QStringLiteral("Doppelklick auf das Farbfeld"));
    Label2->setGeometry(8, 454, 244, 18);
    Button1 = new TButton(this, QStringLiteral("Button1"), QStringLiteral("Schließen"));
    Button1->setGeometry(70, 480, 120, 28);
    setFixedSize(260, 516);  // the window cannot be resized

    // Title cells and numbers.
    StringGrid1->SetCells(0, 0, NumberedOutputText(89));
    StringGrid1->SetCells(1, 0, NumberedOutputText(90));
    // Row r shows number r - 1, so row 1 shows 0 and row 100 shows 99.
    for (int r = 1; r <= 100; ++r)
        StringGrid1->SetCells(0, r, QString::number(r - 1));

    // Returning nullopt on cancel lets StringGrid1DblClick leave GroupColours untouched.
    ChooseColour = [this](TColor current) -> std::optional<TColor> {
        QColorDialog dialog(QColorFromTColor(current), this);
        dialog.setObjectName(QStringLiteral("ColorDialog1"));
        if (ExecDialog(dialog) != QDialog::Accepted)
            return std::nullopt;
        return TColorFromQColor(dialog.selectedColor());
    };
    connect(StringGrid1, &QTableWidget::cellClicked, this, [this](int row, int) { StringGrid1Click(row); });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { StringGrid1DblClick(row); });
    // cellEntered only arrives with mouse tracking switched on for both the grid and its viewport,
    // as done above; the hint is placed at the pointer's screen position.
    connect(StringGrid1, &QTableWidget::cellEntered, this,
            [this](int row, int) { StringGrid1MouseMove(row, QCursor::pos()); });
    Button1->OnClick = [this] { Button1Click(); };
    // By keyboard: Enter or Space on a row does what a click (choosing a
    // number) or a double-click (changing a colour) does there; Esc closes.
    SetKeyPreview(true);
    OnKeyDown = [this](int &Key, TShiftState) {
        if (Key == VK_ESCAPE) {
            // Setting Key to 0 marks the key as handled, so it goes no further.
            Key = 0;
            Button1Click();
        } else if ((Key == VK_RETURN || Key == VK_SPACE) && StringGrid1->hasFocus()) {
            Key = 0;
            const int row = StringGrid1->currentRow();
            if (Mode == QLatin1String(ManagerMode))
                StringGrid1Click(row);
            else
                StringGrid1DblClick(row);
        }
    };
    OnShow = [this] { FormShow(); };
    UsePositionStorage(FormPositionFile);
}

bool TForm10::NumberInUse(int number)
{
    // Without the manager window only number 0 counts as taken. Otherwise every manager row is
    // checked, including the hidden item for group 0.
    if (!Form12)
        return number == 0;
    for (const Tpanel *p : Form12->GroupPanels)
        if (p->GroupNumber == number)
            return true;
    return false;
}

QString TForm10::RowHint(int row)
{
    const int number = row - 1;
    if (NumberInUse(number))
        return QStringLiteral("Die Klappengruppe: %1 wird schon verwendet!").arg(number);
    return QStringLiteral("Gruppe noch frei!");
}

void TForm10::FormShow()
{
    const bool manager = Mode == QLatin1String(ManagerMode);
    const bool polars = Mode == QLatin1String("gesamtpolaren_zuordnen");
    // Polar mode uses title 93 in place of 89. The caption and the button text also follow the
    // mode, and the colour hints are hidden in manager mode, where double-clicks change nothing.
    StringGrid1->SetCells(0, 0, NumberedOutputText(polars ? 93 : 89));
    StringGrid1->SetCells(1, 0, NumberedOutputText(90));
    SetCaption(NumberedOutputText(manager ? 91 : polars ? 96 : 92));
    Label1->setVisible(!manager);
    Label2->setVisible(!manager);
    Button1->setText(NumberedOutputText(manager ? 94 : 95));
    // The cells' colours and crosses depend on the mode, so the whole grid is repainted.
    StringGrid1->viewport()->update();
}

void TForm10::StringGrid1DrawCell(QPainter &p, int col, int row, const QRect &rect)
{
    if (row <= 0 || col <= 0)
        return;
    const int number = row - 1;
    // Polar colours sit 100 entries further on: row 1 (number 0) paints entry 100.
    if (Mode == QLatin1String("gesamtpolaren_zuordnen")) {
        p.fillRect(rect, QColorFromTColor(GroupColours[size_t(100 + number)]));
        return;
    }
    const TColor colour = GroupColours[size_t(number)];
    p.fillRect(rect, QColorFromTColor(colour));
    // In manager mode a taken number is crossed out corner to corner in a colour that contrasts
    // with the cell. NumberInUse is the same test that refuses the click.
    if (Mode == QLatin1String(ManagerMode) && NumberInUse(number)) {
        p.save();
        p.setPen(QColorFromTColor(ContrastColor(ColorToRGB(colour))));
        // Right and bottom are moved one pixel out, so the lines reach the cell's outer edge.
        const int l = rect.left(), t = rect.top(), r = rect.right() + 1, b = rect.bottom() + 1;
        p.drawLine(l + 1, t + 1, r - 1, b - 2);
        p.drawLine(l + 1, b - 2, r - 1, t + 1);
        p.restore();
    }
}

void TForm10::StringGrid1Click(int row)
{
    // Only manager mode assigns numbers, only rows 1 to 100 carry one, and only while the manager
    // exists.
    if (Mode != QLatin1String(ManagerMode) || row < 1 || row > 100 || !Form12)
        return;
    // The number assigned is the one tested, wherever the pointer is.
    if (NumberInUse(row - 1))
        return;
    // Every marked row gets the number; SpeedButton4Click marks the row whose button opened this
    // window.
    for (Tpanel *p : Form12->GroupPanels)
        if (p->Marked)
            p->GroupNumber = row - 1;
    Form12->RefreshGroupPanels();
    if (Form1) {
        // Off while the manager renumbers an existing group; SpeedButton4Click then writes the
        // snapshot itself once the flaps have been renumbered.
        if (PushesUndoSnapshot)
            Form1->PushUndoSnapshot();
        Form1->RefreshControls();
        Form1->RedrawViews();
    }
    // Closing ends ShowModal in SpeedButton4Click, which then reads the row's new GroupNumber.
    Close();
}

void TForm10::StringGrid1DblClick(int row)
{
    if (row < 1 || row > 100)
        return;
    // "zuordnen" edits entries 0 to 99 and polar mode edits 100 to 199. Manager mode returns
    // without opening a dialog.
    size_t entry = 0;
    if (Mode == QLatin1String("zuordnen"))
        entry = size_t(row - 1);
    else if (Mode == QLatin1String("gesamtpolaren_zuordnen"))
        entry = size_t(100 + row - 1);
    else
        return;
    const std::optional<TColor> chosen = ChooseColour(GroupColours[entry]);
    if (!chosen)
        return;
    GroupColours[entry] = *chosen;
    // Flap-group colours are painted on the manager's number buttons, so those are refreshed.
    if (entry < 100 && Form12)
        Form12->RefreshGroupPanels();
    // The open polar window draws lines, list and description in the new
    // colour, not only the point marks its chart reads at each paint.
    if (entry >= 100 && Form9 && Form9->isVisible())
        Form9->RefreshFromList();
    StringGrid1->viewport()->update();
}

void TForm10::StringGrid1MouseMove(int row, const QPoint &globalPos)
{
    if (Mode != QLatin1String(ManagerMode) || row < 1)
        return;
    const QString hint = RowHint(row);
    // The hint is also kept as the grid's tooltip for Qt's normal tooltip display.
    StringGrid1->setToolTip(hint);
    // Shown at once and kept for ten seconds while the pointer is over the grid.
    QToolTip::showText(globalPos, hint, StringGrid1, {}, 10000);
}

void TForm10::Button1Click() { Close(); }
