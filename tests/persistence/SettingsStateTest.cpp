/*
 * Pins down how a settings record turns into bytes and back. Tests either set fields and compare
 * the saved file, or put raw bytes under Settings.dat and check what a load makes of them. In the
 * images byte 0 is the version, bytes 1 and 2 are sound and music, 3 to 6 the transparency as a
 * little-endian float, 7 the control type (version 2 and up) and 8 the device type (version 3
 * only). A successful load raises the record to version 3, so its next save writes nine bytes.
 */
#include <functional>

#include "RecordFileTest.h"
#include "persistence/SettingsState.h"

using namespace murkhold;

class SettingsStateTest : public RecordFileTest {};

// Fields are changed directly and the whole image is compared. Transparency shows the byte order:
// 0.5f is 0x3F000000 and is stored as 00 00 00 3F, while 0.1f is 0x3DCCCCCD and is stored as CD CC
// CC 3D.
TEST_F(SettingsStateTest, WritesTheLayoutOfItsVersion) {
    struct Case {
        const char* name;
        std::uint8_t version;
        std::function<void(SettingsState&)> change;
        Bytes image;
    } cases[] = {
        {"fresh record, version 1", 1, [](SettingsState&) {}, {0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x3F}},
        {"version 1 drops the control type",
         1,
         [](SettingsState& s) { s.mControlType = ControlTypes::Modern; },
         {0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x3F}},
        {"defaults at version 3",
         3,
         [](SettingsState&) {},
         {0x03, 0x01, 0x01, 0x00, 0x00, 0x00, 0x3F, 0x01, 0x01}},
        {"version 2",
         2,
         [](SettingsState& s) {
             s.mSoundOnOff = 0;
             s.mControlType = ControlTypes::Modern;
             s.mDeviceType = DeviceTypes::Touchpad;
         },
         {0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x3F, 0x02}},
        {"version above 3 is laid out like 2",
         7,
         [](SettingsState& s) { s.mTransparency = 1.0f; },
         {0x07, 0x01, 0x01, 0x00, 0x00, 0x80, 0x3F, 0x01}},
        {"every field at version 3",
         3,
         [](SettingsState& s) {
             s.mMusicOnOff = 0;
             s.mTransparency = 0.1f;
             s.mControlType = ControlTypes::Modern;
             s.mDeviceType = DeviceTypes::Touchpad;
         },
         {0x03, 0x01, 0x00, 0xCD, 0xCC, 0xCC, 0x3D, 0x02, 0x02}},
        {"enumerations keep their low byte",
         3,
         [](SettingsState& s) {
             // The layout has one byte for each enumeration, so 0x1102 is stored as 02 and -1 as
             // FF.
             s.mControlType = static_cast<ControlTypes>(0x1102);
             s.mDeviceType = static_cast<DeviceTypes>(-1);
         },
         {0x03, 0x01, 0x01, 0x00, 0x00, 0x00, 0x3F, 0x02, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsState record(c.version, "Settings.dat");
        c.change(record);
        EXPECT_EQ(record.ToBytes(), c.image);
        EXPECT_EQ(record.CalculateLength(), c.image.size());
        EXPECT_TRUE(record.Save());
        // All cases save to the same file, so a shorter image after a longer one, such as version
        // 2 after version 3, also shows that no old byte stays at the end.
        EXPECT_EQ(Get("Settings.dat"), c.image);
    }
}

// Fields that a version does not carry come out as Classic and Joystick, whatever the record held
// before the load. Stored values are not held to the ranges the setters keep: the last case loads
// sound 7 and transparency 5.0 (00 00 A0 40).
TEST_F(SettingsStateTest, ReadsEveryVersionAndRaisesItToThree) {
    struct Case {
        const char* name;
        Bytes image;
        std::uint8_t sound, music;
        float transparency;
        ControlTypes control;
        DeviceTypes device;
    } cases[] = {
        {"version 1",
         {0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x3F},
         1,
         1,
         0.5f,
         ControlTypes::Classic,
         DeviceTypes::Joystick},
        {"version 0 reads as 1",
         {0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x3F},
         0,
         1,
         0.5f,
         ControlTypes::Classic,
         DeviceTypes::Joystick},
        {"version 1 ignores later bytes",
         {0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x3F, 0x02, 0x02},
         1,
         0,
         0.5f,
         ControlTypes::Classic,
         DeviceTypes::Joystick},
        {"version 2 keeps its control type",
         {0x02, 0x01, 0x01, 0x00, 0x00, 0x00, 0x3F, 0x02},
         1,
         1,
         0.5f,
         ControlTypes::Modern,
         DeviceTypes::Joystick},
        {"version 3",
         {0x03, 0x01, 0x01, 0xCD, 0xCC, 0xCC, 0x3D, 0x01, 0x02},
         1,
         1,
         0.1f,
         ControlTypes::Classic,
         DeviceTypes::Touchpad},
        {"version above 3 reads like 2",
         {0x09, 0x01, 0x01, 0x00, 0x00, 0x00, 0x3F, 0x02, 0x02, 0x05},
         1,
         1,
         0.5f,
         ControlTypes::Modern,
         DeviceTypes::Joystick},
        {"out-of-range values are taken as stored",
         {0x03, 0x07, 0x02, 0x00, 0x00, 0xA0, 0x40, 0x05, 0x09},
         7,
         2,
         5.0f,
         static_cast<ControlTypes>(5),
         static_cast<DeviceTypes>(9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put("Settings.dat", c.image);
        SettingsState record("Settings.dat");
        // Start away from the defaults, so that every field the reader sets shows.
        record.mControlType = ControlTypes::Modern;
        record.mDeviceType = DeviceTypes::Touchpad;
        ASSERT_TRUE(record.Load());
        EXPECT_EQ(record.Version(), 3);
        EXPECT_EQ(record.SoundOnOff(), c.sound);
        EXPECT_EQ(record.MusicOnOff(), c.music);
        EXPECT_EQ(record.Transparency(), c.transparency);
        EXPECT_EQ(record.ControlType(), c.control);
        EXPECT_EQ(record.DeviceType(), c.device);
        EXPECT_EQ(record.CalculateLength(), 9u);
    }
    EXPECT_TRUE(mLog.Lines().empty());
}

// Follows one file through two runs. A new record starts at version 1, whose layout has no room
// for the Modern chosen here, so the second run loads Classic. That load leaves it at version 3,
// and its save adds the control and device types.
TEST_F(SettingsStateTest, FirstRunWritesSevenBytesThenTheFullLayout) {
    SettingsState firstRun("Settings.dat");
    firstRun.ControlType(ControlTypes::Modern); // held in memory only while the record is at version 1
    ASSERT_TRUE(firstRun.Save());
    EXPECT_EQ(Get("Settings.dat"), (Bytes{0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x3F}));

    SettingsState nextRun("Settings.dat");
    ASSERT_TRUE(nextRun.Load());
    EXPECT_EQ(nextRun.ControlType(), ControlTypes::Classic);
    ASSERT_TRUE(nextRun.Save());
    EXPECT_EQ(Get("Settings.dat"), (Bytes{0x03, 0x01, 0x01, 0x00, 0x00, 0x00, 0x3F, 0x01, 0x01}));
}

// Each image is too short for the version in its first byte. The longer ones hold sound 0 and
// music 0, unlike the defaults of 1, so a reader that set fields before checking the length would
// be caught.
TEST_F(SettingsStateTest, DamagedFileLeavesTheDefaults) {
    const Bytes images[] = {
        {},
        {0x03},
        {0x01, 0x00, 0x00, 0x00, 0x00, 0x80},             // version 1 needs 7 bytes
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x80},             // so does version 0
        {0x02, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F},       // version 2 needs 8
        {0x03, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x02}, // version 3 needs 9
        {0x04, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F},       // versions above 3 need 8
    };
    for (const auto& image : images) {
        SCOPED_TRACE(image.size());
        Put("Settings.dat", image);
        mLog.Clear();
        SettingsState record("Settings.dat");
        EXPECT_FALSE(record.Load());
        // The version byte of a damaged file is not taken over either, so a later save would use
        // the version 1 layout.
        EXPECT_EQ(record.Version(), 1);
        EXPECT_EQ(record.SoundOnOff(), 1);
        EXPECT_EQ(record.MusicOnOff(), 1);
        EXPECT_EQ(record.Transparency(), 0.5f);
        EXPECT_EQ(record.ControlType(), ControlTypes::Classic);
        EXPECT_EQ(record.DeviceType(), DeviceTypes::Joystick);
        ASSERT_EQ(mLog.Lines().size(), 1u);
        EXPECT_TRUE(mLog.Contains(PathOf("Settings.dat").string())) << mLog.Lines()[0];
    }
}

TEST_F(SettingsStateTest, PropertiesKeepTheirRanges) {
    SettingsState record;
    record.SoundOnOff(0);
    record.SoundOnOff(2);
    EXPECT_EQ(record.SoundOnOff(), 0);
    record.MusicOnOff(0);
    record.MusicOnOff(255);
    EXPECT_EQ(record.MusicOnOff(), 0);

    // Order matters, since each row starts from the value the row before left. With 0.05 and 1.5 a
    // refusal looks the same as clamping; -1.0 after 0.7 settles it, as 0.7 stays where clamping
    // would give 0.1.
    const struct {
        float value, after;
    } transparencies[] = {{0.1f, 0.1f}, {0.05f, 0.1f}, {1.0f, 1.0f},
                          {1.5f, 1.0f}, {0.7f, 0.7f},  {-1.0f, 0.7f}};
    for (const auto& t : transparencies) {
        record.Transparency(t.value);
        EXPECT_EQ(record.Transparency(), t.after) << t.value;
    }
}

// The fields are set past the setters to values that all differ from the defaults. Initialize must
// leave the version and file name alone, so the first byte stays 3 and nine bytes are compared.
TEST_F(SettingsStateTest, InitializeRestoresTheDefaultsOnly) {
    SettingsState record(3, "Settings.dat");
    record.mSoundOnOff = 0;
    record.mMusicOnOff = 0;
    record.mTransparency = 0.9f;
    record.mControlType = ControlTypes::Modern;
    record.mDeviceType = DeviceTypes::Touchpad;
    record.Initialize();
    EXPECT_EQ(record.ToBytes(), (Bytes{0x03, 0x01, 0x01, 0x00, 0x00, 0x00, 0x3F, 0x01, 0x01}));
    EXPECT_EQ(record.FileName(), "Settings.dat");
}
