// The 3D view of the real main window under the X server, with the example
// project: what the frame shows, picking, the double click, mouse steps,
// switches and letters.
#include "shell_fixture.h"

#include "CharTriangleList.h"
#include "Eingabeformular.h"
#include "Hauptfenster.h"
#include "Szene3D.h"
#include "T_FLAECHE.h"
#include "T_PAN.h"
#include "T_Szene.h"
#include "View3DMath.h"
#include "ValueList.h"
#include "ViewColours.h"
#include "Werteausgabe.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

QString PicturePath(const QString &name)
{
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots/";
    QDir().mkpath(folder);
    return folder + name + ".png";
}

class View3D : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SetupDefaultSurfaceFormat();
        EnsureAllForms();
        Form1->resize(1133, 670);
        Form1->Show();
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    }

    void SetUp() override
    {
        ASSERT_TRUE(OpenGLAvailable());
        const QString example = QStringLiteral(ZAV_SOURCE_DIR "/data/Beispiele/Segler.zor");
        Form1->SceneModified = false; // no question about the last test's changes
        Form1->OpenRecentProject(example);
        ASSERT_TRUE(Szene && Szene->Aircraft);
        ASSERT_GT(Szene->Aircraft->WingCount(), 1);
        for (TSpeedButton *b : Buttons())
            b->SetDown(false);
        Form1->SpeedButton10->SetDown(true);
        Form1->CheckBox9->SetChecked(false);
        Form1->OpenGLControl1->SetTag(0);
        Form1->RedrawViews();
        QTest::qWait(30);
    }

    static std::vector<TSpeedButton *> Buttons()
    {
        TForm1 *f = Form1;
        return {f->SpeedButton10, f->SpeedButton11, f->SpeedButton15, f->SpeedButton13, f->SpeedButton4,
                f->SpeedButton14, f->SpeedButton12, f->SpeedButton25, f->SpeedButton21, f->SpeedButton20,
                f->SpeedButton6};
    }

    static TOpenGLArea *Area() { return Form1->OpenGLControl1->Area(); }

    // A fresh frame, drawn now.
    static QImage Frame()
    {
        Form1->Prepare3DView();
        return Form1->OpenGLControl1->GrabFramebuffer();
    }

    // Where a model point appears in the view (widget pixels, y down), as
    // the frame's camera puts it.
    static std::optional<QPoint> Projected(const PUNKT3D &p)
    {
        TOpenGLArea *area = Area();
        area->makeCurrent();
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        gluPerspective(30.0, double(area->width()) / area->height(), 0.01, 32768.0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        ApplyCameraTransform(*Szene->Aircraft, false);
        GLdouble mv[16], pr[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, pr);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        const GLint vp[4] = {0, 0, area->width(), area->height()};
        GLdouble x, y, z;
        if (!gluProject(p.x, p.z, -p.y, mv, pr, vp, &x, &y, &z))
            return std::nullopt;
        const QPoint at(int(std::lround(x)), area->height() - 1 - int(std::lround(y)));
        if (!area->rect().adjusted(2, 2, -2, -2).contains(at))
            return std::nullopt;
        return at;
    }

    static PUNKT3D Centre(const TPAN &p)
    {
        PUNKT3D c;
        for (int i = 0; i < 4; ++i)
            c = c + 0.25 * p.GetCorner(i)->Position();
        return c;
    }

    static std::vector<TPAN *> WingPanels(int wing)
    {
        std::vector<TPAN *> out;
        for (const auto &row : Szene->Aircraft->GetWing(wing)->Panels.Rows)
            for (void *item : row)
                if (item)
                    out.push_back(static_cast<TPAN *>(item));
        return out;
    }

    // Whether the pixels around a point are all covered by a drawing.
    static bool Inside(const QImage &img, QPoint at)
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (img.pixelColor(at + QPoint(dx, dy)) == QColor(Qt::white))
                    return false;
        return true;
    }

    static bool Reddish(QColor c) { return c.red() > c.green() + 60 && c.red() > c.blue() + 60; }
    static bool Bluish(QColor c) { return c.blue() > c.red() + 40 && c.blue() > c.green() + 40; }
};

} // namespace

