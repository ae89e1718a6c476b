/*
 * Describes the shell's options as table entries and reads their values. AddTo only registers
 * them; the fields change later, when CommandLine::Parse calls the stored functions. The number
 * readers answer nullopt for bad text, and the functions here turn that into the message the user
 * sees.
 */
#include "engine/run/LaunchOptions.h"

#include <charconv>
#include <cmath>

#include "engine/run/CommandLine.h"

namespace engine {

std::optional<long long> LaunchOptions::ParseInteger(std::string_view text) {
    long long v = 0;
    // std::from_chars does not accept a leading '+', so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // `end` short of the text means leftovers, as in "12px"; `ec` is set when there are no digits
    // or the value does not fit a long long.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<double> LaunchOptions::ParseNumber(std::string_view text) {
    double v = 0;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // std::from_chars also reads "inf" and "nan", so these are refused separately.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Splits at the first x, so "640x480x2" fails: "480x2" is not an integer. The range is checked
// before the casts to int.
std::optional<std::pair<int, int>> LaunchOptions::ParseSize(std::string_view text) {
    auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto w = ParseInteger(text.substr(0, x));
    auto h = ParseInteger(text.substr(x + 1));
    if (!w || !h || *w < 16 || *h < 16 || *w > 16384 || *h > 16384) return std::nullopt;
    return std::pair<int, int>{static_cast<int>(*w), static_cast<int>(*h)};
}

// The functions hold references to this object's fields or its `this` pointer, so it must stay
// alive and in place for as long as the command line may be parsed.
void LaunchOptions::AddTo(CommandLine& cl) {
    // The empty string returned by these functions tells CommandLine that the value was taken.
    auto flag = [](bool& target) {
        return [&target](const std::string&) {
            target = true;
            return std::string();
        };
    };
    auto path = [](std::filesystem::path& target) {
        return [&target](const std::string& v) {
            if (v.empty()) return std::string("needs a path");
            target = v;
            return std::string();
        };
    };
    cl.Add({"--help", "", "show this help and exit", flag(help)});
    cl.Add({"--version", "", "show the version and exit", flag(version)});
    cl.Add({"--headless", "", "no window and no sound; simulated clock at 60 frames per second",
            flag(headless)});
    cl.Add({"--script", "FILE", "drive the run with an automation script", path(script)});
    cl.Add({"--screenshot", "FILE", "write a PNG of the last frame", path(screenshot)});
    cl.Add({"--frames", "N", "run N frames, then quit", [this](const std::string& v) {
                auto n = ParseInteger(v);
                // 0 is refused because in `frames` it stands for no limit.
                if (!n || *n < 1 || *n > 100000000)
                    return std::string("needs a whole number of frames, 1 or more");
                frames = static_cast<int>(*n);
                return std::string();
            }});
    cl.Add({"--seed", "N", "seed the random generator (0 to 4294967295)", [this](const std::string& v) {
                auto n = ParseInteger(v);
                // The limit is the largest 32-bit unsigned value, so the cast keeps every accepted
                // seed intact.
                if (!n || *n < 0 || *n > 0xffffffffLL)
                    return std::string("needs a number from 0 to 4294967295");
                seed = static_cast<std::uint32_t>(*n);
                return std::string();
            }});
    cl.Add({"--data-dir", "DIR", "keep settings and progress in DIR", path(dataDir)});
    cl.Add({"--assets", "DIR", "read the game's assets from DIR", path(assets)});
    cl.Add({"--scene", "NAME", "start with the scene NAME", [this](const std::string& v) {
                if (v.empty()) return std::string("needs a scene name");
                scene = v;
                return std::string();
            }});
    cl.Add({"--size", "WxH", "window (or headless image) size in pixels, e.g. 1280x720",
            [this](const std::string& v) {
                // Width and height change together or not at all, and sizeGiven tells a typed
                // 1280x720 from the same default.
                auto s = ParseSize(v);
                if (!s) return std::string("needs a size like 1280x720 (16 to 16384 each)");
                width = s->first;
                height = s->second;
                sizeGiven = true;
                return std::string();
            }});
}

} // namespace engine
