/*
 * SectionAtMarker makes a new profile that blends the segment's inner and outer edge profiles at a
 * span position. It takes the two span positions from the first and last drawing sections. The
 * window draws that section of the current wing's current segment at the marker into a fresh
 * pixmap on show and on every resize. FormResize keeps the close button at the bottom and gives
 * the image the space above it.
 */
#include "Profilschnitt.h"

#include "FormPositionStore.h"
#include "ProfileDrawing.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"

#include <QPainter>
#include <QPixmap>

TForm7 *Form7 = nullptr;

std::unique_ptr<TProfil> SectionAtMarker(const TFLAECHE &wing, int segment, double y)
{
    const TSEGMENT *s = wing.GetSegment(segment);
    if (!s || s->DrawSections.empty())
        return nullptr;
    // The first and last drawing sections stand for the segment's two edges, and the span position
    // of each is read from its last point.
    const TProfil *first = s->DrawSections.front().get();
    const TProfil *last = s->DrawSections.back().get();
    if (first->PointCount() == 0 || last->PointCount() == 0)
        return nullptr;
    const double y1 = first->Points.back().Y;
    const double y2 = last->Points.back().Y;
    TProfil *inner = nullptr;
    TProfil *outer = nullptr;
    wing.GetSegmentProfiles(segment, inner, outer);
    if (!inner || !outer)
        return nullptr;
    auto section = std::make_unique<TProfil>();
    section->BlendFrom(inner, outer, y1, y2, y);
    return section;
}

TForm7::TForm7() : TForm(QStringLiteral("Form7"))
{
    SetCaption(QStringLiteral("Profilschnitt"));
    SetStayOnTop(true);
    SetBorderIcons(true);
    Image1 = new TImage(this, QStringLiteral("Image1"));
    Button1 = new TButton(this, QStringLiteral("Button1"), QStringLiteral("Schließen"));
    Button1->OnClick = [this] { Button1Click(); };
    OnShow = [this] { FormShow(); };
    OnResize = [this] { FormResize(); };
    resize(480, 240);
    UsePositionStorage(FormPositionFile);
}

void TForm7::DrawSection()
{
    const TFLAECHE *wing = SceneCurrentWing();
    if (!wing || Image1->width() <= 0 || Image1->height() <= 0)
        return;
    // Without a current segment the picture stays as it is.
    const std::unique_ptr<TProfil> section = SectionAtMarker(*wing, wing->CurrentSegment, wing->MarkerPosition);
    if (!section)
        return;
    // The section is owned here and freed at the end, and each call paints a new white pixmap the
    // size of the image.
    QPixmap picture(Image1->size());
    picture.fill(Qt::white);
    QPainter p(&picture);
    DrawProfile(p, *section, picture.width(), picture.height(), Qt::black, true, true);
    // The painter is ended before the pixmap is handed to the image.
    p.end();
    Image1->SetPicture(picture);
}

void TForm7::FormShow()
{
    DrawSection();
}

void TForm7::FormResize()
{
    // For example, a height of 240 with a button 30 high puts the button at 209 and makes the
    // image 204 high.
    const int buttonTop = height() - Button1->sizeHint().height() - 1;
    Button1->setGeometry((width() - Button1->sizeHint().width()) / 2, buttonTop, Button1->sizeHint().width(),
                         Button1->sizeHint().height());
    // The picture is drawn only while at least 15 pixels are left above the button.
    if (buttonTop >= 15) {
        Image1->setGeometry(0, 0, width() - 1, buttonTop - 5);
        DrawSection();
    } else {
        // Too low for the picture: grow until the button is low enough.
        resize(width(), height() + 5);
    }
}

void TForm7::Button1Click()
{
    Close();
}
