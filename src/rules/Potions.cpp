#include "rules/Potions.h"

#include <vector>

#include "actors/HeroComponent.h"
#include "actors/MonsterComponent.h"
#include "camera/CameraManagerComponent.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "rules/Blast.h"
#include "rules/GameContext.h"

namespace Scenes::GameScene {

using namespace murkhold;

engine::Vector2 Potions::ViewPixels() const {
    // The width of the game camera and the height of the main one, as the HUD's BlastRadius takes
    // them; looked up once, not once a monster.
    const CameraManagerComponent* manager = mGame.Camera.get();
    const engine::Camera* game = manager ? manager->Camera() : nullptr;
    const engine::Camera* main = engine::Camera::main();
    if (!game) game = main;
    if (!main) main = game;
    return {game ? static_cast<float>(game->pixelWidth()) : static_cast<float>(engine::Screen::width()),
            main ? static_cast<float>(main->pixelHeight()) : static_cast<float>(engine::Screen::height())};
}

void Potions::PotionBlast() {
    engine::GameObject* root = mGame.Parent;
    const HeroComponent* hero = mGame.Hero();
    if (!root || !hero) return;
    const engine::Vector3 heroAt = hero->transform().position();
    const float magic = hero->Magic();
    const float tileSize = mGame.Camera ? mGame.Camera->Tilesize : 64.0f;
    const engine::Vector2 view = ViewPixels();
    // A copy: monsters die while the list is walked.
    const std::vector<engine::GameObject*> children = root->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject* child = *it;
        if (child->destroyed()) continue;
        auto* monster = child->GetComponent<MonsterComponent>();
        if (!monster) continue;
        const engine::Vector3 at = child->transform().position();
        // The box is centred on the monster itself, so it only fails on a view under two tiles.
        const engine::Rect box = murkhold::Blast::Box(at, tileSize, view.x, view.y);
        if (!murkhold::Blast::Contains(box, at)) continue;
        if (monster->MonsterType() == MonsterTypes::Death) {
            monster->Health(0);
            continue;
        }
        const float reach = murkhold::Blast::Reach(box);
        const float d = engine::Vector3::Distance(at, heroAt);
        monster->Health(murkhold::Blast::HealthAfter(monster->Health(), reach, d, magic));
    }
}

} // namespace Scenes::GameScene