TEST_F(View3D, ShowsThePanelsInTheirColoursOnTheBackground)
{
    const QImage frame = Frame();
    ASSERT_FALSE(frame.isNull());
    frame.save(PicturePath("view3d_filled"));
    EXPECT_EQ(frame.pixelColor(frame.width() - 3, 3), QColor(Qt::white));

    // The wing's current segment in the marker colour, the others in the panel colour.
    TFLAECHE *wing = Szene->Aircraft->GetWing(0);
    Szene->Aircraft->CurrentWing = 0;
    wing->CurrentSegment = 1;
    const QImage marked = Frame();
    marked.save(PicturePath("view3d_current_segment"));
    int red = 0, blue = 0, seen = 0;
    for (TPAN *p : WingPanels(0)) {
        const auto at = Projected(Centre(*p));
        // Edges are left out: there the picture and the pick may differ by a pixel.
        if (!at || Form1->GLPickObject(at->x(), at->y()) != p->Number || !Inside(marked, *at))
            continue;
        ++seen;
        const QColor c = marked.pixelColor(*at);
        if (p->SegmentIndex == 1)
            blue += Bluish(c);
        else
            red += Reddish(c);
        if (p->SegmentIndex == 1 ? !Bluish(c) : !Reddish(c))
            ADD_FAILURE() << "panel " << p->Number << " segment " << p->SegmentIndex << " shows "
                          << c.name().toStdString();
    }
    EXPECT_GT(seen, int(WingPanels(0).size()) / 3) << "much of the wing is seen and picked";
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, 0);
}

