/*
 * The flap-group manager. Each group is shown as one row in a scroll area, with a colour and
 * number button, a name field, an angle field with arrows, a bar from -45 to 45, a reset button, a
 * delete button and move buttons. GroupPanels holds the rows in display order. Item 0 is the
 * hidden entry of group 0, made in the constructor, so loops that place, refresh or move rows
 * start at 1. Edits go through Edit1Exit, Edit2Exit and CommitAngle into the scene aircraft. Most
 * changes end in UpdateAll or AfterReorder, which push an undo snapshot and refresh the main
 * window and the rows.
 */
#include "Klappengruppen_Manager_Fenster.h"

#include "Dialogs.h"
#include "FlapGroups.h"
#include "FormPositionStore.h"
#include "Hauptfenster.h"
#include "Klappenfarbe_waehlen.h"
#include "Routinen.h"
#include "SettingsFile.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

TForm12 *Form12 = nullptr;

namespace {

// TColor keeps red in the low byte and blue in bits 16 to 23: 0x0000FF gives QColor(255, 0, 0).
QColor QtColour(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// The angle text the rows show, formatted by FloatToStrFixed with the platform's decimal
// separator.
QString Fixed5(double x)
{
    return QString::fromStdString(FloatToStrFixed(x, 0, 5, PlatformDecimalSeparator));
}

// A row's angle bar takes no focus, so the row's angle field is not left
// when the bar is pressed: the press commits the angle typed there first (the
// bar stepped from its own position and wrote over the typed text without a
// word), and a refused angle keeps the bar where it is. The wheel over the
// bar scrolls the rows, as over the rest of the list: a list scrolled with
// the wheel deflected the flaps of each row whose bar came under the
// pointer, a panel rebuild and an undo step per notch.
class TRowBarFilter final : public QObject {
public:
    explicit TRowBarFilter(TForm12 &form) : QObject(&form), F(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Wheel:
            // The wheel event goes to the scroll area's vertical bar and is swallowed, so the
            // row's own bar never moves.
            QApplication::sendEvent(F.ScrollBox1->verticalScrollBar(), e);
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            for (Tpanel *row : F.GroupPanels)
                if (row->ScrollBar1 == watched) {
                    // Nothing has been typed in the angle field, so the press reaches the bar
                    // unchanged.
                    if (!row->Edit2->Modified())
                        return false;
                    TScrollBar *bar = row->ScrollBar1;
                    const auto *press = static_cast<QMouseEvent *>(e);
                    // The pressed part and the handle position are read before the commit moves
                    // the handle.
                    const QStyle::SubControl part = bar->PartAt(press->position().toPoint());
                    const int shown = bar->Position();
                    // The angle was refused: the press is swallowed, so the bar keeps its place
                    // and the field keeps the focus that ReadRowAngle or Edit2Exit gave it.
                    if (!F.Edit2Exit(row))
                        return true;
                    // The commit moved the handle to the typed angle. An
                    // arrow steps from there; a left press on the handle or
                    // beside it was aimed at where the handle stood (the
                    // bar judged it against the moved handle and paged the
                    // typed angle away): a page step in its direction, or
                    // none for the handle. Where the handle stayed, and for
                    // the other buttons, the press goes on as it is.
                    if (press->button() != Qt::LeftButton || bar->Position() == shown ||
                        part == QStyle::SC_ScrollBarAddLine || part == QStyle::SC_ScrollBarSubLine)
                        return false;
                    if (part == QStyle::SC_ScrollBarAddPage)
                        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
                    else if (part == QStyle::SC_ScrollBarSubPage)
                        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
                    // The press was turned into a page step, or into nothing for the handle, so
                    // the bar must not handle it as well.
                    return true;
                }
            // The watched object is not any row's bar.
            return false;
        default:
            return false;
        }
    }

private:
    TForm12 &F;
};

}  // namespace

// ---------------------------------------------------------------- row controls

