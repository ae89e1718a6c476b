#pragma once
// The base of the scene controllers that need the application root: when created it finds the scene
// object "Project" and keeps its root component.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Scenes {

class ProjectComponent;

class SceneBase : public engine::Behaviour {
public:
    // Finds the application root; without a "Project" object it logs "Cannot find Project
    // GameObject" and the controller has none.
    void Awake() override;
    // Null when the scene has no application root.
    ProjectComponent* getProject() const;

protected:
    engine::Ref<ProjectComponent> mProject;
};

} // namespace Scenes
