/*
 * Carries the hero from a touched teleporter to a free cell beside another one. The level's cells
 * are scanned for teleporters, these are reduced to plain spots, and TeleportRule picks a target
 * and a side, calling back for the landing test and the weighted draw. Spots and objects are kept
 * in parallel lists, so an index returned by the rule is valid only for the list it was built
 * from. The hero, its remembered position, the effects and the sound are touched only once a
 * landing is found.
 */
#include "rules/Teleporters.h"

#include <numeric>

#include "actors/HeroComponent.h"
#include "actors/TeleporterComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "rules/GameContext.h"
#include "rules/HeroControl.h"
#include "rules/Traps.h"
#include "world/DetailComponent.h"
#include "world/LevelBuilder.h"

namespace Scenes::GameScene {

using namespace murkhold;

namespace {

// Distances can use the world position, while row and column come from the detail component and
// stay 0 without one.
TeleporterSpot SpotOf(const engine::GameObject& obj) {
    const engine::Vector3 p = obj.transform().position();
    TeleporterSpot spot{p.x, p.y, 0, 0};
    if (const auto* detail = obj.GetComponent<DetailComponent>()) {
        spot.row = detail->Row();
        spot.column = detail->Column();
    }
    return spot;
}

// A draw in proportion to the weights, from the game's random generator.
int Draw(const std::vector<int>& weights) {
    // With weights {3, 1} the total is 4: rolls 0 to 2 pick index 0, and roll 3 becomes 0 after
    // the subtraction and picks index 1. An entry of weight 0 is never picked inside the loop.
    const int total = std::accumulate(weights.begin(), weights.end(), 0);
    int roll = engine::Random::Range(0, total);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (roll < weights[i]) return static_cast<int>(i);
        roll -= weights[i];
    }
    // An empty list gives -1, so a caller must offer at least one weight.
    return static_cast<int>(weights.size()) - 1;
}

} // namespace

// Each pointer is dereferenced, so the list must hold no nulls. The rule returns indices, which
// lead back to the objects because the spots keep the list's order.
std::vector<engine::GameObject*>
Teleporters::FindClosestTeleporters(const std::vector<engine::GameObject*>& teleporters,
                                    engine::Vector3 position) {
    std::vector<TeleporterSpot> spots;
    spots.reserve(teleporters.size());
    for (const engine::GameObject* t : teleporters)
        spots.push_back(SpotOf(*t));
    std::vector<engine::GameObject*> result;
    for (std::size_t i : TeleportRule::FindClosest(spots, position.x, position.y))
        result.push_back(teleporters[i]);
    return result;
}

bool Teleporters::IsValidTeleporterMovement(const engine::GameObject* teleporter, DirectionTypes direction,
                                            engine::Vector3& movement) const {
    // Cleared first, so that every refusal leaves a zero movement and nothing from an earlier try.
    movement = {};
    const auto* detail = teleporter ? teleporter->GetComponent<DetailComponent>() : nullptr;
    const LevelItem* level = mGame.Level();
    if (!detail || !level || !mGame.Builder) return false;
    // The flag selects grid steps here and world steps below, whose vertical axes run opposite
    // ways: north of row 5 is row 4, yet the movement is +1 in y.
    const engine::Vector3 v = HeroControl::DirectionToVector(direction, true);
    const auto row = detail->Row() + static_cast<std::int32_t>(v.y);
    const auto column = detail->Column() + static_cast<std::int32_t>(v.x);
    const auto lastLayer = static_cast<std::int32_t>(level->Layers.size()) - 1;
    // The bounds are tested before the tile, so IsTileEmpty is never asked about a cell off the
    // map.
    if (row < 0 || row >= level->mapheight || column < 0 || column >= level->mapwidth ||
        !mGame.Builder->IsTileEmpty(0, lastLayer, row, column))
        return false;
    movement = HeroControl::DirectionToVector(direction, false);
    return true;
}

std::optional<engine::Vector3> Teleporters::TeleporterCollision(const TeleporterComponent& sender) {
    HeroComponent* hero = mGame.Hero();
    if (!hero) return std::nullopt;
    const engine::GameObject& from = sender.gameObject();
    std::vector<engine::GameObject*> others;
    // The sender is left out by name, so any teleporter sharing its name is no target either.
    for (engine::GameObject* t : FieldTeleporters())
        if (t && t->name() != from.name()) others.push_back(t);
    if (others.empty()) return std::nullopt;

    std::vector<TeleporterSpot> spots;
    spots.reserve(others.size());
    for (const engine::GameObject* t : others)
        spots.push_back(SpotOf(*t));
    engine::Vector3 movement;
    // The movement is shared by all tries and overwritten by each, so it must not be read as the
    // result of the landing finally chosen.
    auto canLand = [&](std::size_t target, DirectionTypes side) {
        return IsValidTeleporterMovement(others[target], side, movement);
    };
    const std::optional<TeleportLanding> landing =
        TeleportRule::Land(spots, SpotOf(from), hero->CurrentDirection().DirectionType, canLand, Draw);
    if (!landing) return std::nullopt;

    // The movement of the try that succeeded is the last one made.
    IsValidTeleporterMovement(others[landing->target], landing->side, movement);
    // Read before the hero is moved, since one of the two shimmers belongs at the place it left.
    const engine::Vector3 start = hero->transform().position();
    const engine::Vector3 arrival = others[landing->target]->transform().position() + movement;
    // Through the body when there is one: the hero's next physics step moves on from where the body
    // is, and a body left behind would pull the hero straight back to the teleporter it touched.
    if (auto* body = hero->GetComponent<engine::Rigidbody2D>())
        body->position({arrival.x, arrival.y});
    else
        hero->transform().position(arrival);
    // The remembered position jumps along with the hero, so it does not keep pointing to the
    // departure side.
    mGame.HeroOldPosition = arrival;
    AddEffect(mGame, ShimmerTemplate, start);
    AddEffect(mGame, ShimmerTemplate, arrival);
    const Project* project = mGame.Definitions.get();
    // The sound is optional: without a project, an entry or a clip name the jump still counts and
    // the arrival is returned.
    if (const SoundNodeItem* sound = project ? project->FindSoundNode(CellTypes::IsTeleporter) : nullptr)
        if (!sound->ClipName.empty()) mGame.PlaySound(sound->ClipName);
    return arrival;
}

// Scans the cells anew on each call, so teleporters destroyed during play drop out. Without a
// level the list is empty, which TeleporterCollision treats as having no target.
std::vector<engine::GameObject*> Teleporters::FieldTeleporters() const {
    std::vector<engine::GameObject*> found;
    LevelItem* level = mGame.Level();
    if (!level) return found;
    for (std::size_t k = 0; k < level->Layers.size(); ++k)
        level->Layers[k].cells.ForEach([&](std::int32_t, std::int32_t, CellItem& cell) {
            engine::GameObject* obj = cell.SceneObject.get();
            if (obj && !obj->destroyed() && obj->GetComponent<TeleporterComponent>()) found.push_back(obj);
        });
    return found;
}

} // namespace Scenes::GameScene
