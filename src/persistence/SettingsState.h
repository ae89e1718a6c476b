#pragma once
// The player's preferences ("Settings.dat"): sound effects and music on or off, the opacity of the
// on-screen controls, the control type and the device type.
//
// The layout grew over three versions: version 1 holds version, sound, music and transparency
// (7 bytes); version 2 adds the control type (8 bytes); version 3 the device type (9 bytes). Any
// version above 3 is laid out like version 2. Reading accepts every version and raises the record
// in memory to version 3, so the next save writes the full layout.
#include <cstdint>
#include <string>
#include <utility>

#include "data/Vocabulary.h"
#include "persistence/StateBase.h"

namespace murkhold {

class SettingsState : public StateBase {
public:
    static constexpr std::uint8_t kDefaultSound = 1;
    static constexpr std::uint8_t kDefaultMusic = 1;
    static constexpr float kDefaultTransparency = 0.5f;
    static constexpr float kMinTransparency = 0.1f;
    static constexpr float kMaxTransparency = 1.0f;

    SettingsState() = default;
    explicit SettingsState(std::uint8_t version) : StateBase(version) {}
    explicit SettingsState(std::string fileName) : StateBase(std::move(fileName)) {}
    SettingsState(std::uint8_t version, std::string fileName) : StateBase(version, std::move(fileName)) {}

    // Puts the five settings back to their defaults; the version and file name stay.
    void Initialize();

    // Setters ignore values out of range (sound and music: 0 or 1; transparency: 0.1 to 1.0).
    std::uint8_t SoundOnOff() const { return mSoundOnOff; }
    void SoundOnOff(std::uint8_t value);
    std::uint8_t MusicOnOff() const { return mMusicOnOff; }
    void MusicOnOff(std::uint8_t value);
    float Transparency() const { return mTransparency; }
    void Transparency(float value);
    ControlTypes ControlType() const { return mControlType; }
    void ControlType(ControlTypes value) { mControlType = value; }
    DeviceTypes DeviceType() const { return mDeviceType; }
    void DeviceType(DeviceTypes value) { mDeviceType = value; }

    std::vector<std::uint8_t> ToBytes() const override;
    std::size_t CalculateLength() const override { return LengthOf(GetVersion()); }
    // The version-3 layout.
    std::size_t LargestLength() const override { return LengthOf(3); }
    bool DeSerialize(std::span<const std::uint8_t> data) override;

    // Length of the layout of a version.
    static std::size_t LengthOf(std::uint8_t version);

    // The menus write these directly at times and apply the ranges themselves.
    std::uint8_t mSoundOnOff = kDefaultSound;
    std::uint8_t mMusicOnOff = kDefaultMusic;
    float mTransparency = kDefaultTransparency;
    ControlTypes mControlType = ControlTypes::Classic;
    DeviceTypes mDeviceType = DeviceTypes::Joystick;
};

} // namespace murkhold
