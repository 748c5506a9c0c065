// Working the 2D view: the toggles of the group "2D", the marker bar with its
// field and readout, pan and zoom with their repeat while held, the shape of
// the auxiliary circulation curve, and the mouse in the view.
#include "Hauptfenster.h"

#include "DragObject.h"
#include "Eingabeformular.h"
#include "OutsideTools.h"
#include "Skalierfenster.h"
#include "T_FLAECHE.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"
#include "View2D.h"
#include "View2DMarker.h"
#include "Werteausgabe.h"

#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextBlock>

namespace {


bool HasWing() { return SceneAircraft() && SceneAircraft()->WingCount() > 0; }

// The marker's metres from its pixel on the current mapping, clamped.
void RederiveMarker(TFLAECHE &w) { SetMarkerFromPixel(w, MarkerX, MarkerY); }

// Makes the segment under the marker the wing's current one.
void SelectSegmentAtMarker(TFLAECHE &w)
{
    int segment = 0, strip = 0;
    w.FindSectionAt(w.MarkerPosition, segment, strip);
    w.CurrentSegment = segment;
}

} // namespace

void TForm1::Connect2DGroup()
{
    for (TSpeedButton *b : {SpeedButton17, SpeedButton18, SpeedButton35, SpeedButton36, SpeedButton22, SpeedButton23,
                            SpeedButton24, SpeedButton3, SpeedButton44, SpeedButton5, SpeedButton2, SpeedButton39,
                            SpeedButton40, SpeedButton16, SpeedButton43})
        b->OnClick = [this] { Toggle2DClick(); };
    SpeedButton19->OnClick = [this] { SpeedButton19Click(); };
    for (TCheckBox *c : {CheckBox13, CheckBox10})
        c->OnClick = [this] { Toggle2DClick(); };
    SpeedButton45->OnClick = [this] { SpeedButton45Click(); };
    SpeedButton41->OnClick = [this] { SpeedButton41Click(); };
    SpeedButton42->OnClick = [this] { SpeedButton42Click(); };
    SpeedButton28->OnClick = [this] { SpeedButton28Click(); };
    SpeedButton29->OnClick = [this] { SpeedButton29Click(); };
    SpeedButton30->OnClick = [this] { SpeedButton30Click(); };
    SpeedButton31->OnClick = [this] { SpeedButton31Click(); };
    SpeedButton32->OnClick = [this] { SpeedButton32Click(); };
    SpeedButton33->OnClick = [this] { SpeedButton33Click(); };
    SpeedButton34->OnClick = [this] { SpeedButton34Click(); };
    for (TSpeedButton *b : {SpeedButton28, SpeedButton29, SpeedButton30, SpeedButton31, SpeedButton32, SpeedButton33}) {
        connect(b, &QAbstractButton::pressed, this, [this, b] { SpeedButton32MouseDown(b); });
        connect(b, &QAbstractButton::released, this, [this, b] { SpeedButton32MouseUp(b); });
    }
    Timer1->OnTimer = [this] { Timer1Timer(); };
    CheckBox8->OnClick = [this] { CheckBox8Click(); };
    // The field names its unit until the first wing's position replaces it.
    Edit65->SetText(QStringLiteral("Pos.Y [m]"));
    Edit65->SetHint(QStringLiteral("Position des Markierungsbalkens in m festlegen"));
    Edit65->OnExit = [this] { Edit65Exit(); };
    Edit65->OnKeyDown = [this](int &Key, TShiftState Shift) { Edit65KeyDown(Key, Shift); };
    UpDown2->OnClick = [this](TUDBtnType b) { UpDown2Click(b); };

    // The 3D picture's two buttons sit at the end of the 3D group's first row.
    auto command = [this](const char *name, const QString &caption, const QString &hint, int x) {
        auto *b = new TSpeedButton(GroupBox5, QString::fromLatin1(name), caption);
        b->SetHint(hint);
        b->setCheckable(false);
        b->setGeometry(x, 46, 25, 24);
        return b;
    };
    SpeedButton37 = command("SpeedButton37", QStringLiteral("S"), QStringLiteral("3D-Grafik_speichern unter"), 266);
    SpeedButton38 = command("SpeedButton38", QStringLiteral("Z"),
                            QStringLiteral("3D-Grafik in die Zwischenablage kopieren"), 292);
    SpeedButton37->OnClick = [this] { SpeedButton37Click(); };
    SpeedButton38->OnClick = [this] { SpeedButton38Click(); };
}

