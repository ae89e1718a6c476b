#pragma once
// The game scene ("GameScene"): the application root ("Project", kept from the scenes before when
// there is one), the main camera with its follower, the wiring object, the game scene controller on
// "Scene Manager", the pool of sound players and the interface canvas with the HUD, the controls and
// the dialogs. Escape (or the pad's Start button) asks whether to leave.
#include <cstdint>
#include <memory>

#include "data/Vocabulary.h"

namespace murkhold {
class DeviceState;
}

namespace Scenes::GameScene {

class GameSceneLayout {
public:
    static constexpr const char* Name = "GameScene";
    // The size of the pool of sound players.
    static constexpr int NumberOfAudioPlayers = 16;

    static void Build();

    // A new game of `hero` on `level` of the level set `mapType` for the game scene started on its
    // own (the command line): the application root with the settings record read from its file
    // when there is one and a fresh progress record, written to its file (replacing the saved
    // progress of that level set). False (logged) for a map type or hero that is none of the
    // game's.
    static bool NewGame(murkhold::MapTypes mapType, murkhold::HeroTypes hero, std::int16_t level = 1);
};

} // namespace Scenes::GameScene
