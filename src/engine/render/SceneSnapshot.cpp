/*
 * Renders a scene to a PNG by swapping in an offscreen target and its screen size, loading the
 * scene and running frames at a fixed step. Each frame starts with a clear, so the picture shows
 * the last one.
 */
#include "engine/render/SceneSnapshot.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

bool SceneSnapshot::Render(std::string_view scene, const std::filesystem::path& png, const Options& options) {
    auto target = Renderer::CreateOffscreen(options.width, options.height);
    if (!target) return false;
    Renderer* previous = Renderer::Current();
    const int oldW = Screen::width(), oldH = Screen::height();
    Renderer::SetCurrent(target.get());
    Screen::SetSize(options.width, options.height);
    bool ok = SceneManager::LoadScene(scene);
    if (ok) {
        for (int i = 0; i < options.frames; ++i) {
            if (options.beforeFrame) options.beforeFrame(i);
            target->Clear(options.background);
            Engine::Current().Frame(1.0f / 60.0f);
        }
        ok = target->SaveScreenshot(png);
    }
    // Must happen before target goes out of scope, or the current renderer would point to a
    // destroyed object.
    Renderer::SetCurrent(previous);
    Screen::SetSize(oldW, oldH);
    return ok;
}

} // namespace engine
