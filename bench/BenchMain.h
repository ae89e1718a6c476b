#pragma once
// The main of a benchmark program: the benchmarks run in one engine of their own, made before the
// first and taken down after the last.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

#define MURKHOLD_BENCHMARK_MAIN()                                                                            \
    int main(int argc, char** argv) {                                                                        \
        engine::Engine world;                                                                                \
        benchmark::Initialize(&argc, argv);                                                                  \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;                                    \
        benchmark::RunSpecifiedBenchmarks();                                                                 \
        benchmark::Shutdown();                                                                               \
        return 0;                                                                                            \
    }
