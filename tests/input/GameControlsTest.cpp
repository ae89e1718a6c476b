// The game scene's controls as laid out by the canvas builder: the keys and pads steer the joystick
// onto the right anchor, fire holds the button, and two fingers work at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/Vocabulary.h"
#include "engine/input/InputDevices.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "input/DesktopControlsComponent.h"
#include "ui/GameCanvasFixture.h"

using namespace engine;
using murkhold::DirectionTypes;
using Scenes::GameScene::ButtonPressedChangedEventArgs;
using Scenes::GameScene::DesktopControlsComponent;
using Scenes::GameScene::DirectionChangedEventArgs;
using Scenes::GameScene::GameButtonComponent;
using Scenes::GameScene::Joystick;

namespace {

// Records what the joystick and the fire button report, in order, so tests can compare whole
// sequences and notice events that are repeated or absent. Each direction event adds one entry to
// moves and one to chosen, which keeps the two in step.
class GameControlsTest : public GameCanvasTest {
protected:
    void SetUp() override {
        GameCanvasTest::SetUp();
        ui.joystick->DirectionChanged.Subscribe([this](Joystick*, const DirectionChangedEventArgs& e) {
            moves.push_back(e.IsMoving());
            // What the game's handler does: the anchor nearest to the knob.
            auto* anchor = ui.joystick->NearestAnchor();
            // A release is recorded as None, as is a movement for which no anchor was found.
            chosen.push_back(e.IsMoving() && anchor ? anchor->Direction.DirectionType : DirectionTypes::None);
        });
        ui.fireButton->PressedChanged.Subscribe(
            [this](GameButtonComponent*, const ButtonPressedChangedEventArgs& e) {
                fire.push_back(e.Pressed());
            });
        Frame();
    }
    // Holds exactly these keys for the next frame (keys held before and still wanted stay down).
    void Hold(std::initializer_list<Key> keys) {
        // Only differences from the last call are sent, so a key in both lists is never released
        // and pressed again. That is what lets tests tell holding on from a new press.
        std::vector<Key> now(keys);
        for (Key k : held)
            if (std::find(now.begin(), now.end(), k) == now.end()) Keyboard::Release(k);
        for (Key k : now)
            if (std::find(held.begin(), held.end(), k) == held.end()) Keyboard::Press(k);
        held = now;
        // The key changes must be taken in by the keyboard's new frame before the engine's frame
        // reads them.
        Keyboard::NewFrame();
        Frame();
    }

    // Carries the keys from one Hold to the next; pressing keys directly on Keyboard bypasses it.
    std::vector<Key> held;
    std::vector<bool> moves;
    std::vector<DirectionTypes> chosen;
    std::vector<bool> fire;
};

} // namespace

TEST_F(GameControlsTest, KeyCombinationsPickTheAnchorOfTheirDirection) {
    struct Case {
        std::initializer_list<Key> keys;
        DirectionTypes expected; // None: the keys cancel out and nothing is steered
    } cases[] = {
        {{Key::Up}, DirectionTypes::North},
        {{Key::Up, Key::Right}, DirectionTypes::NorthEast},
        {{Key::D}, DirectionTypes::East},
        {{Key::Down, Key::D}, DirectionTypes::SouthEast},
        {{Key::S}, DirectionTypes::South},
        {{Key::S, Key::A}, DirectionTypes::SouthWest},
        {{Key::Left}, DirectionTypes::West},
        {{Key::W, Key::Left}, DirectionTypes::NorthWest},
        {{Key::Up, Key::Down}, DirectionTypes::None},
        {{Key::Left, Key::Right, Key::Up}, DirectionTypes::North},
        {{Key::W, Key::Up, Key::D}, DirectionTypes::NorthEast},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.expected));
        // Lets go of the previous case's keys first, and only then are the records cleared, so
        // that release does not count in this case.
        Hold({});
        moves.clear();
        chosen.clear();
        Hold(c.keys);
        if (c.expected == DirectionTypes::None) {
            // Keys that cancel out raise no event at all, not even one that says "not moving".
            EXPECT_TRUE(moves.empty());
            continue;
        }
        // Two keys pressed together make one event with the combined direction, not one for each
        // key.
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_TRUE(moves[0]);
        EXPECT_EQ(chosen[0], c.expected);
        // Holding on steers nothing new; letting go releases the joystick.
        Hold(c.keys);
        EXPECT_EQ(moves.size(), 1u);
        Hold({});
        ASSERT_EQ(moves.size(), 2u);
        EXPECT_FALSE(moves[1]);
        // The release has to bring the input itself back to zero as well as report it.
        EXPECT_EQ(ui.joystick->Input(), Vector2::zero());
    }
}

