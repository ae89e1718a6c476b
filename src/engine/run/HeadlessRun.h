#pragma once
// Runs a registered scene without a window: an offscreen target of width x height pixels, a simulated
// clock of 60 frames per second, `frames` frames, then the last frame written to a PNG.
#include <filesystem>
#include <string_view>

namespace engine {

// False (with a log line) when the scene is unknown, the target cannot be made or the PNG cannot be
// written.
bool HeadlessRun(std::string_view scene, int frames, const std::filesystem::path& png, int width = 1280,
                 int height = 720);

} // namespace engine
