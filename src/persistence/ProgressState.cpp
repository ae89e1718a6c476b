/*
 * Converts the shared progress fields to their fixed-size image and back, and holds the range
 * rules of character, level and score. ToBytes and ReadImage work from one offset table, so a
 * layout change has to reach both. The caller of ReadImage decides whether the three ranged fields
 * pass through their setters or are stored raw; the length check comes before any field is
 * touched.
 */
#include "persistence/ProgressState.h"

#include <algorithm>

#include "persistence/RecordBytes.h"

namespace murkhold {
namespace {
// Each offset is the previous one plus that field's width: the score's four bytes at 4 end where
// the potions start at 8. The last field, health at 16, ends at 20, which has to stay equal to
// kLength.
enum Offset : std::size_t {
    kVersion = 0,
    kCharacter = 1,
    kLevel = 2,
    kScore = 4,
    kBluePotions = 8,
    kExtraShotSpeed = 9,
    kFightPower = 10,
    kExtraSpeed = 11,
    kKeys = 12,
    kMagicPower = 13,
    kExtraShotPower = 14,
    kOrangePotions = 15,
    kHealth = 16,
};
} // namespace

// The test runs on the full 32-bit value before narrowing, so 257 is ignored instead of being
// stored as 1.
void ProgressState::Character(std::int32_t value) {
    if (value >= static_cast<std::int32_t>(HeroTypes::Warrior) &&
        value <= static_cast<std::int32_t>(HeroTypes::Elf))
        mCharacter = static_cast<std::uint8_t>(value);
}

// Clamps where Character ignores: a level of -3 becomes 1 instead of leaving the old level in
// place.
void ProgressState::Level(std::int16_t value) { mLevel = std::max<std::int16_t>(value, 1); }

void ProgressState::Score(std::int32_t value) { mScore = std::max(value, 0); }

void ProgressState::Reset(std::int32_t character) {
    mCharacter = static_cast<std::uint8_t>(character);
    mLevel = 1;
    mScore = 0;
    mBluePotions = mExtraShotSpeed = mFightPower = mExtraSpeed = 0;
    mKeys = mMagicPower = mExtraShotPower = mOrangePotions = 0;
    mHealth = kNewGameHealth;
}

std::vector<std::uint8_t> ProgressState::ToBytes() const {
    std::vector<std::uint8_t> bytes(kLength);
    bytes[kVersion] = GetVersion();
    bytes[kCharacter] = mCharacter;
    RecordBytes::PutInt16(bytes, kLevel, mLevel);
    RecordBytes::PutInt32(bytes, kScore, mScore);
    bytes[kBluePotions] = mBluePotions;
    bytes[kExtraShotSpeed] = mExtraShotSpeed;
    bytes[kFightPower] = mFightPower;
    bytes[kExtraSpeed] = mExtraSpeed;
    bytes[kKeys] = mKeys;
    bytes[kMagicPower] = mMagicPower;
    bytes[kExtraShotPower] = mExtraShotPower;
    bytes[kOrangePotions] = mOrangePotions;
    RecordBytes::PutInt32(bytes, kHealth, mHealth);
    return bytes;
}

bool ProgressState::ReadImage(std::span<const std::uint8_t> data, bool applyRules) {
    // A short file is refused whole rather than half read, so a damaged record never mixes old and
    // new fields.
    if (!HasLength(data, kLength)) return false;
    // SetVersion turns a stored 0 into 1, even when the rules are off.
    SetVersion(data[kVersion]);
    if (applyRules) {
        // A byte outside the hero range leaves the character this record already had, while a bad
        // level or score is replaced by its lowest allowed value.
        Character(data[kCharacter]);
        Level(RecordBytes::GetInt16(data, kLevel));
        Score(RecordBytes::GetInt32(data, kScore));
    } else {
        mCharacter = data[kCharacter];
        mLevel = RecordBytes::GetInt16(data, kLevel);
        mScore = RecordBytes::GetInt32(data, kScore);
    }
    mBluePotions = data[kBluePotions];
    mExtraShotSpeed = data[kExtraShotSpeed];
    mFightPower = data[kFightPower];
    mExtraSpeed = data[kExtraSpeed];
    mKeys = data[kKeys];
    mMagicPower = data[kMagicPower];
    mExtraShotPower = data[kExtraShotPower];
    mOrangePotions = data[kOrangePotions];
    mHealth = RecordBytes::GetInt32(data, kHealth);
    return true;
}

} // namespace murkhold
