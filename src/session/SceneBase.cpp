/*
 * Looks up the root once, on creation, and stores it for derived controllers; one that overrides
 * Awake must call this version or its root stays null.
 */
#include "session/SceneBase.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "session/ProjectComponent.h"

namespace Scenes {

void SceneBase::Awake() {
    engine::GameObject* project = engine::GameObject::Find(ProjectComponent::ObjectName);
    if (!project) {
        engine::Debug::Log("Cannot find Project GameObject");
        mProject.reset();
        return;
    }
    mProject = project->GetComponent<ProjectComponent>();
}

ProjectComponent* SceneBase::getProject() const { return mProject.get(); }

} // namespace Scenes
