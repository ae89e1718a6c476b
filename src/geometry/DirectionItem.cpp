#include "geometry/DirectionItem.h"

namespace murkhold {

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
