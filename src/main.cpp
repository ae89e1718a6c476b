// murkhold: command line and start-up.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "data/LevelSetReport.h"
#include "platform/Resources.h"

int main(int argc, char** argv) {
    std::filesystem::path assets;
    bool listLevels = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::printf("usage: murkhold [options]\n"
                        "  --help            show this help\n"
                        "  --version         show the version\n"
                        "  --assets DIR      read the game data from DIR\n"
                        "  --list-levels     check the level sets and list their levels\n");
            return 0;
        }
        if (a == "--version") {
            std::printf("murkhold %s\n", MURKHOLD_VERSION);
            return 0;
        }
        if (a == "--assets") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "murkhold: --assets needs a folder\n");
                return 2;
            }
            assets = argv[++i];
            continue;
        }
        if (a == "--list-levels") {
            listLevels = true;
            continue;
        }
        std::fprintf(stderr, "murkhold: unknown option %s (try --help)\n", a.c_str());
        return 2;
    }
    engine::Resources::SetRoot(assets.empty() ? engine::Resources::DefaultRoot(argv[0]) : assets);
    if (listLevels) return murkhold::LevelSetReport::Run(std::cout);
    return 0;
}
