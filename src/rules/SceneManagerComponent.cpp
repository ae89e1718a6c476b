#include "rules/SceneManagerComponent.h"

#include <string>

#include "actors/GeneratorComponent.h"
#include "data/LevelReader.h"
#include "data/ProjectReader.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "rules/ManagersComponent.h"

namespace Scenes::GameScene {

using namespace murkhold;

void SceneManagerComponent::Awake() {
    mMangers = engine::GameObject::FindObjectOfType<ManagersComponent>();
    mHeroType = HeroTypes::None;
    mMode = ModeType::Run;
}

bool SceneManagerComponent::LoadProject() { return ProjectReader::LoadProject(mMapType, mProject); }

bool SceneManagerComponent::LoadLevel(std::string_view levelName) {
    if (!mProject) return false;
    return LevelReader::LoadLevel(*mProject, mMapType, levelName, this);
}

void SceneManagerComponent::GeneratorLevelChanged(GeneratorComponent* generator) {
    if (!generator) return;
    const SpriteList sprites = engine::SpriteSheet::LoadAll("Sprite Sheets/items");
    const std::int32_t number =
        (generator->GeneratorType() == GeneratorTypes::GHOST ? 36 : 39) - generator->Level();
    if (auto* renderer = generator->GetComponent<engine::SpriteRenderer>())
        renderer->sprite(FindSprite(sprites, "Cell" + std::to_string(number)));
}

// Filled by the work on generators and monster spawning.
void SceneManagerComponent::AddMonster(MonsterTypes, engine::Vector3, DirectionTypes, GeneratorComponent*,
                                       std::int32_t, std::int32_t) {}
void SceneManagerComponent::GeneratorEntity(GeneratorComponent*) {}
// Filled by the work on hero control.
void SceneManagerComponent::Hero_Define(HeroTypes, engine::Vector3) {}
// Filled by the work on missiles and explosions (there are none to find before it).
void SceneManagerComponent::ClearMissiles() {}
// Filled by the work on combat resolution.
void SceneManagerComponent::EntityHealthChanged(EntityComponent*) {}
void SceneManagerComponent::EntityHit(EntityComponent*) {}
// Filled by the work on traps and teleporters.
void SceneManagerComponent::TrapOrTeleporter_Collision(engine::Behaviour*) {}

} // namespace Scenes::GameScene
