#include "actors/DoorComponent.h"

#include "rules/SceneManagerComponent.h"

namespace murkhold {

void DoorComponent::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.tag != "Hero") return;
    if (auto* controller = SceneManager()) controller->EntityHit(this);
}

} // namespace murkhold
