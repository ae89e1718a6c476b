#include "actors/ExitComponent.h"

#include "rules/SceneManagerComponent.h"

namespace murkhold {

void ExitComponent::Awake() {
    EntityComponent::Awake();
    EntityType(EntityTypes::NONE);
}

void ExitComponent::OnTriggerEnter2D(const engine::Collision2D& collision) {
    if (collision.tag != "Hero") return;
    if (auto* controller = SceneManager()) controller->EntityHit(this);
}

} // namespace murkhold
