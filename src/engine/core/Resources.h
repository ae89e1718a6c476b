#pragma once
// Resources are found by a path without extension ("Nodes/Monsters", "Sprite Sheets/items"), matched
// without regard to letter case, inside one asset root. A name can never reach outside that root:
// names with "..", ".", empty parts, backslashes or a leading slash are refused, and only files found
// by walking the root (symbolic links are not followed) can be returned.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    // Sets the asset root and forgets every cached look-up.
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    // Grows with every SetRoot: caches keyed by resource name keep it and start afresh when it moved.
    static std::uint64_t RootStamp();
    // The default root: MURKHOLD_ASSETS from the environment, else "assets" beside the executable,
    // else the installed "../share/murkhold/assets".
    static std::filesystem::path DefaultRoot(const char* argv0);

    // True when a name is acceptable as a resource path.
    static bool IsSafeName(std::string_view name);
    // IsSafeName, logging a refused name once per name and asset root.
    static bool Accept(std::string_view name);

    // The file for `name` whose extension is one of `extensions` (with the dot, lower case, tried in
    // order; an empty list takes any). Files are matched by their name without extension.
    static std::optional<std::filesystem::path> Find(std::string_view name,
                                                     std::initializer_list<std::string_view> extensions = {});
    // Every file below a folder of the root (case-insensitive), as resource names without extension.
    static std::vector<std::string> List(std::string_view folder);

    // A text resource (.xml, .txt, .json or .atlas/.anim/.prefab data); nullopt when missing.
    static std::optional<std::string> LoadText(std::string_view name);
    static std::optional<std::vector<unsigned char>> LoadBytes(const std::filesystem::path& file);

    // Lower-cases ASCII and turns backslashes into slashes.
    static std::string Normalize(std::string_view name);

private:
    static std::set<std::string>& RefusedNames();
};

} // namespace engine
