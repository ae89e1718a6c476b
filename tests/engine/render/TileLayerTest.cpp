#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileLayer.h"

using namespace engine;

namespace {

class TileLayerTest : public OffscreenScene {
protected:
    TileLayer* MakeLayer(int rows, int columns, const char* sortingLayer = "Floor") {
        auto* layer = GameObject::Create("Floors")->AddComponent<TileLayer>();
        layer->Resize(rows, columns);
        layer->sortingLayerName(sortingLayer);
        return layer;
    }
};

// A sprite of its own pixels: a bright corner at the top-left so that misplaced or mirrored
// pictures show, the rest one colour.
std::shared_ptr<const Sprite> Marked(Color c, Vector2 pivot = {0.5f, 0.5f}, int w = 16, int h = 16) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h, Rgba(c));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            px[static_cast<std::size_t>(y * w + x)] = Rgba({1, 1, 1});
    return std::make_shared<const Sprite>("Marked", Texture::FromPixels(w, h, px.data()),
                                          Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), pivot,
                                          16);
}

} // namespace

TEST_F(TileLayerTest, CellsHoldOneTileEachAndShareTheirPictures) {
    Open(64, 64);
    TileLayer* layer = MakeLayer(10, 20);
    auto floor = SolidSprite({0.2f, 0.2f, 0.2f});
    EXPECT_EQ(layer->rows(), 10);
    EXPECT_EQ(layer->columns(), 20);
    EXPECT_TRUE(layer->SetTile(0, 0, 7, floor));
    EXPECT_TRUE(layer->SetTile(9, 19, 7, floor));
    EXPECT_TRUE(layer->SetTile(9, 19, 8, floor)); // replaced, still one tile there
    EXPECT_EQ(layer->tileCount(), 2u);
    EXPECT_EQ(layer->Tile(0, 0), 7);
    EXPECT_EQ(layer->Tile(9, 19), 8);
    EXPECT_EQ(layer->SpriteAt(9, 19), floor);
    EXPECT_EQ(layer->Tile(5, 5), 0);
    EXPECT_FALSE(layer->HasTile(5, 5));
    // Outside the grid, or the id that means "none": refused, nothing changes.
    EXPECT_FALSE(layer->SetTile(10, 0, 7, floor));
    EXPECT_FALSE(layer->SetTile(0, -1, 7, floor));
    EXPECT_FALSE(layer->SetTile(1, 1, 0, floor));
    EXPECT_EQ(layer->Tile(-1, 0), 0);
    EXPECT_EQ(layer->tileCount(), 2u);
    // A tile without a picture is held (the rules see it) but draws nothing.
    EXPECT_TRUE(layer->SetTile(3, 3, 9, nullptr));
    EXPECT_TRUE(layer->HasTile(3, 3));
    EXPECT_EQ(layer->SpriteAt(3, 3), nullptr);
    EXPECT_TRUE(layer->ClearTile(3, 3));
    EXPECT_FALSE(layer->ClearTile(3, 3));
    EXPECT_TRUE(layer->ClearTile(0, 0));
    EXPECT_EQ(layer->tileCount(), 1u);
    layer->Resize(2, 2);
    EXPECT_EQ(layer->tileCount(), 0u);
    EXPECT_FALSE(layer->HasTile(1, 1));
}

