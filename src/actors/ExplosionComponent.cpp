#include "actors/ExplosionComponent.h"

#include "engine/core/GameObject.h"
#include "rules/ManagersComponent.h"
#include "rules/SceneManagerComponent.h"

namespace murkhold {

void ExplosionComponent::Initialise(Scenes::GameScene::ManagersComponent* managers) { mManagers = managers; }

void ExplosionComponent::Animation_Finished() { engine::GameObject::Destroy(&gameObject()); }

void ExplosionComponent::OnTriggerEnter2D(const engine::Collision2D& collision) {
    if (collision.tag != "Hero") return;
    auto* managers = mManagers.get();
    if (auto* controller = managers ? managers->SceneManager.get() : nullptr) controller->Explosion_Collision(this);
}

bool ExplosionComponent::OnMessage(std::string_view name) {
    if (name != "Animation_Finished") return false;
    Animation_Finished();
    return true;
}

} // namespace murkhold