TGroupButton::TGroupButton(QWidget *parent, const QString &name) : TSpeedButton(parent, name)
{
    // Not checkable, so the button acts as a plain push button.
    setCheckable(false);
}

void TGroupButton::paintEvent(QPaintEvent *e)
{
    TSpeedButton::paintEvent(e);
    QPainter p(this);
    const QColor fill = QtColour(Color);
    // The colour fills the inside with a 3-pixel margin, so the button's own frame stays visible.
    // The number is drawn bold, 8 pixels shorter than the button and at least 1 pixel high.
    p.fillRect(QRect(QPoint(3, 3), QPoint(width() - 2, height() - 2)), fill);
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(std::max(1, height() - 8));
    p.setFont(f);
    p.setPen(QtColour(ContrastColor(ColorToRGB(Color))));
    p.drawText(rect(), Qt::AlignCenter, QString::number(Number));
}

Tpanel::Tpanel(QWidget *parent, const QString &name) : TPanel(parent, name)
{
    setFrameShape(QFrame::NoFrame);
}

void Tpanel::enterEvent(QEnterEvent *e)
{
    TPanel::enterEvent(e);
    if (OnMouseEnter)
        OnMouseEnter();
}

void Tpanel::leaveEvent(QEvent *e)
{
    TPanel::leaveEvent(e);
    if (OnMouseLeave)
        OnMouseLeave();
}

void Tpanel::paintEvent(QPaintEvent *e)
{
    TPanel::paintEvent(e);
    // Without a scene aircraft no frame is drawn.
    if (!SceneAircraft())
        return;
    QPainter p(this);
    const int bevel = 2;
    // Two nested rectangles: light on top and left, dark on the bottom and right. A marked row's
    // frame is drawn over in red.
    auto frame = [&](const QColor &light, const QColor &dark) {
        for (int i = 0; i < bevel; ++i) {
            const QRect r = rect().adjusted(i, i, -i - 1, -i - 1);
            p.setPen(light);
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(dark);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
        }
    };
    frame(Qt::white, Qt::gray);
    if (Marked)
        frame(Qt::red, Qt::red);
}

// Finds the first direct child whose object name starts with name, ignoring case. Returns null for
// a null parent or when nothing matches.
QWidget *FindChildByName(QWidget *parent, const QString &name)
{
    if (!parent)
        return nullptr;
    const QString wanted = name.toUpper();
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && w->objectName().toUpper().startsWith(wanted))
            return w;
    }
    return nullptr;
}

// ---------------------------------------------------------------- the window

