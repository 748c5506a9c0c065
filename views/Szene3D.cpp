#include "Szene3D.h"

#include "CalcObserver.h"
#include "CharTriangleList.h"
#include "GLPrimitives.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_LIST2D.h"
#include "T_PAN.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"
#include "View3DMath.h"
#include "VortexLattice.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <vector>

namespace {

void Colour(const RGBAColor &c) { glColor3f(c[0], c[1], c[2]); }

RGBAColor Inverse(const RGBAColor &c) { return {1.0f - c[0], 1.0f - c[1], 1.0f - c[2], 1.0f}; }

void Line(const PUNKT3D &a, const PUNKT3D &b)
{
    glBegin(GL_LINES);
    MappedVertex(a);
    MappedVertex(b);
    glEnd();
}

// A line in drawing coordinates.
void DrawingLine(const PUNKT3D &a, const PUNKT3D &b)
{
    glBegin(GL_LINES);
    glVertex3d(a.x, a.y, a.z);
    glVertex3d(b.x, b.y, b.z);
    glEnd();
}

void Point(const PUNKT3D &p, float size)
{
    glPointSize(size);
    glBegin(GL_POINTS);
    MappedVertex(p);
    glEnd();
    glPointSize(1.0f);
}

void Text(const TRender3DEnv &env, const std::string &text)
{
    if (env.Letters)
        DrawText3D(*env.Letters, text);
}

// ---------------------------------------------------------------- decorations

void DrawOrigin(const TFLUGZEUG &a, const TRender3DEnv &env)
{
    const double L = a.MarkerLineLength;
    glLoadName(NoPickName);
    Colour(Inverse(env.Background));
    DrawingLine({-L, 0, 0}, {L, 0, 0});
    DrawingLine({0, -L, 0}, {0, L, 0});
    DrawingLine({0, 0, -L}, {0, 0, L});
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    const double h = L / 5.0;
    struct TFace {
        double nx, ny, nz;
    };
    // Each face: its outward normal; the corners follow from it.
    for (const TFace f : {TFace{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}) {
        // Two axes spanning the face.
        const PUNKT3D n{f.nx, f.ny, f.nz};
        const PUNKT3D u = n.x != 0 ? PUNKT3D{0, 1, 0} : PUNKT3D{1, 0, 0};
        PUNKT3D v;
        CrossPunkt3D(v, n, u);
        glBegin(GL_QUADS);
        glNormal3d(n.x, n.y, n.z);
        for (const auto &[su, sv] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
            const PUNKT3D p = h * n + (h * su) * u + (h * sv) * v;
            glVertex3d(p.x, p.y, p.z);
        }
        glEnd();
    }
}

void DrawSegmentEdgeMarks(const TFLUGZEUG &a, const TRender3DEnv &env)
{
    const double L = a.MarkerLineLength;
    glLoadName(NoPickName);
    Colour(Inverse(env.Background));
    for (const auto &wing : a.Wings) {
        if (!wing->Visible)
            continue;
        int row = 0;
        for (const auto &segment : wing->Segments) {
            if (const TPAN *p = wing->Panels.Get<TPAN>(row, 0)) {
                const PUNKT3D c = p->GetCorner(3)->Position();
                Line(c, {c.x - L, c.y, c.z});
            }
            // A segment of 0 strips has one, as the panel generation makes it.
            const int k = std::max(1, int(segment->SpanwisePanels));
            if (const TPAN *p = wing->Panels.Get<TPAN>(row + k - 1, 0)) {
                const PUNKT3D c = p->GetCorner(2)->Position();
                Line(c, {c.x - L, c.y, c.z});
            }
            row += k;
        }
    }
}

// The arc from 0 to a positive angle in steps of 5 degrees, from a negative
// one to 0 in steps of 1.
void AngleArc(double angle, double radius)
{
    if (angle > 0.0)
        DrawAngleArc(0, angle, 5, radius);
    else
        DrawAngleArc(angle, 0, 1, radius);
}

void DrawFreeStream(const TFLUGZEUG &a, const TRender3DEnv &env)
{
    const double L = a.MarkerLineLength;
    glLoadName(NoPickName);
    glDisable(GL_LIGHTING);
    PUNKT3D lo, hi;
    a.GetBoundingBox(lo, hi);
    const double minX = lo.x, maxX = hi.x;
    Colour(Inverse(env.Background));

    // The label stays in the view frame: no angle of attack, no sideslip.
    glPushMatrix();
    glLoadIdentity();
    ApplyCameraTransform(a, true);
    DrawingLine({0, 0, 0}, {minX - 15.0 * L, 0, 0});
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glTranslated(minX - 20.0 * L, 0, 0);
    glScaled(2.0 * L, 2.0 * L, L / 2.0);
    Text(env, env.FreeStreamLabel);
    glPopMatrix();

    const PUNKT3D D = a.DragDir;
    const PUNKT3D Dm = ViewMapping(D);
    DrawingLine({0, 0, 0}, Dm * (minX - 5.0 * L));
    DrawingLine({0, 0, 0}, Dm * (1.2 * maxX));
    glPushMatrix();
    glRotated(a.Alpha, 0, 0, 1);
    DrawingLine({0, 0, 0}, Dm * (minX - 5.0 * L));
    glPopMatrix();

    if (a.Alpha != 0.0) {
        const std::string v = AngleValueText(a.Alpha, env.DecimalSeparator);
        const double n = double(v.size());
        glPushMatrix();
        glTranslated(D.x * (minX - 5.0 * L) - n * L, a.Alpha < 0.0 ? -1.5 * L : 0.25 * L, 0);
        glScaled(2.0 * L, 2.0 * L, L / 2.0);
        Text(env, "α=" + v);
        glPopMatrix();
        glPushMatrix();
        glRotated(90, 0, 1, 0);
        glRotated(90, 0, 0, 1);
        AngleArc(a.Alpha, minX - 4.0 * L);
        glPopMatrix();
    }
    if (a.Beta != 0.0) {
        const std::string v = AngleValueText(a.Beta, env.DecimalSeparator);
        const double n = double(v.size());
        glPushMatrix();
        glRotated(a.Alpha, 0, 0, 1);
        glTranslated(D.x * (minX - 5.0 * L), 0, a.Beta < 0.0 ? (n + 1.0) * L : -0.25 * L);
        glRotated(-90, 1, 0, 0);
        glRotated(90, 0, 0, 1);
        glScaled(2.0 * L, 2.0 * L, L / 2.0);
        Text(env, "γ=" + v);
        glPopMatrix();
        glPushMatrix();
        glRotated(a.Alpha, 0, 0, 1);
        glRotated(90, 0, 1, 0);
        AngleArc(a.Beta, minX - 4.0 * L);
        glPopMatrix();
    }
    glEnable(GL_LIGHTING);
}

void DrawMomentDirections(const TFLUGZEUG &a)
{
    const double L = a.MarkerLineLength;
    glLoadName(NoPickName);
    PUNKT3D lo, hi;
    a.GetBoundingBox(lo, hi);
    const double minX = lo.x;
    glPushMatrix();
    // Roll: about the model's x axis.
    if (a.MomentDirections[1] != 1) {
        glPushMatrix();
        glColor3f(0.5f, 0.2f, 0.5f);
        glTranslated(minX - 1.75 * L, 0, 0);
        glRotated(a.MomentDirections[1] == 2 ? -90 : 90, 0, 1, 0);
        glRotated(45, 0, 0, 1);
        DrawCurvedArrow(L);
        glPopMatrix();
    }
    // Yaw: about the model's vertical axis.
    if (a.MomentDirections[2] != 1) {
        glPushMatrix();
        glColor3f(0.2f, 0.5f, 0.5f);
        glTranslated(minX - 2.0 * L, 0, 0);
        if (a.MomentDirections[2] == 2) {
            glRotated(90, 1, 0, 0);
            glRotated(135, 0, 0, 1);
        } else {
            glRotated(180, 0, 1, 0);
            glRotated(-90, 1, 0, 0);
            glRotated(-45, 0, 0, 1);
        }
        DrawCurvedArrow(L);
        glPopMatrix();
    }
    glPopMatrix();
}

void DrawAxesOverlay(const TFLUGZEUG &a, const TRender3DEnv &env)
{
    const int halfW = env.OverlayWidth / 2, halfH = env.OverlayHeight / 2;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-halfW, halfW, -halfH, halfH, 0.01, 10000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadName(NoPickName);
    glLoadIdentity();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glTranslated(-halfW + 50, -halfH + 50, -100);
    glRotated(a.ViewAngles.x, 1, 0, 0);
    glRotated(a.ViewAngles.y, 0, 1, 0);
    glRotated(a.ViewAngles.z, 0, 0, 1);
    glColor3f(1, 0, 0);
    DrawArrow(0, 0, 0, 40, 0, 0, 1.5);
    glColor3f(0, 1, 0);
    DrawArrow(0, 0, 0, 0, 40, 0, 1.5);
    glColor3f(0, 0, 1);
    DrawArrow(0, 0, 0, 0, 0, -40, 1.5);
    struct TLetter {
        const char *Text;
        float r, g, b;
        double x, y, z;
    };
    for (const TLetter &l : {TLetter{"X", 1, 0, 0, 40, 0, 0}, {"Y", 0, 0, 1, 0, 0, -40}, {"Z", 0, 1, 0, -5, 40, 0}}) {
        glPushMatrix();
        glTranslated(l.x, l.y, l.z);
        glRotated(-a.ViewAngles.y, 0, 1, 0);
        glRotated(-a.ViewAngles.x, 1, 0, 0);
        glScaled(20, 20, 20);
        glColor3f(l.r, l.g, l.b);
        Text(env, l.Text);
        glPopMatrix();
    }
}

} // namespace

// ---------------------------------------------------------------- frame state

void GLSetupFrameState()
{
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0.5f, 2.0f);
    glShadeModel(GL_SMOOTH);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glPointSize(1.0f);
    glLineWidth(1.0f);
}

