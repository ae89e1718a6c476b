/*
 * Checks the helpers that relate screen pixels and sprites to world units: the area a camera
 * shows, the corner and size of a sprite, and the object under a touch. The screen is set to 800 x
 * 400, so the expected rectangles follow from its 2:1 shape and the camera at (10, 5). Cases
 * without a camera or sprite expect an empty result, not a failure.
 */
#include <gtest/gtest.h>

#include "data/Utilities.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

using namespace murkhold;
using engine::GameObject;
using engine::Rect;

namespace {

class ScreenHelpersTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::SetSize(800, 400); }
    void TearDown() override {
        engine::Engine::Current().Reset();
        engine::Screen::SetSize(1280, 720);
    }
    // A main camera at (10, 5) showing 4 units from bottom to top.
    engine::Camera* Camera() {
        auto* go = GameObject::Create("Main Camera");
        go->tag("MainCamera");
        go->transform().position({10, 5, -10});
        auto* camera = go->AddComponent<engine::Camera>();
        // The size is half the height: 4 units high and, at 2:1, 8 wide, so the view starts at (10
        // - 4, 5 - 2) = (6, 3).
        camera->orthographicSize(2);
        return camera;
    }
};

} // namespace

TEST_F(ScreenHelpersTest, TheWorldAreaIsWhatTheMainCameraShows) {
    EXPECT_EQ(Utilities::ScreenToWorldArea(), Rect()); // no camera
    engine::Camera* camera = Camera();
    EXPECT_EQ(Utilities::ScreenToWorldArea(), Rect(6, 3, 8, 4));
    camera->rect({0.5f, 0, 0.5f, 1}); // the right half of the screen, a 1:1 view
    EXPECT_EQ(Utilities::ScreenToWorldArea(), Rect(8, 3, 4, 4));
}

TEST_F(ScreenHelpersTest, ObjectDimensionsAreTheTopLeftCornerAndSizeOfTheSprite) {
    auto* go = GameObject::Create("Thing");
    go->transform().position({10, 5, 0});
    EXPECT_EQ(Utilities::ObjectDimensions(go), Rect());
    EXPECT_EQ(Utilities::ObjectDimensions(nullptr), Rect());
    // The sprite is 2 x 1 units around (10, 5), so its top left corner is (10 - 1, 5 + 0.5) = (9,
    // 5.5).
    go->AddComponent<engine::SpriteRenderer>()->sprite(SolidSprite(engine::Color::white(), 32, 16));
    EXPECT_EQ(Utilities::ObjectDimensions(go), Rect(9, 5.5f, 2, 1));
}

TEST_F(ScreenHelpersTest, SelectingATouchFindsTheColliderUnderIt) {
    auto* go = GameObject::Create("Target");
    go->transform().position({12, 5, 0});
    go->AddComponent<engine::BoxCollider2D>();
    EXPECT_EQ(Utilities::SelectObject({600, 200}), nullptr); // no camera
    Camera();
    // x 600 of 800 pixels is world x 6 + 8 * 0.75 = 12; y 200 of 400 is world y 5.
    EXPECT_EQ(Utilities::SelectObject({600, 200}), go);
    // Pixel 100 is world x 6 + 8 * 0.125 = 7, well away from the target at 12.
    EXPECT_EQ(Utilities::SelectObject({100, 200}), nullptr);
}
