#pragma once
// The hero's running counters while a game is played: score, health, keys, blue and orange potions
// and the five power-up levels. The rules write them; every write stores the value, copies it at
// once into the in-memory progress record (which reaches its file only when a level is completed)
// and raises Changed, on which the HUD redraws and the rules notice the hero's death.
//
//   Score    kept as given; the record keeps at least 0
//   Health   at least 0, here and in the record
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"

namespace murkhold {

class ProgressState;

class HeroStats {
public:
    enum class Counter {
        Score,
        Health,
        Keys,
        BluePotions,
        OrangePotions,
        ExtraShotSpeed,
        FightPower,
        ExtraSpeed,
        MagicPower,
        ExtraShotPower
    };

    // After every write, with the counter written (also when the value did not change).
    engine::Event<Counter> Changed;

    // Where the record every write is copied into is found (asked at each write, since the
    // application root may change its record); none, or a null answer, writes none.
    void RecordSource(std::function<ProgressState*()> source) { mRecordSource = std::move(source); }

    std::int32_t Score() const { return mScore; }
    void Score(std::int32_t value);
    std::int32_t Health() const { return mHealth; }
    void Health(std::int32_t value);
    std::uint8_t Keys() const { return mKeys; }
    void Keys(std::uint8_t value);
    std::uint8_t BluePotions() const { return mBluePotions; }
    void BluePotions(std::uint8_t value);
    std::uint8_t OrangePotions() const { return mOrangePotions; }
    void OrangePotions(std::uint8_t value);
    std::uint8_t ExtraShotSpeed() const { return mExtraShotSpeed; }
    void ExtraShotSpeed(std::uint8_t value);
    std::uint8_t FightPower() const { return mFightPower; }
    void FightPower(std::uint8_t value);
    std::uint8_t ExtraSpeed() const { return mExtraSpeed; }
    void ExtraSpeed(std::uint8_t value);
    std::uint8_t MagicPower() const { return mMagicPower; }
    void MagicPower(std::uint8_t value);
    std::uint8_t ExtraShotPower() const { return mExtraShotPower; }
    void ExtraShotPower(std::uint8_t value);

    // Keys and potions share one pocket: the pickups refuse more above 11.
    int PocketTotal() const { return mKeys + mBluePotions + mOrangePotions; }

    // Every counter from the record, in the order placing the hero writes them (each write stores
    // its own field back into the record and no other).
    void FromRecord(const ProgressState& record);

private:
    ProgressState* Record() const { return mRecordSource ? mRecordSource() : nullptr; }

    std::function<ProgressState*()> mRecordSource;
    std::int32_t mScore = 0;
    std::int32_t mHealth = 0;
    std::uint8_t mKeys = 0;
    std::uint8_t mBluePotions = 0;
    std::uint8_t mOrangePotions = 0;
    std::uint8_t mExtraShotSpeed = 0;
    std::uint8_t mFightPower = 0;
    std::uint8_t mExtraSpeed = 0;
    std::uint8_t mMagicPower = 0;
    std::uint8_t mExtraShotPower = 0;
};

} // namespace murkhold
