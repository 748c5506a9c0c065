// The main window's 3D view: its group of display switches, the frame drawn
// into OpenGLControl1, mouse navigation, picking with the double click, the
// marking-line length and the symmetry check.
#include "Hauptfenster.h"

#include "CharTriangleList.h"
#include "Eingabeformular.h"
#include "Routinen.h"
#include "Szene3D.h"
#include "T_FLAECHE.h"
#include "T_Szene.h"
#include "View3DMath.h"
#include "ViewColours.h"
#include "Werteausgabe.h"

#include <QOpenGLContext>
#include <QPainter>
#include <QPainterPath>


// Last mouse press in the view, followed while dragging.
int LastMouseX = 0;
// The double click picks at this pair too, so the press just before it decides which panel is hit.
int LastMouseY = 0;
// The viewport of the last frame, which the pick pass reuses.
TViewport3D Viewport3D;

namespace {

// The pictures of the switch buttons: small sketches of what each shows.
enum class TGlyph { Filled, HiddenLines, BoundVortices, Wake, SegmentEdges, Normals, FreeStream, Forces, Moments };

// Draws on a transparent 20 by 20 pixmap; most pictures start from the same slanted dark-outlined
// quad, a panel seen at an angle, and add red or black strokes on top of it.
QIcon GlyphIcon(TGlyph g)
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygonF quad({QPointF(3, 13), QPointF(9, 6), QPointF(17, 6), QPointF(11, 13)});
    const QPen dark(QColor(40, 40, 40), 1.2);
    const QColor red(180, 0, 0);
    p.setPen(dark);
    switch (g) {
    case TGlyph::Filled:
        // The brush is set only here, so the quads of the other pictures stay outlines.
        p.setBrush(red);
        p.drawPolygon(quad);
        break;
    case TGlyph::HiddenLines:
        p.drawPolygon(quad);
        p.setPen(QPen(QColor(40, 40, 40), 1.0, Qt::DotLine));
        p.drawLine(QPointF(6, 17), QPointF(14, 3));
        break;
    case TGlyph::BoundVortices:
        p.drawPolygon(quad);
        p.setPen(QPen(red, 1.6));
        p.drawLine(QPointF(5, 11), QPointF(11, 11));
        p.drawLine(QPointF(11, 11), QPointF(15, 7));
        p.drawEllipse(QPointF(11, 9), 1.2, 1.2);
        break;
    case TGlyph::Wake:
        p.drawPolygon(quad);
        p.setPen(QPen(red, 1.2));
        p.drawLine(QPointF(7, 13), QPointF(7, 19));
        p.drawLine(QPointF(11, 13), QPointF(13, 19));
        break;
    case TGlyph::SegmentEdges:
        p.drawPolygon(quad);
        p.setPen(QPen(Qt::black, 1.6));
        p.drawLine(QPointF(9, 6), QPointF(9, 1));
        p.drawLine(QPointF(17, 6), QPointF(17, 1));
        break;
    case TGlyph::Normals:
        p.drawPolygon(quad);
        p.setPen(QPen(Qt::black, 1.4));
        p.drawLine(QPointF(10, 10), QPointF(10, 1));
        p.drawLine(QPointF(10, 1), QPointF(8, 4));
        p.drawLine(QPointF(10, 1), QPointF(12, 4));
        break;
    case TGlyph::FreeStream:
        p.setPen(QPen(Qt::black, 1.6));
        p.drawLine(QPointF(2, 10), QPointF(17, 10));
        p.drawLine(QPointF(17, 10), QPointF(13, 7));
        p.drawLine(QPointF(17, 10), QPointF(13, 13));
        break;
    case TGlyph::Forces:
        p.drawPolygon(quad);
        p.setPen(QPen(red, 1.6));
        p.drawLine(QPointF(10, 10), QPointF(13, 1));
        break;
    case TGlyph::Moments: {
        p.setPen(QPen(QColor(120, 50, 120), 1.8));
        // Angles are in sixteenths of a degree: the arc starts at 30 degrees and runs 270 degrees,
        // leaving a gap where the arrow head is drawn.
        p.drawArc(QRectF(4, 4, 12, 12), 30 * 16, 270 * 16);
        p.drawLine(QPointF(15, 6), QPointF(15, 1));
        p.drawLine(QPointF(15, 6), QPointF(10, 5));
        break;
    }
    }
    return QIcon(pm);
}

} // namespace

// ---------------------------------------------------------------- the group

