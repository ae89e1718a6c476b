#pragma once
// What every scene controller that uses the application root derives from.
#include "session/SceneBase.h"

namespace Scenes {

class SceneComponent : public SceneBase {
public:
    void Awake() override { SceneBase::Awake(); }
    // The application root. A controller whose scene has none cannot do its work: this throws, and
    // the engine logs the failed handler and carries on.
    ProjectComponent& Project() const;
};

} // namespace Scenes
