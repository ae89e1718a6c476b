/*
 * Checks the path from sprite sheet text to a packed image and its atlas. SheetSource parses the
 * text and resolves mirrors and recolours into plain pixel rows, SheetPainter packs these into one
 * RGBA image with an entry per sprite, and AtlasWriter turns the entries into XML. One small sheet
 * serves both the parsing and the packing test. The last test paints the real art sources again
 * and compares the results with the files in the asset folder, so those must have been generated
 * beforehand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "common/SourceError.h"
#include "common/SourceText.h"
#include "spritepaint/AtlasWriter.h"
#include "spritepaint/SheetPainter.h"
#include "spritepaint/SheetSource.h"

using namespace murkhold::tools;
namespace fs = std::filesystem;

namespace {
SheetSource ParseSheet(const std::string& text) {
    return SheetSource::Parse(SourceText::FromString("test.txt", text));
}

// Copies the four bytes of one pixel in the order red, green, blue, alpha, so that colours compare
// as values.
Rgba PixelAt(const SheetImage& image, int x, int y) {
    const std::uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// kClear is zero in all four channels, so a pixel compared with it must carry no leftover colour
// under its zero alpha.
const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kClear{0, 0, 0, 0};

// Two palettes, a drawn sprite, its mirror and its recolour.
const char* kSheet = R"(
ppu 16
columns 2
palette main
  R #ff0000
  B #0000ff
palette swap from main
  R #00ff00
sprite Cell4
  pivot 0.25 0.75
  RB.
  RRR
sprite Cell5
  mirror Cell4
sprite Cell9
  recolour Cell4 swap
sprite Cell12
  mirror Cell9 vertical
  scale 2
)";
} // namespace

TEST(SpritePaint, MirrorsAndRecoloursResolveToTheirOwnGrids) {
    // Kept in a variable because the references below point into its sprite list.
    SheetSource sheet = ParseSheet(kSheet);
    ASSERT_EQ(sheet.sprites.size(), 4u);
    const SpriteImage &drawn = sheet.sprites[0], &mirror = sheet.sprites[1], &recolour = sheet.sprites[2],
                      &flipped = sheet.sprites[3];
    EXPECT_EQ(drawn.name, "Cell4");
    EXPECT_EQ(drawn.rows, (std::vector<std::string>{"RB.", "RRR"}));
    EXPECT_EQ(mirror.rows, (std::vector<std::string>{".BR", "RRR"}));
    // A mirror keeps the source's pivot on the same spot of the picture.
    EXPECT_DOUBLE_EQ(mirror.pivotX, 0.75);
    // A horizontal mirror changes the x pivot to 1 - 0.25 = 0.75 and leaves y alone; the vertical
    // mirror further down does the reverse, turning y from 0.75 into 0.25.
    EXPECT_DOUBLE_EQ(mirror.pivotY, 0.75);
    EXPECT_EQ(recolour.rows, drawn.rows);
    EXPECT_EQ(sheet.palettes[recolour.palette].name(), "swap");
    EXPECT_EQ(flipped.rows, (std::vector<std::string>{"RRR", "RB."}));
    EXPECT_DOUBLE_EQ(flipped.pivotY, 0.25);
    EXPECT_EQ(flipped.scale, 2);
    // Cell12 names no palette. It mirrors Cell9, itself a recolour of Cell4, so the swapped
    // palette has to pass along the chain.
    EXPECT_EQ(sheet.palettes[flipped.palette].name(), "swap");
}

TEST(SpritePaint, PacksAGridWithExtrudedBordersAndWritesTheAtlas) {
    SheetImage image = SheetPainter::Paint(ParseSheet(kSheet));
    // The largest sprite is 6 x 4 once upscaled, so cells are 8 x 6: two columns, two rows.
    EXPECT_EQ(image.width, 16);
    // Each cell is the largest sprite plus a ring one pixel wide on every side, here 6 + 2 by 4 +
    // 2. Two columns and two rows of these give 16 x 12.
    EXPECT_EQ(image.height, 12);
    ASSERT_EQ(image.entries.size(), 4u);
    const AtlasEntry& e = image.entries[0];
    // An entry describes the sprite without its ring, so the first starts at (1, 1) and not at (0,
    // 0).
    EXPECT_EQ((std::vector<int>{e.x, e.y, e.w, e.h}), (std::vector<int>{1, 1, 3, 2}));
    EXPECT_EQ(PixelAt(image, 1, 1), kRed);
    EXPECT_EQ(PixelAt(image, 2, 1), kBlue);
    EXPECT_EQ(PixelAt(image, 3, 1), kClear);
    // The ring around a sprite repeats its edge, corners included.
    EXPECT_EQ(PixelAt(image, 0, 0), kRed);
    EXPECT_EQ(PixelAt(image, 2, 0), kBlue);
    EXPECT_EQ(PixelAt(image, 4, 2), kRed);
    EXPECT_EQ(PixelAt(image, 2, 3), kRed);
    // Palette swap: same shape, new colour for R only.
    const AtlasEntry& r = image.entries[2];
    EXPECT_EQ(PixelAt(image, r.x, r.y), kGreen);
    // The swap palette redefines R alone and takes B from main, so this pixel stays blue.
    EXPECT_EQ(PixelAt(image, r.x + 1, r.y), kBlue);
    // Upscaled vertical mirror: 6 x 4, bottom-left block is green, the blue pixel sits at (1, 1) x 2.
    const AtlasEntry& f = image.entries[3];
    EXPECT_EQ((std::vector<int>{f.w, f.h}), (std::vector<int>{6, 4}));
    // Divide the offset by the scale of 2 to find the source pixel: (1, 1) falls on R at (0, 0),
    // (2, 2) and (3, 3) both fall on B at (1, 1), and (5, 3) falls on the dot at (2, 1).
    EXPECT_EQ(PixelAt(image, f.x + 1, f.y + 1), kGreen);
    EXPECT_EQ(PixelAt(image, f.x + 2, f.y + 2), kBlue);
    EXPECT_EQ(PixelAt(image, f.x + 3, f.y + 3), kBlue);
    EXPECT_EQ(PixelAt(image, f.x + 5, f.y + 3), kClear);

    // No two sprites' rectangles, rings included, overlap.
    for (size_t i = 0; i < image.entries.size(); ++i)
        for (size_t j = i + 1; j < image.entries.size(); ++j) {
            const AtlasEntry &a = image.entries[i], &b = image.entries[j];
            // With its ring a sprite covers x - 1 up to, but not including, x + w + 1. The first
            // one, at 1 and 3 wide, covers 0 to 4, so a neighbour's ring may begin at 5. Being
            // clear of each other in one direction is enough.
            const bool apart = a.x + a.w + 1 <= b.x - 1 || b.x + b.w + 1 <= a.x - 1 ||
                               a.y + a.h + 1 <= b.y - 1 || b.y + b.h + 1 <= a.y - 1;
            EXPECT_TRUE(apart) << a.name << " and " << b.name;
        }

    const std::string atlas = AtlasWriter::Write(image, "t.png");
    EXPECT_EQ(
        atlas.rfind("<atlas image=\"t.png\" ppu=\"16\">\n"
                    "  <sprite name=\"Cell4\" x=\"1\" y=\"1\" w=\"3\" h=\"2\" px=\"0.25\" py=\"0.75\"/>\n",
                    0),
        0u)
        << atlas;
    // The closing tag and its line break are nine characters.
    EXPECT_EQ(atlas.substr(atlas.size() - 9), "</atlas>\n");
}

TEST(SpritePaint, SheetScaleMultipliesPixelsAndPpu) {
    SheetImage image =
        SheetPainter::Paint(ParseSheet("ppu 8\nscale 3\npalette p\n  R #ff0000\nsprite Cell0\n  R.\n"));
    // Pixels and ppu both grow by 3, so the sprite keeps its size in units: 2 / 8 equals 6 / 24.
    EXPECT_EQ(image.ppu, 24);
    ASSERT_EQ(image.entries.size(), 1u);
    EXPECT_EQ(image.entries[0].w, 6);
    EXPECT_EQ(image.entries[0].h, 3);
    // R fills x 1 to 3 after the ring, so this is its last pixel and the next one is already
    // clear.
    EXPECT_EQ(PixelAt(image, 3, 3), kRed);
    EXPECT_EQ(PixelAt(image, 4, 3), kClear);
}

TEST(SpritePaint, FaultySourcesStopAtTheirLineWithAClearMessage) {
    const std::string palette = "palette p\n  R #ff0000\n"; // lines 1-2
    struct Case {
        std::string text;
        int line;
        std::string message;
    } cases[] = {
        {palette + "sprite Cell0\n  RR\n  RZ\n", 5, "unknown palette character 'Z' at column 2"},
        {palette + "sprite Cell0\n  RRR\n  RR\n", 5,
         "ragged rows in sprite 'Cell0': this row is 2 pixels wide"},
        {palette + "sprite Cell0\n  R\nsprite Cell0\n  R\n", 5,
         "duplicate sprite name 'Cell0' (first at line 3)"},
        {palette + "sprite Cell01\n  R\n", 3, "not 'Cell01'"},
        {palette + "sprite Wall\n  R\n", 3, "sprite names are \"Cell\""},
        {palette + "sprite Cell0\n  mirror Cell7\n", 4, "unknown sprite 'Cell7'"},
        {palette + "sprite Cell0\n  mirror Cell1\nsprite Cell1\n  mirror Cell0\n", 4, "derived from itself"},
        {palette + "sprite Cell0\n  mirror Cell1\n  R\nsprite Cell1\n  R\n", 5, "takes no pixel rows"},
        {palette + "sprite Cell0\n  R\n  pivot 0.5 0.5\n", 5, "options of a sprite go before its pixel rows"},
        {palette + "sprite Cell0\n  flip Cell1\n", 4, "unknown sprite option 'flip'"},
        {palette + "sprite Cell0\n  pivot 1.5 0\n  R\n", 4, "between 0 and 1"},
        {palette + "sprite Cell0\n  recolour Cell1 q\nsprite Cell1\n  R\n", 4, "unknown palette 'q'"},
        {palette + "palette q\n  B #0000ff\nsprite Cell0\n  R\nsprite Cell1\n  recolour Cell0 q\n", 8,
         "unknown palette character 'R'"},
        {palette + "sprite Cell0\n", 3, "has no pixel rows"},
        {"palette p\n  R #ff00\n", 2, "is not a colour"},
        {"palette p\n  R #ff0000\n  R #00ff00\n", 3, "'R' appears twice"},
        {"palette p\n  . #ff0000\n", 2, "cannot stand for a colour"},
        {"palette p\n  R #ff0000\nppu 16\n", 3, "not 'ppu' (settings go before the first palette)"},
        {"palette p from q\n", 1, "unknown base palette 'q'"},
        {"ppu 0\n", 1, "ppu must be between 1 and 4096"},
        {"scale 2.5\n", 1, "not a whole number"},
        {"palette p\n  R #ff0000\n", 0, "the sheet has no sprites"},
    };
    for (const Case& c : cases) {
        try {
            ParseSheet(c.text);
            ADD_FAILURE() << "accepted:\n" << c.text;
        } catch (const SourceError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
            // The text of the exception has to begin with the source's file name.
            EXPECT_EQ(std::string(e.what()).rfind("test.txt", 0), 0u) << e.what();
        }
    }
}

// The build painted every art source into the asset folder, up to date with its source.
TEST(SpritePaint, GeneratedSheetsMatchTheirSources) {
    const fs::path sheets = fs::path(MURKHOLD_TEST_ASSETS) / "Sprite Sheets";
    int count = 0;
    for (const auto& entry : fs::directory_iterator(MURKHOLD_ART_SOURCES)) {
        // Files of other kinds may lie beside the sources and are passed over without being
        // counted.
        if (entry.path().extension() != ".txt") continue;
        ++count;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        SheetImage image = SheetPainter::Paint(SheetSource::Parse(SourceText::Load(entry.path())));

        std::ifstream atlasFile(sheets / (name + ".atlas"));
        ASSERT_TRUE(atlasFile) << "no atlas for " << name;
        std::stringstream atlasText;
        atlasText << atlasFile.rdbuf();
        // The whole text is compared, so any change to a source or to the writer's format requires
        // the sheets to be generated again.
        EXPECT_EQ(atlasText.str(), AtlasWriter::Write(image, name + ".png"));
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(atlasText.str().c_str()));
        EXPECT_EQ(doc.child("atlas").attribute("image").as_string(), name + ".png");

        // PNG signature and the IHDR size.
        std::ifstream png(sheets / (name + ".png"), std::ios::binary);
        ASSERT_TRUE(png) << "no sheet for " << name;
        // 24 bytes reach just far enough: 8 of signature, 8 of chunk length and type, then width
        // at offset 16 and height at 20.
        unsigned char head[24] = {};
        png.read(reinterpret_cast<char*>(head), sizeof head);
        // The signature starts with a byte that is not a letter, so the name is read from the
        // second.
        ASSERT_EQ(std::string(reinterpret_cast<char*>(head + 1), 3), "PNG");
        // PNG stores its numbers with the highest byte first, so they are put together by hand,
        // whatever the byte order of the machine.
        auto be32 = [&](int at) {
            return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
        };
        EXPECT_EQ(be32(16), image.width);
        EXPECT_EQ(be32(20), image.height);
    }
    // Without this, a folder holding no sources would let the test pass with nothing compared.
    EXPECT_GT(count, 0);
}
