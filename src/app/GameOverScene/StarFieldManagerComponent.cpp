/*
 * Flies stars towards the viewer. Each has a point x, y and a depth z and is drawn at x / z, y /
 * z, so a shrinking depth drives it outwards from the world's origin. Start creates the stars and
 * a set of arrays that share the index of mStars; Update moves every star each frame, and Restart
 * sends one that has left the view back to the starting depth.
 */
#include "app/GameOverScene/StarFieldManagerComponent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"

namespace Scenes::GameOverScene {

float StarFieldManagerComponent::GetRandom(float min, float max) const {
    return engine::Random::Range(min, max);
}

void StarFieldManagerComponent::Start() {
    const int n = NumberOfStars > 0 ? NumberOfStars : 0;
    const size_t count = static_cast<size_t>(n);
    mStars.clear();
    mStars.reserve(count);
    // All six arrays get one entry per star, since Update and Restart index them without a check.
    for (auto* a : {&mScreenX, &mScreenY, &mX, &mY, &mZ, &mVZ})
        a->assign(count, 0.0f);

    // The view's pixel corners are turned into world coordinates, so that star positions can be
    // drawn from this rectangle and tested against it.
    if (engine::Camera* camera = engine::Camera::main()) {
        engine::Rect px = camera->pixelRect();
        engine::Vector3 lower = camera->ScreenToWorldPoint({px.xMin(), px.yMin(), 0});
        engine::Vector3 upper = camera->ScreenToWorldPoint({px.xMax(), px.yMax(), 0});
        mWorldViewPort = engine::Rect(lower.x, lower.y, upper.x - lower.x, upper.y - lower.y);
    }
    if (n == 0) return;

    // One working copy of the template serves as the source of all the stars and is destroyed
    // after the loop.
    engine::GameObject* working = engine::Instantiate(StarTemplate);
    if (!working) {
        // No star art: the field stays empty.
        mX.clear(), mY.clear(), mZ.clear(), mVZ.clear(), mScreenX.clear(), mScreenY.clear();
        return;
    }
    for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        mX[k] = GetRandom(mWorldViewPort.xMin(), mWorldViewPort.xMax());
        mY[k] = GetRandom(mWorldViewPort.yMin(), mWorldViewPort.yMax());
        mZ[k] = StartDepth;
        mVZ[k] = GetRandom(MinSpeed, MaxSpeed);
        engine::GameObject* star = engine::Instantiate(*working);
        star->name("Star - " + std::to_string(i));
        star->SetParent(&gameObject(), true);
        mScreenX[k] = mX[k] / mZ[k];
        mScreenY[k] = mY[k] / mZ[k];
        star->transform().position({mScreenX[k], mScreenY[k], 1});
        mStars.emplace_back(star);
    }
    working->SetActive(false); // not drawn in the frame it takes to go
    engine::GameObject::Destroy(working);
}

void StarFieldManagerComponent::Update() {
    const size_t n = mStars.size();
    for (size_t i = 0; i < n; ++i) {
        // Read before a possible Restart, so the growth below goes by the speed the star moved
        // with in this frame, not by a newly drawn one.
        const float v = mVZ[i];
        // The speed is depth per frame. With x = 4 and a speed of 0.5, depths of 2, 1.5 and 1 put
        // the star at 2, 2.67 and 4: it gains pace as it comes nearer. Only a positive depth is
        // divided by.
        mZ[i] -= v;
        if (mZ[i] > 0) {
            mScreenX[i] = mX[i] / mZ[i];
            mScreenY[i] = mY[i] / mZ[i];
            engine::GameObject* star = mStars[i].get();
            if (!mWorldViewPort.Contains({mScreenX[i], mScreenY[i]})) Restart(static_cast<int>(i));
            if (!star) continue;
            // A star that just started again is drawn at its old, outside point once more; its new
            // place shows from the next frame.
            star->transform().position({mScreenX[i], mScreenY[i], 1});
            engine::Vector3 s = star->transform().localScale();
            star->transform().localScale({s.x + GrowthPerSpeed * v, s.y + GrowthPerSpeed * v, s.z + 1});
        } else {
            mVZ[i] = GetRandom(MinSpeed, MaxSpeed);
        }
    }
}

// Expects a valid index. The scale goes back to 1 because Update keeps adding to it. The screen
// arrays are not touched here; the next Update computes them from the new point.
void StarFieldManagerComponent::Restart(int i) {
    const size_t k = static_cast<size_t>(i);
    mX[k] = GetRandom(mWorldViewPort.xMin(), mWorldViewPort.xMax());
    mY[k] = GetRandom(mWorldViewPort.yMin(), mWorldViewPort.yMax());
    mZ[k] = StartDepth;
    mVZ[k] = GetRandom(MinSpeed, MaxSpeed);
    if (engine::GameObject* star = mStars[k].get()) {
        star->transform().position({mX[k], mY[k], 1});
        star->transform().localScale({1, 1, 1});
    }
}

// Null for an index out of range, and also when the star's object no longer exists.
engine::GameObject* StarFieldManagerComponent::Star(int i) const {
    return i >= 0 && static_cast<size_t>(i) < mStars.size() ? mStars[static_cast<size_t>(i)].get() : nullptr;
}

// Puts a star in a given state and shows it at once: x = 6 at depth 3 is drawn at 2. The depth
// must not be zero, as x and y are divided by it; an index out of range is ignored.
void StarFieldManagerComponent::SetStar(int i, float x, float y, float z, float speed) {
    if (i < 0 || static_cast<size_t>(i) >= mStars.size()) return;
    const size_t k = static_cast<size_t>(i);
    mX[k] = x, mY[k] = y, mZ[k] = z, mVZ[k] = speed;
    mScreenX[k] = x / z, mScreenY[k] = y / z;
    if (engine::GameObject* star = mStars[k].get()) {
        star->transform().position({mScreenX[k], mScreenY[k], 1});
        star->transform().localScale({1, 1, 1});
    }
}

} // namespace Scenes::GameOverScene
