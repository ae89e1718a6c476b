#pragma once
// One line for the player that outlives a change of scene: when a game cannot go on (a damaged saved
// game, a missing level file) the game scene leaves for the main menu, and the menu shows why. The
// menus that refuse a choice (Continue with a damaged saved game) show their reason the same way, on
// a label named "LblNotice".
#include <string>
#include <string_view>

#include "engine/ui/UI.h"

namespace engine {
class Text;
}

namespace murkhold {

class PlayerNotice {
public:
    static constexpr const char* LabelName = "LblNotice";

    // Replaces any notice not yet shown.
    static void Post(std::string text);
    // The notice, once: it is cleared as it is taken.
    static std::string Take();
    // The notice, leaving it in place.
    static const std::string& Peek();

    // The notice label of a scene, showing `text` (often empty until there is something to say).
    static engine::Text* CreateLabel(engine::UIParent parent, const engine::UIRect& rect, std::string text);
    // Puts `text` on the scene's notice label; false when the scene has none.
    static bool Show(std::string text);

    // Posts the notice and leaves for the main menu.
    static void LeaveForMenu(std::string text);

private:
    static std::string& Text();
};

} // namespace murkhold
