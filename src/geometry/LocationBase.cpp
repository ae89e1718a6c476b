/*
 * Derives the edges, corners and size of a sprite's box from two inputs read at the moment of the
 * call, the object's position and its renderer's bounds. The getters that need the size go through
 * Box, and Box through Renderer, so a read that comes too early or finds no renderer fails in one
 * place and falls back to zeros in the same way. Between calls only the outcome of the renderer
 * lookup is kept.
 */
#include "geometry/LocationBase.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace murkhold {

using engine::Rect;
using engine::Vector2;

engine::SpriteRenderer* LocationBase::Renderer() const {
    // Leaving before the flag is touched keeps an early read from using up the single lookup.
    if (!started()) return nullptr;
    if (!mLookedUp) {
        // Set whatever the lookup finds, so an object without a renderer is searched once and not
        // at every read. A renderer added after that is not picked up.
        mLookedUp = true;
        mRenderer = GetComponent<engine::SpriteRenderer>();
    }
    return mRenderer.get();
}

bool LocationBase::Box(Vector2& position, Vector2& size) const {
    const engine::SpriteRenderer* renderer = Renderer();
    if (!renderer) return false;
    position = transform().position();
    const Rect box = renderer->bounds();
    size = {box.width, box.height};
    return true;
}

float LocationBase::getLeft() const {
    Vector2 p, s;
    return Box(p, s) ? p.x - s.x / 2 : 0;
}
float LocationBase::getTop() const {
    Vector2 p, s;
    return Box(p, s) ? p.y + s.y / 2 : 0;
}
float LocationBase::getRight() const {
    Vector2 p, s;
    return Box(p, s) ? p.x + s.x / 2 : 0;
}
float LocationBase::getBottom() const {
    Vector2 p, s;
    return Box(p, s) ? p.y - s.y / 2 : 0;
}
float LocationBase::getWidth() const {
    Vector2 p, s;
    return Box(p, s) ? s.x : 0;
}
float LocationBase::getHeight() const {
    Vector2 p, s;
    return Box(p, s) ? s.y : 0;
}
Rect LocationBase::getBounds() const {
    Vector2 p, s;
    if (!Box(p, s)) return {};
    return {p.x - s.x / 2, p.y - s.y / 2, s.x, s.y};
}
Rect LocationBase::getAbsoluteBounds() const {
    Vector2 p, s;
    if (!Box(p, s)) return {};
    // For a 1 by 2 box at (3, 2) this gives (2.5, 1, 3.5, 3), where getBounds gives (2.5, 1, 1,
    // 2).
    return {p.x - s.x / 2, p.y - s.y / 2, p.x + s.x / 2, p.y + s.y / 2};
}
Vector2 LocationBase::getCentrePoint() const { return transform().position(); }
Vector2 LocationBase::getLeftCentrePoint() const {
    Vector2 p, s;
    return Box(p, s) ? Vector2{p.x - s.x / 2, p.y} : Vector2{};
}
Vector2 LocationBase::getRightCentrePoint() const {
    Vector2 p, s;
    return Box(p, s) ? Vector2{p.x + s.x / 2, p.y} : Vector2{};
}
Vector2 LocationBase::getTopCentrePoint() const {
    Vector2 p, s;
    return Box(p, s) ? Vector2{p.x, p.y + s.y / 2} : Vector2{};
}
Vector2 LocationBase::getBottomCentrePoint() const {
    Vector2 p, s;
    return Box(p, s) ? Vector2{p.x, p.y - s.y / 2} : Vector2{};
}
Vector2 LocationBase::getTopLeftPoint() const {
    Vector2 p, s;
    return Box(p, s) ? Vector2{p.x - s.x / 2, p.y + s.y / 2} : Vector2{};
}
Vector2 LocationBase::getTopRightPoint() const {
    Vector2 p, s;
    return Box(p, s) ? Vector2{p.x + s.x / 2, p.y + s.y / 2} : Vector2{};
}
Vector2 LocationBase::getBottomLeft() const {
    Vector2 p, s;
    return Box(p, s) ? Vector2{p.x - s.x / 2, p.y - s.y / 2} : Vector2{};
}
Vector2 LocationBase::getBottomRight() const {
    Vector2 p, s;
    return Box(p, s) ? Vector2{p.x + s.x / 2, p.y - s.y / 2} : Vector2{};
}

} // namespace murkhold
