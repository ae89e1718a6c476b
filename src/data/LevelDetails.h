#pragma once
// The header of a level file as the level dialog shows it. Each field stays absent unless its
// element is present; values are the element texts, unparsed.
#include <optional>
#include <string>

namespace murkhold {

struct LevelDetails {
    std::optional<std::string> Title;       // "name"
    std::optional<std::string> Developer;   // "designer"
    std::optional<std::string> MapWidth;    // "mapwidth"
    std::optional<std::string> MapHeight;   // "mapheight"
    std::optional<std::string> Description; // "description"
};

} // namespace murkhold
