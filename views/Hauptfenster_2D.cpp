// The main window's 2D view: the picture built from the model whenever
// something changed, the paint box that shows it, and the pictures of both
// views put into a file or onto the clipboard.
#include "Hauptfenster.h"

#include "Dialogs.h"
#include "PictureExport.h"
#include "Profilschnitt.h"
#include "SettingsFile.h"
#include "T_FLAECHE.h"
#include "T_Szene.h"
#include "View2D.h"
#include "View2DMarker.h"
#include "View2DPicture.h"
#include "ViewColours.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFileDialog>
#include <QOpenGLFunctions>
#include <QPainter>

#include <GL/gl.h>

namespace {

// Builds the picture again when the paint box changes its size.
class TResizeWatch : public QObject {
public:
    TResizeWatch(QObject *parent, std::function<void()> onResize) : QObject(parent), F(std::move(onResize)) {}
    // Returning false lets the resize still reach the paint box after the callback runs.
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
    // The watcher's parent is PaintBox2, so it is freed with the paint box.
    PaintBox2->installEventFilter(new TResizeWatch(PaintBox2, [this] {
        // A new size rescales the wing: the bar goes with the wing point it
        // marks, or it stood over another strip than field and readout name.
        TFLAECHE *w = Compute2DViewGeometry();
        // A wing whose scale is still 0 has never been mapped, so its marker is not placed and
        // only the picture is rebuilt.
        if (w && w->ViewScale > 0.0) {
            TypeMarkerPosition(*w, w->MarkerPosition, PaintBox2->width(), MarkerX);
            Compute2DViewGeometry(); // a pan that kept the bar in sight moved the origin
            MarkerY = RowOf(*w, w->MarkerFromPixel);
        }
        Render2D();
    }));
    PaintBox2->OnMouseDown = [this](Qt::MouseButton b, TShiftState s, int x, int y) { PaintBox2MouseDown(b, s, x, y); };
    PaintBox2->OnMouseMove = [this](TShiftState s, int x, int y) { PaintBox2MouseMove(s, x, y); };
    PaintBox2->OnDblClick = [this] { PaintBox2DblClick(); };
}

void TForm1::PaintBox2Paint(QPainter &p)
{
    // The paint only shows the picture last built.
    p.fillRect(PaintBox2->rect(), ColourOf(GLColorToColor(BackgroundColour)));
    // Picture2D is drawn unscaled at the origin; the background fill shows around it when the box
    // grew after the last Render2D.
    p.drawImage(0, 0, Picture2D);
}

void TForm1::Render2D()
{
    const int W = PaintBox2->width(), H = PaintBox2->height();
    // Each side is at least 1 pixel, so a box collapsed to zero still yields a valid image.
    QImage picture(std::max(W, 1), std::max(H, 1), QImage::Format_RGB32);
    T2DLayers layers;
    // A control not yet created counts as off.
    auto down = [](const TSpeedButton *b) { return b && b->Down(); };
    layers.Outline = down(SpeedButton35);
    layers.Sections = down(SpeedButton17);
    layers.Grid = down(SpeedButton18);
    layers.FlapLabels = down(SpeedButton36);
    layers.XD = down(SpeedButton22);
    layers.XS = down(SpeedButton23);
    layers.XN = down(SpeedButton24);
    layers.Gamma = down(SpeedButton3);
    layers.Auxiliary = down(SpeedButton44);
    layers.AuxiliaryIntegral = CheckBox13 && CheckBox13->Checked();
    layers.Ca = down(SpeedButton5);
    layers.CaMinMax = CheckBox10 && CheckBox10->Checked();
    layers.Cwi = down(SpeedButton2);
    layers.Cwv = down(SpeedButton39);
    layers.Cwg = down(SpeedButton40);
    layers.AlphaI = down(SpeedButton16);
    layers.Re = down(SpeedButton19);
    layers.Bubbles = down(SpeedButton43);
    layers.MarkerCross = MarkierungsbalkenalsKreuz1 && MarkierungsbalkenalsKreuz1->Checked();
    const T2DTexts texts{OutputText(85), OutputText(98), OutputText(99), OutputText(100)};
    // The profile-section window shows the current segment's section.
    if (Form7 && Form7->isVisible() && Szene && Szene->Aircraft && Szene->Aircraft->WingCount() > 0)
        Form7->DrawSection();
    RenderPlanPicture(picture, SceneAircraft(), layers, texts, ResultsValid,
                      SectionResultsValid, MarkerX, MarkerY);
    // update only schedules PaintBox2Paint, which shows the picture stored here.
    Picture2D = picture;
    PaintBox2->update();
}

TFLAECHE *TForm1::Compute2DViewGeometry()
{
    TFLAECHE *wing = SceneCurrentWing();
    if (wing)
        Compute2DExtents(*wing, PaintBox2->width(), PaintBox2->height());
    return wing;
}

void TForm1::Apply2DViewToAllWings()
{
    TFLAECHE *c = SceneCurrentWing();
    if (!c)
        return;
    // The view is copied before Compute2DViewGeometry runs, so every wing, the current one
    // included, receives the values from before that recompute.
    const std::int32_t offsetX = c->ViewOffsetX, offsetY = c->ViewOffsetY;
    const double zoom = c->ViewZoom, scale = c->ViewScale;
    const std::int32_t origin[2] = {c->ViewOrigin[0], c->ViewOrigin[1]};
    Compute2DViewGeometry();
    for (int i = 0; i < Szene->Aircraft->WingCount(); ++i) {
        TFLAECHE *w = Szene->Aircraft->GetWing(i);
        if (!w)
            continue;
        w->ViewOffsetX = offsetX;
        w->ViewOffsetY = offsetY;
        w->ViewZoom = zoom;
        w->ViewScale = scale;
        // A wing never drawn has no scale yet: its marker stays where it is.
        if (scale > 0.0) {
            // Pixel to metres on the copied mapping: MarkerX 300, origin 100 and scale 50 give 4.0
            // m.
            w->MarkerPosition = (MarkerX - origin[0]) / scale;
            w->MarkerFromPixel = (MarkerY - origin[1]) / scale;
        }
        // The upper bound is the larger extent, so std::clamp always gets low ≤ high, e.g. extents
        // 2 and 1 clamp into [2, 2].
        w->MarkerPosition = std::clamp(w->MarkerPosition, w->ViewExtents[2], std::max(w->ViewExtents[2], w->ViewExtents[3]));
    }
}

// ---------------------------------------------------------------- pictures

QImage TForm1::CaptureOpenGLView()
{
    // Reading pixels needs the view's context current; a failure yields a null image, which
    // SavePicture and the clipboard copy skip.
    if (!OpenGLControl1->MakeCurrent())
        return {};
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int w = viewport[2], h = viewport[3];
    if (w <= 0 || h <= 0)
        return {};
    std::vector<unsigned char> rgba(std::size_t(w) * std::size_t(h) * 4);
    // Alignment 1 leaves no padding between the buffer's rows of w × 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // glReadPixels fills rows from the bottom up, hence the bottom-up conversion.
    return ImageFromBottomUpRGBA(rgba.data(), w, h);
}

// The resize takes nearest pixels without smoothing, and the result has no alpha channel.
QImage TForm1::Capture2DView() const
{
    // The panel's size: the paint box plus its border, stretched.
    return Picture2D.scaled(Panel2->width(), Panel2->height(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB888);
}

void TForm1::SavePicture(const QImage &picture, const QString &suffix)
{
    if (picture.isNull())
        return;
    const QString folder = PictureFolder(CurrentProjectFolder, ProjectsFolder, ProgramFolder);
    // The suggested name is the scene's name plus the suffix, e.g. Modell and _3D give Modell_3D;
    // without a scene only the suffix remains.
    const QString name = QString::fromStdString(Szene ? Szene->Name : std::string()) + suffix;
    int filter = 1;
    QString chosen;
    // When the AskPictureFileName hook is set, it replaces the dialog and may set the filter.
    if (AskPictureFileName) {
        chosen = AskPictureFileName(folder, name, filter);
    } else {
        QFileDialog d(this, QStringLiteral("Grafik speichern unter"), folder, PictureDialogFilter());
        d.setObjectName(QStringLiteral("SaveDialog1"));
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.selectFile(name);
        if (ExecDialog(d) == QDialog::Accepted && !d.selectedFiles().isEmpty()) {
            chosen = d.selectedFiles().front();
            // filter is the 1-based index of the chosen name filter; a filter not in the list
            // gives indexOf −1 and so 0.
            filter = int(d.nameFilters().indexOf(d.selectedNameFilter())) + 1;
        }
    }
    // An empty choice means cancelled, and nothing is written.
    if (chosen.isEmpty())
        return;
    QString error;
    if (!WritePicture(picture, chosen, PictureFormatFor(chosen, filter), error))
        ShowMessage(error);
}

// 37 and 38 take the OpenGL view, 41 and 42 the 2D picture; saved files get the suffix _3D or _2D.
void TForm1::SpeedButton37Click() { SavePicture(CaptureOpenGLView(), QStringLiteral("_3D")); }

void TForm1::SpeedButton38Click()
{
    const QImage picture = CaptureOpenGLView();
    if (!picture.isNull())
        QApplication::clipboard()->setImage(picture);
}

void TForm1::SpeedButton41Click() { SavePicture(Capture2DView(), QStringLiteral("_2D")); }

void TForm1::SpeedButton42Click() { QApplication::clipboard()->setImage(Capture2DView()); }
