/*
 * Draws small scenes into an offscreen target and reads pixels back to check sorting, placement,
 * culling, scaling, passes and several cameras. The tests open a target, add cameras and sprites,
 * call Draw and compare single pixels or the render system's counters. Sprites pass through an
 * index that keeps those that moved lately in a moving list and settles still ones into a grid, so
 * some checks run once right after a change and again after enough draws to settle. Expected
 * pixels follow from the view: a camera of size 2 on 128 rows gives 32 pixels per world unit, with
 * screen y running downwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteIndex.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Pixel values keep red in the lowest byte and blue in the highest, so Color(1, 0, 0) reads back
// as 0x0000ff. There is no alpha in them.
constexpr std::uint32_t kBlack = 0x000000, kRed = 0x0000ff, kGreen = 0x00ff00, kBlue = 0xff0000;

// Places a solid square one world unit wide, centred on the given point. The renderer is returned
// so that a test can go on to tint, disable or move it.
SpriteRenderer* Put(Color c, Vector3 at, const char* layer = "Default", int order = 0) {
    auto* go = GameObject::Create("Sprite");
    go->transform().position(at);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite(SolidSprite(c));
    r->sortingLayerName(layer);
    r->sortingOrder(order);
    return r;
}

class RenderSystemTest : public OffscreenScene {};

} // namespace

// 256 x 128 pixels showing 8 x 4 world units: 32 pixels per unit, two per art pixel.
TEST_F(RenderSystemTest, DrawsBackToFrontByLayerThenOrderThenSceneOrder) {
    struct Placed {
        Color color;
        const char* layer;
        int order;
    };
    struct Case {
        const char* what;
        std::vector<Placed> sprites; // created in this order, all at the same place
        std::uint32_t top;
    };
    const Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1};
    // No expected sprite is the last one created, so plain scene order would fail each case. In
    // the third, blue is created last and has the highest order, yet its layer Floor lies below
    // Items.
    const std::vector<Case> cases = {
        {"a later sorting layer wins over any order", {{red, "Characters", -5}, {green, "Items", 50}}, kRed},
        {"within a layer the higher order wins", {{red, "Items", 2}, {green, "Items", 1}}, kRed},
        {"on equal terms the later object wins",
         {{red, "Items", 0}, {green, "Items", 0}, {blue, "Floor", 9}},
         kGreen},
        {"an unknown layer draws as Default", {{red, "No Such Layer", 0}, {green, "Breakable", 9}}, kRed},
        {"Effects over Foreground over Characters",
         {{blue, "Effects", 0}, {red, "Foreground", 0}, {green, "Characters", 0}},
         kBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(256, 128);
        MakeCamera({0, 0, -10}, 2);
        for (const auto& s : c.sprites)
            Put(s.color, {0, 0, 0}, s.layer, s.order);
        Draw();
        EXPECT_EQ(Pixel(128, 64), c.top);
    }
}

TEST_F(RenderSystemTest, MapsWorldToPixelsTintsAndLeavesOutWhatIsNotShown) {
    Open(256, 128);
    MakeCamera({0, 0, -10}, 2);
    Put({1, 0, 0}, {1, 0.5f, 0});                        // covers pixels x 144..175, y 32..63
    Put({1, 1, 1}, {-2, -1, 0})->color({0, 1, 0, 0.5f}); // half-transparent green over black
    Put({0, 0, 1}, {100, 0, 0});                         // far off to the east
    Put({0, 0, 1}, {0, 0, 0})->enabled(false);
    Put({0, 0, 1}, {0, 0, 0})->gameObject().SetActive(false);
    Put({0, 0, 1}, {0, 0, 0})->sprite(nullptr);
    Draw();
    // These probes are the red square's first and last covered pixels and their neighbours just
    // outside, so a shift of a single pixel is noticed.
    EXPECT_EQ(Pixel(144, 32), kRed);
    EXPECT_EQ(Pixel(175, 63), kRed);
    EXPECT_EQ(Pixel(143, 32), kBlack);
    EXPECT_EQ(Pixel(176, 63), kBlack);
    EXPECT_EQ(Pixel(144, 31), kBlack);
    EXPECT_EQ(Pixel(144, 64), kBlack);
    // The point (-2, -1) falls on screen (64, 96). Green at half strength over black gives about
    // 128 of 255; the margin of 2 allows for rounding, and the mask checks that red and blue stay
    // at zero.
    std::uint32_t tinted = Pixel(64, 96);
    EXPECT_NEAR(static_cast<int>((tinted >> 8) & 0xff), 128, 2);
    EXPECT_EQ(tinted & 0xff00ffu, 0u);
    EXPECT_EQ(Pixel(128, 64), kBlack) << "disabled, inactive and empty renderers draw nothing";
    EXPECT_EQ(Engine::Current().render().spritesDrawn(), 2);
    EXPECT_EQ(Engine::Current().render().spritesCulled(), 0) << "the far one is in a chunk no view looks at";
}

// 256 x 128 pixels showing 8 x 4 world units, the camera at the origin: one art pixel is two screen
// pixels, the world point (x, y) is at screen (128 + 32 x, 64 - 32 y).
TEST_F(RenderSystemTest, AFrameLooksOnlyAtTheSpritesNearTheViewAndFollowsEveryMove) {
    Open(256, 128);
    MakeCamera({0, 0, -10}, 2);
    // A field of still sprites far larger than the view, as a level's floors are.
    auto floor = SolidSprite({0.2f, 0.2f, 0.2f});
    GameObject* field = GameObject::Create("Field");
    // 200 x 200 sprites make 40000. The half-unit offset puts their edges on whole units, so the 8
    // x 4 view holds exactly 32 of them.
    for (int y = -100; y < 100; ++y)
        for (int x = -100; x < 100; ++x) {
            auto* go = GameObject::Create("Floor", field);
            go->transform().position({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0});
            go->AddComponent<SpriteRenderer>()->sprite(floor);
        }
    SpriteRenderer* far = Put({1, 0, 0}, {60, 40, 0}, "Items");
    SpriteRenderer* child = Put({0, 0, 1}, {0, 0, 0}, "Items");
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().position({-50, -50, 0});
    // With false the local position (0, 0) is kept, so the child jumps to the holder's place at
    // (-50, -50), out of view.
    child->gameObject().SetParent(holder, false);
    auto& rs = Engine::Current().render();
    // New sprites start in the moving list. Only after these draws without movement are they all
    // in the grid, which gridCount below relies on: 40000 floors plus far and child.
    for (int i = 0; i < SpriteIndex::SettleFrames + 2; ++i)
        Draw();
    EXPECT_EQ(Pixel(128, 64), 0x333333u);
    EXPECT_GE(rs.spritesDrawn(), 32) << "the floor under the view";
    EXPECT_LT(rs.spritesVisited(), 2000) << "of 40000 sprites only those of the chunks near the view";
    EXPECT_EQ(rs.sprites().gridCount(), 40002u);

    struct Move {
        const char* what;
        std::function<void()> act;
        int x, y;            // a screen pixel
        std::uint32_t shows; // and what it shows afterwards
    };
    // The rows build on each other. Pixel (136, 56) is the world point (0.25, 0.25). When the
    // holder brings the child there, far is still in the same spot, and blue shows because it
    // comes later in scene order.
    const std::vector<Move> moves = {
        {"a still sprite moved from a far chunk into the view",
         [&] {
             far->transform().position({0.25f, 0.25f, 0});
         },
         136, 56, kRed},
        {"and away again",
         [&] {
             far->transform().position({-70, 30, 0});
         },
         136, 56, 0x333333u},
        {"settled a world away, beyond the block of chunks near the rest",
         [&] {
             far->transform().position({5e6f, -3e6f, 0});
         },
         136, 56, 0x333333u},
        {"and back from there",
         [&] {
             far->transform().position({0.25f, 0.25f, 0});
         },
         136, 56, kRed},
        {"a sprite whose parent moves",
         [&] {
             holder->transform().position({0.25f, 0.25f, 0});
         },
         136, 56, kBlue},
        {"a picture of another size and pivot, the object standing still",
         [&] {
             // The new picture is 2 x 1 units and hangs from its top right corner at (0.25, 0.25),
             // so it covers x 72..135 and y 56..87 on screen. Mirroring turns it about that corner
             // to x 136..199, which uncovers pixel (96, 80) again.
             child->sprite(SolidSprite({0, 0, 1}, 32, 16, {1, 1}));
         },
         96, 80, kBlue},
        {"mirrored", [&] { child->flipX(true); }, 96, 80, 0x333333u},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        m.act();
        Draw();
        // Checked after a single draw, so the change must show in its own frame, while the sprite
        // has not yet settled.
        EXPECT_EQ(Pixel(m.x, m.y), m.shows);
        // Settled back into the grid, it is still found there.
        for (int i = 0; i < SpriteIndex::SettleFrames + 2; ++i)
            Draw();
        EXPECT_EQ(rs.sprites().movingCount(), 0u);
        EXPECT_EQ(Pixel(m.x, m.y), m.shows);
    }
    // Those that keep moving stay in the moving list; a destroyed one leaves the index.
    GameObject::Destroy(&far->gameObject());
    for (int i = 0; i < SpriteIndex::SettleFrames + 2; ++i) {
        // Moving the parent a little before each draw counts as movement of the child and keeps it
        // from settling. The holder has no renderer, so the moving list holds just the one sprite.
        holder->transform().position({0.25f + 0.001f * static_cast<float>(i), 0.25f, 0});
        Draw();
    }
    EXPECT_EQ(rs.sprites().movingCount(), 1u);
    EXPECT_EQ(rs.sprites().size(), 40001u);
    // World point (1, -0.25), inside the mirrored picture. The red square would not have reached
    // this far.
    EXPECT_EQ(Pixel(160, 72), kBlue);
}

// At 720 p the view of 9.375 tiles puts 4.8 screen pixels on each art pixel. Through the low-resolution
// layer every art pixel becomes 4 or 5 screen pixels, and tiles meet without gaps, wherever the
// camera stands.
TEST_F(RenderSystemTest, FractionalScaleKeepsArtPixelsEvenAndTilesSeamless) {
    Open(1280, 720);
    Camera* cam = MakeCamera({0.37f, -0.21f, -10}, 4.6875f);
    // Magenta occurs in neither tile colour, so each magenta pixel counted below is a gap.
    cam->backgroundColor({1, 0, 1});
    // A one-pixel checkerboard tile: the pattern runs on unbroken from tile to tile.
    std::vector<std::uint32_t> px(16 * 16);
    // The tile is 16 pixels wide, an even number, so the alternation carries on across tile
    // borders and a seam would show up as a run of the wrong length.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            px[static_cast<size_t>(y * 16 + x)] = (x + y) % 2 ? 0xff202020u : 0xffe0e0e0u;
    auto tile = std::make_shared<const Sprite>("Check", Texture::FromPixels(16, 16, px.data()),
                                               Rect(0, 0, 16, 16), Vector2(0.5f, 0.5f), 16.0f);
    // The tiles reach 10.5 units sideways and 6.5 up and down. The view needs at most about 8.7
    // and 4.9 from the origin, so it is covered completely.
    for (int y = -6; y <= 6; ++y)
        for (int x = -10; x <= 10; ++x) {
            auto* go = GameObject::Create("Tile");
            go->transform().position({static_cast<float>(x), static_cast<float>(y), 0});
            go->AddComponent<SpriteRenderer>()->sprite(tile);
        }
    Draw();
    int background = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x)
            background += Pixel(x, y) == 0xff00ffu;
    EXPECT_EQ(background, 0) << "gaps between tiles";
    for (int row : {0, 361, 719}) {
        SCOPED_TRACE(row);
        std::vector<int> runs;
        int run = 1;
        for (int x = 1; x < 1280; ++x) {
            if (Pixel(x, row) == Pixel(x - 1, row)) {
                ++run;
            } else {
                runs.push_back(run);
                run = 1;
            }
        }
        // At 4.8 pixels each, about 267 runs fit in a row. The lower bound makes sure that the
        // pattern is really there, since a plain row would give no runs to check.
        ASSERT_GT(runs.size(), 200u);
        // The last run is cut by the edge as well, but it never enters the list, because a run is
        // stored only when the colour changes.
        for (size_t i = 1; i < runs.size(); ++i) // the first run is cut by the screen edge
            EXPECT_TRUE(runs[i] == 4 || runs[i] == 5) << "run " << i << " is " << runs[i] << " pixels";
    }
}

TEST_F(RenderSystemTest, PassesDrawBeforeOrAfterTheWorldAndDebugLinesOnlyInDebugMode) {
    Open(256, 128);
    MakeCamera({0, 0, -10}, 2);
    Put({1, 0, 0}, {0, 0, 0});
    auto& rs = Engine::Current().render();
    // This fills the whole target, so blue shows wherever nothing is drawn over it. The returned
    // number is what RemovePass needs later.
    int under = rs.AddPass(-10, [](Renderer& r) { r.FillRect(Rect(0, 0, 256, 128), Color(0, 0, 1)); });
    int over = rs.AddPass(100, [](Renderer& r) { r.FillRect(Rect(120, 56, 4, 4), Color(0, 1, 0)); });
    Debug::SetDebugMode(true);
    Debug::DrawLine({-4, -1, 0}, {4, -1, 0}, Color(1, 1, 1), 0);
    Draw();
    EXPECT_EQ(Pixel(121, 57), kGreen) << "a pass of order >= 0 draws over the world";
    EXPECT_EQ(Pixel(10, 10), kBlack) << "a pass of negative order is under the camera's background";
    EXPECT_EQ(Pixel(10, 96), 0xffffffu) << "the debug line at y = -1";
    Debug::SetDebugMode(false);
    // With debug mode off this call must leave no trace. The earlier line had duration 0 and must
    // be gone too, so row 96 is black after the next draw.
    Debug::DrawLine({-4, -1, 0}, {4, -1, 0}, Color(1, 1, 1), 0);
    rs.RemovePass(over);
    Draw();
    EXPECT_EQ(Pixel(121, 57), kRed);
    EXPECT_EQ(Pixel(10, 96), kBlack);
    // Without any camera the passes still draw (scenes made only of interface).
    Engine::Current().Reset();
    // The reset has taken away the camera and the sprite but not the passes. With no camera to
    // paint a background, the blue of the lower pass stays visible.
    Draw();
    EXPECT_EQ(Pixel(10, 10), kBlue);
    // Passes outlive a reset, so this one has to be removed by hand or it would go on drawing in
    // later scenes.
    rs.RemovePass(under);
}

TEST_F(RenderSystemTest, EachCameraDrawsOnlyInsideItsRectangleInDepthOrder) {
    Open(256, 128);
    Camera* left = MakeCamera({0, 0, -10}, 2);
    left->rect({0, 0, 0.5f, 1});
    left->backgroundColor({1, 0, 0});
    Camera* right = MakeCamera({0, 0, -10}, 2, "Untagged");
    right->rect({0.5f, 0, 0.5f, 1});
    right->backgroundColor({0, 1, 0});
    // With the right camera drawn first, anything the left one draws past column 127 would cover
    // green, which the probes at columns 128 and 129 would catch.
    right->depth(-1); // drawn first: the left camera's layer must not spill over it
    Put({0, 0, 1}, {0, 0, 0});
    Draw();
    EXPECT_EQ(Pixel(64, 64), kBlue);
    // Both cameras look at the origin, so the one sprite appears in the centre of each half, at x
    // 64 and 192, and counts twice in spritesDrawn.
    EXPECT_EQ(Pixel(192, 64), kBlue);
    EXPECT_EQ(Pixel(127, 10), kRed);
    EXPECT_EQ(Pixel(128, 10), kGreen);
    EXPECT_EQ(Pixel(129, 10), kGreen);
    EXPECT_EQ(Engine::Current().render().spritesDrawn(), 2);
}
