#pragma once
// The pieces every screen outside the playing field is made of, in the game's look: the application
// root, a camera, the stone backdrop, the interface canvas, the title, headings and the Escape key.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UI.h"

namespace engine {
class Camera;
class Canvas;
class Text;
} // namespace engine

namespace Scenes {

class EscapeKeyComponent;

class SceneKit {
public:
    // The background behind everything of the menu screens.
    static constexpr engine::Color Night = engine::Color::FromBytes(10, 8, 8);
    // World units from the bottom to the top of the screen (the camera's half-height is half that).
    static constexpr float ViewHeight = 10;

    // The "Project" object (the application root), the main camera and, unless `backdrop` is
    // false, the stone wall behind the screen.
    static engine::Camera* CreateStage(bool backdrop = true);
    // The interface canvas, with the keyboard and game-pad focus (FocusNavigator) on it.
    static engine::Canvas* CreateCanvas();
    // The game's title: the lettering of the portraits sheet, or the painted one.
    static engine::RectTransform* CreateTitle(engine::UIParent parent, const engine::UIRect& rect);
    // A large amber heading with a dark outline, readable on any background.
    static engine::Text* CreateHeading(engine::UIParent parent, std::string name, std::string text,
                                       const engine::UIRect& rect, int fontSize = 72);
    // Ordinary text on a panel.
    static engine::Text* CreateBody(engine::UIParent parent, std::string name, std::string text,
                                    const engine::UIRect& rect, int fontSize = 38,
                                    engine::TextAnchor alignment = engine::TextAnchor::UpperCenter);
    // A small "Back" button in the top-left corner.
    static engine::Button* CreateBackButton(engine::UIParent parent, std::function<void()> onClick);
    // Runs `back` whenever Escape or the game pad's B (or Back) goes down.
    static EscapeKeyComponent* OnEscape(std::function<void()> back);
};

} // namespace Scenes
