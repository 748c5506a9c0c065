// The group "2D" under the 2D view: the toggles that choose what the view
// shows, the commands of the auxiliary curve and the picture, the pan and
// zoom buttons and the marker field. The 2D view's units give them their
// handlers; the refresh enables them.
#include "Hauptfenster.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Small pictures for the buttons the design shows with a picture.
QIcon ButtonPicture(int which)
{
    // A 16 by 16 picture filled transparent, so that only the strokes drawn below show on the
    // button face.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // Every stroke uses this one-pixel black pen unless a case sets its own, as the curve does.
    p.setPen(QPen(Qt::black, 1));
    // which is the number of the button the picture is for: 17 and 18 each have their own drawing,
    // and any other number, such as 3, gets the curve.
    switch (which) {
    case 17:  // section lines
        // Four vertical lines at x = 2, 6, 10 and 14 stand between the two horizontal lines drawn
        // next, at y = 2 and y = 13.
        for (int x = 2; x <= 14; x += 4)
            p.drawLine(x, 2, x, 13);
        p.drawLine(1, 2, 15, 2);
        p.drawLine(1, 13, 15, 13);
        break;
    case 18:  // panel grid
        // Four vertical and four horizontal lines at 2, 6, 10 and 14 make a grid of three by three
        // cells.
        for (int x = 2; x <= 14; x += 4)
            p.drawLine(x, 2, x, 14);
        for (int y = 2; y <= 14; y += 4)
            p.drawLine(2, y, 14, y);
        break;
    default:  // circulation curve
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::red, 1.5));
        // The ellipse's rectangle runs from y 3 to y 25, so its centre lies at y 14; the upper
        // half, 0 to 180 degrees in Qt's sixteenths of a degree, spans y 3 to 14 and fits inside
        // the picture.
        p.drawArc(QRectF(1, 3, 14, 22), 0, 180 * 16);
        break;
    }
    return QIcon(pm);
}

}  // namespace

