#pragma once
// The shell's sample scenes ("ShellSample" and "ShellSampleEnd"): they show the application shell at
// work without the interface toolkit. A square follows the pointer, each held finger or mouse button
// gets a marker, a second square moves with the arrow keys / WASD, a gamepad or the virtual stick and
// turns red while fire is held (Space, gamepad A, virtual fire button); "SoundButton" plays a sound,
// "VideoButton" shows the test video, "BtnNext" and "BtnBack" switch between the two scenes, and
// Escape quits.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerInput.h"

namespace engine {
class AudioSource;
}

namespace murkhold {

class ShellSampleBox;

class ShellSampleComponent : public engine::Behaviour {
public:
    static void RegisterScenes();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "ShellSampleComponent"; }

    int clicks() const { return mClicks; }

private:
    class Drawer;
    void Click(ShellSampleBox& box);
    void Draw();
    ShellSampleBox* BoxAt(engine::Vector2 point) const;
    std::vector<ShellSampleBox*> Boxes() const;

    std::unique_ptr<Drawer> mDrawer;
    engine::PointerInput::Locator mPreviousLocator;
    std::map<int, engine::Vector2> mHeld;                    // pointer id -> where it is
    std::map<int, engine::Ref<engine::GameObject>> mPressed; // pointer id -> the box it went down on
    int mClicks = 0;
    std::string mStatus;
};

} // namespace murkhold
