#pragma once
// The main of a benchmark program: the benchmarks run in one engine of their own, made before the
// first and taken down after the last. A benchmark whose claim fails (a steady frame that
// allocates, labels drawn anew) calls bench::Fail: the program then ends with exit code 1.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"

namespace bench {
inline bool& Failed() {
    static bool failed = false;
    return failed;
}
// Marks the benchmark as failed with `why`: printed as FAIL, and FAIL is the run's label in the
// table. Its figures stay: a run skipped with an error would lose them, and with
// --benchmark_repetitions this library's statistics crash on a skipped first repetition.
inline void Fail(benchmark::State& state, const std::string& why) {
    Failed() = true;
    std::fprintf(stderr, "FAIL: %s\n", why.c_str());
    state.SetLabel("FAIL");
}
} // namespace bench

#define MURKHOLD_BENCHMARK_MAIN()                                                                            \
    int main(int argc, char** argv) {                                                                        \
        engine::Engine world;                                                                                \
        benchmark::Initialize(&argc, argv);                                                                  \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;                                    \
        benchmark::RunSpecifiedBenchmarks();                                                                 \
        benchmark::Shutdown();                                                                               \
        return bench::Failed() ? 1 : 0;                                                                      \
    }
