#pragma once
// A picture of a whole level: the level is built offscreen by the real level builder (with its
// shadows) and drawn through an orthographic camera sized to the map, 16 pixels per cell (fewer for
// maps that would exceed 4096 pixels across, down to one pixel for several cells on the largest
// maps, so the picture never exceeds 4096 x 4096 pixels), then written to a PNG. The start cells of
// the hero and the monsters show their tile as a marker; no actors are made.
//
//   murkhold --preview Arcade 2 --screenshot level2.png
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Vocabulary.h"

namespace murkhold {

class LevelPreview {
public:
    struct Request {
        MapTypes mapType = MapTypes::None;
        std::int32_t level = 0;
    };

    // The largest output side in pixels; cells shrink (16, 8, 4, 2, 1 pixels) to stay within it.
    static constexpr int MaxPixels = 4096;

    // Takes "--preview MAPTYPE LEVEL" out of the arguments. nullopt when it is not there; `error`
    // is set (and nullopt returned) when it is there but malformed.
    static std::optional<Request> TakeArguments(std::vector<std::string>& args, std::string& error);

    // Pixels per cell for a map of that many columns and rows (at least 1: Picture shrinks further).
    static int PixelsPerCell(std::int32_t columns, std::int32_t rows);
    // The picture's size in pixels: each side at most MaxPixels whatever the map claims.
    struct Size {
        int width = 0;
        int height = 0;
    };
    static Size Picture(std::int32_t columns, std::int32_t rows);

    // Builds the level (resources from the current asset root) and writes the PNG. Prints one line
    // about the picture to `out`; false (with the reason on `err`) when the level set or the level
    // cannot be read or the picture cannot be written.
    static bool Run(const Request& request, const std::filesystem::path& png, std::ostream& out,
                    std::ostream& err);
};

} // namespace murkhold
