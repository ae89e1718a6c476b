// The menus without a mouse: the keys and the game pad move a visible focus through the main menu
// and its settings dialog, press what it is on, open and choose from a list, and go back.
#include "FlowTestSupport.h"
#include "app/MenuScene/MenuSettingsDialogComponent.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::Gamepad;
using engine::GamepadButton;
using engine::Key;

// A free function, because the plain function pointers in Hands are filled outside the fixture,
// where FlowTest's protected helpers can't be reached.
void Frame() { engine::Engine::Current().Frame(1.0f / 60.0f); }

// Holds the key for one frame and runs another with it released, so two taps in a row count as two
// presses. NewFrame follows each change, ahead of the frame that is to see it.
void Tap(Key key) {
    engine::Keyboard::Press(key);
    engine::Keyboard::NewFrame();
    Frame();
    engine::Keyboard::Release(key);
    engine::Keyboard::NewFrame();
    Frame();
}

// The game pad's counterpart of Tap: one frame with the button down, one with it up. Connecting on
// each call spares the tests any set-up.
void Pad(GamepadButton b) {
    Gamepad::Connect("test pad");
    Gamepad::SetButton(b, true);
    Gamepad::NewFrame();
    engine::Keyboard::NewFrame();
    Frame();
    Gamepad::SetButton(b, false);
    Gamepad::NewFrame();
    engine::Keyboard::NewFrame();
    Frame();
}

// The stick pushed one way for a moment, then let go.
void Stick(float x, float yUp) {
    Gamepad::Connect("test pad");
    // The raw vertical axis grows downwards, so the sign is turned here: Stick(0, 1) pushes up by
    // sending -1.
    Gamepad::SetLeftStickRaw(x, -yUp);
    Gamepad::NewFrame();
    Frame();
    Gamepad::SetLeftStickRaw(0, 0);
    Gamepad::NewFrame();
    Frame();
}

// The same moves for either device, so that one test body can walk the menu with both. The members
// are plain function pointers, so the lambdas assigned to them can't capture anything.
struct Hands {
    const char* name;
    void (*down)();
    void (*up)();
    void (*right)();
    void (*left)();
    void (*press)();
    void (*back)();
};

const Hands kKeyboard{"keyboard",
                      [] { Tap(Key::Down); },
                      [] { Tap(Key::Up); },
                      [] { Tap(Key::Right); },
                      [] { Tap(Key::Left); },
                      [] { Tap(Key::Enter); },
                      [] { Tap(Key::Escape); }};
// Down and left go through the direction pad, up and right through the stick, so a single walk
// exercises both ways of moving the focus.
const Hands kPad{"game pad",
                 [] { Pad(GamepadButton::DPadDown); },
                 [] { Stick(0, 1); },
                 [] { Stick(1, 0); },
                 [] { Pad(GamepadButton::DPadLeft); },
                 [] { Pad(GamepadButton::A); },
                 [] { Pad(GamepadButton::B); }};

// Gives "(none)" when there is no navigator or nothing has the focus, so a failed comparison
// prints a readable name.
std::string Focused() {
    engine::FocusNavigator* nav = engine::FocusNavigator::Current();
    engine::Selectable* s = nav ? nav->focused() : nullptr;
    return s ? s->gameObject().name() : std::string("(none)");
}

// A missing FocusFrame or Frame child counts as not shown, and so does a frame whose parent is
// inactive.
bool FrameShown() {
    engine::GameObject* frame = engine::GameObject::Find("FocusFrame");
    frame = frame ? frame->FindChild("Frame") : nullptr;
    return frame && frame->activeInHierarchy();
}

} // namespace

