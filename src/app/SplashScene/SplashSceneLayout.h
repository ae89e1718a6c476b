#pragma once
// "SplashScene", the first scene: the game's title on the stone wall for a moment while the legacy
// record is converted, then the main menu.
namespace Scenes::SplashScene {

class SplashSceneLayout {
public:
    static constexpr const char* Name = "SplashScene";
    static void Build();
};

} // namespace Scenes::SplashScene
