#include "app/GameScenes.h"

#include "app/ShellSampleComponent.h"

namespace murkhold {

void GameScenes::Register() {
    ShellSampleComponent::RegisterScenes();
}

std::string GameScenes::First() {
    return "ShellSample";
}

} // namespace murkhold
