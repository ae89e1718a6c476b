#pragma once
// Writing generated assets. A file is written beside its destination and renamed over it, so a
// failed or interrupted build never leaves a half-written sheet or clip that looks up to date.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace murkhold::tools {

class OutputFile {
public:
    // Creates missing folders. Throws std::runtime_error with the reason on failure.
    static void WriteAtomic(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
    static void WriteAtomic(const std::filesystem::path& file, std::string_view text);
};

} // namespace murkhold::tools
