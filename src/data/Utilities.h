#pragma once
// The shared XML resource loader, the level header reader and the screen helpers of the game
// scene.
#include <optional>
#include <string_view>

#include "data/LevelDetails.h"
#include "engine/core/Math.h"
#include "engine/core/Xml.h"

namespace engine {
class GameObject;
}

namespace murkhold {

class Utilities {
public:
    // Loads the text resource `name` (through engine::Resources, so a name can never leave the
    // asset root) and parses it.
    //  - a well-formed text resource: its document;
    //  - missing (or refused) or not well-formed: logs "cannot find file <name>" and gives an empty
    //    document, in which every path finds nothing;
    //  - a resource of that name that is not text: logs the same line and gives no document.
    static std::optional<engine::XmlDocument> LoadXml(std::string_view name);

    // The header fields of a level file ("Levels/Arcade/level3"); nullopt when no document results.
    // Missing elements leave their fields absent; nothing here ever fails.
    static std::optional<LevelDetails> LevelDetail(std::string_view name);

    // The world area the main camera shows: its pixel rectangle's lower-left and upper-right corners
    // as world points, as (x, y, width, height). All zero without a main camera.
    static engine::Rect ScreenToWorldArea();
    // For an object with a sprite renderer: (x - w/2, y + h/2, w, h) from its position and its
    // sprite's world box, the top-left corner and the size. All zero for no object or no renderer.
    static engine::Rect ObjectDimensions(const engine::GameObject* object);
    // The object whose collider lies under the screen point, seen from the main camera; null when
    // there is none (or no main camera).
    static engine::GameObject* SelectObject(engine::Vector2 touch);

    // The parse flags of every data file: element text is kept exactly as written, including an
    // element whose only content is white space.
    static constexpr unsigned ParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;
};

} // namespace murkhold