TEST_F(FlowTest, TheKeysAndTheGamePadWalkTheMenuAndItsSettingsDialog) {
    for (const Hands& h : {kKeyboard, kPad}) {
        SCOPED_TRACE(h.name);
        Restart();
        Open("MainMenuScene");
        Frames();
        // Taken anew in each pass, since Restart keeps the data folder. The comparison at the end
        // shows that a choice made in the dialog and then abandoned never reached the file.
        const Bytes before = *Get("Settings.dat");
        EXPECT_EQ(Focused(), "BtnPlay") << "the main button first";
        EXPECT_TRUE(FrameShown());
        h.down();
        EXPECT_EQ(Focused(), "BtnSettings");
        h.right();
        EXPECT_EQ(Focused(), "BtnMapMaker");
        h.left();
        EXPECT_EQ(Focused(), "BtnSettings");
        auto* settings = engine::GameObject::Find("BtnSettings")->GetComponent<engine::Selectable>();
        EXPECT_EQ(settings->currentSelectionState(), engine::Selectable::SelectionState::Highlighted);

        h.press();
        auto* dialog = Find<Scenes::MenuScene::MenuSettingsDialogComponent>();
        ASSERT_TRUE(dialog->IsShown());
        EXPECT_EQ(Focused(), "BtnAccept") << "into the dialog, on its main button";
        // The button that opened the dialog gives up its highlight once the focus has moved
        // inside.
        EXPECT_EQ(settings->currentSelectionState(), engine::Selectable::SelectionState::Normal);
        for (int i = 0; i < 3; ++i)
            h.up();
        EXPECT_EQ(Focused(), "CboControl");

        // The list: into it on the chosen entry, down one, choose; the focus comes back.
        h.press();
        ASSERT_TRUE(dialog->CboControl->IsExpanded());
        EXPECT_EQ(Focused(), "Item 0: Classic");
        h.down();
        EXPECT_EQ(Focused(), "Item 1: Modern");
        h.press();
        EXPECT_FALSE(dialog->CboControl->IsExpanded());
        // The dialog already holds the new choice here, although nothing has been saved; going
        // back below must leave the file alone.
        EXPECT_EQ(dialog->CboControl->value(), 1);
        EXPECT_EQ(Focused(), "CboControl");

        // Back closes the dialog unsaved, and the focus is where it was before it opened.
        h.back();
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_EQ(*Get("Settings.dat"), before);
        EXPECT_EQ(Scene(), "MainMenuScene");
        EXPECT_EQ(Focused(), "BtnSettings");
    }
}

TEST_F(FlowTest, TabWalksInReadingOrderAndTheMouseHidesTheFocus) {
    Open("MainMenuScene");
    Frames();
    const std::vector<std::string> order = {"BtnPlay",     "BtnSettings", "BtnMapMaker",     "BtnWebsite",
                                            "SoundToggle", "MusicToggle", "BtnLevelSelector"};
    // The starting focus is the first entry, so the loop needs one Tab fewer than there are names:
    // six for seven controls. The seventh Tab, after the loop, has to wrap round to BtnPlay.
    std::vector<std::string> seen{Focused()};
    for (std::size_t i = 1; i < order.size(); ++i) {
        // The outer Key is the fixture's helper that presses and releases; before the :: only
        // types and namespaces are looked up, so Key::Tab still means the engine's key.
        Key(Key::Tab);
        seen.push_back(Focused());
    }
    Key(Key::Tab);
    seen.push_back(Focused());
    std::vector<std::string> expected = order;
    expected.push_back("BtnPlay"); // round again
    EXPECT_EQ(seen, expected);
    // Shift stays down over both Tabs, which go back from BtnPlay to BtnLevelSelector and then to
    // MusicToggle.
    engine::Keyboard::Press(Key::LeftShift);
    Key(Key::Tab);
    EXPECT_EQ(Focused(), "BtnLevelSelector") << "back round";
    Key(Key::Tab);
    engine::Keyboard::Release(Key::LeftShift);
    // An ASSERT, because the Space below acts on whatever has the focus and would otherwise press
    // the wrong control.
    ASSERT_EQ(Focused(), "MusicToggle");
    // Space presses too: the focused switch flips.
    auto* music = engine::GameObject::Find("MusicToggle")->GetComponent<engine::Toggle>();
    // Compared with its earlier state, so the test doesn't depend on whether music starts on or
    // off.
    const bool was = music->isOn();
    Key(Key::Space);
    EXPECT_NE(music->isOn(), was);
    // The mouse: no frame until a key is used again.
    engine::PointerInput::Push({engine::PointerEvent::Type::Move, -1, {10, 10}});
    Frames();
    EXPECT_FALSE(FrameShown());
    Key(Key::Down);
    EXPECT_TRUE(FrameShown());
}
