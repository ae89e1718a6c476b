/*
 * Plays a scene for some frames at a fixed 1/60 second step, drawing offscreen, and can save the
 * final picture. The offscreen renderer and screen size are set before the systems are installed
 * and the scene is loaded.
 */
#include "platform/HeadlessRun.h"

#include "platform/AnimationSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/RenderSystem.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"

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
    Renderer::SetCurrent(target.get());
    RegisterEngineComponents();
    RenderSystem::Install();
    AnimationSystem::Install();
    bool ok = SceneManager::LoadScene(scene);
    if (ok) {
        // At least one frame, so that there is a picture.
        Engine::Instance().RunFrames(frames > 0 ? frames : 1, 1.0f / 60.0f);
        // An empty path means no picture is wanted and counts as success.
        ok = png.empty() || target->SaveScreenshot(png);
    }
    // Put back before target is freed on return, or the current renderer would dangle.
    Renderer::SetCurrent(previous);
    return ok;
}

} // namespace engine
