/*
 * Stores the hero's counters and passes each write on. A setter changes its own field first, then
 * the record if there is one, and raises Changed last, so a listener already finds the new value
 * in both places.
 */
#include "rules/HeroStats.h"

#include <algorithm>

#include "persistence/ProgressState.h"

namespace murkhold {

void HeroStats::Score(std::int32_t value) {
    mScore = value;
    // Goes through the record's own setter, unlike the other counters, so the record can apply its
    // own limit.
    if (ProgressState* record = Record()) record->Score(value);
    Changed(Counter::Score);
}

void HeroStats::Health(std::int32_t value) {
    // A hit of 8 on a health of 5 arrives as -3 and is stored as 0; the record gets the limited
    // value.
    mHealth = std::max(0, value);
    if (ProgressState* record = Record()) record->mHealth = mHealth;
    Changed(Counter::Health);
}

// Builds a setter from one name: Keys needs mKeys here and in the record, and Counter::Keys.
// Values are bytes, so callers must keep them within 0 to 255.
#define MURKHOLD_SMALL_COUNTER(Name)                                                                         \
    void HeroStats::Name(std::uint8_t value) {                                                               \
        m##Name = value;                                                                                     \
        if (ProgressState* record = Record()) record->m##Name = value;                                       \
        Changed(Counter::Name);                                                                              \
    }
MURKHOLD_SMALL_COUNTER(Keys)
MURKHOLD_SMALL_COUNTER(BluePotions)
MURKHOLD_SMALL_COUNTER(OrangePotions)
MURKHOLD_SMALL_COUNTER(ExtraShotSpeed)
MURKHOLD_SMALL_COUNTER(FightPower)
MURKHOLD_SMALL_COUNTER(ExtraSpeed)
MURKHOLD_SMALL_COUNTER(MagicPower)
MURKHOLD_SMALL_COUNTER(ExtraShotPower)
#undef MURKHOLD_SMALL_COUNTER

void HeroStats::FromRecord(const ProgressState& record) {
    // Each write copies only its own field back into the record, so reading on as we go is safe.
    const ProgressState& r = record;
    Score(r.mScore);
    BluePotions(r.mBluePotions);
    ExtraShotSpeed(r.mExtraShotSpeed);
    FightPower(r.mFightPower);
    ExtraSpeed(r.mExtraSpeed);
    Keys(r.mKeys);
    MagicPower(r.mMagicPower);
    ExtraShotPower(r.mExtraShotPower);
    OrangePotions(r.mOrangePotions);
    // Written last, because listeners may end the game on it.
    Health(r.mHealth);
}

} // namespace murkhold
