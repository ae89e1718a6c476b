#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"

namespace engine {
namespace {
// The scenes that can be built: registrations, the same for every engine.
std::map<std::string, SceneManager::Builder, std::less<>>& Builders() {
    static std::map<std::string, SceneManager::Builder, std::less<>> builders;
    return builders;
}
// Which scene an engine shows and which it is to show next.
struct State {
    std::string active;
    std::string pending;
    bool hasPending = false;
};
State& S() { return Engine::Current().Service<State>(); }
} // namespace

void SceneManager::Register(std::string name, Builder builder) {
    Builders()[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) { return Builders().find(name) != Builders().end(); }

std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Builders())
        out.push_back(k);
    return out;
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Debug::LogError("no scene named " + std::string(name));
        return false;
    }
    S().pending = std::string(name);
    S().hasPending = true;
    if (!Engine::Current().InFrame()) ProcessPending();
    return true;
}

const std::string& SceneManager::ActiveSceneName() { return S().active; }
bool SceneManager::HasPending() { return S().hasPending; }

void SceneManager::ProcessPending() {
    // A builder may ask for another scene at once; follow the chain a few times at most.
    for (int guard = 0; S().hasPending && guard < 8; ++guard) {
        S().hasPending = false;
        std::string name = S().pending;
        auto it = Builders().find(name);
        if (it == Builders().end()) return;
        Engine& e = Engine::Current();
        e.ClearSceneObjects(false);
        S().active = name;
        Builder b = it->second;
        try {
            b();
        } catch (const std::exception& ex) {
            Debug::LogError("exception while building scene " + name + ": " + ex.what());
        }
        for (auto* sys : e.Systems())
            sys->SceneChanged();
    }
}

} // namespace engine
