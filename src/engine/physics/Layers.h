#pragma once
// Named physics layers (0..31). The first ones are fixed; more are defined by name when first used.
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int Default = 0;
    // The layer number of a name ("Default", "Walls", "Items", "Enemies", "Hero", ...), defining it when
    // it is new; -1 when all 32 are taken or the name is empty.
    static int NameToLayer(std::string_view name);
    // -1 when the name is not defined.
    static int Find(std::string_view name);
    static std::string LayerToName(int layer);
    // The bit mask of several layers by name.
    static unsigned Mask(std::initializer_list<std::string_view> names);
};

} // namespace engine
