/*
 * Decides whether a level may be started. On failure a check leaves for the menu through
 * PlayerNotice and returns false, so the caller must stop there.
 */
#include "rules/PlayChecks.h"

#include "data/ResourceNames.h"
#include "engine/core/Resources.h"
#include "persistence/DeviceState.h"
#include "persistence/RecordCheck.h"
#include "rules/PlayerNotice.h"

namespace murkhold {

bool PlayChecks::ReadRecord(DeviceState& record) {
    // Any result other than Damaged passes.
    if (RecordCheck::Load(record) != RecordHealth::Damaged) return true;
    PlayerNotice::LeaveForMenu(RecordCheck::DamagedMessage);
    return false;
}

std::string PlayChecks::MissingLevelMessage(MapTypes mapType, std::int32_t level) {
    // The three escaped bytes are the UTF-8 form of a long dash.
    return "Level " + std::to_string(level) + " of " + std::string(NameOf(mapType)) +
           " is missing \xE2\x80\x94 the game cannot go on";
}

bool PlayChecks::LevelFileThere(MapTypes mapType, std::int32_t level) {
    if (engine::Resources::Find(ResourceNames::LevelFile(mapType, level), {".xml"})) return true;
    PlayerNotice::LeaveForMenu(MissingLevelMessage(mapType, level));
    return false;
}

} // namespace murkhold