TForm12::TForm12() : TForm(QStringLiteral("Form12"))
{
    SetCaption(QStringLiteral("Klappengruppen-Manager"));
    // Opened again, the rows show the model, not what was typed before.
    OnShow = [this] {
        // Typed entries are dropped before the refresh, because SetTextUnlessTyped would otherwise
        // keep them.
        DropTypedEntries();
        RefreshGroupPanels();
    };
    resize(760, 420);
    auto label = [this](const char *name, const char *caption, int x, int w) {
        auto *l = new TLabel(this, QString::fromLatin1(name), QString::fromUtf8(caption));
        l->setGeometry(x, 8, w, 18);
        return l;
    };
    Label1 = label("Label1", "Farbe / Nr.", 10, 70);
    Label2 = label("Label2", "Funktion / Name", 90, 170);
    Label3 = label("Label3", "Winkel [°]", 266, 100);
    Label4 = label("Label4", "löschen |", 498, 60);
    Label5 = label("Label5", "auf / ab", 556, 60);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setGeometry(8, 28, 744, 330);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes into the rows; the area itself is no stop (it scrolls to the
    // row that has the focus).
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    // RefreshGroupPanels sets the height of this area to (rows - 1) × RowHeight.
    RowArea = new QWidget;
    RowArea->setObjectName(QStringLiteral("RowArea"));
    RowArea->resize(680, 0);
    ScrollBox1->setWidget(RowArea);
    // One filter serves the bars of all rows. The form owns it, so it lives as long as the rows
    // do.
    RowBarFilter = new TRowBarFilter(*this);
    auto button = [this](TButton *&b, const char *name, const char *caption, int x, int w, void (TForm12::*fn)()) {
        b = new TButton(this, QString::fromLatin1(name), QString::fromUtf8(caption));
        b->setGeometry(x, 370, w, 30);
        // The lambda calls the given member function on this window.
        b->OnClick = [this, fn] { (this->*fn)(); };
    };
    button(Button1, "Button1", "Neue Klappengruppe", 8, 146, &TForm12::Button1Click);
    button(Button3, "Button3", "Alle Klappen neutral", 158, 146, &TForm12::Button3Click);
    button(Button4, "Button4", "Sortieren nach Name", 308, 146, &TForm12::Button4Click);
    button(Button6, "Button6", "Sortieren nach Nummer", 458, 156, &TForm12::Button6Click);
    button(Button5, "Button5", "Fenster schließen", 618, 134, &TForm12::Button5Click);
    AskDelete = [this](const QString &text) {
        return QMessageBox::question(this, QStringLiteral("Achtung:"), text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    };
    UsePositionStorage(FormPositionFile);
    // The template every row copies; never shown.
    musterpanel = MakeRowControls(this, QString());
    musterpanel->hide();
    // The entry of group 0: item 0, never shown.
    Button1Click();
}

TForm12::~TForm12() = default;

Tpanel *TForm12::MakeRowControls(QWidget *parent, const QString &serial)
{
    // Row and control names get the serial appended, for example "musterpanel_3" and "Edit2_3".
    // CopyTemplateTexts relies on this naming.
    auto *row = new Tpanel(parent, QStringLiteral("musterpanel") + serial);
    row->resize(620, RowHeight);
    auto name = [&serial](const char *n) { return QString::fromLatin1(n) + serial; };

    row->SpeedButton4 = new TGroupButton(row, name("SpeedButton4"));
    row->SpeedButton4->setGeometry(10, 4, 60, 42);
    row->SpeedButton4->setText(QStringLiteral("W"));
    row->Edit1 = new TEdit(row, name("Edit1"));
    row->Edit1->setGeometry(84, 14, 172, 22);
    row->Edit2 = new TEdit(row, name("Edit2"));
    row->Edit2->setGeometry(262, 14, 72, 22);
    row->up = new TSpeedButton(row, name("up"));
    row->up->setCheckable(false);
    row->up->setArrowType(Qt::UpArrow);
    row->up->setGeometry(336, 8, 16, 17);
    row->down = new TSpeedButton(row, name("down"));
    row->down->setCheckable(false);
    row->down->setArrowType(Qt::DownArrow);
    row->down->setGeometry(336, 25, 16, 17);
    row->ScrollBar1 = new TScrollBar(row, name("ScrollBar1"));
    // The bar's range matches the -45 to 45 check in Edit2Exit and the clamp in StepAngle.
    row->ScrollBar1->setRange(-45, 45);
    row->ScrollBar1->setGeometry(356, 16, 96, 18);
    row->Button2 = new TButton(row, name("Button2"), QStringLiteral("Reset ,0°"));
    row->Button2->setGeometry(456, 12, 64, 26);
    row->SpeedButton3 = new TSpeedButton(row, name("SpeedButton3"), QStringLiteral("X"));
    row->SpeedButton3->setCheckable(false);
    row->SpeedButton3->setGeometry(524, 12, 24, 26);
    row->SpeedButton1 = new TSpeedButton(row, name("SpeedButton1"));
    row->SpeedButton1->setCheckable(false);
    row->SpeedButton1->setArrowType(Qt::UpArrow);
    row->SpeedButton1->setGeometry(560, 4, 22, 20);
    row->SpeedButton2 = new TSpeedButton(row, name("SpeedButton2"));
    row->SpeedButton2->setCheckable(false);
    row->SpeedButton2->setArrowType(Qt::DownArrow);
    row->SpeedButton2->setGeometry(560, 26, 22, 20);
    return row;
}

void TForm12::CopyTemplateTexts(Tpanel *row)
{
    // A row's controls carry the template's names followed by the row's serial.
    const QString serial = row->objectName().mid(musterpanel->objectName().size());
    for (QWidget *model : musterpanel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        auto *copy = row->findChild<QWidget *>(model->objectName() + serial, Qt::FindDirectChildrenOnly);
        if (!copy)
            continue;
        copy->setToolTip(model->toolTip());
        if (auto *b = qobject_cast<QAbstractButton *>(model))
            if (auto *c = qobject_cast<QAbstractButton *>(copy))
                c->setText(b->text());
    }
}

void TForm12::TemplateTextsChanged()
{
    for (Tpanel *row : GroupPanels)
        CopyTemplateTexts(row);
}

Tpanel *TForm12::NewRow(int number)
{
    // FRowSerial only counts up, so names stay unique after rows are deleted.
    const QString serial = QStringLiteral("_%1").arg(++FRowSerial);
    Tpanel *row = MakeRowControls(RowArea, serial);
    // The filter keeps the wheel away from the bar and commits a typed angle before a press.
    row->ScrollBar1->installEventFilter(RowBarFilter);
    row->GroupNumber = number;
    CopyTemplateTexts(row);
    // The spin arrows share the main window's step menu.
    if (Form1 && Form1->PopupMenu2) {
        for (TSpeedButton *b : {row->up, row->down}) {
            b->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(b, &QWidget::customContextMenuRequested, b,
                    [b](const QPoint &at) { Form1->PopupMenu2->popup(b->mapToGlobal(at)); });
        }
    }

    // Leaving a field commits only what was typed: a field keeps the
    // window's focus while the user works in the main window, and writing
    // the shown name or angle back at the next click here would write an
    // undo step that cuts off the redo steps (and the angle's rebuild would
    // drop the results). Enter commits in any case.
    row->Edit1->OnExit = [this, row] {
        if (row->Edit1->Modified())
            Edit1Exit(row);
    };
    row->Edit1->OnKeyDown = [this, row](int &Key, TShiftState) {
        if (Key == 13)
            Edit1Exit(row);
    };
    row->Edit2->OnExit = [this, row] {
        if (row->Edit2->Modified())
            Edit2Exit(row);
    };
    row->Edit2->OnKeyDown = [this, row](int &Key, TShiftState) {
        if (Key == 13)
            Edit2Exit(row);
    };
    row->up->OnClick = [this, row] { upClick(row); };
    row->down->OnClick = [this, row] { downClick(row); };
    row->ScrollBar1->OnChange = [this, row] { ScrollBar1Change(row); };
    connect(row->ScrollBar1, &QScrollBar::sliderReleased, this, [this, row] { ScrollBar1Released(row); });
    row->Button2->OnClick = [this, row] { Button2Click(row); };
    row->SpeedButton1->OnClick = [this, row] { SpeedButton1Click(row); };
    row->SpeedButton2->OnClick = [this, row] { SpeedButton2Click(row); };
    row->SpeedButton3->OnClick = [this, row] { SpeedButton3Click(row); };
    row->SpeedButton4->OnClick = [this, row] { SpeedButton4Click(row); };
    row->OnMouseEnter = [this, row] { musterpanelMouseEnter(row); };
    row->OnMouseLeave = [this, row] { musterpanelMouseLeave(row); };
    // RefreshRow moves the row to its place; (0, 0) only holds until then.
    row->move(0, 0);
    // Group 0's row is never shown.
    row->setVisible(number != 0);
    return row;
}

void TForm12::Button1Click()
{
    // Any row after group 0's needs a scene aircraft.
    if (!GroupPanels.empty() && !SceneAircraft())
        return;
    if (int(GroupPanels.size()) >= MaxItems) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Maxinmale Anzahl 99 ereicht!!"), QString(),
                        QMessageBox::Ok, this);
        ExecDialog(box);
        return;
    }
    // A new row after the first gets -1, an undefined group: RefreshRow names it "undefiniert" and
    // disables its angle controls.
    GroupPanels.push_back(NewRow(GroupPanels.empty() ? 0 : -1));
    RefreshGroupPanels();
}