void TForm1::Build3DGroup()
{
    // Each button is 24 pixels high and gets the object name that StoreToggleControls and
    // ShowToggleControls later look it up by through ToggleTable, so a name changed here must
    // change there too.
    auto toggle = [this](const char *name, const QString &caption, const QString &hint, int x, int y, int w) {
        auto *b = new TSpeedButton(GroupBox5, QString::fromLatin1(name), caption);
        b->SetHint(hint);
        b->setGeometry(x, y, w, 24);
        return b;
    };
    // Picture buttons sit in one row at y 18, 26 pixels apart and 25 wide; column 9, used for
    // Button24 below, lands at x 6 + 26 * 9 = 240.
    auto glyph = [&](const char *name, TGlyph g, const QString &hint, int column) {
        TSpeedButton *b = toggle(name, QString(), hint, 6 + 26 * column, 18, 25);
        b->setIcon(GlyphIcon(g));
        return b;
    };
    SpeedButton10 = glyph("SpeedButton10", TGlyph::Filled, QStringLiteral("Gefüllte Panels"), 0);
    SpeedButton11 = glyph("SpeedButton11", TGlyph::HiddenLines, QStringLiteral("Verdeckte Linien zeigen"), 1);
    SpeedButton15 = glyph("SpeedButton15", TGlyph::BoundVortices, QStringLiteral("Gebundene Wirbel einzeichnen"), 2);
    SpeedButton13 = glyph("SpeedButton13", TGlyph::Wake, QStringLiteral("Freie Wirbel einzeichnen"), 3);
    SpeedButton4 = glyph("SpeedButton4", TGlyph::SegmentEdges, QStringLiteral("Segmentkanten markieren"), 4);
    SpeedButton14 = glyph("SpeedButton14", TGlyph::Normals, QStringLiteral("Panel-Normalenvektoren einzeichnen"), 5);
    SpeedButton12 = glyph("SpeedButton12", TGlyph::FreeStream, QStringLiteral("Anströmvektor einzeichnen"), 6);
    SpeedButton25 = glyph("SpeedButton25", TGlyph::Forces, QStringLiteral("Panel-Kraftvektor einzeichnen"), 7);
    SpeedButton21 = glyph("SpeedButton21", TGlyph::Moments, QStringLiteral("Momentendrehrichtung einzeichnen"), 8);
    Button24 = new TButton(GroupBox5, QStringLiteral("Button24"), QStringLiteral("L"));
    Button24->SetHint(QStringLiteral("Länge der Markierungslinien"));
    Button24->setGeometry(6 + 26 * 9, 18, 25, 24);

    // The second row at y 46 holds text buttons 38 wide, 40 pixels apart.
    SpeedButton20 = toggle("SpeedButton20", QStringLiteral("Vol"), QStringLiteral("Volumenmodell zeigen"), 6, 46, 38);
    SpeedButton1 = toggle("SpeedButton1", QStringLiteral("NP"), QStringLiteral("Nullpunkt zeigen"), 46, 46, 38);
    SpeedButton6 = toggle("SpeedButton6", QStringLiteral("Achs"), QStringLiteral("Achsenkreuz zeigen"), 86, 46, 38);
    CheckBox9 = new TCheckBox(GroupBox5, QStringLiteral("CheckBox9"), QStringLiteral("Symmetrie Check"));
    CheckBox9->SetHint(QStringLiteral("Symmetriecheck durchführen"));
    CheckBox9->setGeometry(134, 48, 190, 20);
    CheckBox16 = new TCheckBox(GroupBox5, QStringLiteral("CheckBox16"), QStringLiteral("Durchdringungspunkte anzeigen"));
    CheckBox16->setGeometry(6, 72, 250, 20);

    // Filled panels and the penetration points at start; the project file
    // brings its own states.
    SceneControls.Toggle(TToggle::FilledPanels) = true;
    SceneControls.Toggle(TToggle::PenetrationPoints) = true;
    // Must come after every button above exists: it finds them by name, and its call to
    // Prepare3DView reads them directly.
    ShowToggleControls();

    // These only change what is drawn and share one handler, which records an undo step, refreshes
    // and redraws.
    for (TSpeedButton *b : {SpeedButton10, SpeedButton11, SpeedButton12, SpeedButton13, SpeedButton15, SpeedButton4,
                            SpeedButton14})
        b->OnClick = [this] { SpeedButton10Click(); };
    SpeedButton20->OnClick = [this] { SpeedButton20Click(); };
    SpeedButton25->OnClick = [this] { SpeedButton25Click(); };
    SpeedButton6->OnClick = [this] { SpeedButton6Click(); };
    SpeedButton21->OnClick = [this] { SpeedButton21Click(); };
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    CheckBox16->OnClick = [this] { CheckBox16Click(); };
    CheckBox9->OnClick = [this] { CheckBox9Click(); };
    Button24->OnClick = [this] { Button24Click(); };

    OpenGLControl1->SetHint(QStringLiteral("Zoomen mit Mausrad.\nRotieren mit linker Maustaste und ziehen.\n"
                                           "Verschieben mit rechter Maustaste und ziehen.\n"
                                           "Segment wählen , Doppelclick mit linker Maustaste."));
    // Runs for each new context, so the letter lists are rebuilt whenever the context is.
    OpenGLControl1->OnInit = [this] { OpenGLControl1Init(); };
    OpenGLControl1->OnPaint = [this] { Render3D(); };
    OpenGLControl1->OnMouseDown = [this](Qt::MouseButton b, TShiftState s, int x, int y) {
        OpenGLControl1MouseDown(b, s, x, y);
    };
    OpenGLControl1->OnMouseMove = [this](TShiftState s, int x, int y) { OpenGLControl1MouseMove(s, x, y); };
    // A wheel event with a delta of zero does nothing.
    OpenGLControl1->OnMouseWheel = [this](TShiftState, int delta, int, int) {
        if (delta > 0)
            OpenGLControl1MouseWheelUp();
        else if (delta < 0)
            OpenGLControl1MouseWheelDown();
    };
    OpenGLControl1->OnDblClick = [this] { OpenGLControl1DblClick(); };
}

