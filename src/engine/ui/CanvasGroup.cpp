/*
 * Combines the groups on an object and its ancestors by walking upwards: opacities multiply, while
 * the first group that refuses raycasts or interaction settles the answer. Without any group the
 * results are 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

void CanvasGroup::alpha(float a) { mAlpha = Mathf::Clamp01(a); }

float CanvasGroup::EffectiveAlpha(const GameObject& obj) {
    float a = 1;
    for (const GameObject* o = &obj; o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>()) {
            a *= g->mAlpha;
            // Tested after the group's own alpha is applied: 0.5 under a parent of 0.5 gives 0.25,
            // or 0.5 when parents are ignored.
            if (g->mIgnoreParentGroups) break;
        }
    return a;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>()) {
            if (!g->mBlocksRaycasts) return false;
            if (g->mIgnoreParentGroups) break;
        }
    return true;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>()) {
            if (!g->mInteractable) return false;
            if (g->mIgnoreParentGroups) break;
        }
    return true;
}

} // namespace engine
