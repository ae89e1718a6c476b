#pragma once
// Asset folders for tests: the build's assets shared through hard links where the file system
// allows them (fast, no space), plain copies where it does not; fixtures laid over them file by
// file, each replacing (never writing into) the file it covers, so the build's files stay as they
// are.
#include <filesystem>

namespace gametest {

inline void LinkOrCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
    if (!ec) return;
    fs::remove_all(to, ec);
    fs::copy(from, to, fs::copy_options::recursive);
}

inline void Overlay(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        if (!entry.is_regular_file()) continue;
        const fs::path target = to / fs::relative(entry.path(), from);
        fs::create_directories(target.parent_path());
        fs::remove(target); // a link to the build's file is unlinked, not written through
        fs::copy_file(entry.path(), target);
    }
}

} // namespace gametest