// ---------------------------------------------------------------- toggles

void TForm1::Toggle2DClick()
{
    RefreshControls();
    RedrawViews();
}

void TForm1::SpeedButton19Click()
{
    RedrawViews();
    RefreshControls();
}

// ---------------------------------------------------------------- marker

void TForm1::CenterMarkerOnSegment()
{
    if (TFLAECHE *w = Compute2DViewGeometry())
        CenterMarkerOn(*w, MarkerX, MarkerY);
}

void TForm1::RebuildValueListAtMarker()
{
    if (!Form8 || !Form8->isVisible())
        return;
    Form8->FollowCurrentWing();
    Form8->BuildValueList();
    TFLAECHE *w = SceneCurrentWing();
    if (!w || !ResultsValid)
        return;
    int segment = 0, k = 0;
    w->FindSectionAt(w->MarkerPosition, segment, k);
    const int line = StripLineIndex(Form8->Memo1->toPlainText().split(QLatin1Char('\n')), k);
    if (line >= 0) {
        // The strip's own line, selected and scrolled into view from its
        // start (the cursor at the line's start keeps the strip number in
        // sight on a list wider than the window).
        QTextCursor cursor(Form8->Memo1->document()->findBlockByNumber(line));
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        Form8->Memo1->setTextCursor(cursor);
        Form8->Memo1->ensureCursorVisible();
    }
}

void TForm1::UpdateMarkerReadout()
{
    TFLAECHE *w = SceneCurrentWing();
    if (!w)
        return;
    Edit43->SetText(QString());
    Edit65->SetEnabled(true);
    // A position being typed stays: the field is the one left enabled while a
    // calculation runs, whose refreshes rewrote it under the typing.
    Edit65->SetTextUnlessTyped(
        QString::fromStdString(FloatToStrFixed(w->MarkerPosition, 0, 5, PlatformDecimalSeparator)));
    Edit65->repaint();
    UpDown2->setEnabled(true);
    int segment = 0, k = 0;
    w->FindSectionAt(w->MarkerPosition, segment, k);
    TReadoutCurves curves;
    curves.Gamma = SpeedButton3->Down();
    curves.Ca = SpeedButton5->Down();
    curves.Cwi = SpeedButton2->Down();
    curves.Cwv = SpeedButton39->Down();
    curves.Cwg = SpeedButton40->Down();
    curves.AlphaI = SpeedButton16->Down();
    curves.Re = SpeedButton19->Down();
    Edit43->SetText(MarkerReadout(*w, *SceneAircraft(), k, ResultsValid, curves, PlatformDecimalSeparator,
                                  [this](int n) { return OutputText(n); }));
    Edit43->repaint();
}

void TForm1::MoveMarkerTo(int X, int Y, int &segment)
{
    TFLAECHE *w = SceneCurrentWing();
    MarkerX = X;
    MarkerY = Y;
    SetMarkerFromPixel(*w, X, Y);
    RedrawViews();
    int strip = 0;
    w->FindSectionAt(w->MarkerPosition, segment, strip);
}

QMimeData *TForm1::BeginSegmentDrag(int X, int Y)
{
    TFLAECHE *w = SceneCurrentWing();
    if (!w)
        return nullptr;
    int segment = 0;
    MoveMarkerTo(X, Y, segment);
    // The readout follows the bar, so it names the strip being dragged.
    RefreshControls();
    TSEGMENT *dragged = w->GetSegment(segment);
    return dragged ? BeginObjectDrag(SegmentDragKind, dragged) : nullptr;
}

