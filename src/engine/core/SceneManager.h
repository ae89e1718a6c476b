#pragma once
// Scenes by name. Each scene is built by a registered function that lays out its objects. Loading a
// scene destroys every object that does not survive scene changes, then runs the builder. During a
// frame the change happens at the end of the frame; outside a frame it happens at once.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void()>;
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    static std::vector<std::string> Names();
    // False (and a log line) when no scene of that name is registered.
    static bool LoadScene(std::string_view name);
    static const std::string& ActiveSceneName();
    // Carries out a pending change; called by the engine at the end of a frame.
    static void ProcessPending();
    static bool HasPending();
};

} // namespace engine
