// The 2D view's picture of a wing of 200 strips x 20 panels with its grid,
// curves and markers at 800 x 400, and one mouse step in the view redrawing
// both views of an aircraft of about 4000 panels.
#include "../../tests/model/aircraft_fixture.h"

#include "Szene3D.h"
#include "View2D.h"
#include "View2DMarker.h"
#include "View2DPicture.h"
#include "View3DMath.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>

namespace {

// Result rows for every strip of every wing, shaped like a real run's.
void FillResults(TFLUGZEUG &a)
{
    // Every surface gets results with one row per grid row, filled in the listed columns only; the
    // others stay empty.
    for (int i = 0; i < a.WingCount(); ++i) {
        TFLAECHE &w = *a.GetWing(i);
        const int rows = int(w.Panels.RowCount());
        for (int r = 0; r < rows; ++r) {
            // s is a half sine over the rows, small at both ends and near 1 in the middle. With
            // 100 rows, row 0 gives about 0.0157 and row 49 about 0.99988.
            const double s = std::sin(M_PI * (r + 0.5) / rows);
            // Column 24 is 1 only where s > 0.9, and columns 29 and 30 mark every 7th and every
            // 11th row.
            const std::pair<int, double> cells[] = {{0, 0.05 * s},  {1, 0.6 * s},       {2, 0.01 * s * s},
                                                    {3, -1.5 * s},  {5, 2.5 / rows},    {9, 150000 * s},
                                                    {10, 1.0},      {11, 0.0},          {17, -0.4},
                                                    {18, 0.55},     {19, 0.009},        {24, s > 0.9 ? 1.0 : 0.0},
                                                    {25, 0.0},      {29, r % 7 == 0},   {30, r % 11 == 0}};
            for (const auto &[column, value] : cells) {
                auto *e = new TErgebnis;
                e->Value = value;
                e->Vector = {0.0, 0.0, 1.0};
                w.Results.SetItem(r, column, e);
            }
        }
    }
}

T2DLayers AllLayers()
{
    T2DLayers l;
    // Every layer is switched on, so the picture draws all it can.
    l.Outline = l.Grid = l.FlapLabels = l.XD = l.XS = l.XN = true;
    l.Gamma = l.Auxiliary = l.AuxiliaryIntegral = l.Ca = l.CaMinMax = true;
    l.Cwi = l.AlphaI = l.Re = l.Bubbles = true;
    return l;
}

const T2DTexts Texts{"Schiebewinkel", "XD", "XS", "XN"};

void BM_Render2D(benchmark::State &state)
{
    SceneFixture fixture;
    TFLUGZEUG &a = fixture.Aircraft();
    a.AddWing(RealSurface(0, 1.25, 0.25, 0.15, 100, 20, {0, 0, 0}));
    a.PreparePanelSystem();
    FillResults(a);
    QImage picture(800, 400, QImage::Format_RGB32);
    // The pointer position sits near the bottom of the 800 x 400 picture.
    int mx = 400, my = 385;
    for (auto _ : state)
        RenderPlanPicture(picture, &a, AllLayers(), Texts, true, true, mx, my);
    state.counters["strips"] = double(a.GetWing(0)->Results.RowCount());
}
// At least one second per repetition, three repetitions, and only their aggregates reported.
BENCHMARK(BM_Render2D)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3)->ReportAggregatesOnly();

// A mouse step with the left button held: the marker moves, the 2D picture
// is built again and the 3D frame drawn.
void BM_MouseStepBothViews(benchmark::State &state)
{
    // An OpenGL 2.1 compatibility context on an offscreen surface with a 24-bit depth buffer. If
    // it cannot be made current, the benchmark is skipped.
    QOffscreenSurface surface;
    QOpenGLContext context;
    QSurfaceFormat fmt;
    fmt.setDepthBufferSize(24);
    fmt.setVersion(2, 1);
    fmt.setProfile(QSurfaceFormat::CompatibilityProfile);
    surface.setFormat(fmt);
    surface.create();
    context.setFormat(fmt);
    if (!context.create() || !context.makeCurrent(&surface)) {
        state.SkipWithError("no OpenGL");
        return;
    }
    // Frames are drawn into this bound 800 x 600 framebuffer with depth, the size RenderFrame is
    // given below.
    QOpenGLFramebufferObject fbo(800, 600, QOpenGLFramebufferObject::Depth);
    fbo.bind();
    SceneFixture fixture;
    TFLUGZEUG &a = fixture.Aircraft();
    a.AddWing(RealSurface(0, 1.25, 0.25, 0.15, 4000 / 18, 8, {0, 0, 0}, 3.0, 1.0));
    a.AddWing(RealSurface(0, 0.3, 0.12, 0.08, 4000 / 72, 4, {0.9, 0, 0.05}));
    a.Alpha = 4;
    a.PreparePanelSystem();
    a.Position = {0.0, 0.0, 4.0};
    a.ViewAngles = {20.0, 20.0, 0.0};
    // Collected after PreparePanelSystem, so the scene's list holds the prepared panels the
    // counter reports.
    fixture.Scene.CollectPanels();
    FillResults(a);
    T3DSwitches s;
    s.FilledPanels = true;
    Apply3DSwitches(fixture.Scene, s, 0, 0);
    TRender3DEnv env;
    TViewport3D viewport;
    QImage picture(543, 251, QImage::Format_RGB32);
    int mx = 100, my = 236, step = 0;
    for (auto _ : state) {
        TFLAECHE &w = *a.GetWing(0);
        // mx moves 7 px a step through 40 .. 499 and wraps. For example, step 66 gives 40 + 462 %
        // 460 = 42, so the marker moves every step.
        mx = 40 + (step++ * 7) % 460;
        // The marker is set from the pixel before the picture is built, so the picture shows it at
        // its new place.
        SetMarkerFromPixel(w, mx, my);
        RenderPlanPicture(picture, &a, AllLayers(), Texts, true, true, mx, my);
        int segment = 0, strip = 0;
        // The section lookup of a mouse step is timed with it, though its result is not used here.
        w.FindSectionAt(w.MarkerPosition, segment, strip);
        RenderFrame(&fixture.Scene, env, 800, 600, viewport);
        // Waits for the GL work to finish, so the drawing time falls inside the measured step.
        glFinish();
    }
    state.counters["panels"] = double(fixture.Scene.Panels.size());
}
BENCHMARK(BM_MouseStepBothViews)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3)->ReportAggregatesOnly();

} // namespace

int main(int argc, char **argv)
{
    // The application must exist before any image, surface or context the benchmarks make.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
