#pragma once
// A behaviour of the sample scene: moves its object back and forth between two points, or round a
// circle, at a steady speed, and tells an animator on the object its horizontal speed ("HSpeed").
//
//   <component type="SampleMover" from="2,-3" to="9,-3" speed="2"/>
//   <component type="SampleMover" centre="8,-4" radius="2" speed="1.5"/>
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class SampleMover : public Behaviour {
public:
    enum class Path { Line, Circle };
    Path path = Path::Line;
    Vector2 from, to; // line
    Vector2 centre;   // circle
    float radius = 1;
    float speed = 1; // world units per second

    void Start() override;
    void Update() override;
    const char* TypeName() const override { return "SampleMover"; }

    static void Register(); // the template factory

private:
    float mProgress = 0; // distance along the path
    float mHSpeed = 0;
};

} // namespace engine
