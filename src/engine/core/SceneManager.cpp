#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"

namespace engine {
namespace {
struct State {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::string active;
    std::string pending;
    bool hasPending = false;
};
State& S() {
    static State s;
    return s;
}
} // namespace

void SceneManager::Register(std::string name, Builder builder) { S().builders[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) { return S().builders.find(name) != S().builders.end(); }

std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : S().builders) out.push_back(k);
    return out;
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Debug::LogError("no scene named " + std::string(name));
        return false;
    }
    S().pending = std::string(name);
    S().hasPending = true;
    if (!Engine::Instance().InFrame()) ProcessPending();
    return true;
}

const std::string& SceneManager::ActiveSceneName() { return S().active; }
bool SceneManager::HasPending() { return S().hasPending; }

void SceneManager::ProcessPending() {
    // A builder may ask for another scene at once; follow the chain a few times at most.
    for (int guard = 0; S().hasPending && guard < 8; ++guard) {
        S().hasPending = false;
        std::string name = S().pending;
        auto it = S().builders.find(name);
        if (it == S().builders.end()) return;
        Engine& e = Engine::Instance();
        e.ClearSceneObjects(false);
        S().active = name;
        Builder b = it->second;
        try {
            b();
        } catch (const std::exception& ex) {
            Debug::LogError("exception while building scene " + name + ": " + ex.what());
        }
        for (auto* sys : e.Systems()) sys->SceneChanged();
    }
}

} // namespace engine
