#pragma once
// The game scene on a wide open hall for the monster tests: the hero stands at column 10 of row 7;
// columns from 30 on lie outside the view a 1920 x 1080 screen gives the monsters.
#include <algorithm>
#include <vector>

#include "actors/MonsterComponent.h"
#include "actors/ProjectileComponent.h"
#include "actors/RockComponent.h"
#include "engine/core/Random.h"
#include "rules/GameSceneFixture.h"

namespace gametest {

class MonsterSceneTest : public GameSceneTest {
public:
    static std::vector<std::string> Hall() {
        std::vector<std::string> map(15, std::string(50, '.'));
        for (auto& row : map)
            row.front() = row.back() = '#';
        map.front() = map.back() = std::string(50, '#');
        map[7][10] = '@';
        return map;
    }

    void SetUp() override {
        GameSceneTest::SetUp();
        engine::Random::Seed(7);
        WriteLevel(1, "Hall", Hall());
        StartGame(1);
        Play();
    }

    engine::Vector3 HeroAt() const { return hero()->transform().position(); }

    // A monster of the kind and level, `dx`, `dy` from the hero, made as a generator makes one.
    murkhold::MonsterComponent* Spawn(murkhold::MonsterTypes type, float dx, float dy, int level = 1,
                                      murkhold::DirectionTypes facing = murkhold::DirectionTypes::South) {
        const auto before = murkhold::MonsterComponent::Instances();
        controller->AddMonster(type, HeroAt() + engine::Vector3{dx, dy, 0}, facing, nullptr, level, 0);
        for (auto* monster : murkhold::MonsterComponent::Instances())
            if (std::find(before.begin(), before.end(), monster) == before.end()) return monster;
        return nullptr;
    }
    // The live shots of a shooter kind.
    static int Shots(murkhold::ParentTypes parent) {
        int n = 0;
        for (auto* shot : murkhold::ProjectileComponent::Instances())
            n += shot->ParentType() == parent && !shot->gameObject().destroyed();
        return n;
    }
    static int Rocks() {
        int n = 0;
        for (auto* rock : murkhold::RockComponent::Instances())
            n += !rock->gameObject().destroyed();
        return n;
    }
    // A touch of the hero's body, as the physics reports it to the monster.
    void TouchHero(murkhold::MonsterComponent& monster) {
        engine::Collision2D contact;
        contact.gameObject = &hero()->gameObject();
        contact.tag = "Hero";
        monster.OnCollisionStay2D(contact);
    }
};

} // namespace gametest
