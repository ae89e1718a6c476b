#pragma once
// A throw-away asset root for data tests: write a few text resources, point engine::Resources at
// them, and restore the empty root afterwards.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "TestSupport.h"
#include "engine/core/Resources.h"

class DataFiles {
public:
    DataFiles() { engine::Resources::SetRoot(mDir.path()); }
    ~DataFiles() { engine::Resources::SetRoot({}); }
    DataFiles(const DataFiles&) = delete;
    DataFiles& operator=(const DataFiles&) = delete;

    // Writes `text` as the resource `name` + extension and forgets the cached look-ups.
    void Write(const std::string& name, std::string_view text, const std::string& extension = ".xml") {
        std::filesystem::path file = mDir.path() / (name + extension);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        engine::Resources::SetRoot(mDir.path());
    }
    const std::filesystem::path& Root() const { return mDir.path(); }

private:
    TempDir mDir;
};

// Points engine::Resources at tests/fixtures/data while it lives.
class DataFixtureRoot {
public:
    DataFixtureRoot() { engine::Resources::SetRoot(FixturePath("data")); }
    ~DataFixtureRoot() { engine::Resources::SetRoot({}); }
    DataFixtureRoot(const DataFixtureRoot&) = delete;
    DataFixtureRoot& operator=(const DataFixtureRoot&) = delete;
};
