/*
 * Applies the result of the hero meeting a pickup, a door or a score marker, working on the
 * counters, level and field shared through GameContext. Pickups change the counters and are then
 * destroyed, with a chest also going through AddScore. A touched door goes through DeleteDoor,
 * which works out the connected cells and has LevelBuilder clear them, while OpenAllDoors clears
 * doors by walking the field's children. A missing level, layer or object ends the operation
 * quietly.
 */
#include "rules/Pickups.h"

#include <optional>
#include <string>
#include <vector>

#include "actors/DoorComponent.h"
#include "actors/HeroComponent.h"
#include "actors/ScoreComponent.h"
#include "actors/TreasureComponent.h"
#include "data/DoorRun.h"
#include "data/Pocket.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteSheet.h"
#include "rules/Counters.h"
#include "rules/GameContext.h"
#include "rules/LevelSounds.h"
#include "world/DetailComponent.h"
#include "world/LevelBuilder.h"

namespace Scenes::GameScene {

using namespace murkhold;

// The switch changes the counters and sets two flags, and the lines after it act on them. A
// refused pickup returns before both the sound and the destruction, so it can be touched again
// later.
void Pickups::TreasureEntityHit(TreasureComponent* pickup) {
    if (!pickup) return;
    HeroStats& stats = mGame.Stats;
    const auto health = static_cast<std::int32_t>(pickup->Health()); // truncated towards zero
    bool taken = true;
    bool sound = true;
    switch (pickup->TreasureType()) {
    case TreasureTypes::POISON:
        // Writing health can end the game: the controller subscribes to counter changes and asks
        // Hero_Alive for this one.
        stats.Health(AddClamped(stats.Health(), health));
        sound = false;
        break;
    case TreasureTypes::FOOD1:
    case TreasureTypes::FOOD2:
    case TreasureTypes::FOOD3:
    case TreasureTypes::CIDER:
        stats.Health(AddClamped(stats.Health(), health));
        break;
    case TreasureTypes::KEY:
        // The test comes before the counters change, so a refused key gives no score either.
        taken = Pocket::HasRoom(stats.PocketTotal());
        if (taken) {
            stats.Score(AddClamped(stats.Score(), pickup->Points()));
            stats.Keys(static_cast<std::uint8_t>(stats.Keys() + 1));
        }
        break;
    case TreasureTypes::BLUEPOTION:
        taken = Pocket::HasRoom(stats.PocketTotal());
        if (taken) stats.BluePotions(static_cast<std::uint8_t>(stats.BluePotions() + 1));
        break;
    case TreasureTypes::ORANGEPOTION:
        taken = Pocket::HasRoom(stats.PocketTotal());
        if (taken) stats.OrangePotions(static_cast<std::uint8_t>(stats.OrangePotions() + 1));
        break;
    case TreasureTypes::CHEST:
        stats.Score(AddClamped(stats.Score(), pickup->Points()));
        if (HeroComponent* hero = mGame.Hero()) AddScore(hero->transform().position(), 70, 3);
        break;
    default:
        // The type is not known here, but taken is still true, so the pickup goes silently.
        sound = false;
        break;
    }
    if (!taken) return; // left on the floor until the pocket has room
    // The clip name belongs to the pickup, so it is read before the pickup is destroyed.
    if (sound && !pickup->ClipName().empty()) mGame.PlaySound(pickup->ClipName());
    engine::GameObject::Destroy(&pickup->gameObject());
}

void Pickups::DoorEntityHit(DoorComponent* door) {
    // With 0 keys the subtraction below would store 255, so this test must stay ahead of it.
    if (!door || !mGame.Hero() || mGame.Stats.Keys() == 0) return;
    DeleteDoor(door->DoorType(), &door->gameObject());
    mGame.PlaySound(LevelSounds::DoorOpen);
    // One key pays for the whole run: with 3 keys, opening four connected doors leaves 2.
    mGame.Stats.Keys(static_cast<std::uint8_t>(mGame.Stats.Keys() - 1));
}

void Pickups::DeleteDoor(DoorTypes t, engine::GameObject* start) {
    LevelItem* level = mGame.Level();
    if (!level || !start) return;
    const auto* detail = start->GetComponent<DetailComponent>();
    if (!start->GetComponent<DoorComponent>() || !detail) return;
    LevelItem::LayerItem* layer = level->Layers.At(detail->LayerIndex());
    if (!layer) return;
    // The run is the rule the level checker proves levels with (data/DoorRun.h); the doors of a run
    // all stand on the layer of the one the key touched.
    auto typeAt = [&](std::int32_t r, std::int32_t c) -> std::optional<DoorTypes> {
        // A cell may be absent or hold no object, so each step is tested before the next one uses
        // it.
        const CellItem* cell = layer->cells.At(r, c);
        engine::GameObject* obj = cell ? cell->SceneObject.get() : nullptr;
        const auto* door = obj ? obj->GetComponent<DoorComponent>() : nullptr;
        if (!door || !obj->GetComponent<DetailComponent>()) return std::nullopt;
        return door->DoorType();
    };
    // The start's row and column are read for this one call, before any cell is cleared.
    for (const auto& [r, c] :
         DoorRun::Cells(level->mapwidth, level->mapheight, t, detail->Row(), detail->Column(), typeAt))
        LevelBuilder::ClearCell(*layer, r, c);
}

void Pickups::OpenAllDoors() {
    LevelItem* level = mGame.Level();
    LevelItem::LayerItem* layer = level ? level->FindLayer(3) : nullptr;
    if (!layer) return;
    // Copied because clearing a cell may change the parent's own list during the walk.
    const std::vector<engine::GameObject*> children = mGame.Parent->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject* child = *it;
        if (!child->GetComponent<DoorComponent>()) continue;
        const auto* detail = child->GetComponent<DetailComponent>();
        // Only the row and column are taken from the door; the layer is the one found above.
        if (detail) LevelBuilder::ClearCell(*layer, detail->Row(), detail->Column());
    }
}

void Pickups::AddScore(engine::Vector3 position, std::int32_t number, float seconds) {
    // Zero and negative numbers give no marker; 70 asks for sprite Cell70.
    if (number <= 0) return;
    const engine::SpriteSheet::SpriteList items = engine::SpriteSheet::LoadAll("Sprite Sheets/items");
    engine::GameObject* obj =
        mGame.Builder->DefineEntity(&items, mGame.Parent, "Prefabs/Objects/Score", "Score", position,
                                    "Cell" + std::to_string(number), true);
    if (!obj) return;
    auto* marker = obj->AddComponent<ScoreComponent>();
    marker->Seconds(seconds);
    marker->Initialise(mGame.Rules);
}

void Pickups::ScoreEntityHit(ScoreComponent* marker) {
    // The whole marker object goes, not just its component.
    if (marker) engine::GameObject::Destroy(&marker->gameObject());
}

} // namespace Scenes::GameScene
