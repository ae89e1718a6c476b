#include "rules/Pickups.h"

#include <string>
#include <vector>

#include "actors/DoorComponent.h"
#include "actors/HeroComponent.h"
#include "actors/ScoreComponent.h"
#include "actors/TreasureComponent.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteSheet.h"
#include "rules/Counters.h"
#include "rules/GameContext.h"
#include "world/LevelBuilder.h"
#include "world/DetailComponent.h"

namespace Scenes::GameScene {

using namespace murkhold;

namespace {

// Keys and potions share one pocket of twelve.
constexpr int kPocketRoom = 11;

} // namespace

void Pickups::TreasureEntityHit(TreasureComponent* pickup) {
    if (!pickup) return;
    HeroStats& stats = mGame.Stats;
    const auto health = static_cast<std::int32_t>(pickup->Health()); // truncated towards zero
    bool taken = true;
    bool sound = true;
    switch (pickup->TreasureType()) {
    case TreasureTypes::POISON:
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
        taken = stats.PocketTotal() <= kPocketRoom;
        if (taken) {
            stats.Score(AddClamped(stats.Score(), pickup->Points()));
            stats.Keys(static_cast<std::uint8_t>(stats.Keys() + 1));
        }
        break;
    case TreasureTypes::BLUEPOTION:
        taken = stats.PocketTotal() <= kPocketRoom;
        if (taken) stats.BluePotions(static_cast<std::uint8_t>(stats.BluePotions() + 1));
        break;
    case TreasureTypes::ORANGEPOTION:
        taken = stats.PocketTotal() <= kPocketRoom;
        if (taken) stats.OrangePotions(static_cast<std::uint8_t>(stats.OrangePotions() + 1));
        break;
    case TreasureTypes::CHEST:
        stats.Score(AddClamped(stats.Score(), pickup->Points()));
        if (HeroComponent* hero = mGame.Hero()) AddScore(hero->transform().position(), 70, 3);
        break;
    default:
        sound = false;
        break;
    }
    if (!taken) return; // left on the floor until the pocket has room
    if (sound && !pickup->ClipName().empty()) mGame.PlaySound(pickup->ClipName());
    engine::GameObject::Destroy(&pickup->gameObject());
}

void Pickups::DoorEntityHit(DoorComponent* door) {
    if (!door || !mGame.Hero() || mGame.Stats.Keys() == 0) return;
    DeleteDoor(door->DoorType(), &door->gameObject());
    mGame.PlaySound("dooropen");
    mGame.Stats.Keys(static_cast<std::uint8_t>(mGame.Stats.Keys() - 1));
}

void Pickups::DeleteDoor(DoorTypes t, engine::GameObject* start) {
    LevelItem* level = mGame.Level();
    if (!level || !start) return;
    // The doors still to visit. A door is taken off the grid as it opens, so the run never comes
    // back to it; one that two neighbours put on the list finds its cell empty the second time.
    std::vector<engine::Ref<engine::GameObject>> pending{engine::Ref<engine::GameObject>(start)};
    while (!pending.empty()) {
        engine::GameObject* obj = pending.back().get();
        pending.pop_back();
        if (!obj) continue;
        const auto* door = obj->GetComponent<DoorComponent>();
        if (!door || (door->DoorType() != t && door->DoorType() != DoorTypes::Both)) continue;
        const auto* detail = obj->GetComponent<DetailComponent>();
        if (!detail) continue;
        LevelItem::LayerItem* layer = level->Layers.At(detail->LayerIndex());
        if (!layer) continue;
        const std::int32_t r = detail->Row(), c = detail->Column();
        LevelBuilder::ClearCell(*layer, r, c);
        auto visit = [&](std::int32_t row, std::int32_t column) {
            if (const CellItem* cell = layer->cells.At(row, column); cell && cell->SceneObject)
                pending.push_back(cell->SceneObject);
        };
        // Pushed in reverse so that the run spreads up, down, left and right, in that order.
        if (c + 1 < level->mapwidth) visit(r, c + 1);
        if (c - 1 >= 0) visit(r, c - 1);
        if (r + 1 < level->mapheight) visit(r + 1, c);
        if (r - 1 >= 0) visit(r - 1, c);
    }
}

void Pickups::OpenAllDoors() {
    LevelItem* level = mGame.Level();
    LevelItem::LayerItem* layer = level ? level->FindLayer(3) : nullptr;
    if (!layer) return;
    const std::vector<engine::GameObject*> children = mGame.Parent->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject* child = *it;
        if (!child->GetComponent<DoorComponent>()) continue;
        const auto* detail = child->GetComponent<DetailComponent>();
        if (detail) LevelBuilder::ClearCell(*layer, detail->Row(), detail->Column());
    }
}

void Pickups::AddScore(engine::Vector3 position, std::int32_t number, float seconds) {
    if (number <= 0) return;
    const engine::SpriteSheet::SpriteList items = engine::SpriteSheet::LoadAll("Sprite Sheets/items");
    engine::GameObject* obj = mGame.Builder->DefineEntity(&items, mGame.Parent, "Prefabs/Objects/Score", "Score", position,
                                           "Cell" + std::to_string(number), true);
    if (!obj) return;
    auto* marker = obj->AddComponent<ScoreComponent>();
    marker->Seconds(seconds);
    marker->Initialise(mGame.Rules);
}

void Pickups::ScoreEntityHit(ScoreComponent* marker) {
    if (marker) engine::GameObject::Destroy(&marker->gameObject());
}

} // namespace Scenes::GameScene
