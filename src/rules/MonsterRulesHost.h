#pragma once
// What the monster rules (spawning, monster combat, potions) need of the game in progress. The game
// scene controller hands one in; the rules never search the scene for it.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/Vocabulary.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteSheet.h"

namespace engine {
class GameObject;
}
namespace murkhold {
class HeroComponent;
class Project;
} // namespace murkhold

namespace Scenes::GameScene {

class HUDComponent;
class ManagersComponent;

class MonsterRulesHost {
public:
    using SpriteList = engine::SpriteSheet::SpriteList;

    virtual ~MonsterRulesHost() = default;

    // The definitions of the level set; null before they are loaded.
    virtual murkhold::Project* GameProject() const = 0;
    // The parent of every object of the field (clearing a level clears its children).
    virtual engine::GameObject* FieldRoot() const = 0;
    // The wiring object handed to every actor the rules make.
    virtual ManagersComponent* Managers() const = 0;
    // The hero's counters (score, health, potions); null when the scene has none.
    virtual HUDComponent* HeroStats() const = 0;
    // The hero; null before it exists and after it died.
    virtual murkhold::HeroComponent* Hero() const = 0;
    virtual murkhold::ModeType Mode() const = 0;
    // Pixels per tile of the camera's view arithmetic.
    virtual float TileSize() const = 0;
    // Plays "SoundFX/" + clip under the sound setting.
    virtual void PlaySound(std::string_view clip) = 0;
    // Copies the template at `path` into the scene (a logged line and null when it is missing).
    virtual engine::GameObject* DefineEntity(const SpriteList* sheet, engine::GameObject* parent, std::string_view path,
                                             std::string name, engine::Vector3 position, std::string_view spriteName,
                                             bool useParent) = 0;
    // A score marker with sprite "Cell<number>" of "Sprite Sheets/items" for `seconds`.
    virtual void AddScore(engine::Vector3 position, std::int32_t number, float seconds) = 0;
    // Every sprite of "Sprite Sheets/characteranimations" (the shots).
    virtual const SpriteList& SpriteAnimations() const = 0;
};

} // namespace Scenes::GameScene
