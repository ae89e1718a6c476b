/*
 * Checks the camera's conversions between world units and screen pixels, its viewport rectangle
 * and the choice of the main camera. The fixture fixes the screen at 1920 x 1080 so that expected
 * pixels can be worked out by hand. Afterwards it resets the engine, because cameras left behind
 * would be found by the next test's lookups, and puts the screen back to 1280 x 720.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1920, 1080); }
    void TearDown() override {
        Engine::Current().Reset();
        Screen::SetSize(1280, 720);
    }
    Camera* Make(const char* tag, Vector3 at, float size) {
        auto* go = GameObject::Create("Camera");
        go->tag(tag);
        go->transform().position(at);
        auto* c = go->AddComponent<Camera>();
        c->orthographicSize(size);
        return c;
    }
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

} // namespace

TEST_F(CameraTest, ConvertsBetweenWorldAndScreenBothWaysOnAWideScreen) {
    Camera* cam = Make("MainCamera", {10, -5, -10}, 4.6875f);
    // The orthographic size is half the view's height, so the view is 9.375 units high and, at
    // 16:9, about 16.67 wide.
    const float halfW = 4.6875f * 1920.0f / 1080.0f;
    EXPECT_EQ(cam->pixelWidth(), 1920);
    EXPECT_EQ(cam->pixelHeight(), 1080);
    struct Pair {
        Vector3 world, screen;
    };
    // The screen's z is the distance in front of the camera: with the camera at z = -10, world z 0
    // gives 10 and world z 1 gives 11.
    const Pair pairs[] = {
        {{10, -5, 0}, {960, 540, 10}},                     // the camera's centre
        {{10 - halfW, -5 - 4.6875f, 0}, {0, 0, 10}},       // bottom-left corner
        {{10 + halfW, -5 + 4.6875f, 0}, {1920, 1080, 10}}, // top-right corner
        {{11, -4, 1}, {960 + 115.2f, 540 + 115.2f, 11}},   // one tile is 1080 / 9.375 = 115.2 px
    };
    for (const auto& p : pairs) {
        ExpectNear(cam->WorldToScreenPoint(p.world), p.screen);
        ExpectNear(cam->ScreenToWorldPoint(p.screen), p.world);
    }
    // The star field's view: the pixel rectangle's corners in world units.
    Rect px = cam->pixelRect();
    // A screen z of 0 means the camera's own plane, hence the -10 checked below.
    Vector3 lo = cam->ScreenToWorldPoint({px.xMin(), px.yMin(), 0});
    Vector3 hi = cam->ScreenToWorldPoint({px.xMax(), px.yMax(), 0});
    EXPECT_NEAR(hi.x - lo.x, 2 * halfW, 1e-3f);
    EXPECT_NEAR(hi.y - lo.y, 9.375f, 1e-3f);
    EXPECT_NEAR(lo.z, -10, 1e-5f);
    Camera::Ray ray = cam->ScreenPointToRay({960, 540, 0});
    ExpectNear(ray.origin, {10, -5, -10});
    ExpectNear(ray.direction, {0, 0, 1});
}

TEST_F(CameraTest, AViewportRectangleNarrowsThePixelRectangleAndTheView) {
    Camera* cam = Make("MainCamera", {0, 0, -10}, 3);
    cam->rect({0.5f, 0, 0.5f, 1});
    EXPECT_EQ(cam->pixelRect(), Rect(960, 0, 960, 1080));
    EXPECT_NEAR(cam->aspect(), 960.0f / 1080.0f, 1e-6f);
    // The right half starts at pixel 960 and is 960 wide, so its centre is 960 + 480 = 1440.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {1440, 540, 10});
    ExpectNear(cam->ScreenToWorldPoint({960, 1080, 0}), {-3 * 960.0f / 1080.0f, 3, -10});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    Make("Untagged", {}, 5);
    Camera* off = Make("MainCamera", {}, 5);
    off->enabled(false);
    Camera* hidden = Make("MainCamera", {}, 5);
    hidden->gameObject().SetActive(false);
    Camera* first = Make("MainCamera", {}, 5);
    Make("MainCamera", {}, 5);
    EXPECT_EQ(Camera::main(), first);
    // The untagged camera and the last two enabled ones; the disabled and the hidden one are left
    // out.
    EXPECT_EQ(Camera::allCameras().size(), 3u);
    hidden->gameObject().SetActive(true);
    // It was created before first, and that order counts, not the time of activation.
    EXPECT_EQ(Camera::main(), hidden);
}
