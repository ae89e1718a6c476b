/*
 * Converts the five settings to a versioned image and back, and filters values that come in
 * through the setters. LengthOf decides the size of each layout for both directions. DeSerialize
 * checks that size first, then fills fields absent from the stored layout with defaults and leaves
 * the record at version 3.
 */
#include "persistence/SettingsState.h"

#include "persistence/RecordBytes.h"

namespace murkhold {
namespace {
// The transparency float fills bytes 3 to 6, so 7 is the first byte free for the later additions.
constexpr std::size_t kControlOffset = 7;
constexpr std::size_t kDeviceOffset = 8;
} // namespace

void SettingsState::Initialize() {
    mSoundOnOff = kDefaultSound;
    mMusicOnOff = kDefaultMusic;
    mTransparency = kDefaultTransparency;
    mControlType = ControlTypes::Classic;
    mDeviceType = DeviceTypes::Joystick;
}

void SettingsState::SoundOnOff(std::uint8_t value) {
    if (value <= 1) mSoundOnOff = value;
}

void SettingsState::MusicOnOff(std::uint8_t value) {
    if (value <= 1) mMusicOnOff = value;
}

void SettingsState::Transparency(float value) {
    // NaN fails both comparisons and is ignored too.
    if (value >= kMinTransparency && value <= kMaxTransparency) mTransparency = value;
}

std::size_t SettingsState::LengthOf(std::uint8_t version) {
    if (version < 2) return 7;
    return version == 3 ? 9 : 8;
}

std::vector<std::uint8_t> SettingsState::ToBytes() const {
    std::vector<std::uint8_t> bytes(CalculateLength());
    bytes[0] = GetVersion();
    bytes[1] = mSoundOnOff;
    bytes[2] = mMusicOnOff;
    RecordBytes::PutFloat(bytes, 3, mTransparency);
    // A version 1 image is 7 bytes long, so writing the control type at offset 7 would run past
    // its end.
    if (GetVersion() < 2) return bytes;
    bytes[kControlOffset] = RecordBytes::LowByte(mControlType);
    if (GetVersion() == 3) bytes[kDeviceOffset] = RecordBytes::LowByte(mDeviceType);
    return bytes;
}

bool SettingsState::DeSerialize(std::span<const std::uint8_t> data) {
    // Check the whole layout of the stored version before touching a field, so that a damaged file
    // leaves the record (normally the defaults) as it was.
    if (!HasLength(data, 1)) return false;
    const std::uint8_t stored = data[0] == 0 ? 1 : data[0];
    if (!HasLength(data, LengthOf(stored))) return false;

    SetVersion(stored);
    // Stored as read, without the setters, so their ranges do not apply to values from a file.
    mSoundOnOff = data[1];
    mMusicOnOff = data[2];
    mTransparency = RecordBytes::GetFloat(data, 3);
    if (GetVersion() < 2) {
        mControlType = ControlTypes::Classic;
        // Raised only to 2 here so that the next test takes its else branch. Going straight to 3
        // would make that test read offset 8 of an image that may hold just 7 bytes.
        SetVersion(2);
    } else {
        mControlType = static_cast<ControlTypes>(data[kControlOffset]);
    }
    if (GetVersion() == 3) {
        mDeviceType = static_cast<DeviceTypes>(data[kDeviceOffset]);
    } else {
        mDeviceType = DeviceTypes::Joystick;
        // Versions above 3 end here as well: a version 5 file keeps its control type, gets the
        // joystick and becomes version 3.
        SetVersion(3);
    }
    return true;
}

} // namespace murkhold
