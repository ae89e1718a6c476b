/*
 * Turns sorting layer names into positions in one fixed list, which serve as the sort key for
 * drawing. IndexOf relies on Find and falls back on DefaultIndex.
 */
#include "engine/render/SortingLayer.h"

#include <set>

#include "engine/core/Debug.h"

namespace engine {

const std::vector<std::string>& SortingLayer::Names() {
    static const std::vector<std::string> names = {"Floor",      "Background", "Shadows",
                                                   "Breakable",  "Default",    "Items",
                                                   "Characters", "Foreground", "Effects"};
    return names;
}

int SortingLayer::Find(std::string_view name) {
    const auto& n = Names();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    return -1;
}

int SortingLayer::DefaultIndex() {
    // Searched once and kept; "Default" has to stay in the list, or this becomes -1.
    static const int index = Find("Default");
    return index;
}

int SortingLayer::IndexOf(std::string_view name) {
    if (int i = Find(name); i >= 0) return i;
    static std::set<std::string, std::less<>> warned;
    // insert reports true only for a name not seen before, which limits the warning to once per
    // name.
    if (warned.insert(std::string(name)).second)
        Debug::LogWarning("unknown sorting layer \"" + std::string(name) + "\", drawing on Default");
    return DefaultIndex();
}

} // namespace engine
