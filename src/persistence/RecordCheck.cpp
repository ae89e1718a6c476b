#include "persistence/RecordCheck.h"

#include "data/ResourceNames.h"
#include "persistence/ArcadeState.h"
#include "persistence/CustomState.h"
#include "persistence/ProgressState.h"
#include "persistence/ZXSpectrumState.h"

namespace murkhold {

RecordHealth RecordCheck::Load(DeviceState& record) {
    if (!record.Exists()) return RecordHealth::Missing;
    auto bytes = record.CallLoad();
    // Unreadable or too long (CallLoad has said why), or too short.
    if (!bytes || bytes->size() < ProgressState::kLength) {
        if (bytes) record.DeSerialize(*bytes); // logs the short file, changes nothing
        return RecordHealth::Damaged;
    }
    // Reading ignores a character byte that names no hero, which would leave the game without one.
    const std::uint8_t hero = (*bytes)[1];
    if (hero < static_cast<std::uint8_t>(HeroTypes::Warrior) ||
        hero > static_cast<std::uint8_t>(HeroTypes::Elf))
        return RecordHealth::Damaged;
    return record.DeSerialize(*bytes) ? RecordHealth::Sound : RecordHealth::Damaged;
}

std::shared_ptr<DeviceState> RecordCheck::NewRecord(MapTypes mapType) {
    const std::string file = ResourceNames::ProgressFile(mapType);
    switch (mapType) {
    case MapTypes::Arcade:
        return std::make_shared<ArcadeState>(file);
    case MapTypes::Custom:
        return std::make_shared<CustomState>(file);
    case MapTypes::ZXSpectrum:
        return std::make_shared<ZXSpectrumState>(file);
    default:
        return nullptr;
    }
}

RecordHealth RecordCheck::Inspect(MapTypes mapType) {
    std::shared_ptr<DeviceState> record = NewRecord(mapType);
    return record ? Load(*record) : RecordHealth::Missing;
}

bool RecordCheck::AnySound() {
    for (MapTypes mapType : {MapTypes::Arcade, MapTypes::Custom, MapTypes::ZXSpectrum})
        if (Inspect(mapType) == RecordHealth::Sound) return true;
    return false;
}

} // namespace murkhold
