#pragma once
// The monster rules of the game scene as one bundle the controller owns: spawning, the monsters'
// side of combat and the potions, each handed this bundle as its view of the game in progress.
#include "rules/MonsterCombat.h"
#include "rules/MonsterRulesHost.h"
#include "rules/Potions.h"
#include "rules/Spawning.h"

namespace Scenes::GameScene {

class SceneManagerComponent;

class MonsterRules final : public MonsterRulesHost {
public:
    explicit MonsterRules(SceneManagerComponent& controller)
        : Spawn(*this), Combat(*this), PotionUse(*this), mController(controller) {}
    MonsterRules(const MonsterRules&) = delete;
    MonsterRules& operator=(const MonsterRules&) = delete;

    Spawning Spawn;
    MonsterCombat Combat;
    Potions PotionUse;

    murkhold::Project* GameProject() const override;
    engine::GameObject* FieldRoot() const override;
    ManagersComponent* Managers() const override;
    HUDComponent* HeroStats() const override;
    murkhold::HeroComponent* Hero() const override;
    murkhold::ModeType Mode() const override;
    float TileSize() const override;
    void PlaySound(std::string_view clip) override;
    engine::GameObject* DefineEntity(const SpriteList* sheet, engine::GameObject* parent, std::string_view path,
                                     std::string name, engine::Vector3 position, std::string_view spriteName,
                                     bool useParent) override;
    void AddScore(engine::Vector3 position, std::int32_t number, float seconds) override;
    const SpriteList& SpriteAnimations() const override;

private:
    SceneManagerComponent& mController;
};

} // namespace Scenes::GameScene
