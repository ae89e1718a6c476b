/*
 * Feeds hand-made SDL events through the event router and checks what the pointer, keyboard and
 * text classes report; the gamepad and the virtual stick are set directly, without the router. A
 * helper builds an event, the fixture's router turns it into engine state, and the test reads that
 * state back through static calls. Pointer and text events queue up until TakeAll empties them,
 * while key and button changes are read after a NewFrame call.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TextInput.h"
#include "engine/input/VirtualStick.h"
#include "engine/sdl/SdlEventRouter.h"

using namespace engine;

namespace {

// Positions are window coordinates, before the router scales them. The default which of 0 stands
// for an ordinary mouse, in contrast to SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}
// SDL gives touch positions as fractions of the window from 0 to 1, with y growing downwards. The
// finger id may be any number; the router maps it to a small pointer id.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// A non-zero repeat marks a key-down that was sent because the key is still held.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode sc, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

struct Expected {
    PointerEvent::Type type;
    int id;
    float x, y;
};
// Empties the queue, so a second call in the same test sees only newer events. The ASSERT on the
// size leaves this helper before the indexing could run out of range; the calling test itself goes
// on.
void ExpectEvents(const std::vector<Expected>& expected) {
    auto events = PointerInput::TakeAll();
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].type, expected[i].type) << "event " << i;
        EXPECT_EQ(events[i].pointerId, expected[i].id) << "event " << i;
        EXPECT_FLOAT_EQ(events[i].position.x, expected[i].x) << "event " << i;
        EXPECT_FLOAT_EQ(events[i].position.y, expected[i].y) << "event " << i;
    }
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A high-DPI window: 640 x 360 in window coordinates, drawn at 1280 x 720 pixels.
        router.SetSizes(640, 360, 1280, 720);
    }
    SdlEventRouter router;
};

} // namespace

TEST_F(InputTest, MouseBecomesPointerMinusOneInOutputPixelsFromTheBottomLeft) {
    using T = PointerEvent::Type;
    router.Handle(MouseMotion(10, 20));
    router.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    router.Handle(MouseMotion(110, 60));
    router.Handle(MouseButton(SDL_MOUSEBUTTONUP, 320, 360));
    // Window positions double, and y is turned round within the 720 output rows: (100, 50) becomes
    // (200, 720 - 100) = (200, 620), and the bottom edge 360 becomes 0. A motion is a Move while
    // the button is up and a Drag while it is held.
    ExpectEvents(
        {{T::Move, -1, 20, 680}, {T::Down, -1, 200, 620}, {T::Drag, -1, 220, 600}, {T::Up, -1, 640, 0}});

    // SDL's mouse copies of touches and other buttons are not pointers.
    router.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    router.Handle(MouseMotion(110, 60, SDL_TOUCH_MOUSEID));
    router.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_BUTTON_RIGHT));
    ExpectEvents({});
}

TEST_F(InputTest, EachFingerIsItsOwnPointer) {
    using T = PointerEvent::Type;
    // Left thumb on the joystick, right thumb on the fire button, at the same time.
    router.Handle(Finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f));
    // Finger 501 already holds id 0, so this one gets 1 and keeps it after 501 lifts.
    router.Handle(Finger(SDL_FINGERDOWN, 777, 0.75f, 0.25f));
    router.Handle(Finger(SDL_FINGERMOTION, 501, 0.3f, 0.5f));
    router.Handle(Finger(SDL_FINGERUP, 501, 0.3f, 0.5f));
    router.Handle(Finger(SDL_FINGERDOWN, 900, 0.0f, 1.0f)); // takes the freed id
    router.Handle(Finger(SDL_FINGERUP, 777, 0.75f, 0.25f));
    // Fractions are scaled to the output size and y is turned round: (0.75, 0.25) gives (960, 720
    // - 180) = (960, 540), and 0.3 across gives 0.3 * 1280 = 384.
    ExpectEvents({{T::Down, 0, 320, 360},
                  {T::Down, 1, 960, 540},
                  {T::Drag, 0, 384, 360},
                  {T::Up, 0, 384, 360},
                  {T::Down, 0, 0, 0},
                  {T::Up, 1, 960, 540}});

    // Losing the focus ends every held pointer where it was.
    router.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    // Drops the queued Down event but not the knowledge of which pointers are held; the releases
    // expected below depend on that.
    PointerInput::Clear();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    router.Handle(focus);
    // The mouse was held at window (10, 10), which is (20, 700) in the output, and finger 900
    // still held id 0 at (0, 0). Finger 777 had lifted before, so id 1 gets no second Up.
    ExpectEvents({{T::Up, -1, 20, 700}, {T::Up, 0, 0, 0}});
}

TEST_F(InputTest, KeysAreHeldPressedAndReleasedPerFrame) {
    router.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
    Keyboard::NewFrame();
    EXPECT_TRUE(Keyboard::GetKey(Key::W));
    EXPECT_TRUE(Keyboard::GetKeyDown("w"));
    // A repeat must not count as a new press, or a held key would fire GetKeyDown again and again.
    router.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, 0, 1)); // auto-repeat
    Keyboard::NewFrame();
    EXPECT_TRUE(Keyboard::GetKey(Key::W));
    EXPECT_FALSE(Keyboard::GetKeyDown(Key::W));
    router.Handle(KeyEvent(SDL_KEYUP, SDL_SCANCODE_W));
    Keyboard::NewFrame();
    EXPECT_FALSE(Keyboard::GetKey(Key::W));
    EXPECT_TRUE(Keyboard::GetKeyUp(Key::W));

    // Down and up between two frames: seen as pressed and released, never as held.
    router.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    router.Handle(KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE));
    Keyboard::NewFrame();
    EXPECT_TRUE(Keyboard::GetKeyDown(Key::Space));
    EXPECT_TRUE(Keyboard::GetKeyUp(Key::Space));
    EXPECT_FALSE(Keyboard::GetKey(Key::Space));

    // The shell's own keys.
    EXPECT_EQ(router.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11)),
              SdlEventRouter::Action::ToggleFullscreen);
    EXPECT_EQ(router.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT)),
              SdlEventRouter::Action::ToggleFullscreen);
    Keyboard::NewFrame();
    // The two shortcuts were used up by the router, so the game must not see their keys as
    // pressed.
    EXPECT_FALSE(Keyboard::GetKeyDown(Key::F11));
    EXPECT_FALSE(Keyboard::GetKeyDown(Key::Enter));

    // An overlay blocks the game's view of the keyboard.
    router.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    Keyboard::NewFrame();
    // The press was taken in before the block, so blocking works on reading: GetKeyDown hides the
    // key while RawKeyDown still shows it.
    Keyboard::SetBlocked(true);
    EXPECT_FALSE(Keyboard::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Keyboard::RawKeyDown(Key::Escape));
    // The block is shared state and would otherwise carry over into later tests.
    Keyboard::SetBlocked(false);
}

TEST_F(InputTest, KeyNames) {
    struct Case {
        const char* name;
        Key key;
    };
    for (Case c : {Case{"Up", Key::Up},
                   {"LEFT", Key::Left},
                   {"w", Key::W},
                   {"Space", Key::Space},
                   {"esc", Key::Escape},
                   {"Escape", Key::Escape},
                   {"Return", Key::Enter},
                   {"enter", Key::Enter},
                   {"F1", Key::F1},
                   {"f12", Key::F12},
                   {"0", Key::Num0},
                   {"9", Key::Num9}}) {
        EXPECT_EQ(Keyboard::FromName(c.name), c.key) << c.name;
        // Name need not give back the same spelling, as "esc" and "Escape" share a key, so the
        // round trip is compared by key.
        EXPECT_EQ(Keyboard::FromName(Keyboard::Name(c.key)), c.key) << c.name;
    }
    // "F13" and "10" lie just past the accepted ranges F1 to F12 and 0 to 9.
    for (const char* bad : {"", "F13", "10", "Unknown", "Spacebar"})
        EXPECT_FALSE(Keyboard::FromName(bad)) << bad;
}

TEST_F(InputTest, TypedTextReachesOnlyAStartedInput) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "ab");
    // Text that comes before Start is dropped and not kept for later: after Start only the second
    // copy arrives.
    router.Handle(text);
    EXPECT_TRUE(TextInput::TakeAll().empty());

    TextInput::Start();
    router.Handle(text);
    router.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE));
    // Unlike a pressed key on the keyboard, a repeat counts here, so a held Backspace goes on
    // deleting.
    router.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, 0, 1)); // held: repeats
    router.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
    auto events = TextInput::TakeAll();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, TextInputEvent::Type::Text);
    EXPECT_EQ(events[0].text, "ab");
    EXPECT_EQ(events[1].type, TextInputEvent::Type::Backspace);
    EXPECT_EQ(events[2].type, TextInputEvent::Type::Backspace);
    EXPECT_EQ(events[3].type, TextInputEvent::Type::Enter);
}

TEST_F(InputTest, GamepadStickHasARadialDeadZoneAndPointsUp) {
    Gamepad::Reset();
    Gamepad::deadZone(0.25f);
    struct Case {
        float x, yDown, ex, ey;
    };
    // Past the dead zone the length is stretched to start from 0: (0.625 - 0.25) / (1 - 0.25) =
    // 0.5. The pair (0.15, -0.15) has a length of about 0.212, inside the circle of 0.25. The pair
    // (1, 1) has length 1.414 and is cut to 1, which leaves 0.7071 on each axis. Raw y points
    // down, so its sign is turned.
    for (Case c : {Case{0.2f, 0.0f, 0, 0},
                   {0.15f, -0.15f, 0, 0},
                   {1, 0, 1, 0},
                   {0.625f, 0, 0.5f, 0},
                   {0, -1, 0, 1},
                   {0, 1, 0, -1},
                   {1, 1, 0.70710678f, -0.70710678f}}) {
        Gamepad::SetLeftStickRaw(c.x, c.yDown);
        Vector2 v = Gamepad::leftStick();
        EXPECT_NEAR(v.x, c.ex, 1e-4f) << c.x << "," << c.yDown;
        EXPECT_NEAR(v.y, c.ey, 1e-4f) << c.x << "," << c.yDown;
    }
    Gamepad::SetButton(GamepadButton::DPadLeft, true);
    Gamepad::SetButton(GamepadButton::A, true);
    Gamepad::NewFrame();
    EXPECT_EQ(Gamepad::dpad(), Vector2(-1, 0));
    EXPECT_TRUE(Gamepad::GetButtonDown(GamepadButton::A));
    // Disconnecting lets go of the held A button and centres the stick, which was last set to (1,
    // 1); the release shows after the next NewFrame.
    Gamepad::Disconnect();
    Gamepad::NewFrame();
    EXPECT_TRUE(Gamepad::GetButtonUp(GamepadButton::A));
    EXPECT_EQ(Gamepad::leftStick(), Vector2());
    Gamepad::Reset();
}

TEST_F(InputTest, VirtualStickCompassDirections) {
    EXPECT_EQ(VirtualStick::FromCompass("n"), Vector2(0, 1));
    EXPECT_EQ(VirtualStick::FromCompass("W"), Vector2(-1, 0));
    auto se = VirtualStick::FromCompass("SE");
    ASSERT_TRUE(se);
    // A diagonal has length 1 as well, not the 1.414 of the plain sum of two directions.
    EXPECT_NEAR(se->magnitude(), 1.0f, 1e-5f);
    EXPECT_GT(se->x, 0);
    EXPECT_LT(se->y, 0);
    EXPECT_FALSE(VirtualStick::FromCompass("NNE"));
    // The length of 3 is not kept: direction() gives a vector of length 1.
    VirtualStick::Hold({0, 3});
    EXPECT_TRUE(VirtualStick::held());
    EXPECT_EQ(VirtualStick::direction(), Vector2(0, 1));
    VirtualStick::Release();
    EXPECT_FALSE(VirtualStick::held());
    VirtualStick::Reset();
}
