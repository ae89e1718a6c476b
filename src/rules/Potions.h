#pragma once
// A potion drunk from the HUD: every Death monster of the field dies, and every other monster nearer
// to the hero than the blast's reach loses health by the hero's magic, all of it at the hero's feet
// and nothing at the reach.
#include "engine/core/Math.h"

namespace Scenes::GameScene {

struct GameContext;

class Potions {
public:
    explicit Potions(GameContext& game) : mGame(game) {}

    // The HUD has flashed the screen and takes the potion afterwards.
    void PotionBlast();

private:
    engine::Vector2 ViewPixels() const;

    GameContext& mGame;
};

} // namespace Scenes::GameScene