// Copies each control's state into SceneControls.Toggles by the name in ToggleTable; a name that
// finds no speed button is tried as a check box, and one found as neither leaves its entry
// unchanged.
void TForm1::StoreToggleControls()
{
    for (int i = 0; i < ToggleCount; ++i) {
        const QString name = QString::fromLatin1(ToggleTable[i].Control);
        if (auto *b = findChild<TSpeedButton *>(name))
            SceneControls.Toggles[i] = b->Down();
        else if (auto *c = findChild<TCheckBox *>(name))
            SceneControls.Toggles[i] = c->Checked();
    }
}

// The reverse of StoreToggleControls: each entry of SceneControls.Toggles sets the speed button or
// check box of that name, and names found as neither are skipped.
void TForm1::ShowToggleControls()
{
    for (int i = 0; i < ToggleCount; ++i) {
        const QString name = QString::fromLatin1(ToggleTable[i].Control);
        if (auto *b = findChild<TSpeedButton *>(name))
            b->SetDown(SceneControls.Toggles[i]);
        else if (auto *c = findChild<TCheckBox *>(name))
            c->SetChecked(SceneControls.Toggles[i]);
    }
    // The frame draws what the model's switches say; a load that is not
    // followed by a redraw (the project of the command line) must not leave
    // them at the states of before.
    Prepare3DView();
}

// SpeedButton1 follows the model's OriginVisible and is up when there is no aircraft; the symmetry
// check cannot be switched while a calculation runs.
void TForm1::Refresh3DControls()
{
    const bool aircraft = Szene && Szene->Aircraft;
    SpeedButton1->SetDown(aircraft && Szene->Aircraft->OriginVisible);
    CheckBox9->SetEnabled(!CalculationActive());
}

// ---------------------------------------------------------------- the frame

void TForm1::Prepare3DView()
{
    // Without a scene the switches keep their earlier states.
    if (!Szene)
        return;
    T3DSwitches s;
    s.FilledPanels = SpeedButton10->Down();
    s.HiddenLines = SpeedButton11->Down();
    s.FreeStream = SpeedButton12->Down();
    s.FreeVortices = SpeedButton13->Down();
    s.BoundVortices = SpeedButton15->Down();
    s.SegmentEdges = SpeedButton4->Down();
    s.PanelNormals = SpeedButton14->Down();
    s.PanelForces = SpeedButton25->Down();
    s.VolumeModel = SpeedButton20->Down();
    s.MomentDirections = SpeedButton21->Down();
    s.Axes = SpeedButton6->Down();
    // Both stay -1 when there is no aircraft, and are handed to Apply3DSwitches as such.
    int wing = -1, segment = -1;
    if (Szene->Aircraft)
        CurrentWingAndSegment(*Szene->Aircraft, wing, segment);
    Apply3DSwitches(*Szene, s, wing, segment);
}

