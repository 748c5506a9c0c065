// 100 stored polars of 50 points: saving and loading them as a polar file,
// and one full refresh of the window (series points, titles and series list,
// table text, description). Both follow every sweep and every load.
#include "Gesamtpolarfenster.h"
#include "NumberedTexts.h"
#include "PolarFiles.h"
#include "TextFiles.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

TPolarList HundredPolars()
{
    TPolarList list;
    for (int p = 0; p < 100; ++p) {
        TPolargruppe g;
        // Kind cycles through 1 .. 3 and FixedQuantity through 0 .. 3, so the groups differ in
        // both.
        g.Kind = 1 + p % 3;
        g.SceneName = QStringLiteral("Segler.ZOR");
        g.FixedQuantity = p % 4;
        g.Remark = QStringLiteral("Polare %1").arg(p);
        for (int i = 0; i < 50; ++i) {
            TPolarzeile r;
            // Alpha runs from -4 to 10.7 in steps of 0.3; i = 49 gives -4 + 14.7.
            r.Alpha = -4.0 + 0.3 * i;
            r.FlapAngles = {0.1 * p, -0.1 * i, 0.0, 0.0};
            r.CA = 0.1 + 0.02 * i;
            r.CW = 0.01 + 0.0003 * i * i;
            r.CM = -0.01 * i;
            r.Speed = 20.0 - 0.2 * i;
            r.SinkSpeed = 0.5 + 0.01 * i;
            // Taken from the row's own CA and CW: 0.1 / 0.01 = 10 at i = 0, and 1.08 / 0.7303 ≈
            // 1.48 at i = 49.
            r.GlideRatio = r.CA / r.CW;
            r.ClimbRatio = 10.0 + 0.1 * i;
            r.GlideAngle = -2.0 - 0.05 * i;
            r.CGPosition = 0.08;
            r.StabilityMargin = 10.0 - 0.1 * i;
            r.NeutralPoint = 0.1;
            r.Drag = 1.5 + 0.01 * i;
            // Rows 9, 19, .. 49 carry an info text, five per polar.
            if (i % 10 == 9)
                r.Info = QStringLiteral("FL0 ABO12.5 NRF ");
            g.Rows.push_back(r);
        }
        list.push_back(g);
    }
    return list;
}

void BM_PolarFileSaveAndLoad(benchmark::State &state)
{
    const TPolarList polars = HundredPolars();
    QTemporaryDir dir;
    const std::filesystem::path file = dir.filePath(QStringLiteral("p.ALVPOL")).toStdString();
    for (auto _ : state) {
        // Timed as a whole round trip. The lines are written with '.' decimals, joined with CRLF
        // and saved as utf8bom, then read back line by line as QStrings for the reader.
        const QStringList lines = PolarFileLines(polars, '.');
        SaveTextEncoded(file, lines.join(QStringLiteral("\r\n")).toStdString(), "utf8bom");
        std::vector<std::string> read;
        ReadTextLines(file, read);
        QStringList text;
        for (const std::string &l : read)
            text.append(QString::fromStdString(l));
        TPolarList loaded;
        ReadPolarFileLines(text, loaded);
        benchmark::DoNotOptimize(loaded.size());
    }
}
BENCHMARK(BM_PolarFileSaveAndLoad)->Unit(benchmark::kMillisecond);

// The same through the window's commands (hidden memo, series, table).
void BM_PolarWindowSaveAndLoad(benchmark::State &state)
{
    // The file dialogs are replaced by lambdas that return the temporary path, so saving and
    // loading run without prompts.
    TForm9 w;
    w.PolarGroups = HundredPolars();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.ALVPOL"));
    w.AskSaveFileName = [&file](const QString &, const QString &) { return file; };
    w.AskOpenFileName = [&file](const QString &) { return file; };
    for (auto _ : state) {
        w.Polarenspeichernunter1Click();
        // Cleared between saving and loading, so each round's load starts from an empty list.
        w.PolarGroups.clear();
        w.Polarendazuladen2Click();
    }
}
BENCHMARK(BM_PolarWindowSaveAndLoad)->Unit(benchmark::kMillisecond);

void BM_PolarWindowRefresh(benchmark::State &state)
{
    TForm9 w;
    w.PolarGroups = HundredPolars();
    // The series are built once before timing, so only the refresh is measured.
    w.RebuildSeries();
    for (auto _ : state)
        w.RefreshFromList();
}
BENCHMARK(BM_PolarWindowRefresh)->Unit(benchmark::kMillisecond);

void BM_PolarWindowRebuildSeries(benchmark::State &state)
{
    TForm9 w;
    w.PolarGroups = HundredPolars();
    for (auto _ : state)
        w.RebuildSeries();
}
BENCHMARK(BM_PolarWindowRebuildSeries)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is used unless the environment already names one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Texts and quantity names are loaded once, before any benchmark, and outside every timing.
    LoadNumberedTexts(QStringLiteral(ZAV_SOURCE_DIR "/data"), QStringLiteral("DEUTSCH"));
    LoadPolarQuantityNames();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
