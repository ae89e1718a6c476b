#include "input/DesktopControlsComponent.h"

#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/input/VirtualStick.h"
#include "engine/ui/PointerEventData.h"

using namespace engine;

namespace Scenes::GameScene {
namespace {

PointerEventData KeyPointer(Vector2 at) {
    PointerEventData e;
    e.pointerId = DesktopControlsComponent::KeyPointerId;
    e.position = at;
    e.pressPosition = at;
    return e;
}

} // namespace

Vector2 DesktopControlsComponent::KeyDirection(bool up, bool down, bool left, bool right) {
    return {static_cast<float>((right ? 1 : 0) - (left ? 1 : 0)), static_cast<float>((up ? 1 : 0) - (down ? 1 : 0))};
}

Vector2 DesktopControlsComponent::WantedDirection() {
    Vector2 keys = KeyDirection(Keyboard::GetKey(Key::Up) || Keyboard::GetKey(Key::W),
                                Keyboard::GetKey(Key::Down) || Keyboard::GetKey(Key::S),
                                Keyboard::GetKey(Key::Left) || Keyboard::GetKey(Key::A),
                                Keyboard::GetKey(Key::Right) || Keyboard::GetKey(Key::D));
    if (keys != Vector2::zero()) return keys.normalized();
    if (Gamepad::connected()) {
        if (Vector2 pad = Gamepad::dpad(); pad != Vector2::zero()) return pad.normalized();
        if (Vector2 stick = Gamepad::leftStick(); stick != Vector2::zero()) return stick.normalized();
    }
    return VirtualStick::direction().normalized();
}

bool DesktopControlsComponent::WantedFire() {
    return Keyboard::GetKey(Key::Space) || (Gamepad::connected() && Gamepad::GetButton(GamepadButton::A)) ||
           VirtualStick::firing();
}

void DesktopControlsComponent::Update() {
    if (Keyboard::GetKeyDown(Key::Escape) || (Gamepad::connected() && Gamepad::GetButtonDown(GamepadButton::Start)))
        ExitRequested.Invoke();
    if (Blocked && Blocked()) {
        LetGo();
        return;
    }
    Apply(WantedDirection(), WantedFire());
}

void DesktopControlsComponent::OnDisable() { LetGo(); }

void DesktopControlsComponent::Apply(Vector2 direction, bool fire) {
    ControlsComponent* controls = Controls.get();
    if (!controls) return;
    if (Scenes::GameScene::FixedJoystick* stick = controls->FixedJoystick.get()) {
        if (stick->Held()) {
            mSteered = Vector2::zero(); // a finger has it; steer again once it lets go
        } else if (direction != mSteered) {
            if (direction != Vector2::zero()) {
                PointerEventData e = KeyPointer(stick->ScreenPointFor(direction));
                stick->OnDrag(e);
            } else {
                PointerEventData e = KeyPointer(stick->ScreenPointFor(Vector2::zero()));
                stick->OnPointerUp(e);
            }
            mSteered = direction;
        }
    }
    if (GameButtonComponent* button = controls->BtnFire.get()) {
        if (fire && !mFiring && !button->Pressed()) {
            PointerEventData e = KeyPointer({});
            button->OnPointerDown(e);
            mFiring = true;
        } else if (!fire && mFiring) {
            PointerEventData e = KeyPointer({});
            button->OnPointerUp(e);
            mFiring = false;
        }
    }
}

void DesktopControlsComponent::LetGo() { Apply(Vector2::zero(), false); }

} // namespace Scenes::GameScene
