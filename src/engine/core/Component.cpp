/*
 * Forwards a component's shortcuts to its object and tells that object when the component starts
 * or stops watching the transform.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return mGameObject->transform(); }
const std::string& Component::tag() const { return mGameObject->tag(); }
const std::string& Component::name() const { return mGameObject->name(); }

void Component::WatchTransform(bool on) {
    if (on == mWatchesTransform || !mGameObject) return;
    // Only real changes get here, so each +1 is matched by at most one -1.
    mWatchesTransform = on;
    mGameObject->AddWatchers(on ? 1 : -1);
}

} // namespace engine
