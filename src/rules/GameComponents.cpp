#include "rules/GameComponents.h"

#include "actors/BreakableWallComponent.h"
#include "actors/DoorComponent.h"
#include "actors/EntityComponent.h"
#include "actors/ExitComponent.h"
#include "actors/GeneratorComponent.h"
#include "actors/LocationComponent.h"
#include "actors/ScoreComponent.h"
#include "actors/TeleporterComponent.h"
#include "actors/TrapComponent.h"
#include "actors/TresureComponent.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "world/DetailComponent.h"

namespace murkhold {
namespace {

template <class T>
void Plain(const char* name) {
    engine::ComponentRegistry::Register(
        name, [](engine::GameObject& obj, const pugi::xml_node&) -> engine::Component* { return obj.AddComponent<T>(); });
}

} // namespace

void GameComponents::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    Plain<EntityComponent>("EntityComponent");
    Plain<LocationComponent>("LocationComponent");
    Plain<DetailComponent>("DetailComponent");
    Plain<GeneratorComponent>("GeneratorComponent");
    Plain<DoorComponent>("DoorComponent");
    Plain<ExitComponent>("ExitComponent");
    Plain<TrapComponent>("TrapComponent");
    Plain<TeleporterComponent>("TeleporterComponent");
    Plain<TresureComponent>("TresureComponent");
    Plain<ScoreComponent>("ScoreComponent");
    Plain<BreakableWallComponent>("BreakableWallComponent");
}

} // namespace murkhold
