#include "persistence/LegacyHeroConversion.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "persistence/HeroState.h"
#include "persistence/ZXSpectrumState.h"

namespace murkhold {

void ConvertLegacyHeroRecord() {
    try {
        HeroState hero("Hero.dat");
        if (!hero.Exists() || !hero.Load()) return;

        ZXSpectrumState device("ZXSpectrum.dat");
        // Through the properties, so that the progress record's ranges apply to the old values.
        device.Level(hero.mLevel);
        device.Character(hero.mCharacter);
        device.Score(hero.mScore);
        device.mBluePotions = hero.mBluePotions;
        device.mExtraShotSpeed = hero.mExtraShotSpeed;
        device.mFightPower = hero.mFightPower;
        device.mExtraSpeed = hero.mExtraSpeed;
        device.mKeys = hero.mKeys;
        device.mMagicPower = hero.mMagicPower;
        device.mExtraShotPower = hero.mExtraShotPower;
        device.mOrangePotions = hero.mOrangePotions;
        device.mHealth = hero.mHealth;

        // A failed save keeps "Hero.dat": it is still the only copy of the player's progress.
        if (!device.Exists() && !device.Save()) return;
        hero.Delete();
    } catch (const std::exception& e) {
        engine::Debug::Log(std::string("Error is: ") + e.what());
    }
}

} // namespace murkhold
