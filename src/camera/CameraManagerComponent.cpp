/*
 * Moves a camera smoothly after a hero object and works out which tiles count as in view. Update
 * finds the hero and sets the zoom; LateUpdate then moves the camera and hands the hero's position
 * and the pixel size to ComputeTiles, which stores four edges. The viewport getters and coordinate
 * tests read those stored edges.
 */
#include "camera/CameraManagerComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace Scenes::GameScene {
namespace {

// Rounds toward zero, so a negative left edge moves inward: -3.25 becomes -3, where a floor would
// give -4.
int TruncateToTile(float value) { return static_cast<int>(std::trunc(static_cast<double>(value))); }

} // namespace

void CameraManagerComponent::Awake() {
    Tilesize = 64;
    mCamera = GetComponent<engine::Camera>();
}

float CameraManagerComponent::HalfHeightFor(int screenHeight) const {
    const float h = static_cast<float>(screenHeight);
    // The height cancels out: 1200 pixels give 1200 / (2 * 64) * 0.5 = 4.6875, the same as 600
    // pixels.
    return h / ((h / 600.0f) * Tilesize) * 0.5f;
}

void CameraManagerComponent::Update() {
    // The reference reads as empty again once its object is gone, so the search then resumes.
    if (!mHero) {
        GameObject* hero = HeroFinder ? HeroFinder() : GameObject::FindWithTag("Hero");
        if (hero) mHero = hero;
    }
    // A zero-sized output (a minimised window) has no height to divide by; keep the last zoom.
    if (engine::Camera* camera = mCamera.get(); camera && Screen::height() > 0)
        camera->orthographicSize(HalfHeightFor(Screen::height()));
}

void CameraManagerComponent::LateUpdate() {
    GameObject* hero = mHero.get();
    if (!hero) return;
    Vector3 target = hero->transform().position();
    // The -10 is added after the blend in each frame, so with a hero at z 0 the depth follows z =
    // 0.9 * z - 10 and settles near -100.
    Vector3 position = Vector3::Lerp(transform().position(), target, 0.1f) + Vector3(0, 0, -10);
    transform().position(position);
    if (engine::Camera* camera = mCamera.get())
        ComputeTiles(target, static_cast<float>(camera->pixelWidth()),
                     static_cast<float>(camera->pixelHeight()));
}

void CameraManagerComponent::ComputeTiles(Vector2 hero, float pixelWidth, float pixelHeight) {
    // A hero at (10.7, 5.2) with 1280 x 720 pixels gives half sizes 10 and 5.625, hence left 0,
    // right 20, top 10 and bottom 0 (from -0.625).
    const float fx = std::floor(hero.x), fy = std::floor(hero.y);
    const float halfWidth = pixelWidth * 0.5f / Tilesize, halfHeight = pixelHeight * 0.5f / Tilesize;
    mLeftTile = TruncateToTile(fx - halfWidth);
    mTopTile = TruncateToTile(fy + halfHeight);
    mRightTile = TruncateToTile(fx + halfWidth);
    mBottomTile = TruncateToTile(fy - halfHeight);
}

Rect CameraManagerComponent::CameraViewPort() const {
    return Rect(static_cast<float>(mLeftTile), static_cast<float>(mTopTile),
                static_cast<float>(mRightTile - mLeftTile), static_cast<float>(mBottomTile - mTopTile));
}

Rect CameraManagerComponent::CameraScaledViewPort(float xscale, float yscale) const {
    const Rect r = CameraViewPort();
    float w = 0, h = 0;
    if (const engine::Camera* camera = mCamera.get()) {
        w = static_cast<float>(camera->pixelWidth()) * xscale / Tilesize;
        h = static_cast<float>(camera->pixelHeight()) * yscale / Tilesize;
    }
    // yMin() holds the upper edge here, so widening adds to it and subtracts from yMax(). Scale
    // 0.5 at 1280 pixels adds 10 tiles per side; without a camera the plain view results.
    const float left = r.xMin() - w, top = r.yMin() + h;
    return Rect(left, top, (r.xMax() + w) - left, (r.yMax() - h) - top);
}

bool CameraManagerComponent::ObjectCoordinatesInCameraView(int x, int y) const {
    // Both edges count as inside, so left 0 and right 20 accept 21 columns.
    return mLeftTile <= x && x <= mRightTile && std::min(mTopTile, mBottomTile) <= y &&
           y <= std::max(mTopTile, mBottomTile);
}

bool CameraManagerComponent::ObjectCoordinatesInScaledCameraView(float xscale, float yscale, int x,
                                                                 int y) const {
    const Rect r = CameraScaledViewPort(xscale, yscale);
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    return r.xMin() <= fx && fx <= r.xMax() && std::min(r.yMin(), r.yMax()) <= fy &&
           fy <= std::max(r.yMin(), r.yMax());
}

void CameraManagerComponent::DrawViewPort(Rect rect, Color color, float duration) const {
    Debug::DrawLine({rect.xMin(), rect.yMin(), 0}, {rect.xMax(), rect.yMin(), 0}, color, duration);
    Debug::DrawLine({rect.xMin(), rect.yMax(), 0}, {rect.xMax(), rect.yMax(), 0}, color, duration);
    Debug::DrawLine({rect.xMin(), rect.yMin(), 0}, {rect.xMin(), rect.yMax(), 0}, color, duration);
    Debug::DrawLine({rect.xMax(), rect.yMin(), 0}, {rect.xMax(), rect.yMax(), 0}, color, duration);
}

} // namespace Scenes::GameScene
