#pragma once
// The fields, rules and 20-byte image shared by the progress records of the map types and by the
// legacy hero record: hero, level to play next, score, carried items and power-ups, health.
//
// Image (little-endian): 0 version, 1 character, 2-3 level (int16), 4-7 score (int32), 8 blue potions,
// 9 extra shot speed, 10 fight power, 11 extra speed, 12 keys, 13 magic power, 14 extra shot power,
// 15 orange potions, 16-19 health (int32). The version byte does not change the layout.
#include <cstdint>
#include <string>
#include <utility>

#include "data/Vocabulary.h"
#include "persistence/StateBase.h"

namespace murkhold {

class ProgressState : public StateBase {
public:
    static constexpr std::size_t kLength = 20;
    static constexpr std::int32_t kNewGameHealth = 2000;

    // Stores the value only when it names a hero (Warrior 1 to Elf 4).
    std::uint8_t Character() const { return mCharacter; }
    void Character(std::int32_t value);
    // At least 1.
    std::int16_t Level() const { return mLevel; }
    void Level(std::int16_t value);
    // At least 0.
    std::int32_t Score() const { return mScore; }
    void Score(std::int32_t value);
    std::uint8_t Keys() const { return mKeys; }
    void Keys(std::uint8_t value) { mKeys = value; }
    std::uint8_t BluePotions() const { return mBluePotions; }
    void BluePotions(std::uint8_t value) { mBluePotions = value; }
    std::uint8_t OrangePotions() const { return mOrangePotions; }
    void OrangePotions(std::uint8_t value) { mOrangePotions = value; }
    std::uint8_t ExtraShotSpeed() const { return mExtraShotSpeed; }
    void ExtraShotSpeed(std::uint8_t value) { mExtraShotSpeed = value; }
    std::uint8_t FightPower() const { return mFightPower; }
    void FightPower(std::uint8_t value) { mFightPower = value; }
    std::uint8_t ExtraSpeed() const { return mExtraSpeed; }
    void ExtraSpeed(std::uint8_t value) { mExtraSpeed = value; }
    std::uint8_t MagicPower() const { return mMagicPower; }
    void MagicPower(std::uint8_t value) { mMagicPower = value; }
    std::uint8_t ExtraShotPower() const { return mExtraShotPower; }
    void ExtraShotPower(std::uint8_t value) { mExtraShotPower = value; }
    // Unchanged, negative values included.
    std::int32_t Health() const { return mHealth; }
    void Health(std::int32_t value) { mHealth = value; }

    // The start of a new game with this hero (its low 8 bits, stored as given): level 1, score 0,
    // nothing carried, full health. Version, file name and map type stay.
    void Reset(std::int32_t character);

    std::vector<std::uint8_t> ToBytes() const override;
    std::size_t CalculateLength() const override { return kLength; }

    // Written directly by the game at times (the HUD's counters, the character scene).
    std::uint8_t mCharacter = 0;
    std::int16_t mLevel = 0;
    std::int32_t mScore = 0;
    std::uint8_t mBluePotions = 0;
    std::uint8_t mExtraShotSpeed = 0;
    std::uint8_t mFightPower = 0;
    std::uint8_t mExtraSpeed = 0;
    std::uint8_t mKeys = 0;
    std::uint8_t mMagicPower = 0;
    std::uint8_t mExtraShotPower = 0;
    std::uint8_t mOrangePotions = 0;
    std::int32_t mHealth = 0;

protected:
    ProgressState() = default;
    explicit ProgressState(std::uint8_t version) : StateBase(version) {}
    explicit ProgressState(std::string fileName) : StateBase(std::move(fileName)) {}
    ProgressState(std::uint8_t version, std::string fileName) : StateBase(version, std::move(fileName)) {}

    // Reads an image; with `applyRules` the character, level and score go through their properties.
    // False, with nothing changed, when the image is shorter than 20 bytes; bytes after it are ignored.
    bool ReadImage(std::span<const std::uint8_t> data, bool applyRules);
};

} // namespace murkhold
