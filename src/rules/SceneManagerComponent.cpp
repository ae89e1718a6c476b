#include "rules/SceneManagerComponent.h"

#include <string>
#include <vector>

#include "actors/EntityComponent.h"
#include "actors/ExplosionComponent.h"
#include "session/ProjectComponent.h"
#include "camera/CameraManagerComponent.h"
#include "actors/GeneratorComponent.h"
#include "actors/HeroComponent.h"
#include "actors/MonsterComponent.h"
#include "actors/ProjectileComponent.h"
#include "actors/RockComponent.h"
#include "actors/TeleporterComponent.h"
#include "actors/TrapComponent.h"
#include "audio/AudioManagerComponent.h"
#include "data/LevelReader.h"
#include "input/ButtonPressedChangedEventArgs.h"
#include "input/ControlsComponent.h"
#include "input/DirectionChangedEventArgs.h"
#include "input/FixedJoystick.h"
#include "input/GameButtonComponent.h"
#include "data/ProjectReader.h"
#include "persistence/DeviceState.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Scenes::GameScene {

using namespace murkhold;

void SceneManagerComponent::Awake() {
    SceneComponent::Awake();
    mGame.Parent = &gameObject();
    mGame.Rules = this;
    mGame.Actors = this;
    mGame.Builder = &mBuilder;
    mGame.Root = getProject();
    mGame.Stats.RecordSource([this] { return ProgressRecord(); });
    // Death is the rules' to notice: every write of health asks whether the hero lives.
    mGame.Stats.Changed.Subscribe([this](HeroStats::Counter counter) {
        if (counter == HeroStats::Counter::Health) Hero_Alive();
    });
    mGame.LevelNumber = 0;
    mGame.HeroType = HeroTypes::None;
    mGame.Mode = ModeType::Run;
    mGame.HeroMovementTimer = -1;
}

DeviceState* SceneManagerComponent::Device() const { return mGame.Device(); }

ProgressState* SceneManagerComponent::ProgressRecord() { return Device(); }

SettingsState* SceneManagerComponent::SettingsRecord() { return mGame.Settings(); }

engine::AudioSource* SceneManagerComponent::MusicSource() {
    ProjectComponent* root = getProject();
    return root ? root->MusicSource.get() : nullptr;
}

HeroComponent* SceneManagerComponent::Hero() const { return mGame.Hero(); }

void SceneManagerComponent::Wire(GameScreen* screen, AudioManagerComponent* audio, CameraManagerComponent* camera) {
    mGame.Screen(screen);
    mGame.Audio = audio;
    mGame.Camera = camera;
}

void SceneManagerComponent::PlaySound(std::string_view clipName) { mGame.PlaySound(clipName); }

bool SceneManagerComponent::LoadProject() { return ProjectReader::LoadProject(mGame.MapType, mGame.Definitions); }

bool SceneManagerComponent::LoadLevel(std::string_view levelName) {
    if (!mGame.Definitions) return false;
    return LevelReader::LoadLevel(*mGame.Definitions, mGame.MapType, levelName, this);
}

void SceneManagerComponent::LayersRead(LevelItem&) {
    if (GameScreen* screen = Screen()) screen->LevelNumber(mGame.LevelNumber);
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

void SceneManagerComponent::WireControls(ControlsComponent& controls) {
    engine::Ref<SceneManagerComponent> self(this);
    if (FixedJoystick* stick = controls.FixedJoystick.get()) {
        mJoystick = engine::Ref<Joystick>(stick);
        mJoystickHandler = stick->DirectionChanged.Subscribe([self](Joystick* sender, const DirectionChangedEventArgs& e) {
            if (SceneManagerComponent* controller = self.get()) controller->FixedJoystick_DirectionChanged(sender, e);
        });
    }
    if (GameButtonComponent* fire = controls.BtnFire.get()) {
        mFireButton = fire;
        mFireHandler = fire->PressedChanged.Subscribe(
            [self](GameButtonComponent* sender, const ButtonPressedChangedEventArgs& e) {
                if (SceneManagerComponent* controller = self.get()) controller->BtnFire_PressedChanged(sender, e);
            });
    }
}

void SceneManagerComponent::OnDestroy() {
    if (Joystick* stick = mJoystick.get()) stick->DirectionChanged.Unsubscribe(mJoystickHandler);
    if (GameButtonComponent* fire = mFireButton.get()) fire->PressedChanged.Unsubscribe(mFireHandler);
}

void SceneManagerComponent::DrawRect(engine::Rect rect, engine::Color color, float duration) const {
    engine::Debug::DrawLine({rect.xMin(), rect.yMin(), 0}, {rect.xMax(), rect.yMin(), 0}, color, duration);
    engine::Debug::DrawLine({rect.xMin(), rect.yMax(), 0}, {rect.xMax(), rect.yMax(), 0}, color, duration);
    engine::Debug::DrawLine({rect.xMin(), rect.yMin(), 0}, {rect.xMin(), rect.yMax(), 0}, color, duration);
    engine::Debug::DrawLine({rect.xMax(), rect.yMin(), 0}, {rect.xMax(), rect.yMax(), 0}, color, duration);
}

void SceneManagerComponent::EntityHit(EntityComponent* entity) {
    if (entity) entity->OnHeroTouch(*this);
}

void SceneManagerComponent::EntityHealthChanged(EntityComponent* entity) {
    if (entity) entity->OnHealthChanged(*this);
}

void SceneManagerComponent::AddProjectile(engine::Behaviour* sender, DirectionTypes direction) {
    if (auto* hero = dynamic_cast<HeroComponent*>(sender))
        mHeroControl.AddProjectile(*hero, direction);
    else if (auto* monster = dynamic_cast<MonsterComponent*>(sender))
        mMonsterCombat.AddProjectile(*monster, direction);
}

void SceneManagerComponent::Monster_Melee(MonsterComponent* monster) {
    if (monster) mMonsterCombat.MonsterMelee(*monster);
}

void SceneManagerComponent::MonsterEntityHealthChanged(MonsterComponent* monster) {
    if (monster) mMonsterCombat.MonsterHealthChanged(*monster);
}

engine::GameObject* SceneManagerComponent::HeroObject() {
    HeroComponent* hero = Hero();
    return hero ? &hero->gameObject() : nullptr;
}

bool SceneManagerComponent::Projectile_EnemyHit(ProjectileComponent& projectile, engine::GameObject& other) {
    return mMonsterCombat.ProjectileEnemyHit(projectile, other);
}

void SceneManagerComponent::ShotPotion_Blast(engine::Vector3 potion, engine::Rect area, float reach) {
    mMonsterCombat.ShotPotionBlast(potion, area, reach);
}

void SceneManagerComponent::Potion_Blast(HUDComponent&) { mPotions.PotionBlast(); }

void SceneManagerComponent::AddMonster(MonsterTypes monsterType, engine::Vector3 position, DirectionTypes direction,
                                       GeneratorComponent* generator, std::int32_t level, std::int32_t cellId) {
    mSpawning.AddMonster(monsterType, position, direction, generator, level, cellId);
}

void SceneManagerComponent::GeneratorEntity(GeneratorComponent* generator) {
    if (generator) mSpawning.GeneratorEntity(*generator);
}

void SceneManagerComponent::TrapOrTeleporter_Collision(engine::Behaviour* sender) {
    if (const auto* trap = dynamic_cast<TrapComponent*>(sender))
        mTraps.TrapCollision(*trap);
    else if (const auto* teleporter = dynamic_cast<TeleporterComponent*>(sender))
        mTeleporters.TeleporterCollision(*teleporter);
}

} // namespace Scenes::GameScene
