/*
 * Ends a blast on the animation's message and reports a Hero-tagged body entering it.
 */
#include "actors/ExplosionComponent.h"

#include "engine/core/GameObject.h"

namespace murkhold {

void ExplosionComponent::Animation_Finished() { engine::GameObject::Destroy(&gameObject()); }

void ExplosionComponent::OnTriggerEnter2D(const engine::Collision2D& collision) {
    if (collision.tag != "Hero") return;
    if (auto* controller = mRules.get()) controller->Explosion_Collision(this);
}

// True means the message was handled; any other name leaves the blast alone.
bool ExplosionComponent::OnMessage(std::string_view name) {
    if (name != "Animation_Finished") return false;
    Animation_Finished();
    return true;
}

} // namespace murkhold
