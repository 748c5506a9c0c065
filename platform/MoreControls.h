// Further controls: radio buttons, toggle buttons, a track bar and a picture.
#pragma once

#include "Controls.h"

#include <QPixmap>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

class TRadioButton : public QRadioButton {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
    ZAV_PUBLISHED_CAPTION(text, setText)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
public:
    TRadioButton(QWidget *parent, const QString &name, const QString &caption = {});
    bool Checked() const { return isChecked(); }
    void SetChecked(bool c) { setChecked(c); }
    TNotifyEvent OnClick;  // the user chose the button
    // Checks the button and runs the click handler as a user's choice would.
    void Click();
};

// A flat button that stays down after a click until it is clicked again
// (or released by the program).
class TSpeedButton : public QToolButton {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
    ZAV_PUBLISHED_CAPTION(text, setText)
    Q_PROPERTY(bool Down READ Down WRITE SetDown)
public:
    TSpeedButton(QWidget *parent, const QString &name, const QString &caption = {});
    bool Down() const { return isChecked(); }
    // Writing the state runs no handler.
    void SetDown(bool d);
    TNotifyEvent OnClick;  // the user toggled the button; Down holds the new state
    // Toggles the button and runs the click handler as a user's click would.
    void Click();
};

// A horizontal track bar; OnChange follows every change of the position, also
// the program's.
class TTrackBar : public QSlider {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
public:
    // min … max; page: the step of Page Up/Down and clicks beside the knob;
    // line: the step of the arrow keys; ticks every `frequency`.
    TTrackBar(QWidget *parent, const QString &name, int min, int max, int page, int line, int frequency);
    int Position() const { return value(); }
    void SetPosition(int p) { setValue(p); }
    TNotifyEvent OnChange;
};

// A picture stretched over the control's rectangle; where the picture is
// transparent the window shows through.
class TImage : public QWidget {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
public:
    TImage(QWidget *parent, const QString &name);
    const QPixmap &Picture() const { return FPicture; }
    void SetPicture(const QPixmap &p);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QPixmap FPicture;
};
