#pragma once
// The game scene's camera follower. The zoom is fixed so every screen shows 9.375 tiles from top to
// bottom; after all frame updates the camera closes 10 % of its distance to the hero and the view
// is recomputed as a rectangle of tile coordinates around the hero (one world unit is one tile).
// Monsters use that rectangle, widened, to decide whether to act; the potion rules use Tilesize.
//
// The tile rectangle counts Tilesize (64) screen pixels per tile, so on screens taller than 600
// pixels it is larger than what is visible. It is zero until a hero first exists and one frame old
// when the monsters read it.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace Scenes::GameScene {

class CameraManagerComponent : public engine::Behaviour {
public:
    const char* TypeName() const override { return "CameraManagerComponent"; }

    // Pixels per tile for all view arithmetic; 64 from creation, whatever the scene says.
    float Tilesize = 64;
    // Finds the hero to follow; searched every frame until it answers. The default takes the
    // object tagged "Hero".
    std::function<engine::GameObject*()> HeroFinder;

    engine::Camera* Camera() const { return mCamera.get(); }
    engine::GameObject* Hero() const { return mHero.get(); }

    // (left, top, right - left, bottom - top): the height is negative, the rectangle runs down from
    // the top edge.
    engine::Rect CameraViewPort() const;
    // The view widened on every side by the camera's pixel size x scale, in tiles.
    engine::Rect CameraScaledViewPort(float xscale, float yscale) const;
    bool ObjectCoordinatesInCameraView(int x, int y) const;
    bool ObjectCoordinatesInScaledCameraView(float xscale, float yscale, int x, int y) const;
    // Draws the rectangle's edges as debug lines for `duration` seconds.
    void DrawViewPort(engine::Rect rect, engine::Color color, float duration) const;

    int LeftTile() const { return mLeftTile; }
    int TopTile() const { return mTopTile; }
    int RightTile() const { return mRightTile; }
    int BottomTile() const { return mBottomTile; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // The orthographic half-height for a screen of that many pixels: 300 / Tilesize on any screen.
    float HalfHeightFor(int screenHeight) const;
    // Recomputes the tile rectangle for a hero at (hx, hy) and the camera's pixel size.
    void ComputeTiles(engine::Vector2 hero, float pixelWidth, float pixelHeight);

private:
    engine::Ref<engine::Camera> mCamera;
    int mLeftTile = 0;
    int mTopTile = 0;
    int mRightTile = 0;
    int mBottomTile = 0;
    engine::Ref<engine::GameObject> mHero;
};

} // namespace Scenes::GameScene
