#include "app/MenuScene/CanvasBackgroundComponent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Scenes::MenuScene {

void CanvasBackgroundComponent::Awake() {
    mGroup = GetComponent<engine::CanvasGroup>();
}

void CanvasBackgroundComponent::Show() {
    if (auto* g = mGroup.get()) g->Show();
}

void CanvasBackgroundComponent::Hide() {
    if (auto* g = mGroup.get()) g->Hide();
}

} // namespace Scenes::MenuScene
