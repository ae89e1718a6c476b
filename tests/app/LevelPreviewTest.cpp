/*
 * Checks the level preview from its arguments to the finished PNG. The argument and size cases
 * call LevelPreview directly, with no files involved. The drawing cases build a small asset tree
 * in a temporary directory, then either call Run in this process or start the real executable, and
 * read the size back from the PNG header. The in-process case also loads the picture again and
 * samples single pixels, so a picture of the right size with the wrong content still fails.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/LevelPreview.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "world/FieldScene.h"

using namespace fieldtest;
using namespace murkhold;

namespace {

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const fs::path& png) {
    // The header's first 24 bytes are the 8-byte signature, a 4-byte chunk length, the 4 letters
    // IHDR, then width at offset 16 and height at 20. The buffer starts zeroed, so a file that
    // cannot be opened gives {0, 0} and fails the comparison.
    std::ifstream in(png, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), 24);
    // PNG numbers are big-endian: the bytes 00 00 01 40 give 256 + 64 = 320.
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be(16), be(20)};
}

class LevelPreviewTest : public ::testing::Test {};

} // namespace

TEST_F(LevelPreviewTest, TheCommandTakesALevelSetAndANumber) {
    struct Case {
        std::vector<std::string> args;
        bool taken;
        // An empty string means no message is expected. The remaining arguments are compared only
        // in those cases, so the failing ones leave their list empty.
        const char* error; // part of the message
        std::vector<std::string> left;
    };
    // A command line without --preview is not an error: nothing is taken and no message is given.
    // When the request is good, the option and its two values are removed from wherever they stand
    // and the rest keeps its order. Set names are case-sensitive, and None is refused like an
    // unknown name.
    const Case cases[] = {
        {{"--headless"}, false, "", {"--headless"}},
        {{"--preview", "Arcade", "2", "--screenshot", "a.png"}, true, "", {"--screenshot", "a.png"}},
        {{"--seed", "3", "--preview", "ZXSpectrum", "12"}, true, "", {"--seed", "3"}},
        {{"--preview", "Arcade"}, false, "needs a level set and a level number", {}},
        {{"--preview", "arcade", "2"}, false, "no level set named arcade", {}},
        {{"--preview", "None", "2"}, false, "no level set named None", {}},
        {{"--preview", "Custom", "0"}, false, "whole number, 1 or more", {}},
        {{"--preview", "Custom", "2x"}, false, "whole number, 1 or more", {}},
    };
    for (const Case& c : cases) {
        // TakeArguments edits the list it is given, so each case works on a copy.
        std::vector<std::string> args = c.args;
        std::string error;
        auto request = LevelPreview::TakeArguments(args, error);
        EXPECT_EQ(request.has_value(), c.taken) << c.args.size();
        if (*c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            EXPECT_TRUE(error.empty()) << error;
            EXPECT_EQ(args, c.left);
        }
    }
    std::vector<std::string> args = {"--preview", "ZXSpectrum", "12"};
    std::string error;
    auto request = LevelPreview::TakeArguments(args, error);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->mapType, MapTypes::ZXSpectrum);
    EXPECT_EQ(request->level, 12);
}

// A cell gets 16 pixels unless the longer side would pass 4096. 256 cells make exactly 4096 and
// keep 16; 257 would make 4112 and drop to 8; 600 is still 4800 at 8 and drops to 4. One pixel is
// the floor, even where 100000 cells are then still too many.
TEST_F(LevelPreviewTest, CellsShrinkOnlyForMapsTooLargeForThePicture) {
    EXPECT_EQ(LevelPreview::PixelsPerCell(20, 13), 16);
    EXPECT_EQ(LevelPreview::PixelsPerCell(256, 10), 16);
    EXPECT_EQ(LevelPreview::PixelsPerCell(257, 10), 8);
    EXPECT_EQ(LevelPreview::PixelsPerCell(10, 600), 4);
    EXPECT_EQ(LevelPreview::PixelsPerCell(100000, 1), 1);
}

// Past one pixel per cell the picture itself is scaled down in proportion, with no side below 1:
// 46341 x 10 becomes 4096 x 1, since 10 * 4096 / 46341 is under one pixel. 46340 is the largest
// number whose square fits a signed 32-bit integer, so the cases reach both sides of that limit
// and its maximum. An empty map counts as one cell of 16 pixels.
TEST_F(LevelPreviewTest, ThePictureStaysWithinItsLimitAtAnyMapSize) {
    struct Case {
        std::int32_t columns, rows;
        int width, height;
    } cases[] = {
        {20, 13, 320, 208},   {257, 10, 2056, 80},        {4096, 1, 4096, 1},
        {4097, 2, 4096, 2},   {30000, 30000, 4096, 4096}, {46340, 46340, 4096, 4096},
        {46341, 10, 4096, 1}, {2147483647, 3, 4096, 1},   {1, 2147483647, 1, 4096},
        {0, 0, 16, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        const LevelPreview::Size size = LevelPreview::Picture(c.columns, c.rows);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
}

// A level that claims a map far larger than its rows: the picture is held to 4096 x 4096 (once 7 GB
// and an abort). The game runs with its allocations capped well below what an unbounded picture
// takes, as a machine with little memory would.
TEST_F(LevelPreviewTest, AHugeClaimedMapGivesABoundedPicture) {
    FieldAssets assets;
    // The header claims 46340 cells each way while the rows hold three cells in two rows. At one
    // pixel per cell and four bytes per pixel that would take about 8.6 GB; 4096 x 4096 takes 64
    // MB, well under the 512 MB cap set below.
    assets.Write("Levels/Arcade/level3.xml",
                 "<level><id>3</id><name>Huge</name><mapwidth>46340</mapwidth><mapheight>46340</mapheight>"
                 "<cellwidth>32</cellwidth><cellheight>32</cellheight><layers><layer><id>1</id><rows>"
                 "<row>1|1,1|6,1|2</row><row>1|5,1|20,1|5</row></rows></layer></layers></level>");
    TempDir out;
    const fs::path png = out.path() / "huge.png";
    // ASAN_OPTIONS is read only by an executable built with AddressSanitizer. In other builds the
    // cap has no effect and the exit code and picture size carry the test.
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1:max_allocation_size_mb=512 \"" +
        std::string(MURKHOLD_GAME_EXE) + "\" --assets \"" + assets.Root().string() +
        "\" --preview Arcade 3 --screenshot \"" + png.string() + "\" > \"" +
        (out.path() / "out.txt").string() + "\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(out.path() / "out.txt").rdbuf();
    EXPECT_EQ(PngSize(png), (std::pair<int, int>{4096, 4096}));
}

TEST_F(LevelPreviewTest, TheWholeFieldIsDrawnToAPictureOfTheMapsSize) {
    FieldAssets assets;
    TempDir out;
    std::ostringstream said, complaints;
    ASSERT_TRUE(LevelPreview::Run({MapTypes::Arcade, 2}, out.path() / "level2.png", said, complaints))
        << complaints.str();
    EXPECT_EQ(PngSize(out.path() / "level2.png"), (std::pair<int, int>{320, 208})); // 20 x 13 cells
    EXPECT_NE(said.str().find("Levels/Arcade/level2: 20 x 13 cells"), std::string::npos) << said.str();

    // What it shows (pixels from the top-left, 16 per cell): the wall piece of cell (0, 0), the
    // hero's start marker in cell (1, 1), the floor of cell (1, 2) and over it the shadow that the
    // wall below casts along its foot.
    auto picture = engine::Texture::Load(out.path() / "level2.png");
    ASSERT_TRUE(picture);
    // The picture is drawn at its own size onto a canvas of the same size, so no scaling blends
    // neighbouring pixels before they are read back.
    auto canvas = engine::Renderer::CreateOffscreen(320, 208);
    canvas->Clear(engine::Color::black());
    canvas->DrawTexture(*picture, {0, 0, 320, 208}, {0, 0, 320, 208});
    const std::vector<std::uint32_t> pixels = canvas->ReadPixels();
    // Rows are stored one after another, hence y * 320 + x. The mask drops the top byte and leaves
    // blue, green, red from high to low, so #9c9488 reads as 0x88949c.
    auto rgb = [&](int x, int y) {
        return pixels[static_cast<size_t>(y) * 320 + static_cast<size_t>(x)] & 0xffffffu;
    };
    EXPECT_EQ(rgb(8, 9), 0x88949cu);           // wall #9c9488
    EXPECT_EQ(rgb(16 + 8, 16 + 9), 0xf0f0f0u); // the marker
    // Column 2, row 1: two pixels in from the left and eight down, above the shadow. The next
    // sample lies in the same cell, thirteen of its sixteen pixels down, where the shadow falls.
    EXPECT_EQ(rgb(32 + 2, 16 + 8), 0x38302cu); // floor #2c3038
    const std::uint32_t shaded = rgb(32 + 10, 16 + 13);
    // Red and then blue must be darker than the plain floor; how much darker is left open.
    EXPECT_LT(shaded & 0xff, 0x2cu);
    EXPECT_LT((shaded >> 16) & 0xff, 0x38u);
    // The preview built its level in an engine of its own; the caller's is as it was.
    EXPECT_EQ(engine::Engine::Current().ObjectCount(), 0u);
    std::ostringstream none;
    // Both failures write to the same stream, one for an absent level and one for an absent level
    // set. The first must also leave no picture behind.
    EXPECT_FALSE(LevelPreview::Run({MapTypes::Arcade, 3}, out.path() / "level3.png", said, none));
    EXPECT_NE(none.str().find("no level Levels/Arcade/level3"), std::string::npos) << none.str();
    EXPECT_FALSE(fs::exists(out.path() / "level3.png"));
    EXPECT_FALSE(LevelPreview::Run({MapTypes::Custom, 1}, out.path() / "custom.png", said, none));
    EXPECT_NE(none.str().find("no level set murkholdCustom"), std::string::npos) << none.str();
}

TEST_F(LevelPreviewTest, TheGameWritesAPreviewFromTheCommandLine) {
    FieldAssets assets;
    TempDir out;
    const fs::path png = out.path() / "level2.png";
    const std::string command = std::string("\"") + MURKHOLD_GAME_EXE + "\" --assets \"" +
                                assets.Root().string() + "\" --preview Arcade 2 --screenshot \"" +
                                png.string() + "\" > \"" + (out.path() / "out.txt").string() + "\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(PngSize(png), (std::pair<int, int>{320, 208}));
    const std::string bad = std::string("\"") + MURKHOLD_GAME_EXE + "\" --preview Arcade > /dev/null 2>&1";
    EXPECT_NE(std::system(bad.c_str()), 0);
    // The request itself is good here, but without --screenshot there is no file to write to, and
    // the game must report that in its exit code.
    const std::string noShot = std::string("\"") + MURKHOLD_GAME_EXE + "\" --assets \"" +
                               assets.Root().string() + "\" --preview Arcade 2 > /dev/null 2>&1";
    EXPECT_NE(std::system(noShot.c_str()), 0);
}
