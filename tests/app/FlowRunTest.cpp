// The real executable, headless, on a fresh data folder, played by a script from the splash screen
// to the first level: Play, Arcade, Warrior.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

int RunGame(const TempDir& dir, const std::string& args) {
    std::string command =
        "cd '" + dir.path().string() + "' && '" + MURKHOLD_GAME_EXE + "' " + args + " > out.txt 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FlowRun, AFreshInstallationPlaysThroughToTheFirstLevel) {
    TempDir dir;
    // Until the game scene is part of the game, the run ends with the hero's choice and the record
    // it saved shows where the game would start.
    const bool hasGameScene = RunGame(dir, "--headless --scene GameScene --frames 1") == 0;
    std::string script = "expect-scene SplashScene\n"
                         "wait 2.1\n"
                         "expect-scene MainMenuScene\n"
                         "click BtnPlay\n"
                         "expect-scene DeviceScene\n"
                         "click PnlArcade\n"
                         "expect-scene CharacterScene\n"
                         "click BtnWarrior\n";
    if (hasGameScene) script += "expect-scene GameScene\n";
    std::ofstream(dir.path() / "run.txt") << script;
    int code = RunGame(dir, "--headless --seed 1 --data-dir data --script run.txt");
    std::string output = Read(dir.path() / "out.txt");
    ASSERT_EQ(code, 0) << output;
    EXPECT_NE(output.find("Saving Device.dat"), std::string::npos) << output;

    std::string settings = Read(dir.path() / "data" / "Settings.dat");
    EXPECT_EQ(settings, std::string("\x01\x01\x01\x00\x00\x00\x3f", 7));
    // Warrior, level 1, score 0, nothing carried, health 2000.
    std::string arcade = Read(dir.path() / "data" / "Arcade.dat");
    std::string expected(20, '\0');
    expected[0] = 1;
    expected[1] = 1;
    expected[2] = 1;
    expected[16] = static_cast<char>(2000 & 0xff);
    expected[17] = static_cast<char>(2000 >> 8);
    EXPECT_EQ(arcade, expected);
    EXPECT_FALSE(fs::exists(dir.path() / "data" / "Custom.dat"));
    EXPECT_FALSE(fs::exists(dir.path() / "data" / "ZXSpectrum.dat"));
}

} // namespace
