/*
 * Renders a scene into an offscreen target by making that target the current renderer, installing
 * the engine's systems, loading the scene and stepping it.
 */
#include "engine/run/HeadlessRun.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

bool HeadlessRun(std::string_view scene, int frames, const std::filesystem::path& png, int width,
                 int height) {
    if (width <= 0 || height <= 0 || frames < 0) {
        Debug::LogError("headless run: bad size or frame count");
        return false;
    }
    auto target = Renderer::CreateOffscreen(width, height);
    if (!target) return false;
    Screen::SetSize(width, height);
    Renderer* previous = Renderer::Current();
    // Made current before the systems are installed and the scene loads, so both run with this
    // target in place.
    Renderer::SetCurrent(target.get());
    RegisterEngineComponents();
    RenderSystem::Install();
    AnimationSystem::Install();
    bool ok = SceneManager::LoadScene(scene);
    if (ok) {
        // At least one frame, so that there is a picture.
        Engine::Current().RunFrames(frames > 0 ? frames : 1, 1.0f / 60.0f);
        // An empty path asks for no picture and counts as success.
        ok = png.empty() || target->SaveScreenshot(png);
    }
    // The target is destroyed on return, so it must not stay the current renderer.
    Renderer::SetCurrent(previous);
    return ok;
}

} // namespace engine