void TForm12::ClearGroupPanels()
{
    // Item 0 is kept. deleteLater defers the delete in case a row's own handler is still running.
    while (GroupPanels.size() > 1) {
        Tpanel *row = GroupPanels.back();
        GroupPanels.pop_back();
        row->hide();
        row->deleteLater();
    }
    RefreshGroupPanels();
}

void TForm12::EnsureGroupPanel(int GroupNumber)
{
    // A number that already has a row gets no second one, and MaxItems caps the count; in both
    // cases only the refresh runs.
    const bool present = std::any_of(GroupPanels.begin(), GroupPanels.end(),
                                     [GroupNumber](const Tpanel *p) { return p->GroupNumber == GroupNumber; });
    if (!present && int(GroupPanels.size()) < MaxItems) {
        // A row as the "new group" button makes it, then given the number.
        GroupPanels.push_back(NewRow(-1));
        GroupPanels.back()->GroupNumber = GroupNumber;
        GroupPanels.back()->setVisible(GroupNumber != 0);
    }
    RefreshGroupPanels();
}

std::vector<int> TForm12::GroupNumbers() const
{
    std::vector<int> numbers;
    for (const Tpanel *p : GroupPanels)
        numbers.push_back(p->GroupNumber);
    return numbers;
}

void TForm12::SetGroupNumbers(const std::vector<int> &numbers)
{
    // FRefreshing suppresses the refresh in ClearGroupPanels and in each EnsureGroupPanel, leaving
    // a single refresh at the end. numbers[0] is skipped because item 0 is kept.
    FRefreshing = true;
    ClearGroupPanels();
    for (size_t i = 1; i < numbers.size(); ++i)
        EnsureGroupPanel(numbers[i]);
    FRefreshing = false;
    RefreshGroupPanels();
}

