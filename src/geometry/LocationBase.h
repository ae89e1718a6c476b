#pragma once
// Where a scene object's sprite lies: its edges, size, centre, the centres of its edges and its
// corners, worked out afresh on every read from the object's position and the size of its sprite
// renderer's world box. The box is centred on the object's position (sprites have their pivot at
// their centre).
//
// The sprite renderer is looked up once the component has started (at the first read after its
// Start: most tiles of a level are never asked). Before Start, and on an object without a renderer,
// every value that needs it reads 0 (points: the zero vector); the centre is always the object's
// true position.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace murkhold {

class LocationBase : public engine::Behaviour {
public:
    float getLeft() const;
    float getTop() const;
    float getRight() const;
    float getBottom() const;
    float getWidth() const;
    float getHeight() const;
    // (x - w/2, y - h/2, w, h).
    engine::Rect getBounds() const;
    // Left, bottom, right, top: the third and fourth values hold coordinates, not a size.
    engine::Rect getAbsoluteBounds() const;
    engine::Vector2 getCentrePoint() const;
    engine::Vector2 getLeftCentrePoint() const;
    engine::Vector2 getRightCentrePoint() const;
    engine::Vector2 getTopCentrePoint() const;
    engine::Vector2 getBottomCentrePoint() const;
    engine::Vector2 getTopLeftPoint() const;
    engine::Vector2 getTopRightPoint() const;
    engine::Vector2 getBottomLeft() const;
    engine::Vector2 getBottomRight() const;

    const char* TypeName() const override { return "LocationBase"; }

protected:
    LocationBase() = default;

    // The object's sprite renderer, looked up at the first read after Start.
    engine::SpriteRenderer* Renderer() const;

private:
    mutable engine::Ref<engine::SpriteRenderer> mRenderer;
    mutable bool mLookedUp = false;

    // Position and box size; false without a renderer.
    bool Box(engine::Vector2& position, engine::Vector2& size) const;
};

} // namespace murkhold