TEST_F(GameControlsTest, KeyDirectionCombinesOppositeKeysToNothing) {
    // The arguments are up, down, left and right. Opposite keys add up to 0 on their axis, and the
    // other axis is unaffected: up, down and left together give (-1, 0).
    EXPECT_EQ(DesktopControlsComponent::KeyDirection(true, false, false, true), Vector2(1, 1));
    EXPECT_EQ(DesktopControlsComponent::KeyDirection(true, true, true, false), Vector2(-1, 0));
    EXPECT_EQ(DesktopControlsComponent::KeyDirection(true, true, true, true), Vector2(0, 0));
}

TEST_F(GameControlsTest, PadsAndTheAutomationStickSteerTheSameWay) {
    Gamepad::Connect("Test pad");
    Gamepad::SetButton(GamepadButton::DPadDown, true);
    Gamepad::SetButton(GamepadButton::DPadLeft, true);
    Gamepad::NewFrame();
    Frame();
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen.back(), DirectionTypes::SouthWest);
    // The directional pad is let go before the stick is tilted, so that only the stick can account
    // for the next direction.
    Gamepad::SetButton(GamepadButton::DPadDown, false);
    Gamepad::SetButton(GamepadButton::DPadLeft, false);
    // This points about 77 degrees clockwise from north, so East is nearer than NorthEast.
    Gamepad::SetLeftStickRaw(0.9f, -0.2f); // right and a little up (raw y is down)
    Gamepad::NewFrame();
    Frame();
    EXPECT_EQ(chosen.back(), DirectionTypes::East);
    // The stick is still tilted when the pad goes away. Losing the pad must count as letting go,
    // or the hero would walk on.
    Gamepad::Disconnect();
    Gamepad::NewFrame();
    Frame();
    EXPECT_FALSE(moves.back());

    VirtualStick::Hold(*VirtualStick::FromCompass("NW"));
    Frame();
    EXPECT_EQ(chosen.back(), DirectionTypes::NorthWest);
    VirtualStick::Release();
    Frame();
    EXPECT_FALSE(moves.back());
}