void TForm12::RefreshGroupPanels()
{
    if (FRefreshing)
        return;
    const int n = int(GroupPanels.size());
    // Item 0 takes no space: 4 items give 3 rows' height.
    RowArea->resize(RowArea->width(), std::max(0, n - 1) * RowHeight);
    for (int i = 1; i < n; ++i)
        RefreshRow(i);
    OrderTabs();
}

void TForm12::OrderTabs()
{
    // The rows are made after the buttons and move when sorted.
    if (GroupPanels == FTabbedRows)
        return;
    FTabbedRows = GroupPanels;
    std::vector<QWidget *> order(GroupPanels.begin(), GroupPanels.end());
    order.insert(order.end(), {Button1, Button3, Button4, Button6, Button5});
    SetTabOrder(order);
}

void TForm12::RefreshRow(int i)
{
    Tpanel *row = GroupPanels[size_t(i)];
    const int g = row->GroupNumber;
    const TFLUGZEUG *a = SceneAircraft();
    // Only groups 1 to 99 take a colour from GroupColours; rows with -1 or 0 keep their button
    // colour.
    if (g >= 1 && g <= 99)
        row->SpeedButton4->Color = GroupColours[size_t(g)];
    row->SpeedButton4->Number = g;
    row->move(0, (i - 1) * RowHeight);
    // The first visible row has no up arrow and the last has no down arrow.
    row->SpeedButton1->setVisible(i != 1);
    row->SpeedButton2->setVisible(i != int(GroupPanels.size()) - 1);
    row->Marked = false;
    // Groups that FlapGroupUsed does not confirm get a red name and disabled angle controls;
    // groups below 1 cannot even be renamed.
    const bool used = a && FlapGroupUsed(*a, g);
    row->Edit1->setEnabled(g >= 1);
    for (QWidget *w : std::initializer_list<QWidget *>{row->Edit2, row->up, row->down, row->ScrollBar1, row->Button2})
        w->setEnabled(g >= 1 && used);
    // A name or angle being typed stays (also while the main window, whose
    // refreshes come here, has the focus).
    if (!row->Edit1->hasFocus()) {
        if (g >= 1 && g <= 99 && a)
            row->Edit1->SetTextUnlessTyped(QString::fromStdString(a->FlapGroupNames[size_t(g)]));
        else if (g == -1)
            row->Edit1->SetTextUnlessTyped(QStringLiteral("undefiniert"));
    }
    if (!row->Edit2->hasFocus() && g == -1)
        row->Edit2->SetTextUnlessTyped(QStringLiteral("0,00000"));
    QPalette pal = row->Edit1->palette();
    pal.setColor(QPalette::Text, used ? Qt::black : QColor(255, 0, 0));
    row->Edit1->setPalette(pal);
    // An unused group's angle field is emptied. Otherwise GroupFlapAngle gives the angle; the bar
    // takes the nearest integer (12.6 gives 13), while the field shows it with five decimals.
    if (!used)
        row->Edit2->SetTextUnlessTyped(QString());
    double angle = 0.0;
    if (a && GroupFlapAngle(*a, g, angle)) {
        row->ScrollBar1->SetPosition(int(std::nearbyint(angle)));
        row->Edit2->SetTextUnlessTyped(Fixed5(angle));
    }
    row->SpeedButton4->update();
    row->update();
}

