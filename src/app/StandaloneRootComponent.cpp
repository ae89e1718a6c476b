/*
 * Sets up an application root with a new game already saved. Create checks its arguments, saves
 * the progress record and only then makes the scene object, so a refused call saves nothing and
 * leaves no object behind.
 */
#include "app/StandaloneRootComponent.h"

#include <string>

#include "data/ResourceNames.h"
#include "persistence/ArcadeState.h"
#include "persistence/CustomState.h"
#include "persistence/ZXSpectrumState.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"

namespace Scenes {

using namespace murkhold;

std::shared_ptr<DeviceState> StandaloneRootComponent::NewDevice(MapTypes mapType) {
    const std::string file = ResourceNames::ProgressFile(mapType);
    switch (mapType) {
    case MapTypes::Arcade:
        return std::make_shared<ArcadeState>(file);
    case MapTypes::Custom:
        return std::make_shared<CustomState>(file);
    case MapTypes::ZXSpectrum:
        return std::make_shared<ZXSpectrumState>(file);
    default:
        // Create takes this null as a refusal.
        return nullptr;
    }
}

void StandaloneRootComponent::Awake() {
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    // Without a file, the settings keep the values they were constructed with.
    if (mSettings.CallFileExists()) mSettings.Load();
}

StandaloneRootComponent* StandaloneRootComponent::Create(MapTypes mapType, HeroTypes hero, std::int16_t level) {
    std::shared_ptr<DeviceState> device = NewDevice(mapType);
    if (!device || !IsMember(hero) || hero == HeroTypes::None) {
        engine::Debug::LogError("a new game needs a level set and a hero");
        return nullptr;
    }
    device->Reset(ToInt(hero));
    // Set after Reset, so the chosen level stands whatever Reset puts there; Save then writes hero
    // and level together.
    device->Level(level);
    device->Save();
    auto* obj = engine::GameObject::Create(ObjectName);
    auto* root = obj->AddComponent<StandaloneRootComponent>();
    // Device() gives null until this line.
    root->mDevice = std::move(device);
    return root;
}

} // namespace Scenes
