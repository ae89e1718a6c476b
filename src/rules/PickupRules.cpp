// The pickup rules of the game scene controller: what the hero gains from a pickup, keys and the
// runs of doors they open, every door opening at once, and the floating score markers.
#include <optional>
#include <string>
#include <vector>

#include "actors/DoorComponent.h"
#include "actors/HeroComponent.h"
#include "actors/ScoreComponent.h"
#include "actors/TresureComponent.h"
#include "data/DoorRun.h"
#include "data/Pocket.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteSheet.h"
#include "rules/SceneManagerComponent.h"
#include "ui/HUDComponent.h"
#include "world/DetailComponent.h"

namespace Scenes::GameScene {

using namespace murkhold;


// Each case settles two flags: taken decides whether the pickup leaves the floor, sound whether
// its clip plays. Without a HUD, a key or potion is refused, while food, poison and a chest are
// still used up.
void SceneManagerComponent::TresureEntityHit(TresureComponent* pickup) {
    if (!pickup) return;
    HUDComponent* hud = HUD();
    // A pickup worth 7.9 changes health by 7, and one worth -7.9 by -7.
    const auto health = static_cast<std::int32_t>(pickup->Health()); // truncated towards zero
    bool taken = true;
    bool sound = true;
    switch (pickup->TresureType()) {
    case TresureTypes::POISON:
        // Poison is added just as food is, so the loss has to come from a negative health value on
        // the pickup.
        if (hud) hud->Health(hud->Health() + health);
        sound = false;
        break;
    case TresureTypes::FOOD1:
    case TresureTypes::FOOD2:
    case TresureTypes::FOOD3:
    case TresureTypes::CIDER:
        if (hud) hud->Health(hud->Health() + health);
        break;
    case TresureTypes::KEY:
        // taken can be true only when hud is set, which is why the lines under it use hud without
        // another test.
        taken = hud && Pocket::HasRoom(hud->PocketTotal());
        if (taken) {
            hud->Score(hud->Score() + pickup->Points());
            // The sum is computed as int, so the cast brings it back to the counter's width.
            hud->Keys(static_cast<std::uint8_t>(hud->Keys() + 1));
        }
        break;
    case TresureTypes::BLUEPOTION:
        taken = hud && Pocket::HasRoom(hud->PocketTotal());
        if (taken) hud->BluePotions(static_cast<std::uint8_t>(hud->BluePotions() + 1));
        break;
    case TresureTypes::ORANGEPOTION:
        taken = hud && Pocket::HasRoom(hud->PocketTotal());
        if (taken) hud->OrangePotions(static_cast<std::uint8_t>(hud->OrangePotions() + 1));
        break;
    case TresureTypes::CHEST:
        if (hud) hud->Score(hud->Score() + pickup->Points());
        // The score above counts even when there is no hero; only the marker needs a position. It
        // shows sprite Cell70 for 3 seconds.
        if (HeroComponent* hero = Hero()) AddScore(hero->transform().position(), 70, 3);
        break;
    default:
        // An unlisted type keeps taken true, so it disappears without effect or sound.
        sound = false;
        break;
    }
    if (!taken) return; // left on the floor until the pocket has room
    if (sound && !pickup->ClipName().empty()) PlaySound(pickup->ClipName());
    engine::GameObject::Destroy(&pickup->gameObject());
}

// One touch costs one key however many doors the run has. The zero test also keeps the later
// subtraction from wrapping round to 255. The door is not used again after DeleteDoor, which may
// have cleared its cell.
void SceneManagerComponent::DoorEntityHit(DoorComponent* door) {
    HUDComponent* hud = HUD();
    if (!door || !Hero() || !hud || hud->Keys() == 0) return;
    DeleteDoor(door->DoorType(), &door->gameObject());
    PlaySound("dooropen");
    hud->Keys(static_cast<std::uint8_t>(hud->Keys() - 1));
}

void SceneManagerComponent::DeleteDoor(DoorTypes t, engine::GameObject* start) {
    LevelItem* level = Level();
    if (!level || !start) return;
    const auto* door = start->GetComponent<DoorComponent>();
    const auto* detail = start->GetComponent<DetailComponent>();
    if (!door || !detail) return;
    LayerItem* layer = level->Layers.At(detail->LayerIndex());
    if (!layer) return;
    // The run is the rule the level checker proves levels with (data/DoorRun.h); the doors of a run
    // all stand on the layer of the one the key touched.
    auto typeAt = [&](std::int32_t r, std::int32_t c) -> std::optional<DoorTypes> {
        const CellItem* cell = layer->cells.At(r, c);
        engine::GameObject* obj = cell ? cell->SceneObject.get() : nullptr;
        const auto* d = obj ? obj->GetComponent<DoorComponent>() : nullptr;
        // No object, no door or no detail all count as no door at this cell.
        if (!d || !obj->GetComponent<DetailComponent>()) return std::nullopt;
        return d->DoorType();
    };
    // Cells is called once, before the first ClearCell, so the starting row and column are read
    // while that door still stands.
    for (const auto& [r, c] :
         DoorRun::Cells(level->mapwidth, level->mapheight, t, detail->Row(), detail->Column(), typeAt))
        ClearCell(*layer, r, c);
}

void SceneManagerComponent::OpenAllDoors() {
    LevelItem* level = Level();
    LayerItem* layer = level ? level->FindLayer(3) : nullptr;
    if (!layer) return;
    // A copy of the list, so ClearCell may remove children without invalidating the iterators.
    const std::vector<engine::GameObject*> children = gameObject().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject* child = *it;
        if (!child->GetComponent<DoorComponent>()) continue;
        const auto* detail = child->GetComponent<DetailComponent>();
        // The detail supplies the row and column to clear, so a door without one is passed over.
        if (detail) ClearCell(*layer, detail->Row(), detail->Column());
    }
}

void SceneManagerComponent::AddScore(engine::Vector3 position, std::int32_t number, float seconds) {
    if (number <= 0) return;
    // DefineEntity receives the address of this local list, so it must stay alive until that call
    // returns.
    const SpriteList items = engine::SpriteSheet::LoadAll("Sprite Sheets/items");
    engine::GameObject* obj = DefineEntity(&items, &gameObject(), "Prefabs/Objects/Score", "Score", position,
                                           "Cell" + std::to_string(number), true);
    if (!obj) return;
    auto* marker = obj->AddComponent<ScoreComponent>();
    // Set before Initialise, so the duration is already in place when that runs.
    marker->Seconds(seconds);
    marker->Initialise(mMangers.get());
}

void SceneManagerComponent::ScoreEntityHit(ScoreComponent* marker) {
    if (marker) engine::GameObject::Destroy(&marker->gameObject());
}

} // namespace Scenes::GameScene
