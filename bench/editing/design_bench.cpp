// A design calculation with the lift coefficient given, run from the main
// window with its calculation observer, on a wing of 500 and of 2000 panels.
// Counter "calls": how often per second the solver handed control to the
// window; the window's observer processes its events on at most one call
// in 30 ms.
#include "Hauptfenster.h"
#include "PolarStore.h"
#include "Programmstart.h"
#include "T_Szene.h"
#include "aircraft_fixture.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

QApplication &App()
{
    static int argc = 1;
    static char name[] = "bench_editing";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: a static QApplication would go after Qt's own statics
    // at exit and crash there.
    static QApplication &app = *new QApplication(argc, argv);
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

namespace {

// Times the lattice runs of a calculation: from the start of the influence
// matrix to the end of the forces (status text 60 up to the cleared status).
class LatticeTimer final : public TCalcObserver {
public:
    explicit LatticeTimer(TCalcObserver &window) : Window(window) {}
    void ShowStatus(int n, int s) override
    {
        if (n == 60 && !InRun) {
            InRun = true;
            Start = std::chrono::steady_clock::now();
        }
        Window.ShowStatus(n, s);
    }
    void ClearStatus() override
    {
        if (InRun) {
            InRun = false;
            Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
            ++Runs;
            Panels = Szene->Panels.size();  // the sweep clears them when it restores the aircraft
        }
        Window.ClearStatus();
    }
    void SetProgressRange(int a, int b) override { Window.SetProgressRange(a, b); }
    void SetProgress(int p) override { Window.SetProgress(p); }
    void ProcessMessages() override { Window.ProcessMessages(); }
    void RefreshControls() override { Window.RefreshControls(); }
    void RedrawViews() override { Window.RedrawViews(); }
    TCalcObserver &Window;
    bool InRun = false;
    std::chrono::steady_clock::time_point Start;
    double Seconds = 0.0;
    long Runs = 0;
    size_t Panels = 0;
};

// A 20-point angle-of-attack sweep (19 steps, angle given) of a 500-panel
// wing from the main window, with the spanwise results of every point.
// Counter "outside": share of the time spent outside the lattice runs.
void BM_AlphaSweep(benchmark::State &state)
{
    App();
    auto a = std::make_unique<TFLUGZEUG>();
    a->AddWing(RealSurface(0, 1.0, 0.25, 0.15, 25, 10, {}));
    a->ExtraMass = 1.0;
    a->ComputeTotalMass();
    a->FlightSpeed = 15.0;
    a->PolarAlphaFirst = -2.0;
    a->PolarAlphaLast = 8.0;
    a->PolarSteps = 19;
    a->PreparePanelSystem();
    Szene->Aircraft = std::move(a);
    Form1->PageControl4->SetActivePage(Form1->TabSheet21);
    Form1->RefreshControls();
    LatticeTimer timer(CalcObserver());
    SetCalcObserver(&timer);
    double total = 0.0;
    size_t points = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TPolargruppe polar;
        Form1->SweepActivePage(QStringLiteral("bench"), polar);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        points = polar.Rows.size();
    }
    SetCalcObserver(nullptr);
    state.counters["panels"] = double(timer.Panels);
    state.counters["points"] = double(points);
    state.counters["runs"] = double(timer.Runs) / double(state.iterations());
    state.counters["outside"] = total > 0.0 ? 1.0 - timer.Seconds / total : 0.0;
}
BENCHMARK(BM_AlphaSweep)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
