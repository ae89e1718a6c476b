#pragma once
// One cell of a level layer: which tile of which tileset it shows (0 for none), and the scene
// object the level builder made for it. The reference never owns the object and reads as absent
// once the object is gone.
#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace murkhold {

using SceneObjectRef = engine::Ref<engine::GameObject>;

struct CellItem {
    std::int32_t cellid = 0;
    std::int32_t tilesetid = 0;
    SceneObjectRef SceneObject;

    CellItem() = default;
    CellItem(std::int32_t tilesetid_, std::int32_t cellid_) : cellid(cellid_), tilesetid(tilesetid_) {}
};

} // namespace murkhold
