#pragma once
// Draws the frame through Renderer::Current(): the passes with a negative order, then for every
// enabled camera (by depth, then scene order) its background and every enabled sprite renderer and
// tile (TileLayer) of an active object that it can see, back to front by sorting layer, order in
// layer and scene order; then
// the debug lines over the main camera's view (debug mode only); then the passes with order 0 or more
// (the user interface draws in such a pass, after the world). Presenting the frame is left to the
// owner of the window, after Engine::Frame (and after any screenshot).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteIndex.h"

namespace engine {

class Camera;
class Renderer;
class Sprite;
class SpriteRenderer;
class TileLayer;

class RenderSystem : public EngineSystem {
public:
    // Adds the current engine's render system (Engine::render) to its frame (once; cameras do
    // this when they are made). Until then it keeps passes but draws nothing.
    static void Install();

    using Pass = std::function<void(Renderer& target)>;
    // A drawing pass run every frame; returns an id for RemovePass. Passes of the same order run in the
    // order they were added.
    int AddPass(int order, Pass pass);
    void RemovePass(int id);

    void Render() override;

    // Draws what one camera sees into `target`; the number of sprites drawn.
    int DrawCamera(Renderer& target, const Camera& camera);
    // Draws the current debug lines over the camera's view.
    void DrawDebugLines(Renderer& target, const Camera& camera);

    // Sprites drawn and sprites left out as off-screen in the last frame (all cameras), and the
    // sprites looked at to find them (the moving ones and those of the chunks near each view).
    int spritesDrawn() const { return mDrawn; }
    int spritesCulled() const { return mCulled; }
    int spritesVisited() const { return mVisited; }

    // Every sprite renderer on an object, by where it is (renderers join and leave themselves).
    SpriteIndex& sprites() { return mSprites; }
    // Every camera on an object, enabled or not, in scene order (cameras join and leave themselves).
    const std::vector<Camera*>& cameras() const { return mCameras; }
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    // Every tile layer on an object (layers join and leave themselves).
    const std::vector<TileLayer*>& tileLayers() const { return mTileLayers; }
    void AddTileLayer(TileLayer* layer);
    void RemoveTileLayer(TileLayer* layer);

    // One per engine: Engine::render().
    RenderSystem();
    ~RenderSystem() override;

private:
    struct PassEntry {
        int id;
        int order;
        Pass pass;
    };
    struct Item {
        int layer;
        int order;
        std::uint64_t object; // scene order: the object's (a tile's own), then the component's on it
        std::uint64_t component;
        const Sprite* sprite;
        Color color;
        Vector2 centre, size;
        float rotation;
        bool flipX, flipY;
    };
    void Gather(const Rect& view);
    void RunPasses(bool beforeWorld, Renderer& target);

    // Passes are shared so that the list a frame runs through stays valid while a pass adds or
    // removes passes.
    std::vector<std::shared_ptr<PassEntry>> mPasses;
    std::vector<std::shared_ptr<PassEntry>> mRunning;
    int mNextPassId = 1;
    std::vector<Item> mItems;
    SpriteIndex mSprites;
    std::vector<Camera*> mCameras;
    std::vector<TileLayer*> mTileLayers;
    std::vector<Camera*> mDrawing; // this frame's cameras, by depth
    int mDrawn = 0;
    int mCulled = 0;
    int mVisited = 0;
};

} // namespace engine