namespace {

// Gathers what drawing needs from the form and from globals; the frame and the pick pass both
// build it here, so both draw with the same settings.
TRender3DEnv RenderEnvironment(TForm1 &f)
{
    TRender3DEnv env;
    env.Background = BackgroundColour;
    env.SymmetryColour = SymmetryCheckColour;
    env.VortexColour = VortexColour;
    env.PenetrationPoints = f.CheckBox16->Checked();
    // The axes overlay is sized from Panel3 in logical pixels, not device pixels.
    env.OverlayWidth = f.Panel3->width();
    env.OverlayHeight = f.Panel3->height();
    env.Letters = &CharTriangleList;
    env.FreeStreamLabel = (f.OutputText(97) + QStringLiteral("∞→")).toStdString();
    env.DecimalSeparator = PlatformDecimalSeparator;
    return env;
}

// Rounds to the nearest device pixel: 101 logical pixels at a ratio of 1.5 give int(151.5 + 0.5) =
// 152.
int DevicePixels(const QWidget *w, int logical) { return int(logical * w->devicePixelRatioF() + 0.5); }

} // namespace

void TForm1::OpenGLControl1Init()
{
    // Qt makes a new context when the view changes its window; the letters'
    // lists belong to the context and are built again with it.
    TOpenGLArea *area = OpenGLControl1->Area();
    // Each init connects to the new context, so lists are freed while their own context can still
    // be made current.
    if (QOpenGLContext *context = area ? area->context() : nullptr)
        connect(context, &QOpenGLContext::aboutToBeDestroyed, this, [area] {
            area->makeCurrent();
            FreeCharTriangleLists(CharTriangleList);
        });
    // Lists of an earlier context died with it.
    CharTriangleList.ListBase = 0;
    CharTriangleList.CharPositions.clear();
    if (!OglFontFlag || !LetteringAvailable)
        return;
    CharTriangleList.FontFileName = (ProgramFolder + LetteringFontFile).toStdString();
    CharTriangleList.CharacterSet = LetterCharacterSet;
    BuildCharTriangleLists(CharTriangleList);
}

// OpenGL works in device pixels, so the size is converted; RenderFrame stores the viewport in
// Viewport3D for the pick pass.
void TForm1::Render3D()
{
    TOpenGLArea *area = OpenGLControl1->Area();
    if (!area)
        return;
    RenderFrame(Szene, RenderEnvironment(*this), DevicePixels(area, area->width()),
                DevicePixels(area, area->height()), Viewport3D);
}

// Returns NoPickName without a view, a scene or a current context; otherwise draws the scene again
// in selection mode around the device pixel under (X, Y), in the last frame's viewport.
int TForm1::GLPickObject(int X, int Y)
{
    TOpenGLArea *area = OpenGLControl1->Area();
    if (!area || !Szene || !OpenGLControl1->MakeCurrent())
        return NoPickName;
    // The switches are taken from the buttons first, so the pick pass draws the same items as the
    // visible frame.
    Prepare3DView();
    return PickInScene(*Szene, RenderEnvironment(*this), DevicePixels(area, X), DevicePixels(area, Y), Viewport3D);
}

// ---------------------------------------------------------------- mouse

void TForm1::OpenGLControl1MouseDown(Qt::MouseButton, TShiftState, int X, int Y)
{
    // Only records the point; rotating and panning measure each move from it.
    LastMouseX = X;
    LastMouseY = Y;
}

void TForm1::OpenGLControl1MouseMove(TShiftState, int X, int Y)
{
    HelpPage = QStringLiteral("012.html");
    // A tag of 1 makes one move event be skipped and clears the tag.
    if (OpenGLControl1->Tag() == 1) {
        OpenGLControl1->SetTag(0);
        return;
    }
    if (!Szene || !Szene->Aircraft)
        return;
    TFLUGZEUG &a = *Szene->Aircraft;
    const Qt::MouseButtons held = OpenGLControl1->Buttons();
    // With both buttons held, one move both rotates and pans.
    if (held & Qt::LeftButton) {
        RotateByMouse(a.ViewAngles, LastMouseX, LastMouseY, X, Y);
        RefreshControls();
        RedrawViews();
    }
    if (held & Qt::RightButton) {
        PanByMouse(a.Position, LastMouseX, LastMouseY, X, Y);
        RefreshControls();
        RedrawViews();
    }
}

namespace {

void WheelStep(TForm1 &f, bool up)
{
    if (!Szene || !Szene->Aircraft)
        return;
    // The refresh below rewrites every field: one being typed in commits
    // first, as for a press on the view (the view takes no focus, so the
    // field keeps it), and a refused value leaves the view as it is.
    if (!f.CommitBeforePageKey(qobject_cast<TEdit *>(f.focusWidget())))
        return;
    // The Zoom invert menu item decides which wheel direction moves the model nearer.
    Szene->Aircraft->Position.z = WheelZoom(Szene->Aircraft->Position.z, up, f.N3DZoominvertieren1->Checked());
    f.RefreshControls();
    f.RedrawViews();
}

} // namespace

