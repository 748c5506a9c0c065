// Further controls: radio buttons, toggle buttons, a track bar and a picture.
#pragma once

#include "Controls.h"

#include <QPixmap>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>

class TRadioButton : public QRadioButton {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
    ZAV_PUBLISHED_CAPTION(text, setText)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
public:
    TRadioButton(QWidget *parent, const QString &name, const QString &caption = {});
    bool Checked() const { return isChecked(); }
    // Checking one unchecks its siblings; unchecking may leave none checked.
    void SetChecked(bool c);
    TNotifyEvent OnClick;  // the user chose the button
    // Checks the button and runs the click handler as a user's choice would.
    void Click();
};

// A flat button that stays down after a click until it is clicked again
// (or released by the program). Buttons of one parent with the same non-zero
// GroupIndex exclude each other; with AllowAllUp off, a down button of a
// group stays down when clicked. A button made not checkable is a command.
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
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int g) { FGroupIndex = g; }
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool a) { FAllowAllUp = a; }
    TNotifyEvent OnClick;  // the user toggled the button; Down holds the new state
    // Toggles the button and runs the click handler as a user's click would.
    void Click();

protected:
    void nextCheckState() override;
    // Enter clicks a focused button as Space does, once per press.
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    TEnterRepeats FEnterRepeats;
    int FGroupIndex = 0;
    bool FAllowAllUp = true;
};

// A row of tabs without pages; the window shows what the current tab asks for.
class TTabControl : public QTabBar {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
public:
    TTabControl(QWidget *parent, const QString &name);
};

// A tree of the file system's folders.
class TShellTreeView : public QTreeView {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
public:
    TShellTreeView(QWidget *parent, const QString &name);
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

protected:
    // A click beside the knob steps by a page and repeats while held.
    void timerEvent(QTimerEvent *e) override;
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
