#pragma once
// The sound of a cell type, from "Nodes/Sounds"; the clip is played from "SoundFX/" + ClipName.
#include <string>

#include "data/Vocabulary.h"

namespace murkhold {

struct SoundNodeItem {
    CellTypes CellType = CellTypes::NotApplicable;
    std::string ClipName;
};

} // namespace murkhold
