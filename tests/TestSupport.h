#pragma once
// Small helpers shared by the tests.
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Engine.h"

// A fresh temporary folder, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        mPath = std::filesystem::temp_directory_path() /
                ("murkhold-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(mPath);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

// The engine a fixture runs its scenes in. Renew takes the old one down (its objects' hooks run
// while their own engine is still there) and makes a new, current one; Drop only takes it down.
class TestWorld {
public:
    engine::Engine& Renew() {
        mEngine.reset();
        mEngine = std::make_unique<engine::Engine>();
        return *mEngine;
    }
    void Drop() { mEngine.reset(); }

private:
    std::unique_ptr<engine::Engine> mEngine;
};

inline std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(MURKHOLD_FIXTURES) / name;
}
