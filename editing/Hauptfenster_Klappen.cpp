// The page "Klappen" of the segment group: the inverse flag and the flap
// group of the current segment, the group list drawn in the groups' colours.
#include "Hauptfenster.h"

#include "Klappengruppen_Manager_Fenster.h"
#include "Routinen.h"
#include "SettingsFile.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The group number an item text of ComboBox1 begins with ("3) Querruder").
int GroupOfItem(const QString &text)
{
    bool ok = false;
    const int n = text.section(QLatin1Char(')'), 0, 0).trimmed().toInt(&ok);
    return ok ? n : -1;
}

// Each item in its group's colour, the text bold in the contrast colour
// (black for group 0). The entry the open list's keys stand on gets the
// keyboard's frame: the arrow keys only open the list, and Enter chose an
// entry the user could not see.
class TFlapGroupItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString text = index.data().toString();
        const int g = std::clamp(GroupOfItem(text), 0, 99);
        const TColor fill = ColorToRGB(GroupColours[size_t(g)]);
        p->fillRect(option.rect, QColorFromTColor(fill));
        p->setPen(g == 0 ? QColor(Qt::black) : QColorFromTColor(ContrastColor(fill)));
        QFont f = option.font;
        f.setBold(true);
        p->setFont(f);
        p->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop, text);
        if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus))
            DrawKeyboardFrame(*p, option.rect);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(std::max(s.height(), 13));
        return s;
    }
};

}  // namespace

void TForm1::BuildFlapPage()
{
    ComboBox1->setItemDelegate(new TFlapGroupItemDelegate(ComboBox1));
    // Dropped as a list below the box, fifteen entries at a time: the style
    // in use otherwise drops it as a menu as tall as its entries (99 groups
    // covered the screen) and ignores the count.
    ComboBox1->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    ComboBox1->setMaxVisibleItems(15);
    // A choice sets the segment's group: group 0 passed on the way set its
    // flap angle to 0.
    ComboBox1->ChooseInOpenListOnly = true;
    ComboBox1->OnChange = [this] { ComboBox1Change(); };
    // Only the user's click counts: the refresh writing the box for a newly
    // current segment must not run the handler.
    connect(CheckBox4, &QAbstractButton::clicked, this, [this] { CheckBox4Click(); });
}

void TForm1::CheckBox4Click()
{
    int CW = -1, CS = -1;
    GetCurrentSelection(CW, CS);
    TFLAECHE *w = Szene && Szene->Aircraft ? Szene->Aircraft->GetWing(CW) : nullptr;
    TSEGMENT *s = w ? w->GetSegment(CS) : nullptr;
    if (!s || CalculationActive())
        return;
    s->FlapInverse = CheckBox4->Checked();
    w->ComputeSectionGeometry(CS);
    // The deflected flap turns the other way: the panels follow, and the
    // results of the old deflection are no longer valid.
    Szene->Aircraft->PreparePanelSystem();
    PushUndoSnapshot();
    RefreshControls();
    StringGrid1Exit();
    RedrawViews();
}

void TForm1::ComboBox1Change()
{
    int CW = -1, CS = -1;
    GetCurrentSelection(CW, CS);
    TFLUGZEUG *a = SceneAircraft();
    TFLAECHE *w = a ? a->GetWing(CW) : nullptr;
    TSEGMENT *s = w ? w->GetSegment(CS) : nullptr;
    const int n = GroupOfItem(ComboBox1->Text());
    if (!s || n < 0 || n > 99 || CalculationActive())
        return;
    s->FlapGroup = n;
    if (n == 0) {
        s->FlapAngle = 0.0;
        w->ComputeSectionGeometry(CS);
    }
    PushUndoSnapshot();
    a->PreparePanelSystem();
    RefreshControls();
    if (Form12)
        Form12->RefreshGroupPanels();
    StringGrid1Exit();
    RedrawViews();
}
