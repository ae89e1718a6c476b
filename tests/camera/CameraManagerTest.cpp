/*
 * Runs the camera manager through whole engine frames and checks the tile rectangle it reports,
 * the zoom it sets for a screen height and the way it glides after the hero. The fixture puts a
 * camera and the manager on one tagged object; a test then places a hero and calls Frame before it
 * reads any values. Screen size is set through a static call and outlives a test, so TearDown puts
 * another size back.
 */
#include <gtest/gtest.h>

#include "camera/CameraManagerComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;
using Scenes::GameScene::CameraManagerComponent;

namespace {

class CameraManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1920, 1080);
        GameObject* obj = GameObject::Create("Main Camera");
        obj->tag("MainCamera");
        obj->AddComponent<Camera>();
        manager = obj->AddComponent<CameraManagerComponent>();
    }
    void TearDown() override {
        Engine::Current().Reset();
        Screen::SetSize(1280, 720);
    }
    static GameObject* Hero(Vector3 at) {
        GameObject* hero = GameObject::Create("Herowarrior");
        hero->tag("Hero");
        hero->transform().position(at);
        return hero;
    }
    static void Frame() { Engine::Current().Frame(1.0f / 60.0f); }

    CameraManagerComponent* manager = nullptr;
};

} // namespace

TEST_F(CameraManagerTest, TileRectangleOnAFullHdScreen) {
    // The rectangle is centred on the hero's rounded tile, not on the camera, which has only begun
    // to move: 10.4 becomes 10 and -5.6 becomes -6. The view is 30 by 16.875 tiles, so x runs from
    // 10 - 15 to 10 + 15.
    Hero({10.4f, -5.6f, 0});
    Frame();
    EXPECT_EQ(manager->LeftTile(), -5);
    EXPECT_EQ(manager->RightTile(), 25);
    EXPECT_EQ(manager->TopTile(), 2);      // -6 + 8.4375, toward zero
    EXPECT_EQ(manager->BottomTile(), -14); // -6 - 8.4375, toward zero
    // The height is negative because y runs from the top edge down to the bottom one: -14 - 2 =
    // -16.
    EXPECT_EQ(manager->CameraViewPort(), Rect(-5, 2, 30, -16));

    // Each factor is a share of the view added on both sides: 30 * 0.1 = 3 and 16.875 * 0.125 =
    // 2.109375. The height used is the unrounded one, as 16 would give 2.
    Rect wide = manager->CameraScaledViewPort(0.1f, 0.125f); // w' = 3, h' = 2.109375
    EXPECT_FLOAT_EQ(wide.xMin(), -8);
    EXPECT_FLOAT_EQ(wide.xMax(), 28);
    EXPECT_FLOAT_EQ(wide.yMin(), 4.109375f);
    EXPECT_FLOAT_EQ(wide.yMax(), -16.109375f);
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {
        {-8, 0, true}, {28, 0, true}, {-9, 0, false}, {29, 0, false},
        {0, 4, true},  {0, 5, false}, {0, -16, true}, {0, -17, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(manager->ObjectCoordinatesInScaledCameraView(0.1f, 0.125f, c.x, c.y), c.inside);
    }
    // The plain view includes its edges and reads y in either order.
    EXPECT_TRUE(manager->ObjectCoordinatesInCameraView(-5, -14));
    EXPECT_TRUE(manager->ObjectCoordinatesInCameraView(25, 2));
    EXPECT_FALSE(manager->ObjectCoordinatesInCameraView(26, 0));
    EXPECT_FALSE(manager->ObjectCoordinatesInCameraView(0, 3));
}

TEST_F(CameraManagerTest, ZoomShowsTheSameTilesOnEveryScreen) {
    for (int height : {480, 600, 720, 1080, 1536}) {
        Screen::SetSize(height * 16 / 9, height);
        Frame();
        EXPECT_FLOAT_EQ(manager->Camera()->orthographicSize(), 4.6875f) << height;
    }
    EXPECT_FLOAT_EQ(manager->Tilesize, 64);
}

TEST_F(CameraManagerTest, EasesTowardsTheHeroAfterTheFrame) {
    Frame();
    // No hero yet: the camera stays and the view is empty.
    EXPECT_EQ(manager->transform().position(), Vector3(0, 0, 0));
    EXPECT_EQ(manager->CameraViewPort(), Rect(0, 0, 0, 0));
    EXPECT_FALSE(manager->ObjectCoordinatesInScaledCameraView(0.1f, 0.125f, 50, 50));

    GameObject* hero = Hero({10, 20, 0});
    // One frame covers a tenth of the way from the origin to (10, 20, -100), in z as well.
    Frame();
    EXPECT_EQ(manager->Hero(), hero);
    Vector3 p = manager->transform().position();
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(p.z, -10);
    // The remaining distance shrinks to 0.9 of itself per frame, so 400 frames leave far less than
    // the tolerances below.
    for (int i = 0; i < 400; ++i)
        Frame();
    p = manager->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-3f);
    EXPECT_NEAR(p.y, 20, 1e-3f);
    EXPECT_NEAR(p.z, -100, 1e-2f);

    // The hero gone: the last rectangle stays.
    Rect last = manager->CameraViewPort();
    GameObject::Destroy(hero);
    Frame();
    Frame();
    EXPECT_EQ(manager->Hero(), nullptr);
    EXPECT_EQ(manager->CameraViewPort(), last);
}
