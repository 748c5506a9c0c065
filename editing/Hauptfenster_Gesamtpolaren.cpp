// The tab "Gesamtpolaren berechnen" of the main window: the two row grids of
// the sweep set-up with their in-place lists and drops, the step and angle
// fields, and the sweep itself.
#include "Hauptfenster.h"

#include "DragObject.h"
#include "Eingabeformular.h"
#include "Gesamtpolarfenster.h"
#include "Klappengruppen_Manager_Fenster.h"
#include "NumberedTexts.h"
#include "PolarSweep.h"
#include "Routinen.h"
#include "SettingsFile.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QThread>
#include <QTimer>

#include <functional>
#include <utility>

namespace {


TGridRowTexts GridTexts(const TStringGrid *grid)
{
    TGridRowTexts cells;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            cells[size_t(r)][size_t(c)] = grid->Cells(c, r + 1).toStdString();
    return cells;
}

// The number of the first group 0..99 named `name`; `none` when no group is.
int FirstGroupNamed(const TFLUGZEUG &a, const QString &name, int none)
{
    const std::string n = name.toStdString();
    for (int g = 0; g <= 99; ++g)
        if (a.FlapGroupNames[size_t(g)] == n)
            return g;
    return none;
}

QColor GroupColour(int g) { return QColorFromTColor(GroupColours[size_t(std::clamp(g, 0, 99))]); }
QColor GroupTextColour(int g)
{
    return QColorFromTColor(ContrastColor(ColorToRGB(GroupColours[size_t(std::clamp(g, 0, 99))])));
}

// The names of ComboBox3, each in the colour of the first group of its name.
class TGroupNameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TFLUGZEUG *a = SceneAircraft();
        const QString name = index.data().toString();
        const QVariant number = index.data(Qt::UserRole);
        const int g = number.isValid() ? number.toInt() : a ? FirstGroupNamed(*a, name, 99) : 0;
        p->fillRect(option.rect, GroupColour(g));
        p->setPen(g == 0 ? QColor(Qt::black) : GroupTextColour(g));
        p->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
        // The entry the open list's keys stand on (Enter chooses it).
        if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus))
            DrawKeyboardFrame(*p, option.rect);
    }
};

// The data rows of StringGrid1 in the colour of their row's flap group.
class TFlapRowDelegate : public QStyledItemDelegate {
public:
    TFlapRowDelegate(TStringGrid *grid, std::function<void()> editorOpens)
        : QStyledItemDelegate(grid), Grid(grid), EditorOpens(std::move(editorOpens))
    {
    }
    // A cell typed into is not covered by a group list.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        EditorOpens();
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.row() < 1) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        bool ok = false;
        const int g = Grid->Cells(0, index.row()).toInt(&ok);
        const int group = ok ? std::clamp(g, 0, 99) : 0;
        p->fillRect(option.rect, GroupColour(group));
        p->setPen(GroupTextColour(group));
        p->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
        if (option.state & QStyle::State_HasFocus) {
            p->setPen(QPen(GroupTextColour(group), 1, Qt::DotLine));
            p->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
    }

private:
    TStringGrid *Grid;
    std::function<void()> EditorOpens;
};

// Whether the focus has left the grid (its cell editor is part of it).
bool FocusLeft(const TStringGrid *grid)
{
    const QWidget *now = QApplication::focusWidget();
    return !now || !(now == grid || grid->isAncestorOf(now));
}

