// The main window's refresh with the example project: it runs after every
// edit and every mouse step in the views, so it has to stay well below a
// frame (target: under 5 ms).
#include "Hauptfenster.h"
#include "Programmstart.h"
#include "T_Szene.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

QApplication &App()
{
    static int argc = 1;
    static char name[] = "bench_shell";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Left to the end of the process: destroying it after the windows'
    // statics are gone crashes on the way out.
    static QApplication &app = *new QApplication(argc, argv);
    static bool forms = [] {
        CreateAllForms();
        Form1->LoadLanguage();
        return true;
    }();
    (void)forms;
    return app;
}

void BM_RefreshExampleProject(benchmark::State &state)
{
    App();
    if (!Form1->LoadScene(QStringLiteral(ZAV_SOURCE_DIR "/data/Beispiele/Segler.zor"))) {
        state.SkipWithError("example project not read");
        return;
    }
    ResultsValid = state.range(0) != 0;
    Form1->show();
    QApplication::processEvents();
    for (auto _ : state)
        Form1->RefreshControls();
    ResultsValid = false;
    state.counters["wings"] = double(Szene->Aircraft->WingCount());
}
// Argument: results valid (derived values and companion messages) or not.
BENCHMARK(BM_RefreshExampleProject)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
