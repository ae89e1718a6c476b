#pragma once
// The layers known to the map-making tool, as listed in the project file. Kept in the model; no rule
// consults them (a level's own layers are LevelItem::LayersCollection).
#include <cstdint>

#include "data/ItemList.h"

namespace murkhold {

struct ProjectLayerItem {
    std::int32_t id = 0;
    std::int32_t sortorder = 0;
    ProjectLayerItem() = default;
    ProjectLayerItem(std::int32_t id_, std::int32_t sortorder_) : id(id_), sortorder(sortorder_) {}
};

class LayersCollection : public ItemList<ProjectLayerItem> {
public:
    using LayerItem = ProjectLayerItem;
};

} // namespace murkhold
