/*
 * Maps type names to factories that build components from XML. Registration fills one shared map,
 * and Create looks a name up there and runs its factory on the given object. The engine's own
 * types are added once by RegisterEngineComponents.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/RenderingComponents.h"

namespace engine {
namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    // Built on first use, so registering during static initialisation works too.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> f;
    return f;
}
} // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    // A name registered again replaces the earlier factory.
    Factories()[std::move(typeName)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view typeName) {
    return Factories().find(typeName) != Factories().end();
}

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view typeName) {
    auto it = Factories().find(typeName);
    // Points into the map, whose nodes stay in place when other types are added.
    return it == Factories().end() ? nullptr : &it->second;
}

Component* ComponentRegistry::Create(std::string_view typeName, GameObject& obj,
                                     const pugi::xml_node& fields) {
    auto it = Factories().find(typeName);
    if (it == Factories().end()) {
        Debug::LogError("unknown component type " + std::string(typeName));
        return nullptr;
    }
    return it->second(obj, fields);
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    // Names come out sorted, in the map's order.
    for (auto& [k, v] : Factories())
        out.push_back(k);
    return out;
}

// Each engine module adds its registration call here.
void RegisterEngineComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterRenderingComponents();
    RegisterPhysicsComponents();
    AudioSource::RegisterComponent();
}

} // namespace engine