void TForm1::Build2DGroup()
{
    // The check boxes at the row ends take their width from this 460.
    GroupBox6->setFixedWidth(460);
    QWidget *g = GroupBox6;
    // button makes a plain 22 by 22 command button at x, y inside the group, with its object name,
    // caption and hint.
    auto button = [g](const char *name, const QString &caption, const QString &hint, int x, int y) {
        auto *b = new TSpeedButton(g, QString::fromLatin1(name), caption);
        b->SetHint(hint);
        b->setGeometry(x, y, 22, 22);
        b->setCheckable(false);  // a command; the toggles below say otherwise
        return b;
    };
    // toggle builds on button: checkable, in the given group index and allowed to be all up.
    // Buttons with a group index of their own stand alone, while 17 with 18, and 2 with 39 and 40,
    // share one.
    auto toggle = [&button](const char *name, const QString &caption, const QString &hint, int group, int x,
                            int y, TColor colour = clBlack) {
        TSpeedButton *b = button(name, caption, hint, x, y);
        b->setCheckable(true);
        b->SetGroupIndex(group);
        b->SetAllowAllUp(true);
        // Coloured only while enabled, so that a disabled button still looks disabled.
        if (colour != clBlack)
            b->setStyleSheet(QStringLiteral("*:enabled { color: %1 }").arg(QColorFromTColor(colour).name()));
        return b;
    };
    // x is the column of the next button; each row sets it back to 6.
    int x = 6;
    const int y1 = 18, y2 = 42, y3 = 66;
    // next hands out the current column and moves x on by one button width, so a row's buttons sit
    // at 6, 28, 50 and so on.
    auto next = [&x] {
        const int at = x;
        x += 22;
        return at;
    };
    SpeedButton17 = toggle("SpeedButton17", QString(), QStringLiteral("Schnittlinien einzeichnen"), 17, next(), y1);
    SpeedButton17->setIcon(ButtonPicture(17));
    SpeedButton18 = toggle("SpeedButton18", QString(), QStringLiteral("Panels einzeichnen"), 17, next(), y1);
    SpeedButton18->setIcon(ButtonPicture(18));
    // The panel grid is the choice shown at start.
    SpeedButton18->SetDown(true);
    // Section lines or panel grid in the plan view; the shared group lets at most one be down.
    for (TSpeedButton *b : {SpeedButton17, SpeedButton18})
        b->OnClick = [this] {
            // The refresh comes before the redraw, so the controls match the new choice when the
            // views are drawn again.
            RefreshControls();
            RedrawViews();
        };
    SpeedButton35 = toggle("SpeedButton35", QStringLiteral("K"),
                           QStringLiteral("Kontur des gesamten Flugzeuges dazuzeichnen"), 35, next(), y1);
    SpeedButton36 = toggle("SpeedButton36", QStringLiteral("η"), QStringLiteral("Klappenwinkel einblenden"), 36,
                           next(), y1);
    SpeedButton22 = toggle("SpeedButton22", QStringLiteral("XD"), QStringLiteral("Druckpunkt einzeichnen"), 22,
                           next(), y1);
    SpeedButton23 = toggle("SpeedButton23", QStringLiteral("XS"), QStringLiteral("Schwerpunkt einzeichnen"), 23,
                           next(), y1);
    SpeedButton24 = toggle("SpeedButton24", QStringLiteral("XN"), QStringLiteral("Neutralpunkt einzeichnen"), 24,
                           next(), y1);
    SpeedButton3 = toggle("SpeedButton3", QString(), QStringLiteral("Zirkulationsverteilung einzeichnen"), 3,
                          next(), y1);
    SpeedButton3->setIcon(ButtonPicture(3));
    SpeedButton44 = toggle("SpeedButton44", QStringLiteral("H"),
                           QStringLiteral("Darstellen der Zirkulations-Hilfskurve"), 44, next(), y1);
    // A command rather than a toggle, so it never stays down.
    SpeedButton45 = button("SpeedButton45", QStringLiteral("E"),
                           QStringLiteral("Einstellen der Zirkulations-Hilfskurve"), next(), y1);
    CheckBox13 = new TCheckBox(g, QStringLiteral("CheckBox13"), QStringLiteral("Hilfskurve , ON=Integral, OFF=Mitte "));
    // Row one holds ten buttons, so x is 6 + 10 * 22 = 226 here: the check box starts at 230 and
    // is 460 - 226 - 8 = 226 wide, ending 4 pixels before the group's edge.
    CheckBox13->setGeometry(x + 4, y1 + 1, 460 - x - 8, 20);

    x = 6;
    SpeedButton5 = toggle("SpeedButton5", QStringLiteral("ca"), QString(), 5,
                          next(), y2, clGreen);
    SpeedButton2 = toggle("SpeedButton2", QStringLiteral("cwi"), QString(),
                          2, next(), y2, clPurple);
    // cwv and cwg share group 2 with cwi, so at most one of these three distributions is down.
    SpeedButton39 = toggle("SpeedButton39", QStringLiteral("cwv"),
                           QStringLiteral("Verteilung des Profilwiderstandes cw-visc"), 2, next(), y2, clPurple);
    SpeedButton40 = toggle("SpeedButton40", QStringLiteral("cwg"),
                           QStringLiteral("Verteilung des Gesamtwiderstandes cwg"), 2, next(), y2, clPurple);
    SpeedButton16 = toggle("SpeedButton16", QStringLiteral("ai"), QString(),
                           16, next(), y2, clMaroon);
    SpeedButton19 = toggle("SpeedButton19", QStringLiteral("RE"), QString(), 19,
                           next(), y2, clBlue);
    SpeedButton43 = toggle("SpeedButton43", QStringLiteral("BL"), QStringLiteral("Blasenwarnung einzeichnen"), 43,
                           next(), y2);
    SpeedButton41 = button("SpeedButton41", QStringLiteral("S"), QStringLiteral("2D-Grafik_speichern unter"), next(),
                           y2);
    SpeedButton42 = button("SpeedButton42", QStringLiteral("Z"),
                           QStringLiteral("2D-Grafik in die Zwischenablage kopieren"), next(), y2);
    CheckBox10 = new TCheckBox(g, QStringLiteral("CheckBox10"), QStringLiteral("ca_max_min einblenden"));
    // Row two holds nine buttons, so x is 204: the box starts at 208 and is 248 wide.
    CheckBox10->setGeometry(x + 4, y2 + 1, 460 - x - 8, 20);
    // The ca_max_min curve is shown from the start.
    CheckBox10->SetChecked(true);

    x = 6;
    SpeedButton28 = button("SpeedButton28", QString(), QStringLiteral("2D-Grafik verschieben rechts"), next(), y3);
    // The four shift buttons show arrows instead of a caption.
    SpeedButton28->setArrowType(Qt::RightArrow);
    SpeedButton29 = button("SpeedButton29", QString(), QStringLiteral("2D-Grafik verschieben links"), next(), y3);
    SpeedButton29->setArrowType(Qt::LeftArrow);
    SpeedButton30 = button("SpeedButton30", QString(), QStringLiteral("2D-Grafik verschieben oben"), next(), y3);
    SpeedButton30->setArrowType(Qt::UpArrow);
    SpeedButton31 = button("SpeedButton31", QString(), QStringLiteral("2D-Grafik verschieben unten"), next(), y3);
    SpeedButton31->setArrowType(Qt::DownArrow);
    SpeedButton32 = button("SpeedButton32", QStringLiteral("+"), QStringLiteral("2D-Grafik zoomen Plus"), next(), y3);
    SpeedButton33 = button("SpeedButton33", QStringLiteral("-"), QStringLiteral("2D-Grafik zoomen Minus"), next(), y3);
    SpeedButton34 = button("SpeedButton34", QStringLiteral("D"), QStringLiteral("2D-Grafik Defaultwerte setzen"),
                           next(), y3);
    CheckBox8 = new TCheckBox(g, QStringLiteral("CheckBox8"), QStringLiteral("alle Flügel"));
    CheckBox8->SetHint(QStringLiteral("Offset-Einstellung auf alle Flügel anwenden"));
    // Row three holds seven buttons, so x is 160: the box runs from 164, Edit65 from 270 and
    // UpDown2 from 350, right where the 80-wide edit ends.
    CheckBox8->setGeometry(x + 4, y3 + 1, 100, 20);
    Edit65 = new TEdit(g, QStringLiteral("Edit65"));
    Edit65->setGeometry(x + 110, y3, 80, 22);
    UpDown2 = new TUpDown(g, QStringLiteral("UpDown2"));
    UpDown2->setGeometry(x + 190, y3, 17, 22);
    // The up-down is associated with the edit beside it.
    UpDown2->Associate(Edit65);
}
