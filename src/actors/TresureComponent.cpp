/*
 * Marks the entity as TRESURE on waking and hands Hero contacts to the scene manager's EntityHit;
 * without a scene manager the contact is dropped.
 */
#include "actors/TresureComponent.h"

#include "rules/SceneManagerComponent.h"

namespace murkhold {

void TresureComponent::Awake() {
    EntityComponent::Awake();
    EntityType(EntityTypes::TRESURE);
}

void TresureComponent::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.tag != "Hero") return;
    if (auto* controller = SceneManager()) controller->EntityHit(this);
}

void TresureComponent::OnTriggerEnter2D(const engine::Collision2D& collision) {
    // The type test limits this second route to keys.
    if (collision.tag != "Hero" || mTresureType != TresureTypes::KEY) return;
    if (auto* controller = SceneManager()) controller->EntityHit(this);
}

} // namespace murkhold
