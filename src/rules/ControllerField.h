/*
 * Adapts the game scene controller to the FieldAccess interface, so that rules written against the
 * interface need not know the controller. Its only state is a reference to that controller, and
 * each override works through it or through a scene search.
 */
#pragma once
// The field as the game scene controller hands it to the trap and teleporter rules.
#include "rules/FieldAccess.h"

namespace Scenes::GameScene {

class SceneManagerComponent;

class ControllerField final : public FieldAccess {
public:
    explicit ControllerField(SceneManagerComponent& controller) : mController(controller) {}

    murkhold::Project* GameProject() const override;
    murkhold::LevelItem* Level() const override;
    murkhold::HeroComponent* Hero() const override;
    engine::GameObject* BuildCell(murkhold::CellTypes role, const SpriteList* sheet, const LayerItem& layer,
                                  std::int32_t tile, std::int32_t tilesetId, std::int32_t cellNumber, std::int32_t row,
                                  std::int32_t column) override;
    bool IsTileEmpty(std::int32_t firstLayer, std::int32_t lastLayer, std::int32_t row,
                     std::int32_t column) const override;
    std::vector<engine::GameObject*> Teleporters() const override;
    void PlaySound(std::string_view clipName) override;
    void AddEffect(std::string_view path, engine::Vector3 position) override;

private:
    // Not owned: the controller must outlive this object, and the reference cannot be pointed at
    // another one later.
    SceneManagerComponent& mController;
};

} // namespace Scenes::GameScene
