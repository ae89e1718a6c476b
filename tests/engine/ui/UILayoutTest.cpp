#include <gtest/gtest.h>

#include <cmath>

#include "UITestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace {
void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}
} // namespace

TEST_F(UITest, CanvasScaleFollowsScreenAgainstReference) {
    struct Case {
        int w, h;
        float match, factor;
    } cases[] = {
        {1920, 1080, 0.5f, 1.0f},
        {1280, 720, 0.5f, 2.0f / 3.0f},
        {3840, 2160, 0.5f, 2.0f},
        {2340, 1080, 0.5f, std::sqrt(2340.0f / 1920.0f)}, // a tall phone: the geometric mean
        {2340, 1080, 1.0f, 1.0f},                         // matched to height
        {2340, 1080, 0.0f, 2340.0f / 1920.0f},            // matched to width
    };
    Canvas* canvas = UI::CreateCanvas();
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        canvas->matchWidthOrHeight(c.match);
        Engine::Current().ui().UpdateLayout();
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f);
        // The canvas covers the screen: its world rectangle is the screen in pixels.
        Rect r = canvas->rectTransform().WorldRect();
        EXPECT_NEAR(r.x, 0, 1e-2f);
        EXPECT_NEAR(r.y, 0, 1e-2f);
        EXPECT_NEAR(r.width, c.w, 1e-2f);
        EXPECT_NEAR(r.height, c.h, 1e-2f);
    }
}

TEST_F(UITest, AnchorsPivotAndSizePlaceElementsOnScreen) {
    Screen::SetSize(1280, 720); // scale 2/3: canvas units x 2/3 = pixels
    Canvas* canvas = UI::CreateCanvas();
    Engine::Current().ui().UpdateLayout();
    const float s = 2.0f / 3.0f;
    struct Case {
        const char* name;
        UIRect rect;
        Rect expected; // canvas units, origin bottom-left
    } cases[] = {
        {"pinned bottom-right", UIRect::At(Anchor::BottomRight, {-20, 20}, {200, 100}),
         Rect(1700, 20, 200, 100)},
        {"pinned top-left", UIRect::At(Anchor::TopLeft, {30, -40}, {100, 50}), Rect(30, 990, 100, 50)},
        {"centred with offset", UIRect::Centered({400, 200}, {100, -50}), Rect(860, 390, 400, 200)},
        {"stretched with margins", UIRect::Fill(10, 20, 30, 40), Rect(10, 20, 1880, 1020)},
        {"top band", UIRect::TopBand(120, 30, 50), Rect(50, 930, 1820, 120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = UI::CreateRect(canvas, c.name, c.rect);
        Rect r = rt->WorldRect();
        EXPECT_NEAR(r.x, c.expected.x * s, 1e-2f);
        EXPECT_NEAR(r.y, c.expected.y * s, 1e-2f);
        EXPECT_NEAR(r.width, c.expected.width * s, 1e-2f);
        EXPECT_NEAR(r.height, c.expected.height * s, 1e-2f);
        EXPECT_NEAR(rt->rect().width, c.expected.width, 1e-3f);
    }
}

TEST_F(UITest, ChildrenFollowParentSizeAndDirectMovesAreKept) {
    Canvas* canvas = UI::CreateCanvas();
    RectTransform* panel = UI::CreateRect(canvas, "Panel", UIRect::Centered({400, 300}));
    RectTransform* fill = UI::CreateRect(panel, "Fill", UIRect::Fill(10));
    RectTransform* corner = UI::CreateRect(panel, "Corner", UIRect::At(Anchor::TopRight, {0, 0}, {50, 50}));
    panel->sizeDelta({600, 300});
    Rect f = fill->WorldRect();
    EXPECT_NEAR(f.x, 960 - 300 + 10, 1e-3f);
    EXPECT_NEAR(f.width, 580, 1e-3f);
    EXPECT_NEAR(corner->WorldRect().xMax(), 960 + 300, 1e-3f);

    // Moving the transform directly (as game code moving an object does) is what anchoredPosition reads.
    corner->transform().Translate({-25, -5, 0});
    ExpectNear(corner->anchoredPosition(), {-25, -5});
    // ... and survives the next layout of the parent.
    panel->sizeDelta({800, 300});
    EXPECT_NEAR(corner->WorldRect().xMax(), 960 + 400 - 25, 1e-3f);

    // Offsets edit the corners of a stretched element.
    fill->offsetMin({40, 40});
    EXPECT_NEAR(fill->WorldRect().x, 960 - 400 + 40, 1e-3f);
    ExpectNear(fill->offsetMin(), {40, 40});
}

TEST_F(UITest, ScreenAndLocalPointConversions) {
    Screen::SetSize(1280, 720);
    Canvas* canvas = UI::CreateCanvas();
    Engine::Current().ui().UpdateLayout();
    // 300 x 150 units centred at canvas (600, 300), i.e. screen (400, 200), pivot at its bottom-left.
    RectTransform* rt = UI::CreateRect(canvas, "Box", UIRect::At(Anchor::BottomLeft, {450, 225}, {300, 150}));
    rt->pivot({0, 0});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {400, 200}, nullptr, local));
    ExpectNear(local, {150, 75}); // the centre, measured from the pivot in canvas units
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {300, 150})); // lower-left corner
    EXPECT_FALSE(
        RectTransformUtility::RectangleContainsScreenPoint(*rt, {500, 250})); // upper-right edge excluded
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {299, 200}));
    // With no camera a world position is a screen point.
    ExpectNear(RectTransformUtility::WorldToScreenPoint(nullptr, rt->transform().position()), {300, 150});
    // A flattened element has no local space.
    rt->transform().localScale({0, 1, 1});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {400, 200}, nullptr, local));
}

