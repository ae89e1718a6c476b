#pragma once
// Draws the frame through Renderer::Current(): the passes with a negative order, then for every
// enabled camera (by depth, then scene order) its background and every enabled sprite renderer of an
// active object that it can see, back to front by sorting layer, order in layer and scene order; then
// the debug lines over the main camera's view (debug mode only); then the passes with order 0 or more
// (the user interface draws in such a pass, after the world). Presenting the frame is left to the
// owner of the window, after Engine::Frame (and after any screenshot).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Renderer;
class SpriteRenderer;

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

    // Sprites drawn and sprites left out as off-screen in the last frame (all cameras).
    int spritesDrawn() const { return mDrawn; }
    int spritesCulled() const { return mCulled; }

    // One per engine: Engine::render().
    RenderSystem() = default;

private:
    struct PassEntry {
        int id;
        int order;
        Pass pass;
    };
    struct Item {
        int layer;
        int order;
        std::uint64_t sequence; // scene order: the renderer's creation serial
        const SpriteRenderer* renderer;
        Vector2 centre, size;
        float rotation;
        bool flipX, flipY;
    };
    void Gather(const Rect& view);
    void RunPasses(bool beforeWorld, Renderer& target);

    std::vector<PassEntry> mPasses;
    int mNextPassId = 1;
    std::vector<Item> mItems;
    int mDrawn = 0;
    int mCulled = 0;
};

} // namespace engine
