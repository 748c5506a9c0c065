#include "MoreControls.h"

#include <QApplication>

#include <QPainter>
#include <QShortcut>
#include <QSignalBlocker>

TRadioButton::TRadioButton(QWidget *parent, const QString &name, const QString &caption)
    : QRadioButton(caption, parent)
{
    NameControl(this, name);
    connect(this, &QRadioButton::clicked, this, [this] {
        if (OnClick)
            OnClick();
    });
}

void TRadioButton::SetChecked(bool c)
{
    if (c) {
        setChecked(true);
        return;
    }
    // An exclusive button cannot be unchecked directly.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
}

void TRadioButton::Click()
{
    if (!isEnabled())
        return;
    setChecked(true);
    if (OnClick)
        OnClick();
}

TSpeedButton::TSpeedButton(QWidget *parent, const QString &name, const QString &caption)
    : QToolButton(parent)
{
    NameControl(this, name);
    setText(caption);
    setCheckable(true);
    connect(this, &QToolButton::clicked, this, [this] {
        if (OnClick)
            OnClick();
    });
}

void TSpeedButton::SetDown(bool d)
{
    const QSignalBlocker quiet(this);
    setChecked(d);
    if (!d || FGroupIndex == 0 || !parentWidget())
        return;
    for (TSpeedButton *other : parentWidget()->findChildren<TSpeedButton *>(Qt::FindDirectChildrenOnly))
        if (other != this && other->FGroupIndex == FGroupIndex && other->isChecked()) {
            const QSignalBlocker quietOther(other);
            other->setChecked(false);
        }
}

void TSpeedButton::nextCheckState()
{
    if (isChecked() && FGroupIndex != 0 && !FAllowAllUp)
        return;
    SetDown(!isChecked());
}

void TSpeedButton::keyPressEvent(QKeyEvent *e)
{
    if (!FEnterRepeats.ClickOnKey(e, *this))
        QToolButton::keyPressEvent(e);
}

void TSpeedButton::keyReleaseEvent(QKeyEvent *e)
{
    FEnterRepeats.Released(e);
    QToolButton::keyReleaseEvent(e);
}

void TSpeedButton::Click()
{
    if (!isEnabled())
        return;
    if (isCheckable())
        nextCheckState();
    if (OnClick)
        OnClick();
}

TTabControl::TTabControl(QWidget *parent, const QString &name) : QTabBar(parent)
{
    NameControl(this, name);
    // Ctrl+Tab and Ctrl+PgDn go to the next tab, with Shift or PgUp to the
    // previous one, wherever the focus is in the window, round at the ends.
    auto step = [this](int by) {
        if (count() > 0 && isEnabled())
            setCurrentIndex((currentIndex() + by + count()) % count());
    };
    const std::pair<QKeySequence, int> keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                                 {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
                                                 {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
    for (const auto &[key, by] : keys) {
        auto *s = new QShortcut(key, this, [step, by] { step(by); });
        s->setContext(Qt::WindowShortcut);
    }
}

TShellTreeView::TShellTreeView(QWidget *parent, const QString &name) : QTreeView(parent)
{
    NameControl(this, name);
}

TTrackBar::TTrackBar(QWidget *parent, const QString &name, int min, int max, int page, int line,
                     int frequency)
    : QSlider(Qt::Horizontal, parent)
{
    NameControl(this, name);
    setRange(min, max);
    setPageStep(page);
    setSingleStep(line);
    setTickInterval(frequency);
    setTickPosition(QSlider::TicksBelow);
    connect(this, &QSlider::valueChanged, this, [this] {
        if (OnChange)
            OnChange();
    });
}

void TTrackBar::timerEvent(QTimerEvent *e)
{
    // A step that shows a message (an input refused by the change handler)
    // gives the mouse's release to the message box, so the slider took the
    // button as held and went on stepping to the click, one message per
    // step: repeats stop while another window is modal and once the button
    // is no longer held.
    if (repeatAction() != QAbstractSlider::SliderNoAction) {
        const QWidget *modal = QApplication::activeModalWidget();
        if ((modal && modal != window()) || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
            setRepeatAction(QAbstractSlider::SliderNoAction);
            return;
        }
    }
    QSlider::timerEvent(e);
}

TImage::TImage(QWidget *parent, const QString &name) : QWidget(parent)
{
    NameControl(this, name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TImage::SetPicture(const QPixmap &p)
{
    FPicture = p;
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (FPicture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), FPicture);
}
