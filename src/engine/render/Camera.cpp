/*
 * Keeps a camera listed with its engine's render system and converts points between world,
 * viewport and screen. Conversions rest on two rectangles, the pixel area on the output and the
 * visible part of the world, with viewport points as the step between them. Both are worked out
 * anew on each call, so a change of screen size or position takes effect at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

Camera::Camera() { RenderSystem::Install(); }

// The list holds plain pointers, so a camera that is still registered must leave it before it
// dies.
Camera::~Camera() {
    if (mRegistry) mRegistry->RemoveCamera(this);
}

void Camera::Attached() { gameObject().engine().render().AddCamera(this); }
void Camera::Detached() {
    if (mRegistry) mRegistry->RemoveCamera(this);
}

namespace {
bool Showing(const Camera& cam) {
    const GameObject& o = cam.gameObject();
    return cam.enabled() && !o.destroyed() && o.activeInHierarchy();
}
} // namespace

Camera* Camera::main() {
    for (Camera* cam : Engine::Current().render().cameras())
        if (cam->gameObject().CompareTag("MainCamera") && Showing(*cam)) return cam;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* cam : Engine::Current().render().cameras())
        if (Showing(*cam)) out.push_back(cam);
    return out;
}

// mRegistry is left out: it records where this camera itself is listed, not a setting.
void Camera::CopyFrom(const Camera& o) {
    mEnabled = o.mEnabled;
    mOrthographicSize = o.mOrthographicSize;
    mBackground = o.mBackground;
    mRect = o.mRect;
    mDepth = o.mDepth;
    mPixelsPerUnit = o.mPixelsPerUnit;
}

// On an 800 x 600 output, a rect of {0.5, 0, 0.5, 1} gives {400, 0, 400, 600}.
Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {mRect.x * w, mRect.y * h, mRect.width * w, mRect.height * h};
}

int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width + 0.5f); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height + 0.5f); }

// A rectangle without height gives 1, which avoids a division by zero.
float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// With size 5 and aspect 2 at the origin this is {-10, -5, 20, 10}.
Rect Camera::worldView() const {
    Vector3 p = transform().position();
    float halfH = mOrthographicSize, halfW = mOrthographicSize * aspect();
    return {p.x - halfW, p.y - halfH, 2 * halfW, 2 * halfH};
}

// An empty view gives 0 on that axis.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Rect v = worldView();
    Vector3 p = transform().position();
    return {v.width != 0 ? (world.x - v.x) / v.width : 0, v.height != 0 ? (world.y - v.y) / v.height : 0,
            world.z - p.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Rect v = worldView();
    Vector3 p = transform().position();
    return {v.x + viewport.x * v.width, v.y + viewport.y * v.height, p.z + viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 vp = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = pixelRect();
    Vector3 vp{r.width != 0 ? (screen.x - r.x) / r.width : 0, r.height != 0 ? (screen.y - r.y) / r.height : 0,
               screen.z};
    return ViewportToWorldPoint(vp);
}

// Depth 0 puts the origin on the camera's plane; the direction is constant because the projection
// is orthographic.
Camera::Ray Camera::ScreenPointToRay(Vector3 screen) const {
    Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, 0});
    return {origin, {0, 0, 1}};
}

} // namespace engine
