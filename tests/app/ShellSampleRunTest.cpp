// The real executable, headless, driven by scripts against the shell's sample scenes (started with
// --scene, since the game starts with its splash scene).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Runs the built game as a separate process and judges it from outside, by its exit code, its
// printed output and the screenshots it leaves. RunGame writes the script into a temporary
// directory, starts the game there through the shell and collects the result in an Outcome. The
// tests tell three endings apart: 0 for a script that ran through, 1 for an expectation that
// failed on the way, and 2 for a script that was rejected before it started.
struct Outcome {
    int exitCode = -1;
    std::string output;
};

Outcome RunGame(const TempDir& dir, const std::string& script, const std::string& extra = "") {
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before the game starts.
    std::ofstream(dir.path() / "run.txt") << script;
    // Changing into the directory first lets the script, the data, the screenshots and out.txt use
    // relative names.
    std::string command = "cd '" + dir.path().string() + "' && '" + MURKHOLD_GAME_EXE +
                          "' --headless --seed 1 --data-dir data --scene ShellSample --script run.txt " +
                          extra + " > out.txt 2>&1";
    int status = std::system(command.c_str());
    Outcome o;
    // system() returns a wait status, not the exit code. A run ended by a signal has no exit code
    // and gives -1, which matches none of the expected values.
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(dir.path() / "out.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    o.output = ss.str();
    return o;
}

bool IsPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // The letters PNG stand at bytes 1 to 3 of the signature, after one non-text byte. A file that
    // is absent or shorter than 8 bytes fails the read and gives false.
    return in && std::string(magic + 1, 3) == "PNG";
}

} // namespace

TEST(ShellSampleRun, AScriptClicksThroughTheSample) {
    TempDir dir;
    Outcome o = RunGame(dir,
                        "# the sample, as a player would use it\n"
                        "expect-scene ShellSample\n"
                        "click SoundButton\n"
                        "tap 640 360\n"
                        "joystick E\n"
                        "fire down\n"
                        "frames 10\n"
                        "screenshot middle.png\n"
                        "joystick release\n"
                        "fire up\n"
                        "click BtnNext\n"
                        "expect-scene ShellSampleEnd\n"
                        "click BtnBack\n"
                        "expect-scene ShellSample\n"
                        "log all done\n",
                        "--screenshot last.png");
    EXPECT_EQ(o.exitCode, 0) << o.output;
    EXPECT_NE(o.output.find("ShellSample: clicked SoundButton"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("ShellSample: sound playing"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("ShellSample: clicked BtnNext"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("script: all done"), std::string::npos) << o.output;
    EXPECT_TRUE(IsPng(dir.path() / "middle.png"));
    EXPECT_TRUE(IsPng(dir.path() / "last.png"));
}

TEST(ShellSampleRun, AFailedExpectationFailsTheRunWithItsLine) {
    TempDir dir;
    Outcome o = RunGame(dir, "frames 2\n\nexpect-scene MainMenuScene\nlog not reached\n");
    EXPECT_EQ(o.exitCode, 1) << o.output;
    // The empty second line is counted, so the reported number matches what an editor shows.
    EXPECT_NE(o.output.find("run.txt:3: expected scene MainMenuScene, but the scene is ShellSample"),
              std::string::npos)
        << o.output;
    EXPECT_EQ(o.output.find("not reached"), std::string::npos);
}

TEST(ShellSampleRun, ABadScriptStopsBeforeAnythingRuns) {
    TempDir dir;
    Outcome o = RunGame(dir, "screenshot first.png\nclick SoundButton\nwiggle 3\n");
    EXPECT_EQ(o.exitCode, 2) << o.output;
    EXPECT_NE(o.output.find("run.txt:3: unknown command 'wiggle'"), std::string::npos) << o.output;
    // The screenshot command comes before the bad line, so its absence proves that the whole
    // script is checked before the first command runs.
    EXPECT_FALSE(fs::exists(dir.path() / "first.png"));
    EXPECT_EQ(o.output.find("clicked"), std::string::npos);
}

TEST(ShellSampleRun, FramesAndAFinalScreenshotWithoutAScript) {
    TempDir dir;
    // Built by hand because RunGame passes a script and a scene on each call.
    std::string command = "cd '" + dir.path().string() + "' && '" + MURKHOLD_GAME_EXE +
                          "' --headless --frames 3 --size 320x200 --screenshot shot.png > out.txt 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(IsPng(dir.path() / "shot.png"));
    // The PNG's width and height (big-endian, at bytes 16 and 20).
    std::ifstream in(dir.path() / "shot.png", std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), 24);
    // Only the two low bytes of each four-byte number are read, enough for sizes below 65536: 320
    // is 1 * 256 + 64.
    EXPECT_EQ((header[18] << 8) | header[19], 320);
    EXPECT_EQ((header[22] << 8) | header[23], 200);
}
