/*
 * Searches layers in drawing order, so duplicate ids resolve to the lowest index.
 */
#include "levelc/LevelModel.h"

namespace levelc {

int LevelModel::LayerIndexOf(int layerId) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].id == layerId) return static_cast<int>(i);
    return -1;
}

} // namespace levelc
