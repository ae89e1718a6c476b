// The combat rules of the game scene controller: what a shot does to what it meets, lobbed rocks
// and their blasts, changes of health, and the dispatcher of what the hero reaches.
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
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "rules/SceneManagerComponent.h"
#include "rules/Blast.h"
#include "world/DetailComponent.h"

namespace Scenes::GameScene {

using namespace murkhold;

namespace {

constexpr std::string_view kExplosion = "Prefabs/Objects/Explosions/Explosion";

// The component decides, not the tag: the "Potion" tag is shared by potions of other treasure
// types.
bool IsBluePotion(const engine::GameObject& obj) {
    const auto* pickup = obj.GetComponent<TreasureComponent>();
    return pickup && pickup->TreasureType() == TreasureTypes::BLUEPOTION;
}

} // namespace

// Empties one cell of a layer. A position for which the grid returns no cell is ignored, so
// callers may pass neighbours beyond the edge.
void SceneManagerComponent::ClearCell(LayerItem& layer, std::int32_t row, std::int32_t column) {
    CellItem* cell = layer.cells.At(row, column);
    if (!cell) return;
    if (engine::GameObject* obj = cell->SceneObject.get()) engine::GameObject::Destroy(obj);
    // The handle is dropped with the object, so later lookups in this cell find it empty.
    cell->SceneObject.reset();
}

// Decides what becomes of a shot and of the thing it met. The shooter's kind picks one of two sets
// of rules, and a return before the Destroy calls means that the shot goes on.
void SceneManagerComponent::Projectile_Collision(ProjectileComponent* projectile, engine::GameObject* other) {
    if (!projectile || !other) return;
    const std::string& tag = other->tag();
    if (tag == "Bullet") return; // shots pass through each other
    engine::GameObject& shot = projectile->gameObject();

    if (projectile->ParentType() == ParentTypes::Demon || projectile->ParentType() == ParentTypes::Sorcerer) {
        if (tag == "Hero") {
            HeroComponent* hero = Hero();
            if (hero) {
                // Armour is taken off the 0.1 share of the damage that reaches the hero, and the
                // product is rounded up. Damage 30 with armour 0.05 gives 1.5, so the hero loses
                // 2.
                const float loss = std::ceil((0.1f - hero->Armour()) * static_cast<float>(projectile->Damage()));
                mStats.Health(mStats.Health() - static_cast<std::int32_t>(loss));
            }
            // The hit sound does not depend on the hero being found, only on the shot having a
            // clip.
            if (!projectile->ProjectileClip().empty()) PlaySound(projectile->ProjectileClip());
        } else if (tag == "Enemy") {
            // An enemy can let the shot through; in that case it has to survive this call.
            if (Projectile_EnemyHit(*projectile, *other)) return;
        } else if (tag == "Cider") {
            DeleteStaticObject(other->GetComponent<DetailComponent>());
        } else if (tag == "Potion") {
            // Only blue potions are destroyed by monster fire. Either way the shot ends below.
            if (IsBluePotion(*other)) engine::GameObject::Destroy(other);
        }
        engine::GameObject::Destroy(&shot);
        return;
    }
    if (projectile->ParentType() != ParentTypes::Hero) return;

    // The hero's own shot passes through the hero instead of ending on contact.
    if (tag == "Hero") return;
    if (tag == "Cider" || tag == "Poison" || tag == "Potion") {
        if (IsBluePotion(*other)) {
            if (GameScreen* screen = Screen()) screen->Flash(0.05f);
            const CameraManagerComponent* camera = mCamera.get();
            const engine::Vector3 at = other->transform().position();
            // The blast is centred on the potion, not on the shot, and is dealt before the
            // potion's cell is cleared below. The tile size falls back to 64 pixels without a
            // camera.
            const engine::Rect area = BlastRadius(at, camera ? camera->Tilesize : 64.0f);
            ShotPotion_Blast(at, area, std::max(area.xMax() - area.xMin(), area.yMax() - area.yMin()));
        }
        DeleteStaticObject(other->GetComponent<DetailComponent>());
    } else if (tag == "Enemy") {
        if (Projectile_EnemyHit(*projectile, *other)) return;
    } else if (tag == "Generator") {
        // This only lowers the health. Dropping a level or removing the generator is left to
        // GeneratorEntityHealthChanged.
        if (auto* generator = other->GetComponent<GeneratorComponent>())
            generator->Health(generator->Health() - static_cast<float>(projectile->Damage()));
    } else if (tag == "BreakableWall") {
        if (auto* wall = other->GetComponent<BreakableWallComponent>())
            wall->Health(wall->Health() - static_cast<float>(projectile->Damage()));
    }
    // Comes after the early returns, so the hero is told only about shots that have ended.
    if (HeroComponent* hero = Hero()) hero->CanFire();
    // The explosion needs this position after the shot is gone, so it is read before Destroy.
    const engine::Vector3 at = shot.transform().position();
    engine::GameObject::Destroy(&shot);
    // Only the picture of a blast: no body, no trigger, no damage, no wiring.
    mBuilder.DefineEntity(nullptr, &gameObject(), kExplosion, "Explosion", at, {}, true);
}

// Answering false makes Projectile_Collision carry on and destroy the shot at the enemy.
bool SceneManagerComponent::Projectile_EnemyHit(ProjectileComponent&, engine::GameObject&) { return false; }

void SceneManagerComponent::ShotPotion_Blast(engine::Vector3, engine::Rect, float) {}

void SceneManagerComponent::Potion_Blast(HUDComponent&) {}

void SceneManagerComponent::Explosion_Collision(ExplosionComponent* explosion) {
    if (!explosion) return;
    mStats.Health(mStats.Health() - explosion->Damage());
    // Destroying the explosion together with the damage keeps one blast from hurting the hero
    // again.
    engine::GameObject::Destroy(&explosion->gameObject());
}

// Swaps the rock's sprite at four exact marks of its flight: at 90 it becomes "Cell347". For any
// other value the method returns before it looks up a sprite.
void SceneManagerComponent::Rock_Animation(RockComponent* rock, float value) {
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
    auto sprite = LevelBuilder::FindSprite(mSpriteAnimations, "Cell" + std::to_string(cell));
    engine::SpriteRenderer* renderer = rock->Renderer();
    // Both the sprite and the renderer must be there, otherwise the old picture stays.
    if (sprite && renderer) renderer->sprite(std::move(sprite));
}

void SceneManagerComponent::Rock_MovementFinished(RockComponent* rock) {
    if (!rock) return;
    // Everything the blast takes over from the rock is read before the rock is destroyed.
    const engine::Vector3 at = rock->transform().position();
    const std::int32_t damage = rock->Damage();
    engine::GameObject::Destroy(&rock->gameObject());
    engine::GameObject* blast = mBuilder.DefineEntity(nullptr, &gameObject(), kExplosion, "Explosion", at, {}, true);
    if (!blast) return;
    auto* body = blast->AddComponent<engine::Rigidbody2D>();
    body->gravityScale(0);
    body->freezeRotation(true);
    body->interpolate(true);
    // As a trigger the collider reports the hero's entry without pushing anything away.
    blast->AddComponent<engine::BoxCollider2D>()->isTrigger(true);
    if (auto* explosion = blast->GetComponent<ExplosionComponent>()) {
        // The damage is set before the explosion is given this controller.
        explosion->Damage(damage);
        explosion->Initialise(this);
    }
}

void SceneManagerComponent::AddExplosion(engine::Vector3 position) {
    mBuilder.DefineEntity(nullptr, &gameObject(), "Prefabs/Objects/Explosions/ObjectExplosion", "Object Explosion", position, {},
                 true);
}

// The entity itself chooses the rule for being touched and gets the controller to act on, so a new
// kind of entity needs no new case here.
void SceneManagerComponent::EntityHit(EntityComponent* entity) {
    if (entity) entity->OnHeroTouch(*this);
}

// Dispatched in the same way as a touch: the entity picks the handler that fits its kind.
void SceneManagerComponent::EntityHealthChanged(EntityComponent* entity) {
    if (entity) entity->OnHealthChanged(*this);
}

// Ignores changes that leave some health. At zero or below, a generator of level 2 or more sinks
// one level and is refilled, while one below level 2 is removed from its cell.
void SceneManagerComponent::GeneratorEntityHealthChanged(GeneratorComponent* generator) {
    if (!generator || generator->Health() > 0) return;
    if (generator->Level() < 2) {
        DeleteStaticObject(generator->GetComponent<DetailComponent>());
    } else {
        generator->Level(generator->Level() - 1);
        // Comes back here with a positive health and does nothing.
        generator->Health(generator->FullHealth());
    }
}

void SceneManagerComponent::BreakableWallEntityHealthChanged(BreakableWallComponent* wall) {
    if (!wall || wall->Health() > 0) return;
    const DetailComponent* detail = wall->GetComponent<DetailComponent>();
    LevelItem* level = Level();
    if (!detail || !level) return;
    // These must be saved before ClearCell, which destroys the object that the detail sits on.
    const std::int32_t r = detail->Row(), c = detail->Column();
    if (LayerItem* layer = level->Layers.At(detail->LayerIndex())) ClearCell(*layer, r, c);
    // Only the four direct neighbours are tried. Diagonal ones stay, and a removed neighbour does
    // not pass the removal on.
    DeleteConnectingBreakableWall(r - 1, c);
    DeleteConnectingBreakableWall(r + 1, c);
    DeleteConnectingBreakableWall(r, c - 1);
    DeleteConnectingBreakableWall(r, c + 1);
}

void SceneManagerComponent::DeleteConnectingBreakableWall(std::int32_t row, std::int32_t column) {
    LevelItem* level = Level();
    // The neighbours are looked up in the second layer, so a level with fewer than two has nothing
    // to remove.
    if (!level || level->Layers.size() < 2) return;
    const CellItem* cell = level->Layers[1].cells.At(row, column);
    engine::GameObject* obj = cell ? cell->SceneObject.get() : nullptr;
    const DetailComponent* detail = obj ? obj->GetComponent<DetailComponent>() : nullptr;
    // Breakable walls and other cell types are left standing.
    if (!detail || detail->CellType() != CellTypes::IsWall) return;
    if (LayerItem* layer = level->Layers.At(detail->LayerIndex())) ClearCell(*layer, detail->Row(), detail->Column());
}

// Does nothing without a detail or a current level, which lets callers hand over an unchecked
// GetComponent result.
void SceneManagerComponent::DeleteStaticObject(DetailComponent* detail) {
    LevelItem* level = Level();
    if (!detail || !level) return;
    if (LayerItem* layer = level->Layers.At(detail->LayerIndex())) ClearCell(*layer, detail->Row(), detail->Column());
}

// The view's pixel size comes from the main camera, or from the screen when there is none.
engine::Rect SceneManagerComponent::BlastRadius(engine::Vector3 position, float tileSize) const {
    const engine::Camera* camera = engine::Camera::main();
    const float w = camera ? static_cast<float>(camera->pixelWidth()) : static_cast<float>(engine::Screen::width());
    const float h = camera ? static_cast<float>(camera->pixelHeight()) : static_cast<float>(engine::Screen::height());
    return BlastRect(position, tileSize, w, h);
}

engine::Rect SceneManagerComponent::BlastRect(engine::Vector3 position, float tileSize, float pixelWidth,
                                              float pixelHeight) {
    // With 64-pixel tiles and a view of 1280x720, position (3.7, 9.2) gives left -7, top 14, width
    // 20 and height -11.
    return Blast::Box(position, tileSize, pixelWidth, pixelHeight);
}

} // namespace Scenes::GameScene
