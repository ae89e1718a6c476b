// The autopilot in the real executable, headless, over every shipped level of every set: each level
// is started from its level dialog and must be finished through the game's own controls.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

} // namespace

// One level of the set alone, with one hero: the autopilot plays only that level.
void ExpectLevelFinished(const std::string& set, int level, const std::string& hero) {
    const Autoplay r = RunAutopilot(set + " --level " + std::to_string(level) + " --hero " + hero);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::regex line(
        "autopilot " + set + " level " + std::to_string(level) + " \\(" + hero +
        "\\): finished in [0-9.]+ s, health (\\d+) \\(lowest -?\\d+, hurt \\d+\\), score -?\\d+");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, line)) << r.output;
    EXPECT_GT(std::stoi(m[1]), 0) << r.output;
    EXPECT_NE(r.output.find("autopilot: 1 of 1 levels finished"), std::string::npos) << r.output;
}

// A whole set is too long to play in one run within a test's time: each level of each set, with
// each of two heroes (the fastest and the slowest), is a test of its own, and they run side by side.
struct SetLevel {
    const char* set;
    int level;
    const char* hero;
};

std::vector<SetLevel> ShippedLevels() {
    std::vector<SetLevel> levels;
    for (const char* hero : {"Elf", "Warrior"})
        for (const auto& [set, count] :
             {std::pair{"Arcade", 20}, std::pair{"ZXSpectrum", 12}, std::pair{"Custom", 6}})
            for (int level = 1; level <= count; ++level)
                levels.push_back({set, level, hero});
    return levels;
}

class AutopilotLevel : public testing::TestWithParam<SetLevel> {};

TEST_P(AutopilotLevel, IsFinished) { ExpectLevelFinished(GetParam().set, GetParam().level, GetParam().hero); }

INSTANTIATE_TEST_SUITE_P(AutopilotRun, AutopilotLevel, testing::ValuesIn(ShippedLevels()),
                         [](const testing::TestParamInfo<SetLevel>& info) {
                             return std::string(info.param.set) + std::to_string(info.param.level) +
                                    info.param.hero;
                         });

TEST(AutopilotRun, ALevelThatIsNotShippedIsRefused) {
    const Autoplay r = RunAutopilot("Arcade --level 99");
    EXPECT_EQ(r.exitCode, 2) << r.output;
}
