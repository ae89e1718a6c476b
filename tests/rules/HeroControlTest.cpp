// The hero under the player's hands in the real game scene: Classic firing gives the walk back when
// fire is let go, and the hero slides round wall corners into corridors one cell wide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "persistence/SettingsState.h"
#include "rules/GameSceneFixture.h"

using namespace gametest;
using engine::Gamepad;
using engine::GamepadButton;
using engine::Key;
using engine::Keyboard;
using engine::Vector2;
using murkhold::ControlTypes;

namespace {

// A hall (rows 3 and 4) with a corridor one cell wide going north from column 4. The hero starts
// on row 4, column 4: world (4, -4); the corridor spans x 3.5 to 4.5.
const std::vector<std::string> kHall = {
    "#########", "####.####", "####.####", "#.......#", "#...@...#", "#########",
};

class HeroControlTest : public GameSceneTest {
public:
    void SetUp() override {
        GameSceneTest::SetUp();
        WriteLevel(1, "Hall", kHall);
    }
    void StartWith(ControlTypes control) {
        StartGame(1);
        root->Settings().ControlType(control);
        Play();
    }
    // Input reported between frames, as the shell does.
    static void Step(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60.0f) {
            Keyboard::NewFrame();
            Gamepad::NewFrame();
            Frame();
        }
    }
    void PlaceHero(Vector2 at) {
        hero()->GetComponent<engine::Rigidbody2D>()->position(at);
        hero()->transform().position({at.x, at.y, 0});
        engine::Physics2D::SyncTransforms();
        Frame();
    }
    Vector2 HeroAt() const { return Vector2(hero()->transform().position()); }
};

} // namespace

TEST_F(HeroControlTest, ClassicFireStandsTheHeroAndLettingGoWalksOnTheWayStillHeld) {
    struct Device {
        const char* name;
        void (*hold)(bool);
        void (*fire)(bool);
    } devices[] = {
        {"keyboard", [](bool on) { on ? Keyboard::Press(Key::Left) : Keyboard::Release(Key::Left); },
         [](bool on) { on ? Keyboard::Press(Key::Space) : Keyboard::Release(Key::Space); }},
        {"gamepad stick",
         [](bool on) {
             Gamepad::Connect("pad");
             Gamepad::SetLeftStickRaw(on ? -1.0f : 0.0f, 0);
         },
         [](bool on) { Gamepad::SetButton(GamepadButton::A, on); }},
    };
    for (const Device& d : devices) {
        SCOPED_TRACE(d.name);
        TearDown();
        SetUp();
        StartWith(ControlTypes::Classic);
        d.hold(true);
        Step(0.3f);
        const Vector2 walking = HeroAt();
        EXPECT_LT(walking.x, 4 - 0.3f);
        d.fire(true);
        Step(0.1f);
        const Vector2 firing = HeroAt();
        Step(0.3f);
        EXPECT_LT(Vector2::Distance(HeroAt(), firing), 0.02f) << "stands while fire is held";
        EXPECT_EQ(hero()->CurrentDirection().DirectionType, murkhold::DirectionTypes::West);
        d.fire(false);
        Step(0.3f);
        EXPECT_LT(HeroAt().x, firing.x - 0.3f) << "walks on once fire is let go";
        EXPECT_EQ(hero()->CurrentDirection().MoveDirection, Vector2(-1, 0));
        // Letting the direction go too stops the hero.
        d.hold(false);
        Step(0.1f);
        const Vector2 stopped = HeroAt();
        Step(0.2f);
        EXPECT_EQ(HeroAt(), stopped);
    }
}

TEST_F(HeroControlTest, CornersWithinAThirdOfACellAreSlidPastAndWallsStillStop) {
    struct Case {
        float x; // where the hero stands on row 4 before walking north
        bool entersCorridor;
    } cases[] = {
        {4.0f, true},  // in line with the corridor
        {4.3f, true},  // the corridor's east corner covers a quarter of the body
        {3.6f, true},  // the west corner, from the other side
        {4.44f, true}, // the corner covers 0.34 of the body
        {4.5f, false}, // 0.4: the body is half past the corridor's wall
        {6.0f, false}, // straight into the wall
    };
    StartWith(ControlTypes::Classic);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        PlaceHero({c.x, -4});
        Keyboard::Press(Key::Up);
        Step(1.5f);
        Keyboard::Release(Key::Up);
        Step(0.1f);
        const Vector2 at = HeroAt();
        if (c.entersCorridor) {
            EXPECT_GT(at.y, -2.2f) << "in the corridor";
            EXPECT_NEAR(at.x, 4.0f, 0.1f + 0.02f);
        } else {
            EXPECT_LT(at.y, -2.8f) << "stopped by the wall";
            EXPECT_NEAR(at.x, c.x, 0.02f) << "not nudged";
        }
    }
}

TEST_F(HeroControlTest, APushTheHeroTookStandingLeavesNoDrift) {
    StartWith(ControlTypes::Modern);
    PlaceHero({4, -4});
    // What a monster walking into the standing hero leaves on its body.
    hero()->GetComponent<engine::Rigidbody2D>()->velocity({1.1f, 0});
    Step(1);
    EXPECT_NEAR(HeroAt().x, 4, 0.05f);
    EXPECT_NEAR(HeroAt().y, -4, 0.05f);
}
