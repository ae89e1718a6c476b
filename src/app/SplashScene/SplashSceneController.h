#pragma once
// The splash scene's controller: when created it moves the legacy hero record into the ZXSpectrum
// record; after MaximumTime seconds of game time it opens the main menu.
#include "engine/core/Behaviour.h"

namespace Scenes::SplashScene {

class SplashSceneController : public engine::Behaviour {
public:
    const char* TypeName() const override { return "SplashSceneController"; }

    // Seconds the splash screen stays.
    float MaximumTime = 2.0f;

    float CurrentTime() const { return mCurrentTime; }

    void Awake() override;
    void Update() override;

private:
    float mCurrentTime = 0;
    bool mLeaving = false;
};

} // namespace Scenes::SplashScene
