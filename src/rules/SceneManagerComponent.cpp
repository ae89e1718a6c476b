#include "rules/SceneManagerComponent.h"

#include <string>
#include <vector>

#include "actors/ExplosionComponent.h"
#include "session/ProjectComponent.h"
#include "camera/CameraManagerComponent.h"
#include "actors/GeneratorComponent.h"
#include "actors/HeroComponent.h"
#include "actors/ProjectileComponent.h"
#include "actors/RockComponent.h"
#include "audio/AudioManagerComponent.h"
#include "data/LevelReader.h"
#include "data/ProjectReader.h"
#include "persistence/DeviceState.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Scenes::GameScene {

using namespace murkhold;

void SceneManagerComponent::Awake() {
    SceneComponent::Awake();
    mField.Parent = &gameObject();
    mField.Rules = this;
    mField.Actors = this;
    mStats.RecordSource([this] { return ProgressRecord(); });
    // Death is the rules' to notice: every write of health asks whether the hero lives.
    mStats.Changed.Subscribe([this](HeroStats::Counter counter) {
        if (counter == HeroStats::Counter::Health) Hero_Alive();
    });
    mGameOver = false;
    mLevelNumber = 0;
    mField.HeroType = HeroTypes::None;
    mField.Mode = ModeType::Run;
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

void SceneManagerComponent::Wire(GameScreen* screen, AudioManagerComponent* audio, CameraManagerComponent* camera) {
    auto* component = dynamic_cast<engine::Component*>(screen);
    mScreen = component ? screen : nullptr;
    mScreenComponent = component;
    mAudio = audio;
    mCamera = camera;
}

GameScreen* SceneManagerComponent::Screen() const { return mScreenComponent.get() ? mScreen : nullptr; }

void SceneManagerComponent::PlaySound(std::string_view clipName) {
    AudioManagerComponent::PlayClip(mAudio.get(), SettingsRecord(), clipName);
}

bool SceneManagerComponent::LoadProject() { return ProjectReader::LoadProject(mMapType, mField.Definitions); }

bool SceneManagerComponent::LoadLevel(std::string_view levelName) {
    if (!mField.Definitions) return false;
    return LevelReader::LoadLevel(*mField.Definitions, mMapType, levelName, this);
}

void SceneManagerComponent::LayersRead(LevelItem&) {
    if (GameScreen* screen = Screen()) screen->LevelNumber(mLevelNumber);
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
        renderer->sprite(LevelBuilder::FindSprite(sprites, "Cell" + std::to_string(number)));
}

// Monsters and their generators have no rules yet: nothing is placed and nothing is released.
void SceneManagerComponent::AddMonster(MonsterTypes, engine::Vector3, DirectionTypes, GeneratorComponent*,
                                       std::int32_t, std::int32_t) {}
void SceneManagerComponent::GeneratorEntity(GeneratorComponent*) {}
// Traps and teleporters have no rules yet: touching them does nothing.
void SceneManagerComponent::TrapOrTeleporter_Collision(engine::Behaviour*) {}

} // namespace Scenes::GameScene