TEST_F(TileLayerTest, AViewVisitsOnlyTheChunksItTouches) {
    Open(64, 64);
    TileLayer* layer = MakeLayer(128, 128);
    auto floor = SolidSprite({0.2f, 0.2f, 0.2f});
    for (int r = 0; r < 128; ++r)
        for (int c = 0; c < 128; ++c)
            if (r < 64) layer->SetTile(r, c, 1, floor); // the southern half stays empty
    struct Case {
        const char* what;
        Rect view;
        int chunks, tiles;
    };
    // Cell (r, c) stands at (c, -r); its picture covers half a unit around that point.
    const Case cases[] = {
        {"within one cell", {40.1f, -30.9f, 0.2f, 0.2f}, 1, 1},
        {"across a chunk corner", {7.2f, -8.8f, 1.6f, 1.6f}, 4, 9},
        {"a screenful of 20 x 12 cells", {50, -40, 20, 12}, 9, 21 * 13},
        {"the empty south: chunks looked into, no tile", {50, -100, 20, 12}, 6, 0},
        {"outside the grid", {500, 500, 10, 10}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int chunks = 0, tiles = 0;
        layer->Visit(
            c.view, [&](const TileLayer::Placed&) { ++tiles; }, chunks);
        EXPECT_EQ(chunks, c.chunks);
        EXPECT_EQ(tiles, c.tiles);
    }
    // Drawn, a frame looks at the tiles near the view and nothing of the rest of the 8192.
    MakeCamera({64, -32, -10}, 2);
    Draw();
    auto& rs = Engine::Current().render();
    EXPECT_GT(rs.spritesDrawn(), 16);
    EXPECT_LT(rs.spritesVisited(), 100);
}

// The same few cells drawn once as tiles and once as sprite renderers on objects made in the same
// order (as floors were built before they became tiles): every pixel is the same, drawn at the
// art's resolution and directly, at a camera standing between art pixels, with pictures whose pivot
// is off their centre, tiles of two layers over one another and an item over the floor.
TEST_F(TileLayerTest, TilesDrawExactlyAsSpriteRenderersOnTheirCellsWould) {
    const Color stone{0.3f, 0.3f, 0.35f}, moss{0.2f, 0.5f, 0.2f}, rug{0.6f, 0.1f, 0.1f};
    auto plain = Marked(stone), low = Marked(moss, {0.5f, 0.25f}), wide = Marked(rug, {0.0f, 0.5f}, 24, 16);
    struct Tile {
        int layer, r, c;
        std::int32_t id;
        std::shared_ptr<const Sprite> sprite;
    };
    std::vector<Tile> tiles;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 9; ++c)
            tiles.push_back({0, r, c, (r + c) % 3 == 0 ? 2 : 1, (r + c) % 3 == 0 ? low : plain});
    // A wide rug on the second layer reaches half a cell east: over the first layer's cell there,
    // and under that cell once it is set again after the rug.
    tiles.push_back({1, 2, 3, 5, wide});
    tiles.push_back({1, 1, 1, 5, wide});
    tiles.push_back({0, 1, 2, 1, plain});

    struct View {
        const char* what;
        int width, height;
        Vector3 camera;
        float halfHeight, pixelsPerUnit;
    };
    const View views[] = {
        {"art pixels, camera between them", 320, 192, {4.03f, -2.47f, -10}, 3, 16},
        {"art pixels, half the level", 200, 120, {2.5f, -1.1f, -10}, 2, 16},
        {"drawn directly, smaller than the art", 96, 64, {4, -2.5f, -10}, 3.5f, 0},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.what);
        std::vector<std::uint32_t> asTiles, asSprites;
        for (bool useTiles : {true, false}) {
            Open(v.width, v.height);
            MakeCamera(v.camera, v.halfHeight)->pixelsPerUnit(v.pixelsPerUnit);
            GameObject* field = GameObject::Create("Field");
            TileLayer* layers[2] = {nullptr, nullptr};
            if (useTiles)
                for (int i = 0; i < 2; ++i) {
                    auto* obj = GameObject::Create("Floors", field);
                    layers[i] = obj->AddComponent<TileLayer>();
                    layers[i]->Resize(6, 9);
                    layers[i]->sortingLayerName("Floor");
                }
            std::map<std::tuple<int, int, int>, GameObject*> objects; // a cell set again loses its old one
            for (const Tile& t : tiles) {
                if (useTiles) {
                    layers[t.layer]->SetTile(t.r, t.c, t.id, t.sprite);
                    continue;
                }
                GameObject*& old = objects[{t.layer, t.r, t.c}];
                if (old) GameObject::Destroy(old);
                auto* go = old = GameObject::Create("Floor", field);
                go->transform().position({static_cast<float>(t.c), static_cast<float>(-t.r), 0});
                auto* renderer = go->AddComponent<SpriteRenderer>();
                renderer->sprite(t.sprite);
                renderer->sortingLayerName("Floor");
            }
            // An item on the floor, half transparent, between two cells.
            auto* item = GameObject::Create("Item");
            item->transform().position({3.5f, -3.25f, 0});
            auto* renderer = item->AddComponent<SpriteRenderer>();
            renderer->sprite(SolidSprite({1, 1, 0}, 8, 8));
            renderer->sortingLayerName("Items");
            renderer->color({1, 1, 1, 0.5f});
            Draw();
            (useTiles ? asTiles : asSprites) = target->ReadPixels();
        }
        ASSERT_EQ(asTiles.size(), asSprites.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < asTiles.size(); ++i)
            differing += asTiles[i] != asSprites[i];
        EXPECT_EQ(differing, 0u);
        // And the picture is no empty one: the stone and the rug both show.
        std::size_t stoneAt = 0, rugAt = 0;
        for (std::uint32_t p : asTiles) {
            stoneAt += (p & 0xffffffu) == (Rgba(stone) & 0xffffffu);
            rugAt += (p & 0xffffffu) == (Rgba(rug) & 0xffffffu);
        }
        EXPECT_GT(stoneAt, 100u);
        EXPECT_GT(rugAt, 10u);
    }
}

