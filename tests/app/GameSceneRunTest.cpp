// The real executable, headless, playing the first level of a small fixture level set from the
// command line's new game: Play, walk east over a key, through a door and onto the exit, and on
// to the next level's dialog with the progress saved.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "engine/core/FileSystem.h"
#include "persistence/ArcadeState.h"
#include "rules/AssetTree.h"

namespace fs = std::filesystem;

namespace {

// The exit code starts at -1, a value no normal exit can give, and the output holds what the game
// printed to both standard output and standard error.
struct GameRun {
    int exitCode = -1;
    std::string output;
};

// The build's assets with the fixture's definitions and levels over them.
void CombineAssets(const fs::path& root) {
    gametest::LinkOrCopy(MURKHOLD_TEST_ASSETS, root);
    gametest::Overlay(FixturePath("rules/assets"), root);
    gametest::Overlay(FixturePath("rules/e2e"), root);
}

// Runs the game through the shell from inside the temporary directory, so the relative names data,
// assets, run.txt and out.txt all resolve there. The arguments are pasted in unquoted and split on
// spaces by the shell. A failed cd stops the chain before the game starts and shows up as a
// non-zero code.
GameRun RunGame(const TempDir& dir, const std::string& script, const std::string& arguments) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the game opens it.
    std::ofstream(dir.path() / "run.txt") << script;
    const std::string command = "cd '" + dir.path().string() + "' && '" + MURKHOLD_GAME_EXE +
                                "' --headless --seed 1 --data-dir data --assets assets --script run.txt " +
                                arguments + " > out.txt 2>&1";
    const int status = std::system(command.c_str());
    GameRun r;
    // std::system returns a wait status, not the exit code itself, so it has to be unpacked.
    // WEXITSTATUS yields 0 to 255, which keeps -1 free for a shell that did not exit normally.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(dir.path() / "out.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    r.output = ss.str();
    return r;
}

// Compares bytes 1 to 3 of the eight-byte signature, skipping the non-letter byte in front. A file
// that is absent or shorter than eight bytes fails the read and gives false.
bool IsPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    return in && std::string(magic + 1, 3) == "PNG";
}

} // namespace

TEST(GameSceneRun, KeyDoorExitAndTheNextLevel) {
    TempDir dir;
    CombineAssets(dir.path() / "assets");
    const GameRun r = RunGame(dir,
                              "expect-scene GameScene\n"
                              "frames 1\n"
                              "expect-object LevelDialog\n"
                              "expect-text LblTitle LEVEL:   The Gatehouse\n"
                              "expect-text LblDesigner Designer: Murkhold tests\n"
                              "click BtnPlay\n"
                              "wait 0.3\n"
                              "expect-object Herowarrior\n"
                              "expect-text LblLevel 1\n"
                              "screenshot playing.png\n"
                              "# east: the key, the door in the wall, the exit\n"
                              "joystick E\n"
                              "wait 4\n"
                              "joystick release\n"
                              "wait 1\n"
                              "expect-object LevelDialog\n"
                              "expect-text LblTitle LEVEL:   The Second Hall\n"
                              "expect-text LblDesigner Designer: Murkhold tests\n"
                              "expect-text LblLevel 2\n"
                              "expect-text LblKeys 0\n"
                              "screenshot next.png\n"
                              "click BtnPlay\n"
                              "wait 0.2\n"
                              "expect-text LblLevel 2\n",
                              "--scene GameScene --map Arcade --hero Warrior");
    // Fatal, because the pictures and the saved record mean little once a script step has failed;
    // the game's output names the step.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(IsPng(dir.path() / "playing.png"));
    EXPECT_TRUE(IsPng(dir.path() / "next.png"));

    // The record saved at the exit: level 2, the key used on the door, the health drained on the way.
    engine::FileSystem::SetPersistentDataPath(dir.path() / "data");
    // The game wrote under --data-dir data inside the temporary directory, so this process must
    // have been pointed at that folder before Load looks for the record.
    murkhold::ArcadeState saved("Arcade.dat");
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.Level(), 2);
    EXPECT_EQ(saved.Character(), 1);
    EXPECT_EQ(saved.Keys(), 0);
    // Only a band is checked, above the starting health less 20 and below the starting health, so
    // the exact drain during the walk may vary.
    EXPECT_LT(saved.Health(), murkhold::ProgressState::kNewGameHealth);
    EXPECT_GT(saved.Health(), murkhold::ProgressState::kNewGameHealth - 20);
}

// Exit code 2 marks a refused command line. No assets are put in the directory, so both refusals
// have to come without them.
TEST(GameSceneRun, ANewGameNeedsBothTheLevelSetAndTheHero) {
    TempDir dir;
    const GameRun r = RunGame(dir, "quit\n", "--map Arcade");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    const GameRun bad = RunGame(dir, "quit\n", "--map Arcade --hero Gandalf");
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
    EXPECT_NE(bad.output.find("no hero named Gandalf"), std::string::npos) << bad.output;
}
