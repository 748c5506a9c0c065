/*
 * Draws the program's pictures in code onto transparent pixmaps, using QPainter paths and
 * gradients, and builds the widgets the dialogs share: the white picture panel, the bold heading
 * beside it, Enter/Esc key handling, the information box, and the window font and placement. The
 * functions keep no state between calls. AddPicturePanel and AddHeading create children parented
 * to the given form or panel, and UseDefaultButton overwrites any OnKeyDown handler the form
 * already had.
 */
#include "Propeller_Dialogteile.h"

#include "Dialogs.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>

QPixmap PropellerPicture(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double c = size / 2.0;
    // The origin moves to the centre so each blade can be rotated about the hub.
    p.translate(c, c);
    for (int blade = 0; blade < 2; ++blade) {
        p.save();
        // The two blades lie 180° apart, and the pair is turned by 30°; save/restore undoes each
        // blade's rotation before the next one.
        p.rotate(-30 + 180 * blade);
        QPainterPath path;
        path.moveTo(0, -size * 0.06);
        // The blade reaches x = 0.47·size, just inside the half-width of 0.5·size, so it is not
        // clipped; for size 64 that is about 30 of the 32 pixels.
        path.cubicTo(size * 0.15, -size * 0.16, size * 0.38, -size * 0.12, size * 0.47, -size * 0.02);
        path.cubicTo(size * 0.48, size * 0.03, size * 0.40, size * 0.06, size * 0.20, size * 0.07);
        path.lineTo(0, size * 0.06);
        path.closeSubpath();
        QLinearGradient g(0, -size * 0.15, 0, size * 0.1);
        g.setColorAt(0, QColor(70, 70, 80));
        g.setColorAt(1, QColor(20, 20, 25));
        p.setBrush(g);
        p.setPen(QPen(Qt::black, 1));
        p.drawPath(path);
        p.restore();
    }
    // The hub is drawn after the blades so it covers their roots; the gradient's centre is offset
    // up and left to place the highlight there.
    QRadialGradient hub(-size * 0.03, -size * 0.03, size * 0.12);
    hub.setColorAt(0, QColor(250, 250, 250));
    hub.setColorAt(1, QColor(140, 140, 150));
    p.setBrush(hub);
    p.drawEllipse(QPointF(0, 0), size * 0.1, size * 0.1);
    return pm;
}

QPixmap SpinnerPicture(int width)
{
    // Both sides have a floor, so a tiny or negative width still gives a drawable pixmap; width 10
    // gives 10 × 20.
    const int w = std::max(width, 4), h = 2 * w;
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The spinner's outline from the back plate (left) to the tip (top).
    QPainterPath path;
    path.moveTo(0, h);
    path.lineTo(0, 0);
    path.cubicTo(w * 0.55, h * 0.05, w * 0.95, h * 0.45, w, h);
    path.closeSubpath();
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, QColor(235, 235, 240));
    g.setColorAt(1, QColor(120, 120, 130));
    p.setBrush(g);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.drawPath(path);
    return pm;
}

QPixmap BladePicture(int width, int height)
{
    // The floor of 4 pixels keeps zero or negative requests from producing an empty pixmap.
    const int w = std::max(width, 4), h = std::max(height, 4);
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Root on the left at the full chord, widest near a third of the span,
    // narrowing to a rounded tip; the leading edge is the straight bottom.
    QPainterPath path;
    path.moveTo(0, h);
    path.lineTo(0, h * 0.45);
    path.cubicTo(w * 0.12, h * 0.05, w * 0.35, 0, w * 0.55, h * 0.12);
    // Ending at w - 1 keeps the rounded tip and its 1-pixel pen inside the last column.
    path.cubicTo(w * 0.8, h * 0.28, w * 0.97, h * 0.45, w - 1, h * 0.8);
    path.quadTo(w - 1, h, w * 0.96, h);
    path.closeSubpath();
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(90, 90, 100));
    g.setColorAt(1, QColor(25, 25, 30));
    p.setBrush(g);
    p.setPen(QPen(Qt::black, 1));
    p.drawPath(path);
    return pm;
}

TPanel *AddPicturePanel(TForm *form, int height, int pictureSize)
{
    auto *panel = new TPanel(form, QStringLiteral("Panel1"));
    // The panel's width is taken once, from the form's width at the time of the call.
    panel->setGeometry(0, 0, form->width(), height);
    panel->SetColor(clWhite);
    auto *picture = new TLabel(panel, QStringLiteral("Image1"));
    picture->setPixmap(PropellerPicture(pictureSize));
    // The picture is centred vertically: a height of 60 with a 48-pixel picture gives a top of 6.
    picture->setGeometry(8, (height - pictureSize) / 2, pictureSize, pictureSize);
    return panel;
}

TLabel *AddHeading(TPanel *panel, const QString &name, const QString &text)
{
    auto *label = new TLabel(panel, name, text);
    QFont heading = panel->font();
    heading.setPointSize(12);
    heading.setBold(true);
    label->setFont(heading);
    // The fixed x of 68 assumes the picture panel's picture, which starts at x 8, ends left of it.
    label->setGeometry(68, 14, 400, 28);
    return label;
}

void UseDefaultButton(TForm *form, TButton *defaultButton, TButton *cancelButton)
{
    defaultButton->setDefault(true);
    // The handler keeps the button pointers, and setting Key to 0 marks the key as handled.
    form->OnKeyDown = [defaultButton, cancelButton](int &Key, TShiftState) {
        if (Key == VK_ESCAPE && cancelButton) {
            cancelButton->Click();
            Key = 0;
            return;
        }
        if (Key != VK_RETURN)
            return;
        // Anything other than a button, such as a focused line edit, or a button in another
        // window, falls back to the default button.
        auto *focused = qobject_cast<TButton *>(QApplication::focusWidget());
        (focused && focused->window() == defaultButton->window() ? focused : defaultButton)->Click();
        Key = 0;
    };
}

void InformationBox(const QString &title, const QString &text)
{
    // The active window is the parent, which may be null when no window is active.
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, QApplication::activeWindow());
    // Not under the speed warning, which stays on top.
    KeepAboveStayOnTopWindows(&box);
    box.exec();
}

QFont WindowFont()
{
    QFont f = QApplication::font();
    // A fixed 8 pt size, whatever the system's size.
    f.setPointSize(8);
    return f;
}

void CenterOnScreen(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen the window stays where it is.
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // With an area 1920 wide at x 0 and a window 481 wide, x becomes 719.
    window->move(area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2);
}
