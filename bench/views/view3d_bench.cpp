// Frames, picks and the symmetry check of the 3D view for a lattice of about
// 4000 panels with its wake, drawn into an 800 x 600 framebuffer.
#include "../../tests/model/aircraft_fixture.h"

#include "Szene3D.h"
#include "View3DMath.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

#include <benchmark/benchmark.h>

#include <GL/gl.h>

namespace {

// One context, framebuffer and scene of about 4000 panels shared by every benchmark. Members are
// destroyed in reverse order, so fixture and framebuffer go before the context.
struct View {
    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    SceneFixture fixture;
    TRender3DEnv env;
    TViewport3D viewport;

    // Makes the context current and binds the framebuffer before the scene is built, so all later
    // drawing lands in it.
    View()
    {
        QSurfaceFormat fmt;
        fmt.setDepthBufferSize(24);
        fmt.setVersion(2, 1);
        fmt.setProfile(QSurfaceFormat::CompatibilityProfile);
        surface.setFormat(fmt);
        surface.create();
        context.setFormat(fmt);
        context.create();
        context.makeCurrent(&surface);
        fbo = std::make_unique<QOpenGLFramebufferObject>(800, 600, QOpenGLFramebufferObject::Depth);
        fbo->bind();

        TFLUGZEUG &a = fixture.Aircraft();
        a.AddWing(RealSurface(0, 1.25, 0.25, 0.15, 4000 / 18, 8, {0, 0, 0}, 3.0, 1.0));
        a.AddWing(RealSurface(0, 0.3, 0.12, 0.08, 4000 / 72, 4, {0.9, 0, 0.05}));
        a.Alpha = 4;
        a.PreparePanelSystem();
        a.Position = {0.0, 0.0, 4.0};
        a.ViewAngles = {20.0, 20.0, 0.0};
        fixture.Scene.CollectPanels();
    }

    // Each benchmark sets its own switches, because the shared scene keeps whatever was applied
    // last. Free vortices are always on.
    void Switch(bool filled)
    {
        T3DSwitches s;
        s.FilledPanels = filled;
        s.FreeVortices = true;
        Apply3DSwitches(fixture.Scene, s, 0, 0);
    }

    // glFinish makes each timed frame include the GL work, not just its submission.
    void Frame()
    {
        RenderFrame(&fixture.Scene, env, 800, 600, viewport);
        glFinish();
    }
};

// A raw pointer rather than a function-local static, so main can delete it while the application
// still exists.
View *TheViewObject = nullptr;

// Builds the view on first use, so a run that selects no benchmark creates no context.
View &TheView()
{
    if (!TheViewObject)
        TheViewObject = new View;
    return *TheViewObject;
}

void BM_FrameFilled(benchmark::State &state)
{
    View &v = TheView();
    v.Switch(true);
    for (auto _ : state)
        v.Frame();
    state.counters["panels"] = double(v.fixture.Scene.Panels.size());
}
BENCHMARK(BM_FrameFilled)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3)->ReportAggregatesOnly();

void BM_FrameWireHiddenLines(benchmark::State &state)
{
    View &v = TheView();
    v.Switch(false);
    for (auto _ : state)
        v.Frame();
}
BENCHMARK(BM_FrameWireHiddenLines)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3)->ReportAggregatesOnly();

void BM_Pick(benchmark::State &state)
{
    View &v = TheView();
    v.Switch(true);
    // One frame is drawn before picking, with the same env and viewport passed to both; (400, 300)
    // is the framebuffer's centre.
    v.Frame();
    for (auto _ : state)
        benchmark::DoNotOptimize(PickInScene(v.fixture.Scene, v.env, 400, 300, v.viewport));
}
BENCHMARK(BM_Pick)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3)->ReportAggregatesOnly();

void BM_SymmetryCheck(benchmark::State &state)
{
    View &v = TheView();
    // Works on the scene's collected panels and needs no frame or switches.
    for (auto _ : state)
        PairMirrorCorners(v.fixture.Scene.Panels, true);
}
BENCHMARK(BM_SymmetryCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3)->ReportAggregatesOnly();

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete TheViewObject; // while the application still exists
    return 0;
}
