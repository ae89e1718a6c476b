#pragma once
// The game scene controller ("Scene Manager"), which owns the game in progress. Every object of the
// field is its child, so clearing a level destroys them; the hero alone lives on.
//
// A facade: the state is the GameContext it owns, the rules are the subsystems handed it (the
// LevelBuilder of src/world, LevelFlow, HeroControl, Combat, Pickups, VideoAward, Spawning,
// MonsterCombat, Potions, Traps, Teleporters; each header says what it decides). It keeps only the
// interfaces it is reached through: the level reader's hooks, the actors' ActorEvents (an entity's
// OnHeroTouch / OnHealthChanged picks the rule), the interface's GameSceneController and the
// subsystems' hooks. Other code and the tests use a subsystem through its accessor. A new
// subsystem takes a GameContext& and plugs in through the virtual hook points below.
#include <cstdint>
#include <string_view>

#include "actors/ActorEvents.h"
#include "data/LevelBuildHooks.h"
#include "rules/Combat.h"
#include "rules/GameContext.h"
#include "rules/GameSceneController.h"
#include "rules/HeroControl.h"
#include "rules/LevelFlow.h"
#include "rules/MonsterCombat.h"
#include "rules/Pickups.h"
#include "rules/Potions.h"
#include "rules/Spawning.h"
#include "rules/Teleporters.h"
#include "rules/Traps.h"
#include "rules/VideoAward.h"
#include "session/SceneComponent.h"
#include "world/LevelBuilder.h"

namespace Scenes::GameScene {

class SceneManagerComponent : public Scenes::SceneComponent,
                              public murkhold::LevelBuildHooks,
                              public GameSceneController,
                              public murkhold::ActorEvents,
                              public murkhold::FieldActors,
                              public CombatHooks,
                              public LevelFlowHooks {
public:
    static constexpr std::string_view ObjectName = "Scene Manager";

    // The game in progress and the subsystems that run it.
    GameContext& Game() { return mGame; }
    murkhold::LevelBuilder& Builder() { return mBuilder; }
    LevelFlow& Flow() { return mFlow; }
    GameScene::HeroControl& HeroControl() { return mHeroControl; }
    GameScene::Combat& Combat() { return mCombat; }
    GameScene::Pickups& Pickups() { return mPickups; }
    GameScene::Spawning& Spawning() { return mSpawning; }
    GameScene::MonsterCombat& MonsterCombat() { return mMonsterCombat; }
    GameScene::Potions& Potions() { return mPotions; }
    GameScene::Traps& Traps() { return mTraps; }
    GameScene::Teleporters& Teleporters() { return mTeleporters; }
    GameScene::VideoAward& VideoAward() { return mVideo; }

    // What the scene's layout hands in (any may be null): the interface, sound players and camera.
    void Wire(GameScreen* screen, AudioManagerComponent* audio, CameraManagerComponent* camera);

    // Level 0, no hero, mode Run, idle timer off; a write of health asks whether the hero lives.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "SceneManagerComponent"; }

    // The definitions of Game().MapType (a malformed file throws DataFormatError), then a level of
    // them, "Levels/<map type>/<levelName>", built as it is read (false without definitions).
    bool LoadProject() override;
    bool LoadLevel(std::string_view levelName) override;
    // The level reader's hooks, handed to the builder (LayersRead shows the level number).
    void DefineEntities(murkhold::LevelItem& level, murkhold::LevelItem::LayerItem& layer) override;
    void LayersRead(murkhold::LevelItem& level) override;
    void AddShadows(murkhold::LevelItem& level) override;

    // The interface's view of the game.
    murkhold::ProgressState* ProgressRecord() override;
    murkhold::SettingsState* SettingsRecord() override;
    engine::AudioSource* MusicSource() override;
    murkhold::HeroStats& Stats() override { return mGame.Stats; }
    float CurrentTimeScale() const override;
    void CurrentTimeScale(float scale) override;
    void ContinueToLevel() override;
    void WatchVideo() override;

    // The hook points, each answered by its subsystem (a test or the level preview may answer).
    void Hero_Define(murkhold::HeroTypes heroType, engine::Vector3 location) override;
    void AddMonster(murkhold::MonsterTypes monsterType, engine::Vector3 position,
                    murkhold::DirectionTypes direction, murkhold::GeneratorComponent* generator,
                    std::int32_t level, std::int32_t cellId) override;
    void GeneratorEntity(murkhold::GeneratorComponent* generator) override;
    void GeneratorLevelChanged(murkhold::GeneratorComponent* generator) override;
    void EntityHit(murkhold::EntityComponent* entity) override;
    void EntityHealthChanged(murkhold::EntityComponent* entity) override;
    // The hero's shots to HeroControl, the monsters' (and the lobbers' rocks) to MonsterCombat.
    void AddProjectile(engine::Behaviour* sender, murkhold::DirectionTypes direction) override;
    void Hero_Melee(murkhold::EntityComponent* entity) override;
    bool Projectile_EnemyHit(murkhold::ProjectileComponent& projectile, engine::GameObject& other) override;
    void ShotPotion_Blast(engine::Vector3 potion, engine::Rect area, float reach) override;
    void Potion_Blast(HUDComponent& hud) override;
    void ClearMissiles() override;
    // `sender` is the TrapComponent (to Traps) or the TeleporterComponent (to Teleporters).
    void TrapOrTeleporter_Collision(engine::Behaviour* sender) override;

private:
    // The rest of the actors' reports, each straight to its subsystem.
    void TreasureEntityHit(murkhold::TreasureComponent* pickup) override;
    void ExitEntityHit(murkhold::ExitComponent* exit) override;
    void ScoreEntityHit(murkhold::ScoreComponent* marker) override;
    void DoorEntityHit(murkhold::DoorComponent* door) override;
    void GeneratorEntityHealthChanged(murkhold::GeneratorComponent* generator) override;
    void BreakableWallEntityHealthChanged(murkhold::BreakableWallComponent* wall) override;
    void Hero_MovementChanged() override;
    void Hero_AnimationFinished(murkhold::HeroComponent* hero, murkhold::DirectionTypes direction) override;
    void Projectile_Collision(murkhold::ProjectileComponent* projectile, engine::GameObject* other) override;
    void Explosion_Collision(murkhold::ExplosionComponent* explosion) override;
    void Rock_Animation(murkhold::RockComponent* rock, float value) override;
    void Rock_MovementFinished(murkhold::RockComponent* rock) override;
    void Monster_Melee(murkhold::MonsterComponent* monster) override;
    void MonsterEntityHealthChanged(murkhold::MonsterComponent* monster) override;
    engine::GameObject* HeroObject() override;
    CameraManagerComponent* CameraFollower() override;

    GameContext mGame;
    murkhold::LevelBuilder mBuilder{mGame};
    GameScene::Pickups mPickups{mGame};
    GameScene::Spawning mSpawning{mGame};
    GameScene::MonsterCombat mMonsterCombat{mGame, mPickups};
    GameScene::Potions mPotions{mGame};
    GameScene::Traps mTraps{mGame};
    GameScene::Teleporters mTeleporters{mGame};
    GameScene::Combat mCombat{mGame, *this};
    GameScene::VideoAward mVideo{mGame, *this};
    GameScene::HeroControl mHeroControl{mGame, *this};
    LevelFlow mFlow{mGame, *this, mPickups, mHeroControl};
};

} // namespace Scenes::GameScene