void GLSetupLight()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_LIGHT0);
    const GLfloat position[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    const GLfloat direction[3] = {0.0f, 100.0f, -50.0f};
    const GLfloat ambient[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    const GLfloat diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat specular[4] = {0.4f, 0.4f, 0.4f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, direction);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
}

void GLSetupMaterial()
{
    const GLfloat ambient[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    const GLfloat diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    const GLfloat specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 110.0f);
}

// ---------------------------------------------------------------- scene

void ApplyCameraTransform(const TFLUGZEUG &a, bool viewOnly)
{
    glTranslated(a.Position.x, a.Position.y, -a.Position.z);
    glRotated(a.ViewAngles.x, 1, 0, 0);
    glRotated(a.ViewAngles.y, 0, 1, 0);
    glRotated(a.ViewAngles.z, 0, 0, 1);
    if (viewOnly)
        return;
    glRotated(-a.Beta, 0, 1, 0);
    glRotated(-a.Alpha, 0, 0, 1);
}

void GLSetViewport(int x, int y, int width, int height, TViewport3D &viewport)
{
    viewport = {x, y, width, height, float(width) / float(height)};
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(30.0, viewport.Aspect, 0.01, 32768.0);
    glViewport(x, y, width, height);
}

void GLClearView(const RGBAColor &colour)
{
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void RenderFrame(TSZENE *scene, const TRender3DEnv &env, int width, int height, TViewport3D &viewport)
{
    GLSetupFrameState();
    GLSetupLight();
    GLSetupMaterial();
    // A view without height has no aspect ratio: nothing to draw.
    if (width <= 0 || height <= 0)
        return;
    GLSetViewport(0, 0, width, height, viewport);
    GLClearView(env.Background);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (scene)
        RenderScene(*scene, env);
}

int PickInScene(TSZENE &scene, const TRender3DEnv &env, int x, int y, const TViewport3D &viewport)
{
    if (viewport.Height <= 0)
        return NoPickName;
    // Room for every record: a record per name load after a hit, and per
    // panel up to six loads (background, outline, the rest of the panel and
    // three drawings under the no-pick name); then the penetration points
    // and the decorations.
    std::size_t records = 64;
    if (const TFLUGZEUG *a = scene.Aircraft.get()) {
        records += a->PenetrationPoints.size();
        for (const auto &wing : a->Wings)
            for (const TLIST2D *grid : {&wing->Panels, &wing->VolumePanels})
                for (const auto &row : grid->Rows)
                    records += 6 * row.size();
    }
    std::vector<GLuint> buffer(records * 4);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glSelectBuffer(GLsizei(buffer.size()), buffer.data());
    GLint read[4];
    glGetIntegerv(GL_VIEWPORT, read);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glRenderMode(GL_SELECT);
    glLoadIdentity();
    gluPickMatrix(x, read[3] - y, 1.0, 1.0, read);
    gluPerspective(30.0, viewport.Aspect, 0.001, 32768.0);
    glViewport(viewport.X, viewport.Y, viewport.Width, viewport.Height);
    glMatrixMode(GL_MODELVIEW);
    RenderScene(scene, env);
    const int hits = glRenderMode(GL_RENDER);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    return ChooseHit(buffer.data(), buffer.size(), hits);
}

void RenderScene(TSZENE &scene, const TRender3DEnv &env)
{
    glInitNames();
    glPushName(0);
    if (!scene.Aircraft)
        return;
    RenderAircraft(*scene.Aircraft, env);
    if (scene.ShowAxes)
        DrawAxesOverlay(*scene.Aircraft, env);
}

namespace {

// Whether the panel's face is drawn at all, and whether as a wire frame.
bool HasFace(const TPAN &panel)
{
    const auto &f = panel.DisplayFlags;
    return panel.Side != 0 && (f[1] || f[2]) && panel.Corners.size() == 4 && (f[0] == 1 || f[0] == 2);
}

bool IsWireFrame(const TPAN &panel) { return HasFace(panel) && panel.DisplayFlags[0] == 2; }

// Loads the panel's name and sets face culling as its flags say.
void BeginPanel(const TPAN &panel)
{
    glLoadName(GLuint(panel.Number));
    if (panel.DisplayFlags[2])
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

// The face as one polygon with its normal: the corners in the order that
// turns both halves of a mirrored wing the same way, each in its own colour
// or all in the given one.
void PanelPolygon(const TPAN &panel, const RGBAColor *fixed)
{
    static constexpr int order[2][4] = {{3, 2, 1, 0}, {0, 1, 2, 3}};
    const bool positive = panel.Side > 0;
    glBegin(GL_POLYGON);
    MappedNormal(positive ? panel.Normal : -1.0 * panel.Normal);
    for (int i : order[positive]) {
        const TPUNKT *c = panel.GetCorner(i);
        Colour(fixed ? *fixed : c->Color);
        MappedVertex(c->Position());
    }
    glEnd();
}

// The face filled, in its corner colours or all in the given one, pushed
// back a little so that lines on it stay visible. Lit, a face is shaded
// between its corner colours; a wire frame's background fill hides the
// lines behind the panel.
void OffsetFace(const TPAN &panel, const RGBAColor *fixed)
{
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    PanelPolygon(panel, fixed);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Everything of a panel besides its face: the corners without a mirror
// partner, the wake, the bound vortex, the normal and the force. Starts
// under the panel's name, as after its face.
void PanelDecorations(const TPAN &panel, double L, const TRender3DEnv &env)
{
    const auto &f = panel.DisplayFlags;
    for (const auto &c : panel.Corners)
        if (!c->MirrorPartner) {
            Colour(env.SymmetryColour);
            Point(c->Position(), 10.0f);
        }

    auto length = [](const TWirbel &w) { return DistancePunkt3D(w.EndPoint, w.StartPoint); };
    // The lines of a panel go in one batch.
    if (f[4]) {
        glLoadName(NoPickName);
        glBegin(GL_LINES);
        auto wake = [&](const auto &leg, std::uint8_t kind) {
            for (const auto &w : leg)
                if (w->Kind == kind && length(*w) < FarWakeLength - 1.0) {
                    Colour(w->Color);
                    MappedVertex(w->StartPoint);
                    MappedVertex(w->EndPoint);
                }
        };
        wake(panel.TrailingLeft, 3);
        wake(panel.TrailingRight, 4);
        glEnd();
    }
    if (f[5]) {
        glLoadName(NoPickName);
        Colour(env.VortexColour);
        glBegin(GL_LINES);
        if (panel.BoundVortex) {
            MappedVertex(panel.BoundVortex->StartPoint);
            MappedVertex(panel.BoundVortex->EndPoint);
        }
        auto pieces = [&](const auto &leg, std::uint8_t kind) {
            for (const auto &w : leg)
                if (w->Kind == kind && length(*w) < FarWakeLength) {
                    MappedVertex(w->StartPoint);
                    MappedVertex(w->EndPoint);
                }
        };
        pieces(panel.TrailingLeft, 1);
        pieces(panel.TrailingRight, 2);
        glEnd();
        Point(panel.ControlPoint, 3.0f);
        glLineWidth(1.0f);
    }
    if (!panel.BoundVortex)
        return;
    const PUNKT3D m = 0.5 * (panel.BoundVortex->StartPoint + panel.BoundVortex->EndPoint);
    if (f[6]) {
        glLoadName(NoPickName);
        Colour(Inverse(env.Background));
        Line(m, m + L * panel.Normal);
    }
    if (f[7]) {
        // Drawn under the name then current: pickable as the panel unless
        // an earlier drawing of this panel loaded the no-pick name.
        glColor3f(1, 0, 0);
        Line(m, m + (5.0 * L / panel.Area) * panel.ForceVector);
    }
}

// The panels of a frame in their drawing order. Panel by panel, a wire
// frame would switch lighting, polygon offset and polygon mode off and on
// for every panel, and each switch costs the renderer a flush. Drawn in
// passes instead (all backgrounds, then all outlines, both unlit; then each
// panel's filled face and the rest of it, lit), the switches happen once per
// frame. The picture is the same: the depth test decides what is seen, the
// backgrounds lie behind the lines on them by their polygon offset, and the
// lines keep their order among each other.
void RenderPanels(const std::vector<const TPAN *> &panels, double L, const TRender3DEnv &env)
{
    if (std::any_of(panels.begin(), panels.end(), [](const TPAN *p) { return IsWireFrame(*p); })) {
        glDisable(GL_LIGHTING);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.0f, 1.0f);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        for (const TPAN *p : panels)
            if (IsWireFrame(*p) && !p->DisplayFlags[3]) {
                BeginPanel(*p);
                PanelPolygon(*p, &env.Background);
            }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        for (const TPAN *p : panels)
            if (IsWireFrame(*p)) {
                BeginPanel(*p);
                PanelPolygon(*p, nullptr);
            }
        glEnable(GL_LIGHTING);
    }
    for (const TPAN *p : panels) {
        BeginPanel(*p);
        if (HasFace(*p) && !IsWireFrame(*p))
            OffsetFace(*p, nullptr);
        PanelDecorations(*p, L, env);
    }
}

} // namespace

void RenderAircraft(TFLUGZEUG &a, const TRender3DEnv &env)
{
    glPushMatrix();
    ApplyCameraTransform(a, false);
    if (a.OriginVisible)
        DrawOrigin(a, env);
    if (a.ShowFreeStreamVector && a.WingCount() > 0)
        DrawFreeStream(a, env);
    if (a.ShowSegmentEdges)
        DrawSegmentEdgeMarks(a, env);
    // The directions are the last calculation's: once the model has changed
    // since, they may point the wrong way, and go as the other results go.
    if (a.ShowMomentDirections && ResultsValid)
        DrawMomentDirections(a);
    std::vector<const TPAN *> panels;
    for (const auto &wing : a.Wings)
        if (wing->Visible)
            ForEachPanel(wing->Panels, [&](const TPAN &p) { panels.push_back(&p); });
    if (a.ShowVolumeModel)
        for (const auto &wing : a.Wings)
            if (wing->Visible)
                ForEachPanel(wing->VolumePanels, [&](const TPAN &p) { panels.push_back(&p); });
    RenderPanels(panels, a.MarkerLineLength, env);
    if (env.PenetrationPoints) {
        const std::uint8_t kind = a.ShowVolumeModel ? 2 : 1;
        for (const auto &point : a.PenetrationPoints)
            if (point->MarkerKind == kind) {
                glLoadName(NoPickName);
                Colour(point->Color);
                Point(point->Position(), 10.0f);
            }
    }
    glPopMatrix();
}

void RenderPanel(const TPAN &panel, double L, const TRender3DEnv &env)
{
    BeginPanel(panel);
    if (HasFace(panel)) {
        if (panel.DisplayFlags[0] == 1) {
            OffsetFace(panel, nullptr);
        } else {
            glDisable(GL_LIGHTING);
            if (!panel.DisplayFlags[3])
                OffsetFace(panel, &env.Background);
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            PanelPolygon(panel, nullptr);
            glEnable(GL_LIGHTING);
        }
    }
    PanelDecorations(panel, L, env);
}