TEST_F(TileLayerTest, AHiddenOrEmptiedLayerDrawsNothingAndALayerGoesWithItsObject) {
    Open(64, 64);
    MakeCamera({0, 0, -10}, 1);
    TileLayer* layer = MakeLayer(1, 1);
    layer->SetTile(0, 0, 1, SolidSprite({1, 0, 0}));
    Draw();
    EXPECT_EQ(Pixel(32, 32), 0x0000ffu);
    layer->enabled(false);
    Draw();
    EXPECT_EQ(Pixel(32, 32), 0u);
    layer->enabled(true);
    layer->gameObject().SetActive(false);
    Draw();
    EXPECT_EQ(Pixel(32, 32), 0u);
    layer->gameObject().SetActive(true);
    layer->ClearTile(0, 0);
    Draw();
    EXPECT_EQ(Pixel(32, 32), 0u);
    ASSERT_EQ(Engine::Current().render().tileLayers().size(), 1u);
    GameObject::Destroy(&layer->gameObject());
    Draw();
    EXPECT_TRUE(Engine::Current().render().tileLayers().empty());
}

TEST_F(TileLayerTest, AMovedTileKeepsItsPlaceInTheDrawingOrder) {
    Open(64, 64);
    MakeCamera({0, 0, -10}, 1);
    TileLayer* under = MakeLayer(1, 1);
    TileLayer* over = MakeLayer(1, 1);
    under->SetTile(0, 0, 1, SolidSprite({1, 0, 0}));
    over->SetTile(0, 0, 2, SolidSprite({0, 1, 0}));
    TileLayer* elsewhere = MakeLayer(1, 1); // made last, yet what it takes in stays under `over`
    ASSERT_TRUE(under->MoveTile(0, 0, *elsewhere));
    EXPECT_FALSE(under->HasTile(0, 0));
    EXPECT_EQ(elsewhere->Tile(0, 0), 1);
    Draw();
    EXPECT_EQ(Pixel(32, 32), 0x00ff00u);
    over->ClearTile(0, 0);
    Draw();
    EXPECT_EQ(Pixel(32, 32), 0x0000ffu);
    EXPECT_FALSE(under->MoveTile(0, 0, *elsewhere)); // nothing left to move
    TileLayer* small = MakeLayer(1, 1);
    EXPECT_FALSE(elsewhere->MoveTile(1, 0, *small)); // outside
}