// The grids' focus loss, Enter, and segment drops; the lists' mouse wheel.
class TPolarTabFilter : public QObject {
public:
    explicit TPolarTabFilter(TForm1 &form) : QObject(&form), F(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        TStringGrid *grid = nullptr;
        for (TStringGrid *g : {F.StringGrid1, F.StringGrid2})
            if (watched == g || watched == g->viewport())
                grid = g;
        if (!grid)
            return e->type() == QEvent::Wheel;  // the lists swallow the wheel
        switch (e->type()) {
        case QEvent::FocusOut:
            // Another window taking over leaves the grid where it is, as it
            // leaves the fields: a commit writes an undo snapshot, and the
            // mere look at another window would cut off the redo steps and
            // mark the project modified.
            if (static_cast<QFocusEvent *>(e)->reason() == Qt::ActiveWindowFocusReason)
                return false;
            // Focus that moves into the grid's own cell editor stays inside.
            QTimer::singleShot(0, grid, [this, grid] {
                if (FocusLeft(grid))
                    Commit(grid);
            });
            return false;
        case QEvent::KeyPress:
            // Enter on the grid itself; Enter in a cell editor (whose key
            // event passes the viewport and the grid on its way up) ends the
            // edit, and that commits once.
            if ((static_cast<QKeyEvent *>(e)->key() == Qt::Key_Return ||
                 static_cast<QKeyEvent *>(e)->key() == Qt::Key_Enter) &&
                QApplication::focusWidget() == grid)
                Commit(grid);
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *d = static_cast<QDragMoveEvent *>(e);
            void *segment = DraggedObject(d->mimeData(), SegmentDragKind);
            if (F.StringGridDragOver(grid, d->position().toPoint(), segment))
                d->acceptProposedAction();
            else if (e->type() == QEvent::DragEnter && segment && SceneAircraft())
                // A drag comes in over the title row: the grid takes it, so
                // that its moves over the data rows reach the grid; the move
                // Qt sends right after the entry refuses the title row.
                d->acceptProposedAction();
            else
                d->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto *d = static_cast<QDropEvent *>(e);
            void *segment = DraggedObject(d->mimeData(), SegmentDragKind);
            if (F.StringGridDragOver(grid, d->position().toPoint(), segment)) {
                d->acceptProposedAction();
                F.StringGridDragDrop(grid, d->position().toPoint(), segment);
            }
            return true;
        }
        default:
            return false;
        }
    }

private:
    void Commit(TStringGrid *grid)
    {
        if (grid == F.StringGrid1)
            F.StringGrid1Exit();
        else
            F.StringGrid2Exit();
    }
    TForm1 &F;
};

// What the sweep needs of the main window.
class TMainWindowSweepHost final : public TSweepHost {
public:
    explicit TMainWindowSweepHost(TForm1 &form) : F(form) { Since.start(); }
    void ProcessMessages() override
    {
        if (Since.elapsed() < 30)
            return;
        TApplication::ProcessMessages();
        Since.restart();
    }
    void RefreshControls() override { F.RefreshControls(); }
    void SelectDesignMode(int mode) override { F.RadioButtonModeClick(mode); }
    void RunDesign() override { F.Button33Click(); }
    void Progress(int position, int maximum) override
    {
        F.ProgressBar1->setRange(0, maximum);
        F.ProgressBar1->SetPosition(position);
        F.ProgressBar1->repaint();
    }
    int AskGoOn() override { return F.ShowTextDialog(42); }
    void CloseResultWindow() override
    {
        if (Form9)
            Form9->Close();
    }
    void StateRestored() override
    {
        F.PushUndoSnapshot();
        F.RefreshControls();
        F.RedrawViews();
    }
    void Stopped() override
    {
        QThread::msleep(150);
        PolarSweepRunning = false;
        F.RefreshControls();
        F.RedrawViews();
    }

private:
    TForm1 &F;
    QElapsedTimer Since;
};

bool CommittingGrid = false;
// Rows a refused commit stored before the refused one: the next commit that
// goes through writes their snapshot, even if it changes nothing itself.
bool GridRowsWithoutSnapshot = false;
// The last selection of the flap grid came from a mouse press.
bool SelectedByPress = false;

}  // namespace

