/*
 * Turns the stored, possibly null root into a reference, so callers need no check of their own.
 */
#include "session/SceneComponent.h"

#include <stdexcept>

#include "session/ProjectComponent.h"

namespace Scenes {

ProjectComponent& SceneComponent::Project() const {
    ProjectComponent* project = mProject.get();
    if (!project) throw std::runtime_error("Cannot find Project GameObject");
    return *project;
}

} // namespace Scenes
