#pragma once
// The persistent data folder and the file operations the record files use.
#include <cstddef>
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
    // At most `limit` bytes of the file: nullopt with the reason in `error` when it cannot be read, or
    // when it holds more than `limit` bytes (then `tooLong` is set and nothing more than limit + 1
    // bytes was ever read or held).
    static std::optional<std::vector<std::uint8_t>> ReadAtMost(const std::filesystem::path& file,
                                                               std::size_t limit,
                                                               std::string* error = nullptr,
                                                               bool* tooLong = nullptr);
    // Writes a new temporary file in the same folder (made with mkstemp under a random name, so no
    // file or link planted there is ever opened), flushes it, renames it over `file` and flushes the
    // folder, so the file is always either the old or the new content, also after a crash or a
    // power cut. False with the reason in `error`; the temporary file is then removed.
    static bool WriteAllAtomic(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                               std::string* error = nullptr);
    // True for the names WriteAllAtomic gives its temporary files ("<file>.tmp.XXXXXX"), and for the
    // fixed "<file>.tmp" of older versions of the game.
    static bool IsTemporaryName(const std::string& name);
    // Removes the temporary files a save cut short by a crash or a kill left in `dir` (symbolic
    // links among them are removed, never followed). Returns how many were removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& dir);
};

} // namespace engine
