/*
 * Keeps the canvas group found in Awake and passes Show and Hide on to it, so neither has an
 * effect before Awake.
 */
#include "app/MenuScene/MenuCanvasBackgroundComponent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Scenes::MenuScene {

void MenuCanvasBackgroundComponent::Awake() { mGroup = GetComponent<engine::CanvasGroup>(); }

void MenuCanvasBackgroundComponent::Show() {
    if (auto* g = mGroup.get()) g->Show();
}

void MenuCanvasBackgroundComponent::Hide() {
    if (auto* g = mGroup.get()) g->Hide();
}

} // namespace Scenes::MenuScene