void TForm1::BuildPolarTab()
{
    auto *filter = new TPolarTabFilter(*this);
    PolarTabFilter = filter;
    // Installed before the grids' editor signals are connected below.
    StringGrid1->setItemDelegate(new TFlapRowDelegate(StringGrid1, [this] {
        ComboBox2->hide();
        ComboBox3->hide();
    }));
    for (TStringGrid *grid : {StringGrid1, StringGrid2}) {
        grid->installEventFilter(filter);
        grid->viewport()->installEventFilter(filter);
        grid->setAcceptDrops(true);
        grid->viewport()->setAcceptDrops(true);
        grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
        // Enter in a cell editor ends the edit and commits the grid; so does
        // a click elsewhere, which closes the editor as the focus leaves the
        // grid (the grid itself never had the focus then, so its own focus
        // loss does not come).
        connect(grid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
                [this, grid](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                    if (hint == QAbstractItemDelegate::SubmitModelCache || FocusLeft(grid))
                        grid == StringGrid1 ? StringGrid1Exit() : StringGrid2Exit();
                });
    }
    // The surface names are not typed.
    for (int r = 1; r <= 4; ++r)
        if (QTableWidgetItem *item = StringGrid2->item(r, 3))
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    // A cell of the flap grid is selected without opening its editor, so
    // that the group lists can lie over columns 0 and 3; typing or a double
    // click edits the cell.
    StringGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                 QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The user's selections only: the grid or its cell editor has the focus
    // (the program's own moves happen during a commit, which ignores them).
    auto byUser = [](TStringGrid *grid) {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == grid || grid->isAncestorOf(focus));
    };
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this, byUser](int row, int col, int, int) {
        if (!byUser(StringGrid1))
            return;
        // The click that moved the selection is not a second selection.
        SelectedByPress = QApplication::mouseButtons() != Qt::NoButton;
        StringGrid1SelectCell(col, row);
    });
    // A click on the cell already selected selects it again.
    connect(StringGrid1, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (!std::exchange(SelectedByPress, false))
            StringGrid1SelectCell(col, row);
    });
    connect(StringGrid2, &QTableWidget::currentCellChanged, this, [this, byUser](int row, int col, int, int) {
        if (byUser(StringGrid2))
            StringGrid2SelectCell(col, row);
    });
    ComboBox3->setItemDelegate(new TGroupNameDelegate(ComboBox3));
    for (TComboBox *box : {ComboBox2, ComboBox3}) {
        box->installEventFilter(filter);
        box->setFocusPolicy(Qt::StrongFocus);
        // A choice commits the grid: a group passed on the way cleared the
        // row.
        box->ChooseInOpenListOnly = true;
    }
    ComboBox2->OnChange = [this] { ComboBox2Change(); };
    ComboBox3->OnChange = [this] { ComboBox3Change(); };
    PageControl4->OnChange = [this] { PageControl4Change(); };
    Button34->OnClick = [this] { Button34Click(); };
    Button35->OnClick = [this] {
        if (CommitPendingEntry())
            Button35Click();
    };
    UpDown50->PopupMenu = nullptr;  // its step is the step menu's, but it has no menu of its own
}

// ---------------------------------------------------------------- grid commits

namespace {

// A grid's commit: stops with its message and the cell selected, then the
// refresh; an undo snapshot only for a commit that went through. False when
// a row was refused.
bool CommitGrid(TForm1 &f, TStringGrid *grid,
                TGridCommit (*commit)(TFLUGZEUG &, const TGridRowTexts &, char))
{
    TFLUGZEUG *a = SceneAircraft();
    // A grid the refresh disabled holds no rows to read.
    if (!a || CommittingGrid || !grid->isEnabled())
        return true;
    CommittingGrid = true;
    // The rows as the grids show them: an angle kept with more decimals
    // than its cell shows reads back rounded, which is no change.
    const auto shown = [a] {
        QStringList texts;
        for (size_t r = 0; r < 4; ++r)
            texts << QString::number(a->PolarFlapGroup[r]) << FieldNumberText(a->PolarFlapFrom[r])
                  << FieldNumberText(a->PolarFlapTo[r]) << QString::number(a->PolarEwdWing[r])
                  << FieldNumberText(a->PolarEwdFrom[r]) << FieldNumberText(a->PolarEwdTo[r]);
        return texts;
    };
    const QStringList before = shown();
    const TGridCommit result = commit(*a, GridTexts(grid), PlatformDecimalSeparator);
    if (shown() != before)
        GridRowsWithoutSnapshot = true;
    if (result.Message != 0) {
        f.ShowTextDialog(result.Message);
        grid->setFocus();
        grid->setCurrentCell(result.Row, result.Col);
        // A commit made by a click on another cell runs while the click is
        // still selecting that cell: the refused cell is selected again once
        // the click is done (as the program's own move, not a selection).
        QTimer::singleShot(0, grid, [grid, row = result.Row, col = result.Col] {
            CommittingGrid = true;
            grid->setCurrentCell(row, col);
            CommittingGrid = false;
        });
    }
    f.RefreshControls();
    // A row cleared without a message (its group or surface is gone) changed
    // the model as well: the snapshot keeps it cleared for undo and redo. A
    // commit that changed nothing (a click from cell to cell) writes none:
    // it would end the redo steps and mark the project changed.
    if ((result.Completed || result.Message == 0) && GridRowsWithoutSnapshot) {
        GridRowsWithoutSnapshot = false;
        f.PushUndoSnapshot();
    }
    CommittingGrid = false;
    return result.Message == 0;
}

}  // namespace

