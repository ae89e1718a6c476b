/*
 * Does the file work for the records: naming, bounded reading, atomic replacing, deleting and
 * reporting damage. Load passes the bytes from CallLoad to the concrete record's DeSerialize, and
 * Save passes the result of ToBytes to CallSave. A file name must be set before any file
 * operation. Damage reports from all records go through one shared set, which keeps repeated
 * inspections from filling the log.
 */
#include "persistence/StateBase.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"

namespace murkhold {
using engine::Debug;
using engine::FileSystem;

StateBase::StateBase(std::string fileName) { SetFileName(std::move(fileName)); }

// Goes through SetVersion, so a version of 0 becomes 1 here, unlike in the constructor that takes
// only a version.
StateBase::StateBase(std::uint8_t version, std::string fileName) {
    SetVersion(version);
    SetFileName(std::move(fileName));
}

void StateBase::SetVersion(std::uint8_t version) { mVersion = std::max<std::uint8_t>(version, 1); }

void StateBase::SetFileName(std::string name) {
    mFileName = std::move(name);
    // An empty name gives an empty path, not the bare data folder. The path is built from
    // mFileName because the parameter has already been moved from.
    mFullName =
        mFileName.empty() ? std::string() : FileSystem::PersistentDataPath().string() + "/" + mFileName;
}

void StateBase::RequireFileName() const {
    if (mFileName.empty()) throw std::logic_error("filename has not been initialized");
}

std::optional<std::vector<std::uint8_t>> StateBase::CallLoad() {
    RequireFileName();
    if (!FileSystem::Exists(mFullName)) return std::nullopt;
    std::string error;
    bool tooLong = false;
    // The limit follows the concrete record: 20 + 1 = 21 bytes for a layout of 20, 9 + 1 = 10 for
    // the settings.
    auto data = FileSystem::ReadAtMost(mFullName, MaxFileLength(), &error, &tooLong);
    if (tooLong) {
        // The same file is reported once; a file put there anew (another time stamp) again.
        std::error_code ec;
        // The count is 128 bits wide in some C++ libraries (emscripten's); 64 hold any real time.
        const auto stamp = std::filesystem::last_write_time(mFullName, ec).time_since_epoch().count();
        // The time stamp stands in for the content, which is not read in full. If the stamp cannot
        // be read, the error_code overload returns a fixed minimum time instead of throwing, so
        // the report is still made.
        ReportDamaged("it is longer than " + std::to_string(MaxFileLength()) + " bytes; it is kept as it is",
                      std::to_string(static_cast<long long>(stamp)));
    } else if (!data)
        Debug::Log("Error is: " + error);
    return data;
}

// The new name stays with the record even when loading fails, so a later Save writes to that file.
std::optional<std::vector<std::uint8_t>> StateBase::CallLoad(std::string fileName) {
    SetFileName(std::move(fileName));
    return CallLoad();
}

bool StateBase::CallSave(const std::vector<std::uint8_t>& data) {
    RequireFileName();
    // Never delete first: the file must hold either the old record or the new one, whatever happens
    // while writing.
    std::string error;
    if (FileSystem::WriteAllAtomic(mFullName, data, &error)) return true;
    Debug::Log("Error is: " + error);
    return false;
}

bool StateBase::CallFileExists() const {
    RequireFileName();
    return FileSystem::Exists(mFullName);
}

// The result is the reverse of a success flag: false means the file is gone.
bool StateBase::CallFileDelete() {
    RequireFileName();
    FileSystem::Delete(mFullName);
    return FileSystem::Exists(mFullName);
}

bool StateBase::Load() {
    auto data = CallLoad();
    // A missing or unreadable file stops here, before DeSerialize, so no field is touched.
    return data && DeSerialize(*data);
}

bool StateBase::Load(std::string fileName) {
    auto data = CallLoad(std::move(fileName));
    return data && DeSerialize(*data);
}

bool StateBase::Save() { return CallSave(ToBytes()); }

bool StateBase::HasLength(std::span<const std::uint8_t> data, std::size_t needed) const {
    if (data.size() >= needed) return true;
    // The short content itself is the identity, so a file replaced by different short bytes is
    // reported again, even at the same length.
    ReportDamaged(std::to_string(data.size()) + " bytes where its layout needs " + std::to_string(needed) +
                      "; the current values are kept",
                  std::string(data.begin(), data.end()));
    return false;
}

void StateBase::ReportDamaged(const std::string& why, const std::string& identity) const {
    static std::set<std::string> reported;
    const std::string name = mFullName.empty() ? std::string("(unnamed)") : mFullName;
    // Bounded: a run that meets a great many damaged files reports some of them again.
    if (reported.size() >= 1024) reported.clear();
    // insert reports false in second when the same path, reason and identity are already in the
    // set, and the warning is then skipped.
    if (!reported.insert(name + '\n' + why + '\n' + identity).second) return;
    Debug::LogWarning("record file " + name + " is damaged: " + why);
}

} // namespace murkhold