// Holding over two frames must give one press and one release, for the keys and for the
// automation's fire alike, which makes four entries in all.
TEST_F(GameControlsTest, FireKeysPressAndReleaseTheFireButtonOnce) {
    Hold({Key::Space});
    Hold({Key::Space});
    Hold({});
    VirtualStick::Fire(true);
    Frame();
    Frame();
    VirtualStick::Fire(false);
    Frame();
    EXPECT_EQ(fire, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(ui.fireButton->Pressed());
}

TEST_F(GameControlsTest, KeysSteerNothingWhileADialogIsOpen) {
    // What the keys do in the dialog (Space presses its focused button) is the navigator's, tested
    // with the dialogs; here only the hero's controls count.
    ui.navigator->enabled(false);
    // Opens the exit dialog, during which neither steering nor firing may get through.
    ui.canvasManager->BtnExit_Click();
    Hold({Key::Up, Key::Space});
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(fire.empty());
    // The Space held while the dialog closes (it may have pressed its button) is no shot until it
    // is let go.
    ui.exitDialog->BtnClose_Click();
    // Up starts to steer as soon as the dialog is closed, although it was held all along; only the
    // fire key has to be let go first.
    Hold({Key::Up, Key::Space});
    EXPECT_TRUE(fire.empty());
    // Drops Space while Up stays down. The next call is then a fresh press and fires.
    Hold({Key::Up});
    Hold({Key::Up, Key::Space});
    // Opening a dialog lets go of what the keys held.
    ui.canvasManager->Settings_Click();
    // No key changed here: Up and Space are still down, so the final false in both records comes
    // from the dialog that opened.
    Frame();
    EXPECT_EQ(moves, (std::vector<bool>{true, false}));
    EXPECT_EQ(fire, (std::vector<bool>{true, false}));
}

TEST_F(GameControlsTest, EscapeAsksToLeave) {
    int asked = 0;
    ui.desktopControls->ExitRequested.Subscribe([&] { ++asked; });
    Hold({Key::Escape});
    Hold({Key::Escape}); // still held: asked once
    EXPECT_EQ(asked, 1);
}

TEST_F(GameControlsTest, TwoFingersHoldTheJoystickAndTapFire) {
    Vector2 centre = Where("FixedJoystick");
    Vector2 fireAt = Where("BtnFire");
    // Half the joystick's size is the distance from its centre to its edge; the finger positions
    // below are given in parts of it.
    const float reach = Scenes::GameScene::GameCanvasBuilder::JoystickSize / 2;
    // Halfway out on both axes, so the press alone already steers NorthEast, before any drag.
    Push(PointerEvent::Type::Down, 0, centre + Vector2(reach, reach) * 0.5f);
    Frame();
    Push(PointerEvent::Type::Drag, 0, centre + Vector2(reach, 0));
    Push(PointerEvent::Type::Down, 1, fireAt);
    Frame();
    Push(PointerEvent::Type::Up, 1, fireAt);
    Frame();
    // The stick is still held towards the east while fire was tapped.
    EXPECT_EQ(fire, (std::vector<bool>{true, false}));
    EXPECT_TRUE(ui.joystick->Held());
    // Fire adds nothing here. The press and the drag each changed the direction, giving two
    // entries, and the drag to the edge brings the input to its full length of 1.
    EXPECT_EQ(chosen, (std::vector<DirectionTypes>{DirectionTypes::NorthEast, DirectionTypes::East}));
    EXPECT_NEAR(ui.joystick->Input().x, 1.0f, 1e-4f);
    Push(PointerEvent::Type::Up, 0, centre + Vector2(reach, 0));
    Frame();
    // Changing direction while held reports moving again, hence two times true before the release.
    EXPECT_EQ(moves, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(ui.joystick->Held());
}

TEST_F(GameControlsTest, TheTouchControlsShowForFingersAndTheirKnobFollowsTheKeysAndTheStick) {
    auto alpha = [](Component* c) { return CanvasGroup::EffectiveAlpha(c->gameObject()); };
    auto potionY = [] {
        return GameObject::Find("BtnBluePotion")->GetComponent<RectTransform>()->anchoredPosition().y;
    };
    auto knob = [&] { return ui.joystick->handle->anchoredPosition(); };
    struct Case {
        const char* how;
        bool touchScreen;
        // A plain function pointer, so the lambdas in the table cannot capture anything and act on
        // the static device state alone.
        void (*use)();
        bool shown;
    } cases[] = {
        {"desktop, nothing used yet", false, [] {}, false},
        {"a touch screen, nothing used yet", true, [] {}, true},
        {"a finger", false,
         [] {
             PointerInput::Push({PointerEvent::Type::Down, 0, {5, 5}});
         },
         true},
        {"a touch screen, then a key", true, [] { Keyboard::Press(Key::Up); }, false},
        {"a touch screen, then the pad", true,
         [] {
             Gamepad::Connect("pad");
             Gamepad::SetLeftStickRaw(1, 0);
         },
         false},
    };
    // The potions' height in the latest case where the controls were shown. It is still 0 in the
    // first case, which has nothing to compare with and skips the check.
    float raised = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case needs a newly built canvas, since the last device used decides what is shown.
        // The fixture's own records are members and are not emptied by this, so they must not be
        // counted here.
        TearDown();
        SetUp();
        InputDevices::touchScreen(c.touchScreen);
        c.use();
        // Every device gets its new frame, whichever one the case used, before the controls decide
        // in Frame.
        Keyboard::NewFrame();
        Gamepad::NewFrame();
        Frame();
        EXPECT_EQ(ui.touchControls->Shown(), c.shown);
        EXPECT_EQ(alpha(ui.joystick) > 0, c.shown);
        EXPECT_EQ(alpha(ui.fireButton) > 0, c.shown);
        // Hidden, the potions drop into the fire button's corner.
        if (c.shown) {
            raised = potionY();
        } else if (raised != 0) {
            // Both potion buttons move down when the fire button is hidden; a drop of more than
            // 100 units rules out rounding or a small shift.
            EXPECT_LT(potionY(), raised - 100);
        }
        // Key, stick and touch screen setting are static and would outlive the canvas, so each
        // case puts them back, even those it did not use.
        Keyboard::Release(Key::Up);
        Gamepad::SetLeftStickRaw(0, 0);
        InputDevices::touchScreen(false);
    }
    // Shown, the knob goes where the keys and the stick steer.
    TearDown();
    SetUp();
    InputDevices::touchScreen(true);
    Frame();
    ASSERT_TRUE(ui.touchControls->Shown());
    Hold({Key::Right});
    // The knob moves as if a finger had dragged it, to the right and with y near 0.
    EXPECT_GT(knob().x, 20);
    EXPECT_NEAR(knob().y, 0, 1);
    Hold({});
    EXPECT_EQ(knob(), Vector2::zero());
    Gamepad::Connect("pad");
    Gamepad::SetLeftStickRaw(0, 1); // down
    Gamepad::NewFrame();
    Frame();
    // Raw stick y grows downwards while canvas y grows upwards, so a raw 1 has to come out
    // negative.
    EXPECT_LT(knob().y, -20);
    // A hidden stick still takes a finger, which brings it back.
    InputDevices::touchScreen(false);
    Gamepad::SetLeftStickRaw(0, 0);
    // A key used without a touch screen hides the controls, which sets up the hidden stick for the
    // finger below.
    Keyboard::Press(Key::Up);
    Keyboard::NewFrame();
    Frame();
    Keyboard::Release(Key::Up);
    ASSERT_FALSE(ui.touchControls->Shown());
    // The stick can still be located while it is hidden, because it is transparent and not
    // inactive.
    auto at = PointerInput::Locate(ui.joystick->gameObject());
    ASSERT_TRUE(at);
    // 60 units right of the centre, still on the stick, so the press both takes hold of it and
    // shows the controls again.
    PointerInput::Push({PointerEvent::Type::Down, 0, *at + Vector2(60, 0)});
    Keyboard::NewFrame();
    Frame();
    EXPECT_TRUE(ui.touchControls->Shown());
    EXPECT_TRUE(ui.joystick->Held());
    // Lifts the finger so that no press is left open when the test ends.
    PointerInput::Push({PointerEvent::Type::Up, 0, *at + Vector2(60, 0)});
    Frame();
}

TEST_F(GameControlsTest, PotionAndSettingsKeysAskOnlyDuringPlay) {
    std::vector<std::string> asked;
    ui.desktopControls->PotionRequested.Subscribe(
        [&](bool blue) { asked.push_back(blue ? "blue" : "orange"); });
    ui.desktopControls->SettingsRequested.Subscribe([&] { asked.push_back("settings"); });
    // Press and release each get a frame of their own; without the second, the button would stay
    // down and a later tap would not be a new press.
    auto tapPad = [&](GamepadButton b) {
        Gamepad::Connect("pad");
        Gamepad::SetButton(b, true);
        Gamepad::NewFrame();
        Frame();
        Gamepad::SetButton(b, false);
        Gamepad::NewFrame();
        Frame();
    };
    Hold({Key::Q});
    Hold({});
    Hold({Key::Num2});
    Hold({});
    tapPad(GamepadButton::X);
    tapPad(GamepadButton::Y);
    // Asking for the settings opens the dialog, and nothing can be asked while one is open. That
    // is why it is closed again before the pad's Back button is tried.
    Hold({Key::Tab});
    Hold({});
    EXPECT_TRUE(ui.settingsDialog->IsShown()) << "the builder opens the settings for it";
    ui.canvasManager->SettingsClose_Click();
    tapPad(GamepadButton::Back);
    EXPECT_TRUE(ui.settingsDialog->IsShown());
    ui.canvasManager->SettingsClose_Click();
    // Q and X ask for blue, 2 and Y for orange, Tab and Back for the settings, each once per
    // press.
    EXPECT_EQ(asked, (std::vector<std::string>{"blue", "orange", "blue", "orange", "settings", "settings"}));
    asked.clear();
    // With the exit dialog open, the potion and settings keys must stay silent, so the emptied
    // list stays empty.
    ui.canvasManager->BtnExit_Click();
    Hold({Key::E});
    Hold({Key::Tab});
    Hold({});
    EXPECT_TRUE(asked.empty());
}
