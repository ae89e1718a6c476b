#include "geometry/DirectionItem.h"

#include "data/TeleportRule.h"

namespace murkhold {

// The same folding a teleporter uses to choose the side it tries first.
DirectionTypes DirectionItem::SimplifyDirection() const { return TeleportRule::Fold(DirectionType); }

} // namespace murkhold
