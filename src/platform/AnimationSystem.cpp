/*
 * Advances the animators of active objects once per frame as a single shared engine system.
 * Install hands that one instance to the engine, and PostUpdate walks the live object list.
 */
#include "platform/AnimationSystem.h"

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace engine {

AnimationSystem& AnimationSystem::Instance() {
    static AnimationSystem system;
    return system;
}

void AnimationSystem::Install() {
    Engine::Instance().AddSystem(&Instance());
}

void AnimationSystem::PostUpdate(float deltaTime) {
    // Events may create objects or components; those start with the next frame.
    const auto& objects = Engine::Instance().Objects();
    const size_t count = objects.size();
    // The count taken beforehand leaves out objects added during the walk: with 5 objects and 2
    // added, only indexes 0 to 4 are visited. The second test covers a list that shrinks.
    for (size_t i = 0; i < count && i < objects.size(); ++i) {
        GameObject* o = objects[i].get();
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        const size_t components = o->components().size();
        for (size_t c = 0; c < components && c < o->components().size(); ++c) {
            auto* a = dynamic_cast<Animator*>(o->components()[c].get());
            if (!a || !a->enabled()) continue;
            Engine::Guard(a, "animation", [&] { a->Advance(deltaTime); });
        }
    }
}

} // namespace engine
