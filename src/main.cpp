// murkhold: command line and start-up.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "data/LevelSetReport.h"
#include "platform/HeadlessRun.h"
#include "platform/Resources.h"
#include "platform/SampleScene.h"

namespace {

bool ParseCount(const char* text, int& out) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end && out >= 0;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path assets;
    bool listLevels = false;
    bool headless = false;
    std::string scene, screenshot;
    int frames = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::printf("usage: murkhold [options]\n"
                        "  --help             show this help\n"
                        "  --version          show the version\n"
                        "  --assets DIR       read the game data from DIR\n"
                        "  --list-levels      check the level sets and list their levels\n"
                        "  --headless         run without a window\n"
                        "  --scene NAME       the scene to start (headless)\n"
                        "  --frames N         frames to run (headless, 60 per second)\n"
                        "  --screenshot FILE  write the last frame to a PNG (headless)\n");
            return 0;
        }
        if (a == "--version") {
            std::printf("murkhold %s\n", MURKHOLD_VERSION);
            return 0;
        }
        if (a == "--list-levels") {
            listLevels = true;
            continue;
        }
        if (a == "--headless") {
            headless = true;
            continue;
        }
        if ((a == "--assets" || a == "--scene" || a == "--frames" || a == "--screenshot") && i + 1 < argc) {
            const char* value = argv[++i];
            if (a == "--assets") assets = value;
            if (a == "--scene") scene = value;
            if (a == "--screenshot") screenshot = value;
            if (a == "--frames" && !ParseCount(value, frames)) {
                std::fprintf(stderr, "murkhold: --frames needs a whole number, not %s\n", value);
                return 2;
            }
            continue;
        }
        std::fprintf(stderr, "murkhold: unknown option %s (try --help)\n", a.c_str());
        return 2;
    }
    engine::Resources::SetRoot(assets.empty() ? engine::Resources::DefaultRoot(argc > 0 ? argv[0] : nullptr) : assets);
    if (listLevels) return murkhold::LevelSetReport::Run(std::cout);
    if (headless) {
        if (scene.empty()) {
            std::fprintf(stderr, "murkhold: --headless needs --scene NAME\n");
            return 2;
        }
        engine::SampleScene::Register();
        return engine::HeadlessRun(scene, frames, screenshot) ? 0 : 1;
    }
    return 0;
}
