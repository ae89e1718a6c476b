/*
 * Searches the components of the scene object named by ObjectName and returns the first that
 * implements this interface, otherwise null.
 */
#include "rules/ApplicationRoot.h"

#include "platform/GameObject.h"

namespace murkhold {

ApplicationRoot* ApplicationRoot::Find() {
    engine::GameObject* obj = engine::GameObject::Find(ObjectName);
    if (!obj) return nullptr;
    for (const auto& component : obj->components())
        if (auto* root = dynamic_cast<ApplicationRoot*>(component.get())) return root;
    return nullptr;
}

} // namespace murkhold
