#pragma once
// The pictures of the in-game interface: the painted icons of "Sprite Sheets/hud" (16 x 16 each,
// drawn at 4 canvas units per pixel like the skin) and round pieces drawn in code in the skin's
// palette - the joystick's base and knob, the fire button (up and pressed) and the see-through
// panels the HUD's counters sit on, so they stay readable over any floor.
#include "engine/ui/UISprite.h"

namespace Scenes::GameScene {

class HudArt {
public:
    enum class Icon {
        Health,
        Key,
        BluePotion,
        OrangePotion,
        Settings,
        Exit,
        Score,
        Fire,
        Level,
        Waiting,
        Video
    };

    // Canvas units per art pixel.
    static constexpr float Texel = 4;

    // The painted icon; an empty sprite (plain colour) when the sheet is missing.
    static engine::UISprite Get(Icon icon);

    static const HudArt& Pieces();

    engine::UISprite joystickBase;                  // 96 px across
    engine::UISprite joystickKnob;                  // 40 px across
    engine::UISprite fireButton, fireButtonPressed; // 60 px across
    engine::UISprite hudPanel;                      // sliced: a dark see-through stone frame
    engine::UISprite hudSlot;                       // sliced: the sunken well a counter's digits sit in
    engine::UISprite flash;                         // plain white

private:
    HudArt();
};

} // namespace Scenes::GameScene
