#pragma once
// The playing field in tests: an asset root made of the built object templates and the field
// fixtures (placeholder sheets, a project, definitions, levels), the game scene's wiring object and
// a controller that writes down every call the entities and the builder make to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "actors/EntityComponent.h"
#include "actors/GeneratorComponent.h"
#include "app/GameScene/ManagersComponent.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "rules/GameComponents.h"
#include "rules/SceneManagerComponent.h"

namespace fieldtest {

namespace fs = std::filesystem;

// A fresh asset root: the templates of the build, then the field fixtures over them.
class FieldAssets {
public:
    FieldAssets() {
        fs::copy(fs::path(MURKHOLD_TEST_ASSETS) / "Prefabs", mDir.path() / "Prefabs",
                 fs::copy_options::recursive);
        fs::copy(FixturePath("field/assets"), mDir.path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        engine::Resources::SetRoot(mDir.path());
    }
    ~FieldAssets() { engine::Resources::SetRoot({}); }
    FieldAssets(const FieldAssets&) = delete;
    FieldAssets& operator=(const FieldAssets&) = delete;

    // Writes a resource (name with its extension) and forgets cached look-ups.
    void Write(const std::string& name, const std::string& text) {
        fs::path file = mDir.path() / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        engine::Resources::SetRoot(mDir.path());
    }
    void Remove(const std::string& name) {
        fs::remove(mDir.path() / name);
        engine::Resources::SetRoot(mDir.path());
    }
    const fs::path& Root() const { return mDir.path(); }

private:
    TempDir mDir;
};

// Writes down the calls the entities and the builder make to it; answers none of them.
class RecordingSceneManager : public Scenes::GameScene::SceneManagerComponent {
public:
    struct Monster {
        murkhold::MonsterTypes type;
        engine::Vector3 position;
        murkhold::DirectionTypes direction;
        murkhold::GeneratorComponent* generator;
        std::int32_t level;
        std::int32_t cellId;
    };
    struct Hero {
        murkhold::HeroTypes type;
        engine::Vector3 location;
    };
    struct HealthChange {
        murkhold::EntityComponent* entity;
        float healthSeen;
    };
    std::vector<Monster> monsters;
    std::vector<Hero> heroes;
    std::vector<HealthChange> healthChanges;
    std::vector<murkhold::EntityComponent*> hits;
    std::vector<engine::Behaviour*> trapsAndTeleporters;
    std::vector<murkhold::GeneratorComponent*> releases;
    std::vector<murkhold::GeneratorComponent*> levelChanges;

    void AddMonster(murkhold::MonsterTypes type, engine::Vector3 position, murkhold::DirectionTypes direction,
                    murkhold::GeneratorComponent* generator, std::int32_t level,
                    std::int32_t cellId) override {
        monsters.push_back({type, position, direction, generator, level, cellId});
    }
    void Hero_Define(murkhold::HeroTypes type, engine::Vector3 location) override {
        heroes.push_back({type, location});
    }
    void EntityHealthChanged(murkhold::EntityComponent* entity) override {
        healthChanges.push_back({entity, entity->Health()});
    }
    void EntityHit(murkhold::EntityComponent* entity) override { hits.push_back(entity); }
    void TrapOrTeleporter_Collision(engine::Behaviour* sender) override {
        trapsAndTeleporters.push_back(sender);
    }
    void GeneratorEntity(murkhold::GeneratorComponent* generator) override {
        EXPECT_TRUE(generator->IsRegenerating());
        releases.push_back(generator);
    }
    void GeneratorLevelChanged(murkhold::GeneratorComponent* generator) override {
        levelChanges.push_back(generator);
        SceneManagerComponent::GeneratorLevelChanged(generator);
    }
};

// The wiring object and a recording controller in a fresh scene.
class FieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Renew();
        engine::RegisterEngineComponents();
        murkhold::GameComponents::Register();
        wiring = engine::GameObject::Create("Managers");
        managers = wiring->AddComponent<Scenes::GameScene::ManagersComponent>();
        controllerObject = engine::GameObject::Create("Scene Manager");
        controller = controllerObject->AddComponent<RecordingSceneManager>();
        managers->SceneManager = engine::Ref<Scenes::GameScene::SceneManagerComponent>(controller);
    }
    void TearDown() override { world.Drop(); }

    TestWorld world;
    engine::GameObject* wiring = nullptr;
    Scenes::GameScene::ManagersComponent* managers = nullptr;
    engine::GameObject* controllerObject = nullptr;
    RecordingSceneManager* controller = nullptr;
};

} // namespace fieldtest