// The on-screen joystick's arithmetic, done with the toolkit on a concrete layout: a 400-unit base in
// the lower-left corner with a 300-unit background centred in it, on a 1280 x 720 screen.
TEST_F(UITest, JoystickArithmeticWorksOnCanvasRectangles) {
    Screen::SetSize(1280, 720);
    Canvas* canvas = UI::CreateCanvas();
    Engine::Current().ui().UpdateLayout();
    const float scale = canvas->scaleFactor();
    for (Vector2 basePivot : {Vector2{0, 0}, Vector2{0.5f, 0.5f}}) {
        SCOPED_TRACE(basePivot.x);
        RectTransform* base =
            UI::CreateRect(canvas, "Joystick", UIRect::At(Anchor::BottomLeft, {}, {400, 400}));
        base->pivot(basePivot);
        base->anchoredPosition(
            {100 + 400 * basePivot.x, 100 + 400 * basePivot.y}); // lower-left at (100, 100)
        RectTransform* background = UI::CreateRect(base, "Background", UIRect::Centered({300, 300}));

        // ScreenPointToAnchoredPosition: l - background.anchorMax * base.size + base.pivot * base.size.
        auto toAnchored = [&](Vector2 s) {
            Vector2 l;
            if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*base, s, canvas->worldCamera(), l))
                return Vector2{};
            Vector2 size = base->rect().size();
            Vector2 amax = background->anchorMax(), piv = base->pivot();
            return Vector2{l.x - amax.x * size.x + piv.x * size.x, l.y - amax.y * size.y + piv.y * size.y};
        };
        // Screen (200, 200) is canvas (300, 300): the centre of the base.
        ExpectNear(toAnchored({200, 200}), {0, 0});
        // Screen (240, 180) is canvas (360, 270): 60 right of and 30 below the centre.
        ExpectNear(toAnchored({240, 180}), {60, -30});

        // The drag: c = the background's world position as a screen point (no camera); radius = half
        // its size in canvas units; input = (p - c) / (radius * scale factor).
        Vector2 c = RectTransformUtility::WorldToScreenPoint(nullptr, background->transform().position());
        ExpectNear(c, {200, 200});
        Vector2 radius = background->sizeDelta() * 0.5f;
        Vector2 p{300, 200}; // 100 pixels right = 150 canvas units = one radius
        Vector2 input{(p.x - c.x) / (radius.x * scale), (p.y - c.y) / (radius.y * scale)};
        ExpectNear(input, {1, 0});
        // The knob at input * radius in the background lands on the rim, at the pointer.
        RectTransform* knob = UI::CreateRect(background, "Handle", UIRect::Centered({100, 100}));
        knob->anchoredPosition({input.x * radius.x, input.y * radius.y});
        ExpectNear(Vector2(knob->transform().position()), p);
        GameObject::Destroy(&base->gameObject());
        Frame();
    }
}
