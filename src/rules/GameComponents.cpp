/*
 * Fills the engine's component registry with the factories of the game behaviours. Register runs
 * once through a fixed list, and for each entry Plain makes a small factory that adds the
 * component to the object it is given and returns it. The XML node handed to a factory is ignored,
 * so nothing written on it reaches the component at this point.
 */
#include "rules/GameComponents.h"

#include "actors/BreakableWallComponent.h"
#include "actors/DoorComponent.h"
#include "actors/EntityComponent.h"
#include "actors/ExitComponent.h"
#include "actors/ExplosionComponent.h"
#include "actors/GeneratorComponent.h"
#include "actors/HeroComponent.h"
#include "actors/MonsterComponent.h"
#include "actors/ProjectileComponent.h"
#include "actors/RockComponent.h"
#include "actors/ScoreComponent.h"
#include "actors/TeleporterComponent.h"
#include "actors/TrapComponent.h"
#include "actors/TreasureComponent.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "geometry/LocationComponent.h"
#include "world/DetailComponent.h"

namespace murkhold {
namespace {

// The type is bound at compile time and the lambda captures nothing; the name serves only as the
// lookup key.
template <class T>
void Plain(const char* name) {
    engine::ComponentRegistry::Register(
        name, [](engine::GameObject& obj, const pugi::xml_node&) -> engine::Component* {
            return obj.AddComponent<T>();
        });
}

} // namespace

void GameComponents::Register() {
    // The flag is set before the first registration, so a later call returns at once and registers
    // no name twice.
    static bool done = false;
    if (done) return;
    done = true;
    Plain<EntityComponent>("EntityComponent");
    Plain<LocationComponent>("LocationComponent");
    Plain<DetailComponent>("DetailComponent");
    Plain<GeneratorComponent>("GeneratorComponent");
    Plain<MonsterComponent>("MonsterComponent");
    Plain<DoorComponent>("DoorComponent");
    Plain<ExitComponent>("ExitComponent");
    Plain<TrapComponent>("TrapComponent");
    Plain<TeleporterComponent>("TeleporterComponent");
    Plain<TreasureComponent>("TreasureComponent");
    Plain<ScoreComponent>("ScoreComponent");
    Plain<BreakableWallComponent>("BreakableWallComponent");
    Plain<HeroComponent>("HeroComponent");
    Plain<ProjectileComponent>("ProjectileComponent");
    Plain<RockComponent>("RockComponent");
    Plain<ExplosionComponent>("ExplosionComponent");
}

} // namespace murkhold
