#pragma once
// Whether a level set's progress record can be continued. A record that does not read whole (empty,
// short, longer than its layout allows, unreadable) or names no hero would start an impossible game
// (level 0 with no health, a level without its hero), so it is never offered under Continue: the
// menus show it as damaged and it stays on disk untouched until the player starts a new game of
// that set.
#include <memory>

#include "data/Vocabulary.h"

namespace murkhold {

class DeviceState;

enum class RecordHealth {
    Missing, // no file: nothing to continue
    Sound,   // the file reads whole and names a hero
    Damaged, // the file is there but cannot be continued
};

class RecordCheck {
public:
    // What the player is told about a damaged record, wherever it shows.
    static constexpr const char* DamagedMessage = "saved game damaged \xE2\x80\x94 start a new one";

    // Reads the record's file into `record` when it is sound; a damaged or missing file changes no
    // field of it.
    static RecordHealth Load(DeviceState& record);
    // A fresh record of that level set, named after its file ("Arcade.dat").
    static std::shared_ptr<DeviceState> NewRecord(MapTypes mapType);
    // The state of the level set's record file (it is read, never written).
    static RecordHealth Inspect(MapTypes mapType);
    // Whether any level set has a record that can be continued.
    static bool AnySound();
};

} // namespace murkhold
