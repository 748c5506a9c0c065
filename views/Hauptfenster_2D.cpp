// The main window's 2D view: the picture built from the model whenever
// something changed, and the paint box that shows it.
#include "Hauptfenster.h"

#include "SettingsFile.h"
#include "T_FLAECHE.h"
#include "T_Szene.h"
#include "View2D.h"
#include "ViewColours.h"

#include <QEvent>
#include <QPainter>

namespace {

// Builds the picture again when the paint box changes its size.
class TResizeWatch : public QObject {
public:
    TResizeWatch(QObject *parent, std::function<void()> onResize) : QObject(parent), F(std::move(onResize)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Resize)
            F();
        return false;
    }

private:
    std::function<void()> F;
};

} // namespace

void TForm1::Build2DView()
{
    PaintBox2->OnPaint = [this](QPainter &p) { PaintBox2Paint(p); };
    PaintBox2->installEventFilter(new TResizeWatch(PaintBox2, [this] { Render2D(); }));
}

void TForm1::PaintBox2Paint(QPainter &p)
{
    // The paint only shows the picture last built.
    p.fillRect(PaintBox2->rect(), ColourOf(GLColorToColor(BackgroundColour)));
    p.drawImage(0, 0, Picture2D);
}

void TForm1::Render2D()
{
    const int W = PaintBox2->width(), H = PaintBox2->height();
    QImage picture(std::max(W, 1), std::max(H, 1), QImage::Format_RGB32);
    TPlanColours colours;
    colours.Background = ColourOf(GLColorToColor(BackgroundColour));
    colours.Panel = ColourOf(GLColorToColor(PanelColour));
    colours.Marker = ColourOf(GLColorToColor(MarkerColour));
    picture.fill(colours.Background);
    Picture2D = picture;
    if (!Szene || !Szene->Aircraft || Szene->Aircraft->WingCount() == 0) {
        PaintBox2->update();
        return;
    }
    TFLUGZEUG &a = *Szene->Aircraft;
    QPainter p(&Picture2D);
    TFLAECHE *wing = a.GetWing(a.CurrentWing);
    if (wing && Compute2DExtents(*wing, W, H)) {
        const bool sections = SpeedButton17 && SpeedButton17->Down(), grid = !SpeedButton18 || SpeedButton18->Down();
        if (sections || grid)
            DrawFlapAreas(p, *wing, colours);
        if (sections)
            DrawSectionLines(p, *wing, colours, H);
        if (grid)
            DrawPanelGrid(p, *wing, colours, H);
        if (sections || grid)
            DrawQuarterChordLines(p, *wing, colours);
    }
    if (a.Beta != 0.0)
        DrawSideslipWarning(p, OutputText(85), W, H);
    p.end();
    PaintBox2->update();
}