void TForm12::UpdateAll()
{
    // The panel system is prepared before the main window pushes its snapshot and redraws.
    if (TFLUGZEUG *a = SceneAircraft())
        a->PreparePanelSystem();
    if (Form1) {
        Form1->PushUndoSnapshot();
        Form1->RefreshControls();
        Form1->RedrawViews();
    }
    RefreshGroupPanels();
}

void TForm12::Edit1Exit(Tpanel *row)
{
    TFLUGZEUG *a = SceneAircraft();
    if (!a)
        return;
    // Only groups 1 to 99 have a stored name; for other numbers the typed text is dropped by the
    // refresh.
    if (row->GroupNumber >= 1 && row->GroupNumber <= 99)
        a->FlapGroupNames[size_t(row->GroupNumber)] = row->Edit1->Text().toStdString();
    // The modified flag is cleared before the refresh, so SetTextUnlessTyped may write the stored
    // name back.
    row->Edit1->SetModified(false);
    RefreshGroupPanels();
    if (Form1) {
        Form1->PushUndoSnapshot();
        Form1->RefreshControls();
        Form1->StringGrid1Exit();
        Form1->RedrawViews();
    }
}

void TForm12::CommitAngle(Tpanel *row, double value)
{
    // Callers have already checked for a scene aircraft. The angle is rounded to 5 digits before
    // it is stored.
    SetGroupFlapAngle(*SceneAircraft(), row->GroupNumber, RoundToDigits(value, 5));
    UpdateAll();
}

bool TForm12::ReadRowAngle(Tpanel *row, double &v)
{
    try {
        // Text that cannot be parsed shows dialog 2, takes the focus back to the field and returns
        // false; nothing is stored.
        v = StrToFloatAny(row->Edit2->Text().toStdString());
        return true;
    } catch (const EConvertError &) {
        if (Form1)
            Form1->ShowTextDialog(2, row->Edit2);
        row->Edit2->SetFocus();
        return false;
    }
}

bool TForm12::CommitTypedEntry()
{
    // By index: a commit's refresh may add rows.
    for (size_t i = 0; i < GroupPanels.size(); ++i) {
        Tpanel *row = GroupPanels[i];
        if (row->Edit1->Modified())
            Edit1Exit(row);
        if (row->Edit2->Modified() && !Edit2Exit(row))
            return false;
    }
    return true;
}