void TForm1::PaintBox2MouseDown(Qt::MouseButton Button, TShiftState, int X, int Y)
{
    if (!HasWing())
        return;
    TFLAECHE *w = SceneCurrentWing();
    if (!w)
        return;
    // Each button held runs its branch, both when both are held.
    const Qt::MouseButtons held = QGuiApplication::mouseButtons() | Button;
    QMimeData *drag = (held & Qt::RightButton) ? BeginSegmentDrag(X, Y) : nullptr;
    if (held & Qt::LeftButton) {
        int segment = 0;
        MoveMarkerTo(X, Y, segment);
        if (segment != w->CurrentSegment) {
            w->CurrentSegment = segment;
            RedrawViews();
        }
        RefreshControls();
        if (Form8)
            Form8->TabControl1->setCurrentIndex(SceneAircraft()->CurrentWing + 1);
    }
    if (drag && CalculationActive()) {
        // The tables that take the drop are closed while a calculation
        // runs, and the drag's own event loop, entered from the
        // calculation's message processing, held the calculation until the
        // drop. The bar has moved; there is no drag.
        delete drag;
        EndObjectDrag();
        drag = nullptr;
    }
    if (drag) {
        // The drag starts at once, without waiting for the pointer to move.
        // It runs its own event loop until the drop (or its cancel), so it
        // comes after the left button's selection; Qt frees the QDrag and
        // its data when it ends.
        auto *d = new QDrag(PaintBox2);
        d->setMimeData(drag);
        d->exec(Qt::CopyAction);
        EndObjectDrag();
    }
}

void TForm1::PaintBox2MouseMove(TShiftState, int X, int Y)
{
    HelpPage = QStringLiteral("015.html");
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton) || !HasWing())
        return;
    TFLAECHE *w = SceneCurrentWing();
    if (!w)
        return;
    int segment = 0;
    MoveMarkerTo(X, Y, segment);
    if (segment != w->CurrentSegment) {
        w->CurrentSegment = segment;
        RedrawViews();
    }
    RefreshControls();
}

void TForm1::PaintBox2DblClick()
{
    TFLUGZEUG *a = SceneAircraft();
    if (!a || a->CurrentWing < 0 || !SceneCurrentWing() || SceneCurrentWing()->CurrentSegment < 0)
        return;
    PageControl2->SetActivePage(TabSheet6);
}

bool TForm1::Edit65Exit()
{
    if (!Edit65->Modified())
        return true;
    TFLAECHE *w = SceneCurrentWing();
    if (!w)
        return true;
    double y;
    try {
        y = StrToFloatAny(Edit65->Text().toStdString());
    } catch (const EConvertError &) {
        ShowTextDialog(2);
        Edit65->setFocus();
        return false;
    }
    Edit65->SetModified(false);
    Compute2DViewGeometry();
    TypeMarkerPosition(*w, y, PaintBox2->width(), MarkerX);
    SelectSegmentAtMarker(*w);
    RedrawViews();
    RefreshControls();
    return true;
}

void TForm1::Edit65KeyDown(int &Key, TShiftState)
{
    if (Key == 13)
        Edit65Exit();
}

void TForm1::UpDown2Click(TUDBtnType Button)
{
    double y;
    try {
        y = StrToFloatAny(Edit65->Text().toStdString());
    } catch (const EConvertError &) {
        // A text that is no number: said so, and nothing moves.
        ShowTextDialog(2);
        return;
    }
    y += Button == TUDBtnType::btNext ? SpinStep : -SpinStep;
    Edit65->SetText(PlatformNumberText(y));
    Edit65->SetModified(true);
    Edit65Exit();
}

// ---------------------------------------------------------------- auxiliary curve

void TForm1::SpeedButton45Click()
{
    TFLAECHE *w = SceneCurrentWing();
    if (!w)
        return;
    Form6->SetCaption(OutputText(237));
    Form6->Edit1->SetText(QString::fromStdString(FloatToStrFixed(w->CirculationPreset, 0, 5, PlatformDecimalSeparator)));
    Form6->ShowModal();
    if (!Form6->Cancelled) {
        try {
            w->CirculationPreset = StrToFloatAny(Form6->Edit1->Text().toStdString());
            PushUndoSnapshot();
            RefreshControls();
            RedrawViews();
        } catch (const EConvertError &) {
            // Not a number: said so, and the exponent stays as it was.
            ShowTextDialog(2);
        }
    }
    Form6->SetCaption(QString());
}

// ---------------------------------------------------------------- pan and zoom