TEST_F(View3D, PickAndDoubleClickSelectThePanelUnderTheMouse)
{
    Form1->SpeedButton6->SetDown(true); // the axes overlay is hit by every pick
    Form1->PageControl2->SetActivePage(Form1->TabSheet5);
    const QImage frame = Frame();
    frame.save(PicturePath("view3d_axes"));
    EXPECT_EQ(Form1->GLPickObject(Area()->width() - 3, 3), NoPickName);

    // A panel of the tail, on another segment than the current one.
    const int tail = 1;
    TPAN *target = nullptr;
    QPoint at;
    for (TPAN *p : WingPanels(tail)) {
        const auto c = Projected(Centre(*p));
        if (c && Form1->GLPickObject(c->x(), c->y()) == p->Number) {
            target = p;
            at = *c;
            break;
        }
    }
    ASSERT_NE(target, nullptr);
    Szene->Aircraft->CurrentWing = 0;
    // The values window is open on the whole aircraft's tab.
    Form8->Show();
    ASSERT_EQ(Form8->TabControl1->currentIndex(), 0);
    // A double click: a press, then the double-click event.
    auto doubleClick = [](QPoint p) {
        QTest::mouseClick(Area(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(Area(), Qt::LeftButton, {}, p);
    };
    doubleClick(at);
    EXPECT_EQ(Szene->Aircraft->CurrentWing, tail);
    EXPECT_EQ(Szene->Aircraft->GetWing(tail)->CurrentSegment, target->SegmentIndex);
    EXPECT_EQ(Form1->PageControl2->ActivePage(), Form1->TabSheet6);
    // The values window turns to the picked surface and lists its values.
    EXPECT_EQ(Form8->TabControl1->currentIndex(), tail + 1);
    EXPECT_EQ(Form8->Memo1->toPlainText().toStdString(),
              ValueListLines(*Szene->Aircraft, tail + 1, ResultsValid).join(QLatin1Char('\n')).toStdString());

    // A double click on the background changes nothing, the values window included.
    Szene->Aircraft->CurrentWing = 0;
    doubleClick(QPoint(Area()->width() - 3, 3));
    EXPECT_EQ(Szene->Aircraft->CurrentWing, 0);
    EXPECT_EQ(Form8->TabControl1->currentIndex(), tail + 1);
    Form8->Close();

    // The volume model hides the computation panels: its own panels are hit.
    Form1->SpeedButton20->SetDown(true);
    Form1->Prepare3DView();
    const int name = Form1->GLPickObject(at.x(), at.y());
    EXPECT_NE(name, target->Number);
    const TPAN *hit = FindPanelByNumber(*Szene->Aircraft, name);
    ASSERT_NE(hit, nullptr);
    bool volume = false;
    for (const auto &row : Szene->Aircraft->GetWing(hit->WingIndex)->VolumePanels.Rows)
        for (void *item : row)
            volume = volume || item == hit;
    EXPECT_TRUE(volume);
    Frame().save(PicturePath("view3d_volume"));
}

TEST_F(View3D, ProjectOpenedAtStartShowsItsSwitchesAndFitsTheView)
{
    // The example project keeps the axes and the segment edge marks on. Open
    // it as the program start does, which redraws nothing itself.
    Form1->SpeedButton6->SetDown(false);
    Form1->SpeedButton4->SetDown(false);
    Form1->RedrawViews();
    ASSERT_FALSE(Szene->ShowAxes);
    Form1->CommandLineProject = QStringLiteral(ZAV_SOURCE_DIR "/data/Beispiele/Segler.zor");
    Form1->OpenCommandLineProject();
    EXPECT_TRUE(Form1->SpeedButton6->Down());
    EXPECT_TRUE(Szene->ShowAxes);
    EXPECT_TRUE(Szene->Aircraft->ShowSegmentEdges);
    const QImage frame = Form1->OpenGLControl1->GrabFramebuffer();
    frame.save(PicturePath("view3d_example"));
    int arrows = 0;
    for (int y = frame.height() - 100; y < frame.height(); ++y)
        for (int x = 0; x < 100; ++x)
            arrows += Reddish(frame.pixelColor(x, y));
    EXPECT_GT(arrows, 20) << "the axes overlay is drawn";

    // The stored camera shows the whole glider: every panel corner lies
    // inside the view.
    int corners = 0;
    for (int w = 0; w < Szene->Aircraft->WingCount(); ++w)
        for (TPAN *p : WingPanels(w))
            for (int i = 0; i < 4; ++i) {
                ++corners;
                if (!Projected(p->GetCorner(i)->Position()))
                    ADD_FAILURE() << "corner " << i << " of panel " << p->Number << " is outside the view";
            }
    EXPECT_GT(corners, 100);
}

TEST_F(View3D, MouseTurnsPansAndZoomsTheCamera)
{
    TFLUGZEUG &a = *Szene->Aircraft;
    const PUNKT3D angles = a.ViewAngles, pos = a.Position;
    const QPoint start(200, 200);
    QTest::mousePress(Area(), Qt::LeftButton, {}, start);
    QTest::mouseMove(Area(), start + QPoint(7, -3));
    QTest::mouseRelease(Area(), Qt::LeftButton, {}, start + QPoint(7, -3));
    EXPECT_DOUBLE_EQ(a.ViewAngles.y, angles.y + 7);
    EXPECT_DOUBLE_EQ(a.ViewAngles.x, angles.x - 3);
    EXPECT_EQ(HelpPage, QStringLiteral("012.html"));

    // The first move after opening a project is ignored.
    Form1->OpenGLControl1->SetTag(1);
    QTest::mousePress(Area(), Qt::LeftButton, {}, start);
    QTest::mouseMove(Area(), start + QPoint(20, 0));
    QTest::mouseRelease(Area(), Qt::LeftButton, {}, start + QPoint(20, 0));
    EXPECT_DOUBLE_EQ(a.ViewAngles.y, angles.y + 7);
    EXPECT_EQ(Form1->OpenGLControl1->Tag(), 0);

    QTest::mousePress(Area(), Qt::RightButton, {}, start);
    QTest::mouseMove(Area(), start + QPoint(40, 0));
    QTest::mouseRelease(Area(), Qt::RightButton, {}, start + QPoint(40, 0));
    EXPECT_NEAR(a.Position.x, pos.x + 40.0 / 400.0 * std::max(std::abs(pos.z), 0.4), 1e-12);

    const double z = a.Position.z;
    QWheelEvent down(QPointF(start), Area()->mapToGlobal(QPointF(start)), {}, QPoint(0, -120), Qt::NoButton, {},
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Area(), &down);
    EXPECT_DOUBLE_EQ(a.Position.z, WheelZoom(z, false, Form1->N3DZoominvertieren1->Checked()));
}

TEST_F(View3D, DecorationsAndLettersAndTheirSwitches)
{
    ASSERT_TRUE(LetteringAvailable);
    TFLUGZEUG &a = *Szene->Aircraft;
    a.Alpha = 3.0;
    a.Beta = -2.5;
    for (TSpeedButton *b : {Form1->SpeedButton12, Form1->SpeedButton4, Form1->SpeedButton6})
        b->SetDown(true);
    const QImage lettered = Frame();
    lettered.save(PicturePath("view3d_free_stream"));

    // The font flag off: the lists are not built.
    OglFontFlag = false;
    Area()->makeCurrent();
    Form1->OpenGLControl1Init();
    EXPECT_EQ(CharTriangleList.ListBase, 0u);
    const QImage plain = Frame();
    plain.save(PicturePath("view3d_no_letters"));
    OglFontFlag = true;
    Area()->makeCurrent();
    Form1->OpenGLControl1Init();
    ASSERT_GT(CharTriangleList.ListBase, 0u);
    EXPECT_EQ(Frame(), lettered);

    // The letters leave pixels; without them the overlay's arrows remain.
    int differ = 0, arrows = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            differ += lettered.pixel(x, y) != plain.pixel(x, y);
    for (int y = plain.height() - 100; y < plain.height(); ++y)
        for (int x = 0; x < 100; ++x)
            arrows += Reddish(plain.pixelColor(x, y));
    EXPECT_GT(differ, 50);
    EXPECT_GT(arrows, 20);

    // Wire frame, with bound vortices and normals.
    for (TSpeedButton *b : Buttons())
        b->SetDown(false);
    Form1->SpeedButton15->SetDown(true);
    Form1->SpeedButton14->SetDown(true);
    const QImage wire = Frame();
    wire.save(PicturePath("view3d_wire_frame"));
    EXPECT_NE(wire, plain);
}

TEST_F(View3D, MomentDirectionsAreDrawnOnlyWhileTheResultsHold)
{
    // After a change of the model the arrows of the last calculation stayed,
    // showing its signs for a model they no longer belonged to.
    TFLUGZEUG &a = *Szene->Aircraft;
    Form1->SpeedButton21->SetDown(true);
    a.MomentDirections = {1, 1, 1};
    ResultsValid = true;
    const QImage none = Frame();
    a.MomentDirections = {1, 2, 0};
    const QImage drawn = Frame();
    EXPECT_NE(drawn, none);
    ResultsValid = false;
    EXPECT_EQ(Frame(), none);
    Form1->SpeedButton21->SetDown(false);
}

TEST_F(View3D, DisplayButtonsMakeAnUndoStepButTheOriginButtonDoesNot)
{
    ASSERT_FALSE(Form1->Button32->isEnabled());
    Form1->SpeedButton1->Click(); // "NP"
    EXPECT_FALSE(Szene->Aircraft->OriginVisible);
    EXPECT_FALSE(Form1->SpeedButton1->Down());
    EXPECT_FALSE(Form1->Button32->isEnabled());

    Form1->SpeedButton13->Click();
    EXPECT_TRUE(Form1->SpeedButton13->Down());
    EXPECT_TRUE(Form1->Button32->isEnabled());
    // The toggle is part of the snapshot: undo brings the button back up.
    Form1->Button32->click();
    EXPECT_FALSE(Form1->SpeedButton13->Down());
    Form1->Button27->click();
    EXPECT_TRUE(Form1->SpeedButton13->Down());
}

TEST_F(View3D, MarkingLineLengthFromTheInputBox)
{
    TFLUGZEUG &a = *Szene->Aircraft;
    struct Case {
        const char *typed;
        bool ok;
        double expected;
        bool message;
    } cases[] = {{"0,08", true, 0.08, false}, {"0.2", false, 0.08, false}, {"zwei", true, 0.08, true}};
    for (const Case &c : cases) {
        QString preset;
        bool messageShown = false;
        WhenModal([&](QWidget *w) {
            auto *box = qobject_cast<TForm6 *>(w);
            ASSERT_NE(box, nullptr);
            preset = box->Edit1->Text();
            box->Edit1->SetText(QString::fromUtf8(c.typed));
            // The message comes once the input box has gone.
            std::function<void(QWidget *)> answer = [&](QWidget *m) {
                if (m == Form6) {
                    WhenModal(answer);
                    return;
                }
                messageShown = true;
                m->close();
            };
            if (c.message)
                WhenModal(answer);
            (c.ok ? box->Button1 : box->Button2)->Click();
        });
        Form1->Button24->Click();
        EXPECT_DOUBLE_EQ(a.MarkerLineLength, c.expected) << c.typed;
        EXPECT_EQ(messageShown, c.message) << c.typed;
        EXPECT_TRUE(Form6->Caption().isEmpty());
        EXPECT_TRUE(preset.startsWith(QStringLiteral("0"))) << preset.toStdString();
    }
}

TEST_F(View3D, SymmetryCheckMarksTheUnpairedCornersOnlyWhileChecked)
{
    Form1->CheckBox9->SetChecked(true);
    int unpaired = 0;
    for (TPAN *p : Szene->Panels)
        for (auto &c : p->Corners)
            unpaired += c->MirrorPartner == nullptr;
    // The example's wing and tail are mirrored; the fin stands on the plane.
    EXPECT_EQ(unpaired, 0);
    const QImage checked = Frame();

    // Half of the wing without its mirror shows its corners.
    TFLAECHE *wing = Szene->Aircraft->GetWing(0);
    std::vector<TPAN *> half;
    for (const auto &row : wing->Panels.Rows)
        for (void *item : row)
            if (item && static_cast<TPAN *>(item)->GetCorner(0)->Y > 0.01)
                half.push_back(static_cast<TPAN *>(item));
    PairMirrorCorners(half, true);
    const QImage marks = Frame();
    marks.save(PicturePath("view3d_symmetry_check"));
    int magenta = 0;
    for (int y = 0; y < marks.height(); ++y)
        for (int x = 0; x < marks.width(); ++x) {
            const QColor c = marks.pixelColor(x, y);
            magenta += c.red() > 200 && c.blue() > 200 && c.green() < 80;
        }
    EXPECT_GT(magenta, 100);
    EXPECT_NE(marks, checked);

    Form1->CheckBox9->SetChecked(false);
    for (TPAN *p : Szene->Panels)
        for (auto &c : p->Corners)
            ASSERT_EQ(c->MirrorPartner, c.get());

    // A rebuilt panel system unchecks the box.
    Form1->CheckBox9->SetChecked(true);
    Szene->Aircraft->PreparePanelSystem();
    EXPECT_FALSE(Form1->CheckBox9->Checked());
}

TEST_F(View3D, TheMainWindowWithItsGroup)
{
    EXPECT_TRUE(Form1->grab().save(PicturePath("view3d_main_window")));
    EXPECT_TRUE(Form1->GroupBox5->grab().save(PicturePath("view3d_group")));
}

TEST_F(View3D, TheFarWakeElementIsNeverDrawn)
{
    // One panel without a face, looked at from above: a wake element of
    // length 99997 to the right, the far element of 99999 to the left.
    TSZENE scene;
    scene.Aircraft = std::make_unique<TFLUGZEUG>();
    TFLUGZEUG &a = *scene.Aircraft;
    a.Position = {0, 0, 2};
    a.ViewAngles = {0, 0, 0};
    auto *wing = new TFLAECHE(0);
    auto *panel = new TPAN;
    panel->Side = 0;
    panel->DisplayFlags[4] = 1;
    for (double dx : {99997.0, -99999.0}) {
        auto w = std::make_unique<TWirbel>();
        w->Kind = 3;
        w->Color = {0.0f, 0.0f, 0.0f, 1.0f};
        w->StartPoint = {dx > 0 ? 0.05 : -0.05, 0, 0};
        w->EndPoint = {w->StartPoint.x + dx, 0, 0};
        panel->TrailingLeft.push_back(std::move(w));
    }
    wing->Panels.SetItem(0, 0, panel);
    a.AddWing(wing);

    TSZENE *saved = Szene;
    Szene = &scene;
    const QImage frame = Form1->OpenGLControl1->GrabFramebuffer();
    Szene = saved;
    frame.save(PicturePath("view3d_wake_far_element"));
    auto dark = [&](int x) {
        for (int y = frame.height() / 2 - 3; y <= frame.height() / 2 + 3; ++y)
            if (frame.pixelColor(x, y).value() < 200)
                return true;
        return false;
    };
    EXPECT_TRUE(dark(frame.width() * 3 / 4));
    EXPECT_FALSE(dark(frame.width() / 4));
}

TEST_F(View3D, PanelsDrawnInPassesLookAsDrawnOneByOne)
{
    // The frame draws the wire frames' backgrounds and outlines of all
    // panels first; drawn panel after panel the picture is the same.
    TFLUGZEUG &a = *Szene->Aircraft;
    a.OriginVisible = false;
    Form1->CheckBox16->SetChecked(false);
    TOpenGLControl *view = Form1->OpenGLControl1;
    const TNotifyEvent paint = view->OnPaint;
    TRender3DEnv env;
    env.Background = BackgroundColour;
    env.SymmetryColour = SymmetryCheckColour;
    env.VortexColour = VortexColour;
    auto oneByOne = [&] {
        TViewport3D viewport;
        RenderFrame(nullptr, env, Area()->width(), Area()->height(), viewport);
        glPushMatrix();
        ApplyCameraTransform(a, false);
        for (const auto &wing : a.Wings)
            for (const auto &row : wing->Panels.Rows)
                for (void *item : row)
                    if (item)
                        RenderPanel(*static_cast<TPAN *>(item), a.MarkerLineLength, env);
        glPopMatrix();
    };
    struct Case {
        const char *Name;
        std::vector<TSpeedButton *> Down;
    };
    const Case cases[] = {
        {"filled with vortices", {Form1->SpeedButton10, Form1->SpeedButton15, Form1->SpeedButton14}},
        {"wire frame", {}},
        {"wire frame with vortices and normals", {Form1->SpeedButton15, Form1->SpeedButton14}},
        {"wire frame with hidden lines", {Form1->SpeedButton11, Form1->SpeedButton15}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        for (TSpeedButton *b : Buttons())
            b->SetDown(false);
        for (TSpeedButton *b : c.Down)
            b->SetDown(true);
        const QImage batched = Frame();
        view->OnPaint = oneByOne;
        const QImage reference = view->GrabFramebuffer();
        view->OnPaint = paint;
        ASSERT_EQ(batched.size(), reference.size());
        // Where a vortex piece lies exactly on a panel edge, the line drawn
        // last shows: panel by panel the next panel's outline, in passes the
        // vortex. Nothing else may differ, but for a few pixels of an outline
        // where it meets a neighbour's face or vortex at the same depth: the
        // same three at the root turned up in some runs under heavy load.
        // The outline colour as the frame buffer holds it (to the rounding of 8 bits).
        const auto isOutline = [](QRgb p) {
            return std::abs(qRed(p) - PanelColour[0] * 255.0) <= 1.0 &&
                   std::abs(qGreen(p) - PanelColour[1] * 255.0) <= 1.0 &&
                   std::abs(qBlue(p) - PanelColour[2] * 255.0) <= 1.0;
        };
        int differ = 0, drawn = 0, outlineOnly = 0;
        for (int y = 0; y < batched.height(); ++y)
            for (int x = 0; x < batched.width(); ++x) {
                drawn += reference.pixelColor(x, y) != QColor(Qt::white);
                if (batched.pixel(x, y) == reference.pixel(x, y))
                    continue;
                ++differ;
                if (batched.pixelColor(x, y) == QColor(Qt::red))
                    continue;
                if (isOutline(batched.pixel(x, y)) && ++outlineOnly <= 5)
                    continue;
                ADD_FAILURE() << "at " << x << ", " << y << ": " << batched.pixelColor(x, y).name().toStdString()
                              << " instead of " << reference.pixelColor(x, y).name().toStdString();
            }
        EXPECT_GT(drawn, 1000);
        EXPECT_LT(differ, drawn / 100);
    }
    a.OriginVisible = true;
}
