// The whole game process, headless, from its start to the first frame of the main menu (started
// with --scene MainMenuScene, so the two seconds of the splash screen are left out; the time runs
// until the process has ended, so it includes shutting down), and the resident memory of the game
// in the menu (its peak over two seconds of menu frames). Each run gets a fresh data folder, so the
// menu writes its first settings file as on a new installation.
// Targets: 250 ms to the first menu frame, 100 MB resident in the menu.
//   flow_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kGame = fs::path(MURKHOLD_BENCH_ASSETS).parent_path() / "murkhold";

struct RunResult {
    double seconds = 0;
    double maxRssMb = 0;
    bool ok = false;
};

// One game process with a fresh data folder; the time from fork to exit and the peak memory.
RunResult RunGame(int frames) {
    std::random_device rd;
    fs::path data = fs::temp_directory_path() / ("murkhold-bench-" + std::to_string(rd()));
    fs::create_directories(data);
    std::vector<std::string> args = {kGame.string(), "--headless",    "--data-dir", data.string(),
                                     "--scene",      "MainMenuScene", "--frames",   std::to_string(frames)};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    RunResult r;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        // Quiet: the log goes nowhere.
        freopen("/dev/null", "w", stderr);
        freopen("/dev/null", "w", stdout);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.maxRssMb = usage.ru_maxrss / 1024.0; // kilobytes on Linux
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::error_code ec;
    fs::remove_all(data, ec);
    return r;
}

void BM_StartToFirstMenuFrame(benchmark::State& state) {
    double rss = 0;
    for (auto _ : state) {
        RunResult r = RunGame(1);
        if (!r.ok) {
            state.SkipWithError("the game did not run");
            return;
        }
        state.SetIterationTime(r.seconds);
        rss = r.maxRssMb;
    }
    state.counters["maxRSS_MB"] = rss;
}
BENCHMARK(BM_StartToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MenuResidentMemory(benchmark::State& state) {
    double rss = 0;
    for (auto _ : state) {
        RunResult r = RunGame(120);
        if (!r.ok) {
            state.SkipWithError("the game did not run");
            return;
        }
        state.SetIterationTime(r.seconds);
        rss = r.maxRssMb;
    }
    state.counters["maxRSS_MB"] = rss;
}
BENCHMARK(BM_MenuResidentMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
