/*
 * Lets only colliders tagged Hero through to the rules, if any are linked.
 */
#include "actors/DoorComponent.h"

namespace murkhold {

void DoorComponent::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.tag != "Hero") return;
    if (auto* controller = mRules.get()) controller->EntityHit(this);
}

} // namespace murkhold
