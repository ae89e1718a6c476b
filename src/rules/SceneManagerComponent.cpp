/*
 * Receives the calls of the scene, the interface, the level reader and the actors, and passes each
 * to the subsystem that holds the rule. The subsystems work on one shared GameContext, mGame,
 * which Awake and Wire fill in, so both belong before play begins. Level loading runs both ways:
 * the reader is given this controller and calls back into it to build what it has read. Most
 * operations here hold no rule of their own beyond a null test or a choice by the sender's type.
 */
#include "rules/SceneManagerComponent.h"

#include "actors/EntityComponent.h"
#include "actors/HeroComponent.h"
#include "actors/MonsterComponent.h"
#include "actors/TeleporterComponent.h"
#include "actors/TrapComponent.h"
#include "audio/AudioManagerComponent.h"
#include "camera/CameraManagerComponent.h"
#include "data/LevelReader.h"
#include "data/ProjectReader.h"
#include "persistence/DeviceState.h"
#include "session/ProjectComponent.h"

namespace Scenes::GameScene {

using namespace murkhold;

void SceneManagerComponent::Awake() {
    // The base goes first because it finds the application root that getProject returns below.
    SceneComponent::Awake();
    mGame.Parent = &gameObject();
    mGame.Rules = this;
    mGame.Actors = this;
    mGame.Builder = &mBuilder;
    mGame.Root = getProject();
    // A function is handed over instead of a pointer, so the record is looked up when it is asked
    // for, not fixed now.
    mGame.Stats.RecordSource([this] { return ProgressRecord(); });
    // Death is the rules' to notice: every write of health asks whether the hero lives.
    mGame.Stats.Changed.Subscribe([this](HeroStats::Counter counter) {
        // The other counters change without this check.
        if (counter == HeroStats::Counter::Health) mFlow.Hero_Alive();
    });
    mGame.LevelNumber = 0;
    mGame.HeroType = HeroTypes::None;
    mGame.Mode = ModeType::Run;
    // A negative value means the idle timer is stopped.
    mGame.HeroMovementTimer = -1;
}

void SceneManagerComponent::Start() { mFlow.Start(); }

void SceneManagerComponent::Update() { mFlow.Update(); }

// Handlers left on the controls could otherwise be called after the rules behind them are gone.
void SceneManagerComponent::OnDestroy() { mHeroControl.UnwireControls(); }

void SceneManagerComponent::Wire(GameScreen* screen, AudioManagerComponent* audio,
                                 CameraManagerComponent* camera) {
    // Awake assigns none of these three, so the order of Wire and Awake does not lose them.
    mGame.Screen(screen);
    mGame.Audio = audio;
    mGame.Camera = camera;
}

bool SceneManagerComponent::LoadProject() {
    // MapType selects the level set, so it must be set before this call; the reader puts its
    // result into Definitions.
    return ProjectReader::LoadProject(mGame.MapType, mGame.Definitions);
}

bool SceneManagerComponent::LoadLevel(std::string_view levelName) {
    // The definitions are dereferenced in the next line, so a LoadProject that made a project has
    // to come first.
    if (!mGame.Definitions) return false;
    // Passing this as the hooks makes the reader call DefineEntities, LayersRead and AddShadows
    // here while it is still loading.
    return LevelReader::LoadLevel(*mGame.Definitions, mGame.MapType, levelName, this);
}

void SceneManagerComponent::DefineEntities(LevelItem& level, LevelItem::LayerItem& layer) {
    mBuilder.DefineEntities(level, layer);
}

void SceneManagerComponent::LayersRead(LevelItem&) { mFlow.LayersRead(); }

void SceneManagerComponent::AddShadows(LevelItem& level) { mBuilder.AddShadows(level); }

// ---- The interface's view ---------------------------------------------------------------------

ProgressState* SceneManagerComponent::ProgressRecord() { return mGame.Device(); }

SettingsState* SceneManagerComponent::SettingsRecord() { return mGame.Settings(); }

engine::AudioSource* SceneManagerComponent::MusicSource() {
    ProjectComponent* root = getProject();
    // Null both without an application root and when the root has no music source.
    return root ? root->MusicSource.get() : nullptr;
}

float SceneManagerComponent::CurrentTimeScale() const { return mFlow.CurrentTimeScale(); }

void SceneManagerComponent::CurrentTimeScale(float scale) { mFlow.CurrentTimeScale(scale); }

void SceneManagerComponent::ContinueToLevel() { mFlow.ContinueToLevel(); }

void SceneManagerComponent::WatchVideo() { mVideo.WatchVideo(); }

// ---- The hook points --------------------------------------------------------------------------

void SceneManagerComponent::Hero_Define(HeroTypes heroType, engine::Vector3 location) {
    mHeroControl.Hero_Define(heroType, location);
}

void SceneManagerComponent::AddMonster(MonsterTypes monsterType, engine::Vector3 position,
                                       DirectionTypes direction, GeneratorComponent* generator,
                                       std::int32_t level, std::int32_t cellId) {
    mSpawning.AddMonster(monsterType, position, direction, generator, level, cellId);
}

void SceneManagerComponent::GeneratorEntity(GeneratorComponent* generator) {
    // Spawning takes a reference, so null has to be stopped here.
    if (generator) mSpawning.GeneratorEntity(*generator);
}

void SceneManagerComponent::GeneratorLevelChanged(GeneratorComponent* generator) {
    if (generator) GameScene::Spawning::GeneratorLevelChanged(*generator);
}

void SceneManagerComponent::EntityHit(EntityComponent* entity) {
    // The entity picks the rule and calls it on the controller it is given, so a new kind of
    // entity needs no extra case here.
    if (entity) entity->OnHeroTouch(*this);
}

void SceneManagerComponent::EntityHealthChanged(EntityComponent* entity) {
    // Works as EntityHit does, with the entity choosing the answer to its own change of health.
    if (entity) entity->OnHealthChanged(*this);
}

void SceneManagerComponent::AddProjectile(engine::Behaviour* sender, DirectionTypes direction) {
    // The sender's real type chooses the rule. A null sender, or one that is neither hero nor
    // monster, fails both casts and fires nothing.
    if (auto* hero = dynamic_cast<HeroComponent*>(sender))
        mHeroControl.AddProjectile(*hero, direction);
    else if (auto* monster = dynamic_cast<MonsterComponent*>(sender))
        mMonsterCombat.AddProjectile(*monster, direction);
}

void SceneManagerComponent::Hero_Melee(EntityComponent* entity) { mMonsterCombat.HeroMelee(entity); }

bool SceneManagerComponent::Projectile_EnemyHit(ProjectileComponent& projectile, engine::GameObject& other) {
    return mMonsterCombat.ProjectileEnemyHit(projectile, other);
}

void SceneManagerComponent::ShotPotion_Blast(engine::Vector3 potion, engine::Rect area, float reach) {
    mMonsterCombat.ShotPotionBlast(potion, area, reach);
}

// The HUD is not passed on, since the blast works from the hero and the field's children in mGame.
void SceneManagerComponent::Potion_Blast(HUDComponent&) { mPotions.PotionBlast(); }

void SceneManagerComponent::ClearMissiles() { GameScene::Combat::ClearMissiles(); }

void SceneManagerComponent::TrapOrTeleporter_Collision(engine::Behaviour* sender) {
    // Null or any other sender matches neither cast and is ignored.
    if (const auto* trap = dynamic_cast<TrapComponent*>(sender))
        mTraps.TrapCollision(*trap);
    else if (const auto* teleporter = dynamic_cast<TeleporterComponent*>(sender))
        mTeleporters.TeleporterCollision(*teleporter);
}

// ---- The rest of the actors' reports ----------------------------------------------------------

void SceneManagerComponent::TreasureEntityHit(TreasureComponent* pickup) {
    mPickups.TreasureEntityHit(pickup);
}

void SceneManagerComponent::ExitEntityHit(ExitComponent* exit) { mFlow.ExitEntityHit(exit); }

void SceneManagerComponent::ScoreEntityHit(ScoreComponent* marker) { mPickups.ScoreEntityHit(marker); }

void SceneManagerComponent::DoorEntityHit(DoorComponent* door) { mPickups.DoorEntityHit(door); }

void SceneManagerComponent::GeneratorEntityHealthChanged(GeneratorComponent* generator) {
    mCombat.GeneratorEntityHealthChanged(generator);
}

void SceneManagerComponent::BreakableWallEntityHealthChanged(BreakableWallComponent* wall) {
    mCombat.BreakableWallEntityHealthChanged(wall);
}

void SceneManagerComponent::Hero_MovementChanged() { mHeroControl.Hero_MovementChanged(); }

void SceneManagerComponent::Hero_AnimationFinished(HeroComponent* hero, DirectionTypes) {
    // The flow needs only the hero, so the direction is dropped.
    mFlow.Hero_AnimationFinished(hero);
}

void SceneManagerComponent::Projectile_Collision(ProjectileComponent* projectile, engine::GameObject* other) {
    mCombat.Projectile_Collision(projectile, other);
}

void SceneManagerComponent::Explosion_Collision(ExplosionComponent* explosion) {
    mCombat.Explosion_Collision(explosion);
}

void SceneManagerComponent::Rock_Animation(RockComponent* rock, float value) {
    mCombat.Rock_Animation(rock, value);
}

void SceneManagerComponent::Rock_MovementFinished(RockComponent* rock) {
    mCombat.Rock_MovementFinished(rock);
}

void SceneManagerComponent::Monster_Melee(MonsterComponent* monster) {
    // The rule takes a reference, so a null monster ends here.
    if (monster) mMonsterCombat.MonsterMelee(*monster);
}

void SceneManagerComponent::MonsterEntityHealthChanged(MonsterComponent* monster) {
    if (monster) mMonsterCombat.MonsterHealthChanged(*monster);
}

engine::GameObject* SceneManagerComponent::HeroObject() {
    HeroComponent* hero = mGame.Hero();
    // Null once the hero has died, so a caller must test the result each time instead of keeping
    // it.
    return hero ? &hero->gameObject() : nullptr;
}

// Null when Wire was given no camera.
CameraManagerComponent* SceneManagerComponent::CameraFollower() { return mGame.Camera.get(); }

} // namespace Scenes::GameScene
