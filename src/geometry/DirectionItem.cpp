#include "geometry/DirectionItem.h"

namespace murkhold {

engine::Vector3 DirectionItem::ToDirection() const {
    if (DirectionType == DirectionTypes::None) return engine::Vector3::zero();
    return {MoveDirection.x, MoveDirection.y, 0};
}

DirectionTypes DirectionItem::SimplifyDirection() const {
    switch (DirectionType) {
    case DirectionTypes::North:
        return DirectionTypes::North;
    case DirectionTypes::NorthEast:
    case DirectionTypes::East:
    case DirectionTypes::SouthEast:
        return DirectionTypes::East;
    case DirectionTypes::South:
        return DirectionTypes::South;
    case DirectionTypes::SouthWest:
    case DirectionTypes::West:
    case DirectionTypes::NorthWest:
        return DirectionTypes::West;
    default:
        return DirectionTypes::None;
    }
}

} // namespace murkhold
