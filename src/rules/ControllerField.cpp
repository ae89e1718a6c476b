/*
 * Passes each request of the trap and teleporter rules on to the game scene controller. Nothing is
 * cached, so the level, hero and project are those the controller holds at the moment of the call.
 * Only the choice of builder, the teleporter search and the effect's fixed name and parent are
 * settled here.
 */
#include "rules/ControllerField.h"

#include "engine/core/GameObject.h"
#include "rules/SceneManagerComponent.h"

namespace Scenes::GameScene {

using namespace murkhold;

Project* ControllerField::GameProject() const { return mController.GameProject(); }

LevelItem* ControllerField::Level() const { return mController.Level(); }

HeroComponent* ControllerField::Hero() const { return mController.Hero(); }

engine::GameObject* ControllerField::BuildCell(CellTypes role, const SpriteList* sheet, const LayerItem& layer,
                                               std::int32_t tile, std::int32_t tilesetId, std::int32_t cellNumber,
                                               std::int32_t row, std::int32_t column) {
    // The role alone selects the builder method; the other arguments go through unchanged. A role
    // without a case builds nothing and yields null, so callers must check the result.
    switch (role) {
    case CellTypes::IsFloor:
        return mController.AddFloor(sheet, layer, tile, tilesetId, cellNumber, row, column);
    case CellTypes::IsWall:
        return mController.AddWall(sheet, layer, tile, tilesetId, cellNumber, row, column);
    case CellTypes::IsBreakableWall:
        return mController.AddBreakableWall(sheet, layer, tile, tilesetId, cellNumber, row, column);
    default:
        return nullptr;
    }
}

bool ControllerField::IsTileEmpty(std::int32_t firstLayer, std::int32_t lastLayer, std::int32_t row,
                                  std::int32_t column) const {
    return mController.IsTileEmpty(firstLayer, lastLayer, row, column);
}

std::vector<engine::GameObject*> ControllerField::Teleporters() const {
    return engine::GameObject::FindGameObjectsWithTag("Teleporter");
}

void ControllerField::PlaySound(std::string_view clipName) { mController.PlaySound(clipName); }

void ControllerField::AddEffect(std::string_view path, engine::Vector3 position) {
    // The effect becomes a child of the controller's own object.
    mController.DefineEntity(nullptr, &mController.gameObject(), path, "Effect", position, {}, true);
}

} // namespace Scenes::GameScene
