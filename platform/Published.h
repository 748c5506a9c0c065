// The published properties every control shares. Language files and the GUI
// font set properties by name through Qt's property system; only properties
// whose names begin with a capital letter are reachable that way (Qt's own
// properties begin with a small letter), see PropertyAccess.h.
#pragma once

#include <QString>

class QWidget;

// Paints the widget's background in the colour (red in the low byte);
// 0x20000000 gives the style's colour back.
void ApplyBackgroundColor(QWidget *w, int color);

// Inside the class body of a QWidget subclass, right after Q_OBJECT.
#define ZAV_PUBLISHED_CONTROL                                                  \
    Q_PROPERTY(int Left READ Left WRITE SetLeft)                               \
    Q_PROPERTY(int Top READ Top WRITE SetTop)                                  \
    Q_PROPERTY(int Width READ Width WRITE SetWidth)                            \
    Q_PROPERTY(int Height READ Height WRITE SetHeight)                         \
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)                                  \
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)                           \
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)                     \
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)                     \
    Q_PROPERTY(int Color READ Color WRITE SetColor)                            \
public:                                                                        \
    int Left() const { return x(); }                                           \
    void SetLeft(int v) { move(v, y()); }                                      \
    int Top() const { return y(); }                                            \
    void SetTop(int v) { move(x(), v); }                                       \
    int Width() const { return width(); }                                      \
    void SetWidth(int v) { resize(v, height()); }                              \
    int Height() const { return height(); }                                    \
    void SetHeight(int v) { resize(width(), v); }                              \
    int Tag() const { return FTag; }                                           \
    void SetTag(int v) { FTag = v; }                                           \
    QString Hint() const { return toolTip(); }                                 \
    void SetHint(const QString &h) { setToolTip(h); }                          \
    bool Enabled() const { return isEnabled(); }                               \
    void SetEnabled(bool b) { setEnabled(b); }                                 \
    bool Visible() const { return !isHidden(); }                               \
    void SetVisible(bool b) { setVisible(b); }                                 \
    int Color() const { return FColor; }                                       \
    void SetColor(int c) { FColor = c; ApplyBackgroundColor(this, c); }        \
                                                                               \
private:                                                                       \
    int FTag = 0;                                                              \
    int FColor = 0x20000000;                                                   \
                                                                               \
public:

// A text property named Caption on top of a getter and setter of the widget.
#define ZAV_PUBLISHED_CAPTION(getter, setter)                                  \
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)                  \
public:                                                                        \
    QString Caption() const { return getter(); }                               \
    void SetCaption(const QString &c) { setter(c); }                           \
                                                                               \
public:
