#pragma once
// The root of an interface hierarchy, drawn over the world as a screen-space overlay.
//
// Scaling: with ScaleWithScreenSize (the default) the canvas is laid out in reference units: the
// reference resolution is 1920 x 1080 unless set, and the scale factor is
//     2 ^ lerp(log2(screenWidth / referenceWidth), log2(screenHeight / referenceHeight), match)
// with match (matchWidthOrHeight) 0.5 by default: 0 follows the width, 1 the height, 0.5 balances
// both, so a 1280 x 720 screen gets a factor of 2/3 and a 2340 x 1080 phone about 1.1. With
// ConstantPixelSize the factor is `scaleFactor` as set (1: one canvas unit per pixel).
// The canvas object is placed at the centre of the screen with the factor as its scale and a size
// of screen / factor, so world positions of its elements are screen points.
//
// Canvases draw in increasing sortingOrder (equal orders: in the order they were enabled), each
// over the previous. A canvas placed below another one is part of it unless it sets
// overrideSorting, which draws its subtree as a canvas of its own order (an open drop-down list
// uses this to lie over everything).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class GameObject;
class RectTransform;

class Canvas : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    const char* TypeName() const override { return "Canvas"; }

    RenderMode renderMode() const { return RenderMode::ScreenSpaceOverlay; }
    // Overlay canvases have no camera: conversions take a null camera.
    Camera* worldCamera() const { return nullptr; }

    int sortingOrder() const { return mSortingOrder; }
    void sortingOrder(int order) { mSortingOrder = order; }
    bool overrideSorting() const { return mOverrideSorting; }
    void overrideSorting(bool on) { mOverrideSorting = on; }

    ScaleMode uiScaleMode() const { return mScaleMode; }
    void uiScaleMode(ScaleMode m);
    Vector2 referenceResolution() const { return mReferenceResolution; }
    void referenceResolution(Vector2 r);
    float matchWidthOrHeight() const { return mMatch; }
    void matchWidthOrHeight(float m);
    // The factor in use (the root canvas's for a nested one); writing sets the constant factor.
    float scaleFactor() const;
    void scaleFactor(float f);

    // No canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Drawn and hit-tested as a canvas of its own (a root, or nested with overrideSorting).
    bool isSortingRoot() const { return isRootCanvas() || mOverrideSorting; }
    RectTransform& rectTransform() const;

    // The nearest canvas on `obj` or above it; null outside any canvas.
    static Canvas* FindFor(const GameObject& obj);
    // Every enabled canvas, in the order they were enabled.
    static const std::vector<Canvas*>& All();

    // Places a root canvas for the current screen size (the interface system calls this each frame).
    void UpdateRootLayout();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float ComputeScale() const;

    int mSortingOrder = 0;
    bool mOverrideSorting = false;
    ScaleMode mScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 mReferenceResolution{1920, 1080};
    float mMatch = 0.5f;
    float mConstantScale = 1;
    // What the last root layout used; a change lays the canvas out again.
    int mLaidOutWidth = -1, mLaidOutHeight = -1;
    float mLaidOutScale = -1;
    mutable RectTransform* mRect = nullptr;
};

} // namespace engine
