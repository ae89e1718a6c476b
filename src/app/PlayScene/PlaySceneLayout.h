#pragma once
// "PlayScene", reached from the main menu when a game is saved: Continue, New game or back to the
// main menu, with a line for each saved game.
//
// Objects for automation: BtnContinueGame, BtnNewGame, BtnMainMenu.
#include <string>

namespace Scenes::PlayScene {

class PlaySceneLayout {
public:
    static constexpr const char* Name = "PlayScene";
    static void Build();
    // "Arcade: level 3, Warrior" for every level set with a saved game, one per line.
    static std::string SavedGames();
};

} // namespace Scenes::PlayScene
