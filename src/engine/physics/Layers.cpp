/*
 * Maps layer names to numbers through one table shared by the whole program, where an empty string
 * marks a free slot. A new name takes the lowest free slot and keeps it, as nothing here removes
 * names.
 */
#include "engine/physics/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        // The position is the layer number: "Ignore Raycast" must stay at 2, the bit that
        // DefaultRaycastLayers clears.
        const char* fixed[] = {"Default", "TransparentFX", "Ignore Raycast", "Walls", "Water",  "UI", "Items",
                               "Enemies", "Hero",          "Projectiles",    "Doors", "Shadows"};
        for (size_t i = 0; i < std::size(fixed); ++i)
            n[i] = fixed[i];
        return n;
    }();
    return names;
}
} // namespace

int Layers::Find(std::string_view name) {
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    if (int l = Find(name); l >= 0) return l;
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (n[i].empty()) {
            n[i] = std::string(name);
            return i;
        }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[layer];
}

unsigned Layers::Mask(std::initializer_list<std::string_view> names) {
    unsigned m = 0;
    // Names without a layer add no bit; "Walls" (3) and "Items" (6) give 8 | 64 = 72.
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}

} // namespace engine
