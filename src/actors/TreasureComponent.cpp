/*
 * Marks the entity as TREASURE on waking and reports contacts with the Hero tag through EntityHit.
 */
#include "actors/TreasureComponent.h"

namespace murkhold {

void TreasureComponent::Awake() {
    EntityComponent::Awake();
    EntityType(EntityTypes::TREASURE);
}

void TreasureComponent::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.tag != "Hero") return;
    if (auto* controller = mRules.get()) controller->EntityHit(this);
}

void TreasureComponent::OnTriggerEnter2D(const engine::Collision2D& collision) {
    // Other types ignore trigger contacts, so only a KEY can be reported by both callbacks.
    if (collision.tag != "Hero" || mTreasureType != TreasureTypes::KEY) return;
    if (auto* controller = mRules.get()) controller->EntityHit(this);
}

} // namespace murkhold
