/*
 * Runs the hero's shooting and stick steering in the real game scene, frame by frame, on small
 * levels written for the purpose. The fixture writes the levels, and a test then starts the game
 * under a chosen control type before it feeds input through the virtual stick. Shots are followed
 * from outside, by counting live projectiles and by watching when the hero is allowed to fire
 * again. The stick and fire button stay as last set, so a test has to release them itself when it
 * needs the hero to stop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/ExitComponent.h"
#include "actors/ExplosionComponent.h"
#include "actors/ProjectileComponent.h"
#include "engine/render/Animator.h"
#include "persistence/SettingsState.h"
#include "rules/GameSceneFixture.h"

using namespace gametest;
using murkhold::ControlTypes;

namespace {

// The hero faces east with a wall five cells ahead.
const std::vector<std::string> kRange = {
    "##########", "#........#", "#.@....#.#", "#........#", "##########",
};

class HeroFiringTest : public GameSceneTest {
public:
    void SetUp() override {
        GameSceneTest::SetUp();
        WriteLevel(1, "Range", kRange);
        // The exit test leaves level 1 through tile 1, which leads to level 2. Without a file for
        // that level, the game would return to the menu instead of showing the next level dialog.
        WriteLevel(2, "Range again", kRange);
    }
    // The control type is set before Play because the hero does not exist until then, so it plays
    // under that type from its first frame.
    void StartWith(ControlTypes control) {
        StartGame(1);
        root->Settings().ControlType(control);
        Play();
    }
    static int ShotsInFlight() {
        int n = 0;
        // The search can still return an object already marked as destroyed, so those are left out
        // of the count.
        for (auto* shot : engine::GameObject::FindObjectsOfType<murkhold::ProjectileComponent>())
            if (!shot->gameObject().destroyed()) ++n;
        return n;
    }
};

} // namespace

TEST_F(HeroFiringTest, OneShotAtATimeAndTheNextNoSoonerThanTheRateAfterAHit) {
    struct Case {
        ControlTypes control;
        bool walksWhileFiring;
    } cases[] = {{ControlTypes::Classic, false}, {ControlTypes::Modern, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control == ControlTypes::Classic ? "Classic" : "Modern");
        // Each case needs a fresh scene, so the one made by the framework or by the previous case
        // is taken down first.
        TearDown();
        SetUp();
        StartWith(c.control);
        const engine::Vector3 start = hero()->transform().position();
        engine::VirtualStick::Hold({1, 0});
        engine::VirtualStick::Fire(true);
        std::vector<float> shots, hits;
        // Read before the first frame, so that a shot fired in that very frame still shows as a
        // change from allowed to not allowed.
        bool couldFire = hero()->IsFiringAllowed();
        int mostInFlight = 0;
        std::size_t explosions = 0;
        bool heard = false, thrown = false;
        for (float t = 0; t < 3; t += 1.0f / 60.0f) {
            Frame();
            heard = heard || hero()->Audio()->isPlaying();
            thrown = thrown || hero()->Animator()->currentStateName() == "WarriorAttackEast";
            mostInFlight = std::max(mostInFlight, ShotsInFlight());
            const bool can = hero()->IsFiringAllowed();
            // Losing permission to fire marks a shot, and regaining it marks the hit that ended
            // that shot.
            if (couldFire && !can) shots.push_back(t);
            if (!couldFire && can) hits.push_back(t);
            couldFire = can;
            // Peaks are kept because a blast may be gone again by the last frame.
            explosions = std::max(
                explosions, engine::GameObject::FindObjectsOfType<murkhold::ExplosionComponent>().size());
        }
        EXPECT_EQ(mostInFlight, 1);
        ASSERT_GE(shots.size(), 3u);
        // The last shot may still be flying when time runs out, so hits may be one short. The loop
        // below relies on this when it reads hits[i - 1].
        ASSERT_GE(hits.size(), shots.size() - 1);
        // Times are sampled once a frame, so one and a half frames are allowed: 0.3 - 0.025 =
        // 0.275. After a hit at 1.0 the next shot may not come before 1.275.
        for (std::size_t i = 1; i < shots.size(); ++i)
            EXPECT_GE(shots[i] - hits[i - 1], 0.3f - 1.5f / 60) << "shot " << i;
        EXPECT_GE(explosions, 1u); // each hit leaves a blast
        EXPECT_TRUE(heard);        // the hero's own shot sound
        EXPECT_TRUE(thrown);       // and its throw
        EXPECT_NE(hero()->Audio()->clip()->name().find("warriorshot"), std::string::npos);
        const float moved = engine::Vector3::Distance(hero()->transform().position(), start);
        if (c.walksWhileFiring)
            EXPECT_GT(moved, 1.0f);
        else
            EXPECT_LT(moved, 0.05f);
        EXPECT_EQ(hero()->CurrentDirection().DirectionType, murkhold::DirectionTypes::East);
    }
}

TEST_F(HeroFiringTest, AShotClearedWithItsLevelGivesTheHeroItsShotBack) {
    // A long hall: the shot is still flying when the exit animation ends.
    const std::string wall(40, '#'), floor = "#" + std::string(38, '.') + "#";
    // Replaces the short level 1 from SetUp; it must be written before StartWith loads it. All
    // rows are 40 wide.
    WriteLevel(1, "Long hall", {wall, floor, "#.@" + std::string(36, '.') + "#", floor, wall});
    StartWith(ControlTypes::Modern);
    engine::VirtualStick::Fire(true);
    Frame();
    // Fire is held for a single frame, so no second shot can follow and blur the count.
    engine::VirtualStick::Fire(false);
    Frame();
    ASSERT_EQ(ShotsInFlight(), 1);
    ASSERT_FALSE(hero()->IsFiringAllowed());
    // Through the exit while the shot flies: the level and the shot are cleared.
    auto* exit = engine::GameObject::Create("Exit", &controller->gameObject())
                     ->AddComponent<murkhold::ExitComponent>();
    exit->TileNumber(1);
    controller->EntityHit(exit);
    ASSERT_TRUE(RunUntil([&] { return levelDialog().IsShown(); }, 3));
    EXPECT_EQ(ShotsInFlight(), 0);
    Play();
    EXPECT_TRUE(hero()->IsFiringAllowed());
    // The rest of the fire rate first.
    engine::VirtualStick::Fire(true);
    // Slightly longer than the 0.3 fire rate, so the remaining wait fits in with a few frames to
    // spare.
    Run(0.35f);
    EXPECT_EQ(ShotsInFlight(), 1);
}

TEST_F(HeroFiringTest, TheJoystickSteersAndReleasingStopsFacingTheSameWay) {
    StartWith(ControlTypes::Classic);
    // Until the stick is first touched the hero faces east with the blend values (-1, 0).
    EXPECT_EQ(hero()->CurrentDirection().DirectionType, murkhold::DirectionTypes::East);
    EXPECT_EQ(hero()->CurrentDirection().CurrentAnimation, engine::Vector2(-1, 0));
    struct Case {
        engine::Vector2 stick;
        murkhold::DirectionTypes direction;
        engine::Vector2 step;
    } cases[] = {
        {{0, 1}, murkhold::DirectionTypes::North, {0, 1}},
        {{1, -1}, murkhold::DirectionTypes::SouthEast, {1, -1}},
        {{-1, 0}, murkhold::DirectionTypes::West, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(murkhold::NameOf(c.direction)));
        const engine::Vector3 before = hero()->transform().position();
        // The diagonal goes in as about (0.71, -0.71), yet MoveDirection is expected as the whole
        // step (1, -1).
        engine::VirtualStick::Hold(c.stick.normalized());
        Run(0.3f);
        EXPECT_EQ(hero()->CurrentDirection().DirectionType, c.direction);
        EXPECT_EQ(hero()->CurrentDirection().MoveDirection, c.step);
        EXPECT_EQ(hero()->Animator()->currentStateName(),
                  "WarriorWalk" + std::string(murkhold::NameOf(c.direction)));
        const engine::Vector3 moved = hero()->transform().position() - before;
        // The dot product counts only movement along the expected way. A diagonal step has length
        // 1.41, so moving (0.2, -0.2) already gives 0.4.
        EXPECT_GT(moved.x * c.step.x + moved.y * c.step.y, 0.3f);
        engine::VirtualStick::Release();
        // Gives the hero time to come to rest before its position is taken for the exact
        // comparison below.
        Run(0.1f);
        EXPECT_EQ(hero()->CurrentDirection().DirectionType, c.direction);
        EXPECT_EQ(hero()->CurrentDirection().MoveDirection, engine::Vector2(0, 0));
        EXPECT_EQ(hero()->Animator()->currentStateName(),
                  "WarriorIdle" + std::string(murkhold::NameOf(c.direction)));
        const engine::Vector3 still = hero()->transform().position();
        Run(0.2f);
        EXPECT_EQ(hero()->transform().position(), still);
    }
}
