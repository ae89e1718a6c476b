#pragma once
// An axis-aligned (in its object's space) box collider.
//
// Template attributes (all optional):
//   <BoxCollider2D offsetX="0" offsetY="0" sizeX="1" sizeY="1" isTrigger="false" enabled="true"/>
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    const char* TypeName() const override { return "BoxCollider2D"; }
    Vector2 size() const { return mSize; }
    void size(Vector2 size);
    Shape shape() const override;

private:
    Vector2 mSize{1, 1};
};

} // namespace engine
