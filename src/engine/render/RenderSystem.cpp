/*
 * Keeps the cameras, tile layers and passes of an engine and turns them into draw calls once a
 * frame. Render runs the early passes, lets DrawCamera collect, sort and draw the items of each
 * view through Gather, then adds debug lines and the late passes. Cameras and tile layers point
 * back through mRegistry, which has to change together with the lists here. mItems is refilled for
 * each camera.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TileLayer.h"

namespace engine {
namespace {
// Rounds halves upward on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where std::round
// would give -3.
float Snap(float v) { return std::floor(v + 0.5f); }
} // namespace

namespace {
// The render system of one engine; it joins the frame only when installed, because drawing clears
// the target and a scene without cameras (an interface test, a tool) draws on its own.
struct RenderHolder {
    explicit RenderHolder(Engine& e) : engine(e) {}
    // This body runs before the member is destroyed, so the engine lets go of the system while it
    // still exists.
    ~RenderHolder() { engine.RemoveSystem(&system); }
    Engine& engine;
    RenderSystem system;
};
} // namespace

RenderSystem& Engine::MakeRender() { return *(mRender = &Service<RenderHolder>().system); }

void RenderSystem::Install() {
    Engine& e = Engine::Current();
    e.AddSystem(&e.render());
}

// Room for a screenful of sprites and more, so that drawing a busier view than before allocates
// nothing.
RenderSystem::RenderSystem() { mItems.reserve(2048); }

// Clears the back pointers, because a camera or layer added to another system later would call its
// remove method through mRegistry.
RenderSystem::~RenderSystem() {
    for (Camera* c : mCameras)
        c->mRegistry = nullptr;
    for (TileLayer* l : mTileLayers)
        l->mRegistry = nullptr;
}

void RenderSystem::AddTileLayer(TileLayer* layer) {
    if (layer->mRegistry == this) return;
    // Leaving the old system first keeps a layer in one list at a time.
    if (layer->mRegistry) layer->mRegistry->RemoveTileLayer(layer);
    layer->mRegistry = this;
    mTileLayers.push_back(layer);
}

void RenderSystem::RemoveTileLayer(TileLayer* layer) {
    if (layer->mRegistry != this) return;
    layer->mRegistry = nullptr;
    std::erase(mTileLayers, layer);
}

void RenderSystem::AddCamera(Camera* camera) {
    if (camera->mRegistry == this) return;
    if (camera->mRegistry) camera->mRegistry->RemoveCamera(camera);
    camera->mRegistry = this;
    // Cameras on the same object are told apart by the order they were attached in. The camera
    // must already be on an object, since both values are read here.
    auto later = [](const Camera* a, const Camera* b) {
        const std::uint64_t oa = a->gameObject().sceneOrder(), ob = b->gameObject().sceneOrder();
        return oa != ob ? oa < ob : a->attachOrder() < b->attachOrder();
    };
    mCameras.insert(std::upper_bound(mCameras.begin(), mCameras.end(), camera, later), camera);
}

void RenderSystem::RemoveCamera(Camera* camera) {
    if (camera->mRegistry != this) return;
    camera->mRegistry = nullptr;
    std::erase(mCameras, camera);
    // Render walks mDrawing by index and reads its size again each turn, so a camera may leave
    // while the frame is being drawn.
    std::erase(mDrawing, camera);
}

int RenderSystem::AddPass(int order, Pass pass) {
    int id = mNextPassId++;
    auto e = std::make_shared<PassEntry>(PassEntry{id, order, std::move(pass)});
    // upper_bound finds the place after entries of equal order: with orders -1, 0 and 5, a new 0
    // goes between 0 and 5.
    auto at = std::upper_bound(mPasses.begin(), mPasses.end(), order,
                               [](int o, const std::shared_ptr<PassEntry>& p) { return o < p->order; });
    mPasses.insert(at, std::move(e));
    return id;
}

void RenderSystem::RemovePass(int id) {
    std::erase_if(mPasses, [id](const std::shared_ptr<PassEntry>& p) { return p->id == id; });
}

void RenderSystem::RunPasses(bool beforeWorld, Renderer& target) {
    // A pass may add or remove passes; run the ones that existed when drawing began.
    mRunning.assign(mPasses.begin(), mPasses.end());
    for (std::size_t i = 0; i < mRunning.size(); ++i) {
        // A pointer of its own keeps the entry alive during the call, even if the pass removes
        // itself. A pass removed by an earlier one still runs this time.
        std::shared_ptr<PassEntry> p = mRunning[i];
        if ((p->order < 0) != beforeWorld) continue;
        Engine::Guard(nullptr, "render pass", [&] { p->pass(target); });
    }
    mRunning.clear();
}

void RenderSystem::Render() {
    Renderer* target = Renderer::Current();
    mDrawn = mCulled = mVisited = 0;
    // Comes before the target check, so renderers that joined since the last frame leave the
    // index's pending list even when nothing is drawn.
    mSprites.Update();
    if (!target) return;
    target->SetClip(std::nullopt);
    target->Clear(Color::black());
    RunPasses(true, *target);
    // The enabled cameras of active objects, by depth, then scene order.
    mDrawing.clear();
    for (Camera* cam : mCameras) {
        if (!cam->enabled() || cam->gameObject().destroyed() || !cam->gameObject().activeInHierarchy())
            continue;
        // mCameras is in scene order, and inserting after equal depths keeps it: depths 1, 0, 1
        // become 0, 1, 1 with the first 1 still ahead of the second.
        auto at = std::upper_bound(mDrawing.begin(), mDrawing.end(), cam,
                                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
        mDrawing.insert(at, cam);
    }
    for (std::size_t i = 0; i < mDrawing.size(); ++i)
        DrawCamera(*target, *mDrawing[i]);
    if (Debug::DebugMode() && !Debug::Lines().empty()) {
        Camera* cam = Camera::main();
        // Without a main camera the lines go over the view that was drawn first, the one of lowest
        // depth.
        if (!cam && !mDrawing.empty()) cam = mDrawing.front();
        if (cam) DrawDebugLines(*target, *cam);
    }
    mDrawing.clear();
    RunPasses(false, *target);
}

// Fills mItems with what may show in the view, sorted back to front. Both sources offer candidates
// from near the view, and the box test here makes the final choice. The items hold plain sprite
// pointers, so they are meant to be drawn straight away.
void RenderSystem::Gather(const Rect& view) {
    mItems.clear();
    mSprites.Visit(view, [&](const SpriteRenderer* r) {
        ++mVisited;
        if (!r->enabled() || !r->sprite() || !r->sprite()->texture() || r->color().a <= 0) return;
        const GameObject& o = r->gameObject();
        if (o.destroyed() || !o.activeInHierarchy()) return;
        SpriteRenderer::Placement p = r->placement();
        if (!SpriteRenderer::BoxOf(p).Overlaps(view)) {
            ++mCulled;
            return;
        }
        mItems.push_back({r->sortingLayerIndex(), r->sortingOrder(), o.sceneOrder(), r->attachOrder(),
                          r->sprite().get(), r->color(), p.centre, p.size, p.rotation, p.flipX, p.flipY});
    });
    for (const TileLayer* layer : mTileLayers) {
        if (!layer->enabled() || layer->color().a <= 0) continue;
        const GameObject& o = layer->gameObject();
        if (o.destroyed() || !o.activeInHierarchy()) continue;
        int chunks = 0;
        layer->Visit(
            view,
            [&](const TileLayer::Placed& tile) {
                ++mVisited;
                if (!tile.sprite->texture()) return;
                SpriteRenderer::Placement p;
                p.centre = tile.centre;
                p.size = tile.size;
                if (!SpriteRenderer::BoxOf(p).Overlaps(view)) {
                    ++mCulled;
                    return;
                }
                mItems.push_back({layer->sortingLayerIndex(), layer->sortingOrder(), tile.sceneOrder,
                                  layer->attachOrder(), tile.sprite, layer->color(), tile.centre, tile.size,
                                  0, false, false});
            },
            chunks);
    }
    // std::sort does not keep equal items in place, so object and component order are compared
    // too; otherwise overlapping sprites could swap from frame to frame.
    std::sort(mItems.begin(), mItems.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.object != b.object) return a.object < b.object;
        return a.component < b.component;
    });
}

int RenderSystem::DrawCamera(Renderer& target, const Camera& camera) {
    Rect pr = camera.pixelRect();
    float screenH = static_cast<float>(Screen::height());
    // The camera's rectangle in target pixels (origin top-left).
    Rect area{pr.x, screenH - (pr.y + pr.height), pr.width, pr.height};
    // Returning here also keeps an empty view away from the divisions below.
    if (area.width < 1 || area.height < 1 || camera.orthographicSize() <= 0) return 0;
    Rect view = camera.worldView();
    Gather(view);
    // With a view 9.375 units high on 720 pixels, unitPx is 76.8; at 16 art pixels per unit k is
    // then 4.8.
    const float unitPx = area.height / view.height; // output pixels per world unit
    const float viewTop = view.y + view.height;
    const float art = camera.pixelsPerUnit();
    const float k = art > 0 ? unitPx / art : 0; // output pixels per art pixel

    target.SetClip(area);
    bool layered = false;
    float ox = 0, oyTop = 0, fx = 0, fy = 0;
    int lw = 0, lh = 0;
    // The layer is used only if an art pixel fills at least one output pixel; a smaller scale
    // would drop art pixels on the way out.
    if (art > 0 && k >= 1) {
        // The extra column and row cover the part lost when the layer is shifted by fx and fy. For
        // 1280 pixels at k 4.8 that is 267 + 1 = 268 columns.
        lw = static_cast<int>(std::ceil(area.width / k)) + 1;
        lh = static_cast<int>(std::ceil(area.height / k)) + 1;
        // The layer starts on a whole art pixel at or just outside the view's top left corner, and
        // fx and fy keep the remainder, from 0 to below 1. Left 10.25 and top 20.75 give ox 10 and
        // oyTop 21, with 0.25 over each way.
        float left = view.x * art, top = viewTop * art;
        ox = std::floor(left);
        oyTop = std::ceil(top);
        fx = left - ox;
        fy = oyTop - top;
        layered = target.BeginLayer(lw, lh, camera.backgroundColor());
    }
    // BeginLayer fills the layer with the background itself; this covers direct drawing, including
    // a target that refuses layers.
    if (!layered) target.FillRect(area, camera.backgroundColor());

    for (const Item& it : mItems) {
        const Sprite& s = *it.sprite;
        Rect dst;
        if (layered) {
            // Whole art pixels of the layer, so every sprite sits on the same pixel grid.
            float w = it.size.x * art, h = it.size.y * art;
            float x = it.centre.x * art - ox - w / 2, y = oyTop - it.centre.y * art - h / 2;
            // Both edges are snapped, not the size, so sprites that share an edge still meet. From
            // x 2.4 and w 3.3 the edges become 2 and 6, and a neighbour starting at 5.7 starts at
            // 6 too.
            float x0 = Snap(x), y0 = Snap(y);
            dst = {x0, y0, Snap(x + w) - x0, Snap(y + h) - y0};
        } else {
            float w = it.size.x * unitPx, h = it.size.y * unitPx;
            dst = {area.x + (it.centre.x - view.x) * unitPx - w / 2,
                   area.y + (viewTop - it.centre.y) * unitPx - h / 2, w, h};
        }
        // Snapping can leave a thin sprite with no size: edges at 2.1 and 2.4 both become 2.
        if (dst.width <= 0 || dst.height <= 0) continue;
        // The renderer turns clockwise, hence the changed sign.
        target.DrawTexture(*s.texture(), s.rect(), dst, it.color, -it.rotation, it.flipX, it.flipY);
        ++mDrawn;
    }

    // Moves the enlarged layer back by the remainder, so the view scrolls smoothly although
    // sprites sit on whole art pixels: 0.25 at k 4 is one output pixel left and up. The clip cuts
    // off what hangs over.
    if (layered)
        target.EndLayer(
            {area.x - fx * k, area.y - fy * k, static_cast<float>(lw) * k, static_cast<float>(lh) * k});
    target.SetClip(std::nullopt);
    return static_cast<int>(mItems.size());
}

void RenderSystem::DrawDebugLines(Renderer& target, const Camera& camera) {
    Rect pr = camera.pixelRect();
    float screenH = static_cast<float>(Screen::height());
    target.SetClip(Rect{pr.x, screenH - (pr.y + pr.height), pr.width, pr.height});
    for (const auto& line : Debug::Lines()) {
        // Screen points have y up, so ToPixels turns them over before drawing.
        Vector3 a = camera.WorldToScreenPoint(line.from), b = camera.WorldToScreenPoint(line.to);
        target.DrawLine(Screen::ToPixels({a.x, a.y}), Screen::ToPixels({b.x, b.y}), line.color);
    }
    target.SetClip(std::nullopt);
}

} // namespace engine
