#pragma once
// A behaviour of the sample scene: keeps its rigid body moving at a steady speed and turns it back
// from whatever it runs into, so the physics of the sample can be seen at work.
//
//   <component type="SampleBouncer" velocity="2.5,1.5"/>
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class SampleBouncer : public Behaviour {
public:
    Vector2 velocity{2, 1};
    int bounces = 0;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    const char* TypeName() const override { return "SampleBouncer"; }

    static void Register(); // the template factory
};

} // namespace engine
