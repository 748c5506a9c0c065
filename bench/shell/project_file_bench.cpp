// Writing and reading a project of 20 surfaces (the example glider's three
// surfaces cloned up to 20, 6 segments of 41-point profiles on the wings).
// Undo snapshots write the project after every edit and read it back on
// undo, so both must stay in the millisecond range.
#include "ProjectFile.h"
#include "T_FLAECHE.h"
#include "TextFiles.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::unique_ptr<TFLUGZEUG> TwentySurfaces(TSceneControls &controls)
{
    TProjectContent content;
    TProjectReadError error;
    if (!ReadProjectFile(fs::path(ZAV_SOURCE_DIR) / "data" / "Beispiele" / "Segler.zor", TSceneControls{}, content,
                         error))
        throw std::runtime_error(error.Text());
    controls = content.Controls;
    const int base = content.Aircraft->WingCount();
    for (int i = base; i < 20; ++i)
        content.Aircraft->AddWing(content.Aircraft->GetWing(i % base)->Clone());
    return std::move(content.Aircraft);
}

void BM_ProjectText20(benchmark::State &state)
{
    TSceneControls controls;
    const auto aircraft = TwentySurfaces(controls);
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = ProjectText(*aircraft, controls, "13.12.2026 12:00:00");
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ProjectText20)->Unit(benchmark::kMillisecond);

// Reading includes the geometry rebuild of every surface read.
void BM_ReadProjectLines20(benchmark::State &state)
{
    TSceneControls controls;
    const auto aircraft = TwentySurfaces(controls);
    const auto lines = SplitLines(ProjectText(*aircraft, controls, "d"));
    for (auto _ : state) {
        TProjectContent content;
        TProjectReadError error;
        if (!ReadProjectLines(lines, controls, content, error))
            state.SkipWithError(error.Text().c_str());
        benchmark::DoNotOptimize(content.Aircraft.get());
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_ReadProjectLines20)->Unit(benchmark::kMillisecond);

// A whole undo step: save to a file (temporary name, rename), load it back
// into a scene and prepare its panel system.
void BM_SnapshotRoundTrip20(benchmark::State &state)
{
    TSceneControls controls;
    const auto aircraft = TwentySurfaces(controls);
    const fs::path file = fs::temp_directory_path() / ("zav_bench_" + std::to_string(::getpid()) + ".zor");
    TSZENE scene;
    for (auto _ : state) {
        SaveProjectFile(file, *aircraft, controls);
        TProjectReadError error;
        if (!LoadProjectIntoScene(file, scene, controls, error))
            state.SkipWithError(error.Text().c_str());
    }
    fs::remove(file);
}
BENCHMARK(BM_SnapshotRoundTrip20)->Unit(benchmark::kMillisecond);

} // namespace
