#pragma once
// What the shell's own command-line options ask for. AddTo puts them into a CommandLine, where the
// game can add its options beside them.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class CommandLine;

struct LaunchOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::filesystem::path script;
    std::filesystem::path screenshot;
    int frames = 0; // 0: no limit
    std::optional<std::uint32_t> seed;
    std::filesystem::path dataDir;
    std::filesystem::path assets;
    std::string scene;
    int width = 1280;
    int height = 720;
    bool sizeGiven = false; // --size was on the command line

    void AddTo(CommandLine& commandLine);

    // Strict number readers shared with the automation script: the whole text must be the number.
    static std::optional<long long> ParseInteger(std::string_view text);
    static std::optional<double> ParseNumber(std::string_view text);
    // "1280x720"
    static std::optional<std::pair<int, int>> ParseSize(std::string_view text);
};

} // namespace engine
