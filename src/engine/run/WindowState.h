#pragma once
// Where the game window was, how large, and whether it was fullscreen: remembered between runs in a
// small text file of its own in the data folder, beside the records (whose layouts stay as they
// are). The file is a few "key values" lines a player can read or delete:
//
//   size 1280 720
//   position 200 120
//   fullscreen 0
//
// The size and position are those of the window when it is not fullscreen, so leaving fullscreen
// in the next run gives back the window the player had.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WindowState {
    static constexpr std::string_view FileName = "Window.txt";
    // A remembered window is never made smaller than this, so it cannot come back as a sliver.
    static constexpr int MinWidth = 320;
    static constexpr int MinHeight = 180;

    int width = 1280;
    int height = 720;
    bool placed = false; // false: the system places the window (centred)
    int x = 0, y = 0;    // screen coordinates of the window's top-left, when placed
    bool fullscreen = false;

    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };

    std::string ToText() const;
    // Nullopt when the text has no valid size line. Unknown lines are skipped (a later version may
    // remember more); a bad position or fullscreen line is dropped on its own.
    static std::optional<WindowState> FromText(std::string_view text);
    // Nullopt when the file is missing or unreadable as a window state.
    static std::optional<WindowState> Load(const std::filesystem::path& file);
    // False with the reason in `error` when the file cannot be written.
    bool Save(const std::filesystem::path& file, std::string* error = nullptr) const;

    // The state made usable on the displays there are now (a monitor may have gone, or shrunk):
    // no larger than the display it comes back on and no smaller than the minimum, and its position
    // dropped (centred instead) unless enough of the window lands on one of the displays to grab it.
    WindowState FitTo(const std::vector<Area>& displays) const;
};

} // namespace engine
