#pragma once
// The persistent data folder and the file operations the record files use.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileSystem {
public:
    // The per-user data folder ($XDG_DATA_HOME/murkhold or ~/.local/share/murkhold), unless overridden
    // (--data-dir, tests). Created on first use.
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& dir);

    static bool Exists(const std::filesystem::path& file);
    static bool Delete(const std::filesystem::path& file);
    // The whole file, or nullopt with the reason in `error`.
    static std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& file,
                                                            std::string* error = nullptr);
    // Writes a temporary file in the same folder, flushes it and renames it over `file`, so the file
    // is always either the old or the new content. False with the reason in `error`.
    static bool WriteAllAtomic(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                               std::string* error = nullptr);
};

} // namespace engine
