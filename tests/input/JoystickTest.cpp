/*
 * Drives a FixedJoystick through the engine's own frame loop and checks what comes out of it.
 * Pointer events are pushed in screen pixels, a frame delivers them, and the tests then read the
 * reported events, the input and the knob's position. The fixture rebuilds the engine, screen and
 * canvas through Make, so table-driven tests start each case from a fresh joystick. Settings go in
 * before the pushes, and results are read after the frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"
#include "input/FixedJoystick.h"

using namespace engine;
using Scenes::GameScene::AxisOptions;
using Scenes::GameScene::DirectionChangedEventArgs;
using Scenes::GameScene::FixedJoystick;
using Scenes::GameScene::Joystick;

namespace {

// What one DirectionChanged event carried, copied out in the handler so that a test can check the
// sequence once the frame is over.
struct Report {
    bool moving;
    Vector2 direction;
};

// A joystick at the centre of the screen: background 200 canvas units across (radius 100).
class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override { Make(1920, 1080); }
    // The engine and the screen size outlive a test, so both are put back for whatever runs next
    // in this process.
    void TearDown() override {
        Engine::Current().Reset();
        Screen::SetSize(1280, 720);
    }
    // Can be called again within a test. The old engine, queued events and held pointers go first,
    // then the new scene is built. The before callback runs once the parts are wired up but ahead
    // of the first frame, so values it stores are there when the joystick sets itself up.
    void Make(int w, int h, const std::function<void(FixedJoystick*)>& before = {}) {
        Engine::Current().Reset();
        // An event left from the previous case would reach the new joystick in its first frame and
        // add a report.
        PointerInput::Clear();
        Engine::Current().ui().CancelPointers();
        Screen::SetSize(w, h);
        reports.clear();
        Canvas* canvas = UI::CreateCanvas();
        RectTransform* root = UI::CreateRect(canvas, "FixedJoystick", UIRect::Centered({200, 200}));
        stick = root->gameObject().AddComponent<FixedJoystick>();
        Image* bg =
            UI::CreatePanel(root, "Background", UIRect::Centered({200, 200}), Color(0.2f, 0.2f, 0.2f));
        Image* knob = UI::CreatePanel(bg, "Handle", UIRect::Centered({50, 50}), Color::white());
        // The knob covers the middle of the background. With it out of the raycast, a press at {0,
        // 1}, which lies inside its 50 by 50 square, lands on the background.
        knob->raycastTarget(false);
        stick->background = &bg->rectTransform();
        stick->handle = &knob->rectTransform();
        stick->DirectionChanged.Subscribe([this](Joystick*, const DirectionChangedEventArgs& e) {
            reports.push_back({e.IsMoving(), e.Direction()});
        });
        if (before) before(stick);
        Frame(); // set-up before the first frame
    }
    static void Frame() { Engine::Current().Frame(1.0f / 60.0f); }
    // Screen point at an offset (canvas units) from the joystick's centre.
    static Vector2 At(Vector2 offset) {
        // Offsets are multiplied by the scale to get pixels, so the same offset means the same
        // deflection at any screen size. The canvas must exist already, so call this after Make.
        float scale = Canvas::All().front()->scaleFactor();
        return Vector2(Screen::width() / 2.0f, Screen::height() / 2.0f) + offset * scale;
    }
    static void Push(PointerEvent::Type t, Vector2 at, int id = 0) { PointerInput::Push({t, id, at}); }
    Vector2 Knob() const { return stick->handle->anchoredPosition(); }

    // Replaced by each Make, so a copy taken before that call must not be used after it.
    FixedJoystick* stick = nullptr;
    std::vector<Report> reports;
};

// The tolerance absorbs rounding from turning canvas units into pixels and back.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

} // namespace

// Input is the drag offset divided by the radius of 100, so {50, -30} reads {0.5, -0.3}. A longer
// offset is cut to length 1: {300, 300} gives {3, 3} and then 0.7071 on both axes. The dead zone
// is compared with that length and does not rescale the rest: 0.1414 is under 0.2 and reads zero,
// while 0.25 stays 0.25.
TEST_F(JoystickTest, DragGivesInputTrimmedByAxesDeadZoneAndClamping) {
    struct Case {
        const char* name;
        int screenW, screenH;
        AxisOptions axes;
        float deadZone, handleRange;
        Vector2 drag;  // canvas units from the centre
        Vector2 input; // expected
    } cases[] = {
        {"inside the rim", 1920, 1080, AxisOptions::Both, 0, 1, {50, -30}, {0.5f, -0.3f}},
        {"twice the radius clamps to the rim", 1920, 1080, AxisOptions::Both, 0, 1, {200, 0}, {1, 0}},
        {"a diagonal past the rim keeps its angle",
         1920,
         1080,
         AxisOptions::Both,
         0,
         1,
         {300, 300},
         {0.70710678f, 0.70710678f}},
        {"inside the dead zone reads zero", 1920, 1080, AxisOptions::Both, 0.2f, 1, {10, 10}, {0, 0}},
        {"just past the dead zone keeps its length",
         1920,
         1080,
         AxisOptions::Both,
         0.2f,
         1,
         {25, 0},
         {0.25f, 0}},
        {"horizontal only drops y", 1920, 1080, AxisOptions::Horizontal, 0, 1, {50, 50}, {0.5f, 0}},
        {"vertical only: straight right is nothing",
         1920,
         1080,
         AxisOptions::Vertical,
         0,
         1,
         {80, 0},
         {0, 0}},
        {"the canvas scale divides screen pixels",
         1280,
         720,
         AxisOptions::Both,
         0,
         1,
         {40, 60},
         {0.4f, 0.6f}},
        {"handle range scales only the knob", 1920, 1080, AxisOptions::Both, 0, 0.5f, {100, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.screenW, c.screenH);
        stick->axisOptions = c.axes;
        stick->DeadZone(c.deadZone);
        stick->HandleRange(c.handleRange);
        // The press makes a report of its own, so the drag's result is reports[1].
        Push(PointerEvent::Type::Down, At({0, 1}));
        Push(PointerEvent::Type::Drag, At(c.drag));
        Frame();
        ASSERT_EQ(reports.size(), 2u);
        // Moving is true even where the expected direction is zero, as for a sideways drag on a
        // vertical stick.
        EXPECT_TRUE(reports[1].moving);
        ExpectNear(reports[1].direction, c.input, "reported direction");
        ExpectNear(stick->Input(), c.input, "input");
        // The knob has already moved when the event is raised: input x radius x handle range.
        ExpectNear(Knob(), c.input * (100 * c.handleRange), "knob");
        EXPECT_LE(stick->Input().magnitude(), 1.0001f);
    }
}

// Both events arrive in one frame and are still reported one by one, in order. The press alone
// sets the direction, with no drag needed.
TEST_F(JoystickTest, PressAndReleaseWithoutMovementReportTwice) {
    Push(PointerEvent::Type::Down, At({30, 40}));
    Push(PointerEvent::Type::Up, At({30, 40}));
    Frame();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[0].moving);
    ExpectNear(reports[0].direction, {0.3f, 0.4f}, "press");
    EXPECT_FALSE(reports[1].moving);
    ExpectNear(reports[1].direction, {0, 0}, "release");
    ExpectNear(Knob(), {0, 0}, "knob re-centred");
    EXPECT_FALSE(stick->Held());
}

// The offset has length 0.2236, below the dead zone of 0.3. Moving tells that the stick is
// pressed, not that it is deflected.
TEST_F(JoystickTest, DeadZonePressReportsMovingWithZeroAndLeavesTheKnobCentred) {
    stick->DeadZone(0.3f);
    Push(PointerEvent::Type::Down, At({20, -10}));
    Frame();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].moving);
    ExpectNear(reports[0].direction, {0, 0}, "direction");
    ExpectNear(Knob(), {0, 0}, "knob");
}

TEST_F(JoystickTest, RangesStoreTheirAbsoluteValue) {
    stick->DeadZone(-0.3f);
    stick->HandleRange(-2);
    EXPECT_FLOAT_EQ(stick->DeadZone(), 0.3f);
    EXPECT_FLOAT_EQ(stick->HandleRange(), 2);
    // The scene's values go through the same rule at set-up.
    Make(1920, 1080, [](FixedJoystick* s) {
        // These go straight into the fields, past the setters, so the values stay negative until
        // the frame at the end of Make.
        s->deadZone = -0.25f;
        s->handleRange = -0.5f;
    });
    EXPECT_FLOAT_EQ(stick->DeadZone(), 0.25f);
    EXPECT_FLOAT_EQ(stick->HandleRange(), 0.5f);
}

// With both axes active the angle decides: {30, 90} is about 18 degrees from up and loses its
// sideways step. With one axis active the angle plays no part: {-10, 80} lies close to up, yet x
// still snaps to -1.
TEST_F(JoystickTest, SnappedAxesReadWholeSteps) {
    struct Case {
        const char* name;
        AxisOptions axes;
        Vector2 drag;
        float horizontal, vertical;
    } cases[] = {
        {"18 degrees from up: no sideways step", AxisOptions::Both, {30, 90}, 0, 1},
        {"72 degrees from up: no vertical step", AxisOptions::Both, {90, 30}, 1, 0},
        {"a diagonal steps both ways", AxisOptions::Both, {-60, -60}, -1, -1},
        {"straight down", AxisOptions::Both, {0, -50}, 0, -1},
        {"one axis only snaps by sign", AxisOptions::Horizontal, {-10, 80}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(1920, 1080);
        stick->axisOptions = c.axes;
        stick->SnapX(true);
        stick->SnapY(true);
        Push(PointerEvent::Type::Down, At(c.drag));
        Frame();
        EXPECT_FLOAT_EQ(stick->Horizontal(), c.horizontal);
        EXPECT_FLOAT_EQ(stick->Vertical(), c.vertical);
        EXPECT_EQ(stick->Direction(), Vector2(c.horizontal, c.vertical));
    }
    // Without snapping the axes read the input as it is.
    Make(1920, 1080);
    // The same drag as the first case above. Its length, about 0.95, is under 1, so clamping
    // leaves it alone.
    Push(PointerEvent::Type::Down, At({30, 90}));
    Frame();
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.3f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.9f);
}

TEST_F(JoystickTest, ScreenPointsBecomePositionsAgainstTheBackgroundAnchor) {
    // The joystick's own rectangle has its pivot at the centre and the background is anchored at the
    // centre: a point 30 right of the centre sits 30 right of the anchor.
    Vector2 p = stick->ScreenPointToAnchoredPosition(At({30, -20}));
    // Different sizes and signs on x and y would reveal swapped or flipped axes.
    ExpectNear(p, {30, -20}, "centred");
}