bool TForm1::StringGrid1Exit() { return CommitGrid(*this, StringGrid1, CommitFlapRows); }
bool TForm1::StringGrid2Exit() { return CommitGrid(*this, StringGrid2, CommitWingRows); }

bool TForm1::CommitPendingGridEdit(QWidget *focus)
{
    for (TStringGrid *grid : {StringGrid1, StringGrid2}) {
        // Only an open cell editor holds text the grid has not committed: a
        // cell left inside the grid is committed on the way.
        if (!focus || focus == grid || focus == grid->viewport() || !grid->isAncestorOf(focus))
            continue;
        QAbstractItemDelegate *delegate = grid->itemDelegate();
        emit delegate->commitData(focus);
        emit delegate->closeEditor(focus, QAbstractItemDelegate::NoHint);
        return grid == StringGrid1 ? StringGrid1Exit() : StringGrid2Exit();
    }
    return true;
}

// ---------------------------------------------------------------- cells and lists

void TForm1::StringGrid1SelectCell(int col, int row)
{
    if (!SceneAircraft() || CommittingGrid)
        return;
    // The commit's refresh rewrites the cells and the lists' items; the list
    // over the selected cell is placed after it. A refused row keeps its
    // cell selected: a list over the clicked cell would write its choice
    // into the refused row.
    if (!StringGrid1Exit()) {
        ComboBox2->hide();
        ComboBox3->hide();
        return;
    }
    auto placeOver = [this, col, row](TComboBox *box) {
        const QRect cell = StringGrid1->visualRect(StringGrid1->model()->index(row, col));
        const QPoint topLeft = StringGrid1->viewport()->mapTo(box->parentWidget(), cell.topLeft());
        box->setGeometry(topLeft.x() + 1, topLeft.y() + 1, cell.width() + 1, std::max(cell.height() - 5, 16));
        ShowRowGroupInList(box, col, row);
        box->show();
        box->raise();
    };
    if (row >= 1 && col == 0) {
        placeOver(ComboBox2);
        ComboBox3->hide();
    } else if (row >= 1 && col == 3) {
        placeOver(ComboBox3);
        ComboBox2->hide();
    } else {
        ComboBox2->hide();
        ComboBox3->hide();
    }
}

void TForm1::ShowRowGroupInList(TComboBox *box, int col, int row)
{
    const QSignalBlocker block(box);
    bool ok = false;
    const int group = StringGrid1->Cells(0, row).toInt(&ok);
    const int item = ok ? box->findData(group) : -1;
    if (item >= 0)
        box->setCurrentIndex(item);
    else
        box->SetText(StringGrid1->Cells(col, row));
}

void TForm1::StringGrid2SelectCell(int, int) { StringGrid2Exit(); }

void TForm1::ComboBox2Change()
{
    TFLUGZEUG *a = SceneAircraft();
    const int row = StringGrid1->currentRow();
    if (!a || row < 1)
        return;
    // The number chosen is the group taken, also where another group has
    // the same name (unnamed groups all read "leer").
    bool ok = false;
    const int n = ComboBox2->Text().toInt(&ok);
    if (ok && n >= 0 && n <= 99) {
        StringGrid1->SetCells(3, row, QString::fromStdString(a->FlapGroupNames[size_t(n)]));
        StringGrid1->SetCells(0, row, QString::number(n));
    }
    StringGrid1Exit();
    ComboBox2->hide();
}