bool TForm12::Edit2Exit(Tpanel *row)
{
    TFLUGZEUG *a = SceneAircraft();
    if (!a)
        return true;
    // A group that FlapGroupUsed does not confirm gets a zero angle text, and this counts as
    // success.
    if (!FlapGroupUsed(*a, row->GroupNumber)) {
        row->Edit2->SetText(QString::fromStdString(FloatToStrComma(0.0)));
        return true;
    }
    double v = 0.0;
    if (!ReadRowAngle(row, v))
        return false;
    // Both ends are allowed: 45 passes and 45.1 shows dialog 13.
    if (v < -45.0 || v > 45.0) {
        if (Form1)
            Form1->ShowTextDialog(13, row->Edit2);
        row->Edit2->SetFocus();
        return false;
    }
    // Cleared before CommitAngle, whose refresh uses SetTextUnlessTyped to show the stored angle.
    row->Edit2->SetModified(false);
    CommitAngle(row, v);
    return true;
}

void TForm12::StepAngle(Tpanel *row, double delta)
{
    TFLUGZEUG *a = SceneAircraft();
    if (!a || !FlapGroupUsed(*a, row->GroupNumber))
        return;
    double v = 0.0;
    if (!ReadRowAngle(row, v))
        return;
    // The sum is clamped to -45 to 45: starting from 44 with a step of 2 gives 46, which becomes
    // 45.
    v = std::clamp(v + delta, -45.0, 45.0);
    row->Edit2->SetText(QString::fromStdString(FloatToStrComma(v)));
    // The commit goes through Edit2Exit, so the range check and rounding still apply.
    Edit2Exit(row);
}

void TForm12::upClick(Tpanel *row) { StepAngle(row, SpinStep); }
void TForm12::downClick(Tpanel *row) { StepAngle(row, -SpinStep); }

void TForm12::ScrollBar1Change(Tpanel *row)
{
    TFLUGZEUG *a = SceneAircraft();
    if (!a)
        return;
    // The bar gives whole degrees. These are written straight into each segment of the group; the
    // section geometry is rebuilt per segment and the panels once per changed wing.
    const int position = row->ScrollBar1->Position();
    row->Edit2->SetText(Fixed5(position));
    for (int w = 0; w < a->WingCount(); ++w) {
        TFLAECHE *wing = a->GetWing(w);
        bool changed = false;
        for (int s = 0; s < wing->SegmentCount(); ++s)
            if (wing->GetSegment(s)->FlapGroup == row->GroupNumber) {
                wing->GetSegment(s)->FlapAngle = position;
                wing->ComputeSectionGeometry(s);
                changed = true;
            }
        if (changed)
            wing->CreatePanels(w);
    }
    a->PreparePanelSystem();
    if (Form1) {
        Form1->RefreshControls();
        Form1->RedrawViews();
    }
    // A drag makes many moves: one undo snapshot when it ends; a step by
    // click or key is a move of its own.
    if (row->ScrollBar1->isSliderDown())
        FDragPending = true;
    else if (Form1)
        Form1->PushUndoSnapshot();
}

void TForm12::ScrollBar1Released(Tpanel *)
{
    // Only a drag that moved the bar has a snapshot pending.
    if (!FDragPending)
        return;
    FDragPending = false;
    if (Form1 && SceneAircraft())
        Form1->PushUndoSnapshot();
}

void TForm12::Button2Click(Tpanel *row)
{
    TFLUGZEUG *a = SceneAircraft();
    if (!a)
        return;
    // The reset writes 0 directly, without reading the angle field.
    SetGroupFlapAngle(*a, row->GroupNumber, 0.0);
    UpdateAll();
}

void TForm12::Button3Click()
{
    TFLUGZEUG *a = SceneAircraft();
    if (!a)
        return;
    NeutraliseAllFlaps(*a);
    UpdateAll();
}

void TForm12::AfterReorder()
{
    RefreshGroupPanels();
    if (Form1) {
        Form1->PushUndoSnapshot();
        Form1->RefreshControls();
        Form1->RedrawViews();
    }
}

