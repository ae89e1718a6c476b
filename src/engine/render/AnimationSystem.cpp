/*
 * Keeps the list of live animators and advances them by index in PostUpdate. Handlers run from
 * there may add or remove animators, so the list only grows or gets null holes during the pass.
 */
#include "engine/render/AnimationSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

namespace engine {

AnimationSystem& Engine::MakeAnimation() { return *(mAnimation = &Service<AnimationSystem>()); }

void AnimationSystem::Install() { Engine::Current().animation(); }

void AnimationSystem::Add(Animator* animator) { mAnimators.push_back(animator); }

void AnimationSystem::Remove(Animator* animator) {
    for (Animator*& a : mAnimators)
        if (a == animator) {
            // Erasing here would shift later animators under a running PostUpdate, which would
            // then skip one.
            a = nullptr;
            mHoles = true;
            return;
        }
}

void AnimationSystem::PostUpdate(float deltaTime) {
    // Events may create objects or components; those start with the next frame.
    const size_t count = mAnimators.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* a = mAnimators[i];
        if (!a || !a->enabled() || !a->attached()) continue;
        const GameObject& o = a->gameObject();
        if (o.destroyed() || !o.activeInHierarchy()) continue;
        Engine::Guard(a, "animation", [&] { a->Advance(deltaTime); });
    }
    // The loop is over, so the holes can be closed without disturbing an index.
    if (mHoles) {
        std::erase(mAnimators, nullptr);
        mHoles = false;
    }
}

} // namespace engine
