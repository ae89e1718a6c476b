#include "persistence/StateBase.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"

namespace murkhold {
using engine::Debug;
using engine::FileSystem;

StateBase::StateBase(std::string fileName) {
    SetFileName(std::move(fileName));
}

StateBase::StateBase(std::uint8_t version, std::string fileName) {
    SetVersion(version);
    SetFileName(std::move(fileName));
}

void StateBase::SetVersion(std::uint8_t version) {
    mVersion = std::max<std::uint8_t>(version, 1);
}

void StateBase::SetFileName(std::string name) {
    mFileName = std::move(name);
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
    auto data = FileSystem::ReadAll(mFullName, &error);
    if (!data) Debug::Log("Error is: " + error);
    return data;
}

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

bool StateBase::CallFileDelete() {
    RequireFileName();
    FileSystem::Delete(mFullName);
    return FileSystem::Exists(mFullName);
}

bool StateBase::Load() {
    auto data = CallLoad();
    return data && DeSerialize(*data);
}

bool StateBase::Load(std::string fileName) {
    auto data = CallLoad(std::move(fileName));
    return data && DeSerialize(*data);
}

bool StateBase::Save() {
    return CallSave(ToBytes());
}

bool StateBase::HasLength(std::span<const std::uint8_t> data, std::size_t needed) const {
    if (data.size() >= needed) return true;
    Debug::LogWarning("record file " + (mFullName.empty() ? std::string("(unnamed)") : mFullName) +
                      " is damaged: " + std::to_string(data.size()) + " bytes where its layout needs " +
                      std::to_string(needed) + "; the current values are kept");
    return false;
}

} // namespace murkhold
