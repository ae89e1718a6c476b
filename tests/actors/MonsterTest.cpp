// The monster actor in the real game scene: thinking by frames, standing still out of view, the
// shooters' aim, the sorcerer's spells, the lobber's throw and the melee pause.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "actors/MonsterComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "rules/MonsterCombat.h"
#include "rules/MonsterFixture.h"
#include "ui/HUDComponent.h"

using namespace gametest;
using murkhold::DirectionTypes;
using murkhold::MonsterComponent;
using murkhold::MonsterTypes;
using murkhold::ParentTypes;

namespace {

// A fake wall clock for the melee pause.
MonsterComponent::WallClock::time_point gClock{};
MonsterComponent::WallClock::time_point FakeNow() { return gClock; }

class MonsterTest : public MonsterSceneTest {
public:
    void TearDown() override {
        MonsterComponent::Now = &MonsterComponent::EngineClock;
        MonsterSceneTest::TearDown();
    }
};

} // namespace

TEST_F(MonsterTest, ChoosesItsFirstWayOnTheTwentiethActiveFrameAtAnyFrameRate) {
    for (float dt : {1.0f / 30, 1.0f / 60, 1.0f / 144}) {
        SCOPED_TRACE(dt);
        MonsterComponent* grunt = Spawn(MonsterTypes::Grunt, 5, 0);
        ASSERT_NE(grunt, nullptr);
        grunt->ThinkingRate(20);
        const engine::Vector3 start = grunt->transform().position();
        for (int frame = 1; frame <= 19; ++frame)
            Frame(dt);
        EXPECT_TRUE(grunt->IsThinking());
        EXPECT_EQ(grunt->transform().position().x, start.x);
        Frame(dt);
        EXPECT_FALSE(grunt->IsThinking());
        EXPECT_TRUE(grunt->IsTraveling());
        // Towards the hero, who stands to the west.
        EXPECT_EQ(grunt->DirectionType(), DirectionTypes::West);
        Run(0.5f);
        EXPECT_LT(grunt->transform().position().x, start.x);
        engine::GameObject::Destroy(&grunt->gameObject());
        Frame(dt);
    }
}

