/*
 * Sets up an exit on the base record's creation hook and passes on only trigger entries tagged
 * Hero.
 */
#include "actors/ExitComponent.h"

namespace murkhold {

void ExitComponent::Awake() {
    EntityComponent::Awake();
    EntityType(EntityTypes::NONE);
}

void ExitComponent::OnTriggerEnter2D(const engine::Collision2D& collision) {
    if (collision.tag != "Hero") return;
    if (auto* controller = mRules.get()) controller->EntityHit(this);
}

} // namespace murkhold
