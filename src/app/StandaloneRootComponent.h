#pragma once
// The application root used when the game scene is started on its own from the command line
// (murkhold --scene GameScene --map Arcade --hero Warrior): the scene object "Project" with the
// settings record ("Settings.dat", read when there is one) and a fresh progress record of the
// chosen level set for the chosen hero, written to its file so that the game scene finds it.
// It survives scene changes like the menus' root.
#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/Vocabulary.h"
#include "persistence/DeviceState.h"
#include "persistence/SettingsState.h"
#include "platform/Behaviour.h"
#include "rules/ApplicationRoot.h"

namespace engine {
class GameObject;
}

namespace Scenes {

class StandaloneRootComponent : public engine::Behaviour, public murkhold::ApplicationRoot {
public:
    // Makes the "Project" object with a new game of `hero` on `level` of the level set `mapType`,
    // replacing the saved progress of that level set. Null (logged) when the map type or hero is
    // none of the game's.
    static StandaloneRootComponent* Create(murkhold::MapTypes mapType, murkhold::HeroTypes hero,
                                           std::int16_t level = 1);
    // The progress record class of a level set, named after its file ("Arcade.dat"); null for None.
    static std::shared_ptr<murkhold::DeviceState> NewDevice(murkhold::MapTypes mapType);

    void Awake() override;

    murkhold::SettingsState& Settings() override { return mSettings; }
    std::shared_ptr<murkhold::DeviceState> Device() const override { return mDevice; }
    std::vector<std::any>& items() override { return mItems; }
    engine::AudioSource* Music() override { return nullptr; }

    const char* TypeName() const override { return "StandaloneRootComponent"; }

private:
    murkhold::SettingsState mSettings{"Settings.dat"};
    std::shared_ptr<murkhold::DeviceState> mDevice;
    std::vector<std::any> mItems;
};

} // namespace Scenes
