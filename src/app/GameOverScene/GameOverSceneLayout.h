#pragma once
// "GameOverScene": the congratulations or the hero-died panel, by the outcome code of the game, over a
// field of stars, and a button back to the main menu.
//
// Objects for automation: BtnMainMenu (and the panels PnlCongratulations, PnlHeroDied).
namespace Scenes::GameOverScene {

class GameOverSceneLayout {
public:
    static constexpr const char* Name = "GameOverScene";
    static constexpr int NumberOfStars = 160;
    static void Build();
};

} // namespace Scenes::GameOverScene
