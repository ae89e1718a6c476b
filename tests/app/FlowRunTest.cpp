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

// Reads the bytes unchanged. A file that can't be opened gives an empty string, so a missing file
// shows up as a failed comparison or size check in the caller.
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
    // Without a game scene to enter, the script ends at the click on the hero, and the saved
    // record is the only evidence of where the game would start.
    if (hasGameScene) script += "expect-scene GameScene\n";
    // The stream is a temporary that closes at the end of this statement, so the script is
    // completely on disk before the game is started.
    std::ofstream(dir.path() / "run.txt") << script;
    int code = RunGame(dir, "--headless --seed 1 --data-dir data --script run.txt");
    std::string output = Read(dir.path() / "out.txt");
    ASSERT_EQ(code, 0) << output;
    EXPECT_NE(output.find("Saving Device.dat"), std::string::npos) << output;

    std::string settings = Read(dir.path() / "data" / "Settings.dat");
    // The length is given because the bytes contain zeros: without it the string would end after
    // the third byte.
    EXPECT_EQ(settings, std::string("\x01\x01\x01\x00\x00\x00\x3f", 7));
    // Warrior, level 1, score 0, nothing carried, health 2000.
    std::string arcade = Read(dir.path() / "data" / "Arcade.dat");
    // Starts as 20 zero bytes and sets only those that differ, so the comparison also proves that
    // the score and everything carried are 0.
    std::string expected(20, '\0');
    expected[0] = 1;
    // The hero's byte, 1 for the Warrior; the byte before it is the version and the one after it
    // the low byte of the level, the same layout as FlowTest::Progress.
    expected[1] = 1;
    expected[2] = 1;
    // The health is stored low byte first: 2000 is 0x07D0, so byte 16 is 0xD0 and byte 17 is 0x07,
    // while bytes 18 and 19 stay 0.
    expected[16] = static_cast<char>(2000 & 0xff);
    expected[17] = static_cast<char>(2000 >> 8);
    EXPECT_EQ(arcade, expected);
    // Only the chosen set may get a record; the other two must not appear on disk.
    EXPECT_FALSE(fs::exists(dir.path() / "data" / "Custom.dat"));
    EXPECT_FALSE(fs::exists(dir.path() / "data" / "ZXSpectrum.dat"));
}

} // namespace

namespace {

// From the title into the first level, a walk and a shot, and out again by the leave dialog, with
// one kind of input alone.
struct HandsOnlyRun {
    const char* name;
    const char* script;
};

// Both scripts take the same path, so the checks after the run serve either one. One step to the
// right moves the choice to the Valkyrie. The direction is still held when the shot is fired, and
// both are let go before the leave dialog is tried. That dialog is opened, closed with Escape or
// B, opened again and only then confirmed, so both of its answers are used.
const HandsOnlyRun kHandsOnly[] = {
    {"keyboard", "expect-scene SplashScene\n"
                 "wait 2.1\n"
                 "expect-scene MainMenuScene\n"
                 "key Enter\n"
                 "frames 2\n"
                 "expect-scene DeviceScene\n"
                 "key Enter\n"
                 "frames 2\n"
                 "expect-scene CharacterScene\n"
                 "key Right\n"
                 "key Enter\n"
                 "frames 2\n"
                 "expect-scene GameScene\n"
                 "frames 2\n"
                 "expect-object LevelDialog\n"
                 "key Enter\n"
                 "frames 2\n"
                 "expect-object Herovalkyrie\n"
                 "keydown Right\n"
                 "wait 0.5\n"
                 "keydown Space\n"
                 "wait 0.4\n"
                 "keyup Space\n"
                 "keyup Right\n"
                 "key Escape\n"
                 "frames 1\n"
                 "expect-object ExitDialog\n"
                 "key Escape\n"
                 "frames 1\n"
                 "key Escape\n"
                 "frames 1\n"
                 "key Enter\n"
                 "frames 2\n"
                 "expect-scene MainMenuScene\n"},
    {"game pad", "expect-scene SplashScene\n"
                 "wait 2.1\n"
                 "expect-scene MainMenuScene\n"
                 "pad A\n"
                 "frames 2\n"
                 "expect-scene DeviceScene\n"
                 "pad A\n"
                 "frames 2\n"
                 "expect-scene CharacterScene\n"
                 "stick E\n"
                 "frames 2\n"
                 "stick release\n"
                 "pad A\n"
                 "frames 2\n"
                 "expect-scene GameScene\n"
                 "frames 2\n"
                 "expect-object LevelDialog\n"
                 "pad A\n"
                 "frames 2\n"
                 "expect-object Herovalkyrie\n"
                 "stick E\n"
                 "wait 0.5\n"
                 "paddown A\n"
                 "wait 0.4\n"
                 "padup A\n"
                 "stick release\n"
                 "pad Start\n"
                 "frames 1\n"
                 "expect-object ExitDialog\n"
                 "pad B\n"
                 "frames 1\n"
                 "pad Start\n"
                 "frames 1\n"
                 "pad A\n"
                 "frames 2\n"
                 "expect-scene MainMenuScene\n"},
};

} // namespace

// Each run has a data folder of its own, so a record saved by the keyboard run can't satisfy the
// check on the game pad run. A failed ASSERT leaves the whole test, so if the keyboard run fails,
// the game pad is not tried.
TEST(FlowRun, KeyboardAloneAndGamePadAloneGoFromTheTitleThroughALevelAndOut) {
    for (const HandsOnlyRun& run : kHandsOnly) {
        SCOPED_TRACE(run.name);
        TempDir dir;
        std::ofstream(dir.path() / "run.txt") << run.script;
        const int code = RunGame(dir, "--headless --seed 1 --data-dir data --script run.txt");
        const std::string output = Read(dir.path() / "out.txt");
        ASSERT_EQ(code, 0) << output;
        // The Valkyrie's new game was saved when she was chosen; leaving saved nothing more.
        const std::string arcade = Read(dir.path() / "data" / "Arcade.dat");
        // Checked before single bytes are read: a missing record arrives here as an empty string,
        // which has no byte 1 or 2.
        ASSERT_EQ(arcade.size(), 20u);
        // The Warrior would be 1, so this also shows that the step to the right reached the choice
        // of hero.
        EXPECT_EQ(arcade[1], 2) << "Valkyrie";
        EXPECT_EQ(arcade[2], 1) << "level 1";
    }
}
