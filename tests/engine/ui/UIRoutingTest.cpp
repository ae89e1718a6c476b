/*
 * Plays the part of fingers and a mouse and checks which control receives each press, drag,
 * release and click. Tests build a canvas, queue pointer events with Push or Tap, then look at
 * counters raised by click handlers, at the log a Stick keeps, or at a button's selection state.
 * Queued events are delivered when a frame runs, so expectations have to follow Frame; Tap and
 * TapObject run it themselves. ButtonScene supplies the usual target, whose centre is (960, 540)
 * on the 1920 x 1080 screen.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace {

// A control in the manner of the on-screen joystick: takes presses and drags, records them.
class Stick : public Behaviour, public PointerHandler {
public:
    std::vector<std::string> log;
    bool OnPointerDown(PointerEventData& e) override { return Note("down", e); }
    bool OnDrag(PointerEventData& e) override { return Note("drag", e); }
    bool OnPointerUp(PointerEventData& e) override { return Note("up", e); }

private:
    // Positions are cut to whole pixels so that entries compare as plain text, for example "drag 0
    // 250,200". All three handlers report the event as handled by returning true.
    bool Note(const char* what, const PointerEventData& e) {
        log.push_back(std::string(what) + " " + std::to_string(e.pointerId) + " " +
                      std::to_string(static_cast<int>(e.position.x)) + "," +
                      std::to_string(static_cast<int>(e.position.y)));
        return true;
    }
};

// Bare pointers into the current engine's scene. Fresh starts a new engine, so a Scene taken
// before it must not be used afterwards.
struct Scene {
    Canvas* canvas;
    Button* button;
};

// A button at the centre of the screen.
Scene ButtonScene() {
    Scene s;
    s.canvas = UI::CreateCanvas();
    s.button = UI::CreateButton(s.canvas, "BtnUnder", "Under", UIRect::Centered({300, 120}));
    return s;
}

} // namespace

TEST_F(UITest, DialogGroupStopsPointersOnlyWhileShown) {
    // A dialog over a button: a full-screen background image inside the dialog's canvas group.
    struct Case {
        float alpha;
        bool blocks;
        bool reachesButton;
    } cases[] = {
        {1, true, false}, // shown: the dialog takes the press
        {0, false, true}, // hidden: it lets the press through
        {0, true, false}, // see-through but blocking still takes it
        {1, false, true}, // visible but not blocking lets it through
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.alpha) + (c.blocks ? " blocking" : " not blocking"));
        // SetUp runs once per test, not once per case. Without a new scene here the dialogs and
        // buttons of earlier cases would still be stacked over the same point.
        Fresh();
        Scene s = ButtonScene();
        int clicks = 0;
        s.button->onClick.Subscribe([&] { ++clicks; });
        CanvasGroup* dialog = UI::CreateDialog(s.canvas, "Dialog", {800, 600}, "Title");
        // Filling the dialog gives the press something to land on; the point tapped below is the
        // centre of both the button and the screen.
        UI::CreatePanel(dialog, "Background", UIRect::Fill(0), Color(0, 0, 0, 0.5f));
        dialog->alpha(c.alpha);
        dialog->blocksRaycasts(c.blocks);
        Tap({960, 540});
        EXPECT_EQ(clicks, c.reachesButton ? 1 : 0);
    }
}

TEST_F(UITest, ShowAndHideOfADialogSwitchesBlocking) {
    Scene s = ButtonScene();
    int clicks = 0;
    s.button->onClick.Subscribe([&] { ++clicks; });
    // Created after the button, so it lies above it, and it starts out shown, as the first tap
    // proves by not reaching the button.
    CanvasGroup* overlay = UI::CreateOverlay(s.canvas, "CanvasBackground", Color(0, 0, 0, 0.6f), true);
    Tap({960, 540});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(overlay->IsShown());
    overlay->Hide();
    EXPECT_FALSE(overlay->IsShown());
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    // Almost opaque is not enough: code that fades an overlay in must end on exactly 1 before
    // IsShown reports true.
    overlay->alpha(0.99f);
    EXPECT_FALSE(overlay->IsShown()); // shown means exactly opacity 1
}

TEST_F(UITest, NonBlockingParentGroupMakesItsButtonsNoTargets) {
    Scene s = ButtonScene();
    int under = 0, over = 0;
    s.button->onClick.Subscribe([&] { ++under; });
    // The holder is a later sibling of the first button, so the button inside it covers that one
    // exactly and takes the first tap.
    RectTransform* holder = UI::CreateRect(s.canvas, "Holder", UIRect::Fill(0));
    auto* group = holder->gameObject().AddComponent<CanvasGroup>();
    UI::CreateButton(holder, "BtnOver", "Over", UIRect::Centered({300, 120}))->onClick.Subscribe([&] {
        ++over;
    });
    Tap({960, 540});
    EXPECT_EQ(over, 1);
    // The flag sits on the parent, yet it takes the child button out of routing. The second tap
    // falls through to the covered button, so each counter ends at 1.
    group->blocksRaycasts(false);
    Tap({960, 540});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);
}

TEST_F(UITest, TopmostTargetWinsAcrossSiblingsAndCanvases) {
    Canvas* low = UI::CreateCanvas("Low", 5);
    Canvas* high = UI::CreateCanvas("High", 10);
    // Holds the name of the last button clicked. Each tap overwrites it, so one string tells which
    // of two overlapping buttons won.
    std::string hit;
    // Created first but on the canvas with the higher order: on top.
    UI::CreateButton(high, "BtnHigh", "High", UIRect::Centered({300, 120}, {200, 0}))->onClick.Subscribe([&] {
        hit = "high";
    });
    UI::CreateButton(low, "BtnLow", "Low", UIRect::Centered({300, 120}, {200, 0}))->onClick.Subscribe([&] {
        hit = "low";
    });
    UI::CreateButton(low, "BtnFirst", "A", UIRect::Centered({300, 120}, {-200, 0}))->onClick.Subscribe([&] {
        hit = "first";
    });
    UI::CreateButton(low, "BtnSecond", "B", UIRect::Centered({300, 120}, {-200, 0}))->onClick.Subscribe([&] {
        hit = "second";
    });
    // The offset of 200 from the screen centre puts the first pair at 960 + 200 = 1160 and the
    // second pair at 960 - 200 = 760.
    Tap({1160, 540});
    EXPECT_EQ(hit, "high");
    Tap({760, 540});
    EXPECT_EQ(hit, "second"); // the later sibling is drawn over the earlier one
    // Order 0 is now below the 5 of the other canvas, so the same point changes hands without any
    // button being moved or created again.
    high->sortingOrder(0);
    Tap({1160, 540});
    EXPECT_EQ(hit, "low");
    // A press on the button's label goes to the button.
    Button* labelled =
        UI::CreateButton(low, "BtnLabel", "Label", UIRect::At(Anchor::BottomLeft, {0, 0}, {300, 120}));
    int clicks = 0;
    labelled->onClick.Subscribe([&] { ++clicks; });
    // Turns the label into a possible hit of its own, lying over the button. The click must still
    // reach the button that owns the label.
    labelled->gameObject().FindChild("Text")->GetComponent<Text>()->raycastTarget(true);
    // The button spans (0, 0) to (300, 120) from the bottom left corner, so this is its middle,
    // where the label is.
    Tap({150, 60});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, TwoFingersDriveTwoControlsAtOnce) {
    Scene s = ButtonScene();
    int clicks = 0;
    s.button->onClick.Subscribe([&] { ++clicks; });
    RectTransform* pad =
        UI::CreateRect(s.canvas, "Joystick", UIRect::At(Anchor::BottomLeft, {0, 0}, {400, 400}));
    pad->gameObject().AddComponent<Image>()->color(Color(1, 1, 1, 0.2f));
    auto* stick = pad->gameObject().AddComponent<Stick>();

    // Finger 0 holds the stick and moves; finger 1 taps the button meanwhile.
    Push(PointerEvent::Type::Down, 0, {200, 200});
    Push(PointerEvent::Type::Drag, 0, {250, 200});
    Push(PointerEvent::Type::Down, 1, {960, 540});
    Frame();
    Push(PointerEvent::Type::Drag, 0, {260, 230});
    Push(PointerEvent::Type::Up, 1, {960, 540});
    // Finger 0 wanders over the button: its drags still go to the stick, and no click comes of it.
    Push(PointerEvent::Type::Drag, 0, {960, 540});
    Frame();
    EXPECT_EQ(clicks, 1);
    // A pointer keeps the target it pressed until it is released, wherever it moves. Finger 1 was
    // released in this frame, so it has no target any more.
    EXPECT_EQ(Engine::Current().ui().PressTarget(0), &pad->gameObject());
    EXPECT_EQ(Engine::Current().ui().PressTarget(1), nullptr);
    Push(PointerEvent::Type::Up, 0, {960, 540});
    Frame();
    EXPECT_EQ(clicks, 1);
    // Finger 1 leaves no entry, and drags queued within one frame arrive separately and in the
    // order they were pushed, not merged into the last one.
    std::vector<std::string> expected = {"down 0 200,200", "drag 0 250,200", "drag 0 260,230",
                                         "drag 0 960,540", "up 0 960,540"};
    EXPECT_EQ(stick->log, expected);
}

TEST_F(UITest, ClickNeedsReleaseOverTheControlAndAUsableButton) {
    Scene s = ButtonScene();
    int clicks = 0;
    s.button->onClick.Subscribe([&] { ++clicks; });
    // Pressed, dragged off and released elsewhere: no click.
    Push(PointerEvent::Type::Down, -1, {960, 540});
    Push(PointerEvent::Type::Drag, -1, {100, 100});
    Push(PointerEvent::Type::Up, -1, {100, 100});
    Frame();
    EXPECT_EQ(clicks, 0);
    // The right mouse button does not click.
    Tap({960, 540}, -2);
    EXPECT_EQ(clicks, 0);
    // Two separate switches can disable the button: its own flag and that of a canvas group on it.
    // Each is turned off alone, with the other on, and the last tap shows that the click returns
    // once both are on.
    s.button->interactable(false);
    Tap({960, 540});
    s.button->interactable(true);
    auto* group = s.button->gameObject().AddComponent<CanvasGroup>();
    group->interactable(false);
    Tap({960, 540});
    EXPECT_EQ(clicks, 0);
    group->interactable(true);
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, MouseHoverHighlightsAndPressShowsPressed) {
    Scene s = ButtonScene();
    // Hovering needs a move without a press, sent with the mouse's pointer id -1.
    Push(PointerEvent::Type::Move, -1, {960, 540});
    Frame();
    EXPECT_TRUE(s.button->IsHighlighted());
    EXPECT_EQ(s.button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    Push(PointerEvent::Type::Down, -1, {960, 540});
    Frame();
    EXPECT_EQ(s.button->currentSelectionState(), Selectable::SelectionState::Pressed);
    // The pressed look is the pressed sprite.
    auto* image = s.button->gameObject().GetComponent<Image>();
    EXPECT_TRUE(image->overrideSprite() == s.button->spriteState().pressedSprite);
    Push(PointerEvent::Type::Up, -1, {960, 540});
    // The release alone would leave the mouse hovering over the button. Moving away in the same
    // frame ends the highlight too, so no override sprite remains.
    Push(PointerEvent::Type::Move, -1, {10, 10});
    Frame();
    EXPECT_FALSE(s.button->IsHighlighted());
    EXPECT_FALSE(image->overrideSprite());
}

TEST_F(UITest, LocatorFindsControlsByNameAndAFaultyHandlerIsContained) {
    Scene s = ButtonScene();
    auto at = PointerInput::Locate(s.button->gameObject());
    ASSERT_TRUE(at.has_value());
    EXPECT_FLOAT_EQ(at->x, 960);
    EXPECT_FLOAT_EQ(at->y, 540);
    GameObject* loose = GameObject::Create("NotOnACanvas");
    EXPECT_FALSE(PointerInput::Locate(*loose).has_value());

    int clicks = 0;
    // The exception must not leave the frame: it ends up in the log, and TapObject returns
    // normally. LogCapture has to exist before the tap to see the message.
    s.button->onClick.Subscribe([] { throw std::runtime_error("broken handler"); });
    LogCapture log;
    TapObject(GameObject::Find("BtnUnder"));
    EXPECT_TRUE(log.Contains("broken handler"));
    // An inactive control has no location, even though it still exists and sits on a canvas.
    s.button->gameObject().SetActive(false);
    EXPECT_FALSE(PointerInput::Locate(s.button->gameObject()).has_value());
    s.button->gameObject().SetActive(true);
    // Removes the throwing handler, so the final count depends on the new handler alone and shows
    // that the button still works after the failure.
    s.button->onClick.Clear();
    s.button->onClick.Subscribe([&] { ++clicks; });
    TapObject(&s.button->gameObject());
    EXPECT_EQ(clicks, 1);
}
