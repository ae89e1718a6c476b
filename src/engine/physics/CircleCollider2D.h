#pragma once
// A circle collider. Under a non-uniform scale the radius follows the larger of the two scales.
//
// Template attributes (all optional):
//   <CircleCollider2D offsetX="0" offsetY="0" radius="0.5" isTrigger="false" enabled="true"/>
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    const char* TypeName() const override { return "CircleCollider2D"; }
    float radius() const { return mRadius; }
    void radius(float radius);
    Shape shape() const override;

private:
    float mRadius = 0.5f;
};

} // namespace engine
