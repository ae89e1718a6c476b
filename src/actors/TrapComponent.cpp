/*
 * Forwards collisions with objects tagged Hero to the linked rules, passing itself as source.
 */
#include "actors/TrapComponent.h"

namespace murkhold {

void TrapComponent::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.tag != "Hero") return;
    if (auto* controller = mRules.get()) controller->TrapOrTeleporter_Collision(this);
}

} // namespace murkhold
