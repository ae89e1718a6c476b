/*
 * Checks how atlas text becomes sprites, how sheets are found and cached by resource path, and how
 * a sprite renderer's bounds follow its transform. The parsing tests hand text and an image
 * callback straight to the parser and touch no files. The loading tests write a PNG and an atlas
 * into a temporary folder and point the resource root at it. That root outlives a single test, so
 * they set it back to empty at the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "TestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::shared_ptr<Texture> Image(int w, int h) {
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * h, 0xffffffffu);
    return Texture::FromPixels(w, h, px.data());
}

// The callback ignores the name it is asked for, so every atlas parsed here gets a 64 x 32 image,
// whatever its image attribute says or if it has none.
SpriteSheet::Parsed ParseWith64x32(const std::string& text) {
    return SpriteSheet::Parse(text, [](const std::string&) { return Image(64, 32); });
}

// Gets a real PNG of the wanted size by clearing an offscreen target and saving it. ASSERT_TRUE
// returns from the function it stands in, so this helper has to return void.
void WritePng(const fs::path& file, int w, int h) {
    auto r = Renderer::CreateOffscreen(w, h);
    r->Clear(Color(1, 0, 0));
    ASSERT_TRUE(r->SaveScreenshot(file));
}

} // namespace

TEST(SpriteSheet, ReadsRectanglesPivotsAndSizesAndFindsTheFirstSpriteOfAName) {
    auto parsed = ParseWith64x32(R"(<atlas image="items.png" ppu="16">
        <sprite name="Cell0" x="0" y="0" w="16" h="16" px="0.5" py="0.5"/>
        <sprite name="Cell1" x="16" y="0" w="32" h="16" px="0" py="0"/>
        <sprite name="Cell1" x="48" y="16" w="16" h="16"/>
        <sprite name="Cell10" x="0" y="16" w="8" h="8"/>
      </atlas>)");
    EXPECT_TRUE(parsed.errors.empty());
    ASSERT_EQ(parsed.sprites.size(), 4u);
    auto one = SpriteSheet::Find(parsed.sprites, "Cell1");
    ASSERT_TRUE(one);
    EXPECT_EQ(one, parsed.sprites[1]) << "the first of two sprites with the same name";
    EXPECT_EQ(one->rect(), Rect(16, 0, 32, 16));
    // 32 x 16 pixels at 16 pixels per unit make 2 x 1 units.
    EXPECT_EQ(one->size(), Vector2(2, 1));
    EXPECT_EQ(one->localBounds(), Rect(0, 0, 2, 1)) << "pivot at the bottom-left";
    EXPECT_EQ(parsed.sprites[2]->pivot(), Vector2(0.5f, 0.5f)) << "pivot defaults to the centre";
    // Cell10 begins with Cell1, so a search by prefix would return the 32 pixel wide Cell1 here,
    // not the 8 pixel wide sprite.
    EXPECT_EQ(SpriteSheet::Find(parsed.sprites, "Cell10")->rect().width, 8);
    EXPECT_FALSE(SpriteSheet::Find(parsed.sprites, "cell1")) << "names match exactly";
    EXPECT_FALSE(SpriteSheet::Find(parsed.sprites, "Cell"));
    EXPECT_FALSE(SpriteSheet::Find({}, "Cell0"));
}

TEST(SpriteSheet, ReportsEachProblemAndKeepsTheGoodSprites) {
    struct Case {
        const char* what;
        std::string text;
        size_t sprites;
        const char* error; // part of the first error line
    };
    const std::string ok = R"(<sprite name="Good" x="0" y="0" w="16" h="16"/>)";
    // The first four cases spoil the atlas as a whole, so no sprite survives even where Good is
    // present. In the others only the second sprite is dropped and Good remains. In the last one x
    // 60 plus width 8 ends at 68, past the image's 64 pixels.
    const std::vector<Case> cases = {
        {"malformed XML", "<atlas ppu=\"16\"><sprite name=\"A\"", 0, "malformed atlas"},
        {"another root element", "<sheet/>", 0, "not <atlas>"},
        {"bad ppu", "<atlas ppu=\"zero\">" + ok + "</atlas>", 0, "bad ppu"},
        {"negative ppu", "<atlas ppu=\"-16\">" + ok + "</atlas>", 0, "bad ppu"},
        {"missing name", "<atlas>" + ok + R"(<sprite x="0" y="0" w="1" h="1"/></atlas>)", 1, "missing name"},
        {"missing width", "<atlas>" + ok + R"(<sprite name="B" x="0" y="0" h="1"/></atlas>)", 1, "missing w"},
        {"not a number", "<atlas>" + ok + R"(<sprite name="B" x="a" y="0" w="1" h="1"/></atlas>)", 1,
         "bad x"},
        {"bad pivot", "<atlas>" + ok + R"(<sprite name="B" x="0" y="0" w="1" h="1" px="mid"/></atlas>)", 1,
         "bad px"},
        {"empty rectangle", "<atlas>" + ok + R"(<sprite name="B" x="0" y="0" w="0" h="1"/></atlas>)", 1,
         "empty"},
        {"outside the image", "<atlas>" + ok + R"(<sprite name="B" x="60" y="0" w="8" h="8"/></atlas>)", 1,
         "outside the 64 x 32 image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto parsed = ParseWith64x32(c.text);
        EXPECT_EQ(parsed.sprites.size(), c.sprites);
        // Asserted, not just expected, because the next line indexes the first error.
        ASSERT_EQ(parsed.errors.size(), 1u);
        EXPECT_NE(parsed.errors[0].find(c.error), std::string::npos) << parsed.errors[0];
    }
    // A null texture from the callback means the image could not be had: no sprite is kept, and
    // the error has to name the file.
    auto noImage = SpriteSheet::Parse("<atlas image=\"gone.png\">" + ok + "</atlas>",
                                      [](const std::string&) { return std::shared_ptr<Texture>(); });
    EXPECT_TRUE(noImage.sprites.empty());
    ASSERT_EQ(noImage.errors.size(), 1u);
    EXPECT_NE(noImage.errors[0].find("gone.png"), std::string::npos);
}

TEST(SpriteSheet, LoadsBesideTheAtlasByResourcePathCachedAndLogsAMissingSheetOnce) {
    TempDir dir;
    fs::create_directories(dir.path() / "Sprite Sheets");
    WritePng(dir.path() / "Sprite Sheets" / "items.png", 32, 16);
    // The stream is a temporary that dies at the end of the statement, so the atlas is flushed and
    // closed before anything loads it.
    std::ofstream(dir.path() / "Sprite Sheets" / "items.atlas")
        << R"(<atlas image="items.png" ppu="16"><sprite name="Cell0" x="0" y="0" w="16" h="16"/>)"
        << R"(<sprite name="Cell1" x="16" y="0" w="16" h="16"/></atlas>)";
    // An atlas may not point outside the asset root.
    std::ofstream(dir.path() / "Sprite Sheets" / "evil.atlas")
        << R"(<atlas image="../../items.png"><sprite name="Cell0" x="0" y="0" w="1" h="1"/></atlas>)";
    Resources::SetRoot(dir.path());
    // Capturing starts before the first load, so the later check for no lines covers every
    // successful load above it.
    LogCapture log;
    // The path differs in case from the folder and file on disk and carries no extension; it must
    // still find items.atlas.
    auto sheet = SpriteSheet::LoadAll("sprite sheets/ITEMS");
    ASSERT_EQ(sheet.size(), 2u);
    EXPECT_EQ(sheet[1]->texture()->width(), 32);
    EXPECT_EQ(SpriteSheet::LoadAll("Sprite Sheets/items")[0], sheet[0]) << "cached: the same sprites";
    // Compares pointers: a lookup by name hands out the sprite already in the cached sheet, not an
    // equal copy.
    EXPECT_EQ(SpriteSheet::Load("Sprite Sheets/items", "Cell1"), sheet[1]);
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_TRUE(SpriteSheet::LoadAll("Sprite Sheets/missing").empty());
    EXPECT_TRUE(SpriteSheet::LoadAll("Sprite Sheets/missing").empty());
    // Two failed loads, one line: the second miss stays silent.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("cannot find sprite sheet Sprite Sheets/missing"));
    // From the atlas's folder the first `..` reaches the asset root and the second leaves it, so
    // the image is refused and the sheet comes back empty.
    EXPECT_TRUE(SpriteSheet::LoadAll("Sprite Sheets/evil").empty());
    EXPECT_TRUE(log.Contains("cannot load the image ../../items.png"));
    Resources::SetRoot({});
}

TEST(SpriteRendererBounds, FollowPositionPivotFlipsScaleAndRotation) {
    Engine::Current().Reset();
    // Bounds are the world rectangle around the sprite once it is flipped, scaled and turned about
    // its pivot. With the pivot at the bottom-left and the object at x 10, the 2 unit wide sprite
    // spans 10 to 12, and flipped it spans 8 to 10. A quarter turn swaps 2 x 1 for 1 x 2. Width
    // and height stay positive even under a negative scale.
    struct Case {
        const char* what;
        Vector2 pivot;
        Vector3 position, scale;
        float rotation;
        bool flipX;
        Rect bounds;
    };
    // A 32 x 16 pixel sprite at 16 pixels per unit: 2 x 1 world units.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {10, 5, 0}, {1, 1, 1}, 0, false, {9, 4.5f, 2, 1}},
        {"pivot at the bottom-left", {0, 0}, {10, 5, 0}, {1, 1, 1}, 0, false, {10, 5, 2, 1}},
        {"flipped about the pivot", {0, 0}, {10, 5, 0}, {1, 1, 1}, 0, true, {8, 5, 2, 1}},
        {"negative scale flips too", {0, 0}, {10, 5, 0}, {-1, 1, 1}, 0, false, {8, 5, 2, 1}},
        {"scaled", {0.5f, 0.5f}, {0, 0, 0}, {2, 3, 1}, 0, false, {-2, -1.5f, 4, 3}},
        {"a quarter turn", {0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}, 90, false, {-0.5f, -1, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* go = GameObject::Create("S");
        go->transform().position(c.position);
        go->transform().localScale(c.scale);
        go->transform().localEulerAngles({0, 0, c.rotation});
        auto* r = go->AddComponent<SpriteRenderer>();
        EXPECT_EQ(r->bounds(), Rect(c.position.x, c.position.y, 0, 0)) << "no sprite yet";
        r->sprite(SolidSprite(Color::white(), 32, 16, c.pivot));
        r->flipX(c.flipX);
        Rect b = r->bounds();
        // Compared within a tolerance because the rotated case need not come out exact in floating
        // point.
        EXPECT_NEAR(b.x, c.bounds.x, 1e-5f);
        EXPECT_NEAR(b.y, c.bounds.y, 1e-5f);
        EXPECT_NEAR(b.width, c.bounds.width, 1e-5f);
        EXPECT_NEAR(b.height, c.bounds.height, 1e-5f);
    }
    // A child takes its parent's position and scale.
    auto* parent = GameObject::Create("P");
    parent->transform().position({3, 4, 0});
    parent->transform().localScale({2, 2, 1});
    auto* child = GameObject::Create("C", parent);
    child->transform().localPosition({1, 0, 0});
    auto* r = child->AddComponent<SpriteRenderer>();
    r->sprite(SolidSprite(Color::white(), 16, 16));
    // The child's offset of 1 is doubled by the parent's scale, so its centre is at (3 + 2, 4) =
    // (5, 4). The 1 x 1 unit sprite grows to 2 x 2 around it and starts at (4, 3).
    EXPECT_EQ(r->bounds(), Rect(4, 3, 2, 2));
    Engine::Current().Reset();
}

TEST(SpriteSheet, AChangedAssetRootIsReadAfreshUnderEveryName) {
    TempDir a, b;
    for (auto* dir : {&a, &b}) {
        fs::create_directories(dir->path() / "Sprite Sheets");
        // The two roots hold the same names but different widths, so the width tells which root a
        // sprite came from.
        const int width = dir == &a ? 16 : 32;
        WritePng(dir->path() / "Sprite Sheets" / "items.png", width, 16);
        std::ofstream(dir->path() / "Sprite Sheets" / "items.atlas")
            << R"(<atlas image="items.png"><sprite name="Cell0" x="0" y="0" w=")" << width
            << R"(" h="16"/></atlas>)";
    }
    Resources::SetRoot(a.path());
    auto first = SpriteSheet::Load("Sprite Sheets/items", "Cell0");
    ASSERT_TRUE(first);
    // Loads the sheet under a second spelling while the first root is set, so both spellings have
    // been used before the root changes.
    EXPECT_EQ(SpriteSheet::Load("SPRITE SHEETS/Items", "Cell0"), first);
    Resources::SetRoot(b.path());
    // Both spellings are tried again, since a stale entry left under either one would still give
    // width 16.
    for (const char* name : {"Sprite Sheets/items", "SPRITE SHEETS/Items"}) {
        auto second = SpriteSheet::Load(name, "Cell0");
        ASSERT_TRUE(second) << name;
        EXPECT_EQ(second->rect().width, 32) << name;
    }
    Resources::SetRoot({});
}
