#pragma once
// Pictures of scenes without a display: load a scene into an offscreen target, run a few frames
// and write the last one to a PNG (for looking at screens while building them, and for tests).
#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class SceneSnapshot {
public:
    struct Options {
        int width = 1280, height = 720;
        int frames = 5; // frames run after loading (1/60 s each)
        Color background{0.06f, 0.05f, 0.05f, 1};
        // Called before each frame with its number (0 first): push pointer events, press buttons.
        std::function<void(int frame)> beforeFrame;
    };
    // False (with a log line) when the scene is unknown or the picture cannot be written. The
    // current renderer and the screen size are put back afterwards; the scene stays loaded.
    static bool Render(std::string_view scene, const std::filesystem::path& png, const Options& options);
    static bool Render(std::string_view scene, const std::filesystem::path& png) {
        return Render(scene, png, Options{});
    }
};

} // namespace engine
