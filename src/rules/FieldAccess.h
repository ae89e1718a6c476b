#pragma once
// What the trap and teleporter rules reach of the game in progress, handed to them by the game scene
// controller: the level and its definitions, the hero, the level builder's role operations, sound
// and short effects on the field. The rules never look for these in the scene themselves.
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/LevelItem.h"
#include "data/Project.h"
#include "data/Vocabulary.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteSheet.h"

namespace engine {
class GameObject;
}

namespace murkhold {
class HeroComponent;
}

namespace Scenes::GameScene {

class FieldAccess {
public:
    using SpriteList = engine::SpriteSheet::SpriteList;
    using LayerItem = murkhold::LevelItem::LayerItem;

    virtual ~FieldAccess() = default;
    // The definitions of the level set; null before they are loaded.
    virtual murkhold::Project* GameProject() const = 0;
    // The level being played; null between levels.
    virtual murkhold::LevelItem* Level() const = 0;
    virtual murkhold::HeroComponent* Hero() const = 0;
    // The level builder's floor, wall or breakable wall for a cell (other roles build nothing).
    virtual engine::GameObject* BuildCell(murkhold::CellTypes role, const SpriteList* sheet, const LayerItem& layer,
                                          std::int32_t tile, std::int32_t tilesetId, std::int32_t cellNumber,
                                          std::int32_t row, std::int32_t column) = 0;
    // True when no layer from `firstLayer` to `lastLayer` holds anything but floor at the cell; false
    // outside the map.
    virtual bool IsTileEmpty(std::int32_t firstLayer, std::int32_t lastLayer, std::int32_t row,
                             std::int32_t column) const = 0;
    // Every teleporter of the field, in the order the scene lists them.
    virtual std::vector<engine::GameObject*> Teleporters() const = 0;
    // Plays "SoundFX/" + clip when sound is on.
    virtual void PlaySound(std::string_view clipName) = 0;
    // A short effect from the template at `path`, on the field at a world position; it removes itself.
    virtual void AddEffect(std::string_view path, engine::Vector3 position) = 0;
};

} // namespace Scenes::GameScene
