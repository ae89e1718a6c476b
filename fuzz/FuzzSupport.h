#pragma once
// What the fuzz targets share: a quiet log, a private asset root and data folder in a temporary
// folder, and writing the input where a reader looks for its file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Resources.h"

namespace fuzz {

namespace fs = std::filesystem;

// In memory where the machine offers it: the record target flushes every save to disk.
inline fs::path WorkDirName() {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    return base / ("murkhold-fuzz-" + std::to_string(::getpid()));
}

// A folder of its own for this process, made once and removed when the process ends.
inline const fs::path& WorkDir() {
    static const fs::path dir = [] {
        fs::path d = WorkDirName();
        fs::remove_all(d);
        fs::create_directories(d / "assets");
        fs::create_directories(d / "data");
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(WorkDirName(), ec);
        });
        return d;
    }();
    return dir;
}

// The log goes nowhere: a reader's complaints about malformed input are expected.
// Also makes the engine the static facades act on, for the whole run.
inline void Quiet() {
    static engine::Engine world;
    engine::Debug::SetQuiet(true);
    engine::Debug::SetSink([](const std::string&) {});
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Writes the input as a file of the asset root (relative name with its extension).
inline void WriteAsset(const std::string& name, std::string_view bytes) {
    const fs::path file = WorkDir() / "assets" / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Makes the work folder the asset root, once the files it must index are in place.
inline void UseAssetRoot() { engine::Resources::SetRoot(WorkDir() / "assets"); }

} // namespace fuzz
