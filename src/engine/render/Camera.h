#pragma once
// An orthographic camera looking down the z axis at the x-y plane (x east, y north). It shows
// 2 x orthographicSize world units from bottom to top and as many across as its pixel rectangle's
// aspect ratio allows. Screen points are pixels with the origin at the bottom-left of the output and
// y up (Screen.h); the z of a screen point is the distance in front of the camera.
//
// The world is drawn at the art's own resolution (pixelsPerUnit art pixels per world unit) into a
// low-resolution layer which is then scaled once to the camera's pixel rectangle, so every art pixel
// on screen has the same size as its neighbours and tiles meet without seams; the layer is offset
// by the fraction of an art pixel the camera stands at, so the view still scrolls smoothly.
// pixelsPerUnit 0 draws every sprite directly at the output resolution instead.
#include <vector>

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RenderSystem;

// Every camera on an object is listed by its engine's render system, in scene order, so that
// finding one does not visit the whole scene.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The first enabled camera (scene order) on an active object tagged "MainCamera"; null when none.
    // Both look through the render system's list of cameras, not the scene.
    static Camera* main();
    // Every enabled camera of an active object, in scene order.
    static std::vector<Camera*> allCameras();

    bool enabled() const { return mEnabled; }
    void enabled(bool on) { mEnabled = on; }
    bool orthographic() const { return true; }
    float orthographicSize() const { return mOrthographicSize; }
    void orthographicSize(float halfHeight) { mOrthographicSize = halfHeight; }
    Color backgroundColor() const { return mBackground; }
    void backgroundColor(Color c) { mBackground = c; }
    // The part of the output the camera draws to, normalised (0..1, origin bottom-left).
    Rect rect() const { return mRect; }
    void rect(Rect normalised) { mRect = normalised; }
    // Cameras draw in ascending depth (then scene order).
    float depth() const { return mDepth; }
    void depth(float d) { mDepth = d; }
    float pixelsPerUnit() const { return mPixelsPerUnit; }
    void pixelsPerUnit(float ppu) { mPixelsPerUnit = ppu < 0 ? 0 : ppu; }

    // The camera's rectangle in screen pixels (origin bottom-left).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // The visible part of the world (x, y = bottom-left).
    Rect worldView() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points are normalised over the pixel rectangle (0..1).
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    struct Ray {
        Vector3 origin;
        Vector3 direction;
    };
    // The ray through a screen point: it starts on the camera's plane and runs straight into the scene
    // (+z).
    Ray ScreenPointToRay(Vector3 screen) const;

    // Takes every setting of another camera (object copies).
    void CopyFrom(const Camera& other);

    const char* TypeName() const override { return "Camera"; }

protected:
    void Attached() override;
    void Detached() override;

private:
    friend class RenderSystem;
    RenderSystem* mRegistry = nullptr; // the render system that lists it
    bool mEnabled = true;
    float mOrthographicSize = 5;
    Color mBackground = Color::black();
    Rect mRect{0, 0, 1, 1};
    float mDepth = 0;
    float mPixelsPerUnit = 16;
};

} // namespace engine
