#pragma once
// The combat rules: what a shot does to what it meets, lobbed rocks and their blasts, and what
// generators and breakable walls do when their health runs out.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
namespace murkhold {
class BreakableWallComponent;
class DetailComponent;
class ExplosionComponent;
class GeneratorComponent;
class ProjectileComponent;
class RockComponent;
} // namespace murkhold

namespace Scenes::GameScene {

struct GameContext;

// The parts of combat that the monster rules decide.
class CombatHooks {
public:
    virtual ~CombatHooks() = default;
    // A shot met a body tagged "Enemy"; true when the shot flies on.
    virtual bool Projectile_EnemyHit(murkhold::ProjectileComponent& projectile,
                                     engine::GameObject& other) = 0;
    // What a shot blue potion does to the monsters within `reach` of it inside `area`.
    virtual void ShotPotion_Blast(engine::Vector3 potion, engine::Rect area, float reach) = 0;
};

class Combat {
public:
    Combat(GameContext& game, CombatHooks& hooks) : mGame(game), mHooks(hooks) {}

    // A body entered a shot's trigger area.
    void Projectile_Collision(murkhold::ProjectileComponent* projectile, engine::GameObject* other);
    // The hero entered a rock's blast: it takes the blast's damage once.
    void Explosion_Collision(murkhold::ExplosionComponent* explosion);
    // A rock passed a mark of its flight: its picture for 85, 90, 95 and 99 percent.
    void Rock_Animation(murkhold::RockComponent* rock, float value);
    // A rock landed: it becomes a blast that hurts the hero.
    void Rock_MovementFinished(murkhold::RockComponent* rock);
    // A burst of stone debris ("Object Explosion") at the position.
    void AddExplosion(engine::Vector3 position);
    // A generator at 0 health drops a level, or goes at the lowest.
    void GeneratorEntityHealthChanged(murkhold::GeneratorComponent* generator);
    // A breakable wall at 0 health goes, with the plain walls next to it.
    void BreakableWallEntityHealthChanged(murkhold::BreakableWallComponent* wall);
    // Removes the plain wall at (row, column) of the second level layer, if there is one.
    void DeleteConnectingBreakableWall(std::int32_t row, std::int32_t column);
    // Destroys every rock, projectile and explosion.
    static void ClearMissiles();
    // Destroys the object of the detail's level cell and clears the cell.
    void DeleteStaticObject(murkhold::DetailComponent* detail);
    // The block of tiles a shot blue potion reaches around a position (left, top, width, height):
    // the camera's view in tiles of `tileSize` pixels; the height is negative.
    engine::Rect BlastRadius(engine::Vector3 position, float tileSize) const;
    // The same from explicit camera pixel sizes.
    static engine::Rect BlastRect(engine::Vector3 position, float tileSize, float pixelWidth,
                                  float pixelHeight);

private:
    GameContext& mGame;
    CombatHooks& mHooks;
};

} // namespace Scenes::GameScene
