/*
 * Checks how command-line arguments become launch options. LaunchOptions::AddTo registers its
 * options with a CommandLine, whose Parse then fills in that same object, so the options must
 * outlive the parsing. A game can add options of its own beside them, and the help text is built
 * from the combined list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/run/CommandLine.h"
#include "engine/run/LaunchOptions.h"

using namespace engine;

TEST(CommandLine, ReadsTheShellOptions) {
    LaunchOptions o;
    CommandLine cl;
    o.AddTo(cl);
    std::string error;
    // A value may follow as the next argument or after an equals sign. The seed is the largest
    // unsigned 32-bit number; one more is refused in the next test.
    ASSERT_TRUE(cl.Parse({"--headless", "--script", "run.txt", "--screenshot=out.png", "--frames", "30",
                          "--seed", "4294967295", "--data-dir", "/tmp/d", "--assets", "a", "--scene",
                          "GameScene", "--size", "800x600"},
                         &error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "run.txt");
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assets, "a");
    EXPECT_EQ(o.scene, "GameScene");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_FALSE(o.help);
}

TEST(CommandLine, RefusesBadInput) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Errors name the option at fault. A missing or unwanted value is reported in words, while a
    // value that was given but not accepted is reported after the option's name and a colon.
    for (const Case& c : {Case{{"--nope"}, "unknown option --nope"},
                          {{"game.txt"}, "unknown option game.txt"},
                          {{"--frames"}, "--frames needs a value"},
                          {{"--frames", "0"}, "--frames:"},
                          {{"--frames", "3x"}, "--frames:"},
                          {{"--seed", "-1"}, "--seed:"},
                          {{"--seed", "4294967296"}, "--seed:"},
                          {{"--size", "800"}, "--size:"},
                          {{"--size", "8x8"}, "--size:"},
                          {{"--headless=yes"}, "--headless takes no value"},
                          {{"--script="}, "--script:"}}) {
        LaunchOptions o;
        CommandLine cl;
        o.AddTo(cl);
        std::string error;
        EXPECT_FALSE(cl.Parse(c.args, &error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(CommandLine, TheGameAddsOptionsBesideTheShellsAndHelpListsThem) {
    LaunchOptions o;
    CommandLine cl;
    o.AddTo(cl);
    bool listLevels = false;
    // The empty second field marks an option without a value, so --help after it is read as an
    // option. The handler returns an error text, and an empty one lets Parse carry on.
    cl.Add({"--list-levels", "", "print every level and exit", [&](const std::string&) {
                listLevels = true;
                return std::string();
            }});
    std::string error;
    ASSERT_TRUE(cl.Parse({"--list-levels", "--help"}, &error)) << error;
    EXPECT_TRUE(listLevels);
    EXPECT_TRUE(o.help);
    std::string help = cl.Help("murkhold");
    for (const auto& opt : cl.options())
        EXPECT_NE(help.find(opt.name), std::string::npos) << opt.name;
    EXPECT_NE(help.find("--size WxH"), std::string::npos);
}
