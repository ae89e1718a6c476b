#pragma once
// The cell types known to the map-making tool, as listed in the project file.
#include <cstdint>
#include <string>
#include <utility>

#include "data/ItemList.h"

namespace murkhold {

struct CellTypeItem {
    std::int32_t id = 0;
    std::string name;
    CellTypeItem() = default;
    CellTypeItem(std::int32_t id_, std::string name_) : id(id_), name(std::move(name_)) {}
};

class CellTypesCollection : public ItemList<CellTypeItem> {
public:
    using CellTypeItem = murkhold::CellTypeItem;
};

} // namespace murkhold
