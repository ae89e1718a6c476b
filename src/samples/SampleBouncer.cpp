#include "samples/SampleBouncer.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/XmlFields.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void SampleBouncer::Start() {
    if (auto* body = GetComponent<Rigidbody2D>()) body->velocity(velocity);
}

void SampleBouncer::FixedUpdate() {
    // Box2D bodies lose speed in contacts; hold the speed steady in the direction of travel.
    auto* body = GetComponent<Rigidbody2D>();
    if (!body) return;
    Vector2 v = body->velocity();
    float speed = velocity.magnitude();
    if (v.magnitude() > 1e-3f) body->velocity(v.normalized() * speed);
}

void SampleBouncer::OnCollisionEnter2D(const Collision2D& collision) {
    auto* body = GetComponent<Rigidbody2D>();
    if (!body) return;
    ++bounces;
    // Turn back along the axis of the hit: away from the contact point.
    Vector2 away = Vector2(transform().position()) - collision.point;
    Vector2 v = velocity;
    if (std::fabs(away.x) > std::fabs(away.y))
        v.x = away.x >= 0 ? std::fabs(v.x) : -std::fabs(v.x);
    else
        v.y = away.y >= 0 ? std::fabs(v.y) : -std::fabs(v.y);
    velocity = v;
    body->velocity(v);
}

void SampleBouncer::Register() {
    ComponentRegistry::Register("SampleBouncer",
                                [](GameObject& obj, const pugi::xml_node& fields) -> Component* {
                                    auto* b = obj.AddComponent<SampleBouncer>();
                                    b->velocity = XmlFields::Vec2(fields, "velocity", b->velocity);
                                    return b;
                                });
}

} // namespace engine
