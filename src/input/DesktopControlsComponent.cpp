/*
 * Turns the state of keyboard, pad and automation stick into made-up pointer events on the
 * on-screen joystick and fire button. Each Update handles the exit keys first, then either lets
 * everything go while blocked or hands the wanted direction and fire state to Apply, and last
 * raises the potion and settings requests. Apply compares what is wanted with what it last sent
 * and sends an event only on a change, so mSteered and mFiring have to match what the controls
 * were told.
 */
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
    return {static_cast<float>((right ? 1 : 0) - (left ? 1 : 0)),
            static_cast<float>((up ? 1 : 0) - (down ? 1 : 0))};
}

Vector2 DesktopControlsComponent::WantedDirection() {
    Vector2 keys = KeyDirection(Keyboard::GetKey(Key::Up) || Keyboard::GetKey(Key::W),
                                Keyboard::GetKey(Key::Down) || Keyboard::GetKey(Key::S),
                                Keyboard::GetKey(Key::Left) || Keyboard::GetKey(Key::A),
                                Keyboard::GetKey(Key::Right) || Keyboard::GetKey(Key::D));
    // Up and right give (1, 1), which becomes about (0.71, 0.71). The first source that is not
    // zero decides alone; directions are not added together.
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
    // Read once, before ExitRequested is raised: a handler that opens or closes a dialog there
    // changes the course of the next Update, not of this one.
    const bool blocked = Blocked && Blocked();
    const bool pad = Gamepad::connected() && (Gamepad::GetButtonDown(GamepadButton::Start) ||
                                              (blocked && Gamepad::GetButtonDown(GamepadButton::B)));
    if (Keyboard::GetKeyDown(Key::Escape) || pad) {
        // Taken here: the dialog this opens or closes does not see it again this frame.
        Keyboard::ConsumeKeyDown(Key::Escape);
        Gamepad::ConsumeButtonDown(GamepadButton::Start);
        Gamepad::ConsumeButtonDown(GamepadButton::B);
        ExitRequested.Invoke();
    }
    if (blocked) {
        LetGo();
        // Set on every blocked frame, whether or not fire is held. If nothing is held on the first
        // free frame, the flag clears there and a press on the next frame fires.
        mFireHeldOver = true;
        return;
    }
    // The Space or A that pressed a dialog's button is not a shot: fire waits to be let go first.
    bool fire = WantedFire();
    if (mFireHeldOver) {
        if (!fire) mFireHeldOver = false;
        fire = false;
    }
    Apply(WantedDirection(), fire);
    const bool pads = Gamepad::connected();
    if (Keyboard::GetKeyDown(Key::Q) || Keyboard::GetKeyDown(Key::Num1) ||
        (pads && Gamepad::GetButtonDown(GamepadButton::X)))
        PotionRequested.Invoke(true);
    if (Keyboard::GetKeyDown(Key::E) || Keyboard::GetKeyDown(Key::Num2) ||
        (pads && Gamepad::GetButtonDown(GamepadButton::Y)))
        PotionRequested.Invoke(false);
    if (Keyboard::GetKeyDown(Key::Tab) || (pads && Gamepad::GetButtonDown(GamepadButton::Back))) {
        Keyboard::ConsumeKeyDown(Key::Tab); // not also a move of the dialog's focus
        SettingsRequested.Invoke();
    }
}

void DesktopControlsComponent::OnDisable() { LetGo(); }

void DesktopControlsComponent::Apply(Vector2 direction, bool fire) {
    ControlsComponent* controls = Controls.get();
    if (!controls) return;
    if (Scenes::GameScene::FixedJoystick* stick = controls->FixedJoystick.get()) {
        if (stick->Held()) {
            // With this at zero, a key still held counts as a change once the finger is gone and
            // is dragged again, while with no key held no pointer-up is sent.
            mSteered = Vector2::zero(); // a finger has it; steer again once it lets go
        } else if (direction != mSteered) {
            // A turn from one direction to another is just a further drag; only the return to zero
            // sends a pointer-up.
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
        // When the button is already pressed by something else, mFiring stays false, so letting go
        // of the key does not end a press the keys did not make.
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
