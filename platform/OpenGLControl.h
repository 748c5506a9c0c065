// The 3D view's control: an OpenGL area with a fixed-function (compatibility)
// context. The owner draws in OnPaint with the context current.
//
// Qt's "offscreen" platform has no usable OpenGL (and crashes when a shown GL
// widget is painted), so there the control stays a plain area without GL.
#pragma once

#include "Controls.h"

#include <QImage>
#include <QOpenGLWidget>

// Asks for the compatibility context every GL area uses; call before the
// QApplication is made.
void SetupDefaultSurfaceFormat();

// Whether the running platform can show OpenGL areas.
bool OpenGLAvailable();

class TOpenGLControl;

// The GL area inside the control.
class TOpenGLArea : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit TOpenGLArea(TOpenGLControl *owner);
    // Whether the context is a compatibility (not a core) context.
    bool HasCompatibilityContext() const { return FCompatibility; }

protected:
    void initializeGL() override;
    void paintGL() override;
    void resizeGL(int w, int h) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    TOpenGLControl *FOwner;
    bool FCompatibility = false;
};

class TOpenGLControl : public QWidget {
    Q_OBJECT
    ZAV_PUBLISHED_CONTROL
public:
    TOpenGLControl(QWidget *parent, const QString &name);
    // Null where the platform has no OpenGL.
    TOpenGLArea *Area() const { return FArea; }
    // Makes the context current; false without a GL area.
    bool MakeCurrent();
    // Asks for a repaint.
    void Invalidate();
    // The last drawn picture; null without a GL area.
    QImage GrabFramebuffer();
    // The mouse buttons held at the last mouse event.
    Qt::MouseButtons Buttons() const { return FButtons; }
    void SetButtons(Qt::MouseButtons b) { FButtons = b; }

    TNotifyEvent OnInit;    // once the context exists
    TNotifyEvent OnPaint;   // context current; the default clears to white
    std::function<void(int Width, int Height)> OnResize;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnDblClick;
    std::function<void(TShiftState Shift, int WheelDelta, int X, int Y)> OnMouseWheel;

private:
    TOpenGLArea *FArea = nullptr;
    Qt::MouseButtons FButtons;
};