void TForm1::ComboBox3Change()
{
    TFLUGZEUG *a = SceneAircraft();
    const int row = StringGrid1->currentRow();
    if (!a || row < 1)
        return;
    const QString name = ComboBox3->Text();
    // The item chosen names its own group, whichever group first has the name.
    const QVariant number = ComboBox3->currentData();
    const int g = number.isValid() ? number.toInt() : FirstGroupNamed(*a, name, 99);
    StringGrid1->SetCells(0, row, QString::number(g));
    StringGrid1->SetCells(3, row, name);
    StringGrid1Exit();
    ComboBox3->hide();
}

// ---------------------------------------------------------------- drops

bool TForm1::StringGridDragOver(TStringGrid *grid, const QPoint &at, void *segment)
{
    if (grid == StringGrid1) {
        ComboBox2->hide();
        ComboBox3->hide();
    }
    return segment && SceneAircraft() && grid->rowAt(at.y()) >= 1;
}

void TForm1::StringGridDragDrop(TStringGrid *grid, const QPoint &at, void *object)
{
    TFLUGZEUG *a = SceneAircraft();
    const int row = grid->rowAt(at.y());
    if (!a || !object || row < 1)
        return;
    const auto *segment = static_cast<const TSEGMENT *>(object);
    if (grid == StringGrid1) {
        StringGrid1->SetCells(0, row, QString::number(segment->FlapGroup));
        StringGrid1Exit();
        return;
    }
    for (int w = 0; w < a->WingCount(); ++w)
        for (int s = 0; s < a->GetWing(w)->SegmentCount(); ++s)
            if (a->GetWing(w)->GetSegment(s) == segment) {
                StringGrid2->SetCells(0, row, QString::number(w));
                StringGrid2Exit();
                return;
            }
}

void TForm1::PageControl4Change() { RefreshControls(); }

void TForm1::Button34Click()
{
    if (Form9)
        Form9->Show();
}

// ---------------------------------------------------------------- the sweep

void TForm1::Button35Click()
{
    TFLUGZEUG *a = SceneAircraft();
    if (!a || PolarSweepRunning || CalculationActive())
        return;
    Form6->SetCaption(OutputText(124));
    Form6->Edit1->SetText(QString());
    Form6->ShowModal();
    if (Form6->Cancelled)
        return;
    const bool cleared = CheckBox7->Checked();
    if (cleared) {
        Form9->ClearPolars();
        CheckBox7->SetChecked(false);
        // The open window shows the emptied list while the sweep runs: what
        // it showed before could be saved or chosen no more.
        Form9->RebuildSeries();
        Form9->RefreshFromList();
    }
    TPolargruppe polar;
    const bool completed = SweepActivePage(Form6->Edit1->Text(), polar);
    if (completed)
        Form9->PolarGroups.push_back(std::move(polar));
    // The polar window shows the list as it is now, also after a stop that
    // left it emptied; a chosen point of a polar that is gone is described
    // no more.
    if (completed || cleared) {
        Form9->RebuildSeries();
        Form9->RefreshFromList();
    }
}

bool TForm1::SweepActivePage(const QString &remark, TPolargruppe &polar)
{
    TFLUGZEUG *a = SceneAircraft();
    if (!a)
        return false;
    TSweepSetup setup;
    setup.Remark = remark;
    setup.SceneName = QString::fromStdString(Szene->Name) + QStringLiteral(".ZOR");
    const TTabSheet *page = PageControl4->ActivePage();
    setup.Kind = page == TabSheet19 ? PolarKindFlap : page == TabSheet20 ? PolarKindIncidence : PolarKindAlpha;
    setup.FixedQuantity = RadioButton10->Checked() ? PolarFixedAlpha
                          : RadioButton9->Checked() ? PolarFixedCA
                                                    : PolarFixedCG;
    PolarSweepRunning = true;
    CalcStartTicks = std::uint32_t(GetTickCount64());
    TMainWindowSweepHost host(*this);
    const bool completed = RunPolarSweep(*a, setup, host, polar);
    PolarSweepRunning = false;
    RefreshControls();
    FlushRedraw();
    return completed;
}