void TForm1::OpenGLControl1MouseWheelUp() { WheelStep(*this, true); }
void TForm1::OpenGLControl1MouseWheelDown() { WheelStep(*this, false); }

void TForm1::OpenGLControl1DblClick()
{
    // Without an aircraft or with no wing there is nothing to pick.
    if (!Szene || !Szene->Aircraft || Szene->Aircraft->WingCount() == 0)
        return;
    TFLUGZEUG &a = *Szene->Aircraft;
    // When the picked number matches no panel, including NoPickName, nothing changes.
    const TPAN *panel = FindPanelByNumber(a, GLPickObject(LastMouseX, LastMouseY));
    if (!panel)
        return;
    a.CurrentWing = panel->WingIndex;
    TFLAECHE *wing = a.GetWing(panel->WingIndex);
    if (wing)
        wing->CurrentSegment = panel->SegmentIndex;
    // The segment tab opens only when both indices are valid.
    if (panel->WingIndex >= 0 && panel->SegmentIndex >= 0)
        PageControl2->SetActivePage(TabSheet6);
    if (wing) {
        // Keep the 2D marker on screen.
        const int oldX = MarkerX;
        CenterMarkerOnSegment();
        // For example, with a 500-wide box and a margin of 20, a marker centred at 490 lies past
        // 480; from an old position of 300 the offset moves by 300 - 490 = -190 and the marker is
        // centred again.
        if (MarkerX > PaintBox2->Width() - wing->ViewMargin || MarkerX < wing->ViewMargin) {
            wing->ViewOffsetX += oldX - MarkerX;
            CenterMarkerOnSegment();
        }
    }
    RefreshControls();
    RedrawViews();
    // The values window shows the picked surface; its change handler brings
    // the list up to date when the tab changes.
    if (Form8)
        Form8->TabControl1->setCurrentIndex(a.CurrentWing + 1);
}

// ---------------------------------------------------------------- switches

void TForm1::SpeedButton10Click()
{
    // Shared by the switch buttons and three forwarders: an undo step is recorded, then the
    // controls are refreshed and the views redrawn.
    PushUndoSnapshot();
    RefreshControls();
    RedrawViews();
}

void TForm1::SpeedButton20Click() { SpeedButton10Click(); }
void TForm1::SpeedButton25Click() { SpeedButton10Click(); }
void TForm1::SpeedButton6Click() { SpeedButton10Click(); }
// These two only redraw and record no undo step.
void TForm1::SpeedButton21Click() { RedrawViews(); }
void TForm1::CheckBox16Click() { RedrawViews(); }

void TForm1::SpeedButton1Click()
{
    // Without an aircraft the press is undone, so the button cannot show a state the model lacks.
    if (!Szene || !Szene->Aircraft) {
        SpeedButton1->SetDown(false);
        return;
    }
    // The model's flag is flipped, not the button's; Refresh3DControls takes the button's state
    // from the flag.
    Szene->Aircraft->OriginVisible = !Szene->Aircraft->OriginVisible;
    RefreshControls();
    RedrawViews();
}

void TForm1::Button24Click()
{
    if (!Szene || !Szene->Aircraft)
        return;
    TFLUGZEUG &a = *Szene->Aircraft;
    Form6->SetCaption(OutputText(1));
    Form6->Edit1->SetText(QString::fromStdString(FloatToStrFixed(a.MarkerLineLength, 0, 5, PlatformDecimalSeparator)));
    Form6->ShowModal();
    // A cancelled dialog leaves the length unchanged.
    if (!Form6->Cancelled) {
        try {
            a.MarkerLineLength = StrToFloatAny(Form6->Edit1->Text().toStdString());
            // The undo step is taken only after the text has parsed and the new length is stored.
            PushUndoSnapshot();
            RefreshControls();
            RedrawViews();
        } catch (const EConvertError &) {
            // Not a number: said so, and the length stays as it was.
            ShowTextDialog(2);
        }
    }
    // The caption is cleared so the shared dialog does not keep this title for its next use.
    Form6->SetCaption(QString());
}

void TForm1::CheckBox9Click()
{
    // While a calculation runs the box is disabled, and a click changes nothing.
    if (CalculationActive() || !Szene)
        return;
    Szene->CollectPanels();
    // PairMirrorCorners gets the box's state; during drawing, corners left without a MirrorPartner
    // are marked as large dots in the symmetry colour.
    PairMirrorCorners(Szene->Panels, CheckBox9->Checked());
    RedrawViews();
}
