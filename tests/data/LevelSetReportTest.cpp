/*
 * Checks the text report on level sets and the number of problems it returns, both by direct calls
 * and by running the game with its listing option. Each test writes a project file and some level
 * files into a temporary asset root and searches the output for single lines, so other parts of
 * the report may change freely. Missing files are listed but not counted, while malformed content
 * is.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "DataFiles.h"
#include "data/LevelSetReport.h"

using namespace murkhold;

namespace {
// The second source climbs two folders from Sprite Sheets, which ends beside the asset root, where
// the first test puts a matching image.
const char* kProject = "<project><tilesets>"
                       "<tileset><id>1</id><name>Walls</name><source>arcade/walls</source></tileset>"
                       "<tileset><id>2</id><name>Sneaky</name><source>../../outside</source></tileset>"
                       "</tilesets><levels><Count>3</Count></levels></project>";
const char* kLevel =
    "<level><id>1</id><name>Hall</name><mapwidth>2</mapwidth><mapheight>1</mapheight><cellwidth>1</cellwidth>"
    "<cellheight>1</cellheight><layers><layer><id>1</id><rows><row>1|1,1|2</row></rows></layer></layers></"
    "level>";
} // namespace

TEST(LevelSetReport, ListsTilesetsAndLevelFilesAndCountsProblems) {
    DataFiles files;
    files.Write("outside", "png", ".png"); // beside the asset root, never to be found
    files.Write("assets/murkholdArcade", kProject);
    files.Write("assets/Sprite Sheets/arcade/walls", "png", ".png");
    files.Write("assets/Levels/Arcade/level1", kLevel);
    files.Write("assets/Levels/Arcade/level3", "<level><id>3</id></level>");
    engine::Resources::SetRoot(files.Root() / "assets");

    std::ostringstream out;
    // Level 2 and one sheet are missing too, but only the malformed level adds to the count.
    EXPECT_EQ(LevelSetReport::Print(MapTypes::Arcade, out), 1); // level3 is malformed
    const std::string text = out.str();
    EXPECT_NE(text.find("murkholdArcade: 3 levels, 2 tilesets"), std::string::npos) << text;
    EXPECT_NE(text.find("tileset 1 \"Walls\": 0 cells, sheet \"Sprite Sheets/arcade/walls\"\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("sheet \"Sprite Sheets/../../outside\" (missing)"), std::string::npos) << text;
    EXPECT_NE(text.find("Levels/Arcade/level1: 2 x 1, 1 layers, 0 traps, \"Hall\""), std::string::npos)
        << text;
    EXPECT_NE(text.find("Levels/Arcade/level2: missing"), std::string::npos) << text;
    EXPECT_NE(text.find("Levels/Arcade/level3: error: Levels/Arcade/level3: level/name"), std::string::npos)
        << text;
    // Level 3 counts as present although it cannot be read.
    EXPECT_NE(text.find("2 of 3 level files present"), std::string::npos) << text;

    std::ostringstream all;
    // Run covers the other sets as well; their missing project files are reported without raising
    // the total.
    EXPECT_EQ(LevelSetReport::Run(all), 1);
    EXPECT_NE(all.str().find("murkholdZXSpectrum: project file missing"), std::string::npos);
}

TEST(LevelSetReport, TheGameListsTheLevelsOfAnAssetFolder) {
    DataFiles files;
    for (const char* set : {"Arcade", "ZXSpectrum", "Custom"})
        files.Write(std::string("murkhold") + set, "<project><levels><Count>1</Count></levels></project>");
    files.Write("Levels/ZXSpectrum/level1", kLevel);
    // The paths are quoted because they may contain spaces, and the error stream is dropped so
    // that only the report is left to read.
    const std::string command = std::string("\"") + MURKHOLD_GAME_EXE + "\" --assets \"" +
                                files.Root().string() + "\" --list-levels 2>/dev/null";
    // The deleter closes the pipe if the test returns early.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::string text;
    std::array<char, 256> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get()))
        text.append(buffer.data(), n);
    // Releasing the pipe first prevents a second pclose by the deleter, and calling it by hand
    // gives the exit status.
    int status = pclose(pipe.release());
    EXPECT_EQ(status, 0) << text;
    EXPECT_NE(text.find("Levels/Arcade/level1: missing"), std::string::npos) << text;
    EXPECT_NE(text.find("Levels/ZXSpectrum/level1: 2 x 1"), std::string::npos) << text;
    EXPECT_NE(text.find("murkholdCustom: 1 levels, 0 tilesets"), std::string::npos) << text;
}

TEST(LevelSetReport, NamesTilesetCellsWithoutANumber) {
    DataFiles files;
    files.Write("assets/murkholdArcade",
                "<project><tilesets><tileset><id>1</id><name>Walls</name><source>arcade/walls</source><cells>"
                "<cell><id>1</id><name>Wall1</name><tilesetid>1</tilesetid><celltypeid>2</celltypeid></cell>"
                "<cell><id>2</id><name>Wall</name><tilesetid>1</tilesetid><celltypeid>2</celltypeid></cell>"
                "</cells></tileset></tilesets><levels><Count>0</Count></levels></project>");
    engine::Resources::SetRoot(files.Root() / "assets");
    std::ostringstream out;
    // The set has no levels, so the one problem is the cell named Wall; Wall1 carries a number and
    // passes.
    EXPECT_EQ(LevelSetReport::Print(MapTypes::Arcade, out), 1);
    EXPECT_NE(out.str().find("error: tileset 1 cell 2: cell name \"Wall\" holds no number"),
              std::string::npos)
        << out.str();
}
