#pragma once
// The on-screen joystick: a round background with a knob that follows the finger. The input is the
// finger's offset from the centre in background radii, trimmed to the chosen axes, zeroed inside the
// dead zone and clamped to length 1; the knob sits at input x radius x handleRange. Every press and
// drag raises DirectionChanged (moving, input), every release DirectionChanged (not moving, (0, 0)),
// after the knob has moved.
//
// The joystick's own element takes the pointers (its background image is the raycast target); it
// must lie inside a canvas.
#include "data/Vocabulary.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "input/DirectionChangedEventArgs.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
} // namespace engine

namespace Scenes::GameScene {

class Joystick : public engine::Behaviour, public engine::PointerHandler {
public:
    using DirectionChangedEvent = engine::Event<Joystick*, const DirectionChangedEventArgs&>;

    const char* TypeName() const override { return "Joystick"; }

    // Scene data.
    float handleRange = 1;
    float deadZone = 0;
    Scenes::GameScene::AxisOptions axisOptions = Scenes::GameScene::AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> handle;

    DirectionChangedEvent DirectionChanged;

    float Horizontal() const;
    float Vertical() const;
    engine::Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    float HandleRange() const { return handleRange; }
    void HandleRange(float value);
    float DeadZone() const { return deadZone; }
    void DeadZone(float value);
    Scenes::GameScene::AxisOptions AxisOptions() const { return axisOptions; }
    void AxisOptions(Scenes::GameScene::AxisOptions value) { axisOptions = value; }
    bool SnapX() const { return snapX; }
    void SnapX(bool value) { snapX = value; }
    bool SnapY() const { return snapY; }
    void SnapY(bool value) { snapY = value; }

    // The raw input (after axes, dead zone and clamping).
    engine::Vector2 Input() const { return input; }
    // A pointer is down on the joystick (between a press and its release).
    bool Held() const { return mHeld; }

    bool OnDrag(engine::PointerEventData& eventData) override;
    virtual void OnDirection(const DirectionChangedEventArgs& e);
    // Set-up, before the first frame (also run by the first press if that comes earlier).
    void Start() override;
    bool OnPointerDown(engine::PointerEventData& eventData) override;
    virtual void HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius,
                             const engine::Camera* cam);
    bool OnPointerUp(engine::PointerEventData& eventData) override;

    void FormatInput();
    float SnapFloat(float value, Scenes::GameScene::AxisOptions snapAxis) const;
    // A screen point as a position relative to the joystick's background anchor.
    engine::Vector2 ScreenPointToAnchoredPosition(engine::Vector2 screenPosition) const;

    // The screen point that puts the input at `direction` (for steering the joystick from the keyboard
    // and game pads through the same drag as a finger).
    engine::Vector2 ScreenPointFor(engine::Vector2 direction) const;

protected:
    engine::RectTransform* baseRect = nullptr;
    engine::Canvas* canvas = nullptr;
    const engine::Camera* cam = nullptr;
    engine::Vector2 input;

private:
    void SetUp();
    bool mSetUp = false;
    bool mHeld = false;
};

} // namespace Scenes::GameScene
