// The autopilot in the real executable, headless, over every shipped level of every set: each level
// is started from its level dialog and must be finished through the game's own controls.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "TestSupport.h"

namespace {

struct Autoplay {
    int exitCode = -1;
    std::string output;
};

Autoplay RunAutopilot(const std::string& set) {
    TempDir dir;
    const std::string command = "cd '" + dir.path().string() + "' && '" + MURKHOLD_GAME_EXE +
                                "' --headless --seed 1 --data-dir data --size 320x180 --autoplay " + set +
                                " > out.txt 2>&1";
    const int status = std::system(command.c_str());
    Autoplay r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(dir.path() / "out.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    r.output = ss.str();
    return r;
}

// Every level of the set reported, each finished with health left.
void ExpectEveryLevelFinished(const std::string& set, int levels) {
    const Autoplay r = RunAutopilot(set);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::regex line("autopilot " + set +
                          " level (\\d+): finished in [0-9.]+ s, health (\\d+), score -?\\d+");
    int finished = 0;
    std::istringstream lines(r.output);
    for (std::string l; std::getline(lines, l);) {
        std::smatch m;
        if (!std::regex_search(l, m, line)) continue;
        ++finished;
        EXPECT_EQ(std::stoi(m[1]), finished) << l;
        EXPECT_GT(std::stoi(m[2]), 0) << l;
    }
    EXPECT_EQ(finished, levels) << r.output;
    EXPECT_NE(r.output.find("autopilot: " + std::to_string(levels) + " of " + std::to_string(levels) +
                            " levels finished"),
              std::string::npos)
        << r.output;
}

} // namespace

TEST(AutopilotRun, EveryArcadeLevelIsFinished) { ExpectEveryLevelFinished("Arcade", 8); }

TEST(AutopilotRun, EveryZXSpectrumLevelIsFinished) { ExpectEveryLevelFinished("ZXSpectrum", 3); }

TEST(AutopilotRun, EveryCustomLevelIsFinished) { ExpectEveryLevelFinished("Custom", 3); }

TEST(AutopilotRun, ALevelThatIsNotShippedIsRefused) {
    const Autoplay r = RunAutopilot("Arcade --level 99");
    EXPECT_EQ(r.exitCode, 2) << r.output;
}
