/*
 * Turns shots, blows and blasts into changes of health and score. The attack methods only write a
 * monster's new health; MonsterHealthChanged, which has to run after each such change, decides
 * whether it died and pays out the kill. Monsters are marked destroyed while contacts and lists
 * may still refer to them, so several methods test for that before acting. The hero's health and
 * the score live in the shared stats and are changed through AddClamped.
 */
#include "rules/MonsterCombat.h"

#include <cmath>
#include <string>
#include <vector>

#include "actors/GeneratorComponent.h"
#include "actors/HeroComponent.h"
#include "actors/MonsterComponent.h"
#include "actors/ProjectileComponent.h"
#include "actors/RockComponent.h"
#include "data/MonsterNodeItem.h"
#include "data/Project.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "rules/Blast.h"
#include "rules/Counters.h"
#include "rules/GameContext.h"
#include "rules/Pickups.h"
#include "rules/Spawning.h"
#include "world/LevelBuilder.h"

namespace Scenes::GameScene {

using namespace murkhold;

namespace {

constexpr std::string_view kProjectile = "Prefabs/Objects/Projectiles/Projectile";

void AddScore(murkhold::HeroStats& stats, std::int64_t points) {
    stats.Score(AddClamped(stats.Score(), points));
}

} // namespace

// Steps 1 to 5 index the table from 0: step 3 reads bonus[2] and gives 4000, while 0 or 6 gives no
// bonus.
std::int32_t MonsterCombat::DeathBonus(std::int32_t hitPoints) {
    static constexpr std::int32_t bonus[] = {1000, 2000, 4000, 6000, 8000};
    return hitPoints >= 1 && hitPoints <= 5 ? bonus[hitPoints - 1] : 0;
}

// Follows the same steps as DeathBonus, so step 3 gives marker 67.
std::int32_t MonsterCombat::DeathMarker(std::int32_t hitPoints) {
    return hitPoints >= 1 && hitPoints <= 5 ? 64 + hitPoints : 0;
}

// Rounding up means a fraction of a point costs a whole one: strength 25 without armour is 2.5, so
// the hero loses 3. Armour is subtracted from the 0.1 factor, so an armour of 0.1 brings the loss
// to 0.
std::int32_t MonsterCombat::ArmouredLoss(float strength, float armour) {
    return static_cast<std::int32_t>(std::ceil(strength * (0.1f - armour)));
}

// Looks up the definition by the monster's type, level and cell, then the collider for the
// direction, whose cell number also picks the sprite. The object is built before the type is
// examined, which is why the default case has to destroy it.
void MonsterCombat::AddProjectile(MonsterComponent& monster, DirectionTypes direction) {
    const Project* project = mGame.Definitions.get();
    const MonsterNodeItem* definition =
        project ? project->FindMonsterNode(monster.MonsterType(), monster.Level(), monster.CellID())
                : nullptr;
    if (!definition || definition->Projectile.Colliders.empty()) return;
    const ColliderNodeItem* collider = Spawning::FindMonsterBullet(*definition, direction);
    if (!collider) return;
    const ProjectileNodeItem& shot = definition->Projectile;
    if (!mGame.Builder) return;
    engine::GameObject* obj = mGame.Builder->DefineEntity(
        &mGame.SpriteAnimations, nullptr, kProjectile, "Enemy Projectile", monster.transform().position(),
        "Cell" + std::to_string(collider->CellNumber), false);
    if (!obj) return;
    switch (monster.MonsterType()) {
    case MonsterTypes::Demon:
    case MonsterTypes::Sorcerer: {
        auto* box = obj->AddComponent<engine::BoxCollider2D>();
        box->isTrigger(true);
        box->offset(collider->Offset);
        box->size(collider->Size);
        auto* projectile = obj->AddComponent<ProjectileComponent>();
        projectile->Initialise(mGame.Rules);
        // Converted through the integer value, so the two enumerations must agree on the demon and
        // the sorcerer; ProjectileEnemyHit relies on it to recognise a demon's shot.
        projectile->ParentType(FromInt<ParentTypes>(ToInt(monster.MonsterType())));
        // ProjectileEnemyHit compares this name with the body it meets to let the shot leave its
        // shooter, so monsters need distinct names.
        projectile->ParentName(monster.gameObject().name());
        projectile->Speed(shot.Speed);
        projectile->Direction(direction);
        projectile->Damage(shot.Damage);
        projectile->ProjectileClip(shot.ProjectileClip.value_or(""));
        break;
    }
    case MonsterTypes::Lobber: {
        auto* rock = obj->AddComponent<RockComponent>();
        rock->Initialise(mGame.Rules);
        // Where the hero stands now: a hero on the move is missed.
        if (HeroComponent* hero = mGame.Hero()) rock->TargetPosition(hero->transform().position());
        rock->Speed(shot.Speed);
        rock->Damage(shot.Damage);
        for (float mark : {85.0f, 90.0f, 95.0f, 99.0f})
            rock->Segments().push_back(mark);
        // A rock's clip plays here, at the throw, whereas the other shots carry theirs in the
        // projectile component.
        if (shot.ProjectileClip && !shot.ProjectileClip->empty()) mGame.PlaySound(*shot.ProjectileClip);
        break;
    }
    default:
        engine::GameObject::Destroy(obj);
        break;
    }
}

bool MonsterCombat::ProjectileEnemyHit(ProjectileComponent& projectile, engine::GameObject& other) {
    auto* monster = other.GetComponent<MonsterComponent>();
    if (!monster) return false;
    if (projectile.ParentType() == ParentTypes::Hero) {
        // Shots pass through a sorcerer that cannot be seen.
        if (!monster->Visible()) return true;
        if (monster->MonsterType() == MonsterTypes::Death) {
            // Death shrugs shots off, but each one raises the bonus for killing it.
            monster->CycleHitPoints();
            AddScore(mGame.Stats, 1);
        } else {
            monster->Health(monster->Health() - static_cast<float>(projectile.Damage()));
            // Read after the write: a killing shot pays the points twice (here and at the death).
            AddScore(mGame.Stats, monster->Points());
        }
        return false;
    }
    // A monster's shot flies on through the monster that fired it: it starts inside its shooter.
    if (projectile.ParentName() == other.name()) return true;
    // Among monsters, only a demon's shot on another demon does damage; other pairings just stop
    // the shot.
    if (projectile.ParentType() == ParentTypes::Demon && monster->MonsterType() == MonsterTypes::Demon)
        monster->Health(monster->Health() - static_cast<float>(projectile.Damage()));
    return false;
}

// The cast filters out entities that are not monsters, and the destroyed test keeps a dead one
// from being hit again.
void MonsterCombat::HeroMelee(EntityComponent* entity) {
    auto* monster = dynamic_cast<MonsterComponent*>(entity);
    const HeroComponent* hero = mGame.Hero();
    if (!monster || !hero || monster->gameObject().destroyed()) return;
    monster->Health(monster->Health() - hero->Melee());
}

void MonsterCombat::MonsterMelee(MonsterComponent& monster) {
    // A ghost dies of its own blow, so a further contact with it must not hurt the hero again.
    if (monster.gameObject().destroyed()) return;
    murkhold::HeroStats& stats = mGame.Stats;
    const HeroComponent* hero = mGame.Hero();
    if (!hero) return;
    if (!monster.MeleeClip().empty()) mGame.PlaySound(monster.MeleeClip());
    switch (monster.MonsterType()) {
    case MonsterTypes::Death:
        stats.Health(AddClamped(stats.Health(), -1));
        monster.Health(monster.Health() - 1);
        break;
    case MonsterTypes::Ghost:
        stats.Health(AddClamped(stats.Health(), -ArmouredLoss(monster.Melee(), hero->Armour())));
        monster.Health(0); // a ghost spends itself in its blow
        break;
    default:
        stats.Health(AddClamped(stats.Health(), -ArmouredLoss(monster.Melee(), hero->Armour())));
        break;
    }
}

void MonsterCombat::MonsterHealthChanged(MonsterComponent& monster) {
    // The destroyed test makes a death count once: points, bonus and generator count would
    // otherwise be applied again on a later health change.
    if (monster.Health() > 0 || monster.gameObject().destroyed()) return;
    murkhold::HeroStats& stats = mGame.Stats;
    AddScore(stats, monster.Points());
    // What is needed after the kill is copied out before Destroy, so nothing below reads the
    // monster.
    const std::string generatorName = monster.GeneratorName();
    const engine::Vector3 at = monster.transform().position();
    const std::int32_t hitPoints = monster.HtPoints();
    const bool death = monster.MonsterType() == MonsterTypes::Death;
    engine::GameObject::Destroy(&monster.gameObject());
    // A puff of smoke and a squelch, so that a kill reads at a glance.
    if (mGame.Builder) mGame.Builder->DefineEntity(nullptr, mGame.Parent, PuffTemplate, "Puff", at, {}, true);
    mGame.PlaySound(DeathClip);
    // Comes on top of the monster's ordinary points: at step 2 the score gains another 2000, and
    // marker 66 is shown where Death stood.
    if (death && DeathBonus(hitPoints) > 0) {
        AddScore(stats, DeathBonus(hitPoints));
        mPickups.AddScore(at, DeathMarker(hitPoints), 3);
    }
    if (generatorName.empty()) return;
    // Lowering the count makes room for the generator's next monster. The generator may be gone by
    // now, so a failed lookup is simply passed over.
    if (engine::GameObject* generator = Spawning::FindGenerator(generatorName))
        if (auto* component = generator->GetComponent<GeneratorComponent>())
            component->Count(component->Count() - 1);
}

void MonsterCombat::ShotPotionBlast(engine::Vector3 potion, engine::Rect area, float reach) {
    engine::GameObject* root = mGame.Parent;
    if (!root) return;
    // A copy: monsters die while the list is walked.
    const std::vector<engine::GameObject*> children = root->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject* child = *it;
        // The copied list still holds monsters that died earlier in this walk.
        if (child->destroyed()) continue;
        auto* monster = child->GetComponent<MonsterComponent>();
        if (!monster) continue;
        const engine::Vector3 at = child->transform().position();
        if (!murkhold::Blast::Contains(area, at)) continue;
        const float d = engine::Vector3::Distance(at, potion);
        // The strength is negative, so adding it takes health away, falling off in a straight
        // line. With a reach of 100, a monster on the potion loses about 10.67 and one at distance
        // 50 about 5.33. A reach of 0 hits nothing, as no distance is below it, and so never gets
        // to the division.
        if (d < reach) monster->Health(monster->Health() + (100 - (100 / reach) * d) * ShotPotionStrength);
    }
}

} // namespace Scenes::GameScene