namespace {

// After a pan: the wing's mapping anew, the marker's metres from its pixel on
// it, and the same view for every wing when "alle Flügel" is on.
void Reframe(TForm1 &f, TFLAECHE &w)
{
    f.Compute2DViewGeometry();
    RederiveMarker(w);
    if (f.CheckBox8->Checked())
        f.Apply2DViewToAllWings();
}

// Pans the current wing sideways by dx pixels when the marker is far enough
// from the border the drawing moves to, then makes the segment under the
// marker current and takes the marker's metres from its (unchanged) pixel.
void PanSideways(TForm1 &f, int dx)
{
    TFLAECHE *w = SceneCurrentWing();
    if (!w)
        return;
    const bool room = dx > 0 ? MarkerX < f.PaintBox2->width() - w->ViewCentring[0] - 25
                             : w->ViewCentring[0] + 25 < MarkerX;
    if (room) {
        w->ViewOffsetX += dx;
        f.RedrawViews();
    }
    SelectSegmentAtMarker(*w);
    Reframe(f, *w);
    f.RedrawViews();
    f.RefreshControls();
}

void PanUpDown(TForm1 &f, int dy)
{
    TFLAECHE *w = SceneCurrentWing();
    if (!w)
        return;
    w->ViewOffsetY += dy;
    Reframe(f, *w);
    f.RefreshControls();
    f.RedrawViews();
}

// Zooms about the wing point under the marker: it stays under the marker.
void Zoom(TForm1 &f, double step)
{
    TFLAECHE *w = SceneCurrentWing();
    if (!w)
        return;
    w->ViewZoom = std::max(0.1, w->ViewZoom + step);
    f.Compute2DViewGeometry();
    const double s = w->ViewScale;
    if (s > 0.0) {
        const double y = (MarkerX - w->ViewOrigin[0]) / s, x = (MarkerY - w->ViewOrigin[1]) / s;
        w->ViewOffsetX -= PixelOf((w->MarkerPosition - y) * s);
        w->ViewOffsetY -= PixelOf((w->MarkerFromPixel - x) * s);
        // The wings that share the view take the marker's point from the
        // corrected mapping: from the one before, every zoom step moved the
        // point (and the readout) away from the bar.
        f.Compute2DViewGeometry();
    }
    if (f.CheckBox8->Checked())
        f.Apply2DViewToAllWings();
    f.RedrawViews();
    f.RefreshControls();
}

} // namespace

void TForm1::SpeedButton28Click() { PanSideways(*this, 25); }
void TForm1::SpeedButton29Click() { PanSideways(*this, -25); }
void TForm1::SpeedButton30Click() { PanUpDown(*this, -25); }
void TForm1::SpeedButton31Click() { PanUpDown(*this, 25); }
void TForm1::SpeedButton32Click() { Zoom(*this, 0.1); }
void TForm1::SpeedButton33Click() { Zoom(*this, -0.1); }

void TForm1::SpeedButton34Click()
{
    TFLAECHE *w = SceneCurrentWing();
    if (!w)
        return;
    w->ViewZoom = 1.0;
    w->ViewOffsetX = 0;
    w->ViewOffsetY = 0;
    CenterMarkerOnSegment();
    if (CheckBox8->Checked())
        Apply2DViewToAllWings();
    RefreshControls();
    RedrawViews();
}

void TForm1::SpeedButton32MouseDown(TSpeedButton *Sender)
{
    Sender->SetTag(1);
    Timer1->setInterval(200);
    Timer1->SetEnabled(true);
}

void TForm1::SpeedButton32MouseUp(TSpeedButton *Sender)
{
    Timer1->SetEnabled(false);
    Sender->SetTag(0);
}

void TForm1::Timer1Timer()
{
    const std::pair<TSpeedButton *, void (TForm1::*)()> commands[] = {
        {SpeedButton28, &TForm1::SpeedButton28Click}, {SpeedButton29, &TForm1::SpeedButton29Click},
        {SpeedButton30, &TForm1::SpeedButton30Click}, {SpeedButton31, &TForm1::SpeedButton31Click},
        {SpeedButton32, &TForm1::SpeedButton32Click}, {SpeedButton33, &TForm1::SpeedButton33Click}};
    for (const auto &[button, command] : commands)
        if (button->Tag() == 1)
            (this->*command)();
    Timer1->setInterval(std::max(20, Timer1->interval() - 20));
}

void TForm1::CheckBox8Click()
{
    if (CheckBox8->Checked())
        Apply2DViewToAllWings();
    RedrawViews();
    RefreshControls();
}