TEST_F(MonsterTest, OutOfViewEverythingStandsStill) {
    MonsterComponent* far = Spawn(MonsterTypes::Demon, 25, 0);
    MonsterComponent* near = Spawn(MonsterTypes::Demon, 4, 3);
    ASSERT_TRUE(far && near);
    const engine::Vector3 farStart = far->transform().position();
    Run(0.5f);
    EXPECT_FALSE(far->InView());
    EXPECT_FALSE(far->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_FLOAT_EQ(far->ProjecTileTimer(), 1); // the first shot's second has not begun to run
    EXPECT_FLOAT_EQ(far->Thinking(), far->ThinkingRate());
    EXPECT_EQ(far->transform().position().x, farStart.x);
    EXPECT_TRUE(near->InView());
    EXPECT_TRUE(near->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_LT(near->ProjecTileTimer(), 1);
}

TEST_F(MonsterTest, ShootersAimAlongTheirLineAheadOrBehind) {
    using V = engine::Vector3;
    struct Case {
        DirectionTypes facing;
        V hero;
        float d;
        bool inLine;
    } cases[] = {
        {DirectionTypes::North, {1, -5, 0}, 6, true}, // 5 south and 1 east: behind, but in its column
        {DirectionTypes::North, {6, 0, 0}, 6, false}, // 6 east on its row
        {DirectionTypes::North, {5.9f, 0, 0}, 6, true},   {DirectionTypes::East, {-9, 3, 0}, 6, true},
        {DirectionTypes::West, {0, 6.5f, 0}, 7, true},    {DirectionTypes::West, {0, 7, 0}, 7, false},
        {DirectionTypes::NorthEast, {3, 4, 0}, 6, true}, // a diagonal reaches by distance
        {DirectionTypes::SouthWest, {4, 5, 0}, 6, false}, {DirectionTypes::None, {0, 1, 0}, 6, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonsterComponent::InLine(c.facing, {0, 0, 0}, c.hero, c.d), c.inLine)
            << murkhold::NameOf(c.facing) << " " << c.hero.x << "," << c.hero.y;

    // In the scene: a demon facing north with the hero 5 south and 1 east shoots after its first
    // second; one with the hero 6 east on its row does not.
    MonsterComponent* shooter = Spawn(MonsterTypes::Demon, -1, 5, 1, DirectionTypes::North);
    MonsterComponent* idle = Spawn(MonsterTypes::Demon, -6, 0, 1, DirectionTypes::North);
    for (MonsterComponent* demon : {shooter, idle})
        demon->ThinkingRate(100000); // stays where it is
    Run(0.9f);
    EXPECT_EQ(Shots(ParentTypes::Demon), 0);
    Run(0.2f);
    EXPECT_EQ(Shots(ParentTypes::Demon), 1);
    EXPECT_GT(shooter->ProjecTileTimer(), 2.3f); // started again from its rate (2.5)
    EXPECT_LT(idle->ProjecTileTimer(), 0);       // runs on below zero, waiting for the hero to come in line
}

TEST_F(MonsterTest, SorcererSpellsAndNoHarmWhileUnseen) {
    MonsterComponent* sorcerer = Spawn(MonsterTypes::Sorcerer, 0, 5, 1, DirectionTypes::South);
    ASSERT_NE(sorcerer, nullptr);
    sorcerer->ThinkingRate(100000);
    sorcerer->MeleeDelay(0);
    std::vector<std::pair<bool, float>> spells; // visible or not, and for how long
    float spellStart = 0;
    bool visible = true;
    int shotsWhileUnseen = 0;
    int shots = 0;
    int blowsWhileUnseen = 0;
    float t = 0;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        const int before = Shots(ParentTypes::Sorcerer);
        Frame();
        t += 1.0f / 60;
        const int made = std::max(0, Shots(ParentTypes::Sorcerer) - before);
        shots += made;
        if (!sorcerer->Visible()) {
            shotsWhileUnseen += made;
            const std::int32_t health = hud().Health();
            TouchHero(*sorcerer);
            blowsWhileUnseen += hud().Health() != health;
        }
        if (sorcerer->Visible() != visible) {
            if (frame > 0) spells.emplace_back(visible, t - spellStart);
            visible = sorcerer->Visible();
            spellStart = t;
        }
    }
    ASSERT_GE(spells.size(), 6u);
    for (auto [seen, seconds] : spells) {
        if (seen) {
            const float whole = std::round(seconds);
            EXPECT_TRUE(whole == 2 || whole == 3 || whole == 4) << seconds;
            EXPECT_NEAR(seconds, whole, 0.04f);
        } else {
            EXPECT_NEAR(seconds, 2, 0.04f);
        }
    }
    EXPECT_GT(shots, 0);
    EXPECT_EQ(shotsWhileUnseen, 0);
    EXPECT_EQ(blowsWhileUnseen, 0);
    // Seen, the same touch lands.
    ASSERT_TRUE(RunUntil([&] { return sorcerer->Visible(); }, 5));
    const std::int32_t health = hud().Health();
    TouchHero(*sorcerer);
    EXPECT_LT(hud().Health(), health);
}

TEST_F(MonsterTest, ALobberThrowsAndWalksOnWhileADemonStopsToShoot) {
    MonsterComponent* lobber = Spawn(MonsterTypes::Lobber, 0, 4);
    MonsterComponent* demon = Spawn(MonsterTypes::Demon, 0, -4, 1, DirectionTypes::North);
    for (MonsterComponent* m : {lobber, demon}) {
        m->ThinkingRate(1);
        m->TravelingRate(30); // one long walk
    }
    bool lobberThrew = false, demonShot = false;
    for (int frame = 0; frame < 90 && !(lobberThrew && demonShot); ++frame) {
        const float lobberTravel = lobber->Traveling(), demonTravel = demon->Traveling();
        const int rocks = Rocks(), shots = Shots(ParentTypes::Demon);
        Frame();
        if (Rocks() > rocks) {
            lobberThrew = true;
            EXPECT_LT(lobber->Traveling(), lobberTravel); // its walk went on in that frame
        }
        if (Shots(ParentTypes::Demon) > shots) {
            demonShot = true;
            EXPECT_EQ(demon->Traveling(), demonTravel); // no step in the frame of the shot
        }
    }
    EXPECT_TRUE(lobberThrew);
    EXPECT_TRUE(demonShot);
}

TEST_F(MonsterTest, MeleePauseRunsOnTheWallClockEvenWhileTheGameIsSlowed) {
    gClock = MonsterComponent::WallClock::time_point{} + std::chrono::hours(1000);
    MonsterComponent::Now = &FakeNow;
    engine::Time::timeScale(0.1f);
    MonsterComponent* grunt = Spawn(MonsterTypes::Grunt, 1, 0);
    grunt->MeleeDelay(500);
    const std::int32_t blow =
        Scenes::GameScene::MonsterCombat::ArmouredLoss(grunt->Melee(), hero()->Armour());
    ASSERT_GT(blow, 0);
    int blows = 0;
    for (int step = 0; step < 12; ++step) { // 1.2 s of wall clock, 100 ms apart
        const std::int32_t health = hud().Health();
        TouchHero(*grunt);
        blows += health - hud().Health() == blow;
        gClock += std::chrono::milliseconds(100);
    }
    EXPECT_EQ(blows, 3); // at 0, 500 and 1000 ms

    grunt->MeleeDelay(0); // no pause: every step of contact
    const std::int32_t health = hud().Health();
    for (int step = 0; step < 4; ++step)
        TouchHero(*grunt);
    EXPECT_EQ(health - hud().Health(), 4 * blow);
}

// The clock the game runs on: the engine's unscaled time (simulated in a headless run), so a run
// that goes faster or slower than real time lands the same blows.
TEST_F(MonsterTest, MeleePauseFollowsTheEnginesUnscaledClock) {
    engine::Time::timeScale(0.5f);
    MonsterComponent* grunt = Spawn(MonsterTypes::Grunt, 1, 0);
    grunt->MeleeDelay(500);
    const std::int32_t blow =
        Scenes::GameScene::MonsterCombat::ArmouredLoss(grunt->Melee(), hero()->Armour());
    ASSERT_GT(blow, 0);
    int blows = 0;
    for (int step = 0; step < 12; ++step) { // 1.2 s of unscaled clock, 100 ms apart
        const std::int32_t health = hud().Health();
        TouchHero(*grunt);
        blows += health - hud().Health() == blow;
        engine::Time::BeginFrame(0.1f); // the clock alone: no step that could bring a blow of its own
    }
    EXPECT_EQ(blows, 3); // at 0, 500 and 1000 ms
}

TEST_F(MonsterTest, AMonsterWithNoDirectionDoesNothing) {
    MonsterComponent* demon = Spawn(MonsterTypes::Demon, 0, 3);
    demon->DirectionType(DirectionTypes::None);
    const engine::Vector3 start = demon->transform().position();
    Run(2);
    EXPECT_EQ(demon->transform().position().y, start.y);
    EXPECT_FLOAT_EQ(demon->Thinking(), demon->ThinkingRate());
    EXPECT_EQ(Shots(ParentTypes::Demon), 0);
}

TEST_F(MonsterTest, BlockedOnEverySideItThinksAgain) {
    MonsterComponent* grunt = Spawn(MonsterTypes::Grunt, 5, 0);
    ASSERT_NE(grunt, nullptr);
    grunt->ThinkingRate(20);
    // Eight monsters that never move hem it in (the diagonal ones a little closer, where its
    // corner probes reach).
    for (auto [x, y] : {std::pair{1.0f, 0.0f},
                        {-1.0f, 0.0f},
                        {0.0f, 1.0f},
                        {0.0f, -1.0f},
                        {0.85f, 0.85f},
                        {-0.85f, 0.85f},
                        {0.85f, -0.85f},
                        {-0.85f, -0.85f}})
        Spawn(MonsterTypes::Ghost, 5 + x, y)->DirectionType(DirectionTypes::None);
    for (int frame = 0; frame < 20; ++frame)
        Frame();
    EXPECT_TRUE(grunt->IsThinking());
    EXPECT_FLOAT_EQ(grunt->Thinking(), 20); // every way tried and blocked: it thinks again
    EXPECT_FLOAT_EQ(grunt->Movement().x, MonsterComponent::Infinity.x);
}
