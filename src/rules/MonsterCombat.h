#pragma once
// The monsters' side of combat: their shots and rocks, the blows they trade with the hero, what a
// shot does to a monster, a monster's death (points, Death's bonus, its generator's count, a puff)
// and the blast of a shot blue potion.
//
// Score and health are summed without wrapping (AddClamped): Death's bonus and long games stay in
// the 32-bit range.
#include <cstdint>

#include "data/Vocabulary.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
namespace murkhold {
class EntityComponent;
class MonsterComponent;
class ProjectileComponent;
} // namespace murkhold

namespace Scenes::GameScene {

struct GameContext;
class Pickups;

class MonsterCombat {
public:
    // The template of the puff a dying monster leaves.
    static constexpr const char* PuffTemplate = "Prefabs/Objects/Explosions/MonsterPuff";
    // The clip of a monster's death.
    static constexpr const char* DeathClip = "monsterdie";
    // Health a shot blue potion takes from a monster standing on it; none at its reach.
    static constexpr float ShotPotionStrength = -0.10666667f;

    // Death's extra score and marker sprite by its bonus step (1 to 5); 0 outside.
    static std::int32_t DeathBonus(std::int32_t hitPoints);
    static std::int32_t DeathMarker(std::int32_t hitPoints);

    MonsterCombat(GameContext& game, Pickups& pickups) : mGame(game), mPickups(pickups) {}

    // A demon's or sorcerer's shot, or a lobber's rock thrown at where the hero stands, from the
    // monster's definition entry for the direction (none without one).
    void AddProjectile(murkhold::MonsterComponent& monster, murkhold::DirectionTypes direction);
    // A shot met a body tagged "Enemy": true when the shot flies on (an unseen sorcerer, or the
    // monster that fired it).
    bool ProjectileEnemyHit(murkhold::ProjectileComponent& projectile, engine::GameObject& other);
    // The hero touches an entity: a monster loses the hero's melee strength.
    void HeroMelee(murkhold::EntityComponent* entity);
    // A monster's blow on the hero: Death takes 1 and loses 1 itself, a ghost strikes and is gone,
    // the others strike by their melee scaled by the hero's armour.
    void MonsterMelee(murkhold::MonsterComponent& monster);
    // A monster's health changed: at 0 or less it dies.
    void MonsterHealthChanged(murkhold::MonsterComponent& monster);
    // Every monster of the field inside `area` and nearer than `reach` to the shot potion loses
    // health, most on the potion itself.
    void ShotPotionBlast(engine::Vector3 potion, engine::Rect area, float reach);

    // The hero's loss from a blow or shot of `strength`: ceil(strength x (0.1 - armour)), in single
    // precision.
    static std::int32_t ArmouredLoss(float strength, float armour);

private:
    GameContext& mGame;
    Pickups& mPickups;
};

} // namespace Scenes::GameScene
