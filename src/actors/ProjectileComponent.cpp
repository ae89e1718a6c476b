/*
 * Turns a compass direction into straight-line motion. Update converts mDirection into mMovement,
 * and FixedUpdate applies that vector scaled by mSpeed, so a changed direction takes effect only
 * once Update has run. A trigger contact is passed to the linked rules without altering the motion
 * here.
 */
#include "actors/ProjectileComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace murkhold {

engine::Vector3 ProjectileComponent::StepOf(DirectionTypes direction) {
    switch (direction) {
    case DirectionTypes::North:
        return {0, 1, 0};
    case DirectionTypes::NorthEast:
        return {1, 1, 0};
    case DirectionTypes::East:
        return {1, 0, 0};
    case DirectionTypes::SouthEast:
        return {1, -1, 0};
    case DirectionTypes::South:
        return {0, -1, 0};
    case DirectionTypes::SouthWest:
        return {-1, -1, 0};
    case DirectionTypes::West:
        return {-1, 0, 0};
    case DirectionTypes::NorthWest:
        return {-1, 1, 0};
    default:
        return {0, 0, 0};
    }
}

// Clears speed and direction, so values set before Awake runs are lost.
void ProjectileComponent::Awake() {
    mSpeed = 0;
    mDirection = DirectionTypes::None;
}

void ProjectileComponent::Update() { mMovement = StepOf(mDirection); }

void ProjectileComponent::FixedUpdate() {
    if (mMovement == engine::Vector3::zero()) return;
    engine::Transform& t = transform();
    // With speed 5 and a fixed step of 0.02, East adds 0.1 to x.
    t.position(t.position() + mMovement * (mSpeed * engine::Time::fixedDeltaTime()));
}

void ProjectileComponent::OnTriggerEnter2D(const engine::Collision2D& collision) {
    auto* controller = mRules.get();
    engine::GameObject* other = collision.gameObject.get();
    if (controller && other) controller->Projectile_Collision(this, other);
}

} // namespace murkhold
