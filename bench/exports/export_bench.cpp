// DXF export with every layer and strak ribs, and STL export with 120 profile
// points, of an aircraft of about 4000 computation panels: each from the
// rebuild with the export's point count to the file and the rebuild with the
// surfaces' own counts.
#include "../../tests/model/aircraft_fixture.h"

#include "DXF_Layer.h"
#include "Dxfexport.h"
#include "ExportRun.h"
#include "STL.h"
#include "STL_Skin.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// A tapered wing (8 chordwise panels, 2 x 200 strips) and a tail (4 chordwise
// panels, 2 x 100 strips): 3200 + 800 = 4000 panels.
struct Aircraft4000 {
    SceneFixture fixture;
    Aircraft4000()
    {
        TFLUGZEUG &a = fixture.Aircraft();
        a.AddWing(RealSurface(0, 1.25, 0.25, 0.15, 200, 8, {0, 0, 0}, 3.0, 1.0));
        a.AddWing(RealSurface(0, 0.3, 0.12, 0.08, 100, 4, {0.9, 0, 0.05}));
        a.PreparePanelSystem();
    }
    TFLUGZEUG &Get() { return fixture.Aircraft(); }
};

std::string TempFile(const char *name) { return (std::filesystem::temp_directory_path() / name).string(); }

void BM_DxfExportAllLayers(benchmark::State &state)
{
    Aircraft4000 aircraft;
    TDxfRun run;
    run.Layers = {true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true};
    run.DxfScale = 1000.0;
    run.DxfRibSpacing = 0.1;
    const std::string file = TempFile("bench_export.DXF");
    for (auto _ : state) {
        TExportPointCountScope points(&aircraft.Get(), 30, {});
        DrawDxfExport(run, aircraft.Get(), DxfWriter);
        DxfWriter.SaveToFile(file);
        points.Restore();
    }
    state.counters["ribs"] = double(run.DxfRibList.size());
    std::filesystem::remove(file);
}
BENCHMARK(BM_DxfExportAllLayers)->Unit(benchmark::kMillisecond);

void BM_StlExport120(benchmark::State &state)
{
    Aircraft4000 aircraft;
    TStlRun run;
    run.StlScale = 1000.0;
    STL_Koerper body;
    const std::string file = TempFile("bench_export.STL");
    for (auto _ : state) {
        TExportPointCountScope points(&aircraft.Get(), 120, {});
        BuildStlRibList(run, aircraft.Get());
        BuildStlSkin(run, aircraft.Get(), body);
        body.SaveToFile(file);
        points.Restore();
    }
    state.counters["facets"] = double(body.Facets.size());
    std::filesystem::remove(file);
}
BENCHMARK(BM_StlExport120)->Unit(benchmark::kMillisecond);

}  // namespace
