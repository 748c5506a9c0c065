// A design calculation with the lift coefficient given, run from the main
// window with its calculation observer, on a wing of 500 and of 2000 panels.
// Counter "calls": how often per second the solver handed control to the
// window; the window's observer processes its events on at most one call
// in 30 ms.
#include "Hauptfenster.h"
#include "Programmstart.h"
#include "T_Szene.h"
#include "aircraft_fixture.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

QApplication &App()
{
    static int argc = 1;
    static char name[] = "bench_editing";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    static bool forms = [] {
        CreateAllForms();
        return true;
    }();
    (void)forms;
    return app;
}

// Passes everything on to the window's observer and counts the hand-overs.
class CountingObserver final : public TCalcObserver {
public:
    explicit CountingObserver(TCalcObserver &window) : Window(window) {}
    void ShowStatus(int n, int s) override { Window.ShowStatus(n, s); }
    void ClearStatus() override { Window.ClearStatus(); }
    void SetProgressRange(int a, int b) override { Window.SetProgressRange(a, b); }
    void SetProgress(int p) override { Window.SetProgress(p); }
    void ProcessMessages() override
    {
        ++Calls;
        Window.ProcessMessages();
    }
    void RefreshControls() override { Window.RefreshControls(); }
    void RedrawViews() override { Window.RedrawViews(); }
    TCalcObserver &Window;
    long Calls = 0;
};

void BM_DesignGivenLiftCoefficient(benchmark::State &state)
{
    App();
    const int stripsPerSide = int(state.range(0)), cols = int(state.range(1));
    auto a = std::make_unique<TFLUGZEUG>();
    a->AddWing(RealSurface(0, 1.0, 0.25, 0.15, stripsPerSide, cols, {}));
    a->PreparePanelSystem();
    Szene->Aircraft = std::move(a);
    Form1->RefreshControls();
    CountingObserver counting(CalcObserver());
    SetCalcObserver(&counting);
    Form1->RadioButton2->SetChecked(true);
    Form1->Edit26->SetText("0.5");
    for (auto _ : state)
        Form1->Button33Click();
    SetCalcObserver(nullptr);
    state.counters["panels"] = double(Szene->Panels.size());
    state.counters["calls"] = benchmark::Counter(double(counting.Calls), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DesignGivenLiftCoefficient)->Args({25, 10})->Args({50, 20})->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
