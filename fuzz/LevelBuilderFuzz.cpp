// The level builder: a level file of the shipped Arcade set built into the field by the game scene
// controller, with its traps and shadows, then cleared.
#include <cstdlib>

#include "FuzzSupport.h"
#include "app/GameScene/ManagersComponent.h"
#include "data/DataFormatError.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "rules/GameComponents.h"
#include "rules/SceneManagerComponent.h"
#include "session/ProjectComponent.h"

#ifndef MURKHOLD_FUZZ_ASSETS
#error "MURKHOLD_FUZZ_ASSETS names the build's asset folder"
#endif

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    // The build's assets (templates, sheets, the project files), linked rather than copied, with the
    // fuzzed level laid over them.
    const fuzz::fs::path assets = fuzz::WorkDir() / "assets";
    fuzz::fs::remove_all(assets);
    std::error_code ec;
    fuzz::fs::copy(MURKHOLD_FUZZ_ASSETS, assets,
                   fuzz::fs::copy_options::recursive | fuzz::fs::copy_options::create_hard_links, ec);
    if (ec) fuzz::fs::copy(MURKHOLD_FUZZ_ASSETS, assets, fuzz::fs::copy_options::recursive);
    fuzz::fs::remove(assets / "Levels" / "Arcade" / "level1.xml");
    fuzz::fs::remove(assets / "Traps" / "Arcade" / "level1.xml");
    fuzz::WriteAsset("Levels/Arcade/level1.xml", "<level/>");
    fuzz::UseAssetRoot();
    engine::RegisterEngineComponents();
    murkhold::GameComponents::Register();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Scenes::GameScene::SceneManagerComponent;
    fuzz::WriteAsset("Levels/Arcade/level1.xml", fuzz::Text(data, size));
    {
        // A world of its own for each level: its scene and services go with it.
        engine::Engine world;
        engine::GameObject::Create(Scenes::ProjectComponent::ObjectName)
            ->AddComponent<Scenes::ProjectComponent>();
        auto* managers =
            engine::GameObject::Create("Managers")->AddComponent<Scenes::GameScene::ManagersComponent>();
        auto* controller = engine::GameObject::Create(std::string(SceneManagerComponent::ObjectName))
                               ->AddComponent<SceneManagerComponent>();
        managers->SceneManager = engine::Ref<SceneManagerComponent>(controller);
        controller->Game().MapType = murkhold::MapTypes::Arcade;
        try {
            if (controller->LoadProject()) controller->LoadLevel("level1");
        } catch (const murkhold::DataFormatError&) {
        }
        // A frame over what was built, then the level cleared as the game clears it.
        world.RunFrames(1, 1.0f / 60.0f);
        controller->Builder().ClearLevel();
    }
    Scenes::ProjectComponent::ResetState();
    return 0;
}