void TForm12::MoveRow(Tpanel *row, int delta)
{
    row->setFocus();
    const auto it = std::find(GroupPanels.begin(), GroupPanels.end(), row);
    if (it == GroupPanels.end())
        return;
    const int i = int(it - GroupPanels.begin());
    const int j = i + delta;
    // Item 0 never moves and nothing moves past either end: up on index 1 gives j = 0, which is
    // refused.
    if (i < 1 || j < 1 || j >= int(GroupPanels.size()))
        return;
    std::swap(GroupPanels[size_t(i)], GroupPanels[size_t(j)]);
    AfterReorder();
}

void TForm12::SpeedButton1Click(Tpanel *row) { MoveRow(row, -1); }
void TForm12::SpeedButton2Click(Tpanel *row) { MoveRow(row, +1); }

void TForm12::SpeedButton3Click(Tpanel *row)
{
    row->setFocus();
    TFLUGZEUG *a = SceneAircraft();
    const bool used = a && FlapGroupUsed(*a, row->GroupNumber);
    const QString question = used ? QStringLiteral("Die Klappengruppe wird im Flugzeug benutzt!\n"
                                                   "Eintrag wirklich löschen?")
                                  : QStringLiteral("Eintrag wirklich löschen?");
    if (!AskDelete(question))
        return;
    if (a)
        RemoveFlapGroup(*a, row->GroupNumber);
    const auto it = std::find(GroupPanels.begin(), GroupPanels.end(), row);
    // Group 0's item is never erased from the list.
    if (it != GroupPanels.end() && it != GroupPanels.begin())
        GroupPanels.erase(it);
    // The click that asked for this is still running in the row's button:
    // the row goes once it has returned.
    row->hide();
    row->deleteLater();
    if (Form1)
        Form1->StringGrid1Exit();
    UpdateAll();
}

void TForm12::SpeedButton4Click(Tpanel *row)
{
    const int old = row->GroupNumber;
    for (Tpanel *p : GroupPanels)
        p->Marked = p == row;
    if (Form10) {
        Form10->Mode = QStringLiteral("waehlen_klappengruppen_manager");
        // A row of a group gets its snapshot below; the chooser's would be a
        // state whose flaps and name still stand under the old number.
        Form10->PushesUndoSnapshot = old < 1;
        Form10->ShowModal();
        Form10->PushesUndoSnapshot = true;
    }
    TFLUGZEUG *a = SceneAircraft();
    // Only an existing group that got a new number is renumbered in the aircraft. A row that was
    // -1 just takes its number.
    if (old >= 1 && row->GroupNumber != old && a) {
        RenumberFlapGroup(*a, old, row->GroupNumber);
        if (Form1) {
            Form1->PushUndoSnapshot();
            Form1->RefreshControls();
            Form1->RedrawViews();
        }
    }
    RefreshGroupPanels();
}

void TForm12::Button4Click()
{
    // With fewer than 3 items there is at most one visible row, so there is nothing to sort.
    if (GroupPanels.size() < 3)
        return;
    SortRowsByName(GroupPanels, [](const Tpanel *p) { return p->Edit1->Text(); });
    AfterReorder();
}

void TForm12::Button6Click()
{
    if (GroupPanels.size() < 3)
        return;
    SortRowsByNumber(GroupPanels, [](const Tpanel *p) { return p->GroupNumber; });
    AfterReorder();
}

void TForm12::Button5Click() { Close(); }

void TForm12::musterpanelMouseEnter(Tpanel *row)
{
    // Only the entered row is marked, and only rows whose mark changed are repainted.
    for (Tpanel *p : GroupPanels) {
        const bool mark = p == row;
        if (p->Marked != mark) {
            p->Marked = mark;
            p->update();
        }
    }
}

void TForm12::musterpanelMouseLeave(Tpanel *row)
{
    // Moving onto one of the row's own controls keeps the mark.
    if (row->rect().contains(row->mapFromGlobal(QCursor::pos())))
        return;
    row->Marked = false;
    row->update();
}
