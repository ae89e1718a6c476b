#include "rules/SceneManagerComponent.h"

#include <string>
#include <vector>

#include "actors/ExplosionComponent.h"
#include "app/ProjectComponent.h"
#include "actors/GeneratorComponent.h"
#include "actors/HeroComponent.h"
#include "actors/ProjectileComponent.h"
#include "actors/RockComponent.h"
#include "actors/TeleporterComponent.h"
#include "actors/TrapComponent.h"
#include "audio/AudioManagerComponent.h"
#include "data/LevelReader.h"
#include "data/ProjectReader.h"
#include "persistence/DeviceState.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "rules/ControllerField.h"
#include "rules/ManagersComponent.h"
#include "rules/Teleporters.h"
#include "rules/Traps.h"
#include "ui/CanvasManagerComponent.h"
#include "ui/HUDComponent.h"

namespace Scenes::GameScene {

using namespace murkhold;

void SceneManagerComponent::Awake() {
    SceneComponent::Awake();
    mMangers = engine::GameObject::FindObjectOfType<ManagersComponent>();
    mGameOver = false;
    mLevelNumber = 0;
    mHeroType = HeroTypes::None;
    mMode = ModeType::Run;
    mHeroMovementTimer = -1;
    mAllDoorsOpen = false;
}

DeviceState* SceneManagerComponent::Device() const {
    ProjectComponent* root = getProject();
    return root ? root->Device().get() : nullptr;
}

ProgressState* SceneManagerComponent::ProgressRecord() { return Device(); }

SettingsState* SceneManagerComponent::SettingsRecord() {
    ProjectComponent* root = getProject();
    return root ? &root->Settings() : nullptr;
}

engine::AudioSource* SceneManagerComponent::MusicSource() {
    ProjectComponent* root = getProject();
    return root ? root->MusicSource.get() : nullptr;
}

HeroComponent* SceneManagerComponent::Hero() const {
    HeroComponent* hero = mHeroComponent.get();
    return hero && !hero->gameObject().destroyed() ? hero : nullptr;
}

CanvasManagerComponent* SceneManagerComponent::CanvasManager() const {
    ManagersComponent* managers = mMangers.get();
    return managers ? managers->CanvasManager.get() : nullptr;
}

HUDComponent* SceneManagerComponent::HUD() const {
    CanvasManagerComponent* canvas = CanvasManager();
    return canvas ? canvas->HUD.get() : nullptr;
}

void SceneManagerComponent::PlaySound(std::string_view clipName) {
    ManagersComponent* managers = mMangers.get();
    AudioManagerComponent::PlayClip(managers ? managers->AudioManager.get() : nullptr, SettingsRecord(), clipName);
}

bool SceneManagerComponent::LoadProject() { return ProjectReader::LoadProject(mMapType, mProject); }

bool SceneManagerComponent::LoadLevel(std::string_view levelName) {
    if (!mProject) return false;
    return LevelReader::LoadLevel(*mProject, mMapType, levelName, this);
}

void SceneManagerComponent::LayersRead(LevelItem&) {
    if (HUDComponent* hud = HUD())
        if (engine::Text* label = hud->LblLevel.get()) label->text(std::to_string(mLevelNumber));
}

void SceneManagerComponent::ClearMissiles() {
    // Every shot in flight keeps a place in its class's list, so clearing does not search the field.
    auto destroyAll = [](const auto& found) {
        for (auto it = found.rbegin(); it != found.rend(); ++it)
            if ((*it)->attached()) engine::GameObject::Destroy(&(*it)->gameObject());
    };
    destroyAll(RockComponent::Instances());
    destroyAll(ProjectileComponent::Instances());
    destroyAll(ExplosionComponent::Instances());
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
void SceneManagerComponent::TrapOrTeleporter_Collision(engine::Behaviour* sender) {
    ControllerField field(*this);
    if (const auto* trap = dynamic_cast<TrapComponent*>(sender)) {
        Traps(field).TrapCollision(*trap);
    } else if (const auto* teleporter = dynamic_cast<TeleporterComponent*>(sender)) {
        if (auto arrival = Teleporters(field).TeleporterCollision(*teleporter)) mHeroOldPosition = *arrival;
    }
}

} // namespace Scenes::GameScene
