/*
 * Applies the results of combat to the game in progress through the shared GameContext and leaves
 * the effect on monsters to CombatHooks. A shot's collision is sorted first by who fired it, then
 * by the tag of what it met. Generators and breakable walls take damage in one step and are
 * removed or restored in another, when their health-changed handler finds the health at zero or
 * below. DeleteStaticObject goes from an object's DetailComponent to its level cell, so that the
 * object and the grid change together.
 */
#include "rules/Combat.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/BreakableWallComponent.h"
#include "actors/DoorComponent.h"
#include "actors/ExitComponent.h"
#include "actors/ExplosionComponent.h"
#include "actors/GeneratorComponent.h"
#include "actors/HeroComponent.h"
#include "actors/ProjectileComponent.h"
#include "actors/RockComponent.h"
#include "actors/ScoreComponent.h"
#include "actors/TreasureComponent.h"
#include "camera/CameraManagerComponent.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "rules/Blast.h"
#include "rules/Counters.h"
#include "rules/GameContext.h"
#include "world/DetailComponent.h"
#include "world/LevelBuilder.h"

namespace Scenes::GameScene {

using namespace murkhold;

namespace {

constexpr std::string_view kExplosion = "Prefabs/Objects/Explosions/Explosion";

// An object without a TreasureComponent counts as not blue, so this can be asked of anything that
// carries a potion or cider tag.
bool IsBluePotion(const engine::GameObject& obj) {
    const auto* pickup = obj.GetComponent<TreasureComponent>();
    return pickup && pickup->TreasureType() == TreasureTypes::BLUEPOTION;
}

} // namespace

// Each branch either returns early, which leaves the shot in flight, or falls through to the code
// that destroys it. A tag without a branch of its own therefore still stops the shot.
void Combat::Projectile_Collision(ProjectileComponent* projectile, engine::GameObject* other) {
    if (!projectile || !other) return;
    const std::string& tag = other->tag();
    if (tag == "Bullet") return; // shots pass through each other
    engine::GameObject& shot = projectile->gameObject();

    if (projectile->ParentType() == ParentTypes::Demon || projectile->ParentType() == ParentTypes::Sorcerer) {
        if (tag == "Hero") {
            HeroComponent* hero = mGame.Hero();
            if (hero) {
                // The loss is rounded up to a whole point: damage 25 against armour 0 gives 2.5,
                // which costs 3 health.
                const float loss =
                    std::ceil((0.1f - hero->Armour()) * static_cast<float>(projectile->Damage()));
                mGame.Stats.Health(AddClamped(mGame.Stats.Health(), -static_cast<std::int64_t>(loss)));
            }
            if (!projectile->ProjectileClip().empty()) mGame.PlaySound(projectile->ProjectileClip());
        } else if (tag == "Enemy") {
            // True from the hook means the shot flies on, so it must not reach the Destroy below.
            if (mHooks.Projectile_EnemyHit(*projectile, *other)) return;
        } else if (tag == "Cider") {
            DeleteStaticObject(other->GetComponent<DetailComponent>());
        } else if (tag == "Potion") {
            // Potions of other kinds stay on the field, but they stop the shot all the same.
            if (IsBluePotion(*other)) engine::GameObject::Destroy(other);
        }
        engine::GameObject::Destroy(&shot);
        return;
    }
    // Past this point only the hero's shots count. Shots of other parents are left as they are.
    if (projectile->ParentType() != ParentTypes::Hero) return;

    if (tag == "Hero") return;
    if (tag == "Cider" || tag == "Poison" || tag == "Potion") {
        if (IsBluePotion(*other)) {
            if (GameScreen* screen = mGame.Screen()) screen->Flash(0.05f);
            const CameraManagerComponent* camera = mGame.Camera.get();
            // The position is taken and the blast is dealt while the potion still exists; its cell
            // is cleared only afterwards.
            const engine::Vector3 at = other->transform().position();
            // Without a camera manager the blast is measured in tiles of 64 pixels.
            const engine::Rect area = BlastRadius(at, camera ? camera->Tilesize : 64.0f);
            mHooks.ShotPotion_Blast(at, area, std::max(area.xMax() - area.xMin(), area.yMax() - area.yMin()));
        }
        DeleteStaticObject(other->GetComponent<DetailComponent>());
    } else if (tag == "Enemy") {
        if (mHooks.Projectile_EnemyHit(*projectile, *other)) return;
    } else if (tag == "Generator") {
        if (auto* generator = other->GetComponent<GeneratorComponent>())
            generator->Health(generator->Health() - static_cast<float>(projectile->Damage()));
    } else if (tag == "BreakableWall") {
        if (auto* wall = other->GetComponent<BreakableWallComponent>())
            wall->Health(wall->Health() - static_cast<float>(projectile->Damage()));
    }
    // Reached only when the hero's shot ends here. A shot that passes through or flies on returns
    // earlier and does not call CanFire.
    if (HeroComponent* hero = mGame.Hero()) hero->CanFire();
    // Copied before the shot is destroyed, because the explosion picture is placed where the shot
    // was.
    const engine::Vector3 at = shot.transform().position();
    engine::GameObject::Destroy(&shot);
    // Only the picture of a blast: no body, no trigger, no damage, no wiring.
    mGame.Builder->DefineEntity(nullptr, mGame.Parent, kExplosion, "Explosion", at, {}, true);
}

void Combat::Explosion_Collision(ExplosionComponent* explosion) {
    if (!explosion) return;
    // The damage is widened to 64 bits before it is negated, so the negation cannot overflow, and
    // AddClamped then holds the result in range.
    mGame.Stats.Health(AddClamped(mGame.Stats.Health(), -static_cast<std::int64_t>(explosion->Damage())));
    engine::GameObject::Destroy(&explosion->gameObject());
}

// The marks are compared exactly, so the caller has to pass these very values; 86, for example,
// leaves the picture unchanged.
void Combat::Rock_Animation(RockComponent* rock, float value) {
    if (!rock) return;
    std::int32_t cell = 0;
    if (value == 85)
        cell = 346;
    else if (value == 90)
        cell = 347;
    else if (value == 95)
        cell = 348;
    else if (value == 99)
        cell = 349;
    else
        return;
    auto sprite = LevelBuilder::FindSprite(mGame.SpriteAnimations, "Cell" + std::to_string(cell));
    engine::SpriteRenderer* renderer = rock->Renderer();
    // When the sprite is not found, the rock keeps its present picture.
    if (sprite && renderer) renderer->sprite(std::move(sprite));
}

void Combat::Rock_MovementFinished(RockComponent* rock) {
    if (!rock) return;
    // Position and damage are copied first, since the rock is destroyed before the blast that
    // inherits them is built.
    const engine::Vector3 at = rock->transform().position();
    const std::int32_t damage = rock->Damage();
    engine::GameObject::Destroy(&rock->gameObject());
    engine::GameObject* blast =
        mGame.Builder->DefineEntity(nullptr, mGame.Parent, kExplosion, "Explosion", at, {}, true);
    if (!blast) return;
    // Unlike the picture a shot leaves, this blast gets a body and a trigger. Zero gravity and
    // frozen rotation keep it from falling or turning where the rock landed.
    auto* body = blast->AddComponent<engine::Rigidbody2D>();
    body->gravityScale(0);
    body->freezeRotation(true);
    body->interpolate(true);
    blast->AddComponent<engine::BoxCollider2D>()->isTrigger(true);
    if (auto* explosion = blast->GetComponent<ExplosionComponent>()) {
        // The blast carries the rock's damage before Initialise hands it the rules.
        explosion->Damage(damage);
        explosion->Initialise(mGame.Rules);
    }
}

void Combat::AddExplosion(engine::Vector3 position) {
    mGame.Builder->DefineEntity(nullptr, mGame.Parent, "Prefabs/Objects/Explosions/ObjectExplosion",
                                "Object Explosion", position, {}, true);
}

// Each emptied health bar costs one level. A level 3 generator drops to 2, then to 1, and is
// removed the third time, so its health must be emptied three times.
void Combat::GeneratorEntityHealthChanged(GeneratorComponent* generator) {
    if (!generator || generator->Health() > 0) return;
    if (generator->Level() < 2) {
        DeleteStaticObject(generator->GetComponent<DetailComponent>());
    } else {
        // The level is lowered before FullHealth is read for the refill.
        generator->Level(generator->Level() - 1);
        // Comes back here with a positive health and does nothing.
        generator->Health(generator->FullHealth());
    }
}

void Combat::BreakableWallEntityHealthChanged(BreakableWallComponent* wall) {
    if (!wall || wall->Health() > 0) return;
    const DetailComponent* detail = wall->GetComponent<DetailComponent>();
    LevelItem* level = mGame.Level();
    if (!detail || !level) return;
    // Row and column are copied because the detail belongs to the wall that ClearCell destroys in
    // the next step.
    const std::int32_t r = detail->Row(), c = detail->Column();
    if (LevelItem::LayerItem* layer = level->Layers.At(detail->LayerIndex()))
        LevelBuilder::ClearCell(*layer, r, c);
    // For a wall at (5, 7) these are (4, 7), (6, 7), (5, 6) and (5, 8). The removal does not
    // spread further, since the helper does not call itself.
    DeleteConnectingBreakableWall(r - 1, c);
    DeleteConnectingBreakableWall(r + 1, c);
    DeleteConnectingBreakableWall(r, c - 1);
    DeleteConnectingBreakableWall(r, c + 1);
}

void Combat::DeleteConnectingBreakableWall(std::int32_t row, std::int32_t column) {
    LevelItem* level = mGame.Level();
    if (!level || level->Layers.size() < 2) return;
    const CellItem* cell = level->Layers[1].cells.At(row, column);
    engine::GameObject* obj = cell ? cell->SceneObject.get() : nullptr;
    const DetailComponent* detail = obj ? obj->GetComponent<DetailComponent>() : nullptr;
    // Only plain walls go along with their neighbour. An adjacent breakable wall stays and has to
    // be shot down by itself.
    if (!detail || detail->CellType() != CellTypes::IsWall) return;
    if (LevelItem::LayerItem* layer = level->Layers.At(detail->LayerIndex()))
        LevelBuilder::ClearCell(*layer, detail->Row(), detail->Column());
}

// A null detail is accepted, so callers can pass the result of GetComponent without checking it.
void Combat::DeleteStaticObject(DetailComponent* detail) {
    LevelItem* level = mGame.Level();
    if (!detail || !level) return;
    if (LevelItem::LayerItem* layer = level->Layers.At(detail->LayerIndex()))
        LevelBuilder::ClearCell(*layer, detail->Row(), detail->Column());
}

engine::Rect Combat::BlastRadius(engine::Vector3 position, float tileSize) const {
    // Without a main camera the whole screen's pixel size stands in for the view.
    const engine::Camera* camera = engine::Camera::main();
    const float w =
        camera ? static_cast<float>(camera->pixelWidth()) : static_cast<float>(engine::Screen::width());
    const float h =
        camera ? static_cast<float>(camera->pixelHeight()) : static_cast<float>(engine::Screen::height());
    return BlastRect(position, tileSize, w, h);
}

engine::Rect Combat::BlastRect(engine::Vector3 position, float tileSize, float pixelWidth,
                               float pixelHeight) {
    return Blast::Box(position, tileSize, pixelWidth, pixelHeight);
}

void Combat::ClearMissiles() {
    // Every missile keeps a place in its class's list, so clearing does not search the field.
    auto destroyAll = [](const auto& found) {
        // Components that are no longer attached are skipped, as the loop needs their game object
        // to destroy it.
        for (auto it = found.rbegin(); it != found.rend(); ++it)
            if ((*it)->attached()) engine::GameObject::Destroy(&(*it)->gameObject());
    };
    destroyAll(RockComponent::Instances());
    destroyAll(ProjectileComponent::Instances());
    destroyAll(ExplosionComponent::Instances());
}

} // namespace Scenes::GameScene
