/*
 * Times IntersectLinePlane for a plane given by three points and a two-point line; nudging the
 * line each round keeps the inputs changing.
 */
#include "T_PUNKT.h"

#include <benchmark/benchmark.h>

static void BM_IntersectLinePlane(benchmark::State &state)
{
    const PUNKT3D plane[3] = {{0, 0, 2}, {1, 0, 0.1}, {0, 1, 0.2}};
    PUNKT3D line[2] = {{1, 1, 0}, {0.1, 0.2, 4}};
    PUNKT3D p;
    for (auto _ : state) {
        line[0].x += 1e-9;
        benchmark::DoNotOptimize(IntersectLinePlane(line, plane, p));
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_IntersectLinePlane);
