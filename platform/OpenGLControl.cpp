/*
 * Builds the 3D view's control. Where the platform can show OpenGL, a TOpenGLArea fills the
 * control without margins and passes context setup, painting, resizing and mouse input on to the
 * owner's handlers. Elsewhere the control is a plain white widget, and its GL calls do nothing or
 * return empty results. Each mouse handler stores the held buttons in the owner before its own
 * handler runs, so Buttons() is already current inside that handler.
 */
#include "OpenGLControl.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <GL/gl.h>

void SetupDefaultSurfaceFormat()
{
    QSurfaceFormat fmt;
    fmt.setRenderableType(QSurfaceFormat::OpenGL);
    fmt.setDepthBufferSize(24);
    // 2.1 compatibility: a version of 3.0 or more would give a core context.
    fmt.setVersion(2, 1);
    fmt.setProfile(QSurfaceFormat::CompatibilityProfile);
    QSurfaceFormat::setDefaultFormat(fmt);
}

bool OpenGLAvailable()
{
    const QString p = QGuiApplication::platformName();
    // Any other platform counts as able to show OpenGL; the check goes by the platform's name
    // alone.
    return p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}

TOpenGLArea::TOpenGLArea(TOpenGLControl *owner) : QOpenGLWidget(owner), FOwner(owner)
{
    setObjectName(QStringLiteral("OpenGLArea"));
    setMouseTracking(true);
}

void TOpenGLArea::initializeGL()
{
    // Recorded once, when the context is made; a missing context counts as not compatible.
    FCompatibility = context() && context()->format().profile() != QSurfaceFormat::CoreProfile;
    if (FOwner->OnInit)
        FOwner->OnInit();
}

void TOpenGLArea::paintGL()
{
    // A paint event only paints: it never asks for another paint (update,
    // repaint, Invalidate), never changes state or rebuilds data. Anything
    // else repaints in a loop and keeps an untouched window busy.
    if (FOwner->OnPaint) {
        FOwner->OnPaint();
        return;
    }
    // Without an OnPaint handler the area is cleared to white, colour and depth together.
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void TOpenGLArea::resizeGL(int w, int h)
{
    if (FOwner->OnResize)
        FOwner->OnResize(w, h);
}

void TOpenGLArea::mousePressEvent(QMouseEvent *e)
{
    // buttons() holds the state after the event, so on a press the pressed button is among them
    // and after a release it no longer is.
    FOwner->SetButtons(e->buttons());
    if (FOwner->OnMouseDown)
        FOwner->OnMouseDown(e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
}

void TOpenGLArea::mouseReleaseEvent(QMouseEvent *e)
{
    FOwner->SetButtons(e->buttons());
    if (FOwner->OnMouseUp)
        FOwner->OnMouseUp(e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
}

void TOpenGLArea::mouseMoveEvent(QMouseEvent *e)
{
    FOwner->SetButtons(e->buttons());
    if (FOwner->OnMouseMove)
        FOwner->OnMouseMove(e->modifiers(), int(e->position().x()), int(e->position().y()));
}

void TOpenGLArea::mouseDoubleClickEvent(QMouseEvent *)
{
    if (FOwner->OnDblClick)
        FOwner->OnDblClick();
}

void TOpenGLArea::wheelEvent(QWheelEvent *e)
{
    // The vertical angle delta is passed on as it comes, in eighths of a degree, so one usual
    // wheel step gives 120.
    if (FOwner->OnMouseWheel)
        FOwner->OnMouseWheel(e->modifiers(), e->angleDelta().y(), int(e->position().x()),
                             int(e->position().y()));
}

TOpenGLControl::TOpenGLControl(QWidget *parent, const QString &name) : QWidget(parent)
{
    NameControl(this, name);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    if (OpenGLAvailable()) {
        FArea = new TOpenGLArea(this);
        box->addWidget(FArea);
    } else {
        // Without OpenGL the white background makes the control look like the default cleared GL
        // area.
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }
}

bool TOpenGLControl::MakeCurrent()
{
    if (!FArea)
        return false;
    FArea->makeCurrent();
    // context() stays null until the area has been initialized, so this gives false before the
    // area was first shown.
    return FArea->context() != nullptr;
}

void TOpenGLControl::Invalidate()
{
    if (FArea)
        FArea->update();
    else
        update();
}

QImage TOpenGLControl::GrabFramebuffer()
{
    return FArea ? FArea->grabFramebuffer() : QImage();
}
