#pragma once
// The game scene ("GameScene"): the main camera with its follower, the wiring object, the game
// scene controller on "Scene Manager", the pool of sound players and the interface canvas with the
// HUD, the controls and the dialogs. Escape (or the pad's Start button) asks whether to leave.
//
// The application root ("Project") is not made here: it comes with the scenes before, or from the
// command line when the game scene is started on its own.
namespace Scenes::GameScene {

class SceneLayout {
public:
    static constexpr const char* Name = "GameScene";
    // The size of the pool of sound players.
    static constexpr int NumberOfAudioPlayers = 16;

    static void Build();
};

} // namespace Scenes::GameScene
