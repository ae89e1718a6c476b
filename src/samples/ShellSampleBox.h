#pragma once
// A coloured rectangle of the shell's sample scenes, centred on its object's position (a screen
// point). Buttons sit at a fraction of the screen; the follower and the mover go where they are put.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace murkhold {

class ShellSampleBox : public engine::Component {
public:
    std::string label;
    engine::Color color = engine::Color::white();
    engine::Vector2 size{120, 120}; // at a screen height of 720 pixels
    bool anchored = false;          // placed at `anchor` (fractions of the screen) every frame
    engine::Vector2 anchor{0.5f, 0.5f};
    float flash = 0; // seconds of highlight left

    engine::Vector2 ScaledSize() const;
    // In screen points (origin bottom-left).
    engine::Rect ScreenRect() const;
    void PlaceAtAnchor();
    const char* TypeName() const override { return "ShellSampleBox"; }
};

} // namespace murkhold
