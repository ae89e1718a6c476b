#pragma once
// A fresh persistent data folder per test, with the log captured, and helpers to put raw record
// files in place and read them back.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "TestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"

using Bytes = std::vector<std::uint8_t>;

class RecordFileTest : public ::testing::Test {
protected:
    RecordFileTest() { engine::FileSystem::SetPersistentDataPath(mDir.path()); }
    ~RecordFileTest() override { engine::FileSystem::SetPersistentDataPath({}); }

    std::filesystem::path PathOf(const std::string& name) const { return mDir.path() / name; }

    void Put(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The file's bytes, or nullopt when there is no such file.
    std::optional<Bytes> Get(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        if (!in || !std::filesystem::is_regular_file(PathOf(name))) return std::nullopt;
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Names of everything in the data folder.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(mDir.path()))
            names.push_back(e.path().filename().string());
        return names;
    }

    TempDir mDir;
    engine::LogCapture mLog;
};

// While it lives, every write to a regular file fails as on a full disk (works as root too).
class DiskFull {
public:
    DiskFull() {
        mOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &mOld);
        rlimit none = mOld;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~DiskFull() {
        setrlimit(RLIMIT_FSIZE, &mOld);
        std::signal(SIGXFSZ, mOldHandler);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit mOld{};
    void (*mOldHandler)(int) = SIG_DFL;
};

// While it lives, the folder cannot be written to (by anyone but root).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path dir) : mDir(std::move(dir)) {
        std::filesystem::permissions(mDir,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    ~ReadOnlyFolder() { std::filesystem::permissions(mDir, std::filesystem::perms::owner_all); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::filesystem::path mDir;
};
